#include "ui/windowfont.h"

#include "gdi/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

// The windows' font names the installed face that stands for ＭＳ Ｐゴシック, and Qt realises
// the same face from it as from the Windows name through the substitution: the captions look
// the same, without Qt's search for fallbacks of a missing family.
TEST(WindowFont, NamesTheStandInAndRealisesTheSameFace) {
  fonts::installFaceSubstitutions();
  const QFont font = windowFont();
  EXPECT_EQ(font.pixelSize(), 12);
  const QString standIn = fonts::standInFor(QStringLiteral("ＭＳ Ｐゴシック"));
  ASSERT_FALSE(standIn.isEmpty()) << "the test machine has IPA fonts and no Windows fonts";
  EXPECT_EQ(font.family(), standIn);
  EXPECT_TRUE(QFontDatabase::hasFamily(font.family()));
  QFont windows(QStringLiteral("ＭＳ Ｐゴシック"));
  windows.setPixelSize(12);
  const QFontInfo asWindows(windows), asWindowFont(font);
  EXPECT_EQ(asWindowFont.family(), asWindows.family());
  EXPECT_EQ(asWindowFont.pixelSize(), asWindows.pixelSize());
  EXPECT_EQ(asWindowFont.styleName(), asWindows.styleName());
}
