/*
 * Checks how font names are resolved and listed: Windows names reach IPA faces, alternative
 * spellings reach one listed name, and a vertical form, marked by a leading "@", accompanies its
 * family. The lists come from the fonts installed on the machine, so the tests need the IPA faces
 * and Nimbus Sans there. Each test queries afresh and depends on no other.
 */
#include "gdi/fonts.h"

#include <QFontInfo>
#include <QSet>

#include <gtest/gtest.h>

TEST(Fonts, WindowsFacesResolveToInstalledJapaneseFaces) {
  for (const char *face :
       {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS Gothic"}) {
    // QFontInfo reports the face actually matched, where QFont would only repeat the name
    // requested. Just the "IPA" prefix is compared here; which face a name gets is checked in the
    // last test.
    const QFontInfo info(QFont(QString::fromUtf8(face)));
    EXPECT_TRUE(info.family().startsWith(QLatin1String("IPA")))
        << face << " -> " << info.family().toStdString();
  }
}

TEST(Fonts, VerticalFormsFollowTheirJapaneseFamily) {
  const QStringList plain = fonts::outlineFamilies(false);
  const QStringList withVertical = fonts::outlineFamilies(true);
  ASSERT_TRUE(plain.contains(QStringLiteral("IPAGothic")));
  for (const QString &f : plain)
    EXPECT_FALSE(f.startsWith(u'@')) << f.toStdString();
  const qsizetype at = withVertical.indexOf(QStringLiteral("IPAGothic"));
  ASSERT_GE(at, 0);
  // The vertical form must directly follow its family. value() gives an empty string past the end
  // of the list, so a missing entry fails the comparison instead of reading out of range.
  EXPECT_EQ(withVertical.value(at + 1), QStringLiteral("@IPAGothic"));
  EXPECT_TRUE(fonts::isVerticalFace(QStringLiteral("@IPAGothic")));
  EXPECT_EQ(fonts::familyOf(QStringLiteral("@IPAGothic")), QStringLiteral("IPAGothic"));
  EXPECT_EQ(fonts::familyOf(QStringLiteral("IPAGothic")), QStringLiteral("IPAGothic"));
}

TEST(Fonts, WindowsFacesAreListedWithTheirVerticalForms) {
  const QStringList plain = fonts::outlineFamilies(false);
  const QStringList withVertical = fonts::outlineFamilies(true);
  for (const char *face : {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝",
                           "MS UI Gothic", "メイリオ"}) {
    const QString name = QString::fromUtf8(face);
    // Counted, not merely looked up, so that a name listed twice fails as well as a missing one.
    EXPECT_EQ(plain.count(name), 1) << face;
    EXPECT_FALSE(plain.contains(u'@' + name)) << face;
    EXPECT_EQ(withVertical.count(name), 1) << face;
    EXPECT_EQ(withVertical.count(u'@' + name), 1) << face;
  }
  // The ASCII spellings are understood but not offered a second time.
  EXPECT_FALSE(withVertical.contains(QStringLiteral("MS Gothic")));
}

TEST(Fonts, EveryFamilyIsListedOnceUnderOneName) {
  const QStringList list = fonts::outlineFamilies(true);
  // The set drops exact duplicates, so equal sizes mean no name repeats. Two different names of
  // one family would pass this, which is why the Japanese names are ruled out separately below.
  EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), list.size());
  for (const QString &f : list)
    EXPECT_FALSE(f.contains(QLatin1String(" ["))) << f.toStdString(); // no foundry tags
  // The IPA faces by their English names, never by their Japanese ones.
  for (const char *face : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"})
    EXPECT_EQ(list.count(QString::fromUtf8(face)), 1) << face;
  for (const char *face : {"IPAゴシック", "IPA Pゴシック", "IPA明朝", "IPA P明朝"})
    EXPECT_FALSE(list.contains(QString::fromUtf8(face))) << face;
  // A family installed from several foundries and formats (Type 1 and OpenType) appears once.
  EXPECT_EQ(list.count(QStringLiteral("Nimbus Sans")), 1);
}

TEST(Fonts, AnyNameOfAFamilyReachesItsListedNameAndItsFace) {
  struct Case {
    // The listed name keeps the "@" and the Windows name; the family drops both for the face that
    // draws it. "@Meiryo" is thus listed as "@メイリオ" but has the family IPAPGothic. Case is
    // ignored, as "ipagothic" shows, and an unknown name comes back unchanged from both calls.
    const char *face, *listed, *family;
  } cases[] = {
      {"IPA明朝", "IPAMincho", "IPAMincho"},
      {"@IPA明朝", "@IPAMincho", "IPAMincho"},
      {"IPA Pゴシック", "IPAPGothic", "IPAPGothic"},
      {"ipagothic", "IPAGothic", "IPAGothic"},
      {"ＭＳ 明朝", "ＭＳ 明朝", "IPAMincho"},
      {"@ＭＳ ゴシック", "@ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐ明朝", "ＭＳ Ｐ明朝", "IPAPMincho"},
      {"MS UI Gothic", "MS UI Gothic", "IPAPGothic"},
      {"@メイリオ", "@メイリオ", "IPAPGothic"},
      {"MS Mincho", "ＭＳ 明朝", "IPAMincho"},
      {"@Meiryo", "@メイリオ", "IPAPGothic"},
      {"No Such Face", "No Such Face", "No Such Face"},
  };
  for (const Case &c : cases) {
    const QString face = QString::fromUtf8(c.face);
    EXPECT_EQ(fonts::listedName(face), QString::fromUtf8(c.listed)) << c.face;
    EXPECT_EQ(fonts::familyOf(face), QString::fromUtf8(c.family)) << c.face;
  }
  EXPECT_EQ(fonts::standInFor(QStringLiteral("IPAGothic")), QString());
}
