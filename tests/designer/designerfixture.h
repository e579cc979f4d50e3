#pragma once
// A designer over a temporary data folder, a CSV file and a scripted printer with A4 paper.
#include "designer/FrmCsvLabelSetU.h"

#include "previewform/PLPREVFRM.h"
#include "previewform/plPrintDialog.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_fake.h"
#include "settings/PostComonU.h"
#include "support/modalscript.h"
#include "support/tempdir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Types `text` into `edit` in place of what it held, as a user does: ASCII key by key, other
// characters as the text of a key without a key code, as an input method commits them.
inline void typeText(QLineEdit *edit, const QString &text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  for (const QChar c : text)
    if (c.unicode() < 0x80)
      QTest::keyClick(edit, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types a sheet's number into the product box and presses Enter.
inline void typeSheetNumber(TFrmCsvLabelSet &w, const QString &number) {
  typeText(w.cmbSheetNo->lineEdit(), number);
  QTest::keyClick(w.cmbSheetNo->lineEdit(), Qt::Key_Return);
}

// Presses the designer's print button and, in the preview that opens, 「印刷」 with `file` chosen
// in the print dialog, then closes the preview. The messages on the way are the caller's script's.
// Returns the number of previews that opened (1 when the print got that far).
inline int printThroughPreview(TFrmCsvLabelSet &w, const QString &file) {
  TPrintDialog::setRunner([&](TPrintDialog &d, TPrinter &) {
    d.FileName = file;
    return true;
  });
  ModalScript modal({[&](QWidget *shown) {
    auto *form = qobject_cast<TplPrevForm *>(shown);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
    form->close();
  }});
  QTest::mouseClick(w.bbtnPrint, Qt::LeftButton);
  TPrintDialog::setRunner({});
  return modal.handled();
}

// An address file's layout stored: a header line, items 1 to 4 shown one under another and
// reading columns 1 to 4 (郵便番号, 氏名, 住所1, 住所2 in the address tests), the rest hidden.
inline void storeAddressLayout() {
  CsvHead = true;
  CsvFsu = -1;
  for (int n = 1; n <= CardFldCount; ++n) {
    CardFlds[n].Visible = n <= 4;
    CardFlds[n].FontName = QStringLiteral("IPAGothic");
    CardFlds[n].FontSize = 10;
    CardFlds[n].Left = 10;
    CardFlds[n].Top = n * 30;
    CardFlds[n].Width = 300;
    if (n <= 4)
      CsvFld[n] = n;
  }
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
}

class DesignerTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString csvPath;

  void SetUp() override {
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(ReadSettingsFile()); // the default file
    csvPath = root.filePath(QStringLiteral("data.csv"));
    CsvName = csvPath;
    CsvHead = false;
    CsvFsu = -1;
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    FakePrinter office;
    office.name = QStringLiteral("Office");
    Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  }

  void writeCsv(const QString &text) { ASSERT_TRUE(writeBytes(csvPath, text.toUtf8())); }

  // Opens the designer as the main window does, without running its modal loop.
  std::unique_ptr<TFrmCsvLabelSet> open() {
    auto w = std::make_unique<TFrmCsvLabelSet>();
    w->show();
    return w;
  }
};

// The designer opened, active, on two visible items: item 1 horizontal at card pixels (40, 20),
// 100 wide; item 2 vertical at (200, 10), 100 long; the card 367 x 175.
class TwoItemDesignerTest : public DesignerTest {
protected:
  std::unique_ptr<TFrmCsvLabelSet> w;

  void openLayout() { openWithItem1At(20, 40, 100); }

  // The same with item 1 at card pixels (`left`, `top`), `width` wide.
  void openWithItem1At(int top, int left, int width) {
    writeCsv(QStringLiteral("東京都千代田区,山田太郎\r\n"));
    CardFlds[1] = {
        QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, top, left, width, true};
    CardFlds[2] = {
        QStringLiteral("@IPAGothic"), 10, true, false, false, false, 0, 10, 200, 100, true};
    ASSERT_TRUE(SaveLabelSettings());
    w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(w->pnlCard->size(), QSize(367, 175));
  }
};
