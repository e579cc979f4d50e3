#include "label/LabelGeometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace labelgeo;

TEST(LabelGeometry, LabelSizeAndCard) {
  struct Case {
    Sheet sheet;
    int height, width, cardHeight, cardWidth;
  } cases[] = {
      // 6 rows with 10.0 mm top and bottom margins; 2 columns with 8.0 mm side margins.
      {{2, 6, 100, 100, 80, 80, 0, 0}, 462, 970, 175, 367},
      {{2, 7, 100, 100, 80, 80, 0, 0}, 396, 970, 150, 367},
      // 14 rows with a 10.0 mm gap: (2970 - 200 - 1300) / 14 = 105.
      {{2, 14, 100, 100, 80, 80, 100, 0}, 105, 970, 40, 367},
      // Three columns with gaps: (2100 - 0 - 0 - 2 x 25) / 3 = 683.3.
      {{3, 2, 0, 0, 0, 0, 0, 25}, 1485, 683, 561, 258},
      // Margins and gaps larger than the sheet.
      {{2, 2, 0, 0, 0, 0, 3000, 3000}, -14, -449, -4, -169}, // -14.5 and -449.5 cut toward zero
      // A postcard (100 x 148 mm) is the paper the margins are taken from, not A4.
      {{1, 1, 0, 0, 0, 0, 0, 0, 1000, 1480}, 1480, 1000, 559, 378},
      {{1, 1, 50, 30, 40, 20, 0, 0, 1000, 1480}, 1400, 940, 529, 355},
      {{1, 2, 0, 0, 0, 0, 20, 0, 1000, 1480}, 730, 1000, 276, 378},
      // 往復はがき, 148 x 200 mm upright.
      {{1, 1, 0, 0, 0, 0, 0, 0, 1480, 2000}, 2000, 1480, 756, 559},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(labelHeight(c.sheet), c.height);
    EXPECT_EQ(labelWidth(c.sheet), c.width);
    EXPECT_EQ(tenthMmToCard(labelHeight(c.sheet)), c.cardHeight);
    EXPECT_EQ(tenthMmToCard(labelWidth(c.sheet)), c.cardWidth);
  }
}

TEST(LabelGeometry, CardPixelsToTenthMillimetres) {
  // A box 202 x 30 at left 95, top 33: w = 535, h = 80 (each +1 when printed), left 251, top 87.
  EXPECT_EQ(cardToTenthMm(202), 534);
  EXPECT_EQ(cardToTenthMm(30), 79);
  EXPECT_EQ(cardToTenthMm(95), 251);
  EXPECT_EQ(cardToTenthMm(33), 87);
  EXPECT_EQ(cardToTenthMm(0), 0);
}

TEST(LabelGeometry, PagesAndRecordPlacement) {
  const Sheet s{2, 6, 100, 100, 80, 80, 0, 0};
  EXPECT_EQ(pageCount(s, 0, 12), 1);
  EXPECT_EQ(pageCount(s, 0, 13), 2);
  EXPECT_EQ(pageCount(s, 0, 0), 0);
  EXPECT_EQ(pageCount(s, 0, 2000000000LL), 166666667);

  // Start at row 2, column 2 with 20 records: 3 empty labels, two pages.
  const int skip = skippedLabels(s, 2, 2);
  EXPECT_EQ(skip, 3);
  EXPECT_EQ(pageCount(s, skip, 20), 2);
  EXPECT_EQ(recordIndex(s, 1, 2, 2, skip), 0);
  EXPECT_EQ(recordIndex(s, 1, 3, 1, skip), 1);
  EXPECT_EQ(recordIndex(s, 1, 6, 2, skip), 8);
  EXPECT_EQ(recordIndex(s, 2, 1, 1, skip), 9);
  EXPECT_EQ(recordIndex(s, 2, 6, 1, skip), 19);
  EXPECT_EQ(recordIndex(s, 2, 6, 2, skip), 20); // beyond 20 records: stays empty

  EXPECT_EQ(labelX(s, 970, 1), 80);
  EXPECT_EQ(labelX(s, 970, 2), 1050);
  EXPECT_EQ(labelY(s, 462, 1), 100);
  EXPECT_EQ(labelY(s, 462, 6), 100 + 5 * 462);

  // With gaps: every label before this one adds its size and one gap.
  const Sheet rowsApart{2, 14, 100, 100, 80, 80, 100, 0}; // labels 105 high, 10.0 mm apart
  EXPECT_EQ(labelY(rowsApart, 105, 2), 305);
  EXPECT_EQ(labelY(rowsApart, 105, 14), 2765);    // 100 + 13 x 205
  EXPECT_EQ(labelX(rowsApart, 970, 2), 1050);     // the row gap does not move columns
  const Sheet colsApart{3, 2, 0, 0, 0, 0, 0, 25}; // labels 683 wide, 2.5 mm apart
  EXPECT_EQ(labelX(colsApart, 683, 3), 1416);     // 2 x 708
  EXPECT_EQ(labelY(colsApart, 1485, 2), 1485);
}

// Numbers beyond any sheet give a saturated size, never an overflow.
TEST(LabelGeometry, ExtremeNumbersSaturate) {
  const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
  EXPECT_EQ(labelHeight({2, 2, small, small, 0, 0, 0, 0}), big); // (2970 + 2^32) / 2
  EXPECT_EQ(labelWidth({2, 2, 0, 0, small, small, 0, 0}), big);  // (2100 + 2^32) / 2
  // (2970 - (2^31 - 2) x (2^31 - 1)) / (2^31 - 1) = -2147483645.9999986, + 0.5 cut
  EXPECT_EQ(labelHeight({2, big, 0, 0, 0, 0, big, 0}), -2147483645);
  EXPECT_EQ(labelWidth({big, 2, 0, 0, 0, 0, 0, big}), -2147483645);
  EXPECT_EQ(cardToTenthMm(big), big);     // 5.7e9 held at the largest int
  EXPECT_EQ(cardToTenthMm(small), small); // -5.7e9 held at the smallest
  EXPECT_EQ(truncHalfUp(1e300), big);
  EXPECT_EQ(truncHalfUp(-1e300), small);
  EXPECT_EQ(truncHalfUp(2.5), 3);
}

// The fitted size against a text whose width is given by a formula, counting measurements.
TEST(LabelGeometry, FitFontSizeGivesTheSteppedSizeFromFewMeasurements) {
  struct Case {
    int size, room;
    int perPoint, fixed; // width(s) = perPoint x s + fixed
    int fitted;
    int maxMeasurements;
  } cases[] = {
      {72, 100000, 37, 0, 72, 1}, // fits at once
      {72, 1000, 37, 0, 27, 3},   // 37 x 27 = 999, 37 x 28 = 1036
      {72, 999, 37, 0, 27, 3},    // exactly 999
      {72, 998, 37, 0, 26, 3},
      {72, 0, 37, 0, 2, 3}, // nothing fits: 2 points, from a guess of 3
      {72, -5, 37, 0, 2, 3},
      {14, 100, 37, 0, 2, 3}, // 37 x 2 = 74 fits, but 3 is where the search ends anyway
      {14, 111, 37, 0, 3, 3}, // 37 x 3 = 111
      {3, 0, 37, 0, 2, 1},    // size 3 that does not fit: 2 without measuring it
      {2, 0, 37, 0, 1, 1},    // size 2: one point smaller
      {1, 0, 37, 0, 0, 1},
      {0, 10, 37, 20, -1, 1},      // 20 at size 0 does not fit 10
      {72, 1000, 37, 500, 13, 12}, // not proportional: 981 at 13, 1018 at 14; guessed 22
      // Growing faster than the size: the guess lands low and steps up to the largest size.
      {72, 1000, 37, -100, 29, 4}, // 2564 at 72 guesses 28 (936); 973 at 29, 1010 at 30
      {12, 45, 13, -20, 5, 5},     // 136 at 12 guesses 3 (19); 45 at 5 fits exactly, 58 at 6 not
      {10, 107, 13, -10, 9, 3},    // guesses 8 (94); steps up to 9 (107), below the size's own 120
      {72, 1000, 0, 2000, 2, 72},  // the same width at every size: stepped to the end
  };
  for (const Case &c : cases) {
    int measured = 0;
    const int fitted = fitFontSize(c.size, c.room, [&](int s) {
      ++measured;
      return c.perPoint * s + c.fixed;
    });
    EXPECT_EQ(fitted, c.fitted) << c.size << " pt in " << c.room;
    EXPECT_LE(measured, c.maxMeasurements) << c.size << " pt in " << c.room;
  }
}
