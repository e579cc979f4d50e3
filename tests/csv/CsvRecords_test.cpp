/*
 * Checks how the lines of a CSV file turn into a record list in which a line counts as often as
 * its copies field says. The reading of that field is tested alone first; the other tests write a
 * file and build a list from it. The loader takes the file name, the header flag and the copies
 * column from globals, so a test sets these before it loads. Small lists are compared entry by
 * entry, huge ones by count and single indexes.
 */
#include "csv/CsvRecords.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// Asks for one entry after another, so use it for small lists only: a list here can count billions
// of entries.
QStringList expanded(const TCsvRecordList &list) {
  QStringList out;
  for (qint64 i = 0; i < list.count(); ++i)
    out << list.at(i);
  return out;
}

class CsvRecords : public ::testing::Test {
protected:
  // The globals outlive a test, so header and copies column go back to off here; load() sets
  // CsvName itself.
  void SetUp() override {
    CsvHead = false;
    CsvFsu = 0;
  }
  // Writes `text` as the CSV file and loads it as the designer does.
  TCsvRecordList load(const QByteArray &text) {
    CsvName = dir.filePath("data.csv");
    EXPECT_TRUE(writeBytes(CsvName, text));
    TCsvRecordList list;
    EXPECT_TRUE(LoadCsvRecords(list));
    return list;
  }
  QTemporaryDir dir;
};

// A field that is no whole number in int range counts as 1: 2147483647 is kept, 2147483648 gives
// 1. A space may lead but not trail, and zero and negative values come back as they are.
TEST(CsvCopiesField, Values) {
  const struct {
    const char *field;
    int copies;
  } cases[] = {
      {"3", 3},
      {" 2", 2},
      {"2 ", 1},
      {"   ", 1},
      {"", 1},
      {"x", 1},
      {"0", 0},
      {"-2", -2},
      {"+4", 4},
      {" -7", -7},
      {"007", 7},
      {"1.5", 1},
      {"-", 1},
      {"+", 1},
      {"2147483647", 2147483647},
      {"2147483648", 1},
      {"-2147483648", -2147483647 - 1},
      {"99999999999999999999", 1},
      {"1e3", 1},
      {"$10", 1},
      {"- 2", 1},
      {"\t2", 1},
      // Full-width digits and signs, as Japanese spreadsheets write them, count as ASCII.
      {"３", 3},
      {"１２", 12},
      {"1２", 12},
      {"－２", -2},
      {"＋４", 4},
      {" ３", 3},
      {"３ ", 1},
      {"３．５", 1},
      {"　３", 1}, // the ideographic space is no blank
      {"Ｘ", 1},
      {"２１４７４８３６４８", 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CsvCopies(QString::fromUtf8(c.field)), c.copies) << '"' << c.field << '"';
}

TEST_F(CsvRecords, HeaderFirstThenEachLineByItsCopies) {
  CsvHead = true;
  CsvFsu = 2;
  TCsvRecordList list = load("H,n\r\nR1,3\r\nR2,x\r\n");
  EXPECT_EQ(expanded(list), (QStringList{"H,n", "R1,3", "R1,3", "R1,3", "R2,x"}));
  // The designer's opening deletes the header entry.
  list.removeFirst();
  EXPECT_EQ(expanded(list), (QStringList{"R1,3", "R1,3", "R1,3", "R2,x"}));
}

TEST_F(CsvRecords, CopiesColumnCases) {
  CsvFsu = 2;
  // Lines with 0 or a negative count vanish, those with no second field count once. The quotes
  // round 2 do not stop it counting, yet stay in the record text.
  const TCsvRecordList list =
      load("zero,0\nneg,-2\nlead, 2\ntrail,2 \nblank,   \nshort\nquoted,\"2\"\nempty,\n\n"
           "wide,３\nwideneg,－１\n");
  EXPECT_EQ(expanded(list),
            (QStringList{"lead, 2", "lead, 2", "trail,2 ", "blank,   ", "short", "quoted,\"2\"",
                         "quoted,\"2\"", "empty,", "", "wide,３", "wide,３", "wide,３"}));
}

TEST_F(CsvRecords, WithoutCopiesColumnEveryLineOnce) {
  // Both 0 and -1 mean no copies column, so b,0 stays.
  for (int fsu : {0, -1}) {
    CsvFsu = fsu;
    EXPECT_EQ(expanded(load("a,5\nb,0\n")), (QStringList{"a,5", "b,0"}));
  }
  CsvHead = true;
  EXPECT_TRUE(load("").isEmpty());
  EXPECT_EQ(expanded(load("H")), (QStringList{"H"}));
}

TEST_F(CsvRecords, HugeCopiesAreCountedNotExpanded) {
  CsvFsu = 1;
  TCsvRecordList list = load("2000000000,a\n1,b\n2147483647,c\n");
  // The sum, 4147483648, is beyond int, hence LL and qint64. The first line owns indexes 0 to
  // 1999999999, the second just 2000000000.
  const qint64 total = 2000000000LL + 1 + 2147483647LL;
  ASSERT_EQ(list.count(), total);
  EXPECT_EQ(list.at(0), QStringLiteral("2000000000,a"));
  EXPECT_EQ(list.at(1999999999), QStringLiteral("2000000000,a"));
  EXPECT_EQ(list.at(2000000000), QStringLiteral("1,b"));
  EXPECT_EQ(list.at(2000000001), QStringLiteral("2147483647,c"));
  EXPECT_EQ(list.at(total - 1), QStringLiteral("2147483647,c"));
  // Deleting the first entry shifts every index by one, as in the expanded list.
  list.removeFirst();
  EXPECT_EQ(list.count(), total - 1);
  EXPECT_EQ(list.at(1999999998), QStringLiteral("2000000000,a"));
  EXPECT_EQ(list.at(1999999999), QStringLiteral("1,b"));
}

// An index outside the list gives a null string, and removing from an empty list changes nothing.
TEST_F(CsvRecords, RemovingFirstEntriesWalksIntoTheNextRun) {
  CsvFsu = 1;
  TCsvRecordList list = load("2,a\n1,b\n");
  list.removeFirst();
  list.removeFirst();
  EXPECT_EQ(expanded(list), (QStringList{"1,b"}));
  EXPECT_TRUE(list.at(1).isNull());
  EXPECT_TRUE(list.at(-1).isNull());
  list.removeFirst();
  EXPECT_TRUE(list.isEmpty());
  list.removeFirst();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.at(0).isNull());
}

// A U+FEFF before a copies count makes it no number, in whichever piece of the file it lies.
TEST_F(CsvRecords, FeffBeforeACountIsNoNumberWhereverThePiecesFall) {
  const QString path = dir.filePath("feff.csv");
  // The literal is split since a hex escape would swallow the digit after it. The mark at the
  // file's start is dropped, so the first line counts 2; the second mark stays in its record.
  ASSERT_TRUE(writeBytes(path, "\xEF\xBB\xBF"
                               "2,a\r\n\xEF\xBB\xBF"
                               "3,b\r\n"));
  for (qsizetype piece = 1; piece <= 12; ++piece) {
    TCsvLines lines;
    QString error;
    ASSERT_TRUE(ReadCsvLines(path, lines, error, piece));
    TCsvRecordList list;
    list.build(std::move(lines), false, 1);
    EXPECT_EQ(expanded(list), (QStringList{"2,a", "2,a", QStringLiteral("\uFEFF3,b")}))
        << "piece " << piece;
  }
}

// With a copies column the list keeps a running total every 32 lines: 8 bytes per 32 lines.
TEST_F(CsvRecords, CopiesCostLessThanAByteALine) {
  CsvFsu = 1;
  QByteArray text;
  for (int i = 0; i < 3200; ++i)
    text += QByteArray::number(i % 3) + ",r" + QByteArray::number(i) + "\n";
  const TCsvRecordList list = load(text);
  // Counts 0, 1, 2 repeat: 1066 full rounds of 3 entries, then 0 and 1 for lines 3198, 3199.
  ASSERT_EQ(list.count(), 1066 * 3 + 1);
  EXPECT_EQ(list.memoryUsed(), 100 * 8);
  EXPECT_EQ(list.at(0), QStringLiteral("1,r1"));
  EXPECT_EQ(list.at(1), QStringLiteral("2,r2"));
  EXPECT_EQ(list.at(2), QStringLiteral("2,r2"));
  EXPECT_EQ(list.at(3198), QStringLiteral("1,r3199"));
  EXPECT_EQ(list.at(3197), QStringLiteral("2,r3197"));
}

TEST_F(CsvRecords, UnreadableFileWarnsAndLeavesTheListEmpty) {
  // Two records are loaded first, to show that a failed load empties the list.
  TCsvRecordList list = load("a\nb\n");
  ASSERT_EQ(list.count(), 2);
  CsvName = dir.path();
  MessageScript boxes;
  EXPECT_FALSE(LoadCsvRecords(list));
  EXPECT_TRUE(list.isEmpty());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(
      boxes.shown()[0].text,
      QStringLiteral("CSVファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") +
          dir.path() + QStringLiteral(": file to open is a directory"));
}

} // namespace
