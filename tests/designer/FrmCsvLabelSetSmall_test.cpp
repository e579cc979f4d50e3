// Small things on the real designer: the item toggles say that they switch printing, a
// millimetre box takes full-width digits, and Ctrl+Z in a number box undoes the typing first and
// then the layout, as the undo button does.
#include "designerfixture.h"

#include "controls/NumberEdit.h"
#include "controls/ShineSpdBtn.h"
#include "support/messagescript.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class SmallTest : public TwoItemDesignerTest {};
} // namespace

TEST_F(SmallTest, ItemTogglesSayTheySwitchPrinting) {
  MessageScript boxes;
  openLayout();
  EXPECT_EQ(w->ssbFld[1]->toolTip(), QStringLiteral("項目１を印刷する・しない（押された状態で印刷）"));
  EXPECT_EQ(w->ssbFld[10]->toolTip(), QStringLiteral("項目10を印刷する・しない（押された状態で印刷）"));
}

TEST_F(SmallTest, AMillimetreBoxTakesFullWidthDigits) {
  MessageScript boxes;
  openLayout();
  w->nedtLblUpSp->setFocus();
  typeText(w->nedtLblUpSp, QStringLiteral("２１．２"));
  EXPECT_EQ(w->nedtLblUpSp->text(), QStringLiteral("21.2"));
  QTest::keyClick(w->nedtLblUpSp, Qt::Key_Return);
  EXPECT_EQ(w->udLblUpSp->Position(), 212);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(SmallTest, CtrlZInANumberBoxUndoesTheTypingFirstThenTheLayout) {
  MessageScript boxes;
  openLayout();
  const auto opened = w->windowSettings();
  w->nedtLblUpSp->setFocus();
  typeText(w->nedtLblUpSp, QStringLiteral("21.2"));
  QTest::keyClick(w->nedtLblUpSp, Qt::Key_Return);
  ASSERT_EQ(w->udLblUpSp->Position(), 212);
  ASSERT_TRUE(w->bbtnUndo->isEnabled());
  // Typing again, not applied: the first Ctrl+Z takes the typing back in the box.
  QTest::keyClicks(w->nedtLblUpSp, QStringLiteral("5"));
  const QString typed = w->nedtLblUpSp->text();
  QTest::keyClick(w->nedtLblUpSp, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(w->nedtLblUpSp->text(), typed);
  EXPECT_EQ(w->udLblUpSp->Position(), 212);
  // Nothing left to undo in the box: Ctrl+Z undoes the margin, as the enabled button would.
  while (w->nedtLblUpSp->isUndoAvailable())
    QTest::keyClick(w->nedtLblUpSp, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(w->nedtLblUpSp, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->windowSettings(), opened);
  EXPECT_FALSE(w->bbtnUndo->isEnabled());
}
