// Undo and redo on the real designer window: every kind of change is one step, taken back and
// taken again exactly; a refused change is no step; undoing to the opened layout leaves nothing
// to save.
#include "designerfixture.h"

#include "controls/NumberEdit.h"
#include "controls/ShineSpdBtn.h"
#include "designer/CardShape.h"
#include "label/LabelGeometry.h"
#include "preview/plPrev.h"
#include "support/messagescript.h"
#include "support/spy.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using Window = TFrmCsvLabelSet;

class UndoTest : public TwoItemDesignerTest {
protected:
  // A key as the user presses it: to the control that has the focus.
  void key(Qt::Key k, Qt::KeyboardModifiers m) {
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w.get(), k, m);
  }
};

// Types `text` into `edit` as a user does, then presses `end`.
void typeInto(QLineEdit *edit, const QString &text, Qt::Key end = Qt::Key_Return) {
  typeText(edit, text);
  QTest::keyClick(edit, end);
}

void drag(TPaintBoxEL *box, QPoint from, const QList<QPoint> &moves) {
  QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, from);
  for (const QPoint &p : moves)
    QTest::mouseMove(box, p);
  QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, moves.isEmpty() ? from : moves.last());
}

} // namespace

TEST_F(UndoTest, EveryKindOfChangeIsOneStepUndoneAndRedoneExactly) {
  const struct {
    const char *name;
    std::function<void(Window &)> act;
  } cases[] = {
      {"drag in three moves",
       [](Window &w) {
         drag(w.pbeFld[1], {50, 5}, {{55, 6}, {60, 7}, {70, 9}});
       }},
      {"resize at the right edge",
       [](Window &w) {
         drag(w.pbeFld[1], {98, 5}, {{108, 5}, {118, 5}});
       }},
      {"resize a vertical box at its top",
       [](Window &w) {
         drag(w.pbeFld[2], {5, 2}, {{5, -8}});
       }},
      {"nudge",
       [](Window &w) {
         drag(w.pbeFld[1], {50, 5}, {});
         QTest::keyClick(w.edtDummy, Qt::Key_Right, Qt::ControlModifier);
       }},
      {"font",
       [](Window &w) {
         w.cmbFldFont->setCurrentIndex(w.cmbFldFont->findText(QStringLiteral("IPAMincho")));
         w.cmbFldFontChange();
       }},
      {"size",
       [](Window &w) {
         w.cmbFontSize->setCurrentIndex(w.cmbFontSize->findText(QStringLiteral("20")));
         w.cmbFontSizeChange();
       }},
      {"bold", [](Window &w) { QTest::mouseClick(w.ssbBold, Qt::LeftButton); }},
      {"italic", [](Window &w) { QTest::mouseClick(w.ssbIta, Qt::LeftButton); }},
      {"alignment", [](Window &w) { QTest::mouseClick(w.ssbRight, Qt::LeftButton); }},
      {"vertical writing", [](Window &w) { QTest::mouseClick(w.ssbTate, Qt::LeftButton); }},
      {"fit", [](Window &w) { QTest::mouseClick(w.ssbFit, Qt::LeftButton); }},
      {"show an item", [](Window &w) { QTest::mouseClick(w.ssbFld[3], Qt::LeftButton); }},
      {"hide the selected item", [](Window &w) { QTest::mouseClick(w.ssbFld[1], Qt::LeftButton); }},
      {"columns", [](Window &w) { w.udLblCol->click(TUpDown::Button::Up); }},
      {"margin clicked", [](Window &w) { w.udLblLefSp->click(TUpDown::Button::Up); }},
      {"margin typed", [](Window &w) { typeInto(w.nedtLblUpSp, QStringLiteral("21.2")); }},
      {"offset clicked", [](Window &w) { w.spbOfsetRight->Click(); }},
      {"offset typed", [](Window &w) { typeInto(w.nedtOfsetY, QStringLiteral("-3.4")); }},
      {"box position typed", [](Window &w) { typeInto(w.nedtFldLeft, QStringLiteral("21.2")); }},
      {"sheet chosen by its number",
       [](Window &w) { typeInto(w.cmbSheetNo->lineEdit(), QStringLiteral("28919")); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MessageScript boxes;
    openLayout();
    const Window::TLabelSettings opened = w->windowSettings();
    EXPECT_FALSE(w->bbtnUndo->isEnabled());
    c.act(*w);
    const Window::TLabelSettings changed = w->windowSettings();
    ASSERT_FALSE(changed == opened);
    EXPECT_EQ(w->FHistory.undoCount(), 1u);
    EXPECT_TRUE(w->bbtnUndo->isEnabled());
    EXPECT_FALSE(w->bbtnRedo->isEnabled());

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(w->windowSettings() == opened);
    EXPECT_EQ(w->udLblTateSp->Position(), opened.TateSp);
    EXPECT_TRUE(w->bbtnRedo->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(w->windowSettings() == changed);
    QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
    EXPECT_TRUE(w->windowSettings() == opened);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->windowSettings() == changed);
    QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);

    // Back at the layout as opened there is nothing to save: closing asks nothing.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
  }
}

// A role and its option are two steps: undoing the option keeps the role, undoing again the
// layout as opened.
TEST_F(UndoTest, ARoleAndItsOptionAreStepsOfTheirOwn) {
  const struct {
    const char *name;
    ItemRole role;
    std::function<void(Window &)> option;
  } cases[] = {
      {"honorific", ItemRole::Name,
       [](Window &w) {
         w.cmbHonorific->setCurrentIndex(1);
         emit w.cmbHonorific->activated(1);
       }},
      {"連名", ItemRole::Name,
       [](Window &w) {
         w.cmbJoint->setCurrentIndex(2);
         emit w.cmbJoint->activated(2);
       }},
      {"fixed text", ItemRole::FixedText,
       [](Window &w) { typeInto(w.edtFixedText, QStringLiteral("shinten")); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MessageScript boxes;
    openLayout();
    const Window::TLabelSettings opened = w->windowSettings();
    w->cmbFldRole->setCurrentIndex(int(c.role));
    emit w->cmbFldRole->activated(int(c.role));
    const Window::TLabelSettings withRole = w->windowSettings();
    ASSERT_FALSE(withRole == opened);
    c.option(*w);
    ASSERT_FALSE(w->windowSettings() == withRole);
    EXPECT_EQ(w->FHistory.undoCount(), 2u);
    w->Undo();
    EXPECT_TRUE(w->windowSettings() == withRole);
    w->Undo();
    EXPECT_TRUE(w->windowSettings() == opened);
    w->close();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
  }
}

TEST_F(UndoTest, TheCardTheSelectionAndTheToolsFollowAnUndo) {
  MessageScript boxes;
  openLayout();
  QTest::mouseClick(w->ssbTate, Qt::LeftButton); // item 1 turns vertical
  ASSERT_TRUE(w->pbeFld[1]->Tate());
  w->udLblCol->click(TUpDown::Button::Up); // 3 columns: a narrower card
  ASSERT_EQ(w->pnlCard->width(), 245);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->pnlCard->width(), 367);
  EXPECT_EQ(LblWidth, 970);
  EXPECT_EQ(w->nedtLblW->text(), QStringLiteral("97.0"));
  EXPECT_EQ(w->nedtLblCol->text(), QStringLiteral("2"));
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(w->pbeFld[1]->Tate());
  EXPECT_FALSE(w->ssbTate->Down());
  EXPECT_EQ(w->FActObj, w->pbeFld[1]);
  EXPECT_EQ(w->pbeFld[1]->geometry().topLeft(), QPoint(40, 20));
  EXPECT_EQ(w->pbeFld[1]->width(), 100);
  EXPECT_EQ(w->cmbFldFont->currentText(), QStringLiteral("IPAGothic"));

  // Hiding the selected item and undoing shows it again, its button down.
  QTest::mouseClick(w->ssbFld[1], Qt::LeftButton);
  ASSERT_FALSE(w->pbeFld[1]->isVisibleTo(w->pnlCard));
  QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
  EXPECT_TRUE(w->pbeFld[1]->isVisibleTo(w->pnlCard));
  EXPECT_TRUE(w->ssbFld[1]->Down());
  // A new step drops what could be redone.
  EXPECT_TRUE(w->FHistory.canRedo());
  w->spbOfsetDown->Click();
  EXPECT_FALSE(w->FHistory.canRedo());
  EXPECT_FALSE(w->bbtnRedo->isEnabled());
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(UndoTest, ARefusedGeometryChangeIsNoStep) {
  MessageScript boxes;
  openLayout();
  const QString refused = QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。");
  // Pressing a box and letting go without moving it changes nothing, nor does a drag that ends
  // where it began.
  drag(w->pbeFld[1], {50, 5}, {});
  drag(w->pbeFld[1], {50, 5}, {{60, 5}, {40, 5}}); // back by 10 inside the moved box
  EXPECT_EQ(w->FHistory.undoCount(), 0u);
  // 43.4 mm between six rows leaves labels of 100 tenth-millimetres, just the vertical box's 100
  // pixels; the card of 38 pixels then shortens the box, so 49.4 mm is taken next: labels of 50,
  // the least a label may be. One more tenth, clicked or typed, is refused.
  typeInto(w->nedtLblTateSp, QStringLiteral("43.4"));
  ASSERT_EQ(LblHeight, 100);
  typeInto(w->nedtLblTateSp, QStringLiteral("49.4"));
  ASSERT_EQ(w->udLblTateSp->Position(), 494);
  ASSERT_EQ(LblHeight, 50);
  ASSERT_EQ(w->FHistory.undoCount(), 2u);
  w->udLblTateSp->click(TUpDown::Button::Up);
  typeInto(w->nedtLblTateSp, QStringLiteral("50"));
  EXPECT_EQ(boxes.texts(), (QStringList{refused, refused}));
  EXPECT_EQ(w->udLblTateSp->Position(), 494);
  EXPECT_EQ(w->nedtLblTateSp->text(), QStringLiteral("49.4"));
  EXPECT_EQ(w->FHistory.undoCount(), 2u);
  // Taking the steps back restores the box that the smaller card had shortened.
  w->Undo();
  EXPECT_EQ(w->udLblTateSp->Position(), 434);
  EXPECT_EQ(w->pbeFld[2]->height(), 38);
  w->Undo();
  EXPECT_EQ(w->pbeFld[2]->height(), 100);
  EXPECT_EQ(w->pnlCard->height(), 175);
}

TEST_F(UndoTest, AHundredAndFiftyNudgesAreAllTakenBack) {
  MessageScript boxes;
  openLayout();
  const Window::TLabelSettings opened = w->windowSettings();
  drag(w->pbeFld[1], {50, 5}, {});
  for (int i = 0; i < 150; ++i)
    QTest::keyClick(w->edtDummy, i % 2 ? Qt::Key_Down : Qt::Key_Right);
  EXPECT_EQ(w->pbeFld[1]->pos(), QPoint(40 + 75, 20 + 75));
  EXPECT_EQ(w->FHistory.undoCount(), 150u);
  for (int i = 0; i < 150; ++i)
    w->Undo();
  EXPECT_TRUE(w->windowSettings() == opened);
  EXPECT_FALSE(w->bbtnUndo->isEnabled());
  w->close();
  EXPECT_TRUE(boxes.shown().isEmpty());
}

namespace {

// What the 「ラベル設定」 tab shows: every edit's text and its up-down's position.
QStringList labelTab(const Window &w) {
  QStringList shown;
  const std::pair<TNumberEdit *, TUpDown *> edits[] = {
      {w.nedtLblCol, w.udLblCol},       {w.nedtLblRow, w.udLblRow},
      {w.nedtLblUpSp, w.udLblUpSp},     {w.nedtLblBotSp, w.udLblBotSp},
      {w.nedtLblLefSp, w.udLblLefSp},   {w.nedtLblRigSp, w.udLblRigSp},
      {w.nedtLblTateSp, w.udLblTateSp}, {w.nedtLblYokoSp, w.udLblYokoSp}};
  for (const auto &[edit, ud] : edits)
    shown << edit->objectName() + u'=' + edit->text() + u'/' + QString::number(ud->Position());
  shown << w.nedtLblH->text() << w.nedtLblW->text() << w.cmbSheetMaker->currentText()
        << w.cmbSheetNo->currentText();
  return shown;
}

// The outline page as it would print: its label outlines drawn as ellipses or as rectangles.
SpyLog outlinePage(Window &w) {
  EXPECT_TRUE(w.PrepareOutlineJob());
  Picture *pic = w.plPrev1->GetMetaImage(1);
  return pic ? spyPicture(*pic, w.plPrev1->ViewWidth(), w.plPrev1->ViewHeight()) : SpyLog{};
}

} // namespace

// An undone sheet change is undone on the screen as well: every value of the label tab (the
// gaps too) shows the restored sheet, and the card and the outline print take its shape again.
TEST_F(UndoTest, UndoingASheetRestoresWhatIsShown) {
  MessageScript boxes;
  openLayout();
  const QStringList opened = labelTab(*w);
  ASSERT_EQ(w->shpCard->shape(), labelsheets::Shape::Rect);
  ASSERT_TRUE(outlinePage(*w).ellipses.empty());

  // 3 x 4 round labels of 60 mm with gaps of 7.0 mm both ways.
  typeInto(w->cmbSheetNo->lineEdit(), QStringLiteral("GB3020"));
  ASSERT_EQ(w->FSheetKey, QStringLiteral("Hisago/GB3020"));
  const QStringList round = labelTab(*w);
  ASSERT_NE(round, opened);
  ASSERT_EQ(w->shpCard->shape(), labelsheets::Shape::Round);
  ASSERT_EQ(outlinePage(*w).ellipses.size(), 12u);
  // One row fewer by hand: the sheet is left, its labels are rectangles again.
  w->udLblRow->click(TUpDown::Button::Down);
  const QStringList byHand = labelTab(*w);
  ASSERT_EQ(w->shpCard->shape(), labelsheets::Shape::Rect);

  w->Undo();
  EXPECT_EQ(labelTab(*w), round);
  EXPECT_EQ(w->shpCard->shape(), labelsheets::Shape::Round);
  EXPECT_EQ(w->pnlCard->size(), QSize(labelgeo::tenthMmToCard(600), labelgeo::tenthMmToCard(600)));
  EXPECT_EQ(outlinePage(*w).ellipses.size(), 12u);
  w->Undo();
  EXPECT_EQ(labelTab(*w), opened);
  EXPECT_EQ(w->shpCard->shape(), labelsheets::Shape::Rect);
  EXPECT_EQ(w->pnlCard->size(), QSize(367, 175));
  EXPECT_TRUE(outlinePage(*w).ellipses.empty());
  w->Redo();
  EXPECT_EQ(labelTab(*w), round);
  EXPECT_EQ(w->shpCard->shape(), labelsheets::Shape::Round);
  EXPECT_EQ(outlinePage(*w).ellipses.size(), 12u);
  w->Redo();
  EXPECT_EQ(labelTab(*w), byHand);
  EXPECT_EQ(w->shpCard->shape(), labelsheets::Shape::Rect);
  EXPECT_TRUE(outlinePage(*w).ellipses.empty());
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
}
