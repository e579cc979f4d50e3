// Upside-down, column-spread, cell-set and turned text, the full-width and half-width forms,
// and the inside-frame pen. Positions are worked out by hand in "ＭＳ ゴシック" (IPAGothic) at a
// height of -100 page units. Its em is 2048 font units: Latin letters and digits are 1024 wide
// (50 page units), kana 2048 (100), the average width is 1024 (50). The realised cell is the
// ascent 1802 and the Windows descent 401: 2203 / 2048 x 100 = 107.57 units (a text height of
// 108), the baseline 87.99 below the cell's top. pdftotext reports a word's em box, 88 above
// and 12 below the baseline.
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"

#include "prevfixture.h"
#include "support/ink.h"
#include "support/spy.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace {

using TextLayout = PrevFixture;

const QString gothic = QStringLiteral("ＭＳ ゴシック");

void useGothic(TCustomplPrev &prev) {
  prev.FontName(gothic);
  prev.FontHeight(-100);
}

// Draws one page with `draw` and returns what its picture draws, in page units.
template <typename F> SpyLog spyPage(TCustomplPrev &prev, F draw) {
  prev.setViewClip(false);
  prev.setProcName([&] {
    useGothic(prev);
    draw();
  });
  return spyPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
}

struct Box {
  double xMin, yMin, xMax, yMax; // tenth-millimetres
  double cx() const { return (xMin + xMax) / 2; }
  double cy() const { return (yMin + yMax) / 2; }
};

// Words of page 1 of `pdf`, each with its box in tenth-millimetres.
std::map<QString, Box> pdfWords(const QString &pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  const double k = 254.0 / 72.0;
  std::map<QString, Box> words;
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words[m.captured(5)] = {m.captured(1).toDouble() * k, m.captured(2).toDouble() * k,
                            m.captured(3).toDouble() * k, m.captured(4).toDouble() * k};
  }
  return words;
}

constexpr double tolerance = 2.0; // 0.2 mm
constexpr double ascent = 100.0 * 1802 / 2048;

// Two columns of "田田田" (a glyph whose ink is centred on its em square), measured by their
// ink: the vertical glyphs are the column drawing's own, drawn as text or as outlines.
// "田田田" is 300 long. Spread over 600: (600 - 300) div 2 = 150 between the characters, the
// cells 100 long from 300, 550 and 800. Squeezed into 200 < Round(0.85 x 300): the width is
// Ceil(200 / 300 x 100) = 67 % of the average, Roundoff(50 x 0.67) = 34 of 50, so each takes
// 68 along the column, the gap is (200 - 204) div 2 = -2 and the cells start at 1200, 1266
// and 1332. Both columns are centred on x 300.
void drawColumns(TCustomplPrev &prev) {
  prev.TextRectJustTate(200, 400, 300, 900, "田田田");
  prev.TextRectJustTate(200, 400, 1200, 1400, "田田田");
}
const QRect columnsArea(150, 250, 300, 1200); // one pixel per page unit

void checkColumns(const QImage &area) {
  const QPoint o = columnsArea.topLeft();
  const QRect spreadArea = QRect(150, 250, 300, 700).translated(-o);
  const auto runs = inkRows(area, spreadArea);
  ASSERT_EQ(runs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const double middle = (runs[i].first + runs[i].second) / 2.0 + o.y();
    EXPECT_NEAR(middle, 350 + 250 * i, 5.0) << i; // the middle of its cell, within 0.5 mm
    if (i > 0)
      EXPECT_NEAR(runs[i].first - runs[i - 1].first, 250, 1.0) << i; // one pitch apart
  }
  const QRect spread = inkBox(area, spreadArea).translated(o);
  EXPECT_NEAR(spread.center().x(), 300, 2.0);
  // Squeezed: the ink centred on the column's middle 1300 and kept within its 200 units (and
  // what a glyph's own drawing adds at the ends), far shorter than the text's natural 300.
  const QRect squeezed = inkBox(area, QRect(150, 1100, 300, 350).translated(-o)).translated(o);
  EXPECT_NEAR((squeezed.top() + squeezed.bottom()) / 2.0, 1300, 2.0);
  EXPECT_NEAR(squeezed.center().x(), 300, 2.0);
  EXPECT_GE(squeezed.top(), 1200 - 15);
  EXPECT_LE(squeezed.bottom(), 1400 + 15);
}

// The part `area` of page 1 of `pdf`, rasterised at one pixel per page unit (254 per inch).
QImage pdfArea(const QString &pdf, const QRect &area) {
  QTemporaryDir dir;
  QProcess p;
  p.start("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", "-f", "1", "-l", "1", "-x",
                       QString::number(area.x()), "-y", QString::number(area.y()), "-W",
                       QString::number(area.width()), "-H", QString::number(area.height()), pdf,
                       dir.filePath("area")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QImage(dir.filePath("area.png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(TextLayout, FitSetsCharactersIntoTheRightHandCells) {
  struct Case {
    int x1, x2, cnt;
    QString text;
    std::vector<double> lefts; // left edge of each character's cell text
  };
  // A character is centred in its cell: cell centre minus Ceil(50 / 2).
  const std::vector<Case> cases = {
      // Cell 100, X0 350; "123" takes cells 5 to 7 (centres 750, 850, 950).
      {300, 1000, 7, "123", {725, 825, 925}},
      // Longer than the cells: from the first cell on, beyond X2 = 600.
      {300, 600, 3, "12345", {325, 425, 525, 625, 725}},
      // Cell Round(250 / 4) = 62 (half to even), X0 = 300 + 31; "1" in the 4th cell.
      {300, 550, 4, "1", {300 + 31 + 3 * 62 - 25}},
      // The widest box: cell 4294967294, X0 = -2147483647 + 2147483647 = 0, no overflow.
      {-2147483647, 2147483647, 1, "1", {-25}},
      {300, 1000, 0, "123", {}},
      {300, 1000, -2, "123", {}},
      {300, 1000, 3, "", {}},
  };
  for (const Case &c : cases) {
    TplPrev prev;
    const SpyLog log =
        spyPage(prev, [&] { prev.TextRectFit(c.x1, c.x2, 200, 400, c.cnt, c.text); });
    ASSERT_EQ(log.texts.size(), c.lefts.size()) << c.cnt << " " << c.text.toStdString();
    for (size_t i = 0; i < c.lefts.size(); ++i) {
      EXPECT_EQ(log.texts[i].text, c.text.mid(int(i), 1));
      // Yc = 300, the "Hg" cell 108 high: the cell's top at 300 - 54.
      EXPECT_NEAR(log.texts[i].baseline.x(), c.lefts[i], 0.01) << c.text.toStdString() << i;
      EXPECT_NEAR(log.texts[i].baseline.y(), 246 + ascent, 0.05) << c.text.toStdString() << i;
    }
  }
}

TEST_F(TextLayout, TurnedTextLiesUpsideDownInItsBox) {
  struct Case {
    int align; // 0 L, 1 C, 2 R
    double left;
  };
  // "AB" is 100 wide in the box 1000-1200.
  for (const Case &c : {Case{0, 1000}, Case{1, 1050}, Case{2, 1100}}) {
    TplPrev prev;
    const SpyLog log = spyPage(prev, [&] {
      if (c.align == 0)
        prev.TextRectTurnL(1000, 1200, 300, 500, "AB");
      else if (c.align == 1)
        prev.TextRectTurnC(1000, 1200, 300, 500, "AB");
      else
        prev.TextRectTurnR(1000, 1200, 300, 500, "AB");
      EXPECT_EQ(prev.Canvas()->font().escapement, 0); // the turned font is gone again
    });
    ASSERT_EQ(log.texts.size(), 1u);
    const SpyText &t = log.texts[0];
    // Turned by 180 degrees the run starts at the right end: the text's bottom-right corner,
    // (left + 100, Y1 + H = 408), is the cell origin, with the baseline above it.
    EXPECT_LT(t.transform.m11(), 0);
    EXPECT_NEAR(t.transform.m12(), 0, 1e-9);
    EXPECT_NEAR(t.baseline.x(), c.left + 100, 0.01) << c.align;
    EXPECT_NEAR(t.baseline.y(), 408 - ascent, 0.05) << c.align;
  }
}

TEST_F(TextLayout, JustTateSpreadsOneColumnOverTheHeight) {
  TplPrev prev;
  prev.setViewClip(false);
  prev.setProcName([&] {
    useGothic(prev);
    drawColumns(prev);
    EXPECT_EQ(prev.Canvas()->font().faceName, gothic); // the vertical face is gone again
    EXPECT_EQ(prev.Canvas()->font().escapement, 0);
  });
  const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
  checkColumns(img.copy(columnsArea));
}

TEST_F(TextLayout, OneCharacterJustTateIsCentredAsBoxText) {
  TplPrev prev;
  const SpyLog log = spyPage(prev, [&] { prev.TextRectJustTate(200, 400, 300, 900, "あ"); });
  ASSERT_EQ(log.texts.size(), 1u);
  // Centred in the box, not turned: (200 + (200 - 100) / 2, 300 + (600 - 108) / 2).
  EXPECT_NEAR(log.texts[0].baseline.x(), 250, 0.01);
  EXPECT_NEAR(log.texts[0].baseline.y(), 546 + ascent, 0.05);
  EXPECT_NEAR(log.texts[0].transform.m12(), 0.0, 1e-9);
}

TEST_F(TextLayout, SpecialTurnsAndNarrowsText) {
  struct Case {
    int r, v;
    double m11, m12; // direction of the run on the page, per unit of the font's em
  };
  // V percent of the average width 50: width Roundoff(50 x V / 100) over 50.
  for (const Case &c :
       {Case{0, 100, 1, 0}, Case{90, 50, 0, -0.5}, Case{270, 100, 0, 1}, Case{-90, 200, 0, 2}}) {
    TplPrev prev;
    const SpyLog log = spyPage(prev, [&] {
      prev.TextSpecial(1000, 1000, c.r, c.v, "ABCD");
      EXPECT_EQ(prev.Canvas()->font().escapement, 0); // the derived font is gone again
      EXPECT_EQ(prev.Canvas()->font().width, 0);
    });
    ASSERT_EQ(log.texts.size(), 1u);
    const QTransform &t = log.texts[0].transform;
    const double em = std::hypot(t.m21(), t.m22()); // the glyphs' height is never changed
    EXPECT_NEAR(t.m11() / em, c.m11, 1e-3) << c.r << " " << c.v;
    EXPECT_NEAR(t.m12() / em, c.m12, 1e-3) << c.r << " " << c.v;
  }
}

TEST_F(TextLayout, WidthConversions) {
  struct Case {
    QString in, zenkaku, hankaku;
  };
  const std::vector<Case> cases = {
      {"ガ", "ガ", QString::fromUtf16(u"\uFF76\uFF9E")}, // two half-width characters
      {QString::fromUtf16(u"\uFF76\uFF9E"), "ガ", QString::fromUtf16(u"\uFF76\uFF9E")},
      {"パ", "パ", QString::fromUtf16(u"\uFF8A\uFF9F")},
      {"A! ~z", QString::fromUtf16(u"\uFF21\uFF01\u3000\uFF5E\uFF5A"), "A! ~z"},
      {QString::fromUtf16(u"\uFF21\uFF01\u3000"), QString::fromUtf16(u"\uFF21\uFF01\u3000"), "A! "},
      {"ﾄﾗｸﾀ", "トラクタ", "ﾄﾗｸﾀ"},
      {"ひらがな", "ひらがな", "ひらがな"},
      // A voiced mark with no kana to join stays a mark of its own.
      {QString::fromUtf16(u"\uFF9E"), QString::fromUtf16(u"\u309B"), QString::fromUtf16(u"\uFF9E")},
      {QString::fromUtf16(u"\u309C"), QString::fromUtf16(u"\u309C"), QString::fromUtf16(u"\uFF9F")},
      // A combining mark already in the text is not joined in full width.
      {QString::fromUtf16(u"\u30AB\u3099"), QString::fromUtf16(u"\u30AB\u3099"),
       QString::fromUtf16(u"\uFF76\uFF9E")},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(TCustomplPrev::ToZenkaku(c.in), c.zenkaku) << c.in.toStdString();
    EXPECT_EQ(TCustomplPrev::ToHankaku(c.in), c.hankaku) << c.in.toStdString();
  }
  const QString half = TCustomplPrev::ToHankaku("ガ");
  EXPECT_EQ(half.size(), 2);
  EXPECT_EQ(TCustomplPrev::ToZenkaku(half), "ガ");
  EXPECT_EQ(TCustomplPrev::ToZenkaku(half).size(), 1);
}

TEST_F(TextLayout, AlpToHankMakesOnlyDigitsLettersAndTheSignsBetweenThemAscii) {
  const std::vector<std::pair<QString, QString>> cases = {
      {QString::fromUtf16(u"\uFF21"), "A"},
      {QString::fromUtf16(u"\uFF0D"), QString::fromUtf16(u"\uFF0D")}, // full-width hyphen-minus
      {QString::fromUtf16(u"\uFF01"), QString::fromUtf16(u"\uFF01")}, // full-width !
      {QString::fromUtf16(u"\uFF10\uFF19\uFF20\uFF5A"), "09@z"},
      {QString::fromUtf16(u"\uFF5B\uFF5E\u3000"), QString::fromUtf16(u"\uFF5B\uFF5E\u3000")},
      {QString::fromUtf16(u"\u30AC\uFF76\uFF9E1"), QString::fromUtf16(u"\u30AC\uFF76\uFF9E1")},
  };
  for (const auto &[in, out] : cases)
    EXPECT_EQ(TCustomplPrev::AlpToHank(in), out) << in.toStdString();
}

TEST_F(TextLayout, TractorFeedSourceInEitherWidth) {
  const std::vector<std::pair<QString, bool>> cases = {
      {"ﾄﾗｸﾀ", true}, {"トラクタ", true}, {"ﾄﾗｸﾀｰ 1", true}, {"Tractor", false}, {"トレイ", false}};
  for (const auto &[bin, holes] : cases) {
    FakePrinter tractor = fakePrinter("Dot matrix");
    tractor.bins = {{7, bin}};
    useSpooler({tractor});
    TplPrev prev;
    prev.setProcName([] {});
    const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
    EXPECT_EQ(img.pixelColor(60, 60) != QColor(Qt::white), holes) << bin.toStdString();
  }
}

// A 20-unit pen around boxes 200 x 100 units, the page drawn one pixel per unit: with the
// inside-frame style the ink stays inside the box, with the solid style it reaches 10 beyond.
TEST_F(TextLayout, InsideFramePenKeepsTheOutlineInsideTheBox) {
  struct Case {
    const char *name;
    std::function<void(TCustomplPrev &)> draw;
    QRect box; // first and last pixel of the box
    int slack; // pixels a curve's rasterising may differ
  };
  const std::vector<Case> cases = {
      {"Rectangle", [](TCustomplPrev &p) { p.Rectangle(100, 300, 100, 200); },
       QRect(QPoint(100, 100), QPoint(299, 199)), 0},
      {"RectLine", [](TCustomplPrev &p) { p.RectLine(400, 600, 100, 200); },
       QRect(QPoint(400, 100), QPoint(599, 199)), 0},
      {"Ellipse", [](TCustomplPrev &p) { p.Ellipse(800, 150, 200, 100); },
       QRect(QPoint(700, 100), QPoint(899, 199)), 1},
      {"Circle", [](TCustomplPrev &p) { p.Circle(1100, 150, 100); },
       QRect(QPoint(1050, 100), QPoint(1149, 199)), 1},
  };
  for (const Case &c : cases)
    for (bool inside : {true, false}) {
      TplPrev prev;
      prev.setViewClip(false);
      prev.setProcName([&] {
        prev.PenWidth(20);
        prev.PenStyle(inside ? gdi::PenStyle::InsideFrame : gdi::PenStyle::Solid);
        c.draw(prev);
      });
      const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
      const QRect ink = inkBox(img, QRect(0, 0, 1300, 400));
      const QRect want = inside ? c.box : c.box.adjusted(-10, -10, 10, 10);
      EXPECT_NEAR(ink.left(), want.left(), c.slack) << c.name << inside;
      EXPECT_NEAR(ink.top(), want.top(), c.slack) << c.name << inside;
      EXPECT_NEAR(ink.right(), want.right(), c.slack) << c.name << inside;
      EXPECT_NEAR(ink.bottom(), want.bottom(), c.slack) << c.name << inside;
      if (inside) {
        // The outline is the full 20 units thick, and the inside stays empty.
        const int y = c.box.center().y();
        EXPECT_TRUE(isInk(img.pixel(c.box.left() + 2, y))) << c.name;
        EXPECT_TRUE(isInk(img.pixel(c.box.left() + 17, y))) << c.name;
        EXPECT_FALSE(isInk(img.pixel(c.box.left() + 23, y))) << c.name;
      }
    }
}

// Everything drawn on one page printed to the PDF printer and measured there.
TEST_F(TextLayout, PrintedLayoutsLandWhereTheyAreSet) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "PDF");
  prev.setProcName([&] {
    useGothic(prev);
    prev.TextRectTurnL(1000, 1200, 300, 500, "AB");
    prev.TextRectTurnC(1000, 1200, 600, 800, "CD");
    prev.TextRectTurnR(1000, 1200, 900, 1100, "EF");
    prev.TextRectFit(300, 1000, 1800, 2000, 7, "123");
    drawColumns(prev);
    prev.TextSpecial(1500, 1400, 90, 50, "GHIJ");
    prev.TextSpecial(1800, 1000, 270, 100, "KLMN");
  });
  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  const auto words = pdfWords(pdfPath());
  struct Want {
    QString word;
    double xMin, yMin, xMax, yMax;
  };
  // A turned text's cell runs from Y1 to Y1 + 108 with its baseline 88 above the bottom (its
  // glyph tops face down): the em box is 308 to 408 below Y1 = 300.
  const std::vector<Want> wants = {
      {"AB", 1000, 308, 1100, 408}, // TurnL: X to X + W
      {"CD", 1050, 608, 1150, 708}, // TurnC: 1000 + 100 + (200 - 100) div 2 = 1150 at the right
      {"EF", 1100, 908, 1200, 1008},
      // Fit: the 5th to 7th cells of 100 from 300, the cells' tops at 1900 - 54.
      {"1", 725, 1846, 775, 1946},
      {"2", 825, 1846, 875, 1946},
      {"3", 925, 1846, 975, 1946},
      // TextSpecial 90 degrees at half width: runs 100 upward from y 1400, its cell to the
      // right of x 1500; at 270 degrees 200 downward from y 1000, its cell left of x 1800.
      {"GHIJ", 1500, 1300, 1600, 1400},
      {"KLMN", 1700, 1000, 1800, 1200},
  };
  for (const Want &w : wants) {
    ASSERT_TRUE(words.count(w.word)) << w.word.toStdString();
    const Box &b = words.at(w.word);
    EXPECT_NEAR(b.xMin, w.xMin, tolerance) << w.word.toStdString();
    EXPECT_NEAR(b.yMin, w.yMin, tolerance) << w.word.toStdString();
    EXPECT_NEAR(b.xMax, w.xMax, tolerance) << w.word.toStdString();
    EXPECT_NEAR(b.yMax, w.yMax, tolerance) << w.word.toStdString();
  }
  // The columns, on the printed page as on the preview page.
  const QImage columns = pdfArea(pdfPath(), columnsArea);
  ASSERT_EQ(columns.size(), columnsArea.size());
  checkColumns(columns);
}
