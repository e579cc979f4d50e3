// Postal-code boxes: their place from the paper's top-right corner, the two sizes, the digits in
// their boxes, the colours on screen and paper, the offsets, and the landscape layout. The
// preview is read from the page picture; the printed page from the PDF printer's output, the
// boxes by their red pixels (one pixel per page unit) and the digits with pdftotext -bbox.
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"

#include "pdftext.h"
#include "prevfixture.h"
#include "support/ink.h"
#include "support/spy.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Zip = PrevFixture;

const QString gothic = QStringLiteral("ＭＳ ゴシック");

struct Layout {
  std::vector<int> lefts; // the seven boxes' left edges (portrait) or tops (landscape)
  int across, along;      // box width and height in portrait
  int top;                // the boxes' top (portrait) or left edge (landscape)
};

// The seven outlines of a page's boxes, each as its bounding rectangle, in drawing order.
std::vector<QRectF> boxesOf(const SpyLog &log) {
  std::vector<QRectF> boxes;
  for (const QPolygonF &p : log.polylines)
    boxes.push_back(p.boundingRect());
  return boxes;
}

// The digits drawn, in order, each with its baseline start.
std::vector<std::pair<QString, QPointF>> digitsOf(const SpyLog &log) {
  std::vector<std::pair<QString, QPointF>> digits;
  for (const SpyText &t : log.texts)
    digits.push_back({t.text, t.baseline});
  return digits;
}

SpyLog spyPage(TCustomplPrev &prev, const std::function<void()> &draw) {
  prev.setViewClip(false);
  prev.setProcName([&] {
    prev.FontName(gothic);
    prev.FontHeight(-50);
    draw();
  });
  return spyPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
}

bool isRed(QRgb c) {
  return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100;
}

// The red pixels' box inside `area`; null when none.
QRect redBox(const QImage &img, const QRect &area) {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (isRed(img.pixel(x, y))) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Page 1 of `pdf` in colour, one pixel per page unit, from (0, 0) to (w, h).
QImage pdfPage(const QString &pdf, int w, int h) {
  QTemporaryDir out;
  QProcess p;
  p.start("pdftoppm",
          {"-r", "254", "-png", "-singlefile", "-f", "1", "-l", "1", "-x", "0", "-y", "0", "-W",
           QString::number(w), "-H", QString::number(h), pdf, out.filePath("page")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Portrait boxes on the preview: the first box's left edge a fixed distance from the right
// paper edge, three boxes a step apart, the second group of four from the second-group start.
TEST_F(Zip, PortraitBoxesAndDigitsOnThePreview) {
  struct Case {
    const char *name;
    int viewWidth;
    bool large;
    QString zip;
    int offsetX, offsetY, dispOffsetY;
    Layout layout;
    QString digits;
  };
  const std::vector<Case> cases = {
      // A page 1000 wide: X0 = 1000 - 552 = 448; the boxes span 448 to 934 at 120 to 205.
      {"small",
       1000,
       false,
       QString::fromUtf16(u"〒１２３－４５６７"),
       0,
       0,
       0,
       {{448, 518, 588, 664, 734, 804, 874}, 60, 85, 120},
       "1234567"},
      // The offsets apply only while printing; DispOffsetY moves the boxes down.
      {"offsets",
       1000,
       false,
       "123-4567",
       50,
       30,
       20,
       {{448, 518, 588, 664, 734, 804, 874}, 60, 85, 140},
       "1234567"},
      // Fewer than seven digits leave the last boxes empty; digits after the seventh go.
      {"three",
       1000,
       false,
       "123",
       0,
       0,
       0,
       {{448, 518, 588, 664, 734, 804, 874}, 60, 85, 120},
       "123"},
      {"nine",
       1000,
       false,
       "123456789",
       0,
       0,
       0,
       {{448, 518, 588, 664, 734, 804, 874}, 60, 85, 120},
       "1234567"},
      // The large layout on a page 2100 wide: X0 = 2100 - 1007 = 1093, step 120, second group
      // from 1093 + 370.
      {"large",
       2100,
       true,
       "1234567",
       0,
       0,
       0,
       {{1093, 1213, 1333, 1463, 1583, 1703, 1823}, 105, 138, 185},
       "1234567"},
  };
  for (const Case &c : cases) {
    TplPrev prev;
    prev.setViewWidth(c.viewWidth);
    prev.setViewHeight(1480);
    const SpyLog log = spyPage(prev, [&] {
      if (c.large)
        prev.ZipOutEx(c.zip, c.offsetX, c.offsetY, true, c.dispOffsetY);
      else
        prev.ZipOut(c.zip, c.offsetX, c.offsetY, true, c.dispOffsetY);
    });
    const std::vector<QRectF> boxes = boxesOf(log);
    ASSERT_EQ(boxes.size(), 7u) << c.name;
    const Layout &l = c.layout;
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(boxes[k], QRectF(l.lefts[k], l.top, l.across, l.along)) << c.name << k;
    // The hyphen between the groups.
    ASSERT_EQ(log.lines.size(), 1u) << c.name;
    const QLineF hyphen = c.large
                              ? QLineF(l.lefts[0] + 345, l.top + 65, l.lefts[0] + 368, l.top + 65)
                              : QLineF(l.lefts[0] + 200, l.top + 40, l.lefts[0] + 214, l.top + 40);
    EXPECT_EQ(log.lines[0], hyphen) << c.name;
    // The digits in order, each starting inside its box.
    const auto digits = digitsOf(log);
    ASSERT_EQ(int(digits.size()), int(c.digits.size())) << c.name;
    for (int i = 0; i < int(digits.size()); ++i) {
      EXPECT_EQ(digits[i].first, c.digits.mid(i, 1)) << c.name;
      EXPECT_GT(digits[i].second.x(), l.lefts[i]) << c.name << i;
      EXPECT_LT(digits[i].second.x(), l.lefts[i] + l.across / 2) << c.name << i;
      EXPECT_GT(digits[i].second.y(), l.top + l.along / 2) << c.name << i;
      EXPECT_LT(digits[i].second.y(), l.top + l.along) << c.name << i;
    }
  }
}

// The boxes a postcard has printed, as ZipBoxes gives them, are the ones ZipOut draws; and they
// are within Japan Post's standard: 5.7 x 8.0 mm, 12.0 mm from the top edge, the last box 8.0 mm
// from the right edge, each within 1.5 mm.
TEST_F(Zip, ZipBoxesAreTheDrawnBoxesWithinJapanPostsStandard) {
  for (const int width : {1000, 1480}) {
    TplPrev prev;
    prev.setViewWidth(width);
    prev.setViewHeight(1480);
    const SpyLog log = spyPage(prev, [&] { prev.ZipOut(QString(), 0, 0, true, 0); });
    const std::vector<QRectF> drawn = boxesOf(log);
    const QList<QRect> boxes = TCustomplPrev::ZipBoxes(width);
    ASSERT_EQ(boxes.size(), 7);
    ASSERT_EQ(drawn.size(), 7u);
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(QRectF(boxes[k]), drawn[k]);
      EXPECT_NEAR(boxes[k].width(), 57, 15);
      EXPECT_NEAR(boxes[k].height(), 80, 15);
      EXPECT_NEAR(boxes[k].top(), 120, 15);
    }
    EXPECT_NEAR(width - (boxes[6].left() + boxes[6].width()), 80, 15);
  }
}

// Boxes are red for paper and light red (255, 170, 170) for the screen; the first group is drawn
// with a 5-unit pen, the second with a 2-unit one.
TEST_F(Zip, BoxColoursAndPens) {
  for (const bool prtOut : {true, false}) {
    TplPrev prev;
    prev.setViewWidth(1000);
    prev.setViewHeight(1480);
    prev.setViewClip(false);
    prev.setProcName([&] { prev.ZipOut("", 0, 0, prtOut, 0); });
    const QImage page = renderPicture(*prev.GetMetaImage(1), 1000, 1480);
    const QColor pen = prtOut ? QColor(255, 0, 0) : QColor(255, 170, 170);
    EXPECT_EQ(page.pixelColor(448, 140), pen) << prtOut;
    // Across the first box's left edge: 5 pixels of pen, centred on x 448.
    int wide = 0;
    for (int x = 440; x < 456; ++x)
      wide += page.pixelColor(x, 140) == pen;
    EXPECT_EQ(wide, 5) << prtOut;
    int thin = 0;
    for (int x = 656; x < 672; ++x)
      thin += page.pixelColor(x, 140) == pen;
    EXPECT_EQ(thin, 2) << prtOut;
  }
}

// Landscape: the layout turned so that its top lies along the page's right edge: the boxes
// stand in a column from X0 = width - 205 (+ DispOffsetY) and Y0 = height - 552, each 85 across
// and 60 down; the digits run downward in them.
TEST_F(Zip, LandscapeTurnsTheLayout) {
  TplPrev prev;
  prev.plSetPrinter()->setOrientation(poLandscape);
  ASSERT_EQ(prev.plSetPrinter()->Orientation(), poLandscape);
  prev.setViewWidth(1480);
  prev.setViewHeight(1000);
  const SpyLog log = spyPage(prev, [&] { prev.ZipOut("1234567", 0, 0, true, 10); });
  const int X0 = 1480 - 205 + 10, Y0 = 1000 - 552;
  const std::vector<int> tops = {Y0, Y0 + 70, Y0 + 140, Y0 + 216, Y0 + 286, Y0 + 356, Y0 + 426};
  const std::vector<QRectF> boxes = boxesOf(log);
  ASSERT_EQ(boxes.size(), 7u);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(boxes[k], QRectF(X0, tops[k], 85, 60)) << k;
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], QLineF(X0 + 40, Y0 + 200, X0 + 40, Y0 + 215));
  const auto digits = digitsOf(log);
  ASSERT_EQ(digits.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(digits[i].first, QString::number(i + 1));
    // Turned by 270 degrees the baseline runs down the box, on the left of the glyphs' tops.
    EXPECT_GT(digits[i].second.y(), tops[i]) << i;
    EXPECT_LT(digits[i].second.y(), tops[i] + 30) << i;
    EXPECT_GT(digits[i].second.x(), X0) << i;
    EXPECT_LT(digits[i].second.x(), X0 + 85) << i;
    const QPointF down =
        log.texts[i].transform.map(QPointF(1, 0)) - log.texts[i].transform.map(QPointF(0, 0));
    EXPECT_NEAR(down.x(), 0, 1e-6) << i;
    EXPECT_GT(down.y(), 0) << i;
  }
}

// On paper: the red boxes within 0.1 mm of their places, with the offsets and DispOffsetY
// added; the digits centred in them within 0.2 mm across. Without PrtOut the paper shows the digits
// and no boxes.
TEST_F(Zip, PrintedBoxesAndDigitsOnThePdfPrinter) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  struct Case {
    bool large, prtOut;
    std::vector<int> lefts; // the boxes' left edges, page units
    int across, along, top;
    int pen1, pen2, shift; // the groups' pen widths, the digits' box shift
  };
  // ZipOut offsets (30, 20) and DispOffsetY 10. Small: X0 = 2100 - 552 + 30 = 1578, Y0 = 120 +
  // 10 + 20 = 150. Large: X0 = 2100 - 1007 + 30 = 1123, Y0 = 185 + 30 = 215.
  const std::vector<Case> cases = {
      {false, true, {1578, 1648, 1718, 1794, 1864, 1934, 2004}, 60, 85, 150, 5, 2, 0},
      {true, true, {1123, 1243, 1363, 1493, 1613, 1733, 1853}, 105, 138, 215, 7, 3, 2},
      {false, false, {1578, 1648, 1718, 1794, 1864, 1934, 2004}, 60, 85, 150, 5, 2, 0},
  };
  for (const Case &c : cases) {
    const std::string name =
        std::string(c.large ? "large" : "small") + (c.prtOut ? "" : " no boxes");
    TplPrev prev;
    ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "PDF");
    prev.setProcName([&] {
      prev.FontName(gothic);
      prev.FontHeight(-50);
      if (c.large)
        prev.ZipOutEx("1234567", 30, 20, c.prtOut, 10);
      else
        prev.ZipOut("1234567", 30, 20, c.prtOut, 10);
    });
    prev.Print();
    ASSERT_TRUE(prev.LastPrintSucceeded()) << name;
    ASSERT_EQ(prev.PaperWidth(), 2100);
    const QImage page = pdfPage(pdfPath(), 2100, 600);
    ASSERT_FALSE(page.isNull());
    for (int k = 0; k < 7; ++k) {
      const double cx = c.lefts[k] + c.across / 2.0, cy = c.top + c.along / 2.0;
      // Across on a row above the hyphen, down on the box's middle column.
      const QRect across = redBox(page, QRect(c.lefts[k] - 5, c.top + 15, c.across + 10, 1));
      const QRect down = redBox(page, QRect(int(cx), c.top - 10, 1, c.along + 20));
      if (!c.prtOut) {
        EXPECT_TRUE(across.isNull() && down.isNull()) << name << k;
        continue;
      }
      ASSERT_FALSE(across.isNull() || down.isNull()) << name << k;
      EXPECT_NEAR((across.left() + across.right() + 1) / 2.0, cx, 1.0) << name << k;
      EXPECT_NEAR((down.top() + down.bottom() + 1) / 2.0, cy, 1.0) << name << k;
      const int pen = k < 3 ? c.pen1 : c.pen2;
      EXPECT_NEAR(across.width(), c.across + pen, 1.0) << name << k;
      EXPECT_NEAR(down.height(), c.along + pen, 1.0) << name << k;
    }
    const PdfText text = readPdfText(pdfPath(), 1, 1);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    for (int k = 0; k < 7; ++k) {
      const PdfWord *w = text.find(QString::number(k + 1));
      ASSERT_TRUE(w) << name << k;
      EXPECT_NEAR(w->box.center().x(), c.lefts[k] + c.across / 2.0, 2.0) << name << k;
      EXPECT_NEAR(w->box.center().y(), c.top + c.shift + c.along / 2.0, 5.0) << name << k;
    }
  }
}
