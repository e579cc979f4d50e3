/*
 * Checks how a header row from another program's export is turned into the address fields known
 * here, and how a record's fields are then put together. RecogniseExportHeader works from the
 * header names alone and gives a list of columns, each with the indexes of its parts and, for
 * joint names, the index of an honorific. ComposeExportField applies one such column to the fields
 * of a record. The first test compares the recognised list as short strings, the second feeds it
 * to the composing step.
 */
#include "csv/ExportHeaders.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// What a header gives: "氏名=0+1" is 氏名 made of columns 0 and 1 (0-based); "連名=5(6)" the
// 連名 of column 5 with its 敬称 in column 6.
QStringList described(const std::vector<TExportColumn> &columns) {
  // Writes the parts in the order they will be joined, so "1+0" and "0+1" differ. A negative
  // honorific index means there is none and adds no brackets.
  QStringList out;
  for (const TExportColumn &c : columns) {
    QStringList parts;
    for (const int p : c.parts)
      parts << QString::number(p);
    out << c.name + u'=' + parts.join(u'+') +
               (c.honorific >= 0 ? QStringLiteral("(%1)").arg(c.honorific) : QString());
  }
  return out;
}

TEST(ExportHeaders, TheExportsHeaderNames) {
  // The lists given are in a fixed order, postal code first, whatever the order of the header. A
  // whole name wins over its parts, and a home address wins over a company's as a set, so the two
  // are not mixed. Family name comes before given name even when the columns stand the other way
  // round, as in the English header (氏名=1+0). Names that are not recognised are left out.
  const struct {
    const char *what;
    QStringList header;
    QStringList given;
  } cases[] = {
      {"family and given names, a home address and joint names with their honorifics",
       {QStringLiteral("姓"), QStringLiteral("名"), QStringLiteral("敬称"), QStringLiteral("自宅〒"),
        QStringLiteral("自宅住所1"), QStringLiteral("自宅住所2"), QStringLiteral("連名1"),
        QStringLiteral("連名1敬称"), QStringLiteral("連名2"), QStringLiteral("連名2敬称")},
       {QStringLiteral("郵便番号=3"), QStringLiteral("住所1=4"), QStringLiteral("住所2=5"),
        QStringLiteral("氏名=0+1"), QStringLiteral("敬称=2"), QStringLiteral("連名=6(7)"),
        QStringLiteral("連名2=8(9)")}},
      {"readings in two columns, full-width digits and brackets, a company",
       {QStringLiteral("姓（ふりがな）"), QStringLiteral("名（ふりがな）"), QStringLiteral("姓"),
        QStringLiteral("名"), QStringLiteral("会社名"), QStringLiteral("部署名"), QStringLiteral("役職"),
        QStringLiteral("郵便番号"), QStringLiteral("住所１"), QStringLiteral("住所２"), QStringLiteral("住所３")},
       {QStringLiteral("郵便番号=7"), QStringLiteral("住所1=8"), QStringLiteral("住所2=9"),
        QStringLiteral("住所3=10"), QStringLiteral("氏名=2+3"), QStringLiteral("ヨミ=0+1"),
        QStringLiteral("会社名=4"), QStringLiteral("部署=5"), QStringLiteral("役職=6")}},
      {"a whole name before its parts; a joint name alone",
       {QStringLiteral("氏名"), QStringLiteral("姓"), QStringLiteral("名"), QStringLiteral("フリガナ"),
        QStringLiteral("連名"), QStringLiteral("連名敬称")},
       {QStringLiteral("氏名=0"), QStringLiteral("ヨミ=3"), QStringLiteral("連名=4(5)")}},
      {"a company's address only when there is no home address",
       {QStringLiteral("氏名"), QStringLiteral("会社〒"), QStringLiteral("会社住所1"), QStringLiteral("会社住所2")},
       {QStringLiteral("郵便番号=1"), QStringLiteral("住所1=2"), QStringLiteral("住所2=3"), QStringLiteral("氏名=0")}},
      {"home before company, as a whole set",
       {QStringLiteral("会社〒"), QStringLiteral("会社住所1"), QStringLiteral("自宅〒"), QStringLiteral("自宅住所1")},
       {QStringLiteral("郵便番号=2"), QStringLiteral("住所1=3")}},
      {"a phone's address book in English",
       {QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Phonetic First Name"),
        QStringLiteral("Phonetic Last Name"), QStringLiteral("Organization Name"),
        QStringLiteral("Organization Title"), QStringLiteral("Address 1 - Postal Code"),
        QStringLiteral("Address 1 - Street")},
       {QStringLiteral("郵便番号=6"), QStringLiteral("住所1=7"), QStringLiteral("氏名=1+0"),
        QStringLiteral("ヨミ=3+2"), QStringLiteral("会社名=4"), QStringLiteral("役職=5")}},
      {"nothing known", {QStringLiteral("メモ"), QStringLiteral("電話")}, {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(described(RecogniseExportHeader(c.header)), c.given) << c.what;
}

TEST(ExportHeaders, PartsJoinedAsTheLayoutPrintsThem) {
  const QStringList header = {QStringLiteral("姓"), QStringLiteral("名"), QStringLiteral("連名1"),
                              QStringLiteral("連名1敬称")};
  const std::vector<TExportColumn> columns = RecogniseExportHeader(header);
  // Stops here if the count is off, because columns[0] (氏名=0+1) and columns[1] (連名=2(3)) are used
  // below.
  ASSERT_EQ(columns.size(), 2u);
  // Parts are trimmed and joined with a full-width space, and an empty part leaves no space
  // behind. An honorific without a name gives nothing, so 様 is not printed alone. The last record
  // is shorter than the header, and its missing fields count as empty.
  const struct {
    QStringList fields;
    const char16_t *name, *joint;
  } cases[] = {
      {{QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("花子"), QStringLiteral("様")},
       u"山田　太郎", u"花子　様"},
      {{QStringLiteral("山田"), QString(), QStringLiteral("花子"), QString()}, u"山田", u"花子"},
      {{QString(), QStringLiteral(" 太郎 "), QString(), QStringLiteral("様")}, u"太郎", u""},
      {{QStringLiteral("山田")}, u"山田", u""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ComposeExportField(columns[0], c.fields), QString::fromUtf16(c.name));
    EXPECT_EQ(ComposeExportField(columns[1], c.fields), QString::fromUtf16(c.joint));
  }
}

} // namespace
