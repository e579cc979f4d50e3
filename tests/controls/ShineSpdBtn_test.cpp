/*
 * Exercises TShineSpeedButton by writing its properties, calling its methods and sending real or
 * simulated input, then reading back Down(), _ButtonState() and the signals it emitted. Each test
 * fills the fixture's window through add(), and tests that depend on mouse, keyboard or cursor
 * call show() afterwards, so that the window is exposed before input arrives. Down() is the
 * lasting pressed value, while _ButtonState() is the current look, which also varies with the
 * cursor, a running press and disabling. Many tests check both, because the look can change while
 * Down() stays the same.
 */
#include "controls/ShineSpdBtn.h"

#include <QAction>
#include <QCursor>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown window with buttons side by side, each 25 x 25 at x = 30 * i.
class ShineButton : public ::testing::Test {
protected:
  void SetUp() override {
    window.resize(300, 100);
    // Parks the real cursor at the point the hover tests also use as "off the button", so a
    // position left by an earlier test does not carry over.
    QCursor::setPos(QPoint(1000, 1000));
  }
  TShineSpeedButton *add(int group, bool allowAllUp, QWidget *parent = nullptr) {
    auto *b = new TShineSpeedButton(parent ? parent : &window);
    // The size is read before push_back, so the first button lands at x = 0, the second at 30 and
    // the third at 60. The 5 pixel gap keeps a point on one button from hitting its neighbour.
    b->move(30 * static_cast<int>(buttons.size()), 10);
    b->setGroupIndex(group);
    b->setAllowAllUp(allowAllUp);
    b->show();
    buttons.push_back(b);
    return b;
  }
  void show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  std::vector<bool> downs() const {
    std::vector<bool> d;
    for (auto *b : buttons)
      d.push_back(b->Down());
    return d;
  }
  // Owns the buttons as their ancestor. The vector below only borrows them, so a test that deletes
  // a button must also clear the vector before downs() or another loop reads it.
  QWidget window;
  std::vector<TShineSpeedButton *> buttons;
};

// Writes of Down on three buttons of one parent, applied in order: (button, value).
struct DownCase {
  const char *name;
  // Group index per button. In the cases below 0 never stays down, a positive index shared by two
  // buttons lets one be down at a time, and a negative index behaves as if each button were alone.
  int groups[3];
  bool allowAllUp;
  // The first number indexes the buttons from 0, so {2, true} writes to the third. Order matters:
  // in the radio case {0, true}, {2, true} leaves only the third one down.
  std::vector<std::pair<int, bool>> writes;
  std::vector<bool> expected;
};

TEST_F(ShineButton, DownWriteRules) {
  const DownCase cases[] = {
      {"no group never latches", {0, 0, 0}, true, {{0, true}}, {false, false, false}},
      {"independent toggles", {1, 2, 3}, true, {{0, true}, {1, true}}, {true, true, false}},
      {"toggle goes up", {1, 2, 3}, true, {{0, true}, {0, false}}, {false, false, false}},
      {"shared group, all up allowed",
       {2, 2, 0},
       true,
       {{0, true}, {1, true}},
       {false, true, false}},
      {"all up allowed releases", {2, 2, 0}, true, {{0, true}, {0, false}}, {false, false, false}},
      {"radio: another goes down", {1, 1, 1}, false, {{0, true}, {2, true}}, {false, false, true}},
      {"radio: down stays down", {1, 1, 1}, false, {{1, true}, {1, false}}, {false, true, false}},
      {"negative group is never reached",
       {-1, -1, 0},
       false,
       {{0, true}, {1, true}},
       {true, true, false}},
  };
  for (const DownCase &c : cases) {
    // Every case starts with fresh buttons, since a leftover member of the same group would take
    // part in the next case's rules. Clearing also restarts the x positions at 0.
    for (auto *b : buttons)
      delete b;
    buttons.clear();
    for (int g : c.groups)
      add(g, c.allowAllUp);
    for (auto [i, v] : c.writes)
      buttons[i]->setDown(v);
    EXPECT_EQ(downs(), c.expected) << c.name;
    // The window is never shown here and no input is sent, so the look must be one of the two
    // plain states and agree with Down().
    for (auto *b : buttons)
      EXPECT_EQ(b->_ButtonState(), b->Down() ? _sbsDown : _sbsUp) << c.name;
  }
}

TEST_F(ShineButton, GroupsAreKeptPerParent) {
  // A child of the fixture's window but a different parent for b. Both buttons use group 1, yet
  // each may be down, because a group is the pair of parent and index.
  QWidget other(&window);
  other.setGeometry(0, 50, 300, 50);
  auto *a = add(1, false);
  auto *b = add(1, false, &other);
  a->setDown(true);
  b->setDown(true);
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(b->Down());
}

TEST_F(ShineButton, AllowAllUpSpreadsThroughTheGroup) {
  auto *a = add(4, false);
  auto *b = add(4, false);
  auto *c = add(5, false);
  // Set on one member only. The value reaches b through the shared group 4 and stops short of c in
  // group 5.
  a->setAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());
  EXPECT_FALSE(c->AllowAllUp());
  // Joining a group takes nothing from it but pops a down member up when joining down.
  a->setDown(true);
  // Gives c the same setting as group 4 before it moves, so the change of group alone is what pops
  // a up.
  c->setAllowAllUp(true);
  c->setDown(true);
  c->setGroupIndex(4);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(c->Down());
  EXPECT_TRUE(b->AllowAllUp());
}

TEST_F(ShineButton, ClickingFollowsTheGroupRules) {
  auto *push = add(0, false);
  auto *toggle = add(1, true);
  auto *radio1 = add(2, false);
  auto *radio2 = add(2, false);
  show();
  QSignalSpy clicks(radio1, &TShineSpeedButton::OnClick);
  QSignalSpy pushClicks(push, &TShineSpeedButton::OnClick);
  QSignalSpy radio2Clicks(radio2, &TShineSpeedButton::OnClick);
  QTest::mouseClick(push, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(push->Down());
  EXPECT_EQ(pushClicks.count(), 1);
  QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(toggle->Down());
  QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(toggle->Down());
  // Pressed from code so that the next click on radio1 has a down member to pop up. This write
  // emits no OnClick, as the final count of 0 for radio2 shows.
  radio2->setDown(true);
  QTest::mouseClick(radio1, Qt::LeftButton, {}, QPoint(5, 5));
  // The second click finds radio1 already down. It stays down, because the group does not allow
  // all up, but the click is still reported, which gives the count of 2.
  QTest::mouseClick(radio1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(radio1->Down());
  EXPECT_FALSE(radio2->Down());
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(radio2Clicks.count(), 0); // popped up by the group, not clicked
}

TEST_F(ShineButton, ReleaseOutsideDoesNotClick) {
  auto *b = add(1, true);
  show();
  QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(b->_ButtonState(), _sbsActiveDown);
  EXPECT_TRUE(b->Dragging());
  // x = 40 lies beyond the 25 pixel width, so the pressed look is dropped while the drag goes on.
  // Coming back inside restores it, at x = 1 but not at x = 0.
  QTest::mouseMove(b, QPoint(40, 5));
  EXPECT_EQ(b->_ButtonState(), _sbsUp);
  QTest::mouseMove(b, QPoint(0, 5)); // the first column shows the up look while dragging
  EXPECT_EQ(b->_ButtonState(), _sbsUp);
  QTest::mouseMove(b, QPoint(1, 5));
  EXPECT_EQ(b->_ButtonState(), _sbsActiveDown);
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 5));
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->Dragging());
  // ...but releasing on it clicks.
  QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
  // The corner belongs to the column that shows the up look in a drag, yet the release there still
  // counts as on the button. The look and the click therefore use different bounds.
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(0, 0));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_TRUE(b->Down());
}

TEST_F(ShineButton, EveryStateChangeIsReported) {
  auto *b = add(0, false);
  show();
  std::vector<T_ShineButtonState> seen;
  QObject::connect(b, &TShineSpeedButton::On_ButtonStateChange,
                   [&] { seen.push_back(b->_ButtonState()); });
  QCursor::setPos(b->mapToGlobal(QPoint(5, 5)));
  // The enter notification arrives through the event loop after the cursor has moved, so the test
  // waits for it before clicking. Without the wait the first expected state could be missing or
  // out of order.
  ASSERT_TRUE(QTest::qWaitFor([&] { return b->MouseInControl(); }));
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  QCursor::setPos(QPoint(1000, 1000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !b->MouseInControl(); }));
  // In order: the cursor enters, the button is pressed, the release puts it up, the hot look
  // returns because the cursor is still over it, and the cursor leaves. The plain _sbsUp between
  // release and hot look is a change of its own.
  const std::vector<T_ShineButtonState> expected = {_sbsActiveUp, _sbsActiveDown, _sbsUp,
                                                    _sbsActiveUp, _sbsUp};
  EXPECT_EQ(seen, expected);
}

TEST_F(ShineButton, HotLookFollowsTheCursor) {
  auto *b = add(1, true);
  show();
  QSignalSpy enters(b, &TShineSpeedButton::OnMouseEnter);
  b->setDown(true);
  QCursor::setPos(b->mapToGlobal(QPoint(5, 5)));
  // A down button under the cursor has the same look as one being pressed, so _sbsActiveDown alone
  // does not tell that a press is running.
  EXPECT_TRUE(QTest::qWaitFor([&] { return b->_ButtonState() == _sbsActiveDown; }));
  EXPECT_GE(enters.count(), 1);
  QCursor::setPos(QPoint(1000, 1000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return b->_ButtonState() == _sbsDown; }));
}

TEST_F(ShineButton, TimerEndsTheHotLookWithoutALeaveNotification) {
  auto *b = add(0, false);
  show();
  // An enter whose leave never arrives: the cursor is already elsewhere.
  b->MouseEnter({}, 5, 5);
  EXPECT_EQ(b->_ButtonState(), _sbsActiveUp);
  // No leave is sent, so the button has to notice by itself that the cursor is elsewhere. The
  // limit of 2000 ms bounds the wait for that.
  EXPECT_TRUE(QTest::qWaitFor([&] { return b->_ButtonState() == _sbsUp; }, 2000));
  EXPECT_FALSE(b->MouseInControl());
}

TEST_F(ShineButton, ClickDownHookShowsPressedWhileTheHandlerRuns) {
  auto *b = add(0, false);
  b->setClickDownHook(true);
  show();
  std::vector<T_ShineButtonState> during;
  QObject::connect(b, &TShineSpeedButton::OnClick, [&] { during.push_back(b->_ButtonState()); });
  // Clicks from code, with no mouse press, so the pressed look seen by the handler comes from the
  // hook. Once the handler returns, the look goes back to up.
  b->Click();
  EXPECT_EQ(during, std::vector<T_ShineButtonState>{_sbsActiveDown});
  EXPECT_EQ(b->_ButtonState(), _sbsUp);
  // A handler that turns the hook off leaves the pressed look until the next change.
  QObject::connect(b, &TShineSpeedButton::OnClick, [&] { b->setClickDownHook(false); });
  b->Click();
  EXPECT_EQ(b->_ButtonState(), _sbsActiveDown);
}

TEST_F(ShineButton, HandlerMayDeleteTheButton) {
  auto *b = add(0, false);
  // With the hook on, the button has a look to restore after OnClick returns, which is the moment
  // when it may already be gone.
  b->setClickDownHook(true);
  show();
  int handled = 0;
  QObject::connect(b, &TShineSpeedButton::OnClick, [&] {
    ++handled;
    delete b;
  });
  // QPointer turns null when its object is destroyed, so it can be asked about the button after
  // the delete, unlike b.
  const QPointer<TShineSpeedButton> watch(b);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  buttons.clear();
  // The click ran once and the button's own clean-up after it did not touch the freed button
  // (AddressSanitizer would stop the test there).
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(watch.isNull());
  EXPECT_TRUE(window.findChildren<TShineSpeedButton *>().isEmpty());
}

TEST_F(ShineButton, DisablingReleasesWithoutClickOrGroupNotice) {
  auto *a = add(3, false);
  auto *b = add(3, false);
  show();
  a->setDown(true);
  QSignalSpy clicks(a, &TShineSpeedButton::OnClick);
  QSignalSpy states(a, &TShineSpeedButton::On_ButtonStateChange);
  a->setEnabled(true); // unchanged: nothing happens
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(states.count(), 0);
  // Disabling lifts a down button even in a group that does not allow all up, where writing false
  // to Down would be ignored. Enabling it again does not bring Down back.
  a->setEnabled(false);
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->_ButtonState(), _sbsDisableUp);
  a->setEnabled(true);
  EXPECT_EQ(a->_ButtonState(), _sbsUp);
  EXPECT_EQ(clicks.count(), 0);
  // Radio group left with none down: the other member was not told anything.
  EXPECT_FALSE(b->Down());
  // A disabled parent leaves the button's own state alone.
  b->setDown(true);
  // Qt treats children of a disabled window as disabled too. Only the button's own
  // setEnabled(false) clears Down, so b has to stay down here.
  window.setEnabled(false);
  EXPECT_TRUE(b->Down());
  window.setEnabled(true);
}

TEST_F(ShineButton, DisabledButtonStillReportsEnterAndLeave) {
  auto *b = add(0, false);
  show();
  b->setEnabled(false);
  QSignalSpy enters(b, &TShineSpeedButton::OnMouseEnter);
  QSignalSpy leaves(b, &TShineSpeedButton::OnMouseLeave);
  b->MouseEnter({}, 1, 1);
  b->MouseLeave({}, 100, 1);
  EXPECT_EQ(enters.count(), 1);
  EXPECT_EQ(leaves.count(), 1);
  EXPECT_EQ(b->_ButtonState(), _sbsDisableUp);
  EXPECT_FALSE(b->MouseInControl());
}

TEST_F(ShineButton, AcceleratorKey) {
  // The key is matched without regard to case against the letter after "&". showAccelChar decides
  // whether the key is handled at all, and accelCharDown whether the resulting click also toggles
  // Down: the first row clicks but stays up, the second goes down.
  const struct {
    bool showAccelChar;
    bool accelCharDown;
    QChar key;
    bool handled;
    bool down;
  } cases[] = {
      {true, false, 'b', true, false},
      {true, true, 'B', true, true},
      {false, true, 'b', false, false},
      {true, true, 'x', false, false},
  };
  for (const auto &c : cases) {
    for (auto *b : buttons)
      delete b;
    buttons.clear();
    auto *b = add(1, true);
    b->setCaption(QStringLiteral("&Bold"));
    b->setShowAccelChar(c.showAccelChar);
    b->setAccelCharDown(c.accelCharDown);
    show();
    QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
    EXPECT_EQ(b->DialogChar(c.key), c.handled);
    EXPECT_EQ(clicks.count(), c.handled ? 1 : 0);
    EXPECT_EQ(b->Down(), c.down);
  }
}

TEST_F(ShineButton, AltKeyReachesTheAccelerator) {
  auto *b = add(1, true);
  b->setCaption(QStringLiteral("&Tate"));
  b->setAccelCharDown(true);
  show();
  window.activateWindow();
  QSignalSpy clicks(b, &TShineSpeedButton::OnClick);
  // The key goes to the window rather than to the button, so it has to find its way to the
  // accelerator from there.
  QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_TRUE(b->Down());
}

// The window system's double click is a press, a release, a second press reported as a double
// click, and a release: both presses are clicks, as on a plain push button.
TEST_F(ShineButton, SecondPressOfADoubleClickCounts) {
  auto *push = add(0, false);
  auto *toggle = add(1, true);
  show();
  QSignalSpy clicks(push, &TShineSpeedButton::OnClick);
  QSignalSpy doubles(push, &TShineSpeedButton::OnDblClick);
  // Sent through the window handle, in window coordinates: push sits at (0, 10), so its point (5,
  // 5) becomes (5, 15), and for toggle at x = 30 it becomes (35, 15).
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, push->mapTo(&window, QPoint(5, 5)));
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(doubles.count(), 1);
  QSignalSpy toggles(toggle, &TShineSpeedButton::OnClick);
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                     toggle->mapTo(&window, QPoint(5, 5)));
  EXPECT_EQ(toggles.count(), 2);
  EXPECT_FALSE(toggle->Down()); // down with the first press, up again with the second
}

TEST_F(ShineButton, DoubleClickOnALatchedButton) {
  auto *b = add(1, true);
  show();
  QSignalSpy doubles(b, &TShineSpeedButton::OnDblClick);
  QTest::mouseDClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(doubles.count(), 1);
}

TEST_F(ShineButton, LinkedAction) {
  auto *b = add(6, true);
  show();
  QAction action(QStringLiteral("&Fit"));
  action.setCheckable(true);
  action.setChecked(true);
  action.setIcon(QIcon(QPixmap(12, 10)));
  QSignalSpy triggered(&action, &QAction::triggered);
  // Set before the link is made, so the action's checked state is taken over as Down at once.
  // Later changes of the action are followed too.
  b->setActionCheckedDown(true);
  b->setAction(&action);
  EXPECT_EQ(b->Caption(), QStringLiteral("&Fit"));
  EXPECT_EQ(b->Glyph().size(), QSize(12, 10));
  EXPECT_TRUE(b->Down());
  action.setChecked(false);
  EXPECT_FALSE(b->Down());
  action.setEnabled(false);
  EXPECT_FALSE(b->Enabled());
  // A disabled action does not trigger, so it is enabled again before the clicks below are
  // counted.
  action.setEnabled(true);
  // Without a click handler the click runs the action; with one, the handler instead.
  b->Click();
  EXPECT_EQ(triggered.count(), 1);
  int handled = 0;
  QObject::connect(b, &TShineSpeedButton::OnClick, [&] { ++handled; });
  b->Click();
  EXPECT_EQ(triggered.count(), 1);
  EXPECT_EQ(handled, 1);
}

} // namespace
