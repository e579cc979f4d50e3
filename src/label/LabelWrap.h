#pragma once
// 折り返し: an item's text that is longer than its box at the item's own size, broken into two
// lines (two columns, when vertical) at a sensible place, as a handwritten address breaks after
// the town and its number, before the building's name. The page procedure, the card and the
// check before printing all break a text here, before Fit shrinks what is still too long.
//
// Widget-free (Qt Core and Gui).
#include "gdi/logfont.h"
#include "label/LabelItem.h"
#include "label/LabelText.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace gdi {
class Canvas;
}

namespace labelcheck {

// The places `text` may break at, the best first: a blank between two parts (the blanks are
// dropped), then the end of the first address number (digits and hyphens, with 丁目, 番地, 番,
// 号) that more text follows. Each is the index where the second line starts and the length the
// first line keeps.
struct BreakPlace {
  qsizetype firstLength = 0;
  qsizetype secondStart = 0;
  bool operator==(const BreakPlace &) const = default;
};
std::vector<BreakPlace> breakPlaces(QStringView text);

// `lines` as item `item` prints them for the record `field` gives: for an item with 折り返し
// whose one line is longer than its room at its own size (measured on `canvas`, whose font it
// leaves set), the line broken into two at the first of breakPlaces() (of the field's own text:
// kanji numerals and upright letters keep every character's place) whose first line fits,
// else after as many characters as fit. Any other item's lines as they are.
ItemLines wrapLines(gdi::Canvas &canvas, const Item &item, const FieldOf &field,
                    const ItemLines &lines);

// The font a page canvas starts with, for the canvases the check measures on: what an item does
// not set (the character set) is as on a printed page.
gdi::LogFont pageCanvasFont();

// The same, measured on a canvas of its own (for the designer's card, which measures in card
// pixels but must break where the paper does).
ItemLines wrapLines(const Item &item, const FieldOf &field, const ItemLines &lines);

} // namespace labelcheck
