// Postcards in the designer, driven through its real controls: choosing はがき gives the paper to
// the geometry, the card, the printer and the settings file; a value changed by hand keeps the
// paper; a printer without postcards is said; the ready address layout, offered on choosing,
// puts every item with its role; the 郵便番号枠 tick belongs to postal-code items.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "designer/CardShape.h"
#include "label/LabelGeometry.h"
#include "label/LabelSheets.h"
#include "label/PostcardLayout.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
    typeSheetNumber(*w, QStringLiteral("はがき"));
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
  typeSheetNumber(*w, QStringLiteral("28919"));
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
  EXPECT_EQ(LblWidth, 864);
  EXPECT_EQ(LblHeight, 423);
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 9);
  EXPECT_FALSE(w->shpCard->postBoxes());
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// A printer turned to landscape after はがき was chosen (its set-up, another program) is put
// back upright when the cards print, so that no card prints turned.
TEST_F(PostcardTest, ALandscapePrinterIsSetUprightForThePostcards) {
  usePrinter(true);
  writeCsv(QStringLiteral("123-4567,東京都\r\n"));
  MessageScript boxes({msgbox::Result::No});
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("はがき"));
  ASSERT_EQ(w->plSetLabel->PaperNumber(), 43);
  ASSERT_TRUE(w->plSetLabel->SetOrientation(poLandscape));
  ASSERT_EQ(w->plSetLabel->Orientation(), poLandscape);
  ASSERT_TRUE(w->PrepareLabelJob());
  EXPECT_EQ(w->plSetLabel->Orientation(), poPortrait);
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 43);
  // The page the printer gives, upright: 100 x 148 mm in its whole pixels.
  EXPECT_NEAR(w->plPrev1->PaperWidth(), 1000, 2);
  EXPECT_NEAR(w->plPrev1->PaperHeight(), 1480, 2);
  EXPECT_EQ(boxes.texts(), QStringList{Offer});
}

// A printer without postcards: the choice is made and the print refused, saying which printer
// and which paper.
TEST_F(PostcardTest, APrinterWithoutPostcardsIsSaid) {
  usePrinter(false);
  writeCsv(QStringLiteral("123-4567,東京都\r\n"));
  MessageScript boxes({msgbox::Result::Ok, msgbox::Result::No});
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("はがき"));
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
  EXPECT_FALSE(w->PrepareLabelJob());
  const QString said = QStringLiteral("プリンタに用紙「はがき」を設定できませんでした。\r\n"
                                      "Office: この用紙（100 × 148 ㎜、縦）を使えません。");
  EXPECT_EQ(boxes.texts(), (QStringList{said, Offer, said}));
}

// Accepted, the offer puts the address side's items on the card: the postal code over the
// boxes, the rest vertical, each with its role, the name with 様, the sender as fixed texts;
// every other item hidden. One step: undone, the card is A4 labels again.
TEST_F(PostcardTest, TheReadyLayoutPutsEveryItemWithItsRole) {
  usePrinter(true);
  writeCsv(QStringLiteral("123-4567,東京都,千代田区,会社,部署,山田太郎\r\n"));
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  ASSERT_TRUE(SaveCsvSettings());
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  const TCardFld before = CardFlds[1];
  typeSheetNumber(*w, QStringLiteral("はがき"));
  EXPECT_EQ(boxes.texts(), QStringList{Offer});
  struct Expected {
    int number;
    ItemRole role;
    bool vertical, postBoxes;
    Honorific honor;
    const char *fixed;
    NumberStyle numbers = NumberStyle::Turned;
  } expected[] = {
      {1, ItemRole::PostalCode, false, true, Honorific::None, ""},
      {2, ItemRole::Address, true, false, Honorific::None, "", NumberStyle::Kanji},
      {3, ItemRole::Address, true, false, Honorific::None, "", NumberStyle::Kanji},
      {4, ItemRole::Text, true, false, Honorific::None, ""},
      {5, ItemRole::Text, true, false, Honorific::None, ""},
      {6, ItemRole::Name, true, false, Honorific::Sama, ""},
      {7, ItemRole::FixedText, true, false, Honorific::None, "差出人の住所", NumberStyle::Kanji},
      {8, ItemRole::FixedText, true, false, Honorific::None, "差出人の名前"},
      {9, ItemRole::FixedText, false, false, Honorific::None, "〒000-0000"},
  };
  for (const Expected &e : expected) {
    SCOPED_TRACE(e.number);
    const TPaintBoxEL *box = w->pbeFld[e.number];
    EXPECT_TRUE(box->isVisibleTo(w->pnlCard));
    EXPECT_TRUE(w->ssbFld[e.number]->Down());
    EXPECT_EQ(box->Role, e.role);
    EXPECT_EQ(box->RoleColumn, e.number <= 6 ? e.number : 0);
    EXPECT_EQ(box->Tate(), e.vertical);
    EXPECT_EQ(box->Options.PostBoxes, e.postBoxes);
    EXPECT_EQ(box->Options.Honor, e.honor);
    EXPECT_EQ(box->Options.FixedText, QString::fromUtf8(e.fixed));
    EXPECT_EQ(box->Options.Numbers, e.numbers);
    // Every vertical item sets its Latin letters upright (12Ｆ, Ｂ604).
    EXPECT_EQ(box->Options.UprightLetters, e.vertical);
    EXPECT_TRUE(w->pnlCard->rect().contains(box->geometry())) << box->geometry().x();
  }
  for (int n = 10; n <= CardFldCount; ++n)
    EXPECT_FALSE(w->pbeFld[n]->isVisibleTo(w->pnlCard)) << n;
  // Right to left: address, its second line, company, department, the name, then the sender;
  // the second address line starts lower than the first, the sender in the card's lower half.
  const auto left = [&](int n) { return w->pbeFld[n]->x(); };
  for (int n = 2; n <= 7; ++n)
    EXPECT_GT(left(n), left(n + 1)) << n;
  EXPECT_GT(w->pbeFld[3]->y(), w->pbeFld[2]->y());
  EXPECT_GT(w->pbeFld[6]->FontSize, w->pbeFld[2]->FontSize);
  for (int n = 7; n <= 9; ++n)
    EXPECT_GT(w->pbeFld[n]->y(), w->pnlCard->height() / 2) << n;
  // The name's column lies across the card's middle.
  EXPECT_LT(std::abs(w->pbeFld[6]->geometry().center().x() - w->pnlCard->width() / 2), 10);

  // The 郵便番号枠 tick is the option of a 郵便番号 item: shown ticked for it, not for the address;
  // a click unticks it and is a step of its own.
  w->selectBox(w->pbeFld[1]);
  w->ShowFieldAttributes(w->pbeFld[1]);
  EXPECT_TRUE(w->cbPostBoxes->isVisibleTo(w->PageControl2));
  EXPECT_TRUE(w->cbPostBoxes->isChecked());
  w->selectBox(w->pbeFld[2]);
  w->ShowFieldAttributes(w->pbeFld[2]);
  EXPECT_FALSE(w->cbPostBoxes->isVisibleTo(w->PageControl2));
  w->selectBox(w->pbeFld[1]);
  w->ShowFieldAttributes(w->pbeFld[1]);
  w->PageControl2->setCurrentIndex(0);
  QTest::mouseClick(w->cbPostBoxes, Qt::LeftButton);
  EXPECT_FALSE(w->pbeFld[1]->Options.PostBoxes);
  w->Undo();
  EXPECT_TRUE(w->pbeFld[1]->Options.PostBoxes);
  // The sheet and its layout were one step: undone, A4 labels and the items as they were.
  w->Undo();
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
  EXPECT_EQ(w->FSheetKey, QString());
  EXPECT_EQ(LblWidth, 970);
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 9);
  EXPECT_FALSE(w->pbeFld[1]->Options.PostBoxes);
  EXPECT_EQ(w->pbeFld[1]->Tate(), before.Tate);
  EXPECT_EQ(w->pbeFld[1]->x(), before.Left);
}

// The ready layout's name has no 連名 until one is chosen; chosen, the name's box takes a second
// column to the left of the first, on the card and clear of the other items.
TEST_F(PostcardTest, TheReadyLayoutsNameTakesAJointName) {
  usePrinter(true);
  writeCsv(QStringLiteral("123-4567,東京都,千代田区,会社,部署,山田　太郎,山田　花子\r\n"));
  for (int n = 1; n <= 7; ++n)
    CsvFld[n] = n;
  ASSERT_TRUE(SaveCsvSettings());
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("はがき"));
  TPaintBoxEL *name = w->pbeFld[6];
  EXPECT_EQ(name->Options.JointColumn, 0);
  EXPECT_TRUE(name->JointMoji.isEmpty());
  const QRect single = name->geometry();
  QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() / 2, name->height() / 2));
  ASSERT_EQ(w->FActObj, name);
  ASSERT_TRUE(w->cmbJoint->isVisibleTo(w->PageControl2));
  w->cmbJoint->setCurrentIndex(w->cmbJoint->findData(7));
  emit w->cmbJoint->activated(w->cmbJoint->currentIndex());
  EXPECT_EQ(name->Options.JointColumn, 7);
  // The honorific stands apart, to be drawn level after the longer name.
  EXPECT_EQ(name->Moji, QStringLiteral("山田　太郎"));
  EXPECT_EQ(name->JointMoji, QStringLiteral("花子"));
  EXPECT_EQ(name->JointHonorific, QStringLiteral("　様"));
  EXPECT_EQ(name->width(), 2 * single.width());
  EXPECT_EQ(name->geometry().right(), single.right());
  EXPECT_EQ(name->y(), single.y());
  EXPECT_TRUE(w->pnlCard->rect().contains(name->geometry()));
  for (int n = 1; n <= 9; ++n)
    if (n != 6)
      EXPECT_FALSE(name->geometry().intersects(w->pbeFld[n]->geometry())) << n;
}

// The card shows the postcard's boxes faintly where Japan Post's standard puts them: 5.7 x 8.0 mm
// from 12.0 mm down, the last one ending 8.0 mm from the card's right edge, the first starting
// 44.3 mm across; nothing where the preview routine's own boxes would end (93.4 mm, 20.5 mm).
TEST_F(PostcardTest, TheCardShowsTheStandardBoxes) {
  QWidget card;
  card.resize(labelgeo::tenthMmToCard(1000), labelgeo::tenthMmToCard(1480));
  TCardShape shape(&card);
  shape.setPostBoxes(true);
  const QImage image = shape.grab().toImage();
  const auto red = [&](int tenthX, int tenthY) {
    const QColor c =
        image.pixelColor(labelgeo::tenthMmToCard(tenthX), labelgeo::tenthMmToCard(tenthY));
    return c.red() > 200 && c.green() < 200;
  };
  const auto near = [&](int tenthX, int tenthY, bool across) {
    // Within a card pixel of the place (a pixel is 0.26 mm).
    for (int d = -3; d <= 3; ++d)
      if (across ? red(tenthX + d, tenthY) : red(tenthX, tenthY + d))
        return true;
    return false;
  };
  EXPECT_TRUE(near(443, 160, true));  // the first box's left edge
  EXPECT_TRUE(near(920, 160, true));  // the last box's right edge
  EXPECT_TRUE(near(891, 120, false)); // their top
  EXPECT_TRUE(near(891, 200, false)); // their bottom
  EXPECT_FALSE(near(934, 160, true));
  EXPECT_FALSE(near(891, 205, false));
  EXPECT_FALSE(red(891, 160)); // nothing inside a box
}

// An envelope chosen in the window offers its ready layouts one after the other: 角形2号 its
// vertical one, then, declined, its horizontal one, which is put on the boxes within the
// envelope with the roles set; the card shows the envelope's large boxes. A printer without the
// envelope is said as for postcards.
TEST_F(PostcardTest, AnEnvelopeOffersItsReadyLayoutsInTurn) {
  FakePrinter office;
  office.name = QStringLiteral("Office");
  office.papers.append({71, QStringLiteral("角形 2 号"), 2400, 3320});
  office.papers.append({73, QStringLiteral("長形 3 号"), 1200, 2350});
  Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  writeCsv(QStringLiteral("123-4567,東京都,千代田区,会社,部署,山田太郎\r\n"));
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  ASSERT_TRUE(SaveCsvSettings());
  const auto offer = [](const char *name) {
    return QStringLiteral("「%1」の配置にしますか？\r\n今の項目の配置は置き換えられます。")
        .arg(QString::fromUtf8(name));
  };
  MessageScript boxes({msgbox::Result::No, msgbox::Result::Yes});
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("角形2号"));
  EXPECT_EQ(boxes.texts(), (QStringList{offer("角形2号（縦書き）"), offer("角形2号（横書き）")}));
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::EnvKaku2);
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 71);
  EXPECT_EQ(LblWidth, 2400);
  EXPECT_EQ(LblHeight, 3320);
  EXPECT_TRUE(w->shpCard->postBoxes());
  const ItemRole roles[] = {ItemRole::PostalCode, ItemRole::Address, ItemRole::Address,
                            ItemRole::Text,       ItemRole::Text,    ItemRole::Name};
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const TPaintBoxEL *box = w->pbeFld[n];
    EXPECT_TRUE(box->isVisibleTo(w->pnlCard));
    EXPECT_EQ(box->Role, roles[n - 1]);
    EXPECT_EQ(box->RoleColumn, n);
    EXPECT_FALSE(box->Tate());
    EXPECT_TRUE(w->pnlCard->rect().contains(box->geometry())) << box->geometry().x();
  }
  EXPECT_TRUE(w->pbeFld[1]->Options.PostBoxes);
  EXPECT_EQ(w->pbeFld[6]->Options.Honor, Honorific::Sama);
  // Item 7: 「請求書在中」 in red, a fixed text at the bottom left; no item beyond it.
  const TPaintBoxEL *note = w->pbeFld[7];
  EXPECT_TRUE(note->isVisibleTo(w->pnlCard));
  EXPECT_EQ(note->Role, ItemRole::FixedText);
  EXPECT_EQ(note->Options.FixedText, QStringLiteral("請求書在中"));
  EXPECT_EQ(note->Options.Color, 0xFF0000u);
  EXPECT_TRUE(note->Options.Frame);
  // Its frame is ticked beside its text, and taken off and back as one step.
  {
    TPaintBoxEL *box = w->pbeFld[7];
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 2));
    ASSERT_EQ(w->FActObj, box);
    ASSERT_TRUE(w->cbFrame->isVisibleTo(w->PageControl2));
    EXPECT_TRUE(w->cbFrame->isChecked());
    EXPECT_EQ(w->cmbFontColor->currentText(), QStringLiteral("赤"));
    QTest::mouseClick(w->cbFrame, Qt::LeftButton);
    EXPECT_FALSE(box->Options.Frame);
    QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
    EXPECT_TRUE(w->pbeFld[7]->Options.Frame);
    EXPECT_TRUE(w->cbFrame->isChecked());
    // Not an option of the other roles.
    QTest::mouseClick(w->pbeFld[6], Qt::LeftButton, {}, QPoint(w->pbeFld[6]->width() / 2, 2));
    EXPECT_FALSE(w->cbFrame->isVisibleTo(w->PageControl2));
  }
  EXPECT_TRUE(w->pnlCard->rect().contains(note->geometry()));
  EXPECT_GT(note->y(), w->pbeFld[6]->geometry().bottom());
  EXPECT_LT(note->geometry().right(), w->pnlCard->width() / 2);
  for (int n = 8; n <= CardFldCount; ++n)
    EXPECT_FALSE(w->pbeFld[n]->isVisibleTo(w->pnlCard)) << n;

  // 長形4号, which the printer lacks: said, its address layout and its back still offered.
  MessageScript more({msgbox::Result::Ok, msgbox::Result::No, msgbox::Result::No});
  typeSheetNumber(*w, QStringLiteral("長形4号"));
  ASSERT_FALSE(more.texts().isEmpty());
  EXPECT_TRUE(more.texts().front().startsWith(
      QStringLiteral("プリンタに用紙「長形 4 号」を設定できませんでした。\r\nOffice")))
      << more.texts().join(u'|').toStdString();
  EXPECT_EQ(more.texts().mid(1),
            (QStringList{offer("長形4号（縦書き）"), offer("長形4号（差出人面）")}));
}

// 往復はがき（宛名面） in the designer: its ready layout offered and put on ten items (the 往信
// half's six mapped, the 返信 half's four fixed texts), and the card showing both halves' boxes.
TEST_F(PostcardTest, TheReplyCardShowsBothHalvesAndTheirLayout) {
  FakePrinter office;
  office.name = QStringLiteral("Office");
  office.papers.append({69, QStringLiteral("往復はがき（横）"), 2000, 1480});
  Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  writeCsv(QStringLiteral("123-4567,東京都,千代田区,会社,部署,山田太郎\r\n"));
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  ASSERT_TRUE(SaveCsvSettings());
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("往復はがき（宛名面）"));
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("「往復はがき（宛名面）」の配置にしますか？\r\n"
                                       "今の項目の配置は置き換えられます。")});
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::DoublePostcardAddress);
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 69);
  const ItemRole roles[] = {ItemRole::PostalCode, ItemRole::Address,   ItemRole::Address,
                            ItemRole::Text,       ItemRole::Text,      ItemRole::Name,
                            ItemRole::FixedText,  ItemRole::FixedText, ItemRole::FixedText,
                            ItemRole::FixedText};
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const TPaintBoxEL *box = w->pbeFld[n];
    EXPECT_TRUE(box->isVisibleTo(w->pnlCard));
    EXPECT_EQ(box->Role, roles[n - 1]);
    // The 往信 half's items on the card's right half, the 返信 half's on its left.
    if (n <= 6)
      EXPECT_GE(box->x(), w->pnlCard->width() / 2);
    else
      EXPECT_LE(box->x() + box->width(), w->pnlCard->width() / 2);
  }
  EXPECT_EQ(w->pbeFld[7]->Options.FixedText, QStringLiteral("000-0000"));
  EXPECT_TRUE(w->pbeFld[7]->Options.PostBoxes);
  EXPECT_EQ(w->pbeFld[10]->Options.FixedText, QStringLiteral("行"));
  // The first box's left line of each half, halfway down the box, light red on the card.
  const QImage shown = w->shpCard->grab().toImage();
  for (const int half : {0, 1000}) {
    SCOPED_TRACE(half);
    bool red = false;
    const int x = labelgeo::tenthMmToCard(half + 443), y = labelgeo::tenthMmToCard(160);
    for (int dx = -1; dx <= 1; ++dx) {
      const QColor c = shown.pixelColor(x + dx, y);
      red = red || (c.red() > 240 && c.green() < 200 && c.green() > 140);
    }
    EXPECT_TRUE(red) << x << " " << y;
  }
}

// 郵便番号枠なし on the layout tab: offered for an envelope only, the card then without the
// envelope's boxes; one step of undo, and kept in the settings file.
TEST_F(PostcardTest, AnEnvelopeWithoutBoxesIsChosenOnTheLayoutTab) {
  FakePrinter office;
  office.name = QStringLiteral("Office");
  office.papers.append({73, QStringLiteral("長形 3 号"), 1200, 2350});
  Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  writeCsv(QStringLiteral("123-4567,東京都\r\n"));
  ASSERT_TRUE(SaveCsvSettings());
  {
    // No to both ready layouts, yes to saving on closing.
    MessageScript boxes({msgbox::Result::No, msgbox::Result::No, msgbox::Result::Yes});
    auto w = open();
    ASSERT_NE(w->cbNoPostBoxes, nullptr);
    EXPECT_FALSE(w->cbNoPostBoxes->isEnabled()); // A4 labels
    typeSheetNumber(*w, QStringLiteral("長形3号"));
    ASSERT_EQ(w->FSheetPaper, labelsheets::Paper::EnvChou3);
    EXPECT_TRUE(w->cbNoPostBoxes->isEnabled());
    EXPECT_FALSE(w->cbNoPostBoxes->isChecked());
    EXPECT_TRUE(w->shpCard->postBoxes());
    w->PageControl2->setCurrentIndex(2);
    ASSERT_TRUE(w->cbNoPostBoxes->isVisible());
    QTest::mouseClick(w->cbNoPostBoxes, Qt::LeftButton);
    EXPECT_TRUE(w->cbNoPostBoxes->isChecked());
    EXPECT_TRUE(w->FJob.layout.NoPostBox);
    EXPECT_FALSE(w->shpCard->postBoxes());
    QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
    EXPECT_FALSE(w->cbNoPostBoxes->isChecked());
    EXPECT_FALSE(w->FJob.layout.NoPostBox);
    EXPECT_TRUE(w->shpCard->postBoxes());
    QTest::mouseClick(w->bbtnRedo, Qt::LeftButton);
    EXPECT_TRUE(w->cbNoPostBoxes->isChecked());
    EXPECT_FALSE(w->shpCard->postBoxes());
    w->close();
  }
  LabelNoPostBox = false;
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(LabelNoPostBox);
  // Opened again, the choice is on the tab and the card shows no boxes.
  MessageScript boxes({msgbox::Result::No});
  auto w = open();
  EXPECT_TRUE(w->cbNoPostBoxes->isChecked());
  EXPECT_TRUE(w->cbNoPostBoxes->isEnabled());
  EXPECT_FALSE(w->shpCard->postBoxes());
  w->close();
}
