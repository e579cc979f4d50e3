#pragma once
// A preview component on a scripted printer: the process's printer object is put on a fake
// spooler for the test, and PDF jobs are written to a temporary folder.
#include "spooler/printerobject.h"
#include "spooler/spooler_fake.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "support/fakeprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PrevFixture : public ::testing::Test {
protected:
  void useSpooler(QList<FakePrinter> printers) {
    spooler = std::make_shared<FakeSpooler>(std::move(printers), 0);
    Printer()->setSpooler(spooler);
  }
  void SetUp() override {
    useSpooler({fakePrinter("Fake")});
    TPrinter::setPdfPathAsker([this](const QString &) { return pdfPath(); });
  }
  void TearDown() override { TPrinter::setPdfPathAsker({}); }
  QString pdfPath() const { return dir.filePath("out.pdf"); }

  std::shared_ptr<FakeSpooler> spooler;
  QTemporaryDir dir;
};
