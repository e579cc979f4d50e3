#pragma once
// A preview component on scripted printers, with its window: the process's printer object is
// put on a fake spooler, PDF jobs go to a temporary folder, and the print dialog answers from
// the test. Pages draw a rectangle whose place tells the page apart.
#include "spooler/printerobject.h"
#include "spooler/spooler_fake.h"
#include "previewform/PLPREVFRM.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "support/fakeprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PrevWindowFixture : public ::testing::Test {
protected:
  void SetUp() override {
    usePrinters({fakePrinter("Fake"), fakePrinter("Other")});
    TPrinter::setPdfPathAsker([this](const QString &) { return dir.filePath("out.pdf"); });
  }
  void TearDown() override {
    TPrinter::setPdfPathAsker({});
    TPrintDialog::setRunner({});
    TplSetPrinter::setSetupDialogRunner({});
  }
  void usePrinters(QList<FakePrinter> printers) {
    spooler = std::make_shared<FakeSpooler>(std::move(printers), 0);
    Printer()->setSpooler(spooler);
  }
  // A component in page-procedure mode with `count` pages, its window 878 x 600 at 20, 20.
  std::unique_ptr<TplPrev> makePrev(int count) {
    auto prev = std::make_unique<TplPrev>();
    prev->setObjectName("plPrev1");
    prev->FFormWidth = 878;
    prev->FFormHeight = 600;
    prev->FFormPosition = poDesigned;
    prev->setPageCount(count);
    TplPrev *p = prev.get();
    prev->setProcName([this, p] {
      drawn.push_back(p->PageNumber());
      const int x = 100 * p->PageNumber();
      p->Rectangle(x, x + 300, 200, 500);
      p->TextOut(300, 1000, QStringLiteral("ラベル %1 頁").arg(p->PageNumber()));
    });
    return prev;
  }

  // Shows the component's window without waiting; the window is the component's.
  TplPrevForm *show(TplPrev &prev) {
    prev.Show();
    auto *form = qobject_cast<TplPrevForm *>(prev.Form());
    EXPECT_NE(form, nullptr);
    return form;
  }

  std::shared_ptr<FakeSpooler> spooler;
  QTemporaryDir dir;
  std::vector<int> drawn; // pages the page procedure was asked for, in order
};
