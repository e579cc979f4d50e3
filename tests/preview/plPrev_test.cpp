#include "preview/plPaperInfo.h"
#include "preview/plUnits.h"

#include "ink.h"
#include "prevfixture.h"
#include "spy.h"
#include "support/messagescript.h"

#include <QFile>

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

TEST_F(Prev, PointTextAnchorsOnTheHgCell) {
  TplPrev prev;
  const QString text = "Wgy";
  using Op = void (TCustomplPrev::*)(int, int, const QString &);
  struct Case {
    Op op;
    int h, v; // 0 left/top, 1 centre, 2 right/bottom
  } cases[] = {{&TCustomplPrev::TextOut, 0, 0},   {&TCustomplPrev::TextOutLT, 0, 0},
               {&TCustomplPrev::TextOutCT, 1, 0}, {&TCustomplPrev::TextOutRT, 2, 0},
               {&TCustomplPrev::TextOutLC, 0, 1}, {&TCustomplPrev::TextOutCC, 1, 1},
               {&TCustomplPrev::TextOutRC, 2, 1}, {&TCustomplPrev::TextOutLB, 0, 2},
               {&TCustomplPrev::TextOutCB, 1, 2}, {&TCustomplPrev::TextOutRB, 2, 2}};
  for (const Case &c : cases) {
    int W = 0, H = 0;
    double ascent = 0;
    const SpyLog log = spyPage(prev, [&] {
      prev.FontSize(11); // W odd or even, the halves must round up
      ascent = prev.Canvas()->realized().ascentF();
      W = prev.Canvas()->textExtent(text).width();
      H = prev.Canvas()->textExtent("Hg").height();
      (prev.*c.op)(1000, 500, text);
    });
    ASSERT_EQ(log.texts.size(), 1u);
    const int x = c.h == 0 ? 1000 : c.h == 1 ? 1000 - (W + 1) / 2 : 1000 - W;
    const int y = c.v == 0 ? 500 : c.v == 1 ? 500 - (H + 1) / 2 : 500 - H;
    EXPECT_NEAR(log.texts[0].cellOrigin(ascent).x(), x, 0.05) << c.h << c.v;
    EXPECT_NEAR(log.texts[0].cellOrigin(ascent).y(), y, 0.05) << c.h << c.v;
  }
}

TEST_F(Prev, BoxTextAlignsAndClips) {
  TplPrev prev;
  const QString text = "ABC";
  struct Case {
    void (TCustomplPrev::*op)(int, int, int, int, const QString &);
    int h, v;
  } cases[] = {{&TCustomplPrev::TextRectLT, 0, 0}, {&TCustomplPrev::TextRectCT, 1, 0},
               {&TCustomplPrev::TextRectRT, 2, 0}, {&TCustomplPrev::TextRectLC, 0, 1},
               {&TCustomplPrev::TextRectCC, 1, 1}, {&TCustomplPrev::TextRectRC, 2, 1},
               {&TCustomplPrev::TextRectLB, 0, 2}, {&TCustomplPrev::TextRectCB, 1, 2},
               {&TCustomplPrev::TextRectRB, 2, 2}};
  for (const Case &c : cases) {
    QSize ext;
    double ascent = 0;
    const SpyLog log = spyPage(prev, [&] {
      ext = prev.Canvas()->textExtent(text);
      ascent = prev.Canvas()->realized().ascentF();
      (prev.*c.op)(300, 801, 200, 401, text);
    });
    ASSERT_EQ(log.texts.size(), 1u);
    const int x = c.h == 0 ? 300 : c.h == 1 ? 300 + (501 - ext.width()) / 2 : 801 - ext.width();
    const int y = c.v == 0 ? 200 : c.v == 1 ? 200 + (201 - ext.height()) / 2 : 401 - ext.height();
    EXPECT_NEAR(log.texts[0].cellOrigin(ascent).x(), x, 0.05) << c.h << c.v;
    EXPECT_NEAR(log.texts[0].cellOrigin(ascent).y(), y, 0.05) << c.h << c.v;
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
  const QString text = "ABCD";
  for (int extra : {1, 0}) {
    const SpyLog log = spyPage(prev, [&] {
      const int W = prev.Canvas()->textExtent(text).width();
      prev.TextRectCCEx(100, 100 + W + extra, 100, 200, text);
    });
    EXPECT_EQ(log.texts.size(), extra ? 1u : 4u) << extra; // Just sets each character
  }
}

TEST_F(Prev, JustSpreadsFromEdgeToEdge) {
  TplPrev prev;
  const QString text = "ABCD";
  // Box widths as a share of the text's natural width; a negative share swaps X1 and X2.
  for (double share : {1.5, -1.5, 0.9, 0.8}) {
    std::vector<int> widths;
    int W = 0, W2 = 0, left = 100, right = 0;
    const SpyLog log = spyPage(prev, [&] {
      prev.FontSize(20);
      W = prev.Canvas()->textExtent(text).width();
      right = left + int(std::abs(share) * W);
      if (share > 0)
        prev.TextRectJust(left, right, 100, 300, text);
      else
        prev.TextRectJust(right, left, 100, 300, text);
      // The characters are measured in the font Just draws with: the current one with an
      // explicit average width (narrowed below 85 %).
      gdi::Canvas *c = prev.Canvas();
      const gdi::LogFont saved = c->font();
      gdi::LogFont derived = saved;
      const int ratio =
          std::abs(share) < 0.85 ? TCustomplPrev::Roundoff(double(right - left) / W * 100) : 100;
      derived.width = TCustomplPrev::Roundoff(c->textMetrics().aveCharWidth * ratio / 100.0);
      c->setFont(derived);
      W2 = c->textExtent(text).width();
      for (QChar ch : text)
        widths.push_back(c->textExtent(QString(ch)).width());
      c->setFont(saved);
    });
    ASSERT_EQ(log.texts.size(), 4u);
    const QTransform &t = log.texts[0].transform;
    EXPECT_NEAR(log.texts[0].baseline.x(), left, 1e-6) << share;
    if (std::abs(share) < 0.85) {
      EXPECT_NEAR(t.m11() / t.m22(), std::abs(share), 0.02); // the characters are narrowed
      continue;
    }
    EXPECT_NEAR(t.m11() / t.m22(), 1.0, 0.01) << share;
    // Gap := (span - W2) div 3, the remainder one unit each to the first gaps, towards zero.
    const int span = right - left, gap = (span - W2) / 3;
    int rem = (span - W2) % 3, sumW = 0;
    for (int i = 0; i < 3; ++i) {
      const double g = log.texts[i + 1].baseline.x() - log.texts[i].baseline.x() - widths[i];
      const int extra = rem > 0 ? 1 : rem < 0 ? -1 : 0;
      rem -= extra;
      EXPECT_NEAR(g, gap + extra, 1e-6) << share << " gap " << i;
      sumW += widths[i];
    }
    sumW += widths[3];
    // The last character ends at the right edge, up to the rounding of the single widths.
    EXPECT_NEAR(log.texts[3].baseline.x() + widths[3], right + (sumW - W2), 1e-6) << share;
  }
}

TEST_F(Prev, TateColumnsStartWhereTheirAlignmentSays) {
  TplPrev prev;
  const QString text = "ABCDEF";
  for (int italic : {0, 1}) {
    for (int align : {0, 1, 2}) {
      QSize ext;
      int space = 0;
      double ascent = 0;
      const SpyLog log = spyPage(prev, [&] {
        prev.FontStyle(italic ? fsItalic : 0);
        ext = prev.Canvas()->textExtent(text);
        ascent = prev.Canvas()->realized().ascentF();
        space = prev.Canvas()->textExtent(" ").height();
        if (align == 0)
          prev.TextRectTateL(1000, 200, 500, text);
        else if (align == 1)
          prev.TextRectTateC(1000, 200, 500, text);
        else
          prev.TextRectTateR(1000, 200, 500, text);
        EXPECT_EQ(prev.Canvas()->font().escapement, 0); // the turned font is released
      });
      ASSERT_EQ(log.texts.size(), 1u);
      const int start = align == 0   ? 200
                        : align == 1 ? 200 + (300 - ext.width()) / 2
                                     : 500 - ext.width() - (italic ? space / 2 : 0);
      EXPECT_NEAR(log.texts[0].cellOrigin(ascent).x(), 1000 + ext.height(), 0.05);
      EXPECT_NEAR(log.texts[0].cellOrigin(ascent).y(), start, 0.05) << italic << align;
      EXPECT_GT(log.texts[0].transform.m12(), 0); // turned: the run goes downward
    }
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
  // The last page drawn while printing carries no paper.
  Picture *pic = prev.FMetaImage.get();
  ASSERT_NE(pic, nullptr);
  const QImage bare = renderPicture(*pic, prev.ViewWidth() / 4, prev.ViewHeight() / 4);
  EXPECT_EQ(bare.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_TRUE(QFile::exists(pdfPath()));
}

TEST_F(Prev, TractorFeedMarksOnPreviewOnly) {
  FakePrinter tractor = namedPrinter("Dot matrix");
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
  const QImage printed = renderPicture(*prev.FMetaImage, prev.ViewWidth(), prev.ViewHeight());
  EXPECT_EQ(printed.pixelColor(60, 60), QColor(Qt::white));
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
  useSpooler({namedPrinter("Adobe Acrobat PDF")});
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
