/*
 * Checks the status bar of the base form: the widths of its panels, the clock in two of them and
 * the hint of the control under the mouse in another. The clock tests replace the time source,
 * which belongs to the class and not to one form, so it has to be put back afterwards. The hint
 * tests make their window active first and then send the enter event themselves.
 */
#include "ui/FrmBase1U.h"
#include "ui/hints.h"
#include "ui/statusbar.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Delivers the event straight to the widget, so the real pointer plays no part.
void enter(QWidget *w) {
  QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
  QApplication::sendEvent(w, &e);
}

// ASSERT_TRUE leaves only this helper when the wait fails; the calling test goes on with the
// failure recorded.
void activate(QWidget *w) {
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
}

} // namespace

TEST(FrmBase1, StatusBarPanels) {
  TFrmBase1 w;
  ASSERT_EQ(w.stsbMsg->objectName(), QStringLiteral("stsbMsg"));
  ASSERT_EQ(w.stsbMsg->panelCount(), 4);
  EXPECT_EQ(w.stsbMsg->panelWidth(0), 80);
  EXPECT_EQ(w.stsbMsg->panelWidth(1), 50);
  EXPECT_EQ(w.stsbMsg->panelWidth(2), 90);
  w.resize(680, 441);
  w.show();
  const QRect last = w.stsbMsg->panelRect(3);
  // The first three panels take 80 + 50 + 90 = 220 pixels, so the fourth starts at x = 220.
  EXPECT_EQ(last.left(), 220);
  EXPECT_EQ(last.right(), w.stsbMsg->width() - 1); // the last panel takes the rest
}

TEST(FrmBase1, ClockFilledAtOnceThenEveryTenSeconds) {
  TFrmBase1::setClockSource([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 42)); });
  TFrmBase1 w;
  // The first tick is due after 1 ms, and once it has filled the panels the interval is 10000 ms.
  EXPECT_EQ(w.Timer1->interval(), 1);
  ASSERT_TRUE(
      QTest::qWaitFor([&w] { return !w.stsbMsg->panelText(TFrmBase1::DatePanel).isEmpty(); }));
  EXPECT_EQ(w.stsbMsg->panelText(TFrmBase1::DatePanel), QStringLiteral("2026/03/07"));
  // The hour has no leading zero but the minutes do, and the 42 seconds are dropped.
  EXPECT_EQ(w.stsbMsg->panelText(TFrmBase1::TimePanel), QStringLiteral("9:05"));
  EXPECT_EQ(w.Timer1->interval(), 10000);
  TFrmBase1::setClockSource([] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59)); });
  // Calling the handler directly saves waiting ten seconds for the next tick.
  w.Timer1Timer();
  EXPECT_EQ(w.stsbMsg->panelText(TFrmBase1::DatePanel), QStringLiteral("2026/12/31"));
  EXPECT_EQ(w.stsbMsg->panelText(TFrmBase1::TimePanel), QStringLiteral("23:59"));
  TFrmBase1::setClockSource({});
}

TEST(FrmBase1, LongHintOfControlUnderMouseGoesToPanelThree) {
  TFrmBase1 w;
  auto *printer = new QPushButton(QStringLiteral("プリンタ"), w.clientArea());
  setHint(printer, QStringLiteral("プリンタ設定|用紙、印刷品質等を設定します。用紙はA4を選択して下さい。(297㎜×210㎜)"));
  auto *plain = new QPushButton(QStringLiteral("x"), w.clientArea());
  setHint(plain, QStringLiteral("閉じます"));
  activate(&w);

  // The part before the bar is the tool tip and the part after it goes to the panel; a hint
  // without a bar goes there whole.
  EXPECT_EQ(printer->toolTip(), QStringLiteral("プリンタ設定"));
  enter(printer);
  EXPECT_EQ(w.stsbMsg->panelText(TFrmBase1::HintPanel),
            QStringLiteral("用紙、印刷品質等を設定します。用紙はA4を選択して下さい。(297㎜×210㎜)"));
  enter(plain);
  EXPECT_EQ(w.stsbMsg->panelText(TFrmBase1::HintPanel), QStringLiteral("閉じます"));
}

// A form with the bar exists here too, but the button belongs to another window, so the form's
// panel must stay empty.
TEST(FrmBase1, HintIsLeftAloneInWindowsWithoutTheBar) {
  TFrmBase1 base;
  QWidget other;
  auto *button = new QPushButton(&other);
  setHint(button, QStringLiteral("a|b"));
  activate(&other);
  enter(button);
  EXPECT_EQ(base.stsbMsg->panelText(TFrmBase1::HintPanel), QString());
}
