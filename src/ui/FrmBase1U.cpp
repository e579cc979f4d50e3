/*
 * Keeps the bar at the foot of a working window current from two sources. A timer owned by each
 * window writes the date and time panels, while a single event filter on the application object
 * catches status tips and writes the hint panel of whichever window is active. The constructor
 * creates the client area and the bar before it starts the timer, because the timer's slot and the
 * resize handler use them unchecked.
 */
#include "ui/FrmBase1U.h"

#include "ui/statusbar.h"
#include "ui/windowfont.h"

#include <QApplication>
#include <QDateTime>
#include <QResizeEvent>
#include <QStatusTipEvent>
#include <QTimer>

namespace {

std::function<QDateTime()> &clockSource() {
  static std::function<QDateTime()> source;
  return source;
}

// Sees every status-tip event of the application: Qt sends one with a widget's status tip (the
// long part of its hint) when the mouse enters it, and an empty one when it leaves.
class HintFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::StatusTip && watched->isWidgetType())
      ShowHintInStatusBar(static_cast<QStatusTipEvent *>(event)->tip());
    // Lets the event go on to its normal handling; true would swallow it.
    return false;
  }
};

} // namespace

void ShowHintInStatusBar(const QString &hint) {
  QWidget *active = QApplication::activeWindow();
  if (!active)
    return;
  auto *bar = active->findChild<PanelStatusBar *>(QStringLiteral("stsbMsg"));
  // findChild searches the whole tree, so a bar found there may belong to a child dialog with a
  // window of its own.
  if (bar && bar->window() == active)
    bar->setPanelText(TFrmBase1::HintPanel, hint);
}

void TFrmBase1::setClockSource(std::function<QDateTime()> source) {
  clockSource() = std::move(source);
}

TFrmBase1::TFrmBase1(QWidget *parent) : QDialog(parent) {
  setFont(windowFont());
  // Comes before the children exist: a hidden widget gets its resize event only when shown, by
  // which time resizeEvent has them.
  resize(680, 441);

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("clientArea"));
  stsbMsg = new PanelStatusBar(this);
  stsbMsg->setObjectName(QStringLiteral("stsbMsg"));
  stsbMsg->addPanel(80, Qt::AlignHCenter);
  stsbMsg->addPanel(50, Qt::AlignHCenter);
  stsbMsg->addPanel(90, Qt::AlignHCenter);
  stsbMsg->addPanel(50, Qt::AlignLeft);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The first tick comes almost at once, so the clock panels do not stay blank for a full period.
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, &TFrmBase1::Timer1Timer);
  Timer1->start();
  FormCreate();
}

void TFrmBase1::FormCreate() {
  static HintFilter *filter = nullptr;
  if (!filter) {
    // Owned by the application and not by this window, so hints outlive the first window.
    filter = new HintFilter(qApp);
    qApp->installEventFilter(filter);
  }
}

void TFrmBase1::Timer1Timer() {
  const QDateTime now = clockSource() ? clockSource()() : QDateTime::currentDateTime();
  // The Japanese locale's separators are "/" and ":".
  stsbMsg->setPanelText(DatePanel, now.toString(QStringLiteral("yyyy/MM/dd")));
  stsbMsg->setPanelText(TimePanel, now.toString(QStringLiteral("H:mm")));
  // Ten seconds from now on, so a new minute can show up to that much late.
  Timer1->setInterval(10000);
}

void TFrmBase1::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  const int h = stsbMsg->sizeHint().height();
  stsbMsg->setGeometry(0, height() - h, width(), h);
  client_->setGeometry(0, 0, width(), height() - h);
}
