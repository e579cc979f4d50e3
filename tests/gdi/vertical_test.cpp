// Vertical writing through the canvas: columns of a vertical-writing face, set by the font's own
// vertical glyphs, measured by their ink. The faces are pinned to the IPA Gothic (and, where
// named, IPA Mincho) that the bootstrap installs: full-width characters advance 60 units at an
// em of 60, half-width ones 30, and the cell (the column's width) is 65 units (66 in Mincho).
#include "gdi/canvas.h"
#include "gdi/picture.h"

#include "support/ink.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gdi;

namespace {

constexpr int em = 60;
constexpr int X = 40, Y1 = 20;

// Records what `draw` does on a canvas whose logical unit is one pixel of a `size` image, and
// renders it.
QImage drawn(QSize size, const std::function<void(Canvas &)> &draw) {
  Picture pic;
  pic.setSizeHundredthsMm(size * 10);
  {
    PictureRecorder rec(pic);
    Canvas c(rec.painter());
    Mapping m;
    m.windowExt = size;
    m.viewportExt = size * 10;
    c.setMapping(m);
    draw(c);
  }
  return renderPicture(pic, size.width(), size.height());
}

// A column drawn as the vertical box text draws it: the font turned by 270 degrees, the text's
// origin on the column's right edge X + H, everything clipped to (X, Y1)-(X + H, Y2). One
// logical unit is one pixel of the rendered image.
QImage column(const QString &faceName, int Y2, const QString &text, int *cellHeight = nullptr,
              bool uprightDigits = false) {
  return drawn(QSize(200, 900), [&](Canvas &c) {
    LogFont lf;
    lf.faceName = faceName;
    lf.uprightDigits = uprightDigits;
    lf.height = -em;
    lf.escapement = lf.orientation = 2700;
    c.setFont(lf);
    const int H = c.textMetrics().height;
    if (cellHeight)
      *cellHeight = H;
    c.saveClip();
    c.intersectClip(QRect(X, Y1, H, Y2 - Y1));
    c.setBkTransparent(true);
    c.textOut(X + H, Y1, text);
    c.restoreClip();
  });
}

// What the ink of one character must look like in its cell (cell-relative pixels; the cell is
// 65 across, upright glyphs centred on 32.5; 60 or 30 along the column):
//   U  upright ideograph or kana at full size
//   F  the flat stroke of 一 standing upright: wide and thin
//   L  ー or ～ following the column: tall and thin
//   O  an opening bracket turned: wide and flat, in the lower half of its cell
//   C  a closing bracket turned: wide and flat, in the upper half
//   T  、 or 。: full size, in the top right quarter
//   S  a small kana: its column form, moved up and right
//   H  a half-width letter or digit lying turned: its height across the column
//   D  a hyphen or minus lying turned: a thin stroke along the column
//   K  a colon or semicolon lying turned: its marks side by side across the column, flat
void expectCell(QChar kind, const QRect &ink, const std::string &where) {
  ASSERT_FALSE(ink.isNull()) << where << ": no ink";
  const QPointF c = QRectF(ink).center();
  switch (kind.unicode()) {
  case 'U':
    EXPECT_GE(ink.width(), 25) << where;
    EXPECT_GE(ink.height(), 35) << where;
    EXPECT_NEAR(c.x(), 32.5, 10) << where;
    break;
  case 'F':
    EXPECT_GE(ink.width(), 45) << where;
    EXPECT_LE(ink.height(), 8) << where;
    break;
  case 'L':
    EXPECT_GE(ink.height(), 45) << where;
    EXPECT_LE(ink.width(), 15) << where;
    break;
  case 'O':
  case 'C':
    EXPECT_GE(ink.width(), 40) << where;
    EXPECT_LE(ink.height(), 20) << where;
    if (kind == u'O')
      EXPECT_GE(ink.top(), 30) << where;
    else
      EXPECT_LE(ink.bottom(), 30) << where;
    break;
  case 'T':
    EXPECT_GE(ink.width(), 10) << where;
    EXPECT_GE(ink.height(), 10) << where;
    EXPECT_GT(c.x(), 43) << where;
    EXPECT_LT(c.y(), 20) << where;
    break;
  case 'S':
    EXPECT_GE(ink.height(), 30) << where;
    EXPECT_GE(c.x(), 36) << where;
    EXPECT_LE(c.y(), 30) << where;
    break;
  case 'H':
    EXPECT_GE(ink.width(), 35) << where;
    EXPECT_LE(ink.height(), 29) << where;
    break;
  case 'D':
    EXPECT_GE(ink.height(), 15) << where;
    EXPECT_LE(ink.width(), 6) << where;
    break;
  case 'K':
    EXPECT_GE(ink.width(), 25) << where;
    EXPECT_LE(ink.height(), 12) << where;
    break;
  default:
    ADD_FAILURE() << "unknown kind " << where;
  }
}

} // namespace

TEST(VerticalColumn, EveryCharacterAtFullSizeInOrder) {
  struct Case {
    const char *text;
    const char *kinds; // one per character
    const char *face = "@IPAGothic";
    int cellHeight = 65; // ascent and descent of the face: the em and some leading
  } cases[] = {
      {"ノースゲートビルディング", "ULUULUUUUSUU"},
      {"栄センタービル", "UUUULUU"},
      {"港区1-2-3ABCビル", "UUHDHDHHHHUU"},
      {"（株）サンプル～東", "OUCUUUULU"},
      {"「テスト」、ビル。", "OUUUCTUUT"},
      {"一ー一", "FLF"},
      // The face has no vertical form for the full-width colon, semicolon and hyphen-minus:
      // they follow the column turned rather than standing upright.
      {"受付：平日；土日－休", "UUKUUKUUDU"},
      {"受付：平日；土日－休", "UUKUUKUUDU", "@IPAMincho", 66},
  };
  for (const Case &k : cases) {
    const QString text = QString::fromUtf8(k.text);
    const QString kinds = QString::fromLatin1(k.kinds);
    ASSERT_EQ(text.size(), kinds.size()) << k.text;
    int H = 0;
    const QImage img = column(QString::fromUtf8(k.face), 880, text, &H);
    ASSERT_EQ(H, k.cellHeight) << k.face;
    // Nothing beside the column.
    EXPECT_TRUE(inkBox(img, QRect(0, 0, X, 900)).isNull()) << k.text;
    EXPECT_TRUE(inkBox(img, QRect(X + H, 0, 200, 900)).isNull()) << k.text;
    int y = Y1;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const int advance = text[i].unicode() < 0x80 ? 30 : 60;
      const QRect cell(X, y, H, advance);
      const QRect ink = inkBox(img, cell).translated(-cell.topLeft());
      expectCell(kinds[i], ink,
                 std::string(k.face) + " " + k.text + " #" + std::to_string(i) + " " +
                     QString(text[i]).toStdString());
      y += advance;
    }
    // Nothing after the last character.
    EXPECT_TRUE(inkBox(img, QRect(0, y, 200, 900 - y)).isNull()) << k.text;
  }
}

TEST(VerticalColumn, GivenAdvancesCentreEachCharacterInItsCell) {
  // Cells of 80 units instead of 60: every glyph sits in the middle of its own cell.
  const QImage img = drawn(QSize(200, 400), [](Canvas &c) {
    LogFont lf;
    lf.faceName = QStringLiteral("@IPAGothic");
    lf.height = -em;
    lf.escapement = lf.orientation = 2700;
    c.setFont(lf);
    c.setBkTransparent(true);
    c.extTextOut(X + 65, Y1, QString::fromUtf8("一ー一"), {80, 80, 80});
  });
  const auto rows = inkRows(img, img.rect());
  ASSERT_EQ(rows.size(), 3u);
  const double centres[] = {20 + 40, 20 + 120, 20 + 200};
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR((rows[i].first + rows[i].second) / 2.0, centres[i], 3) << i;
  EXPECT_LE(rows[0].second - rows[0].first, 6);  // 一 upright: flat
  EXPECT_GE(rows[1].second - rows[1].first, 45); // ー along the column
}

TEST(VerticalColumn, NumbersOfOneOrTwoDigitsStandUprightInOneCell) {
  // 丁 1 番 12 号 take a full cell of 60 each; 123 lies turned, 30 a digit.
  const QString text = QString::fromUtf8("丁1番12号123");
  int H = 0;
  const QImage img = column(QStringLiteral("@IPAGothic"), 880, text, &H, true);
  ASSERT_EQ(H, 65);
  const auto cell = [&](int start, int length) {
    return inkBox(img, QRect(X, start, H, length)).translated(-X, -start);
  };
  const auto uprightDigit = [](const QRect &ink, const char *what) {
    EXPECT_GE(ink.height(), 35) << what; // a digit's height, standing along the column
    EXPECT_LE(ink.width(), 28) << what;
  };
  expectCell(u'U', cell(20, 60), "丁");
  const QRect one = cell(80, 60);
  uprightDigit(one, "1");
  EXPECT_NEAR(QRectF(one).center().x(), 32.5, 5);
  EXPECT_NEAR(QRectF(one).center().y(), 30, 4);
  expectCell(u'U', cell(140, 60), "番");
  // 1 and 2 side by side across the column, 1 on the left as it reads, together centred.
  const QRect pair = cell(200, 60);
  const QRect firstDigit = inkBox(img, QRect(X, 200, 32, 60)).translated(-X, -200);
  const QRect secondDigit = inkBox(img, QRect(X + 33, 200, H - 33, 60)).translated(-X - 33, -200);
  uprightDigit(firstDigit, "1 of 12");
  uprightDigit(secondDigit, "2 of 12");
  EXPECT_GE(secondDigit.width(), firstDigit.width() + 4); // 2 is wider than 1
  EXPECT_NEAR(QRectF(pair).center().x(), 32.5, 5);
  EXPECT_NEAR(QRectF(pair).center().y(), 30, 4);
  EXPECT_LE(pair.width(), 60); // within the em
  expectCell(u'U', cell(260, 60), "号");
  for (int d = 0; d < 3; ++d)
    expectCell(u'H', cell(320 + 30 * d, 30), "a digit of 123");
  EXPECT_TRUE(inkBox(img, QRect(0, 410, 200, 490)).isNull());
  // Without the option the same digits lie turned, 30 each.
  const QImage turned = column(QStringLiteral("@IPAGothic"), 880, text);
  expectCell(u'H', inkBox(turned, QRect(X, 80, H, 30)).translated(-X, -80), "1 turned");
}

TEST(VerticalColumn, UprightDigitsMeasureOneCellPerNumber) {
  struct Case {
    const char *text;
    int upright; // its length along a column with upright digits
    int turned;  // and without
  } cases[] = {
      {"1", 60, 30},         {"12", 60, 60},       {"123", 90, 90},  {"1-2", 150, 90},
      {"３丁目4", 240, 210}, {"12号34", 180, 180}, {"A1B", 120, 90}, {"東京", 120, 120},
  };
  Picture pic;
  PictureRecorder rec(pic);
  Canvas c(rec.painter());
  LogFont lf;
  lf.faceName = QStringLiteral("@IPAGothic");
  lf.height = -em;
  for (const Case &k : cases) {
    const QString text = QString::fromUtf8(k.text);
    lf.uprightDigits = true;
    c.setFont(lf);
    EXPECT_EQ(c.textExtent(text).width(), k.upright) << k.text;
    lf.uprightDigits = false;
    c.setFont(lf);
    EXPECT_EQ(c.textExtent(text).width(), k.turned) << k.text;
  }
  // A lying face has no column: its digits measure as ever.
  lf.faceName = QStringLiteral("IPAGothic");
  lf.uprightDigits = true;
  c.setFont(lf);
  EXPECT_EQ(c.textExtent(QStringLiteral("1")).width(), 30);
}

TEST(VerticalColumn, TooLongColumnIsCutAtItsEnd) {
  // Y2 falls 50 units into the fourth cell (ゲ, 200..260): its upper part shows, nothing below.
  const int Y2 = 250;
  const QImage img =
      column(QStringLiteral("@IPAGothic"), Y2, QString::fromUtf8("ノースゲートビルディング"));
  const QRect ink = inkBox(img);
  ASSERT_FALSE(ink.isNull());
  EXPECT_EQ(ink.bottom(), Y2 - 1);
  EXPECT_GE(ink.top(), Y1);
  const QRect lastCell = inkBox(img, QRect(X, 200, 65, 50));
  EXPECT_GE(lastCell.height(), 45); // ゲ from its top down to the cut
}

TEST(VerticalColumn, WindowsFaceDrawsAsTheFaceStandingForIt) {
  const QString text = QString::fromUtf8("（株）サンプル～東");
  const QImage windows = column(QString::fromUtf8("@ＭＳ ゴシック"), 880, text);
  const QImage ipa = column(QStringLiteral("@IPAGothic"), 880, text);
  ASSERT_FALSE(inkBox(ipa).isNull());
  EXPECT_EQ(inkBox(windows), inkBox(ipa));
  EXPECT_TRUE(windows == ipa);
}

namespace {

// "東京" at an em of 60 at (20, 20), lying or in a column, in the given style; rendered 1:1.
QImage styled(const QString &faceName, int weight, bool italic) {
  return drawn(QSize(300, 300), [&](Canvas &c) {
    LogFont lf;
    lf.faceName = faceName;
    lf.height = -em;
    lf.weight = weight;
    lf.italic = italic;
    if (faceName.startsWith(u'@'))
      lf.escapement = lf.orientation = 2700;
    c.setFont(lf);
    c.setBkTransparent(true);
    c.textOut(faceName.startsWith(u'@') ? 100 : 20, 20, QString::fromUtf8("東京"));
  });
}

} // namespace

// The IPA faces have neither a bold nor an italic face: the drawing must still show both, lying
// and in a column, as the printed page shows them.
TEST(CanvasStyle, BoldAndItalicShowWithoutFacesOfTheirOwn) {
  for (const char *f : {"IPAGothic", "@IPAGothic", "ＭＳ ゴシック"}) {
    const QString face = QString::fromUtf8(f);
    const QImage regular = styled(face, 400, false);
    const QImage bold = styled(face, 700, false);
    const QImage italic = styled(face, 400, true);
    const int plainInk = inkPixels(regular);
    ASSERT_GT(plainInk, 1500) << f; // two ideographs of 60 units
    EXPECT_GT(inkPixels(bold), plainInk * 6 / 5) << f;
    EXPECT_LT(inkPixels(bold), plainInk * 2) << f;
    // Slanted: every glyph leans out sideways by a few units (lying, the run grows wider; in a
    // column, the upright glyphs do), the height stays.
    const QRect r = inkBox(regular), i = inkBox(italic);
    EXPECT_GE(i.width(), r.width() + 5) << f;
    EXPECT_NEAR(i.height(), r.height(), 2) << f;
  }
}

// Which characters follow the column turned rather than standing upright: the full-width marks
// that run along a line (long-vowel mark, dashes, waves, ellipses, brackets, colons, the equals
// sign) turn, unless the face has a vertical glyph of its own for them, which then stands in the
// column; everything else double-byte stands upright, and half-width characters lie turned. The
// IPA faces have vertical glyphs for all of them but the full-width colon, semicolon and
// hyphen-minus (and the half-width long-vowel mark, which lies turned as half-width anyway).
TEST(VerticalColumn, WhichCharactersTurn) {
  struct Case {
    const char *characters;
    bool turns;   // turns with the column unless the face has a vertical glyph for it
    bool upright; // stands upright, or as the face's vertical glyph, in @IPAGothic and @IPAMincho
  } cases[] = {
      // The marks that turn; the IPA faces' vertical glyphs set most of them.
      {"ー～〜―—…‥＝（）｛｝〔〕【】《》〈〉「」『』［］", true, true},
      // Without a vertical glyph in the IPA faces: turned (ｰ is half-width besides).
      {"：；－ｰ", true, false},
      // Upright: ideographs, kana, punctuation set by the face's own vertical glyphs, marks that
      // stand in a column as they do on a line.
      {"東あアァ、。！？，．＿｜〒Ａ", false, true},
      // Half-width: lying turned.
      {"A1-:ｱ", false, false},
  };
  for (const char *face : {"@IPAGothic", "@IPAMincho"}) {
    LogFont lf;
    lf.faceName = QString::fromUtf8(face);
    lf.height = -em;
    lf.escapement = lf.orientation = 2700;
    const std::shared_ptr<const RealizedFont> font = realize(lf);
    for (const Case &k : cases) {
      const QString characters = QString::fromUtf8(k.characters);
      for (qsizetype i = 0; i < characters.size(); ++i) {
        const std::string c = characters.mid(i, 1).toStdString();
        EXPECT_EQ(turnsInColumn(characters[i]), k.turns) << c;
        EXPECT_EQ(font->uprightInColumn(characters, i), k.upright) << face << " " << c;
      }
    }
  }
}

// In a proportional face the digits have widths of their own, yet a number of one or two digits
// standing upright takes exactly a full-width digit's cell down the column, as ０ does: the
// characters after 「1」 or 「12」 stand where they stand after 「０」.
TEST(VerticalColumn, UprightDigitsInAProportionalFaceTakeAFullWidthCell) {
  // A full-width digit down the column at an em of 60: its proportional advance in the
  // proportional faces, an em in the fixed-pitch one.
  const struct {
    const char *face;
    int cell;
  } faces[] = {{"@IPAPMincho", 50}, {"@IPAPGothic", 52}, {"@IPAGothic", 60}};
  for (const auto &f : faces) {
    SCOPED_TRACE(f.face);
    const QString name = QString::fromLatin1(f.face);
    {
      Picture pic;
      PictureRecorder rec(pic);
      Canvas c(rec.painter());
      LogFont lf;
      lf.faceName = name;
      lf.height = -em;
      lf.uprightDigits = true;
      c.setFont(lf);
      ASSERT_EQ(c.textExtent(QString::fromUtf8("０")).width(), f.cell);
      for (const char *number : {"1", "7", "10", "11", "12", "47", "88"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(c.textExtent(QString::fromUtf8(number)).width(), f.cell);
        EXPECT_EQ(c.textExtent(QString::fromUtf8(number) + QString::fromUtf8("丁目")).width(),
                  c.textExtent(QString::fromUtf8("０丁目")).width());
      }
    }
    // Drawn: 丁目 after 「12」 and after 「1」 have the ink they have after 「０」, row for row.
    const QImage zero = column(name, 880, QString::fromUtf8("０丁目"), nullptr, true);
    const QRect after(0, Y1 + f.cell, 200, 300);
    ASSERT_FALSE(inkBox(zero, after).isNull());
    for (const char *number : {"1", "12"}) {
      SCOPED_TRACE(number);
      const QImage digits =
          column(name, 880, QString::fromUtf8(number) + QString::fromUtf8("丁目"), nullptr, true);
      EXPECT_EQ(inkBox(digits, after), inkBox(zero, after));
      EXPECT_EQ(differingPixels(digits.copy(after), zero.copy(after)), 0);
    }
  }
}
