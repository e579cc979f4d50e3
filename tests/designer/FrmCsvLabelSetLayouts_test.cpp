// Named and ready layouts in the designer, through its real controls: a layout saved under a
// typed name and opened again after a change, one step that 元に戻す takes back; the ready
// postcard layout opened over a file with a header, its columns found by name; the paper of the
// previous layout back by undo; names that cannot be saved refused.
#include "designerfixture.h"

#include "label/NamedLayouts.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LayoutsTest : public TwoItemDesignerTest {
protected:
  void chooseLayout(const QString &name) { typeText(w->cmbLayout->lineEdit(), name); }
  // Item 1 selected by a click and moved one pixel down by the arrow key.
  void nudgeItem1() {
    QTest::mousePress(w->pbeFld[1], Qt::LeftButton, {}, QPoint(50, 5));
    QTest::mouseRelease(w->pbeFld[1], Qt::LeftButton, {}, QPoint(50, 5));
    QTest::keyClick(w->edtDummy, Qt::Key_Down);
  }
  // The office printer with はがき among its papers.
  static void postcardPrinter() {
    FakePrinter office;
    office.name = QStringLiteral("Office");
    office.papers.append({43, QStringLiteral("はがき"), 1000, 1480});
    Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  }
};

} // namespace

TEST_F(LayoutsTest, ASavedLayoutOpensAgainAsOneStep) {
  MessageScript boxes;
  openLayout();
  const label::LabelLayout saved = w->windowSettings();
  chooseLayout(QStringLiteral("年賀状"));
  QTest::mouseClick(w->bbtnLayoutSave, Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(namedlayouts::path(QStringLiteral("年賀状"))));
  // After the ready layouts this sheet's labels can take: the card, labels across (the labels
  // of 46 mm are too low for columns), and those of the envelopes and the 往復はがき, each on its
  // own paper.
  QStringList listed;
  for (int i = 0; i < w->cmbLayout->count(); ++i)
    listed << w->cmbLayout->itemText(i);
  EXPECT_EQ(listed,
            (QStringList{QStringLiteral("はがき宛名（縦書き）"), QStringLiteral("宛名ラベル（横書き）"),
                         QStringLiteral("長形3号（縦書き）"), QStringLiteral("長形4号（縦書き）"),
                         QStringLiteral("角形2号（縦書き）"), QStringLiteral("角形2号（横書き）"),
                         QStringLiteral("往復はがき（宛名面）"), QStringLiteral("年賀状")}));
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();

  // Item 1 moved, then the saved layout opened: the item is back where it was saved.
  nudgeItem1();
  const label::LabelLayout moved = w->windowSettings();
  ASSERT_NE(moved, saved);
  chooseLayout(QStringLiteral("年賀状"));
  QTest::mouseClick(w->bbtnLayoutOpen, Qt::LeftButton);
  EXPECT_EQ(w->windowSettings(), saved);
  EXPECT_EQ(w->pbeFld[1]->y(), saved.Flds[1].Top);
  // One step: undone, the moved layout is back; redone, the saved one.
  QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
  EXPECT_EQ(w->windowSettings(), moved);
  QTest::mouseClick(w->bbtnRedo, Qt::LeftButton);
  EXPECT_EQ(w->windowSettings(), saved);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();

  // Saving over it asks first; No leaves the file as it was.
  const QByteArray before = readBytes(namedlayouts::path(QStringLiteral("年賀状")));
  nudgeItem1();
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(w->bbtnLayoutSave, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("レイアウト「年賀状」は既にあります。置き換えますか？")});
  EXPECT_EQ(readBytes(namedlayouts::path(QStringLiteral("年賀状"))), before);
}

TEST_F(LayoutsTest, TheReadyPostcardLayoutTakesTheColumnsByNameAndUndoGivesTheLabelsBack) {
  writeCsv(QStringLiteral("郵便番号,住所1,住所2,氏名,連名,敬称\r\n"
                          "100-0005,東京都千代田区丸の内,丸の内ビル,山田　太郎,山田　花子,\r\n"));
  CsvHead = true;
  ASSERT_TRUE(SaveCsvSettings());
  postcardPrinter();
  MessageScript boxes;
  w = open();
  const label::LabelLayout labels = w->windowSettings();
  ASSERT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
  chooseLayout(QStringLiteral("はがき宛名（縦書き）"));
  QTest::mouseClick(w->bbtnLayoutOpen, Qt::LeftButton);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
  EXPECT_EQ(w->FSheetKey, QStringLiteral("Japan Post/はがき"));
  EXPECT_EQ(w->pnlCard->size(), QSize(378, 559));
  // Items 1, 2, 3 and 6 read 郵便番号, 住所1, 住所2 and 氏名; 会社名 and 部署 none.
  const int fields[] = {1, 2, 3, -1, -1, 4};
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(CsvFld[n], fields[n - 1]) << n;
  EXPECT_EQ(w->itemName(6), QStringLiteral("氏名"));
  EXPECT_EQ(w->pbeFld[6]->Options.JointColumn, 5);
  EXPECT_EQ(w->pbeFld[6]->Options.Honor, Honorific::FromColumn);
  EXPECT_EQ(w->pbeFld[6]->Options.HonorificColumn, 6);
  EXPECT_EQ(w->pbeFld[6]->Options.BlankHonor, Honorific::Sama);
  // The mapping is written as the mapping dialog writes it.
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvFld[6], 4);
  // Undone, the labels on A4 are back as they were.
  QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
  EXPECT_EQ(w->windowSettings(), labels);
}

TEST_F(LayoutsTest, NamesThatCannotBeSavedAreSaid) {
  MessageScript boxes;
  openLayout();
  for (const QString &name : {QStringLiteral("はがき宛名（縦書き）"), QStringLiteral("a/b")}) {
    chooseLayout(name);
    QTest::mouseClick(w->bbtnLayoutSave, Qt::LeftButton);
  }
  EXPECT_EQ(boxes.texts(),
            (QStringList{QStringLiteral("レイアウトを保存できません。\r\n「はがき宛名（縦書き）」: "
                                        "用意されたレイアウトの名前です"),
                         QStringLiteral("レイアウトを保存できません。\r\n「a/b」: 名前に使えない文字があります")}));
  EXPECT_TRUE(namedlayouts::names().isEmpty());
  chooseLayout(QStringLiteral("ない"));
  QTest::mouseClick(w->bbtnLayoutOpen, Qt::LeftButton);
  ASSERT_EQ(boxes.texts().size(), 3);
  EXPECT_TRUE(boxes.texts()[2].startsWith(QStringLiteral("レイアウト「ない」が見つかりません。\r\n")));
}

// Another paper chosen in the sheet list: the layout of the previous paper comes back by undo,
// whether the ready layout was taken or not.
TEST_F(LayoutsTest, UndoOfAPaperChangeBringsThePreviousLayoutBack) {
  postcardPrinter();
  for (const msgbox::Result offer : {msgbox::Result::No, msgbox::Result::Yes}) {
    MessageScript boxes({offer});
    openLayout();
    const label::LabelLayout labels = w->windowSettings();
    typeSheetNumber(*w, QStringLiteral("はがき"));
    ASSERT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
    ASSERT_NE(w->windowSettings(), labels);
    QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
    EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::A4) << int(offer);
    EXPECT_EQ(w->windowSettings(), labels) << int(offer);
    EXPECT_EQ(w->pnlCard->size(), QSize(367, 175)) << int(offer);
    w.reset();
  }
}

// Picked from the list with the arrow keys, a ready layout opens at once as one step; a saved
// one is only chosen, for 「開く」 or to be saved over by 「保存」.
TEST_F(LayoutsTest, AReadyLayoutPickedFromTheListOpensASavedOneWaits) {
  MessageScript boxes;
  openLayout();
  chooseLayout(QStringLiteral("年賀状"));
  QTest::mouseClick(w->bbtnLayoutSave, Qt::LeftButton);
  nudgeItem1();
  const label::LabelLayout mine = w->windowSettings();
  // The list after the save: the ready layouts, then 年賀状, which is the one chosen.
  ASSERT_EQ(w->cmbLayout->currentText(), QStringLiteral("年賀状"));
  QTest::keyClick(w->cmbLayout, Qt::Key_Up); // the last ready one, on a paper of its own
  EXPECT_EQ(w->cmbLayout->currentText(), QStringLiteral("往復はがき（宛名面）"));
  EXPECT_NE(w->windowSettings(), mine);
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::DoublePostcardAddress);
  // The test's printer has no such paper, and says so, as choosing the sheet would.
  ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'\n').toStdString();
  EXPECT_TRUE(boxes.texts()[0].startsWith(
      QStringLiteral("プリンタに用紙「往復はがき（横）」を設定できませんでした。")));
  QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
  EXPECT_EQ(w->windowSettings(), mine);
  // Down again to the saved one: chosen, not opened.
  nudgeItem1();
  const label::LabelLayout moved = w->windowSettings();
  QTest::keyClick(w->cmbLayout, Qt::Key_Down);
  ASSERT_EQ(w->cmbLayout->currentText(), QStringLiteral("年賀状"));
  EXPECT_EQ(w->windowSettings(), moved);
  EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'\n').toStdString();
}
