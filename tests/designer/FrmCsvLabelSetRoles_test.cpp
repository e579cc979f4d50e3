// Item roles in the designer: guessed from the header line when the layout loads, shown and
// chosen on the tool panel with the 必須 tick, saved with the layout, and guessed again for an
// item that now reads another column.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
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
  const std::vector<std::pair<ItemRole, bool>> expected = {
      {ItemRole::PostalCode, true}, {ItemRole::Name, true}, {ItemRole::Address, false},
      {ItemRole::Address, false},   {ItemRole::Text, false}};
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
    EXPECT_TRUE(tab.contains(c->geometry().translated(c->parentWidget()->mapTo(
        w->cmbFldRole->parentWidget(), QPoint(0, 0)))))
        << c->objectName().toStdString();
}

} // namespace
