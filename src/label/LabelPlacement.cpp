/*
 * Works out where labels, their records and their item boxes fall on a page, as plain arithmetic
 * in tenth-millimetres that depends on the arguments alone.
 */
#include "label/LabelPlacement.h"

#include <cmath>

namespace labelgeo {

int offsetTenthMm(double millimetres) {
  // Halves go away from zero: 0.25 gives 3 and -0.25 gives -3.
  return int(std::lround(millimetres * 10));
}

std::vector<LabelSlot> pageSlots(const Sheet &s, int width, int height, int page, int startRow,
                                 int startCol, qint64 records, int offsetX, int offsetY) {
  std::vector<LabelSlot> slots;
  const int skip = skippedLabels(s, startRow, startCol);
  const int firstRow = page == 1 ? startRow : 1;
  const int firstCol = page == 1 ? startCol : 1;
  // Only page 1's first row begins at startCol: a start at row 2, column 3 goes on at row 3,
  // column 1.
  for (int r = firstRow; r <= s.rows; ++r)
    for (int c = r == firstRow ? firstCol : 1; c <= s.cols; ++c) {
      const qint64 record = recordIndex(s, page, r, c, skip);
      if (record < 0 || record >= records)
        continue;
      slots.push_back(
          {r, c, record, labelX(s, width, c) + offsetX, labelY(s, height, r) + offsetY});
    }
  return slots;
}

bool startOnSheet(const Sheet &s, int row, int col) {
  return row >= 1 && row <= s.rows && col >= 1 && col <= s.cols;
}

ItemBox printedItemBox(int left, int top, int width, int height) {
  return {cardToTenthMm(left), cardToTenthMm(top), cardToTenthMm(width) + 1,
          cardToTenthMm(height) + 1};
}

} // namespace labelgeo
