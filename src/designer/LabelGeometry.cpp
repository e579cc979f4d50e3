/*
 * Does the arithmetic of a label sheet: converting units, sizing and placing labels, and matching
 * records to cells. Rows, columns and pages count from 1. The skip from skippedLabels feeds both
 * pageCount and recordIndex, which must get the same value to agree.
 */
#include "designer/LabelGeometry.h"

#include <cmath>

namespace labelgeo {

// Halves go up: 2.5 gives 3, -2.5 gives -2.
int truncHalfUp(double value) { return static_cast<int>(std::trunc(value + 0.5)); }

int tenthMmToCard(int tenthMm) { return truncHalfUp(tenthMm * CardPixelsPerTenthMm); }

int cardToTenthMm(int cardPixels) { return truncHalfUp(cardPixels / CardPixelsPerTenthMm); }

int labelHeight(const Sheet &s) {
  if (s.rows <= 0)
    return 0;
  // Gaps lie only between labels, so there is one fewer than rows.
  return truncHalfUp(double(SheetHeight - s.top - s.bottom - (s.rows - 1) * s.vgap) / s.rows);
}

int labelWidth(const Sheet &s) {
  if (s.cols <= 0)
    return 0;
  return truncHalfUp(double(SheetWidth - s.left - s.right - (s.cols - 1) * s.hgap) / s.cols);
}

int labelX(const Sheet &s, int width, int col) { return s.left + (col - 1) * (width + s.hgap); }

int labelY(const Sheet &s, int height, int row) { return s.top + (row - 1) * (height + s.vgap); }

int skippedLabels(const Sheet &s, int startRow, int startCol) {
  return (startRow - 1) * s.cols + (startCol - 1);
}

long long pageCount(const Sheet &s, int skip, long long records) {
  const long long per = static_cast<long long>(s.cols) * s.rows;
  if (per <= 0)
    return 0;
  // Skipped cells use up paper too: 12 per sheet, 5 skipped and 20 records make 25 cells, so 3
  // pages.
  const long long total = skip + records;
  return total / per + (total % per != 0 ? 1 : 0);
}

// Counts from 0 and is negative for skipped cells: with 3 columns and skip 5, row 2, column 3 of
// page 1 gives 3 + 2 - 5 = 0, the first record.
long long recordIndex(const Sheet &s, int page, int row, int col, int skip) {
  const long long per = static_cast<long long>(s.cols) * s.rows;
  return per * (page - 1) + static_cast<long long>(s.cols) * (row - 1) + (col - 1) - skip;
}

} // namespace labelgeo
