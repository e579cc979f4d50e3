// The check before printing, through its core: a table of records with the exact findings, the
// measuring shared with the page procedure, the command line and the CSV export.
#include "designer/LabelCheck.h"

#include "csv/CsvFile.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using labelcheck::Finding;
using labelcheck::Item;
using labelcheck::Problem;

namespace {

// A character in the supplementary private use area: no installed face draws it.
const QString NoFont = QString::fromUcs4(U"\U000F0001");

// Columns: 1 name, 2 copies, 3 address.
// Item 1: the name across, 10 pt, a 30 mm box: one full-width character of IPAGothic is one em,
// 10 pt = 35 tenth-millimetres, so 8 characters (280) fit in 300 and 9 (315) do not.
// Item 2: the address across with Fit, 10 pt, room 120: 6 full-width characters need an em of
// at most 20, i.e. 5 pt (em 18; 6 pt has 21), below the legible 6 pt; 5 characters fit at 6 pt
// (5 x 21 = 105), 7 pt being too large (5 x 25 = 125).
// Item 3: the name down a column, 10 pt, 20 mm long: 5 characters (175) fit in 200, 6 (210) not.
std::vector<Item> layout() {
  Item name;
  name.number = 1;
  name.caption = QStringLiteral("項目１");
  name.column = 1;
  name.face = QStringLiteral("IPAGothic");
  name.points = 10;
  name.width = 300;
  name.height = 50;
  Item address = name;
  address.number = 2;
  address.caption = QStringLiteral("項目２");
  address.column = 3;
  address.fit = true;
  address.width = 120;
  Item column = name;
  column.number = 3;
  column.caption = QStringLiteral("項目３");
  column.vertical = true;
  column.width = 50;
  column.height = 200;
  return {name, address, column};
}

std::vector<Finding> check(const QString &file, labelcheck::Options options = {2, true, 6}) {
  TCsvLines lines;
  lines.setText(file);
  labelcheck::Checker checker(layout(), options);
  std::vector<Finding> out;
  EXPECT_TRUE(checker.run(lines, out));
  return out;
}

struct Case {
  const char *what;
  QString record;
  std::vector<Finding> expected; // line 2: the record follows the header
};

class RecordTable : public ::testing::TestWithParam<int> {};

std::vector<Case> cases() {
  const QString i1 = QStringLiteral("項目１"), i2 = QStringLiteral("項目２"),
                i3 = QStringLiteral("項目３"), copies = QStringLiteral("部数");
  const QString longName = QStringLiteral("寿限無寿限無五劫の");
  return {
      {"clean", QStringLiteral("山田太郎,1,大阪府大阪"), {}},
      {"long name",
       longName + QStringLiteral(",1,大阪府"),
       {{2, i1, Problem::Overflow, longName, 1}, {2, i3, Problem::Overflow, longName, 3}}},
      {"fits at 8 across, 5 down",
       QStringLiteral("山田太郎花子,1,大阪府"),
       {{2, i3, Problem::Overflow, QStringLiteral("山田太郎花子"), 3}}},
      {"fit below 6 points",
       QStringLiteral("山田,1,大阪府大阪市"),
       {{2, i2, Problem::TooSmall, QStringLiteral("大阪府大阪市"), 2}}},
      {"empty mapped column",
       QStringLiteral(",1,大阪府"),
       {{2, i1, Problem::Empty, QString(), 1}, {2, i3, Problem::Empty, QString(), 3}}},
      {"missing column",
       QStringLiteral("山田,1"),
       {{2, i2, Problem::Empty, QStringLiteral(" "), 2}}},
      {"no font has the character",
       QStringLiteral("山") + NoFont + QStringLiteral(",1,大阪府"),
       {{2, i1, Problem::Unreadable, QStringLiteral("山") + NoFont, 1},
        {2, i3, Problem::Unreadable, QStringLiteral("山") + NoFont, 3}}},
      {"replacement character in an item",
       QStringLiteral("山\uFFFD,1,大阪府"),
       {{2, i1, Problem::Garbled, QStringLiteral("山\uFFFD"), 1},
        {2, i3, Problem::Garbled, QStringLiteral("山\uFFFD"), 3}}},
      {"replacement character outside the items",
       QStringLiteral("山田,1,大阪府,\uFFFD"),
       {{2, QString(), Problem::Garbled, QStringLiteral("山田,1,大阪府,\uFFFD"), 0}}},
      {"copies x", QStringLiteral("山田,x,大阪府"), {{2, copies, Problem::CopiesInvalid, "x", 0}}},
      {"copies 0",
       QStringLiteral("山田,0,大阪府"),
       {{2, copies, Problem::CopiesNotPositive, "0", 0}}},
      {"copies -1 hides the rest",
       QStringLiteral(",-1,"),
       {{2, copies, Problem::CopiesNotPositive, "-1", 0}}},
      // Full-width digits are a count like ASCII ones (the record prints 3 times).
      {"copies full-width 3", QStringLiteral("山田,３,大阪府"), {}},
      {"copies full-width -1",
       QStringLiteral("山田,－１,大阪府"),
       {{2, copies, Problem::CopiesNotPositive, QStringLiteral("－１"), 0}}},
      {"copies 12", QStringLiteral("山田, 12,大阪府"), {}},
      // A count no mailing needs is a slip that would spend thousands of sheets.
      {"copies 10000", QStringLiteral("山田,10000,大阪府"), {}},
      {"copies 10001",
       QStringLiteral("山田,10001,大阪府"),
       {{2, copies, Problem::CopiesTooMany, "10001", 0}}},
  };
}

TEST_P(RecordTable, GivesExactlyTheseFindings) {
  const Case c = cases()[size_t(GetParam())];
  SCOPED_TRACE(c.what);
  const std::vector<Finding> got =
      check(QStringLiteral("name,copies,address\r\n") + c.record + QStringLiteral("\r\n"));
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].line, c.expected[i].line);
    EXPECT_EQ(got[i].item, c.expected[i].item);
    EXPECT_EQ(labelcheck::problemName(got[i].problem),
              labelcheck::problemName(c.expected[i].problem));
    EXPECT_EQ(got[i].text, c.expected[i].text);
    EXPECT_EQ(got[i].itemNumber, c.expected[i].itemNumber);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordTable, ::testing::Range(0, int(cases().size())));

TEST(LabelCheck, LineNumbersCountTheHeaderAndEmptyLines) {
  const std::vector<Finding> got =
      check(QStringLiteral("name,copies,address\n山田,1,大阪\n\n山田,0,大阪\n"));
  // Line 3 is empty: every mapped item is missing and the copies column too.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].line, 3);
  EXPECT_EQ(got[0].problem, Problem::CopiesInvalid);
  EXPECT_EQ(got[1].line, 3);
  EXPECT_EQ(got[1].problem, Problem::Empty);
  EXPECT_EQ(got[3].line, 3);
  EXPECT_EQ(got[4].line, 4);
  EXPECT_EQ(got[4].problem, Problem::CopiesNotPositive);
}

TEST(LabelCheck, ARepeatedTextIsReportedOnEveryLine) {
  // The second record's name is measured once only, but its finding stands all the same.
  const QString name = QStringLiteral("寿限無寿限無五劫の");
  const std::vector<Finding> got =
      check(QStringLiteral("h\n") + name + QStringLiteral(",1,大阪\n") + name +
            QStringLiteral(",1,大阪\n山田,1,大阪\n"));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].line, 2);
  EXPECT_EQ(got[1].line, 2);
  EXPECT_EQ(got[2].line, 3);
  EXPECT_EQ(got[2].problem, Problem::Overflow);
  EXPECT_EQ(got[3].line, 3);
  EXPECT_EQ(got[3].item, QStringLiteral("項目３"));
}

TEST(LabelCheck, WithoutHeaderOrCopiesColumnTheFirstLineIsARecord) {
  const std::vector<Finding> got =
      check(QStringLiteral(",0,大阪府\n"), labelcheck::Options{0, false, 6});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].line, 1);
  EXPECT_EQ(got[0].problem, Problem::Empty);
  EXPECT_EQ(got[1].problem, Problem::Empty);
}

TEST(LabelCheck, TheLegibleSizeIsAnOption) {
  // At 6 pt the address fits (see layout()); asking for 7 pt reports it.
  const QString file = QStringLiteral("h\n山田,1,大阪府大阪\n");
  EXPECT_TRUE(check(file).empty());
  const std::vector<Finding> got = check(file, labelcheck::Options{2, true, 7});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].problem, Problem::TooSmall);
}

TEST(LabelCheck, ItemPrintFontSetsTheSizeThePageUses) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  Item address = layout()[1];
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, address, QStringLiteral("大阪府大阪市")), 5);
  EXPECT_EQ(canvas.font().height, -18);
  EXPECT_EQ(canvas.font().faceName, QStringLiteral("IPAGothic"));
  EXPECT_EQ(labelcheck::textLength(canvas, QStringLiteral("大阪府大阪市")), 108);
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, address, QStringLiteral("大阪府大阪")), 6);
  address.fit = false;
  address.bold = true;
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, address, QStringLiteral("大阪府大阪市")), 10);
  EXPECT_EQ(canvas.font().height, -35);
  EXPECT_EQ(canvas.font().weight, gdi::FW_BOLD);
}

TEST(LabelCheck, CancelStopsTheRun) {
  QString file = QStringLiteral("h\n");
  for (int i = 0; i < 3000; ++i)
    file += QStringLiteral(",1,\n");
  TCsvLines lines;
  lines.setText(file);
  labelcheck::Checker checker(layout(), {2, true, 6});
  std::vector<Finding> out;
  int calls = 0;
  EXPECT_FALSE(checker.run(lines, out, [&calls](qsizetype, qsizetype) { return ++calls < 2; }));
  // Asked at line indexes 1024 and 2048; cancelled at the second, after the records on lines
  // 1..2047, each with its three items empty.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(out.size(), 6141u);
}

TEST(LabelCheck, AFindingLineCutsALongTextTo200Characters) {
  const QString a199 = QString(199, u'あ');
  const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
  const struct {
    const char *what;
    QString text, shown;
  } cases[] = {
      {"200 characters stay whole", a199 + u'x', a199 + u'x'},
      {"201 are cut", a199 + QStringLiteral("xy"), a199 + QStringLiteral("x…")},
      {"50 MB are cut", QString(50 << 20, u'x'), QString(200, u'x') + QStringLiteral("…")},
      {"a pair of surrogates across the cut is not split", a199 + emoji + u'z',
       a199 + QStringLiteral("…")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Finding f{7, QStringLiteral("項目１"), Problem::Overflow, c.text, 1};
    EXPECT_EQ(labelcheck::findingLine(f), QStringLiteral("7\t項目１\tはみ出し\t") + c.shown);
  }
}

TEST(LabelCheck, OneLinePerFindingAndCsvWithMark) {
  const std::vector<Finding> f = {
      {12, QStringLiteral("項目１"), Problem::Overflow, QStringLiteral("a\"b"), 1},
      {13, QStringLiteral("部数"), Problem::CopiesNotPositive, QStringLiteral("0"), 0}};
  EXPECT_EQ(labelcheck::findingLine(f[0]), QStringLiteral("12\t項目１\tはみ出し\ta\"b"));
  EXPECT_EQ(labelcheck::findingsCsv(f),
            QByteArray("\xEF\xBB\xBF") +
                QStringLiteral("\"行\",\"項目\",\"問題\",\"内容\"\r\n"
                               "\"12\",\"項目１\",\"はみ出し\",\"a\"\"b\"\r\n"
                               "\"13\",\"部数\",\"部数0以下\",\"0\"\r\n")
                    .toUtf8());
}

} // namespace
