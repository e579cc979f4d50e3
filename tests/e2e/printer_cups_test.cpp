// The printer settings over a real CUPS: a private cupsd with a label printer (several papers
// and trays, from its PPD), an office printer, a raw queue and a hidden queue.
#include "spooler/devmode.h"
#include "spooler/spooler_cups.h"
#include "ui/spooler_dialog.h"
#include "spooler/spooler_system.h"
#include "printer/plSetPrinter.h"
#include "privatecups.h"
#include "support/tempdir.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace devmode;

namespace {
PrivateCups *cups = nullptr;

QByteArray labelsPpd() {
  return readBytes(QStringLiteral(ZETTORA_TEST_DATA "/labels.ppd"));
}

class CupsPrinter : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    cups = new PrivateCups;
    const bool ok = cups->start({
        {"Labels", labelsPpd(), false, true, {}},
        {"Office", {}, false, false, {}},
        {"Raw", {}, true, false, {}},
        {"Hidden", {}, false, false, {"zettora-hidden-default=true"}},
    });
    ASSERT_TRUE(ok) << cups->error().toStdString();
  }
  static void TearDownTestSuite() {
    delete cups;
    cups = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(cups, nullptr);
    spooler = makeSystemSpooler(forms.path() + "/forms.json");
    printer = std::make_unique<TPrinter>(spooler);
    component = std::make_unique<TplSetPrinter>(nullptr, printer.get());
  }

  QTemporaryDir forms;
  std::shared_ptr<Spooler> spooler;
  std::unique_ptr<TPrinter> printer;
  std::unique_ptr<TplSetPrinter> component;
};
} // namespace

TEST_F(CupsPrinter, ListsTheQueuesThenThePdfPrinter) {
  EXPECT_EQ(printer->Printers(), QStringList({"Hidden", "Labels", "Office", "Raw", "PDF"}));
  EXPECT_EQ(component->PrintersCount(), 5);
  EXPECT_EQ(component->PrinterList(), QStringList({"Labels", "Office", "PDF", "Raw"}));
  EXPECT_EQ(component->MatchPrinterName("Hidden"), "");
  // The CUPS default queue is the default printer.
  EXPECT_EQ(printer->currentDevice(), "Labels");
  component->GetPrinterInfo(true);
  EXPECT_EQ(component->PrinterName(), "Labels");
  EXPECT_EQ(component->PrinterNumber(), 1);
}

TEST_F(CupsPrinter, PapersAndTraysComeFromThePpd) {
  component->setPrinterName("Labels");
  EXPECT_EQ(component->PaperList(), QStringList({"A4", "US Letter", "B5 (JIS)", "Label 90x60mm"}));
  EXPECT_EQ(component->BinList(),
            QStringList({"Automatic", "Tray 1", "Tray 2", "Manual Feed", "Label Roll"}));
  const struct {
    const char *paper;
    int number;
  } papers[] = {{"A4", 9}, {"US Letter", 1}, {"B5 (JIS)", 13}, {"Label 90x60mm", 256}};
  for (const auto &p : papers)
    EXPECT_EQ(component->FindPaper(p.paper), p.number) << p.paper;
  EXPECT_EQ(component->PaperNumber(), 9); // the PPD's default
  EXPECT_EQ(component->BinNumber(), DMBIN_AUTO);
  EXPECT_TRUE(component->SetBinName("Tray 2"));
  EXPECT_EQ(component->BinNumber(), DMBIN_LOWER);
  EXPECT_TRUE(component->SetBinName("Label Roll"));
  EXPECT_EQ(component->BinNumber(), 256);
  EXPECT_FALSE(component->SetPaperName("a4"));
}

TEST_F(CupsPrinter, AQueueJobAfterAPdfJobGoesToTheQueue) {
  const QString pdf = forms.filePath("first.pdf");
  component->setPrinterName("PDF");
  ASSERT_TRUE(printer->prepareJob("first", pdf));
  // The PDF is written to a temporary file first and copied to `pdf` once it is complete.
  EXPECT_EQ(printer->qprinter()->outputFormat(), QPrinter::PdfFormat);
  component->setPrinterName("Labels");
  ASSERT_TRUE(printer->prepareJob("second"));
  QPrinter *q = printer->qprinter();
  EXPECT_EQ(q->outputFormat(), QPrinter::NativeFormat);
  EXPECT_EQ(q->outputFileName(), QString());
  EXPECT_EQ(q->printerName(), "Labels");
}

TEST_F(CupsPrinter, DeviceMetricsFollowThePpd) {
  component->setPrinterName("Labels");
  EXPECT_EQ(component->XResolution(), 600);
  EXPECT_EQ(component->YResolution(), 600);
  EXPECT_EQ(component->PaperWidth(), 4961);
  EXPECT_EQ(component->PaperHeight(), 7016);
  // 12 points of unprintable margin on each side: 100 pixels at 600 dpi.
  EXPECT_EQ(component->LeftOffset(), 100);
  EXPECT_EQ(component->TopOffset(), 100);
  EXPECT_EQ(component->RightOffset(), 4961 - 100);
  EXPECT_EQ(component->BottomOffset(), 7016 - 100);
  // The QPrinter to paint on has the same device: origin on the printable area's corner.
  QPrinter *q = printer->qprinter();
  EXPECT_EQ(q->outputFormat(), QPrinter::NativeFormat);
  EXPECT_EQ(q->printerName(), "Labels");
  EXPECT_EQ(q->resolution(), 600);
  const QRectF page = q->pageRect(QPrinter::DevicePixel);
  EXPECT_EQ(page.topLeft(), QPointF(100, 100));
  // Qt takes the queue's A4 of 595 x 842 points: within a quarter millimetre of 210 x 297 mm.
  EXPECT_NEAR(page.width(), 4761, 6);
  EXPECT_NEAR(page.height(), 6816, 6);
  EXPECT_NEAR(q->paperRect(QPrinter::DevicePixel).width(), 4961, 6);
  ASSERT_TRUE(component->SetOrientation(poLandscape));
  EXPECT_EQ(component->PaperWidth(), 7016);
  EXPECT_EQ(component->PaperHeight(), 4961);
  ASSERT_TRUE(component->SetPaperName("Label 90x60mm"));
  EXPECT_EQ(component->LeftOffset(), 0);
}

TEST_F(CupsPrinter, ARawQueueOffersTheStandardPapers) {
  component->setPrinterName("Raw");
  EXPECT_EQ(component->PrinterName(), "Raw");
  EXPECT_EQ(component->FindPaper("A4"), 9);
  EXPECT_EQ(component->FindPaper("B5 (JIS)"), 13);
  EXPECT_EQ(component->BinList(), QStringList({"自動選択"}));
  EXPECT_TRUE(component->SetPaperNumber(13));
}

TEST_F(CupsPrinter, SettingsSurviveSaveAndLoad) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Zetrax.plv";
  component->setPrinterName("Labels");
  ASSERT_TRUE(component->SetPaperName("B5 (JIS)"));
  ASSERT_TRUE(component->SetBinName("Tray 2"));
  ASSERT_TRUE(component->SetOrientation(poLandscape));
  component->setDuplex(DMDUP_VERTICAL);
  component->setCopies(2);
  ASSERT_EQ(component->Duplex(), DMDUP_VERTICAL);
  ASSERT_TRUE(component->SaveToFile(file));

  // A fresh process state: the default printer, driver defaults.
  auto spooler2 = makeSystemSpooler(forms.path() + "/forms.json");
  TPrinter printer2(spooler2);
  printer2.SetPrinterIndex(2); // Office
  TplSetPrinter loaded(nullptr, &printer2);
  ASSERT_TRUE(loaded.LoadFromFile(file));
  EXPECT_EQ(printer2.currentDevice(), "Labels");
  EXPECT_EQ(loaded.PaperName(), "B5 (JIS)");
  EXPECT_EQ(loaded.BinName(), "Tray 2");
  EXPECT_EQ(loaded.Orientation(), poLandscape);
  EXPECT_EQ(loaded.Duplex(), DMDUP_VERTICAL);
  EXPECT_EQ(loaded.Copies(), 2);
  EXPECT_EQ(loaded.ADevData(), component->ADevData());
  // The queue's options travel with the job.
  const auto options = spooler2->jobOptions("Labels", loaded.ADevData());
  EXPECT_TRUE(options.contains(std::make_pair(QString("InputSlot"), QString("Tray2"))));
  EXPECT_TRUE(options.contains(std::make_pair(QString("PageSize"), QString("B5"))));
  EXPECT_TRUE(options.contains(std::make_pair(QString("Duplex"), QString("DuplexNoTumble"))));
}

TEST_F(CupsPrinter, SettingsOfAnotherQueueGiveOnlyOrientationPaperTray) {
  component->setPrinterName("Labels");
  ASSERT_TRUE(component->SetPaperName("B5 (JIS)"));
  ASSERT_TRUE(component->SetOrientation(poLandscape));
  component->setCopies(3);
  const QString text = component->SaveToText();
  QByteArray stream = QByteArray::fromBase64(text.toLatin1());
  // The same file, but for a queue name this machine does not have.
  stream.replace("Labels", "Lxbels");
  auto spooler2 = makeSystemSpooler(forms.path() + "/forms.json");
  TPrinter printer2(spooler2);
  TplSetPrinter loaded(nullptr, &printer2);
  ASSERT_TRUE(loaded.LoadFromStream(stream));
  EXPECT_EQ(loaded.PrinterName(), "Labels"); // the default queue
  EXPECT_EQ(loaded.Orientation(), poLandscape);
  EXPECT_EQ(loaded.PaperNumber(), 13);
  EXPECT_EQ(loaded.Copies(), 1);
}

TEST_F(CupsPrinter, UserPaperBecomesACustomPageSize) {
  component->setPrinterName("Labels");
  ASSERT_TRUE(component->SetUserPaper("宛名 100x50", 1000, 500));
  EXPECT_TRUE(component->PaperList().contains("宛名 100x50"));
  EXPECT_EQ(component->PaperName(), "宛名 100x50");
  EXPECT_EQ(component->PaperWidth(), 2362);
  EXPECT_EQ(component->PaperHeight(), 1181);
  const auto options = spooler->jobOptions("Labels", component->ADevData());
  EXPECT_TRUE(options.contains(std::make_pair(QString("PageSize"), QString("Custom.100x50mm"))));
  // The Office queue takes no custom sizes: the form is not offered there.
  EXPECT_EQ(spooler->papers("Office").size(), 2);
  EXPECT_TRUE(component->DeleteUserPaper("宛名 100x50"));
  EXPECT_FALSE(component->PaperList().contains("宛名 100x50"));
}

TEST_F(CupsPrinter, PropertiesDialogChangesTheQueueOptions) {
  component->setPrinterName("Labels");
  QStringList offered;
  setDriverDialogRunner([&](DriverDialogModel &m) {
    for (const auto &o : m.options)
      offered << o.keyword;
    for (auto &o : m.options)
      if (o.keyword == "Resolution")
        o.current = int(o.choices.indexOf("300dpi"));
    m.bin = 2;
    return 1;
  });
  const bool accepted = component->ShowDialog();
  setDriverDialogRunner({});
  ASSERT_TRUE(accepted);
  EXPECT_TRUE(offered.contains("Resolution"));
  EXPECT_TRUE(offered.contains("Duplex"));
  EXPECT_EQ(component->XResolution(), 300);
  EXPECT_EQ(component->BinName(), "Tray 2");
  EXPECT_EQ(component->PaperWidth(), 2480);
}

TEST_F(CupsPrinter, AJobReachesTheQueuesDeviceAtItsPaperSize) {
  component->setPrinterName("Office");
  ASSERT_TRUE(component->SetPaperName("US Letter"));
  cups->clearOutput("Office");
  ASSERT_TRUE(printer->prepareJob("ラベル"));
  QPrinter *q = printer->qprinter();
  QPainter p;
  ASSERT_TRUE(p.begin(q));
  p.drawText(600, 600, "Zettora");
  p.end();
  const QByteArray out = cups->waitForJob("Office");
  ASSERT_TRUE(out.startsWith("%PDF")) << out.left(100).toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(writeBytes(dir.path() + "/out.pdf", out));
  QProcess info;
  info.start("pdfinfo", {dir.path() + "/out.pdf"});
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains("612 x 792 pts")) << text.toStdString();
}

TEST_F(CupsPrinter, AJobCarriesTheQueueOptions) {
  component->setPrinterName("Labels");
  ASSERT_TRUE(component->SetPaperName("B5 (JIS)"));
  ASSERT_TRUE(component->SetBinName("Tray 2"));
  cups->clearOutput("Labels");
  // The server may drop a finished job's options from what it reports, so they are read while
  // the job waits on the stopped queue.
  ASSERT_TRUE(cups->holdJobs("Labels", true)) << cups->error().toStdString();
  ASSERT_TRUE(printer->prepareJob("ラベル"));
  QPainter p;
  ASSERT_TRUE(p.begin(printer->qprinter()));
  p.drawText(600, 600, "Zettora");
  p.end();
  const QString slot = cups->lastJobAttribute("Labels", "InputSlot");
  const QString size = cups->lastJobAttribute("Labels", "PageSize");
  ASSERT_TRUE(cups->holdJobs("Labels", false)) << cups->error().toStdString();
  EXPECT_EQ(slot, "Tray2");
  EXPECT_EQ(size, "B5");
  ASSERT_TRUE(cups->waitForJob("Labels").startsWith("%PDF"));
}

// Only the built-in printer's own name writes a PDF file. A name the server no longer lists (a
// queue removed since it was chosen, once the list has been read again) stays a queue, so that
// its job fails with the queue's name rather than asking for a PDF file in its place.
TEST_F(CupsPrinter, OnlyThePdfPrinterWritesAFile) {
  EXPECT_EQ(spooler->output("Labels"), SpoolOutput::Cups);
  EXPECT_EQ(spooler->output("Removed"), SpoolOutput::Cups);
  EXPECT_EQ(spooler->output("PDF"), SpoolOutput::PdfFile);
}

TEST_F(CupsPrinter, WithoutCupsThePdfPrinterIsTheDefault) {
  cupsSetServer("/nonexistent/zettora/cups.sock");
  auto none = makeSystemSpooler(forms.path() + "/forms.json");
  TPrinter p(none);
  TplSetPrinter c(nullptr, &p);
  const QStringList printers = p.Printers();
  const QString current = p.currentDevice();
  c.GetPrinterInfo(true);
  const QString name = c.PrinterName();
  cupsSetServer(QFile::encodeName(cups->socketPath()).constData());
  EXPECT_EQ(printers, QStringList({"PDF"}));
  EXPECT_EQ(current, "PDF");
  EXPECT_EQ(name, "PDF");
}
