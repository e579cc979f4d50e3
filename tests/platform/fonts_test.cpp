/*
 * Checks that Windows face names resolve to IPA fonts and that a family list can carry the "@"
 * vertical forms; it needs the IPA fonts installed.
 */
#include "platform/fonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

TEST(Fonts, WindowsFacesResolveToInstalledJapaneseFaces) {
  for (const char *face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS Gothic"}) {
    // QFontInfo tells the face that was matched, while QFont::family() would only repeat the name
    // asked for.
    const QFontInfo info(QFont(QString::fromUtf8(face)));
    EXPECT_TRUE(info.family().startsWith(QLatin1String("IPA"))) << face << " -> " << info.family().toStdString();
  }
}

TEST(Fonts, VerticalFormsFollowTheirJapaneseFamily) {
  const QStringList plain = fonts::outlineFamilies(false);
  const QStringList withVertical = fonts::outlineFamilies(true);
  ASSERT_TRUE(plain.contains(QStringLiteral("IPAGothic")));
  for (const QString &f : plain)
    EXPECT_FALSE(f.startsWith(u'@')) << f.toStdString();
  // The vertical form must stand directly after its plain family, hence the look at the next
  // entry.
  const qsizetype at = withVertical.indexOf(QStringLiteral("IPAGothic"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(withVertical.value(at + 1), QStringLiteral("@IPAGothic"));
  EXPECT_TRUE(fonts::isVerticalFace(QStringLiteral("@IPAGothic")));
  EXPECT_EQ(fonts::familyOf(QStringLiteral("@IPAGothic")), QStringLiteral("IPAGothic"));
  EXPECT_EQ(fonts::familyOf(QStringLiteral("IPAGothic")), QStringLiteral("IPAGothic"));
}
