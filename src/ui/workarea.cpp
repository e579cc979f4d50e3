#include "ui/workarea.h"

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
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (--tries_ <= 0 || place())
        timer_.stop();
    });
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show && watched == window_ && window_->isWindow()) {
      // The window manager frames the window after it is mapped, and Qt learns the frame's
      // size without any event to the widget: look for it a few times in the first second.
      tries_ = 20;
      timer_.start();
    }
    return false;
  }

private:
  // True when the window is placed, or needs no placing.
  bool place() {
    if (!window_ || !window_->isWindow() || !window_->isVisible() || window_->isMaximized() ||
        window_->isFullScreen())
      return true;
    const QRect frame = window_->frameGeometry(), client = window_->geometry();
    if (frame == client)
      return false; // not framed yet (or never)
    const QRect work = workAreaOf(window_);
    if (work.isEmpty())
      return true;
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom());
    if (fit_() == Fit::Fill) {
      window_->setGeometry(work.marginsRemoved(m));
      return true;
    }
    QPoint to = frame.topLeft();
    to.setX(std::clamp(to.x(), work.left(), std::max(work.left(), work.right() - frame.width() + 1)));
    to.setY(std::clamp(to.y(), work.top(), std::max(work.top(), work.bottom() - frame.height() + 1)));
    if (to != frame.topLeft())
      window_->move(to); // move() places the frame
    return true;
  }

  QPointer<QWidget> window_;
  std::function<Fit()> fit_;
  QTimer timer_;
  int tries_ = 0;
};

} // namespace

void keepOnWorkArea(QWidget *window, std::function<Fit()> fit) {
  if (window)
    new Keeper(window, std::move(fit));
}

} // namespace workarea
