// The copies of faces that draw a column's glyphs: the same glyphs as the face, no character.
#include "platform/glyphface.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

QRawFont face(const char *family, int pixels) {
  QFont f(QString::fromUtf8(family));
  f.setPixelSize(pixels);
  return QRawFont::fromFont(f);
}

} // namespace

TEST(GlyphsOnlyFace, SameGlyphsNoCharacters) {
  for (const char *family : {"IPAGothic", "IPAMincho", "IPAPGothic"}) {
    SCOPED_TRACE(family);
    const QRawFont raw = face(family, 37);
    ASSERT_TRUE(raw.isValid());
    const QRawFont copy = fonts::glyphsOnlyFace(raw);
    ASSERT_TRUE(copy.isValid());
    EXPECT_NE(copy.familyName(), raw.familyName());
    EXPECT_TRUE(fonts::isGlyphsOnlyFamily(copy.familyName()));
    EXPECT_FALSE(fonts::isGlyphsOnlyFamily(raw.familyName()));
    EXPECT_EQ(copy.pixelSize(), raw.pixelSize());
    EXPECT_EQ(copy.unitsPerEm(), raw.unitsPerEm());
    // Every glyph of a few characters, and the face's last glyph (where the glyphs that no
    // character reaches lie), has the same outline and advance in the copy.
    QVector<quint32> glyphs = raw.glyphIndexesForString(QString::fromUtf8("A東ーゃ、「"));
    const QByteArray maxp = raw.fontTable("maxp");
    ASSERT_GE(maxp.size(), 6);
    glyphs.append(quint32(quint8(maxp[4]) << 8 | quint8(maxp[5])) - 1);
    for (const quint32 g : glyphs) {
      ASSERT_NE(g, 0u);
      EXPECT_EQ(copy.pathForGlyph(g).boundingRect(), raw.pathForGlyph(g).boundingRect()) << g;
      EXPECT_EQ(copy.advancesForGlyphIndexes(QVector<quint32>{g}),
                raw.advancesForGlyphIndexes(QVector<quint32>{g}))
          << g;
    }
    // No character reaches a glyph of the copy: a PDF writer finds no text behind them.
    for (const QChar c : QString::fromUtf8("A東ーゃ、「 "))
      EXPECT_FALSE(copy.supportsCharacter(c)) << int(c.unicode());
  }
}

TEST(GlyphsOnlyFace, OneCopyPerFaceWhateverTheSize) {
  const QRawFont small = fonts::glyphsOnlyFace(face("IPAGothic", 12));
  const QRawFont large = fonts::glyphsOnlyFace(face("IPAGothic", 90));
  ASSERT_TRUE(small.isValid() && large.isValid());
  EXPECT_EQ(small.familyName(), large.familyName());
  EXPECT_EQ(large.pixelSize(), 90);
  EXPECT_FALSE(fonts::glyphsOnlyFace(QRawFont()).isValid());
}
