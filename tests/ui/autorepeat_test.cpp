// Holding an arrow repeats its step: the timing stepped through without a clock, then the real
// buttons held under Qt Test's event processing.
#include "ui/autorepeat.h"
#include "ui/updown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(AutoRepeat, FirstRepeatAfter400MsThenFaster) {
  int steps = 0;
  TAutoRepeat repeat(nullptr, [&] { return ++steps < 30; });
  EXPECT_FALSE(repeat.active());
  EXPECT_EQ(repeat.pendingDelay(), -1);
  repeat.start();
  EXPECT_EQ(repeat.pendingDelay(), 400);
  EXPECT_EQ(steps, 0); // nothing before the delay has run out
  QList<int> delays;
  while (repeat.active()) {
    repeat.fire(); // the timer running out
    delays << repeat.pendingDelay();
  }
  EXPECT_EQ(steps, 30);
  EXPECT_EQ(repeat.repeats(), 30);
  // After the first repeat: 100 ms nineteen times, then 50 ms; the step that answers false ends it.
  QList<int> expected; // the delay before repeat n, read after repeat n - 1
  for (int n = 2; n <= 20; ++n)
    expected << 100;
  for (int n = 21; n <= 30; ++n)
    expected << 50;
  expected << -1; // after the 30th
  EXPECT_EQ(delays, expected);
  // A new press counts from the first delay again; a release stops it.
  repeat.start();
  EXPECT_EQ(repeat.repeats(), 0);
  EXPECT_EQ(repeat.pendingDelay(), 400);
  repeat.stop();
  EXPECT_FALSE(repeat.active());
}

// A press is held from start() until it is let go or a step answers false, its steps included;
// its end is said once.
TEST(AutoRepeat, APressIsHeldUntilItEnds) {
  bool more = true;
  bool heldDuringStep = false;
  TAutoRepeat *self = nullptr;
  TAutoRepeat repeat(nullptr, [&] {
    heldDuringStep = self->held();
    return more;
  });
  self = &repeat;
  QSignalSpy stopped(&repeat, &TAutoRepeat::stopped);
  EXPECT_FALSE(repeat.held());
  repeat.start();
  EXPECT_TRUE(repeat.held());
  repeat.fire();
  EXPECT_TRUE(heldDuringStep);
  EXPECT_EQ(stopped.count(), 0);
  repeat.stop();
  EXPECT_FALSE(repeat.held());
  EXPECT_EQ(stopped.count(), 1);
  repeat.stop(); // already over
  EXPECT_EQ(stopped.count(), 1);
  repeat.start();
  more = false;
  repeat.fire(); // the step at a limit ends the press
  EXPECT_FALSE(repeat.held());
  EXPECT_EQ(stopped.count(), 2);
  repeat.stop(); // the release after it
  EXPECT_EQ(stopped.count(), 2);
}

TEST(AutoRepeat, AnUpDownStepsOnThePressAndRepeatsWhileHeld) {
  TUpDown ud;
  QLineEdit edit;
  ud.setMax(500);
  ud.setAssociate(&edit);
  ud.show();
  QTest::mousePress(ud.upButton(), Qt::LeftButton);
  EXPECT_EQ(ud.Position(), 1); // at once, as a spin box does
  TAutoRepeat *repeat = ud.repeater(TUpDown::Button::Up);
  ASSERT_NE(repeat, nullptr);
  EXPECT_TRUE(repeat->held()); // the press's own step is part of it
  EXPECT_EQ(repeat->pendingDelay(), 400);
  repeat->fire();
  repeat->fire();
  EXPECT_EQ(ud.Position(), 3);
  EXPECT_EQ(edit.text(), QStringLiteral("3"));
  QTest::mouseRelease(ud.upButton(), Qt::LeftButton);
  EXPECT_FALSE(repeat->active());
  EXPECT_EQ(ud.Position(), 3); // the release adds nothing

  // Held on the real timer: it goes on by itself (the wait is a bound, not a measurement).
  QTest::mousePress(ud.downButton(), Qt::LeftButton);
  for (int i = 0; i < 500 && ud.Position() > 0; ++i)
    QTest::qWait(20);
  EXPECT_EQ(ud.Position(), 0);
  // At the limit nothing changes any more: the repeating stops by itself.
  TAutoRepeat *down = ud.repeater(TUpDown::Button::Down);
  for (int i = 0; i < 500 && down->active(); ++i)
    QTest::qWait(20);
  EXPECT_FALSE(down->active());
  EXPECT_EQ(ud.Position(), 0);
  QTest::mouseRelease(ud.downButton(), Qt::LeftButton);
}

TEST(AutoRepeat, ARefusedStepEndsTheRepeating) {
  TUpDown ud;
  ud.setMax(10);
  int asked = 0;
  ud.OnChangingEx = [&](TUpDown *, bool &allow, int value, TUpDown::Direction) {
    ++asked;
    allow = value <= 2;
  };
  ud.show();
  QTest::mousePress(ud.upButton(), Qt::LeftButton);
  TAutoRepeat *repeat = ud.repeater(TUpDown::Button::Up);
  repeat->fire();
  EXPECT_EQ(ud.Position(), 2);
  repeat->fire(); // refused: a refusal (and its message) comes once
  EXPECT_EQ(ud.Position(), 2);
  EXPECT_FALSE(repeat->active());
  EXPECT_FALSE(repeat->held());
  EXPECT_EQ(asked, 3);
  QTest::mouseRelease(ud.upButton(), Qt::LeftButton);
}
