#pragma once
// Where a page of the label job puts things: which label positions take which records, where a
// field box lands inside its label, and the print offset. Plain numbers in tenth-millimetres, no
// window, so that the page procedure and the headless command share one answer and the tests
// can read it without printing.
#include "label/LabelGeometry.h"

#include <QtGlobal>

#include <vector>

namespace labelgeo {

// A print offset, millimetres with one decimal, in tenth-millimetres: rounded, not cut, since a
// value such as 2.3 is held as 2.2999... and would otherwise lose a tenth.
int offsetTenthMm(double millimetres);

// One label position of a page that prints a record: its row and column (1-based), the record
// (0-based) and the label's top-left corner on the page with the offset added.
struct LabelSlot {
  int row = 0, col = 0;
  qint64 record = 0;
  int x = 0, y = 0;
  bool operator==(const LabelSlot &) const = default;
};

// The positions of page `page` (1-based) that print one of `records` records, in the order they
// are drawn: row by row, left to right, page 1 from the start label (startRow, startCol) on and
// every later page from its first label; positions past the last record are left out. Labels
// are `width` x `height`; `offsetX` and `offsetY` move every position (rightwards and downwards),
// the print's offset, which the preview leaves at zero.
std::vector<LabelSlot> pageSlots(const Sheet &s, int width, int height, int page, int startRow,
                                 int startCol, qint64 records, int offsetX = 0, int offsetY = 0);

// True when a print may start at label (row, col): both 1-based and within the sheet's rows and
// columns, so that no record is placed beyond the grid.
bool startOnSheet(const Sheet &s, int row, int col);

// A field box as the page draws it, tenth-millimetres inside its label.
struct ItemBox {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ItemBox &) const = default;
};

// The box of a field laid out on the card (card pixels) on the printed label: each length
// converted with cardToTenthMm, and the width and height one more, the printed box taking in
// its right and bottom edges.
ItemBox printedItemBox(int left, int top, int width, int height);

} // namespace labelgeo
