#pragma once
// A print job of the end-to-end tests: its data folder in a temporary folder, the default
// settings written there, and the built-in PDF printer alone as the system's printers.
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "settings/PostComonU.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PdfJobTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString pdf() const { return root.filePath(QStringLiteral("out.pdf")); }

  void SetUp() override {
    Printer()->setSpooler(std::make_shared<PdfSpooler>(
        std::make_shared<FormStore>(root.filePath(QStringLiteral("forms.json")))));
    DataFolder = root.filePath(QStringLiteral("data/"));
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
  }
};

// The はがき sheet in the settings as the designer stores it once chosen: one card filling the
// paper, no margins or gaps.
inline void choosePostcardSheet() {
  LabelCol = LabelRow = 1;
  LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
  LabelSheet = QStringLiteral("Japan Post/はがき");
  LabelPaper = QStringLiteral("postcard");
}
