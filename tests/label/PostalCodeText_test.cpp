// The postal code as an envelope without boxes prints it: full-width digits, the hyphen after the
// third, no 〒, whatever way the record writes the code.
#include "label/PostalCodeText.h"

#include <gtest/gtest.h>

TEST(PostalCodeText, TheCodeIsWrittenInFullWidthWithItsHyphen) {
  const struct {
    const char *code, *shown;
  } cases[] = {
      {"100-0005", "１００－０００５"},
      {"1000005", "１００－０００５"},
      {"〒１２３－４５６７", "１２３－４５６７"},
      {"〒123 4567", "１２３－４５６７"},
      {"12345678", "１２３－４５６７"},
      {"123", "１２３"},
      {"1234", "１２３－４"},
      {"", ""},
      {"なし", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(postalcodetext::text(QString::fromUtf8(c.code)), QString::fromUtf8(c.shown))
        << c.code;
}
