// A page printed through a private CUPS server to a label printer whose PPD leaves a 12-point
// unprintable margin: the job's PDF, measured with pdftotext -bbox, carries the texts within
// 0.2 mm of their page coordinates plus the print offset.
#include "pdftext.h"
#include "spooler/spooler_system.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "privatecups.h"
#include "support/tempdir.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<QString, QRectF> wordsOf(const QString &pdf) {
  const PdfText text = readPdfText(pdf, 1, 1);
  EXPECT_TRUE(text.ok) << text.error.toStdString();
  std::map<QString, QRectF> words;
  for (const PdfWord &w : text.words)
    words[w.text] = w.box;
  return words;
}

} // namespace

TEST(PrintCups, LabelPrinterPageLandsOneToOne) {
  PrivateCups cups;
  const QByteArray ppd = readBytes(QStringLiteral(ZETTORA_E2E_DATA "/labels.ppd"));
  ASSERT_FALSE(ppd.isEmpty());
  ASSERT_TRUE(cups.start({{"Labels", ppd, false, true, {}}})) << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath("forms.json")));

  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "Labels");
  EXPECT_EQ(prev.LeftOffset(), 43); // 12 pt = 100 px at 600 dpi: Ceil(42.33)
  prev.setViewClip(false);
  prev.setPrintOffsetX(30);
  prev.setPrintOffsetY(-20);
  struct Mark {
    QString text;
    int x, y;
  } const marks[] = {{"CornerMark", 150, 200}, {"CentreMark", 900, 1400}, {"LowMark", 1300, 2700}};
  prev.setProcName([&] {
    prev.FontSize(12);
    for (const Mark &m : marks)
      prev.TextOut(m.x, m.y, m.text);
  });
  cups.clearOutput("Labels");
  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  const QByteArray out = cups.waitForJob("Labels");
  ASSERT_TRUE(out.startsWith("%PDF")) << out.left(64).toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(writeBytes(dir.filePath("job.pdf"), out));
  const auto words = wordsOf(dir.filePath("job.pdf"));
  for (const Mark &m : marks) {
    ASSERT_TRUE(words.count(m.text)) << m.text.toStdString();
    EXPECT_NEAR(words.at(m.text).left(), m.x + 30, 2.0) << m.text.toStdString();
    EXPECT_NEAR(words.at(m.text).top(), m.y - 20, 2.0) << m.text.toStdString();
  }
}
