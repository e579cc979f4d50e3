/*
 * Checks the text FormatXlsxNumber makes of a cell's number and its format code, mostly from one
 * table of value, code and expected text. An empty code behaves like General, which is also how
 * BuiltinXlsxFormat's empty answer is to be read.
 */
#include "csv/XlsxNumberFormat.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the stored number, the format code and the text expected for it.
struct Case {
  double value;
  const char16_t *code;
  const char16_t *shown;
};

// 45292 is 2024-01-01 in the 1900 system; 45292.75 is 18:00 of that day.
const Case Cases[] = {
    {1000005, u"", u"1000005"},
    {1000005, u"General", u"1000005"},
    {1000005, u"000-0000", u"100-0005"},
    {600001, u"000-0000", u"060-0001"},
    {600001, u"0000000", u"0600001"},
    {600001, u"@", u"600001"},
    {9012345678, u"General", u"9012345678"},
    {9012345678, u"000-0000-0000", u"090-1234-5678"},
    {123456789012, u"General", u"123456789012"},
    {1234567890123456, u"General", u"1.23457E+15"},
    {123456789012.5, u"General", u"1.23457E+11"},
    {0.1 + 0.2, u"General", u"0.3"},
    {1.5, u"General", u"1.5"},
    {-0.25, u"", u"-0.25"},
    {1234.5, u"#,##0", u"1,235"},
    {1234.5, u"#,##0.00", u"1,234.50"},
    {1234567, u"#,##0\"円\"", u"1,234,567円"},
    {0.125, u"0.0%", u"12.5%"},
    {3.1, u"0.00", u"3.10"},
    {3.1, u"0.##", u"3.1"},
    {0, u"0", u"0"},
    {0.4, u"#", u""},
    {-5, u"0;(0)", u"(5)"},
    {0, u"0;-0;\"-\"", u"-"},
    {-5, u"0", u"-5"},
    {12345, u"0.00E+00", u"1.23E+04"},
    {1500000, u"#,##0,\"千円\"", u"1,500千円"},
    {45292, u"yyyy/m/d", u"2024/1/1"},
    {45292, u"yyyy/mm/dd", u"2024/01/01"},
    {45292, u"yyyy\"年\"m\"月\"d\"日\"", u"2024年1月1日"},
    {45292, u"[$-411]ggge\"年\"m\"月\"d\"日\"", u"令和6年1月1日"},
    {45292, u"[$-411]ge.m.d", u"R6.1.1"},
    {32516, u"[$-411]ggge\"年\"m\"月\"d\"日\"", u"平成1年1月8日"},
    {45292, u"m/d(aaa)", u"1/1(月)"},
    {45292.75, u"h:mm", u"18:00"},
    {45292.75, u"h:mm AM/PM", u"6:00 PM"},
    {45292.75, u"yyyy/m/d h:mm", u"2024/1/1 18:00"},
    {0.5, u"[h]:mm:ss", u"12:00:00"},
    {45292, u"[Red]0", u"45292"},
    {1e300, u"yyyy/m/d(aaa)", u"1E+300"},
    {-1, u"yyyy/m/d", u"-1"},
};

// Some rows worked out: 600001 under 000-0000 is padded to 0600001 and shown as 060-0001; the
// comma after #,##0 divides 1500000 by 1000, giving 1,500; a second section such as (0) replaces
// the minus sign, so -5 becomes (5). Numbers that are no date in the 1900 system, 1e300 and -1,
// fall back to General even under a date code.
TEST(XlsxNumberFormat, ShownAsTheCellShowsIt) {
  for (const Case &c : Cases)
    EXPECT_EQ(FormatXlsxNumber(c.value, QString::fromUtf16(c.code)), QString::fromUtf16(c.shown))
        << c.value << " " << QString::fromUtf16(c.code).toStdString();
}

TEST(XlsxNumberFormat, BuiltinFormatsAndThe1904System) {
  EXPECT_EQ(FormatXlsxNumber(45292, BuiltinXlsxFormat(14)), QStringLiteral("2024/1/1"));
  EXPECT_EQ(FormatXlsxNumber(45292, BuiltinXlsxFormat(31)), QStringLiteral("2024年1月1日"));
  EXPECT_EQ(FormatXlsxNumber(1234.5, BuiltinXlsxFormat(4)), QStringLiteral("1,234.50"));
  EXPECT_EQ(FormatXlsxNumber(12, BuiltinXlsxFormat(1)), QStringLiteral("12"));
  EXPECT_TRUE(BuiltinXlsxFormat(0).isEmpty());
  // Custom formats are numbered from 164, so 170 has no built-in code and gives an empty string,
  // as id 0 (General) does.
  EXPECT_TRUE(BuiltinXlsxFormat(170).isEmpty());
  // The same day counted from 1904 is 1,462 days fewer.
  EXPECT_EQ(FormatXlsxNumber(45292 - 1462, QStringLiteral("yyyy/m/d"), true),
            QStringLiteral("2024/1/1"));
}

} // namespace
