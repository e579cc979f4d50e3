// Lying text drawn by the canvas against the same text drawn by Qt's own text layout: the canvas
// draws text that shaping sets character by character as glyph runs at the advances it measured
// the text by, and anything else through the layout. Either way the ink must be Qt's own.
#include "gdi/canvas.h"

#include "support/ink.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

using namespace gdi;

namespace {

constexpr int W = 900, H = 120;

QImage blank() {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Pixels whose grey differs by more than a quarter of the range.
int differingGreys(const QImage &a, const QImage &b) {
  int n = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
        ++n;
  return n;
}

struct Case {
  const char *name;
  QString face;
  QString text;
  bool italic = false;
  bool underline = false;
  double widthFactor = 0; // of the natural average character width; 0: natural
  std::optional<QVector<int>> dx;
};

} // namespace

TEST(CanvasGlyphRun, LyingTextInksAsQtsOwnLayout) {
  const Case cases[] = {
      {"ideographs and kana", "IPAGothic", QStringLiteral("東京都千代田区丸の内１丁目")},
      {"ASCII", "IPAGothic", QStringLiteral("03-1234-5678 ABC xyz")},
      {"half-width kana", "IPAGothic", QStringLiteral("ﾄｳｷｮｳ　カタカナ")},
      {"proportional face", "IPAPGothic", QStringLiteral("株式会社サンプル Hi")},
      {"italic", "IPAMincho", QStringLiteral("山田太郎様"), true},
      {"narrowed", "IPAGothic", QStringLiteral("株式会社サンプル"), false, false, 0.5},
      {"advances given", "IPAGothic", QStringLiteral("東京AB"), false, false, 0,
       QVector<int>{70, 55, 40, 40}},
      // The face has no ideographs: they come from another face, not as missing glyphs.
      {"fallback face", "DejaVu Sans", QStringLiteral("Tokyo 東京")},
      {"underlined", "IPAGothic", QStringLiteral("下線ABC"), false, true},
      // "f" begins ligatures: shaped, not set glyph by glyph.
      {"ligature letters", "DejaVu Sans", QStringLiteral("office fluff")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogFont lf;
    lf.faceName = c.face;
    lf.height = -40;
    lf.italic = c.italic;
    lf.underline = c.underline;
    if (c.widthFactor > 0)
      lf.width = int(std::lround(RealizedFont(lf).naturalAveCharWidth() * c.widthFactor));
    const RealizedFont rf(lf);
    const QPoint at(20, 30);

    QImage drawn = blank();
    {
      QPainter p(&drawn);
      Canvas canvas(&p);
      canvas.setFont(lf);
      canvas.setBkTransparent(true);
      if (c.dx)
        canvas.extTextOut(at.x(), at.y(), c.text, *c.dx, std::nullopt);
      else
        canvas.textOut(at.x(), at.y(), c.text);
    }

    // Qt's layout, in the frame the canvas sets a run in: font pixels scaled to the em and the
    // width, the baseline the ascent below the cell's top; given advances place each character.
    QImage laidOut = blank();
    {
      QPainter p(&laidOut);
      p.translate(at);
      p.scale(rf.scale() * rf.xScale(), rf.scale());
      p.setFont(rf.qfont());
      p.setPen(Qt::black);
      const double baseline = rf.ascentF() / rf.scale();
      if (c.dx) {
        double x = 0;
        for (qsizetype i = 0; i < c.text.size(); ++i) {
          p.drawText(QPointF(x / (rf.scale() * rf.xScale()), baseline), c.text.mid(i, 1));
          x += (*c.dx)[i];
        }
      } else {
        p.drawText(QPointF(0, baseline), c.text);
      }
    }

    const int ink = inkPixels(laidOut);
    ASSERT_GT(ink, 200);
    EXPECT_EQ(inkBox(drawn), inkBox(laidOut));
    // Glyph edges may fall on another sub-pixel position; the strokes themselves are the same.
    EXPECT_LE(differingGreys(drawn, laidOut), ink / 50) << ink;
  }
}

// A text of thousands of characters in a box shows what the same text of a few dozen shows: it
// is measured and drawn only as far as the box shows it, set from the left, the centre or the
// right alike.
TEST(CanvasGlyphRun, ALongTextInABoxShowsAsAShortOne) {
  LogFont lf;
  lf.faceName = QStringLiteral("IPAGothic");
  lf.height = -40; // ideographs advance by a whole 40 units: no rounding between the two
  const QRect box(200, 20, 400, 60);
  const struct {
    const char *name;
    unsigned flags;
  } alignments[] = {{"left", DT_LEFT}, {"centre", DT_CENTER}, {"right", DT_RIGHT}};
  const auto drawn = [&](const QString &text, unsigned flags) {
    QImage img = blank();
    QPainter p(&img);
    Canvas canvas(&p);
    canvas.setFont(lf);
    canvas.setBkTransparent(true);
    canvas.drawText(box, text, flags | DT_SINGLELINE);
    return img;
  };
  const QString unit = QStringLiteral("東京都千代田区丸の内");
  for (const auto &a : alignments) {
    SCOPED_TRACE(a.name);
    const QImage longer = drawn(unit.repeated(300), a.flags);
    const QImage shorter = drawn(unit.repeated(4), a.flags);
    const QRect ink = inkBox(shorter);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), box.left());
    EXPECT_LE(ink.right(), box.right());
    EXPECT_EQ(inkBox(longer), ink);
    EXPECT_EQ(differingGreys(longer, shorter), 0);
  }
}
