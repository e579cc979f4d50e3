// The program's look on toolkit buttons and on toggles: what the mouse over a button shows, and
// how long it stays.
#include "controls/ShineButtonLook.h"
#include "controls/ShineSpdBtn.h"

#include <QCursor>
#include <QEnterEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class LookTest : public ::testing::Test {
protected:
  void SetUp() override {
    parent.resize(200, 100);
    parent.move(0, 0);
    QCursor::setPos(500, 500); // away from every button when the window shows
  }
  void show() {
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  }
  static void enter(QWidget *w) {
    QEnterEvent e(QPointF(5, 5), w->mapTo(w->window(), QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &e);
  }
  QColor middle(QWidget *w) {
    return parent.grab(w->geometry()).toImage().pixelColor(w->width() / 2, w->height() / 2);
  }
  QWidget parent;
};

} // namespace

TEST_F(LookTest, ACheckedToolButtonUnderTheMouseLooksOtherThanAnUncheckedOne) {
  auto *b = new QToolButton(&parent);
  b->setCheckable(true);
  b->setGeometry(10, 10, 40, 30);
  TShineButtonLook *look = DecorateButton(b);
  show();
  const QColor rest = middle(b);
  QCursor::setPos(b->mapToGlobal(QPoint(5, 5)));
  enter(b);
  ASSERT_TRUE(look->Hot());
  const QColor hotUp = middle(b);
  b->setChecked(true);
  const QColor hotDown = middle(b);
  b->setChecked(false);
  EXPECT_NE(hotUp, rest);
  EXPECT_NE(hotDown, hotUp);
  EXPECT_NE(hotDown, rest);
}

TEST_F(LookTest, TheHotLookLeavesOnceTheCursorIsElsewhere) {
  auto *b = new QToolButton(&parent);
  b->setGeometry(10, 10, 40, 30);
  TShineButtonLook *look = DecorateButton(b);
  show();
  const QColor rest = middle(b);
  // The cursor stays over the button: the check keeps the hot look.
  QCursor::setPos(b->mapToGlobal(QPoint(5, 5)));
  enter(b);
  ASSERT_TRUE(look->Hot());
  QTest::qWait(3 * TShineButtonLook::HotCheckInterval);
  EXPECT_TRUE(look->Hot());
  // The cursor went elsewhere without a leave for the button (a modal dialog came between):
  // the next check ends the hot look.
  QCursor::setPos(b->mapToGlobal(QPoint(150, 60)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !look->Hot(); }, 5000));
  EXPECT_EQ(middle(b), rest);
}

TEST_F(LookTest, ADownToggleUnderTheMouseLooksOtherThanAnUpOne) {
  auto *b = new TShineSpeedButton(&parent);
  b->setGeometry(10, 10, 40, 30);
  b->setGroupIndex(1);
  b->setAllowAllUp(true);
  ApplyShineLook(b);
  show();
  b->set_ButtonState(_sbsActiveUp);
  const QColor hotUp = middle(b);
  b->setDown(true);
  b->set_ButtonState(_sbsActiveDown);
  const QColor hotDown = middle(b);
  EXPECT_NE(hotDown, hotUp);
  b->set_ButtonState(_sbsDown);
  EXPECT_NE(middle(b), hotDown); // the mouse over a down toggle still shows
  // Up again: the hot look is the up one's again.
  b->setDown(false);
  b->set_ButtonState(_sbsActiveUp);
  EXPECT_EQ(middle(b), hotUp);
}
