#include "postal/PostalCode.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalizeCode, FormsOfAField) {
  struct Case {
    const char16_t *field;
    const char *code; // "" when the field is not a postal code
  };
  const Case cases[] = {
      {u"1000005", "1000005"},
      {u"100-0005", "1000005"},
      {u"〒100-0005", "1000005"},
      {u"〒 100-0005 ", "1000005"},
      {u"１００－０００５", "1000005"},          // full-width digits and hyphen
      {u"〒１００ー０００５", "1000005"},        // the long vowel mark an input method gives
      {u"100‐0005", "1000005"},                  // U+2010
      {u"100−0005", "1000005"},                  // minus sign
      {u"100ｰ0005", "1000005"},                  // half-width long vowel mark
      {u"100 0005", "1000005"},                  // blank between the groups
      {u"\u3000100\u30000005\u3000", "1000005"}, // full-width blanks
      {u"〶263-0023", "2630023"},
      {u"100000", ""},    // 6 digits
      {u"10000051", ""},  // 8 digits
      {u"100-00051", ""}, // 8 digits with a hyphen
      {u"10-00005", ""},  // hyphen after the 2nd digit
      {u"1000-005", ""},  // hyphen after the 4th digit
      {u"100--0005", ""}, // two hyphens
      {u"100-000-5", ""},
      {u"-1000005", ""},
      {u"100-0005〒", ""}, // the mark after the digits
      {u"100-〒0005", ""},
      {u"100_0005", ""},
      {u"T100-0005", ""},
      {u"１００-OOO5", ""}, // letters O for zeros
      {u"", ""},
      {u"〒", ""},
      {u" - ", ""},
  };
  for (const Case &c : cases) {
    const QString field = QString::fromUtf16(c.field);
    EXPECT_EQ(postal::normalizeCode(field), QString::fromLatin1(c.code)) << field.toStdString();
  }
}

TEST(TableText, CodeWithHyphenThenPlace) {
  EXPECT_EQ(postal::tableText(u"1000005", {"東京都", "千代田区", "丸の内"}),
            QStringLiteral("100-0005 東京都千代田区丸の内"));
  EXPECT_EQ(postal::tableText(u"0600000", {"北海道", "札幌市中央区", ""}),
            QStringLiteral("060-0000 北海道札幌市中央区"));
}

} // namespace
