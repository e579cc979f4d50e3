// The decorated painting, checked pixel by pixel on rendered buttons.
#include "controls/ShineSpdBtn.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

const QColor Face(200, 200, 200), Light(255, 255, 255), Mid(128, 128, 128), Dark(0, 0, 0);
const QColor PressedFace(220, 220, 180), PressedLight(250, 250, 210), PressedMid(100, 100, 60),
    PressedDark(30, 30, 0);
const QColor HotFace(180, 200, 255), HotLight(230, 240, 255), HotMid(60, 80, 160),
    HotDark(0, 0, 90);
const QColor ParentColour(10, 120, 10);
const QColor Red(255, 0, 0), Fuchsia(255, 0, 255), Yellow(255, 255, 0);

void setSet(TShineBtnColors &set, QColor face, QColor light, QColor mid, QColor dark) {
  set.setColor(face);
  set.setHighlight(light);
  set.setShadow(mid);
  set.setDarkShadow(dark);
}

// 4 x 4: a red 2 x 2 square on fuchsia, whose bottom-left pixel makes fuchsia the key colour.
QImage squareGlyph() {
  QImage g(4, 4, QImage::Format_RGB32);
  g.fill(Fuchsia);
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 2; ++x)
      g.setPixelColor(x, y, Red);
  return g;
}

class ShinePaintTest : public ::testing::Test {
protected:
  void SetUp() override {
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, ParentColour);
    parent.setPalette(pal);
  }
  // A 20 x 12 button with three distinct colour sets and no caption.
  TShineSpeedButton *button(QSize size = QSize(20, 12)) {
    auto *b = new TShineSpeedButton(&parent);
    b->setGeometry(QRect(QPoint(10, 10), size));
    setSet(b->Colors(), Face, Light, Mid, Dark);
    setSet(b->PressedColors(), PressedFace, PressedLight, PressedMid, PressedDark);
    setSet(b->ActiveColors(), HotFace, HotLight, HotMid, HotDark);
    b->setDisabledHighlight(QColor(250, 250, 250));
    b->setDisabledShadow(QColor(90, 90, 90));
    b->setFontColor(QColor(0, 0, 128));
    b->setActiveFontColor(QColor(0, 0, 128));
    return b;
  }
  // The button as it shows on its parent, in `state` (disabled buttons paint disabled).
  QImage render(TShineSpeedButton *b, T_ShineButtonState state) {
    b->set_ButtonState(state);
    return parent.grab(b->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  QWidget parent;
};

struct Pixel {
  int x, y;
  QColor colour;
};

struct PaintCase {
  const char *name;
  T_ShineButtonState state;
  std::function<void(TShineSpeedButton *)> setup;
  std::vector<Pixel> pixels;
  QSize size = QSize(20, 12);
};

// A glyph of 4 x 4 on a 20 x 12 button without caption sits at (8, 4): its red square covers
// (9, 5) .. (10, 6); in a down state everything moves one pixel right and down.
TEST_F(ShinePaintTest, RenderedPixels) {
  const auto glyph = [](TShineSpeedButton *b) { b->setGlyph(squareGlyph()); };
  const auto noFrames = [](TShineSpeedButton *b) {
    b->setUpFrame(false);
    b->setDownFrame(false);
    b->setActiveFrame(false);
  };
  const PaintCase cases[] = {
      // Normal frame at rest: light top and left, dark shadow outside and shadow inside at the
      // bottom and right; the last point of each line is not drawn, so two corners stay face.
      {"normal frame at rest",
       _sbsUp,
       nullptr,
       {{0, 0, Light},
        {18, 0, Light},
        {19, 0, Face},
        {0, 10, Light},
        {0, 11, Face},
        {19, 11, Dark},
        {1, 11, Dark},
        {19, 1, Dark},
        {18, 10, Mid},
        {1, 10, Mid},
        {18, 1, Mid},
        {10, 5, Face}}},
      {"no frame at rest without UpFrame",
       _sbsUp,
       [](TShineSpeedButton *b) { b->setUpFrame(false); },
       {{0, 0, Face}, {19, 11, Face}, {18, 10, Face}}},
      {"normal frame down, pressed colours",
       _sbsDown,
       nullptr,
       {{0, 0, PressedDark},
        {18, 0, PressedDark},
        {1, 1, PressedMid},
        {1, 10, PressedMid},
        {19, 11, PressedLight},
        {19, 1, PressedLight},
        {19, 0, PressedFace},
        {10, 5, PressedFace}}},
      {"hot up without own colours frames like the rest",
       _sbsActiveUp,
       nullptr,
       {{0, 0, Light}, {19, 11, Dark}, {10, 5, Face}}},
      {"hot up with own colours",
       _sbsActiveUp,
       [](TShineSpeedButton *b) { b->setActiveColorsEnabled(true); },
       {{0, 0, HotLight}, {19, 11, HotDark}, {18, 10, HotMid}, {10, 5, HotFace}}},
      {"hot down without own colours uses the pressed ones",
       _sbsActiveDown,
       nullptr,
       {{0, 0, PressedDark}, {19, 11, PressedLight}, {10, 5, PressedFace}}},
      {"hot without ActiveFrame has no frame although UpFrame is set",
       _sbsActiveUp,
       [](TShineSpeedButton *b) { b->setActiveFrame(false); },
       {{0, 0, Face}, {19, 11, Face}}},
      {"down without DownFrame has no frame",
       _sbsDown,
       [](TShineSpeedButton *b) { b->setDownFrame(false); },
       {{0, 0, PressedFace}, {19, 11, PressedFace}}},
      {"flat frame at rest",
       _sbsUp,
       [](TShineSpeedButton *b) { b->setFrameType(ftFlatFrame); },
       {{0, 0, Light}, {0, 10, Light}, {19, 11, Mid}, {19, 1, Mid}, {19, 0, Face}, {1, 1, Face}}},
      {"flat frame down",
       _sbsDown,
       [](TShineSpeedButton *b) { b->setFrameType(ftFlatFrame); },
       {{0, 0, PressedMid}, {19, 11, PressedLight}, {1, 1, PressedFace}}},
      {"enclosed frame at rest: bevel inside a dark outline",
       _sbsUp,
       [](TShineSpeedButton *b) { b->setFrameType(ftEnclosedFrame); },
       {{0, 0, Dark},
        {19, 0, Dark},
        {0, 11, Dark},
        {19, 11, Dark},
        {10, 0, Dark},
        {1, 1, Light},
        {17, 1, Light},
        {18, 1, Face},
        {18, 10, Mid},
        {2, 10, Mid},
        {1, 10, Face},
        {10, 5, Face}}},
      {"enclosed frame down: the outline keeps the plain dark shadow",
       _sbsDown,
       [](TShineSpeedButton *b) { b->setFrameType(ftEnclosedFrame); },
       {{0, 0, Dark}, {19, 11, Dark}, {1, 1, PressedMid}, {18, 10, PressedLight}}},
      {"enclosed frame hot with own colours: their dark shadow outlines",
       _sbsActiveUp,
       [](TShineSpeedButton *b) {
         b->setFrameType(ftEnclosedFrame);
         b->setActiveColorsEnabled(true);
       },
       {{0, 0, HotDark}, {19, 11, HotDark}, {1, 1, HotLight}}},
      // 255 * k / 20 per column: 0, 127 at k = 10, 242 at k = 19.
      {"horizontal gradient ends",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         noFrames(b);
         b->Colors().setColor(QColor(0, 0, 0));
         b->Colors().setGradColor(QColor(255, 255, 255));
         b->Colors().setGradation(true);
       },
       {{0, 5, QColor(0, 0, 0)}, {10, 5, QColor(127, 127, 127)}, {19, 5, QColor(242, 242, 242)}}},
      {"vertical gradient black to white on 10 rows",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         noFrames(b);
         b->Colors().setColor(QColor(0, 0, 0));
         b->Colors().setGradColor(QColor(255, 255, 255));
         b->Colors().setGradVertical(true);
         b->Colors().setGradation(true);
       },
       {{5, 0, QColor(0, 0, 0)},
        {5, 1, QColor(25, 25, 25)},
        {5, 2, QColor(51, 51, 51)},
        {5, 3, QColor(76, 76, 76)},
        {19, 8, QColor(204, 204, 204)},
        {0, 9, QColor(229, 229, 229)}},
       QSize(20, 10)},
      // Red 200 -> 0 on 12 rows: row 11 is 200 + 11 * -200 / 12 = 200 - 183 (cut toward zero).
      {"falling channel truncates toward zero",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         noFrames(b);
         b->Colors().setColor(QColor(200, 100, 0));
         b->Colors().setGradColor(QColor(0, 100, 255));
         b->Colors().setGradVertical(true);
         b->Colors().setGradation(true);
       },
       {{5, 0, QColor(200, 100, 0)}, {5, 11, QColor(17, 100, 233)}}},
      {"pressed gradient in the down state",
       _sbsDown,
       [&](TShineSpeedButton *b) {
         noFrames(b);
         b->PressedColors().setGradColor(QColor(0, 0, 0));
         b->PressedColors().setGradation(true);
       },
       {{0, 5, PressedFace}, {19, 5, QColor(11, 11, 9)}}},
      {"glyph key colour shows the background",
       _sbsUp,
       glyph,
       {{8, 4, Face}, {11, 7, Face}, {8, 7, Face}, {9, 5, Red}, {10, 6, Red}}},
      {"an emptied glyph draws nothing",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setGlyph(QImage());
       },
       {{9, 5, Face}, {10, 6, Face}}},
      {"down moves the glyph one pixel",
       _sbsDown,
       glyph,
       {{9, 5, PressedFace}, {10, 6, Red}, {11, 7, Red}}},
      {"hot frame light: a yellow glow around the picture, corners untouched",
       _sbsActiveUp,
       glyph,
       {{9, 4, Yellow}, {8, 5, Yellow}, {11, 6, Yellow}, {10, 7, Yellow}, {8, 4, Face},
        {9, 5, Red}}},
      // A 6 x 6 glyph at (7, 3) with its red square at (9, 5) .. (10, 6): the glow reaches two
      // pixels out and fills the square's corners, but not the glyph's own corners.
      {"hot frame light two pixels wide",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         QImage g(6, 6, QImage::Format_RGB32);
         g.fill(Fuchsia);
         for (int y = 2; y <= 3; ++y)
           for (int x = 2; x <= 3; ++x)
             g.setPixelColor(x, y, Red);
         b->setGlyph(g);
         b->setActiveImage(aiFrameLight2);
       },
       {{9, 3, Yellow}, {9, 4, Yellow}, {8, 4, Yellow}, {7, 5, Yellow}, {7, 3, Face},
        {12, 8, Face}, {9, 5, Red}}},
      // A picture beside the bottom-left pixel lights that pixel too; the key stays the glyph's
      // own (fuchsia), or the whole background of the glyph would show fuchsia on hover.
      {"hot frame light reaching the key pixel",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         QImage g(4, 4, QImage::Format_RGB32);
         g.fill(Fuchsia);
         g.setPixelColor(0, 2, Red);
         g.setPixelColor(1, 3, Red);
         b->setGlyph(g);
       },
       {{8, 7, Yellow}, {8, 6, Red}, {11, 4, Face}, {10, 4, Face}, {11, 7, Face}}},
      {"hot xor light: red xor yellow is green, the key stays",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setActiveImage(aiXorLight);
       },
       {{9, 5, QColor(0, 255, 0)}, {8, 4, Face}, {9, 4, Face}}},
      {"hot half light",
       _sbsActiveDown,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setActiveImage(aiHalfLight);
       },
       {{10, 6, QColor(255, 127, 0)}}},
      {"hot add light saturates",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setActiveImage(aiAddLight);
       },
       {{9, 5, Yellow}, {8, 4, Face}}},
      {"hot quarter light",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setActiveImage(aiQuaterLight);
       },
       {{9, 5, QColor(255, 191, 0)}}},
      {"hot without light",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setActiveImage(aiNoLight);
       },
       {{9, 5, Red}, {9, 4, Face}}},
      // The counter runs 0 .. 3 on row 0, then (one more after each row of an even-high
      // glyph) 5 .. 8 and 10 .. 13: odd at (2, 1) and (1, 2).
      {"hot mask light",
       _sbsActiveUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setActiveImage(aiMaskLight);
       },
       {{9, 5, Red}, {10, 5, Yellow}, {9, 6, Yellow}, {10, 6, Red}, {8, 4, Face}}},
      {"mask transparency at rest lets the face through",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setUpImage(diMaskTrans);
       },
       {{9, 5, Red}, {10, 5, Face}, {9, 6, Face}, {10, 6, Red}}},
      {"half transparency at rest",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setUpImage(diAlphaHalfTrans);
       },
       {{9, 5, QColor(227, 100, 100)}, {8, 4, Face}}},
      {"grayscale at rest",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setUpImage(diGrayscale);
       },
       {{9, 5, QColor(85, 85, 85)}, {8, 4, Face}}},
      {"quarter transparency when down mixes with the plain face",
       _sbsDown,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setDownImage(diAlphaQuaterTrans);
       },
       {{10, 6, QColor(213, 150, 150)}}},
      // The outline of the square: shadow where the picture changes, highlight one pixel
      // down and right of it, background elsewhere.
      {"disabled glyph is embossed",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setEnabled(false);
       },
       {{8, 4, QColor(90, 90, 90)},
        {10, 5, QColor(90, 90, 90)},
        {9, 5, QColor(250, 250, 250)},
        {11, 7, QColor(250, 250, 250)},
        {8, 7, Face}}},
      {"disabled glyph with its own effect is not embossed",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setDisabledImage(diGrayscale);
         b->setEnabled(false);
       },
       {{9, 5, QColor(85, 85, 85)}, {8, 4, Face}}},
      // 1 bit: set bits take the control colour inherited from the parent, clear bits the
      // font colour; the clear bottom-left pixel makes the font colour the key.
      {"one-bit glyph",
       _sbsUp,
       [](TShineSpeedButton *b) {
         QImage mono(4, 4, QImage::Format_Mono);
         mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
         mono.fill(0);
         for (int y = 1; y <= 2; ++y)
           for (int x = 1; x <= 2; ++x)
             mono.setPixel(x, y, 1);
         b->setGlyph(mono);
       },
       {{9, 5, ParentColour}, {10, 6, ParentColour}, {8, 4, Face}, {11, 7, Face}}},
      {"glyph left with a margin",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setMargin(2);
       },
       {{3, 5, Red}, {9, 5, Face}}},
      {"glyph right with a margin",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setLayout(blGlyphRight);
         b->setMargin(2);
       },
       {{15, 5, Red}, {9, 5, Face}}},
      {"glyph on top with a margin",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setLayout(blGlyphTop);
         b->setMargin(1);
       },
       {{9, 2, Red}, {9, 5, Face}}},
      {"glyph at the bottom with a margin",
       _sbsUp,
       [&](TShineSpeedButton *b) {
         glyph(b);
         b->setLayout(blGlyphBottom);
         b->setMargin(1);
       },
       {{9, 8, Red}, {9, 5, Face}}},
      {"transparent: the parent shows, the frame is drawn",
       _sbsUp,
       [](TShineSpeedButton *b) { b->setTransparent(true); },
       {{10, 5, ParentColour}, {0, 0, Light}, {19, 11, Dark}}},
  };
  for (const PaintCase &c : cases) {
    SCOPED_TRACE(c.name);
    TShineSpeedButton *b = button(c.size);
    if (c.setup)
      c.setup(b);
    const QImage image = render(b, c.state);
    ASSERT_EQ(image.size(), c.size);
    for (const Pixel &p : c.pixels)
      EXPECT_EQ(image.pixelColor(p.x, p.y).name(), p.colour.name()) << "at " << p.x << "," << p.y;
    delete b;
  }
}

// The colours of a rendered caption and where each lies: bounding boxes per colour.
struct CaptionColours {
  std::map<QRgb, QRect> boxes;
  bool has(QColor c) const { return boxes.count(c.rgb()) != 0; }
  QRect box(QColor c) const { return has(c) ? boxes.at(c.rgb()) : QRect(); }
};

CaptionColours coloursOf(const QImage &image, QColor background) {
  CaptionColours out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb v = image.pixel(x, y);
      if (v != background.rgb())
        out.boxes[v] |= QRect(x, y, 1, 1);
    }
  return out;
}

class ShineCaptionTest : public ShinePaintTest {
protected:
  // A frameless 80 x 30 button with a large caption drawn without smoothing, so that every
  // caption pixel has one of the drawing colours.
  TShineSpeedButton *captioned(const QString &caption) {
    TShineSpeedButton *b = button(QSize(80, 30));
    b->setUpFrame(false);
    b->setDownFrame(false);
    b->setActiveFrame(false);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(16);
    f.setStyleStrategy(QFont::NoAntialias);
    b->setFont(f);
    b->setCaption(caption);
    return b;
  }
};

TEST_F(ShineCaptionTest, ShadowAndHighlight) {
  const QColor ink(0, 0, 128), shadow(200, 0, 0), highlight(0, 200, 0);
  TShineSpeedButton *b = captioned(QStringLiteral("HI"));
  b->setFontShadow(shadow);
  b->setFontHighlight(highlight);
  const CaptionColours c = coloursOf(render(b, _sbsUp), Face);
  ASSERT_TRUE(c.has(ink));
  ASSERT_TRUE(c.has(shadow));
  ASSERT_TRUE(c.has(highlight));
  // The shadow copy lies one pixel down and right of the text, the highlight one up and left
  // (their far edges are never covered by the text drawn over them).
  EXPECT_EQ(c.box(shadow).bottomRight(), c.box(ink).bottomRight() + QPoint(1, 1));
  EXPECT_EQ(c.box(highlight).topLeft(), c.box(ink).topLeft() - QPoint(1, 1));
  EXPECT_EQ(c.boxes.size(), 3u);
}

TEST_F(ShineCaptionTest, ClNoneDrawsTheCaptionOnce) {
  const QColor ink(0, 0, 128), shadow(200, 0, 0);
  TShineSpeedButton *b = captioned(QStringLiteral("HI"));
  const CaptionColours plain = coloursOf(render(b, _sbsUp), Face);
  EXPECT_EQ(plain.boxes.size(), 1u);
  EXPECT_TRUE(plain.has(ink));
  // Only the shadow: two colours, the text drawn last over its shadow.
  b->setFontShadow(shadow);
  const CaptionColours shadowed = coloursOf(render(b, _sbsUp), Face);
  EXPECT_EQ(shadowed.boxes.size(), 2u);
  EXPECT_EQ(shadowed.box(shadow).bottomRight(), plain.box(ink).bottomRight() + QPoint(1, 1));
  EXPECT_EQ(shadowed.box(ink), plain.box(ink));
}

TEST_F(ShineCaptionTest, DisabledCaptionHasItsHighlight) {
  TShineSpeedButton *b = captioned(QStringLiteral("HI"));
  const QRect ink = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  b->setEnabled(false);
  const CaptionColours c = coloursOf(render(b, _sbsUp), Face);
  EXPECT_EQ(c.boxes.size(), 2u);
  EXPECT_EQ(c.box(QColor(90, 90, 90)), ink);
  EXPECT_EQ(c.box(QColor(250, 250, 250)).bottomRight(), ink.bottomRight() + QPoint(1, 1));
}

TEST_F(ShineCaptionTest, DownMovesTheCaption) {
  TShineSpeedButton *b = captioned(QStringLiteral("HI"));
  const QRect up = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  const QRect down = coloursOf(render(b, _sbsDown), PressedFace).box(QColor(0, 0, 128));
  EXPECT_EQ(down, up.translated(1, 1));
}

// Until an own hot font is given, the hot caption is the button's own font: the same face
// and size, only the hot colour differs.
TEST_F(ShineCaptionTest, HotCaptionInTheButtonsOwnFont) {
  TShineSpeedButton *b = captioned(QStringLiteral("HI"));
  b->setActiveFontColor(QColor(0, 0, 128));
  EXPECT_EQ(b->ActiveFont(), b->font());
  const QImage up = render(b, _sbsUp);
  EXPECT_EQ(render(b, _sbsActiveUp), up);
  // An own hot font is used while hot.
  QFont bigger = b->font();
  bigger.setPixelSize(24);
  b->setActiveFont(bigger);
  const QRect hot = coloursOf(render(b, _sbsActiveUp), Face).box(QColor(0, 0, 128));
  EXPECT_GT(hot.height(), coloursOf(up, Face).box(QColor(0, 0, 128)).height());
}

// With AlMargin the caption's rectangle is narrowed (glyph above or below: the client width less
// the margin on each side; glyph beside: less Margin and AlMargin, only with a positive Margin)
// and Alignment places the text in it. The 80-pixel button's "I" is about four pixels wide.
TEST_F(ShineCaptionTest, AlignmentInsideTheAlMargin) {
  const struct {
    const char *name;
    TButtonLayout layout;
    int margin;
    Qt::Alignment alignment;
    int from, to; // the ink lies within [from, to], touching the end named by `alignment`
  } cases[] = {
      {"on top, left", blGlyphTop, -1, Qt::AlignLeft, 6, 13},
      {"on top, right", blGlyphTop, -1, Qt::AlignRight, 66, 73},
      {"beside with a margin, right", blGlyphLeft, 4, Qt::AlignRight, 66, 73},
      {"beside with a margin, left", blGlyphLeft, 4, Qt::AlignLeft, 4, 11},
      // No positive Margin: the measured width stays, the text is centred whatever Alignment.
      {"beside without a margin", blGlyphLeft, -1, Qt::AlignRight, 36, 44},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TShineSpeedButton *b = captioned(QStringLiteral("I"));
    b->setLayout(c.layout);
    b->setMargin(c.margin);
    b->setAlMargin(6);
    b->setAlignment(c.alignment);
    const QRect ink = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), c.from);
    EXPECT_LE(ink.right(), c.to);
    delete b;
  }
}

// blGlyphTop without a glyph: the caption sits half the spacing below centre.
TEST_F(ShineCaptionTest, CaptionWithoutGlyphOnTopSitsLower) {
  TShineSpeedButton *b = captioned(QStringLiteral("HI"));
  const QRect left = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  b->setLayout(blGlyphTop);
  b->setSpacing(8);
  const QRect top = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  EXPECT_EQ(top.top(), left.top() + 4);
  b->setCaption(QString());
  EXPECT_TRUE(coloursOf(render(b, _sbsUp), Face).boxes.empty());
}

TEST_F(ShineCaptionTest, AcceleratorMark) {
  TShineSpeedButton *b = captioned(QStringLiteral("&HI"));
  const QRect withMark = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  b->setShowAccelChar(false);
  const QRect literal = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  // The shown ampersand makes the text wider; the hidden one underlines the H instead.
  EXPECT_GT(literal.width(), withMark.width());
  b->setCaption(QStringLiteral("HI"));
  b->setShowAccelChar(true);
  const QRect plain = coloursOf(render(b, _sbsUp), Face).box(QColor(0, 0, 128));
  EXPECT_GT(withMark.bottom(), plain.bottom());
}

TEST(ShineBtnColors, AssignAndAssignToNotifyOnce) {
  TShineBtnColors a, b;
  int aChanges = 0, bChanges = 0;
  a.OnChange = [&] { ++aChanges; };
  b.OnChange = [&] { ++bChanges; };
  b.setColor(QColor(1, 2, 3));
  b.setGradColor(QColor(4, 5, 6));
  b.setGradation(true);
  b.setGradVertical(true);
  b.setDarkShadow(QColor(7, 8, 9));
  EXPECT_EQ(bChanges, 5);
  b.setColor(QColor(1, 2, 3)); // unchanged: no notice
  EXPECT_EQ(bChanges, 5);
  a.Assign(b);
  EXPECT_EQ(aChanges, 1);
  EXPECT_EQ(a.Color(), QColor(1, 2, 3));
  EXPECT_EQ(a.GradColor(), QColor(4, 5, 6));
  EXPECT_TRUE(a.Gradation());
  EXPECT_TRUE(a.GradVertical());
  EXPECT_EQ(a.DarkShadow(), QColor(7, 8, 9));
  a.setHighlight(QColor(10, 11, 12));
  a.AssignTo(b);
  EXPECT_EQ(bChanges, 6);
  EXPECT_EQ(aChanges, 2);
  EXPECT_EQ(b.Highlight(), QColor(10, 11, 12));
}

TEST_F(ShinePaintTest, ColourChangesRepaintTheButton) {
  TShineSpeedButton *b = button();
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  TShineBtnColors blue;
  blue.setColor(QColor(0, 0, 255));
  b->setColors(blue);
  EXPECT_EQ(b->Colors().Color(), QColor(0, 0, 255));
  EXPECT_EQ(render(b, _sbsUp).pixelColor(10, 5), QColor(0, 0, 255));
}

// A picture for a person to look at: rows of differently decorated buttons, columns the five
// states (up, hot, hot down, down, disabled).
TEST_F(ShinePaintTest, WritesAPictureOfTheStates) {
  const T_ShineButtonState states[] = {_sbsUp, _sbsActiveUp, _sbsActiveDown, _sbsDown,
                                       _sbsDisableUp};
  QImage glyph(16, 16, QImage::Format_RGB32);
  glyph.fill(Fuchsia);
  {
    QPainter g(&glyph);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 90, 200));
    g.drawRect(3, 2, 10, 12);
    g.setBrush(QColor(255, 255, 255));
    g.drawRect(5, 5, 6, 1);
    g.drawRect(5, 8, 6, 1);
  }
  const std::vector<std::function<void(TShineSpeedButton *)>> rows = {
      [](TShineSpeedButton *) {},
      [](TShineSpeedButton *b) {
        b->setFrameType(ftEnclosedFrame);
        b->Colors().setGradColor(QColor(255, 255, 255));
        b->Colors().setGradVertical(true);
        b->Colors().setGradation(true);
        b->setActiveColorsEnabled(true);
        b->ActiveColors().setColor(QColor(255, 240, 200));
        b->ActiveColors().setGradColor(QColor(255, 200, 120));
        b->ActiveColors().setGradVertical(true);
        b->ActiveColors().setGradation(true);
      },
      [](TShineSpeedButton *b) {
        b->setFrameType(ftFlatFrame);
        b->setLayout(blGlyphTop);
        b->setSpacing(2);
        b->setActiveImage(aiFrameLight2);
      },
      [](TShineSpeedButton *b) {
        b->setFontShadow(QColor(160, 160, 160));
        b->setFontHighlight(QColor(255, 255, 255));
        b->setActiveImage(aiXorLight);
        b->setUpImage(diGrayscale);
      },
  };
  const QSize cell(96, 44);
  QImage sheet(cell.width() * 5 + 12, cell.height() * static_cast<int>(rows.size()) + 12,
               QImage::Format_RGB32);
  sheet.fill(ParentColour);
  QPainter out(&sheet);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int s = 0; s < 5; ++s) {
      TShineSpeedButton *b = button(QSize(88, 36));
      QFont f(QStringLiteral("IPAPGothic"));
      f.setPixelSize(12);
      b->setFont(f);
      b->setCaption(QStringLiteral("印刷 (&P)"));
      b->setGlyph(glyph);
      rows[r](b);
      if (states[s] == _sbsDisableUp)
        b->setEnabled(false);
      out.drawImage(6 + s * cell.width(), 6 + static_cast<int>(r) * cell.height(),
                    render(b, states[s]));
      delete b;
    }
  }
  out.end();
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  const QString path = QStringLiteral(ZETTORA_TEST_OUTPUT "/buttons.png");
  ASSERT_TRUE(sheet.scaled(sheet.size() * 2).save(path));
  EXPECT_EQ(QImage(path).size(), sheet.size() * 2);
}

} // namespace
