// Envelopes end to end: the 長形3号, 長形4号 and 角形2号 sheets chosen by the print command, the
// job printed to the built-in PDF printer on upright pages of the envelope's size, a CUPS queue
// that has the envelope receiving its media name, and a queue without it refusing the job.
#include "label/PrintCommand.h"
#include "label/SheetPaper.h"
#include "pdftext.h"
#include "privatecups.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_system.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

int run(const QStringList &args, QString *outText = nullptr, QString *errText = nullptr) {
  QString out, err;
  QTextStream o(&out), e(&err);
  const int status = runPrintCommand(QStringList{QStringLiteral("zettora-print")} + args, o, e);
  o.flush();
  e.flush();
  if (outText)
    *outText = out;
  if (errText)
    *errText = err;
  return status;
}

struct Envelope {
  const char *sheet;   // the product number --sheet takes
  const char *name;    // the paper's name in messages
  const char *media;   // the CUPS media name
  int width, height;   // tenth-millimetres, upright
  int ptWidth, ptHeight; // the size in whole points, as a printer description gives it
};
constexpr Envelope Envelopes[] = {
    {"長形3号", "長形 3 号", "EnvChou3", 1200, 2350, 340, 666},
    {"長形4号", "長形 4 号", "EnvChou4", 900, 2050, 255, 581},
    {"角形2号", "角形 2 号", "EnvKaku2", 2400, 3320, 680, 941},
};

class PrintEnvelope : public PdfJobTest {
protected:
  // An A4 job with one line of text at card pixels (20, 20): 53 across and 53 down the envelope
  // once --sheet gives the job the envelope; two records.
  void writeJob() {
    CardFlds[1] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 20, 20, 300, true};
    PaperLeft = PaperTop = 0;
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, QStringLiteral("宛先一\r\n宛先二\r\n").toUtf8()));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }
};

// A plain queue's description with the three envelopes among its papers.
QByteArray envelopePpd(const QString &model) {
  QByteArray ppd = PrivateCups::plainPpd(model);
  for (const Envelope &e : Envelopes) {
    const QByteArray size = QByteArray::number(e.ptWidth) + ' ' + QByteArray::number(e.ptHeight);
    const QByteArray m(e.media);
    for (const char *keyword : {"PageSize", "PageRegion"})
      ppd.replace(QByteArray("*") + keyword + " Letter/",
                  QByteArray("*") + keyword + ' ' + m + '/' + m + ": \"<</PageSize[" + size +
                      "]>>setpagedevice\"\n*" + keyword + " Letter/");
    ppd.replace("*ImageableArea Letter/",
                "*ImageableArea " + m + '/' + m + ": \"0 0 " + size + "\"\n*ImageableArea Letter/");
    ppd.replace("*PaperDimension Letter/",
                "*PaperDimension " + m + '/' + m + ": \"" + size + "\"\n*PaperDimension Letter/");
  }
  return ppd;
}

} // namespace

// One envelope a page, standing: the page is the envelope's size with the flap side up, and the
// item lands where its box is on the envelope.
TEST_F(PrintEnvelope, EachEnvelopePrintsOnUprightPagesOfItsSize) {
  for (const Envelope &e : Envelopes) {
    SCOPED_TRACE(e.sheet);
    writeJob();
    QString out, err;
    ASSERT_EQ(run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                   QStringLiteral("--sheet"), QString::fromUtf8(e.sheet)},
                  &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("paper %1 (%2 x %3 mm)")
                                 .arg(QString::fromUtf8(e.name))
                                 .arg(e.width / 10)
                                 .arg(e.height / 10)))
        << out.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 2);
    for (const QSizeF &page : text.pages) {
      EXPECT_NEAR(page.width(), e.width, 2);
      EXPECT_NEAR(page.height(), e.height, 2);
    }
    const PdfWord *second = text.find(QStringLiteral("宛先二"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->page, 2);
    EXPECT_NEAR(second->box.left(), 53, 2);
    EXPECT_NEAR(second->box.top(), 53, 2);
    EXPECT_GT(second->box.width(), second->box.height()); // a line across, not turned
  }
}

// A queue that has the envelope is given its media name and prints on pages of its size; a queue
// without it refuses the job with the message postcards get, the printer and the size, and
// prints nothing.
TEST_F(PrintEnvelope, AQueueGetsTheEnvelopesMediaOrRefusesIt) {
  PrivateCups cups;
  ASSERT_TRUE(cups.start(
      {{QStringLiteral("Envelopes"), envelopePpd(QStringLiteral("Envelopes")), false, true, {}},
       {QStringLiteral("Plain"), {}, false, false, {}}}))
      << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath(QStringLiteral("forms.json"))));
  for (const Envelope &e : Envelopes) {
    SCOPED_TRACE(e.sheet);
    writeJob();
    cups.clearOutput(QStringLiteral("Envelopes"));
    // The server may drop a finished job's options from what it reports, so they are read while
    // the job waits on the stopped queue.
    ASSERT_TRUE(cups.holdJobs(QStringLiteral("Envelopes"), true)) << cups.error().toStdString();
    QString err;
    ASSERT_EQ(run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--printer"),
                   QStringLiteral("Envelopes"), QStringLiteral("--sheet"),
                   QString::fromUtf8(e.sheet)},
                  nullptr, &err),
              0)
        << err.toStdString();
    const QString media = cups.lastJobAttribute(QStringLiteral("Envelopes"), QStringLiteral("PageSize"));
    ASSERT_TRUE(cups.holdJobs(QStringLiteral("Envelopes"), false)) << cups.error().toStdString();
    EXPECT_EQ(media, QString::fromLatin1(e.media));
    const QByteArray job = cups.waitForJob(QStringLiteral("Envelopes"));
    ASSERT_FALSE(job.isEmpty());
    const QString pdfPath = root.filePath(QStringLiteral("envelope.pdf"));
    ASSERT_TRUE(writeBytes(pdfPath, job));
    const PdfText text = readPdfText(pdfPath);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 2);
    for (const QSizeF &page : text.pages) {
      // The queue's size is in whole points: within half a point (0.18 mm) and the rounding.
      EXPECT_NEAR(page.width(), e.width, 5);
      EXPECT_NEAR(page.height(), e.height, 5);
    }

    writeJob();
    ASSERT_EQ(run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--printer"),
                   QStringLiteral("Plain"), QStringLiteral("--sheet"), QString::fromUtf8(e.sheet)},
                  nullptr, &err),
              1);
    EXPECT_TRUE(err.contains(QStringLiteral("プリンタに用紙「%1」を設定できませんでした。")
                                 .arg(QString::fromUtf8(e.name))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Plain: この用紙（%1 × %2 ㎜、縦）を使えません。")
                                 .arg(e.width / 10)
                                 .arg(e.height / 10)))
        << err.toStdString();
    EXPECT_TRUE(cups.waitForJob(QStringLiteral("Plain"), 3000).isEmpty());
  }
}
