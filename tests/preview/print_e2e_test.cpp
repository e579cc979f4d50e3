// Pages printed through the printer object to PDF and measured with poppler's pdftotext -bbox:
// texts must land within 0.2 mm of their page coordinates, with the print offset added and,
// for inverse printing, the sheet turned by 180 degrees.
#include "platform/spooler_forms.h"
#include "platform/spooler_pdf.h"

#include "pdftext.h"
#include "prevfixture.h"

#include <map>

namespace {

struct Word {
  double xMin, yMin, xMax, yMax; // tenth-millimetres
};

// Words of page 1 of `pdf` with their boxes in tenth-millimetres, and the page size.
std::map<QString, Word> wordsOf(const QString &pdf, QSizeF *pageSize = nullptr) {
  const PdfText text = readPdfText(pdf, 1, 1);
  EXPECT_TRUE(text.ok) << text.error.toStdString();
  if (pageSize && !text.pages.isEmpty())
    *pageSize = text.pages[0];
  std::map<QString, Word> words;
  for (const PdfWord &w : text.words)
    words[w.text] = {w.box.left(), w.box.top(), w.box.right(), w.box.bottom()};
  return words;
}

struct Mark {
  QString text;
  int x, y;
};
const Mark marks[] = {
    {"TopLeftMark", 200, 300}, {"MiddleMark", 1000, 1500}, {"FarMark", 1500, 2600}};

class PrintE2E : public PrevFixture {
protected:
  // Prints one page of the marks; returns the measured words, and the text size of each mark.
  std::map<QString, Word> printMarks(TplPrev &prev, std::map<QString, QSize> &sizes) {
    prev.setProcName([&] {
      prev.FontSize(12);
      for (const Mark &m : marks) {
        sizes[m.text] = prev.Canvas()->textExtent(m.text);
        prev.TextOut(m.x, m.y, m.text);
      }
    });
    prev.Print();
    EXPECT_TRUE(prev.LastPrintSucceeded());
    return wordsOf(pdfPath(), &pageSize);
  }
  QSizeF pageSize;
};

constexpr double tolerance = 2.0; // 0.2 mm

} // namespace

TEST_F(PrintE2E, TextsLandOnTheirPageCoordinatesOnThePdfPrinter) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "PDF");
  for (QPoint offset : {QPoint(0, 0), QPoint(50, -30)}) {
    prev.setPrintOffsetX(offset.x());
    prev.setPrintOffsetY(offset.y());
    std::map<QString, QSize> sizes;
    const auto words = printMarks(prev, sizes);
    EXPECT_NEAR(pageSize.width(), prev.PaperWidth(), 1.0);
    for (const Mark &m : marks) {
      ASSERT_TRUE(words.count(m.text)) << m.text.toStdString();
      const Word &w = words.at(m.text);
      EXPECT_NEAR(w.xMin, m.x + offset.x(), tolerance) << m.text.toStdString();
      EXPECT_NEAR(w.yMin, m.y + offset.y(), tolerance) << m.text.toStdString();
      EXPECT_NEAR(w.xMax - w.xMin, sizes[m.text].width(), tolerance) << m.text.toStdString();
    }
  }
}

TEST_F(PrintE2E, MarginsOffsetsAndInversePrinting) {
  FakePrinter margins = namedPrinter("Margins");
  margins.margin = 50; // 5 mm unprintable on every side
  margins.dpiX = margins.dpiY = 300;
  useSpooler({margins});
  TplPrev prev;
  ASSERT_EQ(prev.LeftOffset(), 50); // Ceil(59 px x 254 / 300) = Ceil(49.95)
  prev.setViewClip(false);
  prev.setPrintOffsetX(-40);
  prev.setPrintOffsetY(25);
  std::map<QString, QSize> sizes;
  auto words = printMarks(prev, sizes);
  for (const Mark &m : marks) {
    ASSERT_TRUE(words.count(m.text)) << m.text.toStdString();
    EXPECT_NEAR(words.at(m.text).xMin, m.x - 40, tolerance) << m.text.toStdString();
    EXPECT_NEAR(words.at(m.text).yMin, m.y + 25, tolerance) << m.text.toStdString();
  }

  // Turned by 180 degrees: a text's box from (x, y) to (x + w, y + h) lands on the paper from
  // (W - x - w, H - y - h) to (W - x, H - y), the print offset moving it the other way.
  prev.setInversePrint(true);
  words = printMarks(prev, sizes);
  const double W = pageSize.width(), H = pageSize.height();
  for (const Mark &m : marks) {
    ASSERT_TRUE(words.count(m.text)) << m.text.toStdString();
    const Word &w = words.at(m.text);
    const QSize s = sizes[m.text];
    EXPECT_NEAR(w.xMax, W - (m.x - 40), tolerance) << m.text.toStdString();
    EXPECT_NEAR(w.xMin, W - (m.x - 40) - s.width(), tolerance) << m.text.toStdString();
    EXPECT_NEAR(w.yMax, H - (m.y + 25), tolerance) << m.text.toStdString();
  }
}
