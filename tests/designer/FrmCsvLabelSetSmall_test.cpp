// Small things on the real designer: the item toggles say that they switch printing, a
// millimetre box takes full-width digits, and Ctrl+Z in a number box undoes the typing first and
// then the layout, as the undo button does.
#include "designerfixture.h"

#include "controls/NumberEdit.h"
#include "controls/ShineSpdBtn.h"
#include "gdi/canvas.h"
#include "label/CardItem.h"
#include "previewform/PLPREVFRM.h"
#include "previewform/plPrintDialog.h"
#include "spooler/printerobject.h"
#include "support/messagescript.h"
#include "support/modalscript.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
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

// A PDF file chosen in the print dialog is remembered: the next dialog offers the name after it
// in its folder (「宛名09.pdf」 → 「宛名10.pdf」), as the README says.
TEST_F(SmallTest, ThePdfNameChosenInThePrintDialogIsRemembered) {
  MessageScript boxes;
  openLayout();
  TPrinter::setPdfFolderFile(SettingsFilePath());
  QDir(root.path()).mkdir(QStringLiteral("out"));
  const QString chosen = root.filePath(QStringLiteral("out/宛名09.pdf"));
  boxes.answer(msgbox::Result::Yes);
  ASSERT_EQ(printThroughPreview(*w, chosen), 1);
  EXPECT_EQ(TPrinter::pdfStartPath(QStringLiteral("ラベル")),
            root.filePath(QStringLiteral("out/宛名10.pdf")));
  TPrinter::setPdfFolderFile(QString());
}

// The undo button shows what Ctrl+Z would do: typing not yet applied in a number box makes it
// enabled, and clicking it takes the typing back first.
TEST_F(SmallTest, TheUndoButtonFollowsWhatCtrlZWouldUndo) {
  MessageScript boxes;
  openLayout();
  ASSERT_FALSE(w->bbtnUndo->isEnabled());
  w->nedtLblUpSp->setFocus();
  const QString shown = w->nedtLblUpSp->text();
  QTest::keyClicks(w->nedtLblUpSp, QStringLiteral("7"));
  ASSERT_NE(w->nedtLblUpSp->text(), shown);
  EXPECT_TRUE(w->bbtnUndo->isEnabled());
  while (w->bbtnUndo->isEnabled())
    QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
  EXPECT_EQ(w->nedtLblUpSp->text(), shown);
  EXPECT_EQ(w->udLblUpSp->Position(), 100);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
}

// A Fit item shows on the card at the size printing shrinks it to: its text no longer than the
// box; without Fit, at its own size.
TEST_F(SmallTest, AFitItemShowsOnTheCardAtTheSizeItPrints) {
  MessageScript boxes;
  openLayout();
  TPaintBoxEL *box = w->pbeFld[1];
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 3));
  ASSERT_EQ(w->FActObj, box);
  w->nedtFldWidth->setFocus();
  typeText(w->nedtFldWidth, QStringLiteral("15"));
  QTest::keyClick(w->nedtFldWidth, Qt::Key_Return);
  ASSERT_EQ(box->width(), 56); // 15 mm at 3.78 card pixels to the millimetre
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  canvas.setFont(box->Font);
  ASSERT_GT(canvas.textExtent(box->Moji).width(), box->width()) << "東京都千代田区 overflows";
  EXPECT_EQ(box->shownPoints(canvas), 10);
  QTest::mouseClick(w->ssbFit, Qt::LeftButton);
  ASSERT_TRUE(box->Fit());
  const int points = box->shownPoints(canvas);
  EXPECT_LT(points, 10);
  gdi::LogFont shown = box->Font;
  shown.height = carditem::cardFontHeight(points);
  canvas.setFont(shown);
  EXPECT_LE(canvas.textExtent(box->Moji).width(), box->width());
  shown.height = carditem::cardFontHeight(points + 1);
  canvas.setFont(shown);
  EXPECT_GT(canvas.textExtent(box->Moji).width(), box->width()) << "the largest size that fits";
}
