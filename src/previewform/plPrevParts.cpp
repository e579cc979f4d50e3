/*
 * Scrolls a content widget under a viewport and paints the page picture and plain rectangles that
 * can be placed on it. Callers give bounds relative to the visible area; the box adds the scroll
 * offset to store them and takes it off to read them back. Placing a child, switching the bars or
 * resizing recomputes the content size, while moveChildBy, setScrollMargin and setAutoScroll leave
 * it as it was until the next updateRange. Wheel and mouse input goes out through callbacks that
 * may be left unset.
 */
#include "previewform/plPrevParts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

TPrevScrollBox::TPrevScrollBox(QWidget *parent) : QScrollArea(parent) {
  // The area must not resize the content, because updateRange works out its size.
  setWidgetResizable(false);
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("ScrollBoxContent"));
  w->setAutoFillBackground(false);
  setWidget(w);
  // Both bars follow the thumb while it is dragged.
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
}

QPoint TPrevScrollBox::offset() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect TPrevScrollBox::childBounds(const QWidget *child) const {
  return child->geometry().translated(-offset());
}

void TPrevScrollBox::setChildBounds(QWidget *child, const QRect &visible) {
  // With the vertical bar at 40, a child asked for at y 15 is stored at y 55, and childBounds
  // gives 15 back.
  child->setGeometry(visible.translated(offset()));
  updateRange();
}

void TPrevScrollBox::moveChildBy(QWidget *child, QPoint delta) {
  // A relative move is the same in both coordinate systems, so no offset is needed.
  child->move(child->pos() + delta);
}

void TPrevScrollBox::setScrollBarsVisible(bool horz, bool vert) {
  horzVisible_ = horz;
  vertVisible_ = vert;
  setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // A hidden bar scrolls its axis back to the start, as the area then cannot be scrolled.
  if (!horz)
    horizontalScrollBar()->setValue(0);
  if (!vert)
    verticalScrollBar()->setValue(0);
  updateRange();
}

void TPrevScrollBox::updateRange() {
  QWidget *c = widget();
  if (!c)
    return;
  int right = 0, bottom = 0;
  if (autoScroll_) {
    for (const QWidget *child : c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      // Unlike isVisible, this does not rule out a child merely because its window is not on
      // screen yet.
      if (child->isHidden())
        continue;
      // QRect::right() is the last column inside, hence the 1: a child at x 15, 800 wide, with
      // margin 15 needs 830.
      right = std::max(right, child->geometry().right() + 1 + margin_);
      bottom = std::max(bottom, child->geometry().bottom() + 1 + margin_);
    }
  }
  const int w = horzVisible_ ? std::max(right, viewport()->width()) : viewport()->width();
  const int h = vertVisible_ ? std::max(bottom, viewport()->height()) : viewport()->height();
  if (c->size() != QSize(w, h))
    c->resize(w, h);
}

void TPrevScrollBox::wheelEvent(QWheelEvent *event) {
  // A Ctrl turn that the zoom callback lacks or declines still goes to OnMouseWheel, and then to
  // Qt's own scrolling.
  if ((event->modifiers() & Qt::ControlModifier) && OnZoomWheel &&
      OnZoomWheel(event->angleDelta().y())) {
    event->accept();
    return;
  }
  if (OnMouseWheel && OnMouseWheel(event->angleDelta().y())) {
    event->accept();
    return;
  }
  QScrollArea::wheelEvent(event);
}

void TPrevScrollBox::resizeEvent(QResizeEvent *event) {
  QScrollArea::resizeEvent(event);
  updateRange();
}

TPrevImage::TPrevImage(QWidget *parent) : QWidget(parent) {}

void TPrevImage::setPicture(const Picture *p) {
  hasPicture_ = p != nullptr;
  // Held by value, so painting does not use the caller's pointer after this call.
  picture_ = p ? *p : Picture();
  update();
}

void TPrevImage::paintEvent(QPaintEvent *) {
  if (!hasPicture_)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  picture_.play(painter, QRectF(rect()));
}

void TPrevImage::mousePressEvent(QMouseEvent *event) {
  if (OnMouseDown)
    OnMouseDown(event->button(), event->position().toPoint());
}

void TPrevImage::mouseMoveEvent(QMouseEvent *event) {
  if (OnMouseMove)
    OnMouseMove(event->position().toPoint());
}

void TPrevImage::mouseReleaseEvent(QMouseEvent *event) {
  if (OnMouseUp)
    OnMouseUp(event->button(), event->position().toPoint());
}

TPrevShape::TPrevShape(Kind kind, QWidget *parent) : QWidget(parent), kind_(kind) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPrevShape::setPenColor(const QColor &c) {
  pen_ = c;
  update();
}

void TPrevShape::setBrushColor(const QColor &c) {
  brush_ = c;
  update();
}

void TPrevShape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (kind_ == Fill) {
    painter.fillRect(rect(), brush_);
    return;
  }
  // A frame one pixel wide on the outermost pixels of the bounds.
  QPen pen(pen_, 0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws one pixel beyond the given size, so a widget 100 wide gets its right
  // edge on column 99.
  painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}
