#pragma once
// The postal code on an envelope without printed boxes (郵便番号枠なし): printed as text at the
// envelope's top right, where the boxes would be, by Japan Post's rule for codes without boxes:
// full-width digits whose figures stand 2.4 to 6.0 mm high, at an even pitch, without 〒, the
// address kept at least 2 mm below them. The digits end at the boxes' right line and stand from
// the boxes' top line, so a layout made for the boxes keeps its address clear of the code.
//
// Widget-free (Qt Core and Gui only).
#include "label/LabelItem.h"
#include "label/PostalBoxes.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class TCustomplPrev;
namespace gdi {
class Canvas;
}

namespace postalcodetext {

// The least room between the code's characters and the address below them, tenth-millimetres.
inline constexpr int AddressClearance = 20;

// The code as it prints: its first seven digits as full-width digits, with a full-width hyphen
// after the third as a code is written (「１２３－４５６７」); empty for a code without digits.
QString text(const QString &code);

// Where the characters go: the size they print at, the pitch from one character's cell to the
// next, each character's cell (tenth-millimetres) and the rectangle they cover together.
struct Placement {
  int points = 0;
  int pitch = 0;
  std::vector<QRect> cells;
  QRect rect;
};

// Sets the code's font on `canvas` (the item's face, upright, at its size held so that a digit's
// figure is 2.4 to 6.0 mm high and its cell no taller than 6.0 mm) and places `shown` (text())
// so that its last cell ends at the boxes' right line and its cells stand from their top line,
// on a card whose top-right corner is `topRight`.
Placement place(gdi::Canvas &canvas, const labelcheck::Item &item, const QString &shown,
                QPoint topRight, postalboxes::Form form);

// Draws `code` so, each character centred in its cell.
void draw(TCustomplPrev &prev, const labelcheck::Item &item, const QString &code, QPoint topRight,
          postalboxes::Form form);

} // namespace postalcodetext
