// Postcards in the designer, driven through its real controls: choosing はがき gives the paper to
// the geometry, the card, the printer and the settings file; a value changed by hand keeps the
// paper; a printer without postcards is said; the ready address layout, offered on choosing,
// puts every item with its role; the 郵便番号枠 tick belongs to postal-code items.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "designer/CardShape.h"
#include "designer/LabelSheets.h"
#include "designer/PostcardLayout.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types a number into the product box and presses Enter, as an input method commits kana.
void type(TFrmCsvLabelSet &w, const QString &number) {
  QLineEdit *edit = w.cmbSheetNo->lineEdit();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar c : number)
    if (c.unicode() < 0x80)
      QTest::keyClick(edit, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  QTest::keyClick(edit, Qt::Key_Return);
}

const QString Offer = QStringLiteral("「はがき宛名（縦書き）」の配置にしますか？\r\n"
                                     "今の項目の配置は置き換えられます。");

class PostcardTest : public DesignerTest {
protected:
  // The office printer with はがき among its papers.
  void usePrinter(bool postcards) {
    FakePrinter office;
    office.name = QStringLiteral("Office");
    if (postcards)
      office.papers.append({43, QStringLiteral("はがき"), 1000, 1480});
    Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  }
};

} // namespace

TEST_F(PostcardTest, ChoosingHagakiGivesThePaperToTheCardThePrinterAndTheFile) {
  usePrinter(true);
  writeCsv(QStringLiteral("123-4567,東京都\r\n"));
  ASSERT_TRUE(SaveCsvSettings()); // read again by the second opening
  QSize first;
  {
    MessageScript boxes({msgbox::Result::No, msgbox::Result::Yes});
    auto w = open();
    EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
    EXPECT_FALSE(w->shpCard->postBoxes());
    first = w->size();
    type(*w, QStringLiteral("はがき"));
    // The window grows until the card shows whole, as far as the screen lets it.
    const QSize room = w->screen()->availableSize();
    EXPECT_GT(w->height(), first.height());
    EXPECT_TRUE(w->pnlCardBase->height() >= w->pnlCard->height() || w->height() == room.height())
        << w->pnlCardBase->height() << " " << room.height();
    EXPECT_EQ(w->FSheetKey, QStringLiteral("Japan Post/はがき"));
    EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
    EXPECT_EQ(LblWidth, 1000);
    EXPECT_EQ(LblHeight, 1480);
    EXPECT_EQ(w->pnlCard->size(), QSize(378, 559));
    EXPECT_TRUE(w->shpCard->postBoxes());
    EXPECT_EQ(w->plSetLabel->PaperNumber(), 43);
    EXPECT_EQ(w->plSetLabel->Orientation(), poPortrait);
    EXPECT_EQ(w->lblPaperName->text(), QStringLiteral("はがき"));
    // A margin changed by hand leaves the sheet, not the paper: 5.0 mm off the card's top.
    w->udLblUpSp->setPosition(50);
    EXPECT_EQ(w->FSheetKey, QString());
    EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
    EXPECT_EQ(LblHeight, 1430);
    w->close();
    EXPECT_EQ(boxes.texts(), (QStringList{Offer, QStringLiteral("設定情報を保存しますか？"),
                                          QStringLiteral("正常に保存されました。")}));
  }
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(LabelPaper, QStringLiteral("postcard"));
  EXPECT_EQ(LabelTopSp, 50);

  // Opened again the card is still a postcard; an A4 sheet gives A4 back to the printer.
  MessageScript boxes({msgbox::Result::No});
  auto w = open();
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
  EXPECT_EQ(LblHeight, 1430);
  EXPECT_EQ(LblWidth, 1000);
  EXPECT_GT(w->height(), first.height()); // on opening as well
  EXPECT_TRUE(w->shpCard->postBoxes());
  type(*w, QStringLiteral("28919"));
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
  EXPECT_EQ(LblWidth, 864);
  EXPECT_EQ(LblHeight, 423);
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 9);
  EXPECT_FALSE(w->shpCard->postBoxes());
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// A printer without postcards: the choice is made and the print refused, saying which printer
// and which paper.
TEST_F(PostcardTest, APrinterWithoutPostcardsIsSaid) {
  usePrinter(false);
  writeCsv(QStringLiteral("123-4567,東京都\r\n"));
  MessageScript boxes({msgbox::Result::Ok, msgbox::Result::No});
  auto w = open();
  type(*w, QStringLiteral("はがき"));
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
  EXPECT_FALSE(w->PrepareLabelJob());
  const QString said = QStringLiteral("プリンタに用紙「はがき」を設定できませんでした。\r\n"
                                      "Office: この用紙（100 × 148 ㎜、縦）を使えません。");
  EXPECT_EQ(boxes.texts(), (QStringList{said, Offer, said}));
}

// Accepted, the offer puts the address side's items on the card: the postal code over the
// boxes, the rest vertical, each with its role; every other item hidden.
TEST_F(PostcardTest, TheReadyLayoutPutsEveryItemWithItsRole) {
  usePrinter(true);
  writeCsv(QStringLiteral("123-4567,東京都,千代田区,会社,部署,山田太郎\r\n"));
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  ASSERT_TRUE(SaveCsvSettings());
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  type(*w, QStringLiteral("はがき"));
  EXPECT_EQ(boxes.texts(), QStringList{Offer});
  struct Expected {
    int number;
    ItemRole role;
    bool vertical, postBoxes;
  } expected[] = {
      {1, ItemRole::PostalCode, false, true}, {2, ItemRole::Address, true, false},
      {3, ItemRole::Address, true, false},    {4, ItemRole::Text, true, false},
      {5, ItemRole::Text, true, false},       {6, ItemRole::Name, true, false},
  };
  for (const Expected &e : expected) {
    SCOPED_TRACE(e.number);
    const TPaintBoxEL *box = w->pbeFld[e.number];
    EXPECT_TRUE(box->isVisibleTo(w->pnlCard));
    EXPECT_TRUE(w->ssbFld[e.number]->Down());
    EXPECT_EQ(box->Role, e.role);
    EXPECT_EQ(box->RoleColumn, e.number);
    EXPECT_EQ(box->Tate(), e.vertical);
    EXPECT_EQ(box->PostBoxes, e.postBoxes);
    EXPECT_TRUE(w->pnlCard->rect().contains(box->geometry())) << box->geometry().x();
  }
  for (int n = 7; n <= CardFldCount; ++n)
    EXPECT_FALSE(w->pbeFld[n]->isVisibleTo(w->pnlCard)) << n;
  // Right to left: address, its second line, company, department, then the name; the second
  // address line starts lower than the first.
  const auto left = [&](int n) { return w->pbeFld[n]->x(); };
  EXPECT_GT(left(2), left(3));
  EXPECT_GT(left(3), left(4));
  EXPECT_GT(left(4), left(5));
  EXPECT_GT(left(5), left(6));
  EXPECT_GT(w->pbeFld[3]->y(), w->pbeFld[2]->y());
  EXPECT_GT(w->pbeFld[6]->FontSize, w->pbeFld[2]->FontSize);
  // The name's column lies across the card's middle.
  EXPECT_LT(std::abs(w->pbeFld[6]->geometry().center().x() - w->pnlCard->width() / 2), 10);

  // The 郵便番号枠 tick: ticked and open for the postal code, closed for the address; a role
  // changed away from 郵便番号 drops it.
  w->selectBox(w->pbeFld[1]);
  w->ShowFieldAttributes(w->pbeFld[1]);
  EXPECT_TRUE(w->cbPostBoxes->isEnabled());
  EXPECT_TRUE(w->cbPostBoxes->isChecked());
  w->selectBox(w->pbeFld[2]);
  w->ShowFieldAttributes(w->pbeFld[2]);
  EXPECT_FALSE(w->cbPostBoxes->isEnabled());
  EXPECT_FALSE(w->cbPostBoxes->isChecked());
  w->selectBox(w->pbeFld[1]);
  w->ShowFieldAttributes(w->pbeFld[1]);
  w->cmbFldRole->setCurrentIndex(int(ItemRole::Text));
  w->cmbFldRoleChange();
  EXPECT_FALSE(w->pbeFld[1]->PostBoxes);
  EXPECT_FALSE(w->cbPostBoxes->isEnabled());
  w->cmbFldRole->setCurrentIndex(int(ItemRole::PostalCode));
  w->cmbFldRoleChange();
  EXPECT_TRUE(w->cbPostBoxes->isEnabled());
  QTest::mouseClick(w->cbPostBoxes, Qt::LeftButton);
  EXPECT_TRUE(w->pbeFld[1]->PostBoxes);
}
