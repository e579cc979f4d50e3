/*
 * Checks fonts, coordinate mapping, text drawing and picture replay by measured numbers, without
 * stored reference images. The drawing tests record canvas calls into a picture, then either
 * render it and measure the bounding box of its ink, or replay it to a spy that lists the texts
 * and lines drawn. Outside the replay test, a picture is rendered at its logical size, so one
 * pixel is one logical unit and the expected positions are the coordinates given to the canvas.
 * The font, mapping and column-fit tests query the objects directly and draw nothing.
 */
#include "gdi/canvas.h"
#include "gdi/picture.h"

#include "support/ink.h"
#include "support/spy.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gdi;

namespace {

// A picture of `w` x `h` logical units at 10 device units each, drawn by `draw`.
template <typename F> Picture record(int w, int h, F draw) {
  Picture pic;
  pic.setSizeHundredthsMm({w * 10, h * 10});
  PictureRecorder rec(pic);
  Canvas c(rec.painter());
  // Ten device units a logical unit keep positions to a tenth of a unit: a width of 2000 is
  // recorded across 20000. The picture's size has the same proportions, so rendering at any
  // multiple of w x h does not distort it.
  Mapping m;
  m.windowExt = {w, h};
  m.viewportExt = {w * 10, h * 10};
  c.setMapping(m);
  draw(c);
  return pic;
}

LogFont face(const QString &name, int height) {
  LogFont lf;
  lf.faceName = name;
  lf.height = height;
  return lf;
}

} // namespace

TEST(CanvasPrefix, MarksAreResolved) {
  struct Case {
    QString in, text;
    // Index of the underlined character in the resolved text, not in the input; -1 for none. In
    // "&&&B" the first two marks give a literal "&" and the third marks B, which is then at index
    // 1 of "&B".
    int underlined;
  } cases[] = {
      {"A&B", "AB", 1}, {"A&&B", "A&B", -1}, {"&A", "A", 0}, {"AB&", "AB", -1}, {"&&&B", "&B", 1},
  };
  for (const Case &c : cases) {
    const PrefixText p = resolvePrefix(c.in);
    EXPECT_EQ(p.text, c.text) << c.in.toStdString();
    EXPECT_EQ(p.underlined, c.underlined) << c.in.toStdString();
  }
}

TEST(CanvasFont, NegativeHeightIsTheEmPositiveTheCell) {
  for (int h : {37, 35, 100, 7}) {
    const RealizedFont neg(face("IPAGothic", -h));
    EXPECT_NEAR(neg.emHeight(), h, 1e-9);
    const RealizedFont pos(face("IPAGothic", h));
    EXPECT_NEAR(pos.cellHeightF(), h, 0.05 * h);
    // A cell holds the em plus any internal leading, so the same number taken as a cell height can
    // only give an equal or smaller em. The 1e-9 admits a face without leading, where both are
    // equal.
    EXPECT_LT(pos.emHeight(), neg.emHeight() + 1e-9);
  }
}

TEST(CanvasFont, WidthNarrowsTheRun) {
  LogFont lf = face("IPAGothic", -40);
  const RealizedFont natural(lf);
  // The width is a whole number of units, so half the natural average is rounded and the run's
  // ratio may miss 0.5 slightly, hence the 0.03. The metrics must still report exactly the width
  // asked for.
  lf.width = int(std::lround(natural.naturalAveCharWidth() / 2));
  const RealizedFont half(lf);
  EXPECT_NEAR(half.advance(u"ABCDEF") / natural.advance(u"ABCDEF"), 0.5, 0.03);
  EXPECT_EQ(half.metrics().aveCharWidth, lf.width);
}

TEST(CanvasMapping, AnisotropicMapsLikeADeviceContext) {
  Mapping m;
  m.windowOrg = {-50, -30};
  m.windowExt = {2100, 2970};
  m.viewportOrg = {-100, -120};
  m.viewportExt = {4960, 7016};
  // The window origin comes off before scaling and the viewport origin is added after it. For x,
  // 1000 + 50 is half of 2100, so half of 4960, 2480, less 100 gives 2380. For y the result is
  // fractional, about 4675.45, and must not be rounded.
  const QPointF d = m.toDevice().map(QPointF(1000, 2000));
  EXPECT_NEAR(d.x(), (1000 + 50) * 4960.0 / 2100 - 100, 1e-9);
  EXPECT_NEAR(d.y(), (2000 + 30) * 7016.0 / 2970 - 120, 1e-9);
}

TEST(CanvasPicture, ReplayIsExactAndAReversedTargetTurnsIt) {
  const Picture pic = record(2000, 1000, [](Canvas &c) {
    c.setBrush({Qt::black, BrushStyle::Solid});
    c.fillRect(QRect(100, 200, 200, 50));
  });
  // Rendered at half the logical size, so every edge of the rectangle halves: 100, 200, 200 x 50
  // becomes 50, 100, 100 x 25.
  const QImage img = renderPicture(pic, 1000, 500);
  EXPECT_EQ(inkBox(img), QRect(50, 100, 100, 25));

  QImage turned(1000, 500, QImage::Format_RGB32);
  turned.fill(Qt::white);
  QPainter p(&turned);
  // The target starts at the bottom right corner and extends back to the origin, so x becomes 1000
  // - x and y becomes 500 - y. The ink from 50 to 150 across lands on 850 to 950, and from 100 to
  // 125 down on 375 to 400.
  pic.play(p, QRectF(1000, 500, -1000, -500));
  p.end();
  EXPECT_EQ(inkBox(turned), QRect(1000 - 150, 500 - 125, 100, 25));
}

TEST(CanvasText, BoxTextIsClippedToTheBox) {
  // Ten half-width letters at an em of 60 run to about 300 units, twice the width of this box, so
  // right alignment pushes the overflow out over the left edge.
  const QRect boxRect(400, 100, 150, 80);
  const Picture pic = record(1000, 400, [&](Canvas &c) {
    c.setFont(face("IPAGothic", -60));
    c.setBkTransparent(true);
    c.drawText(boxRect, "WWWWWWWWWW", DT_RIGHT | DT_SINGLELINE);
  });
  const QImage img = renderPicture(pic, 1000, 400);
  const QRect ink = inkBox(img);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.left(), boxRect.left());
  EXPECT_LE(ink.right(), boxRect.right());
  EXPECT_GE(ink.right(), boxRect.right() - 10); // right-aligned: ink reaches the right edge
  EXPECT_LE(ink.left(), boxRect.left() + 2);    // and is cut at the left edge
}

TEST(CanvasText, PrefixDrawsTheMarkedCharacterUnderlined) {
  const Picture pic = record(1000, 400, [&](Canvas &c) {
    c.setFont(face("IPAGothic", -60));
    c.setBkTransparent(true);
    c.drawText(QRect(100, 100, 600, 100), "A&B", DT_LEFT | DT_SINGLELINE);
  });
  const SpyLog log = spyPicture(pic, 1000, 400);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0].text, "AB");
  // The underline is a line of its own beside the single text run. Its ends are compared through
  // min and max, so the direction it is drawn in does not matter.
  ASSERT_EQ(log.lines.size(), 1u);
  const RealizedFont rf(face("IPAGothic", -60));
  const double bStart = 100 + rf.advance(QChar('A'));
  EXPECT_NEAR(std::min(log.lines[0].x1(), log.lines[0].x2()), bStart, 0.5);
  EXPECT_NEAR(std::max(log.lines[0].x1(), log.lines[0].x2()), bStart + rf.advance(QChar('B')), 0.5);
  EXPECT_GT(log.lines[0].y1(), 100 + rf.ascentF() - 1); // below the baseline
}

// "一" is a horizontal stroke: upright in a column it stays a wide, flat mark; lying (an
// ordinary face turned with the run) it becomes a tall, narrow one.
TEST(CanvasVertical, IdeographsStandUprightStackedDownward) {
  const int em = 100;
  auto draw = [&](const QString &faceName) {
    return record(1000, 1000, [&](Canvas &c) {
      LogFont lf = face(faceName, -em);
      // Tenths of a degree, counterclockwise: 270 degrees sends the run straight down. Only the
      // "@" of the face name differs between the two pictures.
      lf.escapement = 2700;
      c.setFont(lf);
      c.setBkTransparent(true);
      c.textOut(600, 100, QString::fromUtf8("一一一"));
    });
  };
  const QImage upright = renderPicture(draw("@IPAGothic"), 1000, 1000);
  const QRect all = inkBox(upright);
  ASSERT_FALSE(all.isNull());
  EXPECT_LE(all.right(), 600); // the glyph tops face the origin's side
  EXPECT_GE(all.left(), 600 - em * 1.1);
  EXPECT_GE(all.top(), 100);
  EXPECT_LE(all.bottom(), 100 + 3 * em + 5);
  const auto rows = inkRows(upright, all);
  ASSERT_EQ(rows.size(), 3u); // three flat strokes, one under the other
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_LT(rows[i].second - rows[i].first, em / 5);
    const QRect stroke =
        inkBox(upright, QRect(0, rows[i].first, 1000, rows[i].second - rows[i].first + 1));
    EXPECT_GT(stroke.width(), em / 2);
    // The strokes are centred in cells of one em, so their middles are expected near 150, 250 and
    // 350, each within 20.
    EXPECT_NEAR((rows[i].first + rows[i].second) / 2.0, 100 + em / 2.0 + i * em, em * 0.2);
  }

  // The control: the same text in the ordinary face puts the three strokes end to end, one stroke
  // wide and more than two ems long.
  const QImage lying = renderPicture(draw("IPAGothic"), 1000, 1000);
  const QRect lyingInk = inkBox(lying);
  ASSERT_FALSE(lyingInk.isNull());
  EXPECT_LT(lyingInk.width(), em / 5);
  EXPECT_GT(lyingInk.height(), 2 * em);
}

TEST(CanvasVertical, PunctuationTakesItsColumnForm) {
  // The ideographic full stop sits at the top right of its cell in a column, not bottom left.
  const int em = 100;
  const Picture pic = record(1000, 1000, [&](Canvas &c) {
    LogFont lf = face("@IPAGothic", -em);
    lf.escapement = 2700;
    c.setFont(lf);
    c.textOut(600, 100, QString::fromUtf8("。"));
  });
  const QRect ink = inkBox(renderPicture(pic, 1000, 1000));
  ASSERT_FALSE(ink.isNull());
  // The cell spans 500 to 600 across and 100 to 200 down, so the ink's centre must lie right of
  // 550 and above 150.
  EXPECT_GT(ink.center().x(), 600 - em / 2); // right half of the cell
  EXPECT_LT(ink.center().y(), 100 + em / 2); // top half of the cell
}

// A column is drawn without a clip only where its ink stays in its box: whole cells between the
// box's ends, an upright face, no slant.
TEST(CanvasVertical, ColumnInsideOnlyWhereItsInkStaysInItsBox) {
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  Canvas c(&painter);
  struct Case {
    const char *what;
    const char *faceName;
    bool italic;
    // The box's two ends and the column's start, measured along the column. Each ideograph takes
    // 100 units, so four from 100 end at 500, which still counts as inside; an end at 399 is one
    // unit short for four from 0.
    int from, to, start;
    QString text;
    bool inside;
  } cases[] = {
      {"four cells in four ems", "@IPAMincho", false, 0, 400, 0, QStringLiteral("山田太郎"), true},
      {"moved down inside", "@IPAMincho", false, 0, 500, 100, QStringLiteral("山田太郎"), true},
      {"one unit past the end", "@IPAMincho", false, 0, 399, 0, QStringLiteral("山田太郎"), false},
      {"starting before the box", "@IPAMincho", false, 0, 500, -1, QStringLiteral("山田"), false},
      {"slanted", "@IPAMincho", true, 0, 400, 0, QStringLiteral("山田"), false},
      {"a face that lies along the run", "IPAMincho", false, 0, 400, 0, QStringLiteral("山田"),
       false},
      {"nothing", "@IPAMincho", false, 0, 400, 0, QString(), true},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    LogFont lf = face(QString::fromUtf8(k.faceName), -100);
    lf.escapement = 2700;
    lf.orientation = 2700;
    lf.italic = k.italic;
    c.setFont(lf);
    EXPECT_EQ(c.columnInside(k.from, k.to, k.start, k.text), k.inside);
  }
}
