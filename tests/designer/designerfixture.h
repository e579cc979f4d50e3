#pragma once
// A designer over a temporary data folder, a CSV file and a scripted printer with A4 paper.
#include "designer/FrmCsvLabelSetU.h"

#include "platform/printerobject.h"
#include "platform/spooler_fake.h"
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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
