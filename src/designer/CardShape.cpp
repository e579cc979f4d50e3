/*
 * Paints the card's faint outline and postal boxes in a child widget that fills the card and lies
 * beneath its other children. The setters store a value and ask for a repaint only when it
 * differs, and paintEvent draws from that stored state alone.
 */
#include "designer/CardShape.h"

#include "label/LabelGeometry.h"
#include "label/PostalBoxes.h"

#include <QPainter>

TCardShape::TCardShape(QWidget *card) : QWidget(card) {
  setObjectName(QStringLiteral("shpCard"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(card->rect());
  lower();
}

void TCardShape::setShape(labelsheets::Shape shape) {
  if (shape_ == shape)
    return;
  shape_ = shape;
  update();
}

void TCardShape::setPostBoxes(bool shown, labelsheets::Paper paper) {
  if (postBoxes_ == shown && paper_ == paper)
    return;
  postBoxes_ = shown;
  paper_ = paper;
  update();
}

void TCardShape::paintEvent(QPaintEvent *) {
  QPainter p(this);
  if (postBoxes_) {
    // Light red, as the preview shows them.
    p.setPen(QPen(QColor(255, 170, 170), 1));
    const auto card = [](int tenthMm) { return labelgeo::tenthMmToCard(tenthMm); };
    // Box positions are worked out in tenths of a millimetre, so the width is converted to that
    // unit and each box back to card pixels.
    const int w = labelgeo::cardToTenthMm(width());
    for (const QPoint corner : postalboxes::cardCorners(paper_, QPoint(w, 0), w))
      for (const QRect &b : postalboxes::boxes(corner, postalboxes::formOf(paper_)))
        p.drawRect(card(b.left()), card(b.top()), card(b.width()), card(b.height()));
  }
  if (shape_ == labelsheets::Shape::Rect)
    return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashLine));
  // Half a pixel inwards keeps the outer half of the line from being clipped.
  p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
