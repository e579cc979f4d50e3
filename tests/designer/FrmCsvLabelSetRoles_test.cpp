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
#include <QTest>

namespace {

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
    EXPECT_EQ(w->lblFldOption->text(), QStringLiteral("敬称"));
    EXPECT_EQ(w->cmbHonorific->count(), 6 + 5);
    EXPECT_EQ(w->cmbHonorific->itemText(6), QStringLiteral("列：郵便番号"));
    QTest::keyClick(w->cmbHonorific, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[2]->Honor, Honorific::Sama);
    EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎　様"));
    // The honorific of a column: 備考 is empty in the record, so none.
    QTest::keyClick(w->cmbHonorific, Qt::Key_End);
    EXPECT_EQ(w->pbeFld[2]->Honor, Honorific::FromColumn);
    EXPECT_EQ(w->pbeFld[2]->HonorificColumn, 5);
    EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎"));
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
    EXPECT_EQ(w->pbeFld[5]->FixedText, QStringLiteral("親展"));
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
    EXPECT_DOUBLE_EQ(w->pbeFld[4]->BarcodePoints, 8);
    EXPECT_EQ(w->pbeFld[4]->height(), 11 + 1); // 2.88 mm: 10.9 pixels
    QTest::keyClick(w->cmbBarcodeSize, Qt::Key_End);
    EXPECT_DOUBLE_EQ(w->pbeFld[4]->BarcodePoints, 11.5);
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
    EXPECT_EQ(w->pbeFld[3]->Numbers, NumberStyle::Kanji);
    EXPECT_EQ(w->pbeFld[3]->Moji, QStringLiteral("東京都千代田区丸の内一―一"));
    // 縦中横 keeps the digits and sets them upright by the box's font.
    EXPECT_FALSE(w->pbeFld[3]->Font.uprightDigits);
    QTest::keyClick(w->cmbNumberStyle, Qt::Key_Down);
    EXPECT_EQ(w->pbeFld[3]->Numbers, NumberStyle::TateChuYoko);
    EXPECT_EQ(w->pbeFld[3]->Moji, QStringLiteral("東京都千代田区丸の内1-1"));
    EXPECT_TRUE(w->pbeFld[3]->Font.uprightDigits);
    QTest::keyClick(w->cmbNumberStyle, Qt::Key_Up);
    EXPECT_FALSE(w->pbeFld[3]->Font.uprightDigits);

    QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
    w->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/designer_mail.png"));
    w->close();
  }
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[2].Honor, Honorific::Onchu);
  EXPECT_EQ(CardFlds[5].Role, ItemRole::FixedText);
  EXPECT_EQ(CardFlds[5].FixedText, QStringLiteral("親展"));
  EXPECT_EQ(CardFlds[4].Role, ItemRole::Barcode);
  EXPECT_DOUBLE_EQ(CardFlds[4].BarcodePoints, 11.5);
  EXPECT_EQ(CardFlds[3].Numbers, NumberStyle::Kanji);
}

} // namespace
