// Where a page of the label job puts its records and boxes, as plain numbers: the same answers
// the printed pages are checked against end to end, here without printing.
#include "label/LabelPlacement.h"

#include <gtest/gtest.h>

#include <string>

using namespace labelgeo;

namespace {

// The default sheet: 2 across, 6 down, margins 10.0 mm top and bottom and 8.0 mm at the sides,
// no gaps; labels 970 x 462 from (80, 100).
const Sheet TwoBySix{2, 6, 100, 100, 80, 80, 0, 0};
constexpr int W = 970, H = 462;

std::string slotsText(const std::vector<LabelSlot> &slots) {
  std::string s;
  for (const LabelSlot &l : slots)
    s += "(" + std::to_string(l.row) + "," + std::to_string(l.col) + ") #" +
         std::to_string(l.record) + " at " + std::to_string(l.x) + "," + std::to_string(l.y) + "\n";
  return s;
}

} // namespace

// The worked example: start at row 2, column 2 with 20 records. Page 1 fills (2,2) to (6,2) with
// records 0 to 8, page 2 holds 9 to 19 from (1,1) and leaves (6,2) empty.
TEST(LabelPlacement, TheWorkedExamplePageByPage) {
  const std::vector<LabelSlot> one = pageSlots(TwoBySix, W, H, 1, 2, 2, 20);
  const std::vector<LabelSlot> expectedOne = {
      {2, 2, 0, 1050, 562},  {3, 1, 1, 80, 1024},   {3, 2, 2, 1050, 1024},
      {4, 1, 3, 80, 1486},   {4, 2, 4, 1050, 1486}, {5, 1, 5, 80, 1948},
      {5, 2, 6, 1050, 1948}, {6, 1, 7, 80, 2410},   {6, 2, 8, 1050, 2410},
  };
  EXPECT_EQ(one, expectedOne) << slotsText(one);
  const std::vector<LabelSlot> two = pageSlots(TwoBySix, W, H, 2, 2, 2, 20);
  ASSERT_EQ(two.size(), 11u) << slotsText(two);
  EXPECT_EQ(two.front(), (LabelSlot{1, 1, 9, 80, 100}));
  EXPECT_EQ(two.back(), (LabelSlot{6, 1, 19, 80, 2410}));
  EXPECT_TRUE(pageSlots(TwoBySix, W, H, 3, 2, 2, 20).empty());
}

// The first and last position a page prints, and how many it prints, across start labels,
// record counts and print offsets.
TEST(LabelPlacement, FirstAndLastLabelOfAPage) {
  struct Case {
    int page, startRow, startCol;
    qint64 records;
    int offsetX, offsetY;
    size_t count;
    LabelSlot first, last;
  } cases[] = {
      // A full sheet; one record over, which page 2 holds at (1,1).
      {1, 1, 1, 12, 0, 0, 12, {1, 1, 0, 80, 100}, {6, 2, 11, 1050, 2410}},
      {2, 1, 1, 13, 0, 0, 1, {1, 1, 12, 80, 100}, {1, 1, 12, 80, 100}},
      // The start column applies to the start row only.
      {1, 3, 2, 3, 0, 0, 3, {3, 2, 0, 1050, 1024}, {4, 2, 2, 1050, 1486}},
      // The sheet's last label as the start; page 2 then starts at (1,1).
      {1, 6, 2, 5, 0, 0, 1, {6, 2, 0, 1050, 2410}, {6, 2, 0, 1050, 2410}},
      {2, 6, 2, 5, 0, 0, 4, {1, 1, 1, 80, 100}, {2, 2, 4, 1050, 562}},
      // Offsets of -1.5 mm across and 2.0 mm down, and of 0.3 mm across and 0.7 mm up.
      {1, 2, 2, 20, -15, 20, 9, {2, 2, 0, 1035, 582}, {6, 2, 8, 1035, 2430}},
      {1, 6, 1, 3, 3, -7, 2, {6, 1, 0, 83, 2403}, {6, 2, 1, 1053, 2403}},
      // No records.
      {1, 1, 1, 0, 0, 0, 0, {}, {}},
  };
  for (const Case &c : cases) {
    const std::vector<LabelSlot> slots =
        pageSlots(TwoBySix, W, H, c.page, c.startRow, c.startCol, c.records, c.offsetX, c.offsetY);
    const std::string what =
        "page " + std::to_string(c.page) + " from (" + std::to_string(c.startRow) + "," +
        std::to_string(c.startCol) + "), " + std::to_string(c.records) + " records, offset " +
        std::to_string(c.offsetX) + "," + std::to_string(c.offsetY) + "\n" + slotsText(slots);
    ASSERT_EQ(slots.size(), c.count) << what;
    if (slots.empty())
      continue;
    EXPECT_EQ(slots.front(), c.first) << what;
    EXPECT_EQ(slots.back(), c.last) << what;
  }
}

// With gaps, every label before one adds its size and one gap: three across, 683 x 1465, 2.5 mm
// apart across and 4.0 mm down, from column 3.
TEST(LabelPlacement, GapsBetweenLabels) {
  const Sheet threeByTwoApart{3, 2, 0, 0, 0, 0, 40, 25};
  const std::vector<LabelSlot> slots = pageSlots(threeByTwoApart, 683, 1465, 1, 1, 3, 4);
  const std::vector<LabelSlot> expected = {
      {1, 3, 0, 1416, 0}, {2, 1, 1, 0, 1505}, {2, 2, 2, 708, 1505}, {2, 3, 3, 1416, 1505}};
  EXPECT_EQ(slots, expected) << slotsText(slots);
}

TEST(LabelPlacement, OffsetsInTenthMillimetres) {
  struct Case {
    double millimetres;
    int tenths;
  } cases[] = {
      {0.0, 0},    {-1.5, -15}, {2.0, 20},     {0.3, 3},
      {-0.7, -7},  {10.0, 100}, {-10.0, -100}, {2.3, 23}, // held as 2.2999...: rounded, not cut
      {-2.3, -23},                                        // and so to the left
  };
  for (const Case &c : cases)
    EXPECT_EQ(offsetTenthMm(c.millimetres), c.tenths) << c.millimetres << " mm";
}

TEST(LabelPlacement, StartLabelLiesOnTheSheet) {
  const Sheet threeAcrossTwoDown{3, 2, 0, 0, 0, 0, 0, 0};
  struct Case {
    Sheet sheet;
    int row, col;
    bool onSheet;
  } cases[] = {
      {TwoBySix, 1, 1, true},
      {TwoBySix, 6, 2, true},
      {TwoBySix, 1, 3, false},
      {TwoBySix, 7, 1, false},
      {TwoBySix, 2, 6, false},
      {TwoBySix, 0, 1, false},
      {TwoBySix, 1, 0, false},
      {TwoBySix, -1, -1, false},
      {threeAcrossTwoDown, 2, 3, true},
      {threeAcrossTwoDown, 3, 2, false},
      {threeAcrossTwoDown, 1, 4, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(startOnSheet(c.sheet, c.row, c.col), c.onSheet)
        << "row " << c.row << ", column " << c.col << " of " << c.sheet.rows << " x "
        << c.sheet.cols;
}

TEST(LabelPlacement, ItemBoxOnThePrintedLabel) {
  struct Case {
    int left, top, width, height; // card pixels
    ItemBox printed;
  } cases[] = {
      // Left Trunc(95 / 0.37795 + 0.5) = 251, top 87; 202 wide is 534, 30 high is 79, each
      // one more on paper.
      {95, 33, 202, 30, {251, 87, 535, 80}},
      {0, 0, 0, 0, {0, 0, 1, 1}},
      // A box as wide and high as the default card (367 x 175): 971 x 463, each one more.
      {0, 0, 367, 175, {0, 0, 972, 464}},
      {20, 10, 200, 30, {53, 26, 530, 80}},
  };
  for (const Case &c : cases) {
    const ItemBox got = printedItemBox(c.left, c.top, c.width, c.height);
    EXPECT_EQ(got, c.printed) << c.left << "," << c.top << " " << c.width << " x " << c.height
                              << ": got " << got.left << "," << got.top << " " << got.width << " x "
                              << got.height;
  }
}
