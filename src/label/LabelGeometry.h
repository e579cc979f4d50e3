#pragma once
// The arithmetic of a sheet of labels and of the card, in one place.
//
// Sheet lengths are tenth-millimetres on the sheet's paper, an A4 portrait sheet (2100 x 2970)
// unless the sheet names another (a postcard); the card is the
// label's true-scale picture at 0.37795 card pixels per tenth-millimetre (96 per inch). Every
// conversion rounds by adding 0.5 and cutting toward zero, as the stored layouts expect.
#include <functional>

namespace labelgeo {

inline constexpr int SheetWidth = 2100;
inline constexpr int SheetHeight = 2970;
inline constexpr double CardPixelsPerTenthMm = 0.37795;
// The smallest label height and width a sheet may give, tenth-millimetres, whatever the boxes.
inline constexpr int MinLabelLength = 50;

// The ranges of the sheet's up-downs. Every margin, the top one included, reaches 50.0 mm, and a
// sheet may have a single column or row, where the original program stopped the top margin at
// 10.0 mm and the counts at 2: the sheets people buy start as far as 37.3 mm down, and some carry
// one label across. Everything else of the geometry handler is as it was.
inline constexpr int MinCount = 1;
inline constexpr int MaxCols = 8;
inline constexpr int MaxRows = 14;
inline constexpr int MaxMargin = 500;

// Trunc(value + 0.5): halves up for positive values, toward zero for the rest.
int truncHalfUp(double value);

// Card pixels of a length in tenth-millimetres: Trunc(v x 0.37795 + 0.5).
int tenthMmToCard(int tenthMm);
// Tenth-millimetres of a card length: Trunc(v / 0.37795 + 0.5).
int cardToTenthMm(int cardPixels);

struct Sheet {
  int cols = 2;
  int rows = 6;
  int top = 0;    // margins, tenth-millimetres
  int bottom = 0;
  int left = 0;
  int right = 0;
  int vgap = 0;   // between rows
  int hgap = 0;   // between columns
  int paperWidth = SheetWidth; // the paper the margins and gaps are taken from
  int paperHeight = SheetHeight;
  bool operator==(const Sheet &) const = default;
};

// `s` with every count and length held within its up-down's range.
Sheet heldToRanges(Sheet s);

// Height and width of one label: what is left of the sheet's paper after margins and gaps, shared
// out among the rows (columns). Zero or negative when margins and gaps exceed the sheet.
int labelHeight(const Sheet &s);
int labelWidth(const Sheet &s);

// Top-left of label (row, col), 1-based, for a label of the given size.
int labelX(const Sheet &s, int labelWidth, int col);
int labelY(const Sheet &s, int labelHeight, int row);

// Labels of the first sheet left empty before (startRow, startCol).
int skippedLabels(const Sheet &s, int startRow, int startCol);
// Pages for `records` labels after `skip` empty ones.
long long pageCount(const Sheet &s, int skip, long long records);
// The 0-based record printed at (row, col) of `page` (1-based), or a negative number for the
// positions before the start label.
long long recordIndex(const Sheet &s, int page, int row, int col, int skip);

// The size a fitted item prints at: the largest size from `size` down whose text is no wider
// than `room`, where the search stops at 2 points (and a size of 2 or less is tried once, then
// taken one point smaller), so the answer is the one of stepping down a point at a time.
// `widthAt` measures the text at a size. The text's width grows about in proportion to the size,
// so the size is computed from one measurement and confirmed with one or two more, whatever
// the starting size; widths that do not grow with the size still give the stepped answer.
int fitFontSize(int size, int room, const std::function<int(int size)> &widthAt);

} // namespace labelgeo
