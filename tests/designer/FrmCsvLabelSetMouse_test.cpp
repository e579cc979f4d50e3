// Laying out by hand on the real designer window: presses, drags and keys at exact pixels.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "ui/screencursor.h"
#include "support/messagescript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Opens the real designer on two known items, one horizontal and one vertical, and drives it with
// synthetic mouse and key events. The tests first call openLayout(), or save a layout of their own
// and call open(), then send press, moveTo and release to a box and read the window's state and
// the box's geometry. The order matters: a press chooses between moving and resizing, the moves
// that follow act on that choice, and the release clears it.
class LayoutTest : public DesignerTest {
protected:
  std::unique_ptr<TFrmCsvLabelSet> w;
  MessageScript boxes;

  // A designer with item 1 horizontal and item 2 vertical, both visible; card 367 x 175.
  void openLayout() {
    writeCsv(QStringLiteral("東京都千代田区,山田太郎\r\n"));
    // The three numbers before the last flag are top, left and length: item 1 lies at x 40, y 20
    // and is 100 wide. In item 2, whose third value makes it vertical, the length is the height,
    // 100 from top 10.
    CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 20, 40, 100, true};
    CardFlds[2] = {QStringLiteral("@IPAGothic"), 10, true, false, false, false, 0, 10, 200, 100, true};
    ASSERT_TRUE(SaveLabelSettings());
    w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The limits in the tests, such as 367 - 100 or 175 - 10 - 1, are worked out from this card
    // size, so another size would make them wrong.
    ASSERT_EQ(w->pnlCard->size(), QSize(367, 175));
  }
  TPaintBoxEL *box(int n) { return w->pbeFld[n]; }

  // Points are in the box's own coordinates, not the card's. Once the box has moved, the same
  // point lies elsewhere on the card.
  void press(TPaintBoxEL *b, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(b, button, Qt::NoModifier, at);
  }
  void moveTo(TPaintBoxEL *b, QPoint at) { QTest::mouseMove(b, at); }
  void release(TPaintBoxEL *b, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(b, button, Qt::NoModifier, at);
  }
};

} // namespace

TEST_F(LayoutTest, PressZonesChooseResizeOrMove) {
  openLayout();
  struct Case {
    int n;
    QPoint at;
    // 0 is no resizing, 1 the left or top edge, 2 the right or bottom edge. A horizontal box sets
    // only hrsz and a vertical one only vrsz.
    int hrsz, vrsz;
    bool drag;
  } cases[] = {
      {1, {3, 5}, 1, 0, false},   // 3 px from the left edge
      {1, {97, 5}, 2, 0, false},  // width - X = 3 < 5
      {1, {50, 5}, 0, 0, true},   // the body
      {2, {5, 3}, 0, 1, false},   // a vertical box: top edge
      {2, {5, 97}, 0, 2, false},  // bottom edge
      {2, {5, 50}, 0, 0, true},
  };
  for (const Case &c : cases) {
    press(box(c.n), c.at);
    EXPECT_EQ(w->isHRsz, c.hrsz) << c.n << " at " << c.at.x() << "," << c.at.y();
    EXPECT_EQ(w->isVRsz, c.vrsz);
    EXPECT_EQ(w->isDrag, c.drag);
    EXPECT_EQ(w->FActObj, box(c.n));
    // The press hands the focus to edtDummy, the widget to which the arrow keys are sent in the
    // nudging test.
    EXPECT_EQ(QApplication::focusWidget(), w->edtDummy);
    release(box(c.n), c.at);
    EXPECT_FALSE(w->isDrag);
    // The window is shared by all the cases, so a mode left over from one would spoil the next.
    EXPECT_EQ(w->isHRsz + w->isVRsz, 0);
  }
  // A postal box has no resizable edge.
  box(1)->Post = true;
  // 1 px from the left edge would start a resize on an ordinary horizontal box; here it must start
  // a move.
  press(box(1), {1, 5});
  EXPECT_TRUE(w->isDrag);
  EXPECT_EQ(w->isHRsz, 0);
  release(box(1), {1, 5});
}

TEST_F(LayoutTest, DraggingStopsFlushAtTheCardEdge) {
  openLayout();
  const QRect before = box(1)->geometry(); // 40, 20, 100 wide
  press(box(1), {50, 5});
  moveTo(box(1), {60, 7}); // by (10, 2)
  EXPECT_EQ(box(1)->pos(), before.topLeft() + QPoint(10, 2));
  // Far to the right: the box stops flush with the card's right edge.
  moveTo(box(1), {50 + 500, 5});
  EXPECT_EQ(box(1)->x(), 367 - box(1)->width());
  // The pointer's y is 5 again, as at the press, and the box already lies 2 lower, so there is no
  // further vertical movement.
  EXPECT_EQ(box(1)->y(), before.y() + 2);
  release(box(1), {50, 5});
  EXPECT_EQ(box(1)->width(), before.width());
}

TEST_F(LayoutTest, WideningPastTheEdgeStopsForTheRestOfThePress) {
  openLayout();
  box(1)->move(250, 20); // right edge at 350 of 367
  press(box(1), {98, 5});
  moveTo(box(1), {108, 5});
  EXPECT_EQ(box(1)->width(), 110);
  // 22 px beyond the last point: 250 + 110 + 22 = 382, over 367. The step is refused whole, so the
  // width stays 110 instead of growing to the edge, and the resize mode ends.
  moveTo(box(1), {130, 5}); // would end at 382
  EXPECT_EQ(box(1)->width(), 110);
  EXPECT_EQ(w->isHRsz, 0);
  // This would give a width of 102 if the resize were still on.
  moveTo(box(1), {100, 5}); // back inside: still nothing
  EXPECT_EQ(box(1)->width(), 110);
  EXPECT_EQ(box(1)->x(), 250);
  release(box(1), {100, 5});
}

TEST_F(LayoutTest, ResizingAtTheLeftMovesTheLeftEdge) {
  openLayout();
  press(box(1), {2, 5});
  moveTo(box(1), {-8, 5}); // 10 to the left
  // The left edge goes from 40 to 30 and the width from 100 to 110, so the right edge stays where
  // it was.
  EXPECT_EQ(box(1)->geometry().left(), 30);
  EXPECT_EQ(box(1)->width(), 110);
  release(box(1), {-8, 5});
}

TEST_F(LayoutTest, LengtheningAVerticalBoxPastTheBottom) {
  openLayout();
  ASSERT_EQ(box(2)->geometry().top(), 10);
  ASSERT_EQ(box(2)->height(), 100);
  press(box(2), {5, 98});
  moveTo(box(2), {5, 108});
  EXPECT_EQ(box(2)->height(), 110);
  moveTo(box(2), {5, 200}); // past the card's bottom (175)
  // Unlike widening, which keeps the last good width, this fills the card down to one pixel short
  // of its bottom: 164. The mode ends here too, so the next move changes nothing.
  EXPECT_EQ(box(2)->height(), 175 - 10 - 1);
  EXPECT_EQ(w->isVRsz, 0);
  moveTo(box(2), {5, 120});
  EXPECT_EQ(box(2)->height(), 164);
  release(box(2), {5, 120});
}

TEST_F(LayoutTest, MinimumLengthsAreKept) {
  openLayout();
  // A horizontal box no narrower than 10.
  press(box(1), {98, 5});
  moveTo(box(1), {98 - 85, 5}); // width 15
  EXPECT_EQ(box(1)->width(), 15);
  // 15 - 6 = 9 is under the minimum of 10. The step is dropped, not cut to fit, so the width stays
  // 15. The vertical box below does the same: 16 - 2 = 14 is under 15.
  moveTo(box(1), {13 - 6, 5}); // would be 9
  EXPECT_EQ(box(1)->width(), 15);
  release(box(1), {7, 5});
  // A vertical box no shorter than 15.
  press(box(2), {5, 98});
  moveTo(box(2), {5, 98 - 84}); // height 16
  EXPECT_EQ(box(2)->height(), 16);
  moveTo(box(2), {5, 14 - 2}); // would be 14
  EXPECT_EQ(box(2)->height(), 16);
  release(box(2), {5, 12});
}

TEST_F(LayoutTest, RightButtonSelectsWithoutMoving) {
  openLayout();
  ASSERT_EQ(w->FActObj, box(1));
  const QRect before = box(2)->geometry();
  press(box(2), {5, 50}, Qt::RightButton);
  EXPECT_EQ(w->FActObj, box(2));
  // The selected box is outlined in blue and the one that lost the selection goes back to grey.
  EXPECT_EQ(box(2)->LineColor, QColor(0, 0, 255));
  EXPECT_EQ(box(1)->LineColor, QColor(128, 128, 128));
  EXPECT_EQ(w->lblFld->text(), QStringLiteral("項目２"));
  EXPECT_TRUE(w->ssbTate->Down());
  // The right button is still down, so this would be a drag of (20, 20) with the left one.
  QTest::mouseMove(box(2), {25, 70});
  EXPECT_EQ(box(2)->geometry(), before);
  release(box(2), {25, 70}, Qt::RightButton);
}

TEST_F(LayoutTest, ArrowKeysNudgeOnlyWhenTheBoxStaysOnTheCard) {
  openLayout();
  box(1)->move(367 - 100 - 3, 20); // 3 px from the right edge
  press(box(1), {50, 5});
  release(box(1), {50, 5});
  // Ctrl steps by 5: 264 + 5 + 100 = 369 is past 367, so the key does nothing and the box is not
  // pulled to the edge. The plain key steps by 1 and still fits.
  QTest::keyClick(w->edtDummy, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(box(1)->x(), 264);
  QTest::keyClick(w->edtDummy, Qt::Key_Right);
  EXPECT_EQ(box(1)->x(), 265);
  QTest::keyClick(w->edtDummy, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(box(1)->x(), 260);
  QTest::keyClick(w->edtDummy, Qt::Key_Down, Qt::ShiftModifier);
  // Shift moves by one pixel, like the plain key.
  EXPECT_EQ(box(1)->y(), 21);
  box(1)->move(260, 3);
  QTest::keyClick(w->edtDummy, Qt::Key_Up, Qt::ControlModifier); // would leave the card
  EXPECT_EQ(box(1)->y(), 3);
  QTest::keyClick(w->edtDummy, Qt::Key_Up);
  EXPECT_EQ(box(1)->y(), 2);
}

TEST_F(LayoutTest, ItemButtonsShowHideAndSelect) {
  openLayout();
  QTest::mouseClick(w->ssbFld[3], Qt::LeftButton);
  EXPECT_TRUE(box(3)->isVisibleTo(w->pnlCard));
  EXPECT_EQ(w->FActObj, box(3));
  EXPECT_EQ(w->lblFld->text(), QStringLiteral("項目３"));
  // Releasing the selected box's button selects the first visible box.
  QTest::mouseClick(w->ssbFld[3], Qt::LeftButton);
  EXPECT_FALSE(box(3)->isVisibleTo(w->pnlCard));
  EXPECT_EQ(w->FActObj, box(1));
  // Releasing the last ones disables the tools and releases their buttons.
  QTest::mouseClick(w->ssbFld[1], Qt::LeftButton);
  EXPECT_EQ(w->FActObj, box(2));
  QTest::mouseClick(w->ssbFld[2], Qt::LeftButton);
  EXPECT_EQ(w->FActObj, nullptr);
  EXPECT_FALSE(w->cmbFldFont->isEnabled());
  EXPECT_FALSE(w->ssbTate->isEnabled());
  // Item 2, the last one selected, is vertical, so its button was down and has to be released
  // along with the selection.
  EXPECT_FALSE(w->ssbTate->Down());
  EXPECT_FALSE(w->ssbLeft->Down());
  // Pressing one again enables them and selects it.
  QTest::mouseClick(w->ssbFld[3], Qt::LeftButton);
  EXPECT_TRUE(w->cmbFldFont->isEnabled());
  EXPECT_EQ(w->FActObj, box(3));
}

TEST_F(LayoutTest, ItalicAndFitExcludeEachOther) {
  openLayout();
  QTest::mouseClick(w->ssbIta, Qt::LeftButton);
  EXPECT_TRUE(box(1)->Ita());
  // Each of the two switches the other off, in the box and on its button, whichever is pressed
  // second.
  QTest::mouseClick(w->ssbFit, Qt::LeftButton);
  EXPECT_TRUE(box(1)->Fit());
  EXPECT_FALSE(box(1)->Ita());
  EXPECT_FALSE(w->ssbIta->Down());
  QTest::mouseClick(w->ssbIta, Qt::LeftButton);
  EXPECT_TRUE(box(1)->Ita());
  EXPECT_FALSE(box(1)->Fit());
  QTest::mouseClick(w->ssbBold, Qt::LeftButton);
  EXPECT_TRUE(box(1)->Bold());
  EXPECT_EQ(box(1)->Font.weight, 700);
  QTest::mouseClick(w->ssbRight, Qt::LeftButton);
  EXPECT_EQ(box(1)->Alignment(), TAlignment::taRightJustify);
  EXPECT_FALSE(w->ssbLeft->Down());
}

TEST_F(LayoutTest, SizeNotInTheListShowsNoneAndBecomesNine) {
  writeCsv(QStringLiteral("a\r\n"));
  CardFlds[1] = {QStringLiteral("No Such Face"), 7, false, false, false, false, 0, 20, 40, 100, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  EXPECT_EQ(w->cmbFontSize->currentIndex(), -1);
  EXPECT_EQ(w->cmbFldFont->currentIndex(), -1);
  // Changing one attribute is enough to replace the unlisted size 7 with 9, while the unlisted
  // face name is kept.
  QTest::mouseClick(w->ssbBold, Qt::LeftButton);
  EXPECT_EQ(box(1)->FontSize, 9);
  EXPECT_EQ(box(1)->Font.faceName, QStringLiteral("No Such Face"));
}

TEST_F(LayoutTest, VerticalOnAndOffReturnsTheBox) {
  openLayout();
  const QRect before = box(1)->geometry();
  const QString face = box(1)->Font.faceName;
  ASSERT_EQ(w->cmbFldFont->currentText(), QStringLiteral("IPAGothic"));
  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  EXPECT_TRUE(box(1)->Tate());
  // Vertical text uses the face name with @ in front; turning back takes it off again.
  EXPECT_EQ(box(1)->Font.faceName, QStringLiteral("@IPAGothic"));
  EXPECT_EQ(box(1)->height(), before.width());
  EXPECT_EQ(box(1)->width(), before.height()); // the same font gives the same thickness
  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  EXPECT_FALSE(box(1)->Tate());
  EXPECT_EQ(box(1)->Font.faceName, face);
  // The position returns as well, because vertical the box ends at 20 + 100 = 120, well inside the
  // card's 175, and does not have to be pulled up.
  EXPECT_EQ(box(1)->geometry(), before);
}

TEST_F(LayoutTest, TurningVerticalNearTheBottomPullsTheBoxUp) {
  openLayout();
  box(1)->move(40, 150); // 100 long: vertical it would end at 250
  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  EXPECT_EQ(box(1)->height(), 100);
  // 74, which leaves the same one pixel at the bottom as lengthening does.
  EXPECT_EQ(box(1)->y(), 175 - 100 - 1);
}

TEST_F(LayoutTest, CursorsFollowTheEdgesAndComeBack) {
  openLayout();
  // Taken before the pointer touches a box, since hovering alone already changes the cursor.
  const Qt::CursorShape before = screenCursor();
  moveTo(box(1), {2, 5});
  EXPECT_EQ(screenCursor(), Qt::SizeHorCursor);
  moveTo(box(1), {50, 5});
  EXPECT_EQ(screenCursor(), Qt::PointingHandCursor);
  moveTo(box(2), {5, 97});
  EXPECT_EQ(screenCursor(), Qt::SizeVerCursor);
  press(box(1), {50, 5});
  EXPECT_EQ(screenCursor(), Qt::ClosedHandCursor);
  release(box(1), {50, 5});
  // The release brings back the cursor from before the hovering, not the pointing hand, although
  // the pointer is still over the box.
  EXPECT_EQ(screenCursor(), before);
}
