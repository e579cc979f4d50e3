#include "designer/PaintBoxEL.h"

#include "label/BarcodePaint.h"
#include "label/CardItem.h"
#include "label/LabelGeometry.h"
#include "gdi/canvas.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBoxEL::TPaintBoxEL(TCardFld &item, QWidget *parent)
    : QWidget(parent), FontSize(item.FontSize), Role(item.Role), Required(item.Required),
      RoleColumn(item.RoleColumn), Options(item.Options), item_(item) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  // A child is shown with its card until it is hidden.
  item_.Visible = !isHidden();
  writeGeometry();
}

void TPaintBoxEL::writeGeometry() {
  item_.Left = x();
  item_.Top = y();
  item_.Width = item_.Tate ? height() : width();
}

void TPaintBoxEL::move(int x, int y) {
  QWidget::move(x, y);
  writeGeometry();
}

void TPaintBoxEL::resize(int w, int h) {
  QWidget::resize(w, h);
  writeGeometry();
}

void TPaintBoxEL::setGeometry(int x, int y, int w, int h) {
  QWidget::setGeometry(x, y, w, h);
  writeGeometry();
}

void TPaintBoxEL::setVisible(bool visible) {
  QWidget::setVisible(visible);
  item_.Visible = visible;
}

void TPaintBoxEL::changed() {
  if (Change)
    Change(this);
}

void TPaintBoxEL::setTate(bool value) {
  if (value == item_.Tate)
    return;
  item_.Tate = value;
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
  setFlag(item_.Fit, value);
}
void TPaintBoxEL::setBold(bool value) {
  setFlag(item_.Bold, value);
}
void TPaintBoxEL::setIta(bool value) {
  setFlag(item_.Italic, value);
}
void TPaintBoxEL::setTurn(bool value) {
  setFlag(FTurn, value);
}

TAlignment TPaintBoxEL::Alignment() const {
  switch (item_.Alignment) {
  case 1:
    return TAlignment::taCenter;
  case 2:
    return TAlignment::taRightJustify;
  default:
    return TAlignment::taLeftJustify;
  }
}

void TPaintBoxEL::setAlignment(TAlignment value) {
  if (value == Alignment())
    return;
  item_.Alignment = value == TAlignment::taCenter         ? 1
                    : value == TAlignment::taRightJustify ? 2
                                                          : 0;
  changed();
}

QPoint TPaintBoxEL::textOrigin(int tw, int th) const {
  // Integer halves truncate toward zero, so a centred text wider than the box is cut on both
  // sides alike.
  const int along = Tate() ? height() : width();
  int offset = 0;
  if (Alignment() == TAlignment::taCenter)
    offset = (along - tw) / 2;
  else if (Alignment() == TAlignment::taRightJustify)
    offset = along - tw;
  // A vertical run turned by 270 degrees hangs to the left of its origin: starting at x = TH
  // puts its cell inside the box.
  return Tate() ? QPoint(th, offset) : QPoint(offset, 0);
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
  canvas.setFont(shownFont(canvas));
  canvas.setFontColor(QColor(QRgb(Options.Color)));
  const QSize extent = canvas.textExtent(Moji);
  canvas.setBkTransparent(true);
  if (JointMoji.isEmpty()) {
    const QPoint at = textOrigin(extent.width(), extent.height());
    canvas.textOut(at.x(), at.y(), Moji);
    if (Options.Frame && !Moji.isEmpty()) {
      // Round the text within the box, in its colour: the page draws it 1 mm further out.
      canvas.setPen({QColor(QRgb(Options.Color)), gdi::PenStyle::Solid, 1});
      const int along = std::min(extent.width(), Tate() ? height() : width());
      canvas.rectangle(Tate() ? QRect(0, at.y(), width() - 1, along - 1)
                              : QRect(at.x(), 0, along - 1, height() - 1));
    }
    return;
  }
  // The two names are one block placed as one text of its length; the first line on top, or
  // the first column on the right, since columns read from right to left.
  const int cell = extent.height();
  const int lead = canvas.textExtent(JointLead).width();
  const int names = std::max(extent.width(), lead + canvas.textExtent(JointMoji).width());
  const QString &second = JointSecondHonorific.isEmpty() ? JointHonorific : JointSecondHonorific;
  const int length = names + std::max(canvas.textExtent(JointHonorific).width(),
                                      canvas.textExtent(second).width());
  const QPoint at = textOrigin(length, cell);
  if (Tate()) {
    canvas.textOut(at.x() + cell, at.y(), Moji);
    canvas.textOut(at.x(), at.y() + lead, JointMoji);
  } else {
    canvas.textOut(at.x(), at.y(), Moji);
    canvas.textOut(at.x() + lead, at.y() + cell, JointMoji);
  }
  // Level after the longer name, on both lines.
  if (!JointHonorific.isEmpty()) {
    if (Tate()) {
      canvas.textOut(at.x() + cell, at.y() + names, JointHonorific);
      canvas.textOut(at.x(), at.y() + names, second);
    } else {
      canvas.textOut(at.x() + names, at.y(), JointHonorific);
      canvas.textOut(at.x() + names, at.y() + cell, second);
    }
  }
}

int TPaintBoxEL::blockLength(gdi::Canvas &canvas) const {
  const int first = canvas.textExtent(Moji).width();
  if (JointMoji.isEmpty())
    return first;
  return std::max(first, canvas.textExtent(JointLead).width() + canvas.textExtent(JointMoji).width());
}

int TPaintBoxEL::shownPoints(gdi::Canvas &canvas) const {
  if (!item_.Fit || Moji.isEmpty())
    return item_.FontSize;
  // As the page fits it: the largest size, a point at a time, at which the text (both names of
  // a 連名) is no longer than the box.
  const int room = Tate() ? height() : width();
  gdi::LogFont f = Font;
  const int points = labelgeo::fitFontSize(item_.FontSize, room, [&](int size) {
    f.height = carditem::cardFontHeight(size);
    canvas.setFont(f);
    return blockLength(canvas);
  });
  canvas.setFont(Font);
  return points;
}

gdi::LogFont TPaintBoxEL::shownFont(gdi::Canvas &canvas) const {
  gdi::LogFont f = Font;
  const int points = shownPoints(canvas);
  if (points != item_.FontSize)
    f.height = carditem::cardFontHeight(points);
  return f;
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
