// Item roles in the designer: guessed from the header line when the layout loads, shown and
// chosen on the tool panel with the 必須 tick, saved with the layout, and guessed again for an
// item that now reads another column.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// The box as it shows on the white card.
QImage shot(TPaintBoxEL *box) {
  QImage img(box->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.drawPixmap(0, 0, box->grab());
  return img;
}

// The first and last line (row or column) of `area` holding text's ink, darker than the frame's
// grey; {-1, -1} for none.
std::pair<int, int> inkSpan(const QImage &img, const QRect &area, bool alongX) {
  int first = -1, last = -1;
  const int from = alongX ? area.left() : area.top(), to = alongX ? area.right() : area.bottom();
  for (int v = from; v <= to; ++v) {
    bool ink = false;
    for (int u = alongX ? area.top() : area.left(); u <= (alongX ? area.bottom() : area.right());
         ++u)
      ink = ink || qGray(alongX ? img.pixel(v, u) : img.pixel(u, v)) < 100;
    if (ink) {
      if (first < 0)
        first = v;
      last = v;
    }
  }
  return {first, last};
}

class RolesTest : public DesignerTest {
protected:
  // Columns: 郵便番号, 氏名, 住所1, 住所2, 備考; items 1..5 read them in that order.
  void writeAddressFile(bool header) {
    writeCsv(QStringLiteral("郵便番号,氏名,住所1,住所2,備考\r\n"
                            "100-0005,山田太郎,東京都千代田区丸の内1-1,,\r\n"));
    CsvHead = header;
    for (int n = 1; n <= 5; ++n) {
      CsvFld[n] = n;
      CardFlds[n].Visible = true;
    }
    ASSERT_TRUE(SaveCsvSettings());
    ASSERT_TRUE(SaveLabelSettings());
  }

  static std::vector<std::pair<ItemRole, bool>> roles(const TFrmCsvLabelSet &w) {
    std::vector<std::pair<ItemRole, bool>> r;
    for (int n = 1; n <= 5; ++n)
      r.emplace_back(w.pbeFld[n]->Role, w.pbeFld[n]->Required);
    return r;
  }
};

TEST_F(RolesTest, RolesAreGuessedFromTheHeaderWhenTheLayoutLoads) {
  writeAddressFile(true);
  auto w = open();
  const std::vector<std::pair<ItemRole, bool>> expected = {{ItemRole::PostalCode, true},
                                                           {ItemRole::Name, true},
                                                           {ItemRole::Address, false},
                                                           {ItemRole::Address, false},
                                                           {ItemRole::Text, false}};
  EXPECT_EQ(roles(*w), expected);
  // The selected box (the first) shows its role and tick on the panel.
  ASSERT_EQ(w->FActObj, w->pbeFld[1]);
  EXPECT_EQ(w->cmbFldRole->currentText(), QStringLiteral("郵便番号"));
  EXPECT_TRUE(w->cbRequired->isChecked());
  QTest::mouseClick(w->pbeFld[3], Qt::LeftButton, {}, QPoint(w->pbeFld[3]->width() / 2, 2));
  EXPECT_EQ(w->cmbFldRole->currentText(), QStringLiteral("住所"));
  EXPECT_FALSE(w->cbRequired->isChecked());
  EXPECT_EQ(w->itemName(4), QStringLiteral("住所2"));
  EXPECT_EQ(w->itemName(6), QStringLiteral("項目６")); // no column, no header name
  // Guessing is no change of the layout: closing asks nothing.
  MessageScript boxes;
  w->close();
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(RolesTest, WithoutAHeaderLineEveryItemIsText) {
  writeAddressFile(false);
  auto w = open();
  for (const auto &[role, required] : roles(*w)) {
    EXPECT_EQ(role, ItemRole::Text);
    EXPECT_FALSE(required);
  }
  EXPECT_EQ(w->itemName(1), QStringLiteral("項目１"));
}

TEST_F(RolesTest, TheRoleAndTheTickAreChosenOnThePanelAndSaved) {
  writeAddressFile(true);
  {
    MessageScript boxes({msgbox::Result::Yes});
    auto w = open();
    QTest::mouseClick(w->pbeFld[5], Qt::LeftButton, {}, QPoint(w->pbeFld[5]->width() / 2, 2));
    ASSERT_EQ(w->FActObj, w->pbeFld[5]);
    ASSERT_EQ(w->cmbFldRole->currentIndex(), int(ItemRole::Text));
    // The user steps the list down twice: 郵便番号, then 住所.
    QTest::keyClick(w->cmbFldRole, Qt::Key_Down);
    QTest::keyClick(w->cmbFldRole, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[5]->Role, ItemRole::Address);
    QTest::mouseClick(w->cbRequired, Qt::LeftButton, {}, QPoint(5, w->cbRequired->height() / 2));
    EXPECT_TRUE(w->pbeFld[5]->Required);
    // Another box's settings are its own.
    QTest::mouseClick(w->pbeFld[1], Qt::LeftButton, {}, QPoint(w->pbeFld[1]->width() / 2, 2));
    EXPECT_EQ(w->cmbFldRole->currentText(), QStringLiteral("郵便番号"));
    QTest::mouseClick(w->cbRequired, Qt::LeftButton, {}, QPoint(5, w->cbRequired->height() / 2));
    EXPECT_FALSE(w->pbeFld[1]->Required);
    w->close();
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定情報を保存しますか？"),
                                          QStringLiteral("正常に保存されました。")}));
  }
  const QByteArray file = readBytes(SettingsFilePath());
  EXPECT_TRUE(file.contains("VISIBLE=1\r\nROLE=2\r\nREQUIRED=1\r\nROLECOLUMN=5\r\n[LABELFLD6]"));
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[5].Role, ItemRole::Address);
  EXPECT_TRUE(CardFlds[5].Required);
  EXPECT_EQ(CardFlds[1].Role, ItemRole::PostalCode);
  EXPECT_FALSE(CardFlds[1].Required);
  // The choices hold at the next opening although the header suggests otherwise.
  auto w = open();
  EXPECT_EQ(w->pbeFld[5]->Role, ItemRole::Address);
  EXPECT_TRUE(w->pbeFld[5]->Required);
  EXPECT_FALSE(w->pbeFld[1]->Required);
}

TEST_F(RolesTest, AnItemThatNowReadsAnotherColumnIsGuessedAgain) {
  writeAddressFile(true);
  // Item 1 was made plain text for column 1; item 2's role was chosen for column 2.
  CardFlds[1].RoleSet = CardFlds[2].RoleSet = true;
  CardFlds[1].Role = CardFlds[2].Role = ItemRole::Text;
  CardFlds[1].RoleColumn = 1;
  CardFlds[2].RoleColumn = 2;
  ASSERT_TRUE(SaveLabelSettings());
  // The mapping then gives item 2 the postal code column.
  CsvFld[2] = 1;
  ASSERT_TRUE(SaveCsvSettings());
  ASSERT_TRUE(ReadSettingsFile());
  auto w = open();
  EXPECT_EQ(w->pbeFld[1]->Role, ItemRole::Text);
  EXPECT_FALSE(w->pbeFld[1]->Required);
  EXPECT_EQ(w->pbeFld[2]->Role, ItemRole::PostalCode);
  EXPECT_TRUE(w->pbeFld[2]->Required);
  EXPECT_EQ(w->pbeFld[2]->RoleColumn, 1);
}

TEST_F(RolesTest, TheRoleToolsFollowTheOtherFieldTools) {
  writeAddressFile(true);
  auto w = open();
  EXPECT_TRUE(w->cmbFldRole->isEnabled());
  EXPECT_TRUE(w->cbRequired->isEnabled());
  for (int n = 1; n <= 5; ++n)
    QTest::mouseClick(w->ssbFld[n], Qt::LeftButton); // every item hidden: nothing selected
  EXPECT_EQ(w->FActObj, nullptr);
  EXPECT_FALSE(w->cmbFldRole->isEnabled());
  EXPECT_FALSE(w->cbRequired->isEnabled());
  QTest::mouseClick(w->ssbFld[2], Qt::LeftButton);
  EXPECT_TRUE(w->cmbFldRole->isEnabled());
  EXPECT_EQ(w->cmbFldRole->currentText(), QStringLiteral("氏名"));
  // The row fits the tab beside the other tools.
  const QRect tab = w->cmbFldRole->parentWidget()->rect();
  for (QWidget *c : {static_cast<QWidget *>(w->cmbFldRole), static_cast<QWidget *>(w->cbRequired),
                     static_cast<QWidget *>(w->ssbFld[10])})
    EXPECT_TRUE(tab.contains(c->geometry().translated(
        c->parentWidget()->mapTo(w->cmbFldRole->parentWidget(), QPoint(0, 0)))))
        << c->objectName().toStdString();
}

// The role's options on the item tab: each shown for its role, written to the box at once, seen
// on the card as the item prints, and saved with the layout.
TEST_F(RolesTest, RoleOptionsShowOnTheCardAndAreSaved) {
  writeAddressFile(true);
  {
    MessageScript boxes({msgbox::Result::Yes});
    auto w = open();
    // 氏名: the honorific list, the fixed ones and then the mapped columns.
    QTest::mouseClick(w->pbeFld[2], Qt::LeftButton, {}, QPoint(w->pbeFld[2]->width() / 2, 2));
    ASSERT_EQ(w->FActObj, w->pbeFld[2]);
    EXPECT_TRUE(w->cmbHonorific->isVisibleTo(w.get()));
    EXPECT_FALSE(w->edtFixedText->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmbBarcodeSize->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblFldOption->text(), QStringLiteral("敬称・連名"));
    EXPECT_TRUE(w->cmbJoint->isVisibleTo(w.get()));
    EXPECT_EQ(w->cmbJoint->count(), 1 + 5);
    EXPECT_EQ(w->cmbJoint->itemText(0), QStringLiteral("なし"));
    EXPECT_EQ(w->cmbJoint->itemText(5), QStringLiteral("列：備考"));
    EXPECT_EQ(w->cmbHonorific->count(), 6 + 5);
    EXPECT_EQ(w->cmbHonorific->itemText(6), QStringLiteral("列：郵便番号（空欄は様）"));
    QTest::keyClick(w->cmbHonorific, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[2]->Options.Honor, Honorific::Sama);
    EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎　様"));
    // The honorific of a column: 備考 is empty in the record, so the 様 chosen before it.
    QTest::keyClick(w->cmbHonorific, Qt::Key_End);
    EXPECT_EQ(w->pbeFld[2]->Options.Honor, Honorific::FromColumn);
    EXPECT_EQ(w->pbeFld[2]->Options.HonorificColumn, 5);
    EXPECT_EQ(w->pbeFld[2]->Options.BlankHonor, Honorific::Sama);
    EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎　様"));
    QTest::keyClick(w->cmbHonorific, Qt::Key_Home);
    QTest::keyClick(w->cmbHonorific, Qt::Key_Down);
    QTest::keyClick(w->cmbHonorific, Qt::Key_Down); // 御中
    EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎　御中"));

    // 備考 made a fixed text: typed on the panel, shown whatever the record holds.
    QTest::mouseClick(w->pbeFld[5], Qt::LeftButton, {}, QPoint(w->pbeFld[5]->width() / 2, 2));
    for (int i = 0; i < int(ItemRole::FixedText); ++i)
      QTest::keyClick(w->cmbFldRole, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[5]->Role, ItemRole::FixedText);
    EXPECT_TRUE(w->edtFixedText->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblFldOption->text(), QStringLiteral("固定文字"));
    // Typed key by key (keyClicks takes ASCII only).
    for (const QChar c : QStringLiteral("親展"))
      QTest::sendKeyEvent(QTest::Click, w->edtFixedText, Qt::Key_unknown, QString(c), {});
    EXPECT_EQ(w->pbeFld[5]->Options.FixedText, QStringLiteral("親展"));
    EXPECT_EQ(w->pbeFld[5]->Moji, QStringLiteral("親展"));

    // 住所2 made the barcode: its box takes the bars' size, the card shows the record's bars.
    QTest::mouseClick(w->pbeFld[4], Qt::LeftButton, {}, QPoint(w->pbeFld[4]->width() / 2, 2));
    QTest::keyClick(w->cmbFldRole, Qt::Key_Down);
    QTest::keyClick(w->cmbFldRole, Qt::Key_Down);
    ASSERT_EQ(w->pbeFld[4]->Role, ItemRole::Barcode);
    EXPECT_TRUE(w->cmbBarcodeSize->isVisibleTo(w.get()));
    EXPECT_EQ(w->cmbBarcodeSize->currentText(), QStringLiteral("10 ポイント"));
    // 79.8 mm by 3.6 mm at 3.7795 card pixels to the millimetre, and the frame's pixel.
    EXPECT_EQ(w->pbeFld[4]->size(), QSize(303, 15));
    EXPECT_EQ(w->pbeFld[4]->Bars.size(), size_t(postal::BarCount));
    QTest::keyClick(w->cmbBarcodeSize, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(w->pbeFld[4]->Options.BarcodePoints, 8);
    EXPECT_EQ(w->pbeFld[4]->height(), 11 + 1); // 2.88 mm: 10.9 pixels
    QTest::keyClick(w->cmbBarcodeSize, Qt::Key_End);
    EXPECT_DOUBLE_EQ(w->pbeFld[4]->Options.BarcodePoints, 11.5);
    // It lies across: the 縦 button leaves it so.
    QTest::mouseClick(w->ssbTate, Qt::LeftButton);
    EXPECT_FALSE(w->pbeFld[4]->Tate());
    EXPECT_FALSE(w->ssbTate->Down());

    // The digits' style is for vertical items.
    QTest::mouseClick(w->pbeFld[3], Qt::LeftButton, {}, QPoint(w->pbeFld[3]->width() / 2, 2));
    EXPECT_FALSE(w->cmbNumberStyle->isEnabled());
    QTest::mouseClick(w->ssbTate, Qt::LeftButton);
    ASSERT_TRUE(w->pbeFld[3]->Tate());
    EXPECT_TRUE(w->cmbNumberStyle->isEnabled());
    QTest::keyClick(w->cmbNumberStyle, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[3]->Options.Numbers, NumberStyle::Kanji);
    EXPECT_EQ(w->pbeFld[3]->Moji, QStringLiteral("東京都千代田区丸の内一―一"));
    // 縦中横 keeps the digits and sets them upright by the box's font.
    EXPECT_FALSE(w->pbeFld[3]->Font.uprightDigits);
    QTest::keyClick(w->cmbNumberStyle, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[3]->Options.Numbers, NumberStyle::TateChuYoko);
    EXPECT_EQ(w->pbeFld[3]->Moji, QStringLiteral("東京都千代田区丸の内1-1"));
    EXPECT_TRUE(w->pbeFld[3]->Font.uprightDigits);
    QTest::keyClick(w->cmbNumberStyle, Qt::Key_Up);
    EXPECT_FALSE(w->pbeFld[3]->Font.uprightDigits);
    // 英字を立てる, in an address's option place: the box's font sets short numbers upright.
    EXPECT_FALSE(w->lblFldOption->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cbWrap->isVisibleTo(w.get()));
    ASSERT_TRUE(w->cbUprightLetters->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cbUprightLetters->isEnabled());
    EXPECT_FALSE(w->cbUprightLetters->isChecked());
    QTest::mouseClick(w->cbUprightLetters, Qt::LeftButton);
    EXPECT_TRUE(w->pbeFld[3]->Options.UprightLetters);
    EXPECT_TRUE(w->pbeFld[3]->Font.uprightDigits);
    EXPECT_EQ(w->pbeFld[3]->Moji, QStringLiteral("東京都千代田区丸の内一―一"));
    QTest::mouseClick(w->cbUprightLetters, Qt::LeftButton);
    EXPECT_FALSE(w->pbeFld[3]->Options.UprightLetters);
    EXPECT_FALSE(w->pbeFld[3]->Font.uprightDigits);
    // Across, it has no use.
    QTest::mouseClick(w->ssbTate, Qt::LeftButton);
    EXPECT_FALSE(w->cbUprightLetters->isEnabled());
    QTest::mouseClick(w->ssbTate, Qt::LeftButton);
    // 折り返し makes the column two columns thick, growing to the left; off gives it back.
    {
      TPaintBoxEL *box = w->pbeFld[3];
      const QRect single = box->geometry();
      QTest::mouseClick(w->cbWrap, Qt::LeftButton);
      EXPECT_TRUE(box->Options.Wrap);
      EXPECT_EQ(box->width(), 2 * single.width());
      EXPECT_EQ(box->geometry().right(), single.right());
      QTest::mouseClick(w->cbWrap, Qt::LeftButton);
      EXPECT_FALSE(box->Options.Wrap);
      EXPECT_EQ(box->geometry(), single);
    }

    QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
    w->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/designer_mail.png"));
    w->close();
  }
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[2].Options.Honor, Honorific::Onchu);
  EXPECT_EQ(CardFlds[5].Role, ItemRole::FixedText);
  EXPECT_EQ(CardFlds[5].Options.FixedText, QStringLiteral("親展"));
  EXPECT_EQ(CardFlds[4].Role, ItemRole::Barcode);
  EXPECT_DOUBLE_EQ(CardFlds[4].Options.BarcodePoints, 11.5);
  EXPECT_EQ(CardFlds[3].Options.Numbers, NumberStyle::Kanji);
}

// 連名 on the card: the box of a 氏名 item becomes two lines thick and shows the second name's
// given name below (or, vertical, left of) the first's given name; none gives the thickness back.
TEST_F(RolesTest, AJointNameMakesTheNameBoxTwoLinesThick) {
  writeCsv(QStringLiteral("氏名,連名\r\n山田　花男,山田　花子\r\n"));
  CsvHead = true;
  CsvFld[1] = 1;
  CsvFld[2] = 2;
  CardFlds[1] = {QStringLiteral("IPAMincho"), 14, false, false, false, false, 0, 20, 40, 200, true};
  ASSERT_TRUE(SaveCsvSettings());
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  TPaintBoxEL *box = w->pbeFld[1];
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 2));
  ASSERT_EQ(box->Role, ItemRole::Name);
  const QSize single = box->size();
  QTest::keyClick(w->cmbJoint, Qt::Key_End); // 列：連名
  EXPECT_EQ(box->Options.JointColumn, 2);
  EXPECT_EQ(box->size(), QSize(single.width(), 2 * single.height()));
  EXPECT_EQ(box->Moji, QStringLiteral("山田　花男"));
  EXPECT_EQ(box->JointMoji, QStringLiteral("花子"));
  EXPECT_EQ(box->JointLead, QStringLiteral("山田　"));
  EXPECT_EQ(w->FHistory.undoCount(), 1u);

  // Across: ink in both lines; the second line's starts where the first's given name does.
  QImage img = shot(box);
  const int h = single.height();
  const QRect top(2, 1, box->width() - 4, h - 1), bottom(2, h, box->width() - 4, h - 2);
  const auto firstLine = inkSpan(img, top, true), secondLine = inkSpan(img, bottom, true);
  ASSERT_GE(firstLine.first, 0);
  ASSERT_GE(secondLine.first, 0);
  const int em = 14 * 96 / 72; // 山田 and the blank before the given name: in its middle
  const auto given = inkSpan(img, QRect(firstLine.first + 2 * em + em / 2, 1, em * 2, h - 1), true);
  EXPECT_NEAR(secondLine.first, given.first, 1);
  EXPECT_LT(secondLine.second, given.first + 2 * em);

  // Vertical: two columns thick, the box grown to the left so that the first name stays; the
  // second column left of the first, starting at the first's given name.
  QTest::keyClick(w->cmbJoint, Qt::Key_Home);
  EXPECT_EQ(box->size(), single);
  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  ASSERT_TRUE(box->Tate());
  const QRect column = box->geometry();
  QTest::keyClick(w->cmbJoint, Qt::Key_End);
  EXPECT_EQ(box->width(), 2 * column.width());
  EXPECT_EQ(box->geometry().right(), column.right());
  img = shot(box);
  const int c = column.width();
  const QRect right(c, 2, c - 1, box->height() - 4), left(1, 2, c - 1, box->height() - 4);
  const auto firstColumn = inkSpan(img, right, false), secondColumn = inkSpan(img, left, false);
  ASSERT_GE(firstColumn.first, 0);
  ASSERT_GE(secondColumn.first, 0);
  const auto givenDown =
      inkSpan(img, QRect(c, firstColumn.first + 2 * em + em / 2, c - 1, em * 2), false);
  EXPECT_NEAR(secondColumn.first, givenDown.first, 1);
  w->close();
}

} // namespace

// 敬称 and 連名 from columns no item reads: every column of the file is offered, stored by its
// number; a blank 敬称 cell prints the item's honorific, a filled one its own.
TEST_F(RolesTest, HonorificAndJointNameComeFromAnyColumn) {
  writeCsv(QStringLiteral("郵便番号,氏名,連名,敬称\r\n"
                          "100-0005,山田　太郎,山田　花子,\r\n"
                          "530-0001,佐藤　一郎,,先生\r\n"));
  CsvHead = true;
  CsvFld.fill(-1);
  CsvFld[1] = 2; // the name alone is mapped
  CardFlds[1] = {QStringLiteral("IPAMincho"), 14, false, false, false, false, 0, 20, 40, 200, true};
  ASSERT_TRUE(SaveCsvSettings());
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes({msgbox::Result::Yes, msgbox::Result::Ok});
  auto w = open();
  TPaintBoxEL *box = w->pbeFld[1];
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 2));
  ASSERT_EQ(box->Role, ItemRole::Name);
  EXPECT_EQ(w->cmbJoint->count(), 1 + 4);
  EXPECT_EQ(w->cmbJoint->itemText(3), QStringLiteral("列：連名"));
  ASSERT_EQ(w->cmbHonorific->count(), 6 + 4);
  EXPECT_EQ(w->cmbHonorific->itemText(9), QStringLiteral("列：敬称（空欄は様）"));
  QTest::keyClick(w->cmbHonorific, Qt::Key_End);
  EXPECT_EQ(box->Options.Honor, Honorific::FromColumn);
  EXPECT_EQ(box->Options.HonorificColumn, 4);
  EXPECT_EQ(box->Options.BlankHonor, Honorific::Sama);
  EXPECT_EQ(box->Moji, QStringLiteral("山田　太郎　様"));
  w->cmbJoint->setCurrentIndex(3);
  emit w->cmbJoint->activated(3);
  EXPECT_EQ(box->Options.JointColumn, 3);
  // The blank 敬称's 様 after both names, drawn level after the longer one.
  EXPECT_EQ(box->JointMoji, QStringLiteral("花子"));
  EXPECT_EQ(box->JointHonorific, QStringLiteral("　様"));
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  EXPECT_EQ(box->Moji, QStringLiteral("佐藤　一郎　先生"));
  w->close();
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[1].Options.HonorificColumn, 4);
  EXPECT_EQ(CardFlds[1].Options.BlankHonor, Honorific::Sama);
  EXPECT_EQ(CardFlds[1].Options.JointColumn, 3);
  EXPECT_EQ(CsvFld[2], -1); // no item was given the columns
}

// An export's 姓 and 名 joined for the name item, with the 連名's own 敬称: the card shows the
// record as it prints, both lines with their honorifics, and the next record likewise; the
// designer's save keeps both columns with the item.
TEST_F(RolesTest, TheCardShowsAJoinedNameAndTheJointNamesOwnHonorific) {
  writeCsv(QStringLiteral("姓,名,敬称,連名1,連名1敬称\r\n"
                          "山田,太郎,様,花子,ちゃん\r\n"
                          "佐藤,一郎,,,\r\n"));
  CsvHead = true;
  CsvFld.fill(-1);
  CsvFld[1] = 1;
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n].Visible = false;
  CardFlds[1] = {QStringLiteral("IPAMincho"), 14, false, false, false, false, 0, 20, 40, 300, true};
  CardFlds[1].RoleSet = true;
  CardFlds[1].Role = ItemRole::Name;
  CardFlds[1].RoleColumn = 1;
  RoleOptions &o = CardFlds[1].Options;
  o.JoinColumn = 2;
  o.Honor = Honorific::FromColumn;
  o.HonorificColumn = 3;
  o.BlankHonor = Honorific::Sama;
  o.JointColumn = 4;
  o.JointHonorificColumn = 5;
  ASSERT_TRUE(SaveCsvSettings());
  ASSERT_TRUE(SaveLabelSettings());
  auto w = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  TPaintBoxEL *box = w->pbeFld[1];
  EXPECT_EQ(box->Moji, QStringLiteral("山田　太郎"));
  EXPECT_EQ(box->JointMoji, QStringLiteral("花子"));
  EXPECT_EQ(box->JointLead, QStringLiteral("山田　"));
  EXPECT_EQ(box->JointHonorific, QStringLiteral("　様"));
  EXPECT_EQ(box->JointSecondHonorific, QStringLiteral("　ちゃん"));
  // The card draws the second honorific: ink right of the second name reaches further than
  // right of the first, ちゃん being longer than 様.
  // Inside the box's frame, which the active box draws dark.
  const QImage img = shot(box);
  const int half = img.height() / 2;
  const auto first = inkSpan(img, QRect(3, 3, img.width() - 6, half - 3), true);
  const auto second = inkSpan(img, QRect(3, half, img.width() - 6, img.height() - half - 3), true);
  ASSERT_GE(first.second, 0);
  EXPECT_GT(second.second, first.second + 10);
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  EXPECT_EQ(box->Moji, QStringLiteral("佐藤　一郎　様"));
  EXPECT_TRUE(box->JointMoji.isEmpty());
  w->close();
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[1].Options.JoinColumn, 2);
  EXPECT_EQ(CardFlds[1].Options.JointHonorificColumn, 5);
  // Another 連名 column chosen by hand: the honorific of the one before goes with it.
  w = open();
  box = w->pbeFld[1];
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 2));
  ASSERT_EQ(w->FActObj, box);
  QTest::keyClick(w->cmbJoint, Qt::Key_Home); // なし
  EXPECT_EQ(box->Options.JointColumn, 0);
  EXPECT_EQ(box->Options.JointHonorificColumn, 0);
  EXPECT_EQ(box->Options.JoinColumn, 2);
  EXPECT_EQ(box->Moji, QStringLiteral("山田　太郎　様"));
}

// 文字色 beside the face: an item's colour chosen there shows on the card in that colour, is one
// step of undo, and is saved with the layout; another item stays black.
TEST_F(RolesTest, AnItemsColourIsChosenBesideItsFaceAndSaved) {
  writeAddressFile(true);
  MessageScript boxes({msgbox::Result::Yes, msgbox::Result::Ok});
  auto w = open();
  TPaintBoxEL *name = w->pbeFld[2];
  TPaintBoxEL *address = w->pbeFld[3];
  QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() / 2, 2));
  ASSERT_EQ(w->FActObj, name);
  ASSERT_TRUE(w->cmbFontColor->isEnabled());
  EXPECT_EQ(w->cmbFontColor->currentText(), QStringLiteral("黒"));
  ASSERT_EQ(w->cmbFontColor->count(), 3);
  QTest::keyClick(w->cmbFontColor, Qt::Key_Down);
  EXPECT_EQ(w->cmbFontColor->currentText(), QStringLiteral("赤"));
  EXPECT_EQ(name->Options.Color, 0xFF0000u);
  EXPECT_EQ(address->Options.Color, 0u);
  // The strokes' pixels on the card: red in the name's box, grey in the address's.
  const auto count = [](const QImage &img, bool red) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (std::min({r, g, b}) >= 120)
          continue;
        if (red ? r - std::max(g, b) > 100 : std::max({r, g, b}) - std::min({r, g, b}) < 40)
          ++n;
      }
    return n;
  };
  const QImage nameShot = shot(name), addressShot = shot(address);
  EXPECT_GT(count(nameShot, true), 20);
  EXPECT_EQ(count(addressShot, true), 0);
  EXPECT_GT(count(addressShot, false), 20);
  // Another box shows its own colour; back on the name, its colour.
  QTest::mouseClick(address, Qt::LeftButton, {}, QPoint(address->width() / 2, 2));
  EXPECT_EQ(w->cmbFontColor->currentText(), QStringLiteral("黒"));
  QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() / 2, 2));
  EXPECT_EQ(w->cmbFontColor->currentText(), QStringLiteral("赤"));
  // One step: undone, the name is black again and the list says so; redone, red.
  QTest::mouseClick(w->bbtnUndo, Qt::LeftButton);
  EXPECT_EQ(name->Options.Color, 0u);
  EXPECT_EQ(w->cmbFontColor->currentText(), QStringLiteral("黒"));
  EXPECT_EQ(count(shot(name), true), 0);
  QTest::mouseClick(w->bbtnRedo, Qt::LeftButton);
  EXPECT_EQ(name->Options.Color, 0xFF0000u);
  w->close();
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[2].Options.Color, 0xFF0000u);
  EXPECT_EQ(CardFlds[3].Options.Color, 0u);
}
