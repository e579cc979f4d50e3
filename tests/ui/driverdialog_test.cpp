/*
 * Runs the driver's properties dialog on a small model and checks what comes back in it. Each test
 * hands ModalScript a function that works the widgets while runDriverDialog is waiting, so the
 * script has to exist before that call. Afterwards the return value and the model's fields show
 * whether the choices were taken over.
 */
#include "ui/spooler_dialog.h"
#include "support/modalscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Paper sizes are in tenths of a millimetre: 900 by 600 is the 90x60mm label. The option's last
// value is an index, so 1 means "600 dpi".
DriverDialogModel model() {
  DriverDialogModel m;
  m.printer = "Labels";
  m.papers = {{9, "A4", 2100, 2970}, {256, "Label 90x60mm", 900, 600}};
  m.bins = {{7, "Automatic"}, {2, "Tray 2"}};
  m.copies = 1;
  m.options = {{"Resolution", "Resolution", {"300dpi", "600dpi"}, {"300 dpi", "600 dpi"}, 1}};
  return m;
}

// The type counts as well as the name: a widget of another class under this name is reported as
// missing.
template <typename T> T *child(QWidget *dlg, const char *name) {
  T *w = dlg->findChild<T *>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}
} // namespace

TEST(DriverDialog, AcceptedChoicesComeBackInTheModel) {
  DriverDialogModel m = model();
  ModalScript modal({[](QWidget *dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Labels のプロパティ");
    EXPECT_EQ(child<QComboBox>(dlg, "cmbPaper")->currentText(), "A4");
    // The object name is "cmbOption" followed by the option's key, here "Resolution".
    EXPECT_EQ(child<QComboBox>(dlg, "cmbOptionResolution")->currentText(), "600 dpi");
    child<QComboBox>(dlg, "cmbPaper")->setCurrentIndex(1);
    child<QComboBox>(dlg, "cmbBin")->setCurrentIndex(1);
    child<QComboBox>(dlg, "cmbOrientation")->setCurrentIndex(1);
    child<QSpinBox>(dlg, "spnCopies")->setValue(3);
    QTest::mouseClick(child<QCheckBox>(dlg, "cbCollate"), Qt::LeftButton);
    child<QComboBox>(dlg, "cmbOptionResolution")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(dlg, "btnOk"), Qt::LeftButton);
  }});
  ASSERT_EQ(runDriverDialog(m), 1);
  // The model holds the position in the list, not the paper's id: 1 stands for the label, whose id
  // is 256.
  EXPECT_EQ(m.paper, 1);
  EXPECT_EQ(m.bin, 1);
  EXPECT_TRUE(m.landscape);
  EXPECT_EQ(m.copies, 3);
  EXPECT_TRUE(m.collate);
  EXPECT_EQ(m.options[0].current, 0);
}

TEST(DriverDialog, CancelLeavesTheModel) {
  DriverDialogModel m = model();
  ModalScript modal({[](QWidget *dlg) {
    child<QComboBox>(dlg, "cmbPaper")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(dlg, "btnCancel"), Qt::LeftButton);
  }});
  EXPECT_EQ(runDriverDialog(m), 2);
  // The script did change the combo box before cancelling, so 0 shows that a choice reaches the
  // model only on acceptance.
  EXPECT_EQ(m.paper, 0);
}
