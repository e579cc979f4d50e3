#include "gdi/fonts.h"

#include "gdi/glyphface.h"

#include <QHash>
#include <QMap>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace fonts {

namespace {

// The Windows faces a layout may name, and the installed face that stands for each. The first
// six are listed; an ASCII spelling (the name English Windows shows) is listed as the Japanese
// name of the same face.
struct WindowsFace {
  const char *name;
  const char *standIn;
  const char *listedAs; // null: listed under its own name
};
constexpr WindowsFace windowsFaces[] = {
    {"ＭＳ ゴシック", "IPAGothic", nullptr},
    {"ＭＳ 明朝", "IPAMincho", nullptr},
    {"ＭＳ Ｐゴシック", "IPAPGothic", nullptr},
    {"ＭＳ Ｐ明朝", "IPAPMincho", nullptr},
    {"MS UI Gothic", "IPAPGothic", nullptr},
    {"メイリオ", "IPAPGothic", nullptr},
    {"MS Gothic", "IPAGothic", "ＭＳ ゴシック"},
    {"MS Mincho", "IPAMincho", "ＭＳ 明朝"},
    {"MS PGothic", "IPAPGothic", "ＭＳ Ｐゴシック"},
    {"MS PMincho", "IPAPMincho", "ＭＳ Ｐ明朝"},
    {"Meiryo", "IPAPGothic", "メイリオ"},
};

struct Family {
  bool japanese = false;
};

// The installed outline families by listed name, and every name of theirs to the listed one.
// Read from fontconfig once: installing fonts while the program runs is not followed.
struct Catalogue {
  QMap<QString, Family> families;
  QHash<QString, QString> listedByName; // key: any name, case folded
};

bool outlineFormat(FcPattern *p) {
  FcBool outline = FcFalse;
  if (FcPatternGetBool(p, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
    return false;
  FcChar8 *format = nullptr;
  if (FcPatternGetString(p, FC_FONTFORMAT, 0, &format) != FcResultMatch)
    return false;
  // TrueType and OpenType outlines; Type 1 and bitmap fonts are not offered.
  const QByteArray f(reinterpret_cast<const char *>(format));
  return f == "TrueType" || f == "CFF";
}

Catalogue readCatalogue() {
  Catalogue c;
  if (!FcInit())
    return c;
  FcPattern *all = FcPatternCreate();
  FcObjectSet *os = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_OUTLINE, FC_FONTFORMAT, FC_LANG,
                                     static_cast<char *>(nullptr));
  FcFontSet *set = FcFontList(nullptr, all, os);
  FcObjectSetDestroy(os);
  FcPatternDestroy(all);
  if (!set)
    return c;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern *p = set->fonts[i];
    if (!outlineFormat(p))
      continue;
    QStringList names;
    QString english;
    FcChar8 *value = nullptr;
    for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
      const QString name = QString::fromUtf8(reinterpret_cast<const char *>(value));
      names.append(name);
      FcChar8 *lang = nullptr;
      if (english.isEmpty() && FcPatternGetString(p, FC_FAMILYLANG, k, &lang) == FcResultMatch &&
          QByteArray(reinterpret_cast<const char *>(lang)) == "en")
        english = name;
    }
    // Hidden families, and the copies of faces the program registers for its columns.
    if (names.isEmpty() || names.first().startsWith(u'.') || isGlyphsOnlyFamily(names.first()))
      continue;
    const QString listed = english.isEmpty() ? names.first() : english;
    Family &family = c.families[listed];
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>("ja")) == FcLangEqual)
      family.japanese = true;
    for (const QString &name : names)
      c.listedByName.insert(name.toCaseFolded(), listed);
  }
  FcFontSetDestroy(set);
  return c;
}

const Catalogue &catalogue() {
  static const Catalogue c = readCatalogue();
  return c;
}

const WindowsFace *windowsFace(const QString &name) {
  for (const WindowsFace &w : windowsFaces)
    if (name == QString::fromUtf8(w.name))
      return &w;
  return nullptr;
}

bool installed(const QString &name) {
  return catalogue().listedByName.contains(name.toCaseFolded());
}

} // namespace

void installFaceSubstitutions() {
  for (const WindowsFace &w : windowsFaces) {
    const QString name = QString::fromUtf8(w.name);
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, QString::fromUtf8(w.standIn));
  }
}

QStringList outlineFamilies(bool withVertical) {
  QStringList result;
  const Catalogue &c = catalogue();
  for (auto it = c.families.constBegin(); it != c.families.constEnd(); ++it) {
    result.append(it.key());
    if (withVertical && it->japanese)
      result.append(u'@' + it.key());
  }
  for (const WindowsFace &w : windowsFaces) {
    const QString name = QString::fromUtf8(w.name);
    if (w.listedAs || standInFor(name).isEmpty())
      continue;
    result.append(name);
    // Every stand-in is a Japanese face: the Windows face has its "@" form too.
    if (withVertical && c.families.value(QString::fromUtf8(w.standIn)).japanese)
      result.append(u'@' + name);
  }
  return result;
}

bool isVerticalFace(const QString &face) {
  return face.startsWith(u'@');
}

QString standInFor(const QString &face) {
  const WindowsFace *w = windowsFace(face);
  if (!w || installed(face))
    return {};
  const QString standIn = QString::fromUtf8(w->standIn);
  return installed(standIn) ? standIn : QString();
}

QString familyOf(const QString &face) {
  const QString name = isVerticalFace(face) ? face.mid(1) : face;
  const QString standIn = standInFor(name);
  if (!standIn.isEmpty())
    return standIn;
  return catalogue().listedByName.value(name.toCaseFolded(), name);
}

QString listedName(const QString &face) {
  const bool vertical = isVerticalFace(face);
  const QString name = vertical ? face.mid(1) : face;
  QString listed;
  if (const WindowsFace *w = windowsFace(name); w && !standInFor(name).isEmpty())
    listed = w->listedAs ? QString::fromUtf8(w->listedAs) : name;
  else
    listed = catalogue().listedByName.value(name.toCaseFolded(), name);
  return vertical ? u'@' + listed : listed;
}

} // namespace fonts
