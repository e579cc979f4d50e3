/*
 * Links Windows face names to what Qt's font database offers. The substitutions apply whenever a
 * QFont asks for one of the listed names, while the other functions share one convention:
 * outlineFamilies() puts "@" before a family and familyOf() takes it off again.
 */
#include "platform/fonts.h"

#include <QFontDatabase>

namespace fonts {

void installFaceSubstitutions() {
  struct Pair {
    const char *windows;
    const char *ipa;
  };
  static const Pair pairs[] = {
      {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
      {"ＭＳ 明朝", "IPAMincho"},       {"MS Mincho", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
  };
  for (const Pair &p : pairs) {
    const QString windows = QString::fromUtf8(p.windows);
    // insertSubstitutions() adds to a name's existing list, so the list is cleared first to make
    // the IPA face the first choice.
    QFont::removeSubstitutions(windows);
    QFont::insertSubstitutions(windows, {QString::fromUtf8(p.ipa), QStringLiteral("Droid Sans Fallback")});
  }
}

QStringList outlineFamilies(bool withVertical) {
  QStringList result;
  for (const QString &family : QFontDatabase::families()) {
    if (family.startsWith(u'.') || QFontDatabase::isPrivateFamily(family))
      continue;
    if (!QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isBitmapScalable(family))
      continue;
    result.append(family);
    if (withVertical && QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese))
      result.append(u'@' + family);
  }
  return result;
}

bool isVerticalFace(const QString &face) { return face.startsWith(u'@'); }

// Only the first "@" goes; a name without one comes back unchanged.
QString familyOf(const QString &face) { return isVerticalFace(face) ? face.mid(1) : face; }

} // namespace fonts
