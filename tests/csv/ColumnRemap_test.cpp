/*
 * Checks how remapColumns carries column choices from an old CSV header to a new one by matching
 * names. Choices are column numbers from 1, and names that no longer exist are returned as
 * vanished.
 */
#include "csv/ColumnRemap.h"

#include <gtest/gtest.h>

TEST(ColumnRemap, ItemsKeepTheColumnOfTheSameName) {
  const QStringList before{"名前", "郵便番号", "住所1", "住所2", "部数"};
  // In the third case choice 3, 住所1, moves to column 4, while 住所2 is gone: both choices of it
  // become 0, but it is listed once. 0 and -1 stay as they are.
  const struct {
    const char *name;
    QStringList after;
    std::vector<int> choices, expected;
    QStringList vanished;
  } cases[] = {
      {"same header", before, {1, 2, 3, 4, 0, -1, 5}, {1, 2, 3, 4, 0, -1, 5}, {}},
      {"reordered",
       {"部数", "住所2", "住所1", "郵便番号", "名前"},
       {1, 2, 3, 4, 5},
       {5, 4, 3, 2, 1},
       {}},
      {"a column gone, one added",
       {"郵便番号", "名前", "電話", "住所1"},
       {1, 2, 3, 4, 4, 5},
       {2, 1, 4, 0, 0, 0},
       {"住所2", "部数"}},
      {"names compared without blanks at the ends", {" 住所1 ", "名前"}, {1, 3}, {2, 1}, {}},
      {"a choice beyond the old header", {"名前"}, {9}, {0}, {}},
  };
  for (const auto &c : cases) {
    const TColumnRemap r = remapColumns(before, c.choices, c.after);
    EXPECT_EQ(r.choices, c.expected) << c.name;
    EXPECT_EQ(r.vanished, c.vanished) << c.name;
  }
}

TEST(ColumnRemap, RepeatedAndBlankNames) {
  // The second "住所" stays the second one; a column without a name cannot be found by it.
  const QStringList before{"住所", "住所", "", "名前"};
  const TColumnRemap r = remapColumns(before, {2, 1, 3}, {"名前", "住所", "", "住所"});
  EXPECT_EQ(r.choices, (std::vector<int>{4, 2, 0}));
  EXPECT_EQ(r.vanished, QStringList{"3列目"});
}
