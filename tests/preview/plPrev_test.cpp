#include "preview/plPaperInfo.h"
#include "preview/plUnits.h"

#include "prevfixture.h"
#include "support/ink.h"
#include "support/messagescript.h"
#include "support/spy.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

TEST(PrevUnits, RoundingAndFontHeights) {
  struct {
    double x;
    int roundoff;
  } round[] = {{2.5, 3},   {-2.5, -3}, {37.0417, 37},      {0.35, 0},
               {-0.5, -1}, {-0.49, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
  for (auto c : round)
    EXPECT_EQ(TCustomplPrev::Roundoff(c.x), c.roundoff) << c.x;
  struct {
    double pt;
    int height;
  } sizes[] = {{10, -35}, {10.5, -37}, {12, -42}, {0.1, 0}};
  for (auto c : sizes)
    EXPECT_EQ(plunits::pointsToFontHeight(c.pt), c.height) << c.pt;
}

TEST(PrevUnits, PaperMetricsFromPrinterPixels) {
  // A4 at 600 dpi: 4960 x 7016 pixels with 100-pixel margins, the right one 200 pixels.
  PrinterPixels a4{600, 600, 4960, 7016, 4660, 6816, 100, 100, 4760, 6916};
  const PaperInfo n = computePaperInfo(a4, false, 0, 0, false);
  EXPECT_EQ(n.paperWidth, 2099);
  EXPECT_EQ(n.paperHeight, 2970);
  EXPECT_EQ(n.leftOffset, 43);         // Ceil(42.33)
  EXPECT_EQ(n.rightOffset, 2099 - 84); // the far edge: width - Trunc(84.67)
  EXPECT_EQ(n.pageWidth, 1972);
  const PaperInfo inv = computePaperInfo(a4, true, 0, 0, false);
  EXPECT_EQ(inv.leftOffset, 85); // the 200-pixel margin now on the left: Ceil(84.67)
  EXPECT_EQ(inv.rightOffset, 2099 - 42);
  EXPECT_EQ(inv.topOffset, 43);
  EXPECT_EQ(inv.paperLO, 200);

  PrinterPixels sym{600, 600, 4960, 7016, 4760, 6816, 100, 100, 4860, 6916};
  EXPECT_EQ(computePaperInfo(sym, false, 0, 0, false).rightOffset, 2057);
  const PaperInfo d = computePaperInfo(sym, false, 1000, 1480, false);
  EXPECT_EQ(d.paperWidth, 1000);
  EXPECT_EQ(d.paperHeight, 1480);
  EXPECT_EQ(d.rightOffset, 1000 - 42);
  EXPECT_EQ(d.pageWidth, 1000 - 42 - 43);
  const PaperInfo l = computePaperInfo(sym, false, 1000, 1480, true);
  EXPECT_EQ(l.paperWidth, 1480);
  EXPECT_EQ(l.paperHeight, 1000);
}

TEST(PrevUnits, PageRange) {
  struct {
    int from, to, count, first, last;
  } cases[] = {{0, 0, 7, 1, 7}, {5, 2, 7, 2, 5}, {2, 99, 7, 2, 7}, {9, 12, 7, 7, 7},
               {0, 3, 7, 1, 3}, {4, 0, 7, 1, 4}, {-2, -5, 7, 1, 7}};
  for (auto c : cases) {
    int first = 0, last = 0;
    TCustomplPrev::PageRange(c.from, c.to, c.count, first, last);
    EXPECT_EQ(first, c.first) << c.from << "-" << c.to;
    EXPECT_EQ(last, c.last) << c.from << "-" << c.to;
  }
}

using Prev = PrevFixture;

TEST_F(Prev, ConstructionDefaults) {
  TplPrev prev;
  EXPECT_EQ(prev.AboutVCL(), "Version 9.03");
  EXPECT_EQ(prev.Title(), "印刷プレビュー");
  EXPECT_EQ(prev.plSetPrinter()->objectName(), "Default");
  EXPECT_EQ(prev.plSetPrinter()->PrinterName(), "Fake");
  EXPECT_EQ(prev.BtnOptions(), 0x13FDu);
  EXPECT_EQ(prev.DrawType(), dtNone);
  EXPECT_EQ(prev.PageCount(), 1);
  EXPECT_EQ(prev.PageNumber(), 1);
  EXPECT_TRUE(prev.ViewClip());
  EXPECT_EQ(prev.PaperColor(), QColor(Qt::white));
  EXPECT_EQ(prev.Cursor(), Qt::WaitCursor);
  EXPECT_EQ(prev.ViewWidth(), 0);
  EXPECT_EQ(prev.PaperWidth(), 2100); // Trunc(4961 x 254 / 600)
  EXPECT_EQ(prev.LeftOffset(), 42);   // Ceil(99 x 254 / 600) = Ceil(41.9)
  EXPECT_EQ(prev.GetMetaImage(1), nullptr);
  prev.setPageCount(0);
  EXPECT_EQ(prev.PageCount(), 1);
}

TEST_F(Prev, PrinterLinkFallsBackToTheOwnComponent) {
  TplPrev prev;
  auto *own = prev.plSetPrinter();
  auto *linked = new TplSetPrinter();
  linked->setObjectName("plSetLabel");
  prev.setplSetPrinter(linked);
  EXPECT_EQ(prev.plSetPrinter(), linked);
  delete linked;
  EXPECT_EQ(prev.plSetPrinter(), own);
  prev.setplSetPrinter(nullptr);
  EXPECT_EQ(prev.plSetPrinter()->objectName(), "Default");
}

TEST_F(Prev, GetMetaImageClampsThePageAndKeepsOnePicture) {
  TplPrev prev;
  prev.setPageCount(5);
  std::vector<int> seen;
  prev.setProcName([&] { seen.push_back(prev.PageNumber()); });
  EXPECT_EQ(prev.DrawType(), dtStat);
  ASSERT_NE(prev.Canvas(), nullptr); // the canvas stays open until the first page
  Picture *first = prev.GetMetaImage(0);
  EXPECT_EQ(prev.Canvas(), nullptr);
  EXPECT_EQ(prev.GetMetaImage(8), first); // one page picture, renewed for every page
  prev.GetMetaImage(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 5, 3}));
  EXPECT_EQ(prev.PageNumber(), 3);
  EXPECT_EQ(first->sizeHundredthsMm(), QSize(prev.PaperWidth() * 10, prev.PaperHeight() * 10));
}

TEST_F(Prev, DesignedPaperSizeReplacesThePaper) {
  TplPrev prev;
  prev.DesignedPaperSize(0, 500);
  prev.setProcName([] {});
  EXPECT_EQ(prev.PaperWidth(), 2100);
  prev.DesignedPaperSize(1000, 1480);
  prev.setProcName([] {});
  EXPECT_EQ(prev.PaperWidth(), 1000);
  EXPECT_EQ(prev.PaperHeight(), 1480);
  EXPECT_EQ(prev.RightOffset(), 1000 - 41); // the fake's 99-pixel margin: Trunc(41.9)
}

TEST_F(Prev, FontAndPenRules) {
  TplPrev prev;
  prev.setProcName([] {});
  gdi::Canvas *c = prev.Canvas();
  EXPECT_EQ(c->font().height, -37); // a new canvas starts at 10.5 points
  EXPECT_GT(c->font().width, 0);    // with an explicit average width
  prev.FontSize(12);
  EXPECT_EQ(c->font().height, -42);
  EXPECT_EQ(c->font().width, 0); // a font write returns to the face's own proportions
  prev.FontSize(0.1);
  EXPECT_EQ(c->font().height, 0);

  struct Step {
    bool style; // a style step (else a width step)
    gdi::PenStyle s;
    int w;
    int width; // pen width afterwards
  };
  const std::vector<std::vector<Step>> cases = {
      {{true, gdi::PenStyle::Dot, 0, 0}, {false, {}, 1, 0}},
      {{false, {}, 1, 1}, {true, gdi::PenStyle::Dash, 0, 0}},
      {{true, gdi::PenStyle::Dot, 0, 0}, {false, {}, 2, 2}},
      {{false, {}, 3, 3}, {true, gdi::PenStyle::Dash, 0, 3}},
      {{false, {}, 1, 1}, {true, gdi::PenStyle::Solid, 0, 1}},
  };
  for (const auto &steps : cases) {
    prev.PenStyle(gdi::PenStyle::Solid);
    prev.PenWidth(1);
    for (const Step &s : steps) {
      if (s.style)
        prev.LineStyle(s.s);
      else
        prev.LineWidth(s.w);
      EXPECT_EQ(c->pen().width, s.width);
    }
  }
}

namespace {

// Page 1 of the printed PDF `pdf` from (0, 0) to `size` page units, one pixel per page unit.
QImage printedPage(const QString &pdf, QSize size) {
  QTemporaryDir dir;
  QProcess p;
  p.start("pdftoppm", {"-r", "254", "-png", "-singlefile", "-f", "1", "-l", "1", "-W",
                       QString::number(size.width()), "-H", QString::number(size.height()), pdf,
                       dir.filePath("page")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

// Draws one page with `draw` through the page procedure and returns its picture's marks.
template <typename F> SpyLog spyPage(TCustomplPrev &prev, F draw) {
  prev.setViewClip(false);
  prev.setProcName(draw);
  Picture *pic = prev.GetMetaImage(1);
  return spyPicture(*pic, prev.ViewWidth(), prev.ViewHeight());
}
} // namespace

TEST_F(Prev, ShapesTakeTheirRectangles) {
  TplPrev prev;
  const SpyLog log = spyPage(prev, [&] {
    prev.Circle(500, 500, 101);
    prev.Ellipse(800, 600, 200, 101);
    prev.RectLine(100, 300, 50, 80);
  });
  ASSERT_EQ(log.ellipses.size(), 2u);
  EXPECT_EQ(log.ellipses[0], QRectF(449, 449, 102, 102));
  EXPECT_EQ(log.ellipses[1], QRectF(700, 549, 200, 102));
  ASSERT_EQ(log.polylines.size(), 1u);
  EXPECT_EQ(log.polylines[0], QPolygonF({{100, 50}, {300, 50}, {300, 80}, {100, 80}, {100, 50}}));
}

TEST_F(Prev, RectLineNeverFillsRectangleDoes) {
  TplPrev prev;
  prev.setViewClip(false);
  bool rectangle = false;
  prev.setProcName([&] {
    prev.BrushStyle(gdi::BrushStyle::Solid);
    prev.BrushColor(Qt::black);
    if (rectangle)
      prev.Rectangle(100, 300, 50, 90);
    else
      prev.RectLine(100, 300, 50, 90);
  });
  for (bool r : {false, true}) {
    rectangle = r;
    const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
    EXPECT_EQ(isInk(img.pixel(200, 70)), r);
    EXPECT_TRUE(isInk(img.pixel(200, 50)));
  }
}

// The worked numbers below use IPAGothic, whose metrics are exact fractions of its 2048-unit
// em: every half-width character advances 1024 units, a full-width one 2048, the ascent is 1802
// and the descent 401. At an em of 100 page units a half-width character is 50 wide, the ascent
// 87.99 and the cell (ascent + descent) 107.57, measured as 108.
constexpr double IpaAscent = 1802.0 / 2048; // of the em

TEST_F(Prev, PointTextAnchorsOnTheHgCell) {
  TplPrev prev;
  // At an em of 98: "Wgy" is 3 x 49 = 147 wide and the "Hg" cell 105.42, measured as 105; both
  // odd, so every half below must round up.
  struct Case {
    void (TCustomplPrev::*op)(int, int, const QString &);
    int x, y; // the cell's top-left corner for a reference point at (1000, 500)
  } cases[] = {{&TCustomplPrev::TextOut, 1000, 500},   {&TCustomplPrev::TextOutLT, 1000, 500},
               {&TCustomplPrev::TextOutCT, 926, 500},  {&TCustomplPrev::TextOutRT, 853, 500},
               {&TCustomplPrev::TextOutLC, 1000, 447}, {&TCustomplPrev::TextOutCC, 926, 447},
               {&TCustomplPrev::TextOutRC, 853, 447},  {&TCustomplPrev::TextOutLB, 1000, 395},
               {&TCustomplPrev::TextOutCB, 926, 395},  {&TCustomplPrev::TextOutRB, 853, 395}};
  for (const Case &c : cases) {
    const SpyLog log = spyPage(prev, [&] {
      prev.FontName("IPAGothic");
      prev.FontHeight(-98);
      (prev.*c.op)(1000, 500, "Wgy");
    });
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NEAR(log.texts[0].cellOrigin(98 * IpaAscent).x(), c.x, 0.05) << c.x << "," << c.y;
    EXPECT_NEAR(log.texts[0].cellOrigin(98 * IpaAscent).y(), c.y, 0.05) << c.x << "," << c.y;
  }
}

TEST_F(Prev, BoxTextAlignsAndClips) {
  TplPrev prev;
  // "ABC" at an em of 100 is 150 x 108 in the box from (300, 200) to (801, 401), 501 x 201:
  // centred it starts 300 + (501 - 150) div 2 = 475 and 200 + (201 - 108) div 2 = 246, at the
  // far edges 801 - 150 = 651 and 401 - 108 = 293.
  struct Case {
    void (TCustomplPrev::*op)(int, int, int, int, const QString &);
    int x, y;
  } cases[] = {{&TCustomplPrev::TextRectLT, 300, 200}, {&TCustomplPrev::TextRectCT, 475, 200},
               {&TCustomplPrev::TextRectRT, 651, 200}, {&TCustomplPrev::TextRectLC, 300, 246},
               {&TCustomplPrev::TextRectCC, 475, 246}, {&TCustomplPrev::TextRectRC, 651, 246},
               {&TCustomplPrev::TextRectLB, 300, 293}, {&TCustomplPrev::TextRectCB, 475, 293},
               {&TCustomplPrev::TextRectRB, 651, 293}};
  for (const Case &c : cases) {
    const SpyLog log = spyPage(prev, [&] {
      prev.FontName("IPAGothic");
      prev.FontHeight(-100);
      (prev.*c.op)(300, 801, 200, 401, "ABC");
    });
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NEAR(log.texts[0].cellOrigin(100 * IpaAscent).x(), c.x, 0.05) << c.x << "," << c.y;
    EXPECT_NEAR(log.texts[0].cellOrigin(100 * IpaAscent).y(), c.y, 0.05) << c.x << "," << c.y;
  }

  // Wider than its box: only the part inside shows, cut at the left edge. The same text in a
  // box wide enough for it lands at the same place, so inside the box both draw alike.
  auto draw = [&](int left) {
    prev.setProcName([&prev, left] {
      prev.FontSize(30);
      prev.TextRectRT(left, 600, 200, 400, "MWMWMWMWMWMW");
    });
    return renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
  };
  const QImage clipped = draw(400), whole = draw(-5000);
  const QRect ink = inkBox(clipped);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.left(), 400);
  EXPECT_LE(ink.right(), 599);
  EXPECT_GE(ink.top(), 200);
  EXPECT_LT(inkBox(whole).left(), 300);
  int differ = 0, inside = 0;
  for (int y = 200; y < 400; ++y)
    for (int x = 401; x < 599; ++x) {
      inside += isInk(whole.pixel(x, y));
      differ += isInk(whole.pixel(x, y)) != isInk(clipped.pixel(x, y));
    }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(differ, 0);
}

TEST_F(Prev, ExTextGoesToJustWhenItDoesNotFit) {
  TplPrev prev;
  // "ABCD" is 200 wide: a box of 201 holds it, one of 200 does not.
  for (int right : {301, 300}) {
    const SpyLog log = spyPage(prev, [&] {
      prev.FontName("IPAGothic");
      prev.FontHeight(-100);
      prev.TextRectCCEx(100, right, 100, 200, "ABCD");
    });
    EXPECT_EQ(log.texts.size(), right == 301 ? 1u : 4u) << right; // Just sets each character
  }
}

TEST_F(Prev, JustSpreadsFromEdgeToEdge) {
  TplPrev prev;
  // "ABCD" at an em of 100: four characters of 50, 200 in all, the average width 50. The three
  // gaps share span - 200 by truncating division; the remainder goes one unit each to the first
  // gaps, towards zero. Below 85 % of the width (170) the font is narrowed to span / 200.
  struct Case {
    int x1, x2;
    int starts[4];
    double narrowed; // horizontal scale of the characters
  } cases[] = {
      // 333: gaps 133 div 3 = 44, remainder 1 to the first gap.
      {100, 433, {100, 195, 289, 383}, 1.0},
      {433, 100, {100, 195, 289, 383}, 1.0}, // the edges given the other way round
      // 180: gaps -20 div 3 = -6, remainder -2 to the first two gaps.
      {100, 280, {100, 143, 186, 230}, 1.0},
      // 120 < 170: width 60 % of 50 = 30, the characters 120 in all, no gaps.
      {100, 220, {100, 130, 160, 190}, 0.6},
  };
  for (const Case &c : cases) {
    const SpyLog log = spyPage(prev, [&] {
      prev.FontName("IPAGothic");
      prev.FontHeight(-100);
      prev.TextRectJust(c.x1, c.x2, 100, 300, "ABCD");
    });
    ASSERT_EQ(log.texts.size(), 4u) << c.x1 << "-" << c.x2;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(log.texts[i].text, QString(QChar(u'A' + i)));
      EXPECT_NEAR(log.texts[i].baseline.x(), c.starts[i], 1e-6) << c.x1 << "-" << c.x2 << " #" << i;
      // Centred on the box's middle line: Roundoff(200 - 108 / 2) = 146.
      EXPECT_NEAR(log.texts[i].cellOrigin(100 * IpaAscent).y(), 146, 0.05) << i;
    }
    const QTransform &t = log.texts[0].transform;
    EXPECT_NEAR(t.m11() / t.m22(), c.narrowed, 0.001) << c.x1 << "-" << c.x2;
  }
}

TEST_F(Prev, JustEndsAtTheBoxEndInAProportionalFace) {
  // In a proportional face each character steps by its own advance rounded to whole units, as
  // it is drawn; the gaps share what those rounded advances leave of the box, so the last
  // character ends at the box's end, also where the rounded advances add up to less than the
  // text's measured width (at this height, 5 units less).
  TplPrev prev;
  const QString text = QStringLiteral("illicit lilliputian");
  for (int right : {1500, 900}) { // spread, and squeezed
    int last = 0, roundedSum = 0, whole = 0;
    const SpyLog log = spyPage(prev, [&] {
      prev.FontName("IPAPGothic");
      prev.FontHeight(-150);
      for (QChar c : text)
        roundedSum += prev.Canvas()->textExtent(QString(c)).width();
      whole = prev.Canvas()->textExtent(text).width();
      last = prev.Canvas()->textExtent(text.right(1)).width();
      prev.TextRectJust(100, right, 100, 300, text);
    });
    ASSERT_GE(std::abs(whole - roundedSum), 3) << "the case must tell the two sums apart";
    ASSERT_EQ(log.texts.size(), size_t(text.size()));
    EXPECT_NEAR(log.texts.front().baseline.x(), 100, 1e-6);
    if (right == 1500) // the characters keep their width: the last one ends at the box's end
      EXPECT_NEAR(log.texts.back().baseline.x() + last, right, 1.0);
  }
}

TEST_F(Prev, JustKeepsSurrogatePairsWhole) {
  TplPrev prev;
  const SpyLog log = spyPage(prev, [&] {
    prev.FontName("IPAGothic");
    prev.FontHeight(-100);
    prev.TextRectJust(100, 700, 100, 300, QStringLiteral("a𠮷b"));
  });
  ASSERT_EQ(log.texts.size(), 3u);
  EXPECT_EQ(log.texts[1].text, QStringLiteral("𠮷"));
}

TEST_F(Prev, TateColumnsStartWhereTheirAlignmentSays) {
  TplPrev prev;
  // "ABCD" at an em of 100 runs 200 down the column from 200 to 500, its cell 108 across: the
  // text's origin stands at x 1000 + 108. Centred it starts 200 + (300 - 200) div 2 = 250; at
  // the far end 500 - 200 = 300, italic half a space's height (108 div 2) earlier.
  struct Case {
    bool italic;
    void (TCustomplPrev::*op)(int, int, int, const QString &);
    int start;
  } cases[] = {
      {false, &TCustomplPrev::TextRectTateL, 200}, {false, &TCustomplPrev::TextRectTateC, 250},
      {false, &TCustomplPrev::TextRectTateR, 300}, {true, &TCustomplPrev::TextRectTateL, 200},
      {true, &TCustomplPrev::TextRectTateC, 250},  {true, &TCustomplPrev::TextRectTateR, 246}};
  for (const Case &c : cases) {
    const SpyLog log = spyPage(prev, [&] {
      prev.FontName("IPAGothic");
      prev.FontHeight(-100);
      prev.FontStyle(c.italic ? fsItalic : 0);
      (prev.*c.op)(1000, 200, 500, "ABCD");
      EXPECT_EQ(prev.Canvas()->font().escapement, 0); // the turned font is released
    });
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NEAR(log.texts[0].cellOrigin(100 * IpaAscent).x(), 1108, 0.05) << c.start;
    EXPECT_NEAR(log.texts[0].cellOrigin(100 * IpaAscent).y(), c.start, 0.05) << c.italic << c.start;
    EXPECT_GT(log.texts[0].transform.m12(), 0); // turned: the run goes downward
  }
}

TEST_F(Prev, TateColumnIsClippedAtBothEnds) {
  TplPrev prev;
  prev.setViewClip(false);
  prev.setProcName([&] {
    prev.FontSize(20);
    prev.TextRectTateC(1000, 300, 400, "MMMMMMMMMMMMMMMM");
  });
  const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
  const QRect ink = inkBox(img);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.top(), 300);
  EXPECT_LE(ink.top(), 302);
  EXPECT_LE(ink.bottom(), 399);
  EXPECT_GE(ink.bottom(), 397);
  EXPECT_GE(ink.left(), 1000);
}

TEST_F(Prev, ViewClipKeepsPreviewInkInThePrintableArea) {
  TplPrev prev;
  for (bool clip : {true, false}) {
    prev.setViewClip(clip);
    prev.setProcName([&] {
      prev.PenWidth(4);
      prev.Line(0, prev.PaperWidth(), 0, prev.PaperHeight());
    });
    const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
    const QRect ink = inkBox(img);
    ASSERT_FALSE(ink.isNull());
    if (clip) {
      // The diagonal meets the printable area's left and right edges and stays inside it.
      EXPECT_EQ(ink.left(), prev.LeftOffset());
      EXPECT_EQ(ink.right(), prev.RightOffset() - 1);
      EXPECT_GE(ink.top(), prev.TopOffset());
      EXPECT_LE(ink.bottom(), prev.BottomOffset() - 1);
    } else {
      EXPECT_EQ(ink.topLeft(), QPoint(0, 0));
    }
  }
}

TEST_F(Prev, PaperColourAndPrintingOnlyWhereTheyBelong) {
  TplPrev prev;
  prev.setPaperColor(Qt::yellow);
  prev.setPageCount(2);
  std::vector<bool> printing;
  int noPrintDraws = 0;
  prev.OnNoPrintDraw = [&](QObject *, int) { ++noPrintDraws; };
  prev.setProcName([&] { printing.push_back(prev.Printing()); });
  const QImage preview =
      renderPicture(*prev.GetMetaImage(1), prev.ViewWidth() / 4, prev.ViewHeight() / 4);
  EXPECT_EQ(preview.pixelColor(1, 1), QColor(Qt::yellow));
  EXPECT_EQ(noPrintDraws, 2); // on entering the mode and for the page

  std::vector<int> printed;
  prev.OnPrint = [&](QObject *, int page) { printed.push_back(page); };
  prev.Print();
  EXPECT_TRUE(prev.LastPrintSucceeded());
  EXPECT_FALSE(prev.Printing());
  EXPECT_EQ(printed, (std::vector<int>{1, 2}));
  EXPECT_EQ(printing, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(noPrintDraws, 2);
  // The printed page carries no paper.
  ASSERT_TRUE(QFile::exists(pdfPath()));
  EXPECT_EQ(printedPage(pdfPath(), QSize(40, 40)).pixelColor(10, 10), QColor(Qt::white));
}

TEST_F(Prev, TractorFeedMarksOnPreviewOnly) {
  FakePrinter tractor = fakePrinter("Dot matrix");
  tractor.bins = {{7, "ﾄﾗｸﾀ"}};
  useSpooler({tractor});
  TplPrev prev;
  prev.setProcName([] {});
  const QImage img = renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
  const QColor silver(0xC0, 0xC0, 0xC0), face(0xF0, 0xF0, 0xF0);
  EXPECT_EQ(img.pixelColor(60, 60), face);            // inside the first hole
  EXPECT_EQ(img.pixelColor(60, 40 + 127 + 20), face); // the next one, 12.7 mm lower
  EXPECT_EQ(img.pixelColor(prev.ViewWidth() - 60, 60), face);
  EXPECT_EQ(img.pixelColor(60, 40 + 127 / 2 + 20), QColor(Qt::white)); // between holes
  int silverOnLine = 0;
  for (int y = 0; y < 300; ++y)
    silverOnLine += img.pixelColor(127, y) != QColor(Qt::white);
  EXPECT_GT(silverOnLine, 20);  // a dotted line 12.7 mm from the edge
  EXPECT_LT(silverOnLine, 295); // with gaps

  prev.Print();
  const QImage printed = printedPage(pdfPath(), QSize(300, 300));
  EXPECT_EQ(printed.pixelColor(60, 60), QColor(Qt::white));
  EXPECT_EQ(printed.pixelColor(127, 100), QColor(Qt::white));
}

TEST_F(Prev, PrintRefusesWithoutPageProcedureOrPrinter) {
  {
    MessageScript script;
    TplPrev prev;
    prev.Print();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "Canvasへの描画コードが見つかりません．　　");
    EXPECT_EQ(script.shown()[0].caption, "印刷プレビュー制御コンポーネント");
    EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Warning);
  }
  useSpooler({});
  MessageScript script;
  TplPrev prev;
  bool drawn = false;
  prev.setProcName([&] { drawn = true; });
  prev.Print();
  ASSERT_EQ(script.shown().size(), 1);
  EXPECT_EQ(script.shown()[0].text, "プリンタがインストールされていないので印刷できません．　　");
  EXPECT_EQ(script.shown()[0].caption, " 印刷");
  EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Information);
  EXPECT_FALSE(drawn);
  EXPECT_FALSE(QFile::exists(pdfPath()));
}

TEST_F(Prev, AcrobatPrinterHoldsCtrlWhilePrinting) {
  useSpooler({fakePrinter("Adobe Acrobat PDF")});
  TplPrev prev;
  EXPECT_TRUE(prev.AcrobatOut());
  auto &keys = TCustomplPrev::keyboardState();
  keys[0x11] = 0;
  int during = -1;
  prev.OnPrint = [&](QObject *, int) { during = keys[0x11]; };
  prev.setProcName([] {});
  prev.Print();
  EXPECT_EQ(during, 129);
  EXPECT_EQ(keys[0x11], 0);
}

TEST_F(Prev, OriginPaperSizeIsAppliedBeforeOutput) {
  TplPrev prev;
  prev.setUseOriginPaperSize(true);
  prev.FPaperNumber = 13; // B5 (JIS), 182 x 257 mm
  prev.FOrientation = 1;
  prev.setProcName([] {});
  EXPECT_EQ(prev.plSetPrinter()->PaperNumber(), 13);
  EXPECT_EQ(prev.plSetPrinter()->Orientation(), poLandscape);
  EXPECT_NEAR(prev.PaperWidth(), 2570, 1);
  EXPECT_NEAR(prev.PaperHeight(), 1820, 1);
}

TEST_F(Prev, PrinterSnapshotRestoresTheSettings) {
  TplPrev prev;
  TplSetPrinter *p = prev.plSetPrinter();
  p->setOrientation(poLandscape);
  p->setPaperNumber(13);
  const QString snapshot = prev.SavePrinterSetting();
  ASSERT_FALSE(snapshot.isEmpty());
  p->setOrientation(poPortrait);
  p->setPaperNumber(9);
  prev.LoadPrinterSetting(snapshot);
  EXPECT_EQ(p->Orientation(), poLandscape);
  EXPECT_EQ(p->PaperNumber(), 13);
}

TEST_F(Prev, APageAfterTheLinkChangedTakesThePaperSizeAgain) {
  TplPrev prev;
  prev.setViewClip(false);
  prev.setProcName([&] { prev.Line(0, 2000, 100, 100); });
  prev.GetMetaImage(1);
  prev.setplSetPrinter(nullptr); // the view size returns to 0
  EXPECT_EQ(prev.ViewWidth(), 0);
  Picture *pic = prev.GetMetaImage(1);
  EXPECT_EQ(prev.ViewWidth(), prev.PaperWidth());
  EXPECT_EQ(pic->sizeHundredthsMm(), QSize(prev.PaperWidth() * 10, prev.PaperHeight() * 10));
  const SpyLog log = spyPicture(*pic, prev.ViewWidth(), prev.ViewHeight());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], QLineF(0, 100, 2000, 100));
}
