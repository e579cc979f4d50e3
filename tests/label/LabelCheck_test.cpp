// The check before printing, through its core: a table of records with the exact findings, the
// measuring shared with the page procedure, the command line and the CSV export.
#include "ipaitem.h"
#include "label/LabelCheck.h"
#include "label/LabelText.h"

#include "csv/CsvFile.h"
#include "postal/PostalCode.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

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
  Item name = ipaItem(1, QStringLiteral("項目１"), 1, ItemRole::Text, 10, 300, 50);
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
      {"clean", QStringLiteral("山田太郎,1,大阪府"), {}},
      {"fit at 6 points: legible, but hard to read on a card",
       QStringLiteral("山田太郎,1,大阪府大阪"),
       {{2, i2, Problem::SmallText, QStringLiteral("大阪府大阪"), 2,
         QStringLiteral("6 ポイント")}}},
      {"long name",
       longName + QStringLiteral(",1,大阪府"),
       {{2, i1, Problem::Overflow, longName, 1}, {2, i3, Problem::Overflow, longName, 3}}},
      {"fits at 8 across, 5 down",
       QStringLiteral("山田太郎花子,1,大阪府"),
       {{2, i3, Problem::Overflow, QStringLiteral("山田太郎花子"), 3}}},
      {"fit below 6 points",
       QStringLiteral("山田,1,大阪府大阪市"),
       {{2, i2, Problem::TooSmall, QStringLiteral("大阪府大阪市"), 2}}},
      // No item of this layout is required: an empty field is no finding.
      {"empty optional column", QStringLiteral(",1,大阪府"), {}},
      {"missing optional column", QStringLiteral("山田,1"), {}},
      {"every item empty",
       QStringLiteral(" ,1,　"),
       {{2, QString(), Problem::EmptyRecord, QStringLiteral(" ,1,　"), 0}}},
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
    EXPECT_EQ(got[i].note, c.expected[i].note);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordTable, ::testing::Range(0, int(cases().size())));

TEST(LabelCheck, LineNumbersCountTheHeaderAndEmptyLines) {
  const std::vector<Finding> got =
      check(QStringLiteral("name,copies,address\n山田,1,大阪\n\n山田,0,大阪\n"));
  // Line 3 is empty: every mapped item is missing and the copies column too.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].line, 3);
  EXPECT_EQ(got[0].problem, Problem::CopiesInvalid);
  EXPECT_EQ(got[1].line, 3);
  EXPECT_EQ(got[1].problem, Problem::EmptyRecord);
  EXPECT_EQ(got[2].line, 4);
  EXPECT_EQ(got[2].problem, Problem::CopiesNotPositive);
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
      check(QStringLiteral("寿限無寿限無五劫の,0,大阪府\n"), labelcheck::Options{0, false, 6});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].line, 1);
  EXPECT_EQ(got[0].problem, Problem::Overflow);
  EXPECT_EQ(got[1].line, 1);
  EXPECT_EQ(got[1].problem, Problem::Overflow);
}

TEST(LabelCheck, TheLegibleSizeIsAnOption) {
  // At 6 pt the address fits (see layout()), and is said as hard to read on a card, with its
  // size; asking for 7 pt reports it as shrunk too far instead.
  const QString file = QStringLiteral("h\n山田,1,大阪府大阪\n");
  std::vector<Finding> got = check(file);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].problem, Problem::SmallText);
  EXPECT_EQ(got[0].note, QStringLiteral("6 ポイント"));
  EXPECT_EQ(labelcheck::problemName(got[0].problem), QStringLiteral("文字が小さすぎます"));
  got = check(file, labelcheck::Options{2, true, 7});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].problem, Problem::TooSmall);
  // At 7 pt and more nothing is said: 大阪 fits at the item's own size.
  EXPECT_TRUE(check(QStringLiteral("h\n山田,1,大阪\n")).empty());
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

// Fit takes the largest size whose text fits, measured as the page measures it. A text's width
// is not quite in proportion to its size (each size's em height is rounded to whole
// tenth-millimetres, up at some sizes and down at others), so a size estimated in proportion to
// the width at the item's own size can land a point low: these texts are such cases. Widths are
// at the fitted size and one point larger.
TEST(LabelCheck, FitTakesTheLargestSizeThatFits) {
  struct Case {
    const char *face;
    const char *text;
    int points, room;
    int fitted;
    int widthFitted, widthAbove;
  } cases[] = {
      // 13 full-width characters: 832 at 18 pt estimates 7 pt (325); 8 pt has an em of 28.
      {"IPAGothic", "東京都千代田区丸の内一丁目", 18, 366, 8, 364, 416},
      {"ＭＳ ゴシック", "東京都港区芝公園4-2-8", 14, 294, 8, 294, 336},    // 515 at 14: 7 estimated
      {"IPAPGothic", "Sample Building 3F", 12, 317, 10, 317, 353},         // 381 at 12: 9
      {"IPAPMincho", "東京都千代田区丸の内一丁目", 14, 544, 12, 544, 596}, // 635 at 14: 11
      {"IPAGothic", "大阪府大阪市", 72, 1374, 65, 1374, 1398},             // 1524 at 72: 64
  };
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  for (const Case &c : cases) {
    Item item = layout()[1];
    item.face = QString::fromUtf8(c.face);
    item.points = c.points;
    item.width = c.room;
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(labelcheck::itemPrintFont(canvas, item, text), c.fitted) << c.face << " " << c.text;
    EXPECT_EQ(labelcheck::textLength(canvas, text), c.widthFitted) << c.face << " " << c.text;
    item.fit = false;
    item.points = c.fitted + 1;
    labelcheck::itemPrintFont(canvas, item, text);
    EXPECT_EQ(labelcheck::textLength(canvas, text), c.widthAbove) << c.face << " " << c.text;
  }
}

// A vertical item whose numbers stand upright gives every number of one or two digits a full
// cell: "1丁目2番3号" is seven cells of 35 (245, past the item's 200) where turned digits take
// half a cell each (192.5); Fit shrinks the one (to 8 pt: 7 x 28) and keeps the other.
TEST(LabelCheck, UprightDigitsAreMeasuredInTheirCells) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  const QString text = QStringLiteral("1丁目2番3号");
  Item column = layout()[2];
  column.face = QStringLiteral("@IPAGothic");
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, column, text), 10);
  EXPECT_EQ(labelcheck::textLength(canvas, text), 193);
  column.options.Numbers = NumberStyle::TateChuYoko;
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, column, text), 10);
  EXPECT_EQ(labelcheck::textLength(canvas, text), 245);
  column.fit = true;
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, column, text), 8);
  EXPECT_EQ(labelcheck::textLength(canvas, text), 196);
  column.options.Numbers = NumberStyle::Turned;
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, column, text), 10);
  // Lying, the option does nothing.
  Item line = layout()[1];
  line.options.Numbers = NumberStyle::TateChuYoko;
  labelcheck::itemPrintFont(canvas, line, QStringLiteral("1"));
  EXPECT_FALSE(canvas.font().uprightDigits);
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
  // 1..2047, each a blank label.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(out.size(), 2047u);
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
      {12, QStringLiteral("項目１"), Problem::Overflow, QStringLiteral("a\"b"), 1, {}},
      {13, QStringLiteral("部数"), Problem::CopiesNotPositive, QStringLiteral("0"), 0, {}},
      {14, QStringLiteral("郵便番号"), Problem::Overflow, QStringLiteral("100-0005"), 2,
       QStringLiteral("100-0005 東京都千代田区丸の内")}};
  EXPECT_EQ(labelcheck::findingLine(f[0]), QStringLiteral("12\t項目１\tはみ出し\ta\"b"));
  // A note is a fifth field; without one the line keeps its four.
  EXPECT_EQ(labelcheck::findingLine(f[2]),
            QStringLiteral("14\t郵便番号\tはみ出し\t100-0005\t100-0005 東京都千代田区丸の内"));
  EXPECT_EQ(labelcheck::findingsCsv(f),
            QByteArray("\xEF\xBB\xBF") +
                QStringLiteral("\"行\",\"項目\",\"問題\",\"内容\",\"参考\"\r\n"
                               "\"12\",\"項目１\",\"はみ出し\",\"a\"\"b\",\"\"\r\n"
                               "\"13\",\"部数\",\"部数0以下\",\"0\",\"\"\r\n"
                               "\"14\",\"郵便番号\",\"はみ出し\",\"100-0005\","
                               "\"100-0005 東京都千代田区丸の内\"\r\n")
                    .toUtf8());
}

// A proposal is a sixth field after the note (written empty where there is none), and a
// column of the list's CSV file when any finding has one.
TEST(LabelCheck, AProposalIsASixthFieldAndACsvColumn) {
  const QString proposal = QStringLiteral("正しい郵便番号の候補: 220-0012");
  const std::vector<Finding> f = {
      {3, QStringLiteral("郵便番号"), Problem::PostalMismatch,
       QStringLiteral("220-0021　横浜市西区みなとみらい2-3-1"), 1,
       QStringLiteral("220-0021 神奈川県横浜市西区桜木町"), proposal},
      {4, QStringLiteral("郵便番号"), Problem::PostalNotFound, QStringLiteral("220-0099"), 1, {},
       proposal},
      {5, QStringLiteral("部数"), Problem::CopiesNotPositive, QStringLiteral("0"), 0, {}}};
  EXPECT_EQ(labelcheck::findingLine(f[0]),
            QStringLiteral("3\t郵便番号\t郵便番号と住所が一致しません\t"
                           "220-0021　横浜市西区みなとみらい2-3-1\t"
                           "220-0021 神奈川県横浜市西区桜木町\t") +
                proposal);
  EXPECT_EQ(labelcheck::findingLine(f[1]),
            QStringLiteral("4\t郵便番号\t郵便番号が存在しません\t220-0099\t\t") + proposal);
  EXPECT_EQ(labelcheck::findingLine(f[2]), QStringLiteral("5\t部数\t部数0以下\t0"));
  EXPECT_EQ(labelcheck::findingsCsv(f),
            QByteArray("\xEF\xBB\xBF") +
                (QStringLiteral("\"行\",\"項目\",\"問題\",\"内容\",\"参考\",\"候補\"\r\n"
                                "\"3\",\"郵便番号\",\"郵便番号と住所が一致しません\","
                                "\"220-0021　横浜市西区みなとみらい2-3-1\","
                                "\"220-0021 神奈川県横浜市西区桜木町\",\"") +
                 proposal +
                 QStringLiteral("\"\r\n\"4\",\"郵便番号\",\"郵便番号が存在しません\",\"220-0099\",\"\",\"") +
                 proposal + QStringLiteral("\"\r\n\"5\",\"部数\",\"部数0以下\",\"0\",\"\",\"\"\r\n"))
                    .toUtf8());
}

// A record whose every 住所 item, or every 氏名 item, is empty prints a label without an address
// or a name: said for the record whether or not its items are ticked 必須. One empty part beside
// a filled one is no finding; a required item's own empty finding stands for the record's.
TEST(LabelCheck, RecordWithoutAddressOrName) {
  const auto item = [](int number, int column, ItemRole role, bool required) {
    Item it = ipaItem(number, QStringLiteral("項目%1").arg(number), column, role, 10, 2000, 50);
    it.required = required;
    return it;
  };
  // Columns: 1 氏名, 2 住所1, 3 住所2, 4 会社.
  const std::vector<Item> items = {
      item(1, 1, ItemRole::Name, false), item(2, 2, ItemRole::Address, false),
      item(3, 3, ItemRole::Address, false), item(4, 4, ItemRole::Text, false)};
  struct Row {
    const char *what;
    QString record;
    std::vector<Problem> expected;
  };
  const std::vector<Row> rows = {
      {"name and both parts", QStringLiteral("山田,大阪市北区梅田1-1,ビル,会社"), {}},
      {"住所2 empty beside 住所1", QStringLiteral("山田,大阪市北区梅田1-1,,会社"), {}},
      {"住所1 empty beside 住所2", QStringLiteral("山田,,ビル,会社"), {}},
      {"no address part", QStringLiteral("山田,,,会社"), {Problem::NoAddress}},
      {"address of blanks", QStringLiteral("山田, ,　,会社"), {Problem::NoAddress}},
      {"no name", QStringLiteral(",大阪市北区梅田1-1,,会社"), {Problem::NoName}},
      {"neither", QStringLiteral(",,,会社"), {Problem::NoAddress, Problem::NoName}},
      {"nothing at all: the blank record alone", QStringLiteral(",,,"), {Problem::EmptyRecord}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TCsvLines lines;
    lines.setText(QStringLiteral("氏名,住所1,住所2,会社\n") + row.record + u'\n');
    labelcheck::Checker checker(items, {0, true, 6});
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    std::vector<Problem> problems;
    for (const Finding &f : got) {
      problems.push_back(f.problem);
      EXPECT_EQ(f.line, 2);
      if (f.problem == Problem::NoAddress || f.problem == Problem::NoName) {
        EXPECT_EQ(f.item, QString());
        EXPECT_EQ(f.text, row.record);
      }
    }
    EXPECT_EQ(problems, row.expected);
  }
  EXPECT_EQ(labelcheck::problemName(Problem::NoAddress), QStringLiteral("住所がありません"));
  EXPECT_EQ(labelcheck::problemName(Problem::NoName), QStringLiteral("氏名がありません"));
  // A required name's empty field is its finding; a layout without 住所 items asks for none.
  std::vector<Item> required = {item(1, 1, ItemRole::Name, true), item(4, 4, ItemRole::Text, false)};
  TCsvLines lines;
  lines.setText(QStringLiteral("氏名,住所1,住所2,会社\n,,,会社\n"));
  labelcheck::Checker checker(required, {0, true, 6});
  std::vector<Finding> got;
  ASSERT_TRUE(checker.run(lines, got));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].problem, Problem::Empty);
}

// Only a required item's empty field is a finding, and a record whose every item is empty; an
// item that is empty but optional says nothing, whatever else the record holds.
TEST(LabelCheck, EmptyFieldsAreFindingsOnlyForRequiredItemsAndBlankRecords) {
  std::vector<Item> items = layout();
  // The name across and the address; the column that shows the name again stays optional.
  items[0].required = true;
  items[1].required = true;
  struct Row {
    const char *what;
    QString record;
    std::vector<Finding> expected;
  };
  const QString i1 = QStringLiteral("項目１"), i2 = QStringLiteral("項目２");
  const std::vector<Row> rows = {
      {"required and present", QStringLiteral("山田,1,大阪"), {}},
      {"required empty", QStringLiteral(",1,大阪"), {{2, i1, Problem::Empty, QString(), 1, {}}}},
      {"required of blanks, half- and full-width",
       QStringLiteral(" 　,1,大阪"),
       {{2, i1, Problem::Empty, QStringLiteral(" 　"), 1, {}}}},
      {"required column missing from the line",
       QStringLiteral("山田,1"),
       {{2, i2, Problem::Empty, QStringLiteral(" "), 2, {}}}},
      {"every item empty: one finding for the record, not one per item",
       QStringLiteral(",1,"),
       {{2, QString(), Problem::EmptyRecord, QStringLiteral(",1,"), 0, {}}}},
      {"the copies say it is not printed: nothing else",
       QStringLiteral(",0,"),
       {{2, QStringLiteral("部数"), Problem::CopiesNotPositive, QStringLiteral("0"), 0, {}}}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TCsvLines lines;
    lines.setText(QStringLiteral("name,copies,address\n") + row.record + u'\n');
    labelcheck::Checker checker(items, {2, true, 6});
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    EXPECT_EQ(got, row.expected);
  }
  // The same records with the items optional: only the blank record remains.
  items[0].required = items[1].required = false;
  TCsvLines lines;
  lines.setText(QStringLiteral("h\n,1,大阪\n 　,1,大阪\n山田,1\n,1,\n"));
  labelcheck::Checker checker(items, {2, true, 6});
  std::vector<Finding> got;
  ASSERT_TRUE(checker.run(lines, got));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].line, 5);
  EXPECT_EQ(got[0].problem, Problem::EmptyRecord);
}

TEST(LabelCheck, KindsAreCountedInTheirOrder) {
  // Every problem has its place in the order, once.
  std::vector<int> ranks;
  for (int p = 0; p < labelcheck::ProblemCount; ++p)
    ranks.push_back(labelcheck::problemRank(Problem(p)));
  std::sort(ranks.begin(), ranks.end());
  for (int k = 0; k < labelcheck::ProblemCount; ++k)
    EXPECT_EQ(ranks[size_t(k)], k);
  EXPECT_EQ(labelcheck::problemOrder().size(), size_t(labelcheck::ProblemCount));

  const std::vector<Finding> f = {
      {5, QString(), Problem::Overflow, {}, 1, {}}, {2, QString(), Problem::TooSmall, {}, 2, {}},
      {9, QString(), Problem::Overflow, {}, 1, {}}, {3, QString(), Problem::TooSmall, {}, 2, {}},
      {4, QString(), Problem::TooSmall, {}, 2, {}},
  };
  const auto counts = labelcheck::countsByKind(f);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], std::make_pair(Problem::TooSmall, 3));
  EXPECT_EQ(counts[1], std::make_pair(Problem::Overflow, 2));
  EXPECT_EQ(labelcheck::countsText(f), QStringLiteral("縮小しすぎ 3件、はみ出し 2件"));
  EXPECT_EQ(labelcheck::countsText({}), QString());
}

// The postal code item checked against the table, with the 住所 items' texts joined in the
// file's column order as the address: the exact finding, text and note for each form of code and
// address. Columns: 1 郵便番号, 2 住所1, 3 住所2, 4 氏名; the items are numbered the other way
// round, so that only the column order puts the address together right.
TEST(LabelCheck, PostalCodesAreCheckedAgainstTheTable) {
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  ASSERT_NE(table, nullptr) << error.toStdString();
  const auto item = [](int number, int column, ItemRole role, bool required) {
    // 2000 wide: nothing overflows here.
    Item it = ipaItem(number, QStringLiteral("項目%1").arg(number), column, role, 6, 2000, 50);
    it.required = required;
    return it;
  };
  std::vector<Item> items = {item(1, 4, ItemRole::Name, true), item(2, 3, ItemRole::Address, false),
                             item(3, 2, ItemRole::Address, false),
                             item(4, 1, ItemRole::PostalCode, true)};
  items[3].points = 10; // digits of a legal height (2.4 mm and more)
  const QString marunouchi = QStringLiteral("100-0005 東京都千代田区丸の内");
  const QString format = QStringLiteral("郵便番号の形式が不正です");
  const QString missing = QStringLiteral("郵便番号が存在しません");
  const QString mismatch = QStringLiteral("郵便番号と住所が一致しません");
  struct Row {
    const char *what;
    QString record;  // 郵便番号,住所1,住所2,氏名
    QString problem; // empty: no finding
    QString text, note;
  };
  const std::vector<Row> rows = {
      {"valid", QStringLiteral("100-0005,東京都千代田区丸の内1-1,丸ビル,山田"), {}, {}, {}},
      {"the empty 住所2 is no finding",
       QStringLiteral("100-0005,東京都千代田区丸の内1-1,,山田"),
       {},
       {},
       {}},
      {"without hyphen", QStringLiteral("1000005,東京都千代田区丸の内1-1,,山田"), {}, {}, {}},
      {"full-width with 〒",
       QStringLiteral("〒１００－０００５,東京都千代田区丸の内１－１,,山田"),
       {},
       {},
       {}},
      {"six digits",
       QStringLiteral("100-000,東京都千代田区丸の内1-1,,山田"),
       format,
       QStringLiteral("100-000"),
       {}},
      {"eight digits",
       QStringLiteral("100-00051,東京都千代田区丸の内1-1,,山田"),
       format,
       QStringLiteral("100-00051"),
       {}},
      {"not in the table",
       QStringLiteral("100-0099,東京都千代田区丸の内1-1,,山田"),
       missing,
       QStringLiteral("100-0099"),
       {}},
      {"another prefecture's address", QStringLiteral("100-0005,大阪府大阪市北区梅田1-1,,山田"),
       mismatch, QStringLiteral("100-0005　大阪府大阪市北区梅田1-1"), marunouchi},
      {"the prefecture left out", QStringLiteral("100-0005,千代田区丸の内1-1,,山田"), {}, {}, {}},
      {"ケ for が", QStringLiteral("100-0013,東京都千代田区霞ケ関1-2-3,,山田"), {}, {}, {}},
      {"ヶ for が", QStringLiteral("100-0013,千代田区霞ヶ関1-2-3,,山田"), {}, {}, {}},
      {"a business's own code",
       QStringLiteral("100-8111,東京都千代田区千代田1-1,,宮内庁"),
       {},
       {},
       {}},
      // The address split over the 住所 columns is read whole, in the file's column order.
      {"prefecture and city in one column, the rest in the next",
       QStringLiteral("100-0005,東京都千代田区,丸の内1-1,山田"),
       {},
       {},
       {}},
      {"split address of another prefecture",
       QStringLiteral("100-0005,大阪府大阪市北区,梅田1-1,山田"), mismatch,
       QStringLiteral("100-0005　大阪府大阪市北区梅田1-1"), marunouchi},
      {"no address: the code alone", QStringLiteral("100-0005,,,山田"), {}, {}, {}},
      {"no code: the required item's empty finding, no postal one",
       QStringLiteral(",東京都千代田区丸の内1-1,,山田"),
       QStringLiteral("必須項目が空欄"),
       {},
       {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TCsvLines lines;
    lines.setText(QStringLiteral("郵便番号,住所1,住所2,氏名\n") + row.record + u'\n');
    labelcheck::Options options{0, true, 6, table};
    labelcheck::Checker checker(items, options);
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    // A record without any address is a finding of its own (RecordWithoutAddressOrName).
    std::erase_if(got, [](const Finding &f) { return f.problem == Problem::NoAddress; });
    if (row.problem.isEmpty()) {
      EXPECT_EQ(got, std::vector<Finding>{});
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].line, 2);
    EXPECT_EQ(got[0].item, QStringLiteral("項目4"));
    EXPECT_EQ(got[0].itemNumber, 4);
    EXPECT_EQ(labelcheck::problemName(got[0].problem), row.problem);
    EXPECT_EQ(got[0].text, row.text);
    EXPECT_EQ(got[0].note, row.note);
  }
}

TEST(LabelCheck, WithoutATableOrAPostalItemCodesAreNotChecked) {
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  ASSERT_NE(table, nullptr) << error.toStdString();
  std::vector<Item> items = layout();
  items[2].column = 2; // the copies column, holding "12"
  const QString file = QStringLiteral("h\n山田,12,大阪府\n");
  // Plain text: nothing to check, table or not.
  EXPECT_TRUE(check(file, {0, true, 6, table}).empty());
  EXPECT_FALSE(labelcheck::checksPostalCodes(items));
  items[2].role = ItemRole::PostalCode;
  EXPECT_TRUE(labelcheck::checksPostalCodes(items));
  TCsvLines lines;
  lines.setText(file);
  std::vector<Finding> got;
  labelcheck::Checker without(items, {0, true, 6, nullptr});
  ASSERT_TRUE(without.run(lines, got));
  EXPECT_TRUE(got.empty());
  labelcheck::Checker with(items, {0, true, 6, table});
  ASSERT_TRUE(with.run(lines, got));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].problem, Problem::PostalFormat);
  // An item without a column reads no code.
  items[2].column = 0;
  EXPECT_FALSE(labelcheck::checksPostalCodes(items));
}

// The mail items: a name measured with its honorific, a fixed text measured on every record, and
// a barcode that needs a town of the code in the address and a box as long as its bars.
// 連名: the two lines are one block, the second after its lead; the check and Fit measure the
// block. IPAGothic's full-width characters are one em: 35 at 10 pt, so 8 of them fit in 300.
TEST(LabelCheck, JointNamesAreMeasuredAsOneBlock) {
  Item name = ipaItem(1, QStringLiteral("氏名"), 1, ItemRole::Name, 10, 300, 100);
  name.options.JointColumn = 2;
  name.options.Honor = Honorific::Sama;
  struct Row {
    const char *what;
    QString record;
    std::vector<Finding> expected;
  };
  // 山田　太郎　様 is 7 characters; the second line starts after 山田　, 3 characters in.
  const std::vector<Row> rows = {
      {"given name under the given name: 3 + 5", QStringLiteral("山田　太郎,山田　花子花"), {}},
      {"3 + 6 do not, though each line alone fits",
       QStringLiteral("山田　太郎,山田　花子花子"),
       {{2, QStringLiteral("氏名"), Problem::Overflow,
         QStringLiteral("山田　太郎　様／花子花子　様"), 1}}},
      {"another family from the line's start: 8", QStringLiteral("山田　太郎,佐藤　花子花"), {}},
      {"another family: 9",
       QStringLiteral("山田　太郎,佐藤　花子花子"),
       {{2, QStringLiteral("氏名"), Problem::Overflow,
         QStringLiteral("山田　太郎　様／佐藤　花子花子　様"), 1}}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TCsvLines lines;
    lines.setText(QStringLiteral("氏名,連名\n") + row.record + u'\n');
    labelcheck::Checker checker({name}, {0, true, 6});
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    EXPECT_EQ(got, row.expected);
  }

  // Fit: one size for both lines, the largest at which the block fits. 3 + 10 characters need
  // an em of at most 23: 6 pt (21); the first line alone would keep 10 pt.
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  name.fit = true;
  const labelcheck::FieldOf field = [](int c) {
    return c == 1 ? QStringLiteral("山田　太郎") : QStringLiteral("山田　花子花子花子花子");
  };
  const labelcheck::ItemLines two = labelcheck::itemLines(name, field);
  ASSERT_TRUE(two.joint());
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, name, two.first), 10);
  EXPECT_EQ(labelcheck::itemPrintFont(canvas, name, two), 6);
  EXPECT_EQ(labelcheck::textLength(canvas, two), 13 * 21);
  EXPECT_EQ(labelcheck::textLength(canvas, two), labelcheck::textLength(canvas, two.lead) +
                                                     labelcheck::textLength(canvas, two.second) +
                                                     labelcheck::textLength(canvas, two.honorific));
  TCsvLines lines;
  lines.setText(QStringLiteral("山田　太郎,山田　花子花子花子花子\n"));
  labelcheck::Checker checker({name}, {0, false, 7});
  std::vector<Finding> got;
  ASSERT_TRUE(checker.run(lines, got));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].problem, Problem::TooSmall);
}

TEST(LabelCheck, HonorificsFixedTextsAndBarcodes) {
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  ASSERT_NE(table, nullptr) << error.toStdString();
  // Columns: 1 郵便番号, 2 住所, 3 氏名, 4 敬称. Name: 8 full-width characters of 35 fit in 300.
  Item name = ipaItem(1, QStringLiteral("氏名"), 3, ItemRole::Name, 10, 300, 50);
  name.options.Honor = Honorific::Sama;
  Item fromColumn = name;
  fromColumn.number = 2;
  fromColumn.caption = QStringLiteral("宛名");
  fromColumn.options.Honor = Honorific::FromColumn;
  fromColumn.options.HonorificColumn = 4;
  Item code = name;
  code.number = 3;
  code.caption = QStringLiteral("郵便番号");
  code.column = 1;
  code.role = ItemRole::PostalCode;
  code.width = 2000;
  Item address = code;
  address.number = 4;
  address.caption = QStringLiteral("住所");
  address.column = 2;
  address.role = ItemRole::Address;
  Item barcode = code;
  barcode.number = 5;
  barcode.caption = QStringLiteral("バーコード");
  barcode.column = 0;
  barcode.role = ItemRole::Barcode;
  barcode.width = 800; // 79.8 mm of bars at 10 points
  // One below the other, the barcode 2 mm clear of the address above it.
  fromColumn.top = 60;
  code.top = 120;
  address.top = 180;
  barcode.top = 300;
  const std::vector<Item> items = {name, fromColumn, code, address, barcode};
  const QString kasumigaseki = QStringLiteral("東京都千代田区霞が関1-3-2");
  struct Row {
    const char *what;
    QString record;
    std::vector<Finding> expected;
  };
  const std::vector<Row> rows = {
      {"fits with 様: 6 + 2 characters",
       QStringLiteral("100-0013,") + kasumigaseki + QStringLiteral(",山田太郎花子,殿"),
       {}},
      {"7 + 2 characters do not",
       QStringLiteral("100-0013,") + kasumigaseki + QStringLiteral(",山田太郎花子一,"),
       {{2, QStringLiteral("氏名"), Problem::Overflow, QStringLiteral("山田太郎花子一　様"), 1}}},
      {"the column's honorific is measured too",
       QStringLiteral("100-0013,") + kasumigaseki + QStringLiteral(",山田太郎花子一,様"),
       {{2, QStringLiteral("氏名"), Problem::Overflow, QStringLiteral("山田太郎花子一　様"), 1},
        {2, QStringLiteral("宛名"), Problem::Overflow, QStringLiteral("山田太郎花子一　様"), 2}}},
      {"an empty name gets no honorific (the label has no name)",
       QStringLiteral("100-0013,") + kasumigaseki + QStringLiteral(",,御中"),
       {{2, QString(), Problem::NoName,
         QStringLiteral("100-0013,") + kasumigaseki + QStringLiteral(",,御中"), 0}}},
      {"no town of the code in the address",
       QStringLiteral("100-0013,東京都千代田区丸の内1-1,山田,"),
       {{2, QStringLiteral("郵便番号"), Problem::PostalMismatch,
         QStringLiteral("100-0013　東京都千代田区丸の内1-1"), 3,
         QStringLiteral("100-0013 東京都千代田区霞が関"),
         QStringLiteral("正しい郵便番号の候補: 100-0005")},
        {2, QStringLiteral("バーコード"), Problem::NoBarcode,
         QStringLiteral("100-0013　東京都千代田区丸の内1-1"), 5}}},
      {"a business's own code: the code alone, no address number needed",
       QStringLiteral("100-8111,東京都千代田区千代田1-1 宮内庁,山田,"),
       {}},
      {"a code of a whole city: said as such",
       QStringLiteral("100-0000,") + kasumigaseki + QStringLiteral(",山田,"),
       {{2, QStringLiteral("バーコード"), Problem::CityCode,
         QStringLiteral("100-0000　") + kasumigaseki, 5}}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TCsvLines lines;
    lines.setText(QStringLiteral("郵便番号,住所,氏名,敬称\n") + row.record + u'\n');
    labelcheck::Checker checker(items, {0, true, 6, table});
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    std::erase_if(got, [](const Finding &f) { return f.problem == Problem::PostalNotFound; });
    EXPECT_EQ(got, row.expected);
  }
  // A barcode longer than its box, a fixed text longer than its box: on every record.
  std::vector<Item> tight = items;
  tight[4].width = 797;
  Item fixed = name;
  fixed.number = 6;
  fixed.caption = QStringLiteral("差出人");
  fixed.column = 0;
  fixed.role = ItemRole::FixedText;
  fixed.options.FixedText = QStringLiteral("東京都千代田区霞が関");
  tight.push_back(fixed);
  EXPECT_TRUE(labelcheck::checksPostalCodes({barcode}));
  TCsvLines lines;
  lines.setText(QStringLiteral("h\n100-0013,") + kasumigaseki + QStringLiteral(",山田,\n"));
  labelcheck::Checker checker(tight, {0, true, 6, table});
  std::vector<Finding> got;
  ASSERT_TRUE(checker.run(lines, got));
  const std::vector<Finding> expected = {
      {2, QStringLiteral("差出人"), Problem::Overflow, fixed.options.FixedText, 6},
      {2, QStringLiteral("バーコード"), Problem::BarcodeOverflow,
       QStringLiteral("100-0013　") + kasumigaseki, 5}};
  EXPECT_EQ(got, expected);
}

// The pieces that carry a customer barcode, for the question before printing: each record whose
// barcode can be made, as many times as it prints.
TEST(LabelCheck, CountsThePiecesThatCarryABarcode) {
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  ASSERT_NE(table, nullptr) << error.toStdString();
  Item code = ipaItem(1, QStringLiteral("郵便番号"), 1, ItemRole::PostalCode, 10, 2000, 50);
  Item address = code;
  address.number = 2;
  address.column = 2;
  address.role = ItemRole::Address;
  Item barcode = code;
  barcode.number = 3;
  barcode.column = 0;
  barcode.role = ItemRole::Barcode;
  const QString good = QStringLiteral("100-0013,東京都千代田区霞が関1-3-2,");
  const struct {
    const char *what;
    QString lines;
    qint64 pieces;
  } cases[] = {
      {"three copies", good + "3\n", 3},
      {"a copies field that is no number prints once", good + "x\n", 1},
      {"no copies: not printed", good + "0\n", 0},
      {"no town of the code: no barcode", QStringLiteral("100-0013,東京都千代田区丸の内1-1,5\n"),
       0},
      {"a whole city's code: no barcode", QStringLiteral("100-0000,東京都千代田区霞が関1-3-2,5\n"),
       0},
      {"together", good + "3\n" + good + "2\n" + QStringLiteral("100-0000,東京都千代田区,4\n"), 5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TCsvLines lines;
    lines.setText(c.lines);
    labelcheck::Checker checker({code, address, barcode}, {3, false, 6, table});
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    EXPECT_EQ(checker.barcodePieces(), c.pieces);
  }
  // Without a barcode item nothing is counted.
  TCsvLines lines;
  lines.setText(good + "3\n");
  labelcheck::Checker checker({code, address}, {3, false, 6, table});
  std::vector<Finding> got;
  ASSERT_TRUE(checker.run(lines, got));
  EXPECT_EQ(checker.barcodePieces(), 0);
}

} // namespace

// A name joined from the 姓 and 名 columns is checked as it prints: empty only when both are,
// measured joined with its full-width space (each part alone would fit its box).
TEST(LabelCheck, AJoinedNameIsCheckedAsItPrints) {
  std::vector<Item> items = layout();
  items.pop_back();
  items[0].required = true;
  items[0].options.JoinColumn = 4;
  const QString i1 = QStringLiteral("項目１");
  struct Row {
    const char *what;
    QString record;
    std::vector<Finding> expected;
  };
  const std::vector<Row> rows = {
      {"both parts", QStringLiteral("山田,1,大阪,太郎"), {}},
      {"the given name alone", QStringLiteral(",1,大阪,太郎"), {}},
      {"the family name alone", QStringLiteral("山田,1,大阪,"), {}},
      {"both empty", QStringLiteral(",1,大阪,"), {{2, i1, Problem::Empty, QString(), 1, {}}}},
      // Four and four characters fit 8 to the box; joined with the space they are nine.
      {"too long joined",
       QStringLiteral("山田山田,1,大阪,太郎太郎"),
       {{2, i1, Problem::Overflow, QStringLiteral("山田山田　太郎太郎"), 1, {}}}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TCsvLines lines;
    lines.setText(QStringLiteral("姓,copies,address,名\n") + row.record + u'\n');
    labelcheck::Checker checker(items, {2, true, 6});
    std::vector<Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    EXPECT_EQ(got, row.expected);
  }
}
