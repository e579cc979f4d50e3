#include "designer/CardView.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TCardView::TCardView(QWidget *card, QWidget *parent) : QGraphicsView(parent), card_(card) {
  setObjectName(QStringLiteral("scbCard"));
  setFrameStyle(QFrame::NoFrame);
  // The window's own background around the card, as the plain card area had.
  setBackgroundRole(QPalette::Window);
  setBackgroundBrush(Qt::NoBrush);
  viewport()->setAutoFillBackground(false);
  // The arrow keys move the selected box; the view never takes them to scroll.
  setFocusPolicy(Qt::NoFocus);
  // Whole pixels at every place: a card in the middle is put there by the scene rectangle.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  auto *scene = new QGraphicsScene(this);
  proxy_ = scene->addWidget(card_);
  proxy_->setPos(0, 0);
  setScene(scene);
  card_->installEventFilter(this);
  placeCard();
}

void TCardView::setZoom(double zoom) {
  fit_ = false;
  showAt(std::clamp(zoom, MinZoom, MaxZoom));
}

void TCardView::setFitWhole(bool on) {
  fit_ = on;
  if (on)
    showAt(wholeCardZoom());
}

double TCardView::wholeCardZoom() const {
  const QSize room = areaWithoutBars() - QSize(2 * Margin, 2 * Margin);
  const QSize card = card_->size();
  if (card.isEmpty() || room.isEmpty())
    return 1.0;
  const double z =
      std::min(double(room.width()) / card.width(), double(room.height()) / card.height());
  return std::clamp(z, MinZoom, MaxZoom);
}

QSize TCardView::areaWithoutBars() const {
  // The view has no frame and no margins: without its bars the viewport is the whole view (the
  // scroll area's own measure leaves out a bar that is set always on).
  return contentsRect().size();
}

void TCardView::showAt(double zoom) {
  // The point of the card in the middle of the area stays there.
  const QPointF middle = mapToScene(viewport()->rect().center());
  zoom_ = zoom;
  setTransform(QTransform::fromScale(zoom_, zoom_));
  placeCard();
  centerOn(middle);
}

void TCardView::placeCard() {
  if (placing_)
    return;
  placing_ = true;
  if (fit_) {
    zoom_ = wholeCardZoom();
    setTransform(QTransform::fromScale(zoom_, zoom_));
  }
  // The card's size on the screen, and whether it needs a scroll bar across or down (one bar
  // takes room from the other direction).
  const QSize shown(int(std::ceil(card_->width() * zoom_)),
                    int(std::ceil(card_->height() * zoom_)));
  QSize room = areaWithoutBars();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  bool across = shown.width() > room.width(), down = shown.height() > room.height();
  if (across && !down)
    down = shown.height() > room.height() - bar;
  if (down && !across)
    across = shown.width() > room.width() - bar;
  // The bars are set at once: left to follow the range they would show only once the events
  // queued have run, and the card would stand beside a bar it does not need until then.
  setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (down)
    room.rwidth() -= bar;
  if (across)
    room.rheight() -= bar;
  // A card that fits lies in the middle, on whole pixels (as the card area always placed it);
  // one that scrolls keeps a margin on each side.
  const int left = across ? Margin : (room.width() - shown.width()) / 2;
  const int top = down ? Margin : (room.height() - shown.height()) / 2;
  const int width = across ? shown.width() + 2 * Margin : room.width();
  const int height = down ? shown.height() + 2 * Margin : room.height();
  setSceneRect(QRectF(-left / zoom_, -top / zoom_, width / zoom_, height / zoom_));
  placing_ = false;
}

QRect TCardView::cardOnViewport() const {
  return viewportTransform().mapRect(QRectF(QPointF(0, 0), QSizeF(card_->size()))).toAlignedRect();
}

void TCardView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  placeCard();
}

void TCardView::wheelEvent(QWheelEvent *event) {
  const int delta = event->angleDelta().y();
  if (!(event->modifiers() & Qt::ControlModifier) || delta == 0) {
    QGraphicsView::wheelEvent(event); // scrolls a card larger than the area
    return;
  }
  if (OnZoomStep)
    OnZoomStep(delta > 0 ? 1 : -1);
  event->accept();
}

bool TCardView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == card_ && event->type() == QEvent::Resize)
    placeCard();
  return QGraphicsView::eventFilter(watched, event);
}
