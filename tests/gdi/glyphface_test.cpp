// The copies of faces that draw a column's glyphs: the same glyphs as the face, no character.
#include "gdi/glyphface.h"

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

// The text copy reaches every glyph by a code of its own, and notes the characters whose glyph's
// code is another one: ～ (whose glyph 〜 reaches first) and 𩸽 (beyond the basic plane), the
// last character drawn for a code being the one noted.
TEST(TextFace, EveryGlyphHasACodeAndOtherCharactersAreNoted) {
  const QRawFont raw = face("IPAMincho", 30);
  const QRawFont text = fonts::textFace(raw);
  ASSERT_TRUE(text.isValid());
  EXPECT_TRUE(fonts::isGlyphsOnlyFamily(text.familyName()));
  EXPECT_NE(text.familyName(), fonts::glyphsOnlyFace(raw).familyName());
  // Ordinary characters keep their glyphs and codes.
  const QString plain = QString::fromUtf8("A東ゃ、");
  EXPECT_EQ(text.glyphIndexesForString(plain), raw.glyphIndexesForString(plain));
  const auto noted = [](const char *c) {
    const QString s = QString::fromUtf8(c);
    QString found;
    const fonts::TextMapCorrections all = fonts::textMapCorrections();
    for (const auto &codes : all)
      for (auto it = codes.constBegin(); it != codes.constEnd(); ++it)
        if (it.value() == s)
          found = QString::number(it.key(), 16);
    return found;
  };
  EXPECT_EQ(fonts::textGlyph(raw, text, QString::fromUtf8("東")),
            raw.glyphIndexesForString(QString::fromUtf8("東")).value(0));
  EXPECT_TRUE(noted("東").isEmpty());

  const quint32 tilde = fonts::textGlyph(raw, text, QString::fromUtf8("～"));
  ASSERT_NE(tilde, 0u);
  EXPECT_EQ(noted("～"), QStringLiteral("301c"));
  fonts::textGlyph(raw, text, QString::fromUtf8("〜"));
  EXPECT_TRUE(noted("～").isEmpty());

  const QString hokke = QString::fromUtf8("𩸽");
  const quint32 g = fonts::textGlyph(raw, text, hokke);
  ASSERT_NE(g, 0u);
  const QString code = noted("𩸽");
  ASSERT_FALSE(code.isEmpty());
  // The noted code reaches that very glyph in the copy.
  const QChar c(char16_t(code.toUInt(nullptr, 16)));
  EXPECT_EQ(text.glyphIndexesForString(QString(c)).value(0), g);
  EXPECT_EQ(fonts::textGlyph(raw, text, QString::fromUtf8("\U0002A6A5")), 0u); // not in the face
}
