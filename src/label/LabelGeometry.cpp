/*
 * Works out where labels lie on a sheet, which record lands in which of them, and what size a
 * fitted text prints at. The label size comes first, from the paper left after margins and gaps;
 * positions then build on that rounded size. Rows, columns and pages count from 1, records from 0,
 * and labels fill row by row.
 */
#include "label/LabelGeometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace labelgeo {

int truncHalfUp(double value) {
  // Held within int: converting a double beyond it is undefined.
  const double t = std::trunc(value + 0.5);
  // Negated so that NaN, which fails the comparison, also returns here instead of reaching the
  // cast.
  if (!(t > double(std::numeric_limits<int>::min())))
    return std::numeric_limits<int>::min();
  if (!(t < double(std::numeric_limits<int>::max())))
    return std::numeric_limits<int>::max();
  return static_cast<int>(t);
}

int tenthMmToCard(int tenthMm) { return truncHalfUp(tenthMm * CardPixelsPerTenthMm); }

int cardToTenthMm(int cardPixels) { return truncHalfUp(cardPixels / CardPixelsPerTenthMm); }

Sheet heldToRanges(Sheet s) {
  s.cols = std::clamp(s.cols, MinCount, MaxCols);
  s.rows = std::clamp(s.rows, MinCount, MaxRows);
  for (int *length : {&s.top, &s.bottom, &s.left, &s.right, &s.vgap, &s.hgap})
    *length = std::clamp(*length, 0, MaxMargin);
  return s;
}

int labelHeight(const Sheet &s) {
  if (s.rows <= 0)
    return 0;
  // In 64 bits: stored margins and gaps are held to the up-downs' ranges, but this must not
  // overflow for any numbers.
  return truncHalfUp(
      double(s.paperHeight - qint64(s.top) - s.bottom - (qint64(s.rows) - 1) * s.vgap) / s.rows);
}

int labelWidth(const Sheet &s) {
  if (s.cols <= 0)
    return 0;
  return truncHalfUp(
      double(s.paperWidth - qint64(s.left) - s.right - (qint64(s.cols) - 1) * s.hgap) / s.cols);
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
  const long long total = skip + records;
  return total / per + (total % per != 0 ? 1 : 0);
}

// With 2 columns, 6 rows and 3 skipped, page 1, row 2, column 2 gives 0 + 2 + 1 - 3 = 0, the first
// record.
long long recordIndex(const Sheet &s, int page, int row, int col, int skip) {
  const long long per = static_cast<long long>(s.cols) * s.rows;
  return per * (page - 1) + static_cast<long long>(s.cols) * (row - 1) + (col - 1) - skip;
}

int fitFontSize(int size, int room, const std::function<int(int)> &widthAt) {
  const auto fits = [&](int s) { return widthAt(s) <= room; };
  const int width = widthAt(size);
  if (width <= room)
    return size;
  // Stepping measures sizes down to `lowest` + 1 and stops at `lowest` whatever it measures.
  const int lowest = std::min(2, size - 1);
  if (size - 1 <= lowest)
    return lowest;
  // Assumes width proportional to size: size 12 measuring 300 for a room of 200 starts the search
  // at 8.
  const double guess = width > 0 ? std::floor(double(size) * std::max(room, 0) / width) : size - 1;
  int s = int(std::clamp(guess, double(lowest + 1), double(size - 1)));
  if (fits(s)) {
    // The last size measured may be the one that failed, so a `widthAt` that sets a font can leave
    // it larger than the result.
    while (s + 1 < size && fits(s + 1))
      ++s;
    return s;
  }
  // `lowest` is returned unmeasured, so the text may still be wider than the room.
  do
    --s;
  while (s > lowest && !fits(s));
  return s;
}

} // namespace labelgeo
