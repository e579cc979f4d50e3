/*
 * Checks how CSV lines are chosen for printing: typed line ranges, a mourning column and
 * remembered unticked records combine into one left-out flag per line. Those flags then steer the
 * building of the record list, where copies are expanded. The unticked records are also written to
 * and read from a file of their own for each CSV path.
 */
#include "csv/CsvChoice.h"
#include "csv/CsvRecords.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

// A single number becomes a range with equal ends, so "57" gives {57, 57}. Numbering starts at 1,
// and one bad item rejects the whole text.
TEST(ParseLineRanges, ListsAndRanges) {
  struct Case {
    QString text;
    std::optional<Ranges> want;
  };
  const Case cases[] = {
      {"2-40,57", Ranges{{2, 40}, {57, 57}}},
      {" 3 , 5 - 6 ", Ranges{{3, 3}, {5, 6}}},
      {"1", Ranges{{1, 1}}},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"5-4", std::nullopt},
      {"2-", std::nullopt},
      {"-2", std::nullopt},
      {"1-2-3", std::nullopt},
      {"1,,2", std::nullopt},
      {"x", std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ParseLineRanges(c.text), c.want) << c.text.toStdString();
}

TEST(ChooseCsvLines, MourningTicksAndOnlyLines) {
  TCsvLines lines;
  lines.setText(QStringLiteral("名前, 欠礼 ,部数\nA,,2\nB,済,1\nC,　,1\nD,,3\nE\n"));
  // No rule applies without a header naming the column.
  EXPECT_TRUE(ChooseCsvLines(lines, false, std::nullopt, {}).leftOut.empty());
  // Only B is marked; C's cell holds just a full-width space, which counts as blank.
  CsvChoice c = ChooseCsvLines(lines, true, std::nullopt, {});
  EXPECT_EQ(c.leftOut, std::vector<bool>({false, false, true, false, false, false}));
  EXPECT_EQ(c.mourning, 1);
  EXPECT_TRUE(ChooseCsvLines(lines, true, std::nullopt, {}, false).leftOut.empty());
  c = ChooseCsvLines(lines, true, Ranges{{2, 3}, {6, 9}}, {QByteArray("A,,2")});
  EXPECT_EQ(c.leftOut, std::vector<bool>({false, true, true, true, true, false}));
  EXPECT_EQ(c.notChosen, 2);
  EXPECT_EQ(c.unticked, 1);
  EXPECT_EQ(c.mourning, 1);
  EXPECT_EQ(CsvLeftOutText(c), QStringLiteral("喪中のため 1 件、印刷しない設定のため 1 件、"
                                              "選択していないため 2 件を印刷しません。"));

  // The record list leaves those lines out, copies and all.
  TCsvRecordList records;
  records.build(lines, true, 3, ChooseCsvLines(lines, true, Ranges{{2, 2}, {5, 6}}, {}).leftOut);
  records.removeFirst();
  ASSERT_EQ(records.count(), 6); // A twice, D three times, E once
  EXPECT_EQ(records.at(0), "A,,2");
  EXPECT_EQ(records.at(2), "D,,3");
  EXPECT_EQ(records.at(5), "E");
  EXPECT_EQ(records.firstEntryOfLine(2), -1);
  // The argument is the 0-based line in the file, the result a position after the header's
  // removal: D follows A's two copies.
  EXPECT_EQ(records.firstEntryOfLine(4), 2);
  // Without a copies column as well.
  records.build(lines, true, 0, c.leftOut);
  records.removeFirst();
  ASSERT_EQ(records.count(), 1);
  EXPECT_EQ(records.at(0), "E");
}

TEST(CsvTicks, KeptPerFileAndReadBack) {
  QTemporaryDir dir;
  const QString a = CsvTicksPath(dir.path(), QStringLiteral("/x/住所録.csv"));
  const QString b = CsvTicksPath(dir.path(), QStringLiteral("/y/住所録.csv"));
  EXPECT_NE(a, b);
  std::set<QByteArray> ticks;
  QString error;
  ASSERT_TRUE(ReadCsvTicks(a, ticks, error)); // none kept yet
  EXPECT_TRUE(ticks.empty());
  ASSERT_TRUE(WriteCsvTicks(a, {QByteArray("山田,1"), QByteArray("\"a,b\",2")}, error))
      << error.toStdString();
  ASSERT_TRUE(ReadCsvTicks(a, ticks, error));
  EXPECT_EQ(ticks, std::set<QByteArray>({QByteArray("山田,1"), QByteArray("\"a,b\",2")}));
  // The set still holds a's records here, so reading b's absent file has to empty it.
  ASSERT_TRUE(ReadCsvTicks(b, ticks, error));
  EXPECT_TRUE(ticks.empty());
}

} // namespace
