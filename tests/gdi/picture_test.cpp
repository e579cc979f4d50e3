// Page pictures: a page recorded and replayed onto an image gives the pixels of the same page
// drawn straight onto the image; replay keeps to the target's frame and clip; glyph runs stay
// glyphs through nested pictures.
#include "gdi/canvas.h"
#include "gdi/picture.h"

#include "support/ink.h"
#include "support/spy.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace gdi;

namespace {

// The page: 2000 x 1000 logical units, one unit a device unit of the picture. Images are drawn
// at half that size, so that every replay also scales.
constexpr int PageW = 2000, PageH = 1000;
constexpr int ImgW = 1000, ImgH = 500;

using Draw = std::function<void(Canvas &)>;

LogFont face(const QString &name, int height, int escapement = 0) {
  LogFont lf;
  lf.faceName = name;
  lf.height = height;
  lf.escapement = lf.orientation = escapement;
  return lf;
}

Picture record(const Draw &draw) {
  Picture pic;
  pic.setSizeHundredthsMm({PageW, PageH});
  PictureRecorder rec(pic);
  Canvas c(rec.painter());
  draw(c);
  return pic;
}

QImage blank() {
  QImage img(ImgW, ImgH, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// `draw` straight onto an image, the page scaled onto it as a replay maps its frame; `flipped`
// turns it over both ways as a target of negative width and height does.
QImage direct(const Draw &draw, bool flipped = false) {
  QImage img = blank();
  QPainter p(&img);
  if (flipped) {
    p.translate(ImgW, ImgH);
    p.scale(-double(ImgW) / PageW, -double(ImgH) / PageH);
  } else {
    p.scale(double(ImgW) / PageW, double(ImgH) / PageH);
  }
  Canvas c(&p);
  draw(c);
  return img;
}

QImage replayed(const Picture &pic, bool flipped = false) {
  QImage img = blank();
  QPainter p(&img);
  pic.play(p, flipped ? QRectF(ImgW, ImgH, -ImgW, -ImgH) : QRectF(0, 0, ImgW, ImgH));
  return img;
}

void lyingText(Canvas &c) {
  c.setFont(face("IPAGothic", -80));
  c.setBkTransparent(true);
  c.setFontColor(Qt::black);
  c.textOut(100, 100, QString::fromUtf8("東京都千代田区 ABC 123"));
  c.setFont(face("IPAMincho", -60));
  c.setBkTransparent(false);
  c.setBkColor(QColor(255, 255, 160));
  c.textOut(100, 250, QString::fromUtf8("背景つきの文字 xyz"));
  LogFont lined = face("IPAGothic", -60);
  lined.underline = lined.strikeOut = true;
  c.setFont(lined);
  c.setBkTransparent(true);
  c.textOut(100, 400, QString::fromUtf8("下線と取り消し線 Lines"));
}

void turnedText(Canvas &c) {
  c.setBkTransparent(true);
  c.setFont(face("IPAGothic", -70, 450));
  c.textOut(200, 900, QString::fromUtf8("斜めの文字 Tilt"));
  c.setFont(face("IPAGothic", -70, 900));
  c.textOut(1200, 900, QString::fromUtf8("立てた文字 Up"));
}

void columns(Canvas &c) {
  c.setBkTransparent(true);
  c.setFont(face("@IPAGothic", -80, 2700));
  c.textOut(600, 50, QString::fromUtf8("縦書き「住所」ＡＢ１２３、。"));
  c.setFont(face("@IPAMincho", -60, 2700));
  c.setFontColor(QColor(200, 0, 0));
  c.textOut(1000, 50, QString::fromUtf8("東京都港区ab-12"));
}

void clippedText(Canvas &c) {
  c.setBkTransparent(true);
  c.setFont(face("IPAGothic", -120));
  c.drawText(QRect(100, 100, 500, 80), QString::fromUtf8("はみ出す長い文字列です"),
             DT_LEFT | DT_SINGLELINE);
  c.setFont(face("@IPAGothic", -100, 2700));
  c.saveClip();
  c.intersectClip(QRect(1200, 100, 110, 400));
  c.textOut(1310, 100, QString::fromUtf8("縦に長くはみ出す列"));
  c.restoreClip();
}

void shapes(Canvas &c) {
  c.setPen({Qt::blue, PenStyle::Solid, 9});
  c.setBrush({QColor(0, 160, 0), BrushStyle::Solid});
  c.rectangle(QRect(100, 100, 400, 300));
  c.setPen({Qt::red, PenStyle::Dash, 3});
  c.setBrush({Qt::black, BrushStyle::DiagCross});
  c.ellipse(QRect(600, 100, 500, 350));
  c.setPen({Qt::black, PenStyle::InsideFrame, 21});
  c.setBrush({Qt::white, BrushStyle::Clear});
  c.rectangle(QRect(1200, 100, 300, 300));
  c.setPen({Qt::darkMagenta, PenStyle::Solid, 0});
  c.moveTo(100, 600);
  c.lineTo(1900, 950);
  c.polyline({QPoint(100, 900), QPoint(500, 650), QPoint(900, 900)});
  c.fillRect(QRect(1600, 500, 200, 100), QColor(255, 128, 0));
}

void image(Canvas &c) {
  QImage img(40, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      img.setPixel(x, y, qRgb(x * 6, y * 12, (x + y) % 2 ? 0 : 255));
  c.stretchImage(img, QPoint(300, 200), QPoint(1100, 600), false);
}

const Picture &innerPage() {
  static const Picture inner = [] {
    Picture pic;
    pic.setSizeHundredthsMm({1000, 500});
    PictureRecorder rec(pic);
    Canvas c(rec.painter());
    c.setPen({Qt::black, PenStyle::Solid, 5});
    c.setBrush({QColor(220, 220, 255), BrushStyle::Solid});
    c.rectangle(QRect(10, 10, 980, 480));
    c.setBkTransparent(true);
    c.setFont(face("IPAGothic", -60));
    c.textOut(50, 50, QString::fromUtf8("入れ子の絵"));
    c.setFont(face("@IPAGothic", -60, 2700));
    c.saveClip();
    c.intersectClip(QRect(800, 20, 70, 300));
    c.textOut(870, 20, QString::fromUtf8("縦の列です"));
    c.restoreClip();
    return pic;
  }();
  return inner;
}

void nested(Canvas &c) {
  c.drawPicture(innerPage(), QPoint(200, 100), QPoint(1200, 600));
  c.drawPicture(innerPage(), QPoint(1900, 950), QPoint(1100, 550)); // turned over
}

} // namespace

// Replaying a recorded page draws what drawing it straight onto the image draws: the replay
// makes the same painter calls with the same transforms, fonts and glyphs as the direct drawing,
// so every pixel is the same.
TEST(PictureReplay, GivesThePixelsOfTheDirectDrawing) {
  struct Case {
    const char *name;
    Draw draw;
    bool flipped;
  } cases[] = {
      {"lying text", lyingText, false},
      {"turned text", turnedText, false},
      {"vertical columns", columns, false},
      {"clipped text", clippedText, false},
      {"shapes", shapes, false},
      {"image", image, false},
      {"nested picture", nested, false},
      {"flipped target", [](Canvas &c) { lyingText(c), columns(c), shapes(c); }, true},
  };
  for (const Case &c : cases) {
    const QImage want = direct(c.draw, c.flipped);
    ASSERT_GT(inkPixels(want), 200) << c.name; // the scene draws something
    const QImage got = replayed(record(c.draw), c.flipped);
    EXPECT_EQ(differingPixels(want, got), 0) << c.name;
  }
}

// A picture cannot draw outside the clip the target painter has: not when it replaces its own
// clip, not when it switches clipping off (or on again), and not with a glyph run's clip.
TEST(PictureReplay, StaysInsideTheTargetPaintersClip) {
  Picture pic;
  pic.setSizeHundredthsMm({PageW, PageH});
  {
    PictureRecorder rec(pic);
    QPainter &p = *rec.painter();
    p.setClipRect(QRect(0, 0, 1000, 1000), Qt::ReplaceClip);
    p.fillRect(QRect(0, 200, PageW, 200), Qt::black); // cut to the left half
    p.setClipping(false);
    p.fillRect(QRect(0, 0, PageW, 100), Qt::black); // the whole top band
    p.setClipping(true);
    p.fillRect(QRect(0, 600, PageW, 200), Qt::black); // the left half again
    p.setClipRect(QRect(1500, 0, 500, 1000), Qt::ReplaceClip);
    p.fillRect(QRect(0, 900, PageW, 100), Qt::black); // the right quarter of the bottom band
    Canvas c(&p);
    c.setBkTransparent(true);
    c.setFont(face("@IPAGothic", -200, 2700));
    c.saveClip();
    c.intersectClip(QRect(1500, 0, 500, 1000));
    c.textOut(1650, 0, QString::fromUtf8("縦縦縦縦")); // its cell from x = 1434, cut at 1500
    c.restoreClip();
  }
  // Unclipped target (half scale): what the picture's own clips let through.
  const QImage free = replayed(pic);
  EXPECT_EQ(inkBox(free, QRect(0, 100, 700, 100)), QRect(0, 100, 500, 100)); // left of the column
  EXPECT_EQ(inkBox(free, QRect(0, 0, ImgW, 50)), QRect(0, 0, ImgW, 50));
  EXPECT_EQ(inkBox(free, QRect(0, 300, 700, 100)), QRect(0, 300, 500, 100));
  EXPECT_EQ(inkBox(free, QRect(0, 450, ImgW, 50)), QRect(750, 450, 250, 50));
  const QRect column = inkBox(free, QRect(700, 60, 150, 340));
  ASSERT_FALSE(column.isNull());
  EXPECT_EQ(column.left(), 750);

  // Target clipped to (200, 20)-(800, 480): nothing outside it, and inside it the picture's own.
  const QRect outer(200, 20, 600, 460);
  QImage img = blank();
  {
    QPainter p(&img);
    p.setClipRect(outer);
    pic.play(p, QRectF(0, 0, ImgW, ImgH));
  }
  EXPECT_EQ(inkBox(img), outer);
  for (int y = 0; y < ImgH; ++y)
    for (int x = 0; x < ImgW; ++x) {
      const bool inside = outer.contains(x, y);
      if (!inside)
        ASSERT_FALSE(isInk(img.pixel(x, y))) << x << "," << y;
      else
        ASSERT_EQ(isInk(img.pixel(x, y)), isInk(free.pixel(x, y))) << x << "," << y;
    }
  // The column's glyphs show inside both clips.
  EXPECT_FALSE(inkBox(img, QRect(750, 60, 50, 380)).isNull());
}

// A glyph run recorded into a picture, and that picture played into another one, reaches the
// final device as glyphs, not as outlines.
TEST(PictureReplay, NestedPicturesKeepGlyphRunsAsGlyphs) {
  const Picture inner = record([](Canvas &c) {
    c.setBkTransparent(true);
    c.setFont(face("@IPAGothic", -100, 2700));
    c.textOut(600, 100, QString::fromUtf8("一二三"));
  });
  Picture outer;
  outer.setSizeHundredthsMm({PageW, PageH});
  {
    PictureRecorder rec(outer);
    inner.play(*rec.painter(), QRectF(0, 0, PageW / 2, PageH / 2));
  }
  const SpyLog log = spyPicture(outer, PageW, PageH);
  EXPECT_TRUE(log.paths.empty());
  EXPECT_TRUE(log.texts.empty());
  ASSERT_EQ(log.glyphRuns.size(), 1u);
  // Its ink, replayed onto the half-size image, lies in the column at a quarter scale: left of
  // x = 600 / 4 by at most a cell (108 units of the em of 100), from y = 100 / 4 down three ems.
  const QImage img = replayed(outer);
  const QRect ink = inkBox(img);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.left(), (600 - 108) / 4);
  EXPECT_LE(ink.right(), 150 + 1);
  EXPECT_GE(ink.top(), 25);
  EXPECT_LE(ink.bottom(), 25 + 3 * 25 + 2);
}

// Text sized in points (as an SVG drawing sets it) keeps its size in frame units, whatever the
// resolution of the device the picture is played on.
TEST(PictureReplay, PointSizedTextKeepsItsSizeOnEveryDevice) {
  Picture pic;
  pic.setSizeHundredthsMm({1000, 200});
  {
    PictureRecorder rec(pic);
    QFont f("IPAGothic");
    f.setPointSizeF(72); // 96 device units at the recording's 96 dots per inch
    rec.painter()->setFont(f);
    rec.painter()->drawText(QPointF(10, 150), QStringLiteral("HHHH"));
  }
  QImage lowDpi(1000, 200, QImage::Format_RGB32), highDpi(1000, 200, QImage::Format_RGB32);
  highDpi.setDotsPerMeterX(300 * 10000 / 254);
  highDpi.setDotsPerMeterY(300 * 10000 / 254);
  lowDpi.setDotsPerMeterX(72 * 10000 / 254);
  lowDpi.setDotsPerMeterY(72 * 10000 / 254);
  QRect boxes[2];
  int i = 0;
  for (QImage *img : {&lowDpi, &highDpi}) {
    img->fill(Qt::white);
    {
      QPainter p(img);
      pic.play(p, QRectF(0, 0, 1000, 200));
    }
    boxes[i++] = inkBox(*img);
  }
  ASSERT_FALSE(boxes[0].isNull());
  // The cap height of IPA Gothic is about 0.73 em: about 70 units of a 96-unit em.
  EXPECT_NEAR(boxes[0].height(), 70, 6);
  EXPECT_EQ(boxes[0], boxes[1]);
}

// Recording starts a picture afresh; copies share what was recorded and keep it when the
// original is recorded again.
TEST(PictureRecording, StartsAfreshAndCopiesKeepTheirContent) {
  Picture pic;
  EXPECT_TRUE(pic.isEmpty());
  pic.setSizeHundredthsMm({100, 100});
  {
    PictureRecorder rec(pic);
    rec.painter()->fillRect(QRect(0, 0, 50, 100), Qt::black);
  }
  EXPECT_FALSE(pic.isEmpty());
  const Picture copy = pic;
  {
    PictureRecorder rec(pic);
    EXPECT_TRUE(pic.isEmpty());
    rec.painter()->fillRect(QRect(50, 0, 50, 100), Qt::black);
  }
  EXPECT_EQ(inkBox(renderPicture(copy, 100, 100)), QRect(0, 0, 50, 100));
  EXPECT_EQ(inkBox(renderPicture(pic, 100, 100)), QRect(50, 0, 50, 100));
  {
    PictureRecorder rec(pic); // nothing drawn
  }
  EXPECT_TRUE(pic.isEmpty());
  EXPECT_TRUE(inkBox(renderPicture(pic, 100, 100)).isNull());
}

// A picture draws with the state it was recorded with, not with what the target painter holds:
// a line with the default pen is black and one pixel wide, a rectangle without a brush stays
// empty, whatever pen, brush, opacity and font the target has.
TEST(PictureReplay, DrawsWithItsOwnStateNotTheTargets) {
  Picture pic;
  pic.setSizeHundredthsMm({100, 100});
  {
    PictureRecorder rec(pic);
    rec.painter()->drawLine(QPointF(10.5, 20.5), QPointF(90.5, 20.5));
    rec.painter()->drawRect(QRectF(20.5, 40.5, 60, 40));
  }
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 9));
    p.setBrush(Qt::green);
    p.setOpacity(0.5);
    pic.play(p, QRectF(0, 0, 100, 100));
    EXPECT_EQ(p.pen().color(), QColor(Qt::red)); // and the target's own state comes back
    EXPECT_EQ(p.opacity(), 0.5);
  }
  // Pixel row 20 and column 20 hold the centres of the line and of the rectangle's left edge.
  EXPECT_EQ(img.pixel(50, 20), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(50, 19), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(50, 21), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(20, 60), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(50, 60), qRgb(255, 255, 255));
}

// A run that points at its caller's arrays (QGlyphRun::setRawData) is kept by the picture as it
// was drawn: the arrays changed or gone after the drawing change nothing in the replay.
TEST(PictureReplay, AGlyphRunOnBorrowedArraysIsKeptAsDrawn) {
  LogFont lf = face("IPAGothic", -100);
  const RealizedFont rf(lf);
  const auto glyphsOf = [&](const QString &text) {
    return rf.rawFont().glyphIndexesForString(text);
  };
  QVector<quint32> glyphs = glyphsOf(QStringLiteral("東京"));
  QVector<QPointF> positions = {QPointF(0, 0), QPointF(rf.qfont().pixelSize(), 0)};
  const auto drawRun = [&](QPainter &p) {
    QGlyphRun run;
    run.setRawFont(rf.rawFont());
    run.setRawData(glyphs.constData(), positions.constData(), int(glyphs.size()));
    p.translate(200, 300);
    p.scale(rf.scale(), rf.scale());
    drawGlyphRun(p, QPointF(0, 0), run);
  };
  QImage expected = blank();
  {
    QPainter p(&expected);
    p.scale(double(ImgW) / PageW, double(ImgH) / PageH);
    drawRun(p);
  }
  Picture pic;
  pic.setSizeHundredthsMm({PageW, PageH});
  {
    PictureRecorder rec(pic);
    drawRun(*rec.painter());
  }
  // The same arrays, written over.
  const QVector<quint32> other = glyphsOf(QStringLiteral("大阪"));
  std::copy(other.cbegin(), other.cend(), glyphs.begin());
  positions[0] = QPointF(500, 0);
  positions[1] = QPointF(900, 0);
  const QImage img = replayed(pic);
  ASSERT_FALSE(inkBox(expected).isNull());
  EXPECT_EQ(differingPixels(img, expected), 0);
}
