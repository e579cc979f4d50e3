#include "label/PostalBoxes.h"

#include "gdi/canvas.h"
#include "gdi/logfont.h"
#include "preview/plPrev.h"

#include <QFontMetricsF>

#include <cmath>

namespace postalboxes {

namespace {

// Tenth-millimetres: each box's left edge measured leftward from the card's right edge, and the
// boxes' top and size.
struct Geometry {
  std::array<int, BoxCount> leftFromRight;
  int top, width, height;
};
// The last box's right edge lies 8.0 mm from the card's edge; the others follow leftward by the
// gaps 1.1, 1.1, 1.1, 1.9, 1.3, 1.3 mm.
constexpr Geometry Standard = {{557, 487, 417, 341, 273, 205, 137}, 120, 57, 80};
// The last box's right edge 18.0 mm from the envelope's edge; the gaps 1.5, 1.5, 1.5, 2.5, 1.5,
// 1.5 mm leftward.
constexpr Geometry Large = {{1015, 895, 775, 645, 525, 405, 285}, 180, 105, 138};

const Geometry &geometry(Form form) {
  return form == Form::Large ? Large : Standard;
}
// Pen width of the outlines: 0.2 mm, as thin as the card's own printed lines.
constexpr int Pen = 2;
// The hyphen between the third and the fourth box: 0.4 mm clear of either box, at mid-height.
constexpr int HyphenClear = 4;

} // namespace

Form formOf(labelsheets::Paper paper) {
  return paper == labelsheets::Paper::EnvKaku2 ? Form::Large : Form::Standard;
}

std::vector<QPoint> cardCorners(labelsheets::Paper paper, QPoint topRight, int width) {
  if (paper == labelsheets::Paper::DoublePostcardAddress)
    return {topRight, topRight - QPoint(width / 2, 0)};
  return {topRight};
}

QPoint cardCornerOf(labelsheets::Paper paper, QPoint topRight, int width, int left) {
  if (paper == labelsheets::Paper::DoublePostcardAddress && left < width / 2)
    return topRight - QPoint(width / 2, 0);
  return topRight;
}

std::array<QRect, BoxCount> boxes(QPoint topRight, Form form) {
  const Geometry &g = geometry(form);
  std::array<QRect, BoxCount> r;
  for (int k = 0; k < BoxCount; ++k)
    r[size_t(k)] =
        QRect(topRight.x() - g.leftFromRight[size_t(k)], topRight.y() + g.top, g.width, g.height);
  return r;
}

QString boxDigits(const QString &code) {
  QString d;
  for (const QChar c : code) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
      d += c;
    else if (u >= u'０' && u <= u'９')
      d += QChar(u'0' + (u - u'０'));
    if (d.size() == BoxCount)
      break;
  }
  return d;
}

void drawBoxes(TCustomplPrev &prev, QPoint topRight, bool faint, Form form) {
  prev.PenColor(faint ? QColor(255, 170, 170) : QColor(255, 0, 0));
  prev.PenStyle(gdi::PenStyle::Solid);
  prev.PenWidth(Pen);
  const std::array<QRect, BoxCount> all = boxes(topRight, form);
  for (const QRect &b : all)
    prev.RectLine(b.left(), b.left() + b.width(), b.top(), b.top() + b.height());
  const int y = all[2].top() + all[2].height() / 2;
  prev.Line(all[2].left() + all[2].width() + HyphenClear, all[3].left() - HyphenClear, y, y);
}

DigitPlace digitPlace(const gdi::Canvas &canvas, const QRect &b, QChar d) {
  const gdi::RealizedFont &rf = canvas.realized();
  const QString digit(d);
  // Across by the digit's advance, which a face centres its digits in; down by the digit's
  // ink, since a cell's ascent and descent are not even about a digit and a reader of the code
  // (and Japan Post's machines) see the ink.
  const double width = canvas.textExtent(digit).width();
  const QRectF ink = QFontMetricsF(rf.qfont()).tightBoundingRect(digit);
  const double s = rf.scale();
  const double baseline = b.top() + b.height() / 2.0 - (ink.top() + ink.bottom()) / 2.0 * s;
  const int x = int(std::lround(b.left() + (b.width() - width) / 2.0));
  const int y = int(std::lround(baseline - rf.ascentF()));
  const double drawnBaseline = y + rf.ascentF();
  return {QPoint(x, y), QRectF(x + ink.left() * s, drawnBaseline + ink.top() * s, ink.width() * s,
                               ink.height() * s)};
}

void drawDigits(TCustomplPrev &prev, QPoint topRight, const QString &code, Form form) {
  gdi::Canvas &canvas = *prev.Canvas();
  const std::array<QRect, BoxCount> boxes = postalboxes::boxes(topRight, form);
  const QString digits = boxDigits(code);
  canvas.setBkTransparent(true);
  for (int k = 0; k < digits.size(); ++k) {
    const DigitPlace place = digitPlace(canvas, boxes[size_t(k)], digits[k]);
    canvas.textOut(place.origin.x(), place.origin.y(), digits.mid(k, 1));
  }
}

} // namespace postalboxes
