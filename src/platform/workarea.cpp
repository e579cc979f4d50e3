/*
 * Brings a window onto its screen's available area at most once per show, by filling that area or
 * by moving the frame inside it. An event filter arms the placement at Show and tries again on
 * moves and resizes until the frame differs from the client area. The filter object is the
 * window's child and is deleted with it.
 */
#include "platform/workarea.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace workarea {
namespace {

QRect workAreaOf(const QWidget *w) {
  const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

class Keeper : public QObject {
public:
  Keeper(QWidget *window, std::function<Fit()> fit)
      : QObject(window), window_(window), fit_(std::move(fit)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
    case QEvent::Show:
      pending_ = true;
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
      // The filter runs before the window handles the event, so placing waits for the event loop.
      if (pending_ && watched == window_)
        QTimer::singleShot(0, this, [this] { place(); });
      break;
    default:
      break;
    }
    return false;
  }

private:
  void place() {
    if (!pending_ || !window_ || !window_->isWindow() || !window_->isVisible() ||
        window_->isMaximized() || window_->isFullScreen())
      return;
    const QRect frame = window_->frameGeometry(), client = window_->geometry();
    if (frame == client)
      return; // not framed yet (or never): wait for the next move or resize
    // Cleared before the window is moved, as the resulting events come back to the filter.
    pending_ = false;
    const QRect work = workAreaOf(window_);
    if (work.isEmpty())
      return;
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom());
    if (fit_() == Fit::Fill) {
      window_->setGeometry(work.marginsRemoved(m));
      return;
    }
    QPoint to = frame.topLeft();
    // With a work area from 0 to 1919, a frame 800 wide may start at 1120 at most. A wider frame
    // than the area starts at its left edge, since max keeps clamp's bounds in order.
    to.setX(std::clamp(to.x(), work.left(), std::max(work.left(), work.right() - frame.width() + 1)));
    to.setY(std::clamp(to.y(), work.top(), std::max(work.top(), work.bottom() - frame.height() + 1)));
    if (to != frame.topLeft())
      window_->move(to); // move() places the frame
  }

  QPointer<QWidget> window_;
  std::function<Fit()> fit_;
  bool pending_ = false;
};

} // namespace

void keepOnWorkArea(QWidget *window, std::function<Fit()> fit) {
  if (window)
    new Keeper(window, std::move(fit));
}

} // namespace workarea
