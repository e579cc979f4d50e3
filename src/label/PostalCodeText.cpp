#include "label/PostalCodeText.h"

#include "gdi/canvas.h"
#include "label/LabelCheck.h"
#include "preview/plPrev.h"

#include <QFontMetricsF>

#include <cmath>

namespace postalcodetext {

namespace {

// The cells stand half a digit's width apart: an even pitch at which a reader, and a text
// extractor such as pdftotext (which runs characters less than about 0.4 of their size apart
// into one word), sees seven separate figures, as in the boxes.
constexpr double PitchPerWidth = 1.5;

// The tallest figure of the full-width digits, tenth-millimetres, in the canvas's font.
double figureHeight(const gdi::Canvas &canvas) {
  const gdi::RealizedFont &rf = canvas.realized();
  return QFontMetricsF(rf.qfont())
             .tightBoundingRect(QStringLiteral("０１２３４５６７８９"))
             .height() *
         rf.scale();
}

} // namespace

QString text(const QString &code) {
  const QString digits = postalboxes::boxDigits(code);
  QString shown;
  for (qsizetype k = 0; k < digits.size(); ++k) {
    if (k == 3)
      shown += QChar(u'－');
    shown += QChar(u'０' + (digits[k].unicode() - u'0'));
  }
  return shown;
}

Placement place(gdi::Canvas &canvas, const labelcheck::Item &item, const QString &shown,
                QPoint topRight, postalboxes::Form form) {
  labelcheck::Item upright = item;
  upright.vertical = false;
  upright.fit = false;
  if (upright.face.startsWith(u'@'))
    upright.face.remove(0, 1);
  const auto cellHeight = [&] { return canvas.textExtent(QStringLiteral("０")).height(); };
  const auto setPoints = [&](int points) {
    upright.points = points;
    labelcheck::itemPrintFont(canvas, upright, QString());
  };
  // The item's own size where it keeps to the rule; else the nearest size that does.
  int points = std::max(item.points, 1);
  setPoints(points);
  while (points > 1 && (cellHeight() > labelcheck::PostalTextMaxHeight ||
                        figureHeight(canvas) > labelcheck::PostalTextMaxHeight))
    setPoints(--points);
  while (figureHeight(canvas) < labelcheck::PostalTextMinHeight) {
    setPoints(points + 1);
    if (cellHeight() > labelcheck::PostalTextMaxHeight) {
      setPoints(points); // no larger size keeps the cell within the rule
      break;
    }
    ++points;
  }
  Placement p;
  p.points = points;
  const QSize cell = canvas.textExtent(QStringLiteral("０"));
  p.pitch = int(std::lround(cell.width() * PitchPerWidth));
  const std::array<QRect, postalboxes::BoxCount> boxes = postalboxes::boxes(topRight, form);
  const int right = boxes.back().left() + boxes.back().width();
  const int top = boxes.front().top();
  const int n = int(shown.size());
  for (int k = 0; k < n; ++k)
    p.cells.push_back(
        QRect(right - cell.width() - (n - 1 - k) * p.pitch, top, cell.width(), cell.height()));
  for (const QRect &c : p.cells)
    p.rect = p.rect.united(c);
  return p;
}

void draw(TCustomplPrev &prev, const labelcheck::Item &item, const QString &code, QPoint topRight,
          postalboxes::Form form) {
  const QString shown = text(code);
  if (shown.isEmpty())
    return;
  gdi::Canvas &canvas = *prev.Canvas();
  const Placement p = place(canvas, item, shown, topRight, form);
  canvas.setBkTransparent(true);
  for (qsizetype k = 0; k < shown.size(); ++k) {
    const QString c = shown.mid(k, 1);
    const QRect &cell = p.cells[size_t(k)];
    // A full-width character fills its cell; one narrower is centred in it.
    canvas.textOut(cell.left() + (cell.width() - canvas.textExtent(c).width()) / 2, cell.top(), c);
  }
}

} // namespace postalcodetext
