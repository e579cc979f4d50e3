/*
 * Runs the printer setup dialog against fake printers, first built directly on the printer object,
 * then opened through the component's ShowSetupDialog. In the second route a script is queued
 * before the call, picks entries and clicks a button while the dialog is up, and the checks run
 * after the call returns. Settings are written through the component and read back from it, from
 * the dialog or from the printer object, so the tests also cover the agreement between them.
 */
#include "app/PrinterSetupDialog.h"
#include "spooler/devmode.h"
#include "support/fakeprinters.h"
#include "support/modalscript.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace devmode;

namespace {
QList<FakePrinter> printers() {
  FakePrinter label = fakePrinter("Label");
  // Each paper and bin pairs a driver number with a name. The numbers differ from the list
  // positions, so mixing the two up fails a test.
  label.papers = {{9, "A4", 2100, 2970}, {300, "ラベル 90x60", 900, 600}};
  label.bins = {{7, "自動選択"}, {4, "手差し"}};
  return {fakePrinter("Office"), fakePrinter("Hidden", true), label};
}

// The dialog as the program installs it behind TplSetPrinter::ShowSetupDialog, for one test.
struct InstalledDialog {
  // Emptying the hook returns the previous one, which is kept for the destructor to put back.
  InstalledDialog() : before(TplSetPrinter::setSetupDialogWindow({})) {
    installPrinterSetupDialog();
  }
  ~InstalledDialog() { TplSetPrinter::setSetupDialogWindow(std::move(before)); }
  TplSetPrinter::SetupDialogWindow before;
};
} // namespace

TEST(PrinterSetupDialog, OpensOnTheCurrentPrinterAndSettings) {
  FakeRig rig(printers());
  rig.component.setPrinterName("Office");
  rig.component.SetOrientation(poLandscape);
  rig.component.SetPaperNumber(13);
  PrinterSetupDialog dlg(&rig.printer);
  EXPECT_EQ(dlg.windowTitle(), "プリンタの設定");
  ASSERT_EQ(dlg.cmbPrinter->count(), 2); // hidden printers are not offered
  EXPECT_EQ(dlg.cmbPrinter->currentText(), "Office");
  EXPECT_EQ(dlg.cmbPaper->currentText(), "B5 (JIS)");
  EXPECT_EQ(dlg.cmbBin->currentText(), "自動選択");
  EXPECT_TRUE(dlg.rbLandscape->isChecked());
}

TEST(PrinterSetupDialog, AcceptedChoicesReachThePrinterObjectAndTheComponent) {
  FakeRig rig(printers());
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  InstalledDialog installed;
  // The real dialog, driven with clicks once it is shown.
  ModalScript modal({[](QWidget *w) {
    auto *dlg = qobject_cast<PrinterSetupDialog *>(w);
    ASSERT_NE(dlg, nullptr);
    // Entry 1 is "Label", because "Hidden" is left out of the list. The printer goes first, since
    // the paper and bin entries chosen next are Label's.
    dlg->cmbPrinter->setCurrentIndex(1);
    ASSERT_EQ(dlg->cmbPaper->count(), 2);
    dlg->cmbPaper->setCurrentIndex(1);
    dlg->cmbBin->setCurrentIndex(1);
    QTest::mouseClick(dlg->rbLandscape, Qt::LeftButton);
    QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
  }});
  int shown = 0, closed = 0;
  c.OnSetupDialogShow = [&](QObject *) { ++shown; };
  c.OnSetupDialogClose = [&](QObject *) { ++closed; };
  ASSERT_TRUE(c.ShowSetupDialog());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(c.PrinterName(), "Label");
  // Counted over all printers, hidden included: Office 0, Hidden 1, Label 2.
  EXPECT_EQ(c.PrinterNumber(), 2);
  EXPECT_EQ(c.PaperName(), "ラベル 90x60");
  EXPECT_EQ(c.BinName(), "手差し");
  EXPECT_EQ(c.Orientation(), poLandscape);
  // The settings block holds the paper's number 300, not its list position 1.
  EXPECT_EQ(Block(c.ADevData()).paperSize(), 300);
}

TEST(PrinterSetupDialog, CancelKeepsThePrinter) {
  FakeRig rig(printers());
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  InstalledDialog installed;
  ModalScript modal({[](QWidget *w) {
    auto *dlg = qobject_cast<PrinterSetupDialog *>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->cmbPrinter->setCurrentIndex(1);
    QTest::mouseClick(dlg->btnCancel, Qt::LeftButton);
  }});
  EXPECT_FALSE(c.ShowSetupDialog());
  EXPECT_EQ(c.PrinterName(), "Office");
  EXPECT_EQ(rig.printer.currentDevice(), "Office");
}
