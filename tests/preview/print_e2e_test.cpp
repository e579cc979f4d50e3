// Pages printed through the printer object to PDF and measured with poppler's pdftotext -bbox:
// texts must land within 0.2 mm of their page coordinates, with the print offset added and,
// for inverse printing, the sheet turned by 180 degrees.
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"

#include "pdftext.h"
#include "prevfixture.h"
#include "support/privateusefont.h"
#include "support/messagescript.h"

#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>

#include <cerrno>
#include <cstring>
#include <map>
#include <new>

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
  FakePrinter margins = fakePrinter("Margins");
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

namespace {
// A label page of the kinds of text the label job draws: boxes aligned left, centred and right,
// a fitted text, a column of a vertical-writing face with half-width characters lying in it, a
// bold and an italic text, and a text cut by its box.
void drawLabelLikePage(TCustomplPrev &prev) {
  for (int label = 0; label < 4; ++label) {
    const int x = 80 + (label % 2) * 970, y = 100 + (label / 2) * 462;
    const QString n = QString::number(label);
    prev.FontName("ＭＳ ゴシック");
    prev.FontStyle(0);
    prev.FontSize(10);
    prev.TextRectLT(x + 53, x + 583, y + 26, y + 80, QStringLiteral("左寄せ") + n);
    prev.TextRectCT(x + 53, x + 583, y + 106, y + 160, QStringLiteral("中央") + n);
    prev.TextRectRT(x + 53, x + 583, y + 185, y + 240, QStringLiteral("右寄せABC") + n);
    prev.FontName("ＭＳ 明朝");
    prev.FontStyle(fsBold);
    prev.FontSize(9.5);
    prev.TextRectLT(x + 53, x + 583, y + 265, y + 320, QStringLiteral("太字Bold") + n);
    prev.FontStyle(fsItalic);
    prev.TextRectCT(x + 53, x + 583, y + 330, y + 380, QStringLiteral("斜体Italic") + n);
    prev.FontStyle(0);
    prev.FontSize(12);
    prev.TextRectLT(x + 53, x + 150, y + 390, y + 440, QStringLiteral("切れるテキスト") + n);
    prev.FontName("@ＭＳ ゴシック");
    prev.FontSize(9);
    prev.TextRectTateL(x + 794, y + 26, y + 424, QStringLiteral("港区1-2-3ABC") + n);
  }
}

// Page 1 of `pdf` rasterised at one pixel per page unit, grey.
QImage rasterOf(const QString &pdf, const QString &stem) {
  QProcess p;
  p.start("pdftoppm",
          {"-r", "254", "-gray", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, stem});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// The box holding every pixel darker than mid-grey inside `area`.
QRect inkIn(const QImage &img, const QRect &area) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom() && y < img.height(); ++y)
    for (int x = area.left(); x <= area.right() && x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128)
        ink |= QRect(x, y, 1, 1);
  return ink;
}
} // namespace

// A page printed straight onto the printer against the same page recorded as the preview's
// picture and played onto a PDF page: every word, the columns' upright glyphs among them, at
// the same place within 0.05 mm, and the columns' ink on the same pixels.
TEST_F(PrintE2E, APrintedPageMatchesThePageDrawnFromItsPicture) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  TplPrev prev;
  prev.setProcName([&] { drawLabelLikePage(prev); });
  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  const PdfText printed = readPdfText(pdfPath(), 1, 1);
  ASSERT_TRUE(printed.ok) << printed.error.toStdString();

  const Picture *page = prev.GetMetaImage(1);
  ASSERT_NE(page, nullptr);
  const QString played = dir.filePath("played.pdf");
  {
    QPdfWriter writer(played);
    writer.setResolution(600);
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(prev.PaperWidth() / 10.0, prev.PaperHeight() / 10.0),
                              QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.scale(600 / 254.0, 600 / 254.0);
    page->play(painter, QRectF(0, 0, prev.ViewWidth(), prev.ViewHeight()));
  }
  const PdfText replayed = readPdfText(played, 1, 1);
  ASSERT_TRUE(replayed.ok) << replayed.error.toStdString();

  // The upright glyphs repeat from label to label: each word is compared with the printed word
  // of the same text nearest to it.
  const auto nearest = [&](const PdfWord &w) {
    const PdfWord *best = nullptr;
    double bestDistance = 0;
    for (const PdfWord &p : printed.words) {
      const double d = QLineF(p.box.center(), w.box.center()).length();
      if (p.text == w.text && (!best || d < bestDistance)) {
        best = &p;
        bestDistance = d;
      }
    }
    return best;
  };
  EXPECT_EQ(printed.words.size(), replayed.words.size());
  int compared = 0;
  for (const PdfWord &w : replayed.words) {
    const PdfWord *p = nearest(w);
    ASSERT_NE(p, nullptr) << w.text.toStdString();
    EXPECT_NEAR(p->box.left(), w.box.left(), 0.5) << w.text.toStdString();
    EXPECT_NEAR(p->box.top(), w.box.top(), 0.5) << w.text.toStdString();
    EXPECT_NEAR(p->box.right(), w.box.right(), 0.5) << w.text.toStdString();
    EXPECT_NEAR(p->box.bottom(), w.box.bottom(), 0.5) << w.text.toStdString();
    ++compared;
  }
  // 4 labels of 6 box texts and a column, its upright characters and its half-width part lying
  // turned read as one word.
  EXPECT_EQ(compared, 4 * 7);

  const QImage a = rasterOf(pdfPath(), dir.filePath("printed"));
  const QImage b = rasterOf(played, dir.filePath("played"));
  for (int label = 0; label < 4; ++label) {
    const int x = 80 + (label % 2) * 970, y = 100 + (label / 2) * 462;
    const QRect column(x + 780, y + 10, 60, 430);
    const QRect inkA = inkIn(a, column), inkB = inkIn(b, column);
    ASSERT_FALSE(inkB.isEmpty());
    EXPECT_LE(std::abs(inkA.left() - inkB.left()), 1) << label;
    EXPECT_LE(std::abs(inkA.top() - inkB.top()), 1) << label;
    EXPECT_LE(std::abs(inkA.right() - inkB.right()), 1) << label;
    EXPECT_LE(std::abs(inkA.bottom() - inkB.bottom()), 1) << label;
    // The text cut by its box: clipped alike, at the box's right edge.
    const QRect cut(x + 40, y + 385, 300, 60);
    const QRect cutA = inkIn(a, cut), cutB = inkIn(b, cut);
    ASSERT_FALSE(cutB.isEmpty());
    EXPECT_LE(cutA.right(), x + 150) << label;
    EXPECT_GE(cutA.right(), x + 140) << label;
    EXPECT_LE(std::abs(cutA.right() - cutB.right()), 1) << label;
    EXPECT_LE(std::abs(cutA.left() - cutB.left()), 1) << label;
  }
  // Straight onto the printer and from the picture the columns stay text, in reading order.
  for (int label = 0; label < 4; ++label) {
    const QString column = QStringLiteral("港区1-2-3ABC") + QString::number(label);
    EXPECT_NE(printed.find(column), nullptr) << label;
    EXPECT_NE(replayed.find(column), nullptr) << label;
  }
}

// A face that maps private-use code points (second codes of some of its glyphs, 東 at U+E000):
// its columns and lines still read right in the written PDF, the column's upright glyphs and
// vertical forms in reading order. The text copy of such a face must not give a glyph a code the
// face already uses.
TEST_F(PrintE2E, AFaceThatMapsPrivateUseCodesReadsRight) {
  const QString family = QStringLiteral("Zettora Private Use Test");
  ASSERT_TRUE(privateusefont::registerFace(QStringLiteral("IPAGothic"), family));
  QFont font(family);
  font.setPixelSize(40);
  const QRawFont raw = QRawFont::fromFont(font);
  ASSERT_EQ(raw.familyName(), family);
  ASSERT_EQ(raw.glyphIndexesForString(QString(QChar(char16_t(privateusefont::FirstCode)))),
            raw.glyphIndexesForString(QStringLiteral("東")));

  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  const QStringList texts = {QStringLiteral("カフェ「ちょっとコーヒー」"),
                             QStringLiteral("ヒーロー、東京。"), QStringLiteral("東東"),
                             QStringLiteral("ぁぃぅぇぉっゃゅょ"),
                             QStringLiteral("（株）サンプル～東")};
  TplPrev prev;
  prev.setProcName([&] {
    for (int i = 0; i < texts.size(); ++i) {
      prev.FontName(u'@' + family);
      prev.FontSize(10);
      prev.TextRectTateL(200 + 100 * i, 100, 1200, texts[i]);
      prev.FontName(family);
      prev.TextRectLT(900, 2000, 200 + 100 * i, 260 + 100 * i, texts[i]);
    }
  });
  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  const PdfText printed = readPdfText(pdfPath(), 1, 1);
  ASSERT_TRUE(printed.ok) << printed.error.toStdString();
  QStringList words;
  for (const PdfWord &w : printed.words)
    words << w.text;
  for (const QString &t : texts) {
    int columns = 0, lines = 0;
    for (const PdfWord &w : printed.words)
      if (w.text == t)
        ++(w.box.height() > w.box.width() ? columns : lines);
    EXPECT_EQ(columns, 1) << t.toStdString() << " in " << words.join(u' ').toStdString();
    EXPECT_EQ(lines, 1) << t.toStdString() << " in " << words.join(u' ').toStdString();
  }
}

// Memory that runs out while a page is drawn: the job ends with the message and the file's name,
// the temporary file is gone and no PDF is left half written.
TEST_F(PrintE2E, MemoryRunningOutEndsTheJobWithItsMessage) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  MessageScript boxes;
  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "PDF");
  prev.setPageCount(3);
  prev.setProcName([&prev] {
    prev.TextOut(100, 100, QStringLiteral("Page"));
    if (prev.PageNumber() == 2)
      throw std::bad_alloc();
  });
  prev.Print();
  EXPECT_FALSE(prev.LastPrintSucceeded());
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("メモリが足りません。\r\n") + pdfPath() +
                        QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOMEM))});
  EXPECT_FALSE(QFile::exists(pdfPath()));
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
            QStringList());
}
