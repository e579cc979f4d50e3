// The sheet of a workbook in the mapping dialog: a workbook of several visible sheets offers
// them in a box in place of the first line of instructions, the first chosen; the columns offered
// follow the sheet chosen with the keyboard; the update stores it as CSVSHEET and the dialog
// opens on it again. A workbook of one sheet and a CSV file show no such box and store none.
#include "app/FrmInpTriU.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"
#include "support/workbookfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray rowsXml(const std::vector<QStringList> &rows) {
  return textWorkbook(rows).sheets.front().sheetData;
}

QStringList entries(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out << box->itemText(i);
  return out;
}

class SheetChoice : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString book;
  void SetUp() override {
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    // Three sheets, the middle one hidden: 住所録 and 旧住所録 are offered.
    TestWorkbook wb;
    wb.sheets.push_back({QStringLiteral("住所録"),
                         rowsXml({{QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所")},
                                  {QStringLiteral("山田　太郎"), QStringLiteral("100-0005"),
                                   QStringLiteral("東京都千代田区")}}),
                         {},
                         {}});
    wb.sheets.push_back({QStringLiteral("設定"), rowsXml({{QStringLiteral("x")}}), {}, QStringLiteral("hidden")});
    wb.sheets.push_back({QStringLiteral("旧住所録"),
                         rowsXml({{QStringLiteral("郵便番号"), QStringLiteral("宛名")},
                                  {QStringLiteral("530-0001"), QStringLiteral("佐藤　一郎")}}),
                         {},
                         {}});
    book = root.filePath(QStringLiteral("住所録.xlsx"));
    ASSERT_TRUE(writeWorkbook(book, wb));
  }
  QWidget *instructions(TFrmInpTri &dlg) { return dlg.findChild<QWidget *>(QStringLiteral("Label10")); }
};

} // namespace

TEST_F(SheetChoice, TheSheetsAreOfferedAndTheColumnsFollowTheOneChosen) {
  TFrmInpTri dlg;
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_FALSE(dlg.cmbCsvSheet->isVisible());
  dlg.ChooseCsvFile(book);
  ASSERT_TRUE(dlg.cmbCsvSheet->isVisible());
  EXPECT_TRUE(dlg.lblCsvSheet->isVisible());
  EXPECT_FALSE(instructions(dlg)->isVisible());
  EXPECT_EQ(entries(dlg.cmbCsvSheet), (QStringList{QStringLiteral("住所録"), QStringLiteral("旧住所録")}));
  EXPECT_EQ(dlg.cmbCsvSheet->currentIndex(), 0);
  EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{QStringLiteral("対象項目無し"), QStringLiteral("氏名"),
                                                     QStringLiteral("郵便番号"), QStringLiteral("住所")}));
  // The user's choice of 郵便番号 for item 1 on the first sheet.
  dlg.cmbTriFld[1]->setCurrentIndex(2);
  dlg.cbHead->setChecked(true);

  // The second sheet, chosen with the keyboard: its columns, 郵便番号 kept by its name.
  MessageScript boxes;
  dlg.cmbCsvSheet->setFocus();
  QTest::keyClick(dlg.cmbCsvSheet, Qt::Key_Down);
  EXPECT_EQ(dlg.cmbCsvSheet->currentText(), QStringLiteral("旧住所録"));
  EXPECT_EQ(entries(dlg.cmbTriFld[2]), (QStringList{QStringLiteral("対象項目無し"), QStringLiteral("郵便番号"),
                                                     QStringLiteral("宛名")}));
  EXPECT_EQ(dlg.cmbTriFld[1]->currentIndex(), 1);
  // No word about the columns the other sheet had.
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
  dlg.cmbTriFld[2]->setCurrentIndex(2);

  boxes.answer(msgbox::Result::Yes);
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定更新します。\r\nよろしいですか？"),
                                        QStringLiteral("更新終了しました。")}));
  CsvSheet.clear();
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvName, book);
  EXPECT_EQ(CsvSheet, QStringLiteral("旧住所録"));
  EXPECT_EQ(CsvFld[1], 1);
  EXPECT_EQ(CsvFld[2], 2);

  // Opened again: on the sheet stored, with its columns and the mapping.
  TFrmInpTri again;
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  EXPECT_EQ(again.cmbCsvSheet->currentText(), QStringLiteral("旧住所録"));
  EXPECT_EQ(entries(again.cmbTriFld[2]), entries(dlg.cmbTriFld[2]));
  EXPECT_EQ(again.cmbTriFld[2]->currentIndex(), 2);
}

// A workbook of one visible sheet and a CSV file: no sheet to choose, none stored; a stored
// sheet the workbook no longer has opens on its first sheet.
TEST_F(SheetChoice, OneSheetOrACsvFileHasNoChoice) {
  const QString single = root.filePath(QStringLiteral("一枚.xlsx"));
  ASSERT_TRUE(writeWorkbook(single, textWorkbook({{QStringLiteral("氏名")}, {QStringLiteral("山田")}})));
  const QString csv = root.filePath(QStringLiteral("list.csv"));
  ASSERT_TRUE(writeBytes(csv, QByteArray("氏名\r\n山田\r\n")));
  for (const QString &path : {single, csv}) {
    SCOPED_TRACE(path.toStdString());
    CsvName = book;
    CsvSheet = QStringLiteral("無いシート");
    ASSERT_TRUE(SaveCsvSettings());
    TFrmInpTri dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.cmbCsvSheet->currentText(), QStringLiteral("住所録"));
    EXPECT_EQ(dlg.cmbTriFld[1]->itemText(1), QStringLiteral("氏名"));
    dlg.ChooseCsvFile(path);
    EXPECT_FALSE(dlg.cmbCsvSheet->isVisible());
    EXPECT_FALSE(dlg.lblCsvSheet->isVisible());
    EXPECT_TRUE(instructions(dlg)->isVisible());
    EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{QStringLiteral("対象項目無し"), QStringLiteral("氏名")}));
    MessageScript boxes({msgbox::Result::Yes});
    QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(CsvName, path);
    EXPECT_TRUE(CsvSheet.isEmpty());
  }
}
