#include "designer/PaintBoxEL.h"

#include "label/BarcodePaint.h"
#include "label/CardItem.h"
#include "gdi/canvas.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBoxEL::TPaintBoxEL(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
}

void TPaintBoxEL::changed() {
  if (Change)
    Change(this);
}

void TPaintBoxEL::setTate(bool value) {
  if (value == FTate)
    return;
  FTate = value;
  resize(height(), width());
  changed();
}

void TPaintBoxEL::setFlag(bool &field, bool value) {
  if (value == field)
    return;
  field = value;
  changed();
}

void TPaintBoxEL::setFit(bool value) {
  setFlag(FFit, value);
}
void TPaintBoxEL::setBold(bool value) {
  setFlag(FBold, value);
}
void TPaintBoxEL::setIta(bool value) {
  setFlag(FIta, value);
}
void TPaintBoxEL::setTurn(bool value) {
  setFlag(FTurn, value);
}

void TPaintBoxEL::setAlignment(TAlignment value) {
  if (value == FAlignment)
    return;
  FAlignment = value;
  changed();
}

QPoint TPaintBoxEL::textOrigin(int tw, int th) const {
  // Integer halves truncate toward zero, so a centred text wider than the box is cut on both
  // sides alike.
  const int along = FTate ? height() : width();
  int offset = 0;
  if (FAlignment == TAlignment::taCenter)
    offset = (along - tw) / 2;
  else if (FAlignment == TAlignment::taRightJustify)
    offset = along - tw;
  // A vertical run turned by 270 degrees hangs to the left of its origin: starting at x = TH
  // puts its cell inside the box.
  return FTate ? QPoint(th, offset) : QPoint(offset, 0);
}

QSizeF TPaintBoxEL::barcodeSize() const {
  return carditem::barcodeSize(Options);
}

void TPaintBoxEL::drawContent(gdi::Canvas &canvas) const {
  canvas.setBrush({canvas.brush().color, gdi::BrushStyle::Clear});
  canvas.setPen({LineColor, gdi::PenStyle::Solid, 1});
  // The frame lies on the box's outermost pixels: lines through 0 and width - 1.
  canvas.rectangle(QRect(0, 0, width() - 1, height() - 1));
  canvas.setPen({Qt::black, gdi::PenStyle::Solid, 1});
  if (Role == ItemRole::Barcode && !Bars.empty()) {
    drawBarcode(canvas, QPointF(0, 0), Bars, postal::BarcodeSize{Options.BarcodePoints},
                CardPixelsPerMm);
    return;
  }
  canvas.setFont(Font);
  canvas.setFontColor(Qt::black);
  const QSize extent = canvas.textExtent(Moji);
  canvas.setBkTransparent(true);
  if (JointMoji.isEmpty()) {
    const QPoint at = textOrigin(extent.width(), extent.height());
    canvas.textOut(at.x(), at.y(), Moji);
    return;
  }
  // The two names are one block placed as one text of its length; the first line on top, or
  // the first column on the right, since columns read from right to left.
  const int cell = extent.height();
  const int lead = canvas.textExtent(JointLead).width();
  const int length = std::max(extent.width(), lead + canvas.textExtent(JointMoji).width());
  const QPoint at = textOrigin(length, cell);
  if (FTate) {
    canvas.textOut(at.x() + cell, at.y(), Moji);
    canvas.textOut(at.x(), at.y() + lead, JointMoji);
  } else {
    canvas.textOut(at.x(), at.y(), Moji);
    canvas.textOut(at.x() + lead, at.y() + cell, JointMoji);
  }
}

void TPaintBoxEL::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setClipRect(rect());
  gdi::Canvas canvas(&painter);
  canvas.setFont(Font);
  canvas.setBrush({palette().color(QPalette::Window), gdi::BrushStyle::Solid});
  canvas_ = &canvas;
  if (OnPaint)
    OnPaint(this);
  else
    drawContent(canvas);
  canvas_ = nullptr;
}

void TPaintBoxEL::enterEvent(QEnterEvent *event) {
  QWidget::enterEvent(event);
  if (OnMouseEnter)
    OnMouseEnter(this);
}

void TPaintBoxEL::leaveEvent(QEvent *event) {
  QWidget::leaveEvent(event);
  if (OnMouseLeave)
    OnMouseLeave(this);
}

void TPaintBoxEL::mousePressEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseDown)
    OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TPaintBoxEL::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseMove)
    OnMouseMove(this, event->buttons(), event->modifiers(), p.x(), p.y());
}

void TPaintBoxEL::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  if (OnMouseUp)
    OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}
