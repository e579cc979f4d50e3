#pragma once
// Japan Post's standard postal-code boxes (郵便番号枠) of a postcard and of 定形 envelopes, as its
// 郵便番号・バーコードマニュアル fixes them: seven boxes 5.7 x 8.0 mm whose outer lines lie 12.0 mm
// below the top edge and 8.0 mm left of the right edge, 1.3 mm apart in the first group of three,
// 1.9 mm between the groups, 1.1 mm apart in the group of four (47.7 mm for the seven). The
// postcard's 郵便番号枠 option prints its digits into them, the outline page draws them and the
// designer's card shows them; the preview component's ZipOut keeps its own geometry.
//
// 定形外 envelopes (角形2号) take the larger form: seven boxes 10.5 x 13.8 mm (the size of the
// preview component's large layout, ZipOutEx, as Japan Post's manual gives no figures of its
// own for it), 1.5 mm apart within a group and 2.5 mm between the groups (ZipOutEx's step of
// 12.0 mm and its second group 37.0 mm after the first), 83.5 mm for the seven, their outer
// lines 18.0 mm below the top edge and 18.0 mm left of the right edge.
//
// Widget-free (Qt Core and Gui only).
#include "label/SheetPaper.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class TCustomplPrev;
namespace gdi {
class Canvas;
}

namespace postalboxes {

inline constexpr int BoxCount = 7;

// Standard: a postcard's and a 定形 envelope's boxes; Large: a 定形外 envelope's.
enum class Form { Standard, Large };

// The form of boxes the paper has printed on it (hasPostalBoxes), Standard on a paper without
// boxes.
Form formOf(labelsheets::Paper paper);

// The top-right corners of the cards on a label of `paper` whose top-right corner is `topRight`
// and whose width is `width`: the one card, or the 往復はがき's two address halves (往信 on the
// right first, then 返信 on the left).
std::vector<QPoint> cardCorners(labelsheets::Paper paper, QPoint topRight, int width);
// The corner of the card an item whose box starts `left` from the label's left edge lies on.
QPoint cardCornerOf(labelsheets::Paper paper, QPoint topRight, int width, int left);

// The seven boxes in tenth-millimetres, for a card whose top-right corner is `topRight`; each
// QRect's width and height are the box's size (57 x 80, the large form 105 x 138).
std::array<QRect, BoxCount> boxes(QPoint topRight, Form form);
inline std::array<QRect, BoxCount> standardBoxes(QPoint topRight) {
  return boxes(topRight, Form::Standard);
}

// The half-width digits of `code`, the first seven: what goes into the boxes.
QString boxDigits(const QString &code);

// The boxes with their hyphen between the groups, outlined in red with the canvas's pen
// otherwise as it stands; `faint` draws them light red, as a preview shows boxes that are
// already printed on the card.
void drawBoxes(TCustomplPrev &prev, QPoint topRight, bool faint, Form form = Form::Standard);

// The digits of `code`, each centred in its box in the canvas's font.
void drawDigits(TCustomplPrev &prev, QPoint topRight, const QString &code,
                Form form = Form::Standard);

// Where drawDigits puts digit `d` in `box` in the canvas's font: the top-left corner of its cell
// and the rectangle its ink covers (tenth-millimetres).
struct DigitPlace {
  QPoint origin;
  QRectF ink;
};
DigitPlace digitPlace(const gdi::Canvas &canvas, const QRect &box, QChar d);

// The room a digit's ink must leave to every side of its box: 0.3 mm, so that a printer's slight
// shift keeps it inside.
inline constexpr int DigitMargin = 3;

} // namespace postalboxes
