/*
 * Checks how the up-down control proposes, accepts and refuses a new position. The tests attach a
 * Recorder, which writes both callbacks into one list, so a single comparison covers their values,
 * their number and their order. Steps come from mouse clicks, from click() or from setPosition().
 */
#include "ui/updown.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The callbacks keep a pointer to this object, so it must be alive and in the same place whenever
// the control steps.
struct Recorder {
  QStringList events;
  bool refuse = false;
  void attach(TUpDown &ud) {
    ud.OnChangingEx = [this](TUpDown *s, bool &allow, int value, TUpDown::Direction) {
      // The proposal comes before the change: Position() is still the old value here and `value`
      // the wanted one.
      events << QStringLiteral("changing %1->%2").arg(s->Position()).arg(value);
      if (refuse)
        allow = false;
    };
    ud.OnClick = [this](TUpDown *s, TUpDown::Button b) {
      events << QStringLiteral("click %1 at %2")
                    .arg(b == TUpDown::Button::Up ? QStringLiteral("up") : QStringLiteral("down"))
                    .arg(s->Position());
    };
  }
};

} // namespace

TEST(UpDown, StepsAndStopsAtLimitsAfterProposingTheValueBeyond) {
  TUpDown ud;
  QLineEdit edit;
  ud.setMin(0);
  ud.setMax(2);
  ud.setAssociate(&edit);
  Recorder r;
  r.attach(ud);
  ud.show();
  QTest::mouseClick(ud.upButton(), Qt::LeftButton);
  QTest::mouseClick(ud.upButton(), Qt::LeftButton);
  QTest::mouseClick(ud.upButton(), Qt::LeftButton);
  EXPECT_EQ(ud.Position(), 2);
  EXPECT_EQ(edit.text(), QStringLiteral("2"));
  // The third click proposes 3 although the maximum is 2; the position stays at 2, yet the click
  // is still reported.
  EXPECT_EQ(r.events, (QStringList{"changing 0->1", "click up at 1", "changing 1->2", "click up at 2",
                                   "changing 2->3", "click up at 2"}));
}

TEST(UpDown, RefusedChangeKeepsPositionButStillClicks) {
  TUpDown ud;
  QLineEdit edit;
  ud.setMax(10);
  ud.setAssociate(&edit);
  // Set before the recorder is attached, so this change leaves no event in the list.
  ud.setPosition(5);
  Recorder r;
  r.attach(ud);
  r.refuse = true;
  ud.click(TUpDown::Button::Down);
  EXPECT_EQ(ud.Position(), 5);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  EXPECT_EQ(r.events, (QStringList{"changing 5->4", "click down at 5"}));
}

TEST(UpDown, PositionFromCodeAsksOnlyWhenItDiffersAndIsNotClamped) {
  TUpDown ud;
  ud.setMax(500);
  Recorder r;
  r.attach(ud);
  // The position is already 0, so nothing is asked.
  ud.setPosition(0);
  EXPECT_TRUE(r.events.isEmpty());
  // 510 lies above the maximum of 500 and is kept, unlike a step by button, which stops at the
  // limit.
  ud.setPosition(510);
  EXPECT_EQ(ud.Position(), 510);
  r.refuse = true;
  ud.setPosition(0);
  EXPECT_EQ(ud.Position(), 510);
  EXPECT_EQ(r.events, (QStringList{"changing 0->510", "changing 510->0"}));
}
