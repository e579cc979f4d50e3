// Mapping by name in the mapping dialog: the note when the chosen file's first line is a header,
// 「見出しから設定」 ticking ヘッダー有り and choosing each item's column by what the names stand for,
// the tags saying what the current layout's items are, and the 敬称 and 連名 columns written with
// the update.
#include "app/FrmInpTriU.h"
#include "label/PostcardLayout.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MappingByName : public ::testing::Test {
protected:
  QTemporaryDir root;
  void SetUp() override {
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    // The current layout: the ready postcard layout, as the designer leaves it once accepted.
    for (const postcardlayout::Item &item : postcardlayout::addressSide())
      CardFlds[item.number] = item.field;
    ASSERT_TRUE(SaveLabelSettings());
  }
  QString csv(const char *text) {
    const QString path = root.filePath(QStringLiteral("list.csv"));
    EXPECT_TRUE(writeBytes(path, QByteArray(text)));
    return path;
  }
};

} // namespace

TEST_F(MappingByName, TheHeaderMapsTheItemsByWhatItsNamesStandFor) {
  const QString path = csv("郵便番号,住所1,住所2,氏名,連名,敬称\r\n"
                           "100-0005,東京都千代田区,丸の内ビル,山田　太郎,山田　花子,\r\n");
  TFrmInpTri dlg;
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const char *tags[] = {"郵便番号", "住所1", "住所2", "テキスト", "テキスト",
                        "氏名",     "固定文字", "固定文字", "固定文字", "（未使用）"};
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(dlg.lblTriKind[n]->text(), QString::fromUtf8(tags[n - 1])) << n;
  EXPECT_EQ(dlg.lblHeaderNote->text(), QString());
  dlg.ChooseCsvFile(path);
  EXPECT_EQ(dlg.lblHeaderNote->text(),
            QStringLiteral("1行目は見出しです。「見出しから設定」で列を割り当てられます。"));
  EXPECT_FALSE(dlg.cbHead->isChecked());
  QTest::mouseClick(dlg.bbtnFromHeader, Qt::LeftButton);
  EXPECT_TRUE(dlg.cbHead->isChecked());
  const int chosen[] = {1, 2, 3, 0, 0, 4, 0, 0, 0, 0};
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), chosen[n - 1]) << n;
  // The user changes one before updating: what the boxes hold is stored.
  dlg.cmbTriFld[5]->setCurrentIndex(5);

  MessageScript boxes({msgbox::Result::Yes});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定更新します。\r\nよろしいですか？"),
                                        QStringLiteral("更新終了しました。")}));
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(CsvHead);
  const int stored[] = {1, 2, 3, 0, 5, 4, 0, 0, 0, 0};
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(CsvFld[n], stored[n - 1]) << n;
  // 連名 and 敬称 from their columns, blank 敬称 cells printing the layout's 様.
  EXPECT_EQ(CardFlds[6].Options.JointColumn, 5);
  EXPECT_EQ(CardFlds[6].Options.Honor, Honorific::FromColumn);
  EXPECT_EQ(CardFlds[6].Options.HonorificColumn, 6);
  EXPECT_EQ(CardFlds[6].Options.BlankHonor, Honorific::Sama);
}

TEST_F(MappingByName, AFirstLineOfDataIsNoHeader) {
  const QString path = csv("100-0005,東京都千代田区,山田　太郎\r\n530-0001,大阪府,佐藤\r\n");
  TFrmInpTri dlg;
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  dlg.ChooseCsvFile(path);
  EXPECT_EQ(dlg.lblHeaderNote->text(), QString());
  MessageScript boxes;
  QTest::mouseClick(dlg.bbtnFromHeader, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("1行目に見出しの名前（郵便番号・住所・氏名など）がありません。")});
  EXPECT_FALSE(dlg.cbHead->isChecked());
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), 0) << n;
}

// An address program's export: 「見出しから設定」 gives the 氏名 item the 姓 column with the 名
// column joined after it, and the 連名 its own 敬称; the update stores both with the item. A
// name item given another column by hand before the update reads that column alone.
TEST_F(MappingByName, FamilyAndGivenNamesOfAnExportAreJoinedForTheNameItem) {
  const QString path = csv("姓,名,敬称,自宅〒,自宅住所1,自宅住所2,連名1,連名1敬称\r\n"
                           "山田,太郎,様,100-0005,東京都千代田区,丸の内ビル,花子,ちゃん\r\n");
  for (const bool byHand : {false, true}) {
    SCOPED_TRACE(byHand ? "name changed by hand" : "as mapped");
    TFrmInpTri dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.ChooseCsvFile(path);
    QTest::mouseClick(dlg.bbtnFromHeader, Qt::LeftButton);
    const int chosen[] = {4, 5, 6, 0, 0, 1, 0, 0, 0, 0};
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), chosen[n - 1]) << n;
    if (byHand)
      dlg.cmbTriFld[6]->setCurrentIndex(2);
    MessageScript boxes({msgbox::Result::Yes});
    QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("更新終了しました。"));
    CardFlds = {};
    ASSERT_TRUE(ReadSettingsFile());
    const RoleOptions &o = CardFlds[6].Options;
    EXPECT_EQ(CsvFld[6], byHand ? 2 : 1);
    EXPECT_EQ(o.JoinColumn, byHand ? 0 : 2);
    EXPECT_EQ(o.JointHonorificColumn, 8);
    EXPECT_EQ(o.JointColumn, 7);
    EXPECT_EQ(o.HonorificColumn, 3);
  }
}

// A fresh data folder's layout says nothing of what its items are for: 「見出しから設定」 gives
// the named columns to the items in the file's order with the roles their names stand for, so
// that a new user's first click on the button the note points at maps the file.
TEST(MappingByNameFresh, AFreshLayoutsItemsTakeTheNamedColumnsInTheFilesOrder) {
  QTemporaryDir root;
  DataFolder = DataFolderFor(root.path());
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  const QString path = root.filePath(QStringLiteral("list.csv"));
  ASSERT_TRUE(writeBytes(path, QByteArray("フリガナ,郵便番号,住所1,住所2,氏名,連名,敬称\r\n"
                                          "ヤマダ,100-0005,東京都千代田区,丸の内ビル,山田　太郎,"
                                          "山田　花子,\r\n")));
  TFrmInpTri dlg;
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  dlg.ChooseCsvFile(path);
  MessageScript boxes;
  QTest::mouseClick(dlg.bbtnFromHeader, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList());
  EXPECT_TRUE(dlg.cbHead->isChecked());
  // The reading is not printed; 連名 and 敬称 belong to the name item.
  const int chosen[] = {2, 3, 4, 5, 0, 0, 0, 0, 0, 0};
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), chosen[n - 1]) << n;

  MessageScript yes({msgbox::Result::Yes});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  EXPECT_EQ(yes.texts().value(1), QStringLiteral("更新終了しました。"));
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  const ItemRole roles[] = {ItemRole::PostalCode, ItemRole::Address, ItemRole::Address,
                            ItemRole::Name};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(CardFlds[n].Role, roles[n - 1]) << n;
    EXPECT_TRUE(CardFlds[n].RoleSet) << n;
  }
  EXPECT_EQ(CardFlds[4].Options.JointColumn, 6);
  EXPECT_EQ(CardFlds[4].Options.HonorificColumn, 7);
  EXPECT_EQ(CardFlds[4].Options.BlankHonor, Honorific::Sama);
}
