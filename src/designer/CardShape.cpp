#include "designer/CardShape.h"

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

void TCardShape::paintEvent(QPaintEvent *) {
  if (shape_ == labelsheets::Shape::Rect)
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashLine));
  p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
