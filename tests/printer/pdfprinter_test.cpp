/*
 * Runs the printer component on the PDF spooler, with its form store and output in a temporary
 * folder. Each test builds its own rig and calls GetPrinterInfo first, then reads papers and sizes
 * from the component or takes a job through prepareJob, a QPainter and finishJob. A job without a
 * path gets one from the asker or save window that TPrinter holds statically, so a test that sets
 * one resets it before it ends.
 */
#include "spooler/devmode.h"
#include "spooler/spooler_pdf.h"
#include "printer/plSetPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace devmode;

namespace {
// Members are built in this order because each needs an earlier one; destruction runs backwards,
// so the folder goes last.
struct PdfRig {
  QTemporaryDir dir;
  std::shared_ptr<FormStore> forms = std::make_shared<FormStore>(dir.path() + "/forms.json");
  std::shared_ptr<PdfSpooler> spooler = std::make_shared<PdfSpooler>(forms);
  TPrinter printer{spooler};
  TplSetPrinter component{nullptr, &printer};
};
} // namespace

TEST(PdfPrinter, ListsStandardPapersWithTheirNumbers) {
  PdfRig rig;
  TplSetPrinter &c = rig.component;
  c.GetPrinterInfo(true);
  EXPECT_EQ(c.PrinterName(), "PDF");
  EXPECT_EQ(c.PaperNumber(), DMPAPER_A4);
  EXPECT_EQ(c.PaperName(), "A4");
  EXPECT_EQ(c.FindPaper("B5 (JIS)"), 13);
  EXPECT_EQ(c.FindPaper("レター"), 1);
  EXPECT_EQ(c.BinList(), QStringList({"自動選択"}));
  EXPECT_EQ(c.XResolution(), 600);
  // At 600 dots per inch, 210 mm is 210 / 25.4 * 600 = 4960.6, rounded to 4961; 297 mm gives 7016.
  EXPECT_EQ(c.PaperWidth(), 4961);
  EXPECT_EQ(c.PaperHeight(), 7016);
  EXPECT_EQ(c.TopOffset(), 0);
  EXPECT_EQ(c.PageWidth(), 4961);
}

TEST(PdfPrinter, UserPaperIsKeptInTheFormStore) {
  PdfRig rig;
  TplSetPrinter &c = rig.component;
  c.GetPrinterInfo(true);
  ASSERT_TRUE(c.SetUserPaper("宛名 90x60", 900, 600));
  EXPECT_EQ(c.PaperNumber(), DMPAPER_USER);
  EXPECT_EQ(c.PaperName(), "宛名 90x60");
  // User sizes are in tenths of a millimetre: 900 is 90 mm, or 2126 dots.
  EXPECT_EQ(c.PaperWidth(), 2126);
  // A second store over the same file sees the form.
  FormStore again(rig.dir.path() + "/forms.json");
  ASSERT_EQ(again.forms().size(), 1);
  EXPECT_EQ(again.forms()[0].height, 600);
  EXPECT_TRUE(c.DeleteUserPaper("宛名 90x60"));
  // The same store object must notice a removal made through another store after its own first
  // read.
  EXPECT_TRUE(again.forms().isEmpty());
}

TEST(PdfPrinter, AJobWritesAPdfOfThePaperSize) {
  PdfRig rig;
  TplSetPrinter &c = rig.component;
  c.GetPrinterInfo(true);
  c.SetPaperNumber(13); // B5, 182 x 257 mm
  c.SetOrientation(poLandscape);
  const QString path = rig.dir.path() + "/out.pdf";
  ASSERT_TRUE(rig.printer.prepareJob("ラベル", path));
  QPrinter *q = rig.printer.qprinter();
  QPainter p;
  ASSERT_TRUE(p.begin(q));
  p.drawText(100, 100, "x");
  // Ending the painter completes the document, so it comes before finishJob.
  p.end();
  ASSERT_TRUE(rig.printer.finishJob(true)) << rig.printer.jobError().toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  // Landscape JIS B5 in whole points: 257 mm x 182 mm.
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 729.000000 516.000000]"));
}

TEST(PdfPrinter, AJobWithoutAPathAsksForOne) {
  PdfRig rig;
  rig.component.GetPrinterInfo(true);
  QString asked;
  TPrinter::setPdfPathAsker([&](const QString &title) {
    asked = title;
    return QString();
  });
  EXPECT_FALSE(rig.printer.prepareJob("宛名ラベル"));
  // The asker refers to a local of this test and would outlive it if not cleared.
  TPrinter::setPdfPathAsker({});
  EXPECT_EQ(asked, "宛名ラベル");
}

TEST(PdfPrinter, WithoutAnAskerTheInstalledSaveDialogAsks) {
  PdfRig rig;
  rig.component.GetPrinterInfo(true);
  QString asked;
  TPrinter::PdfPathAsker before = TPrinter::setPdfPathWindow([&](const QString &title) {
    asked = title;
    return QString();
  });
  EXPECT_FALSE(rig.printer.prepareJob("宛名ラベル"));
  EXPECT_TRUE(rig.printer.jobError().isEmpty()); // a cancel, not a failure
  TPrinter::setPdfPathWindow(std::move(before));
  EXPECT_EQ(asked, "宛名ラベル");
}

// With nothing to ask, the job ends like a cancelled dialog: no job error, just a line on stderr
// led by the job title.
TEST(PdfPrinter, WithoutAskerAndSaveDialogTheJobIsCancelled) {
  PdfRig rig;
  rig.component.GetPrinterInfo(true);
  TPrinter::PdfPathAsker before = TPrinter::setPdfPathWindow({});
  testing::internal::CaptureStderr();
  const bool prepared = rig.printer.prepareJob("宛名ラベル");
  const std::string err = testing::internal::GetCapturedStderr();
  TPrinter::setPdfPathWindow(std::move(before));
  EXPECT_FALSE(prepared);
  EXPECT_TRUE(rig.printer.jobError().isEmpty());
  EXPECT_EQ(QString::fromStdString(err), "宛名ラベル: PDF ファイルの保存先を尋ねられません。\n");
}
