#include "gdi/glyphface.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <vector>

namespace fonts {

namespace {

// What a text copy's glyphs read as in a PDF writer's map: its PostScript name, and for every
// glyph the code the writer gives it (the first basic-plane code point that the copy's character
// map sends to it; 0 for none).
struct TextFaceCodes {
  QByteArray postscriptName;
  std::vector<quint16> codeOf;
};

// The tables a face is drawn and embedded from. A face's character map ("cmap") is replaced (by
// one that maps nothing, or for a text copy one that reaches every glyph), its names ("name") by
// the copy's own; any other table is not needed to draw a glyph by its index.
constexpr const char *copiedTables[] = {
    "head", "hhea", "hmtx", "maxp", "OS/2", "post", "glyf", "loca", "cvt ", "fpgm", "prep",
    "gasp", "CFF ", "CFF2", "VORG", "vhea", "vmtx", "hdmx", "kern", "EBDT", "EBLC", "EBSC",
};

void put16(QByteArray &b, quint16 v) {
  const char c[2] = {char(v >> 8), char(v)};
  b.append(c, 2);
}

void put32(QByteArray &b, quint32 v) {
  put16(b, quint16(v >> 16));
  put16(b, quint16(v));
}

quint32 tagOf(const char *t) {
  return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 |
         quint8(t[3]);
}

quint32 checksum(const QByteArray &table) {
  quint32 sum = 0;
  const qsizetype whole = table.size() / 4 * 4;
  for (qsizetype i = 0; i < whole; i += 4)
    sum += qFromBigEndian<quint32>(table.constData() + i);
  if (whole < table.size()) {
    char last[4] = {0, 0, 0, 0};
    std::copy(table.constData() + whole, table.constData() + table.size(), last);
    sum += qFromBigEndian<quint32>(last);
  }
  return sum;
}

// A character map with one Windows Unicode subtable (format 4) that maps no character.
QByteArray emptyCharacterMap() {
  QByteArray b;
  put16(b, 0); // version
  put16(b, 1); // one subtable
  put16(b, 3); // Windows
  put16(b, 1); // Unicode, basic plane
  put32(b, 12);
  put16(b, 4);      // format
  put16(b, 24);     // length
  put16(b, 0);      // language
  put16(b, 2);      // two bytes per segment: one segment, the closing one
  put16(b, 2);      // search range
  put16(b, 0);      // entry selector
  put16(b, 0);      // range shift
  put16(b, 0xFFFF); // end code
  put16(b, 0);      // reserved pad
  put16(b, 0xFFFF); // start code
  put16(b, 1);      // delta: 0xFFFF maps to glyph 0
  put16(b, 0);      // range offset
  return b;
}

// A naming table with the family, style, full and PostScript names (Windows, US English).
QByteArray namingTable(const QString &family, const QString &style, const QString &postscript) {
  const QString full = family + u' ' + style;
  const QString names[] = {family, style, full, postscript};
  const quint16 ids[] = {1, 2, 4, 6};
  QByteArray strings;
  QByteArray b;
  put16(b, 0); // format
  put16(b, 4); // records
  put16(b, 6 + 4 * 12);
  for (int i = 0; i < 4; ++i) {
    QByteArray s;
    for (const QChar c : names[i])
      put16(s, c.unicode());
    put16(b, 3);
    put16(b, 1);
    put16(b, 0x0409);
    put16(b, ids[i]);
    put16(b, quint16(s.size()));
    put16(b, quint16(strings.size()));
    strings += s;
  }
  return b + strings;
}

// A font file of `tables` (tag, data), in the table directory's order (by tag).
QByteArray fontFile(std::vector<std::pair<quint32, QByteArray>> tables, bool cff) {
  std::sort(tables.begin(), tables.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  const quint16 n = quint16(tables.size());
  quint16 entrySelector = 0;
  while ((2u << entrySelector) <= n)
    ++entrySelector;
  const quint16 searchRange = quint16(16u << entrySelector);
  QByteArray b;
  put32(b, cff ? tagOf("OTTO") : 0x00010000);
  put16(b, n);
  put16(b, searchRange);
  put16(b, entrySelector);
  put16(b, quint16(n * 16 - searchRange));
  quint32 offset = 12 + 16 * n;
  for (const auto &[tag, data] : tables) {
    put32(b, tag);
    put32(b, checksum(data));
    put32(b, offset);
    put32(b, quint32(data.size()));
    offset += quint32((data.size() + 3) / 4 * 4);
  }
  for (const auto &t : tables) {
    b += t.second;
    b.append(int((4 - t.second.size() % 4) % 4), '\0');
  }
  return b;
}

QString postscriptPart(const QString &name) {
  QString s;
  for (const QChar c : name)
    if (c.unicode() < 0x80 && c.isLetterOrNumber())
      s.append(c);
  return s;
}

struct Registry {
  QMutex lock;
  QHash<QString, QString> copies;     // face key to the copy's family; empty: could not be made
  QHash<QString, QString> textCopies; // likewise, the text copies
  QSet<QString> families;
  QHash<QString, TextFaceCodes> textCodes; // by the text copy's family
  TextMapCorrections corrections;
};

Registry &registry() {
  static auto &r = *new Registry;
  return r;
}

// A character map with one Windows Unicode subtable of the full repertoire (format 12) that
// maps each code point of `codes` to its glyph, in order of code point.
QByteArray characterMap(const std::vector<std::pair<quint32, quint32>> &codes) {
  std::vector<std::array<quint32, 3>> groups; // first code, last code, first glyph
  for (const auto &[code, glyph] : codes) {
    if (!groups.empty() && groups.back()[1] + 1 == code &&
        groups.back()[2] + (code - groups.back()[0]) == glyph)
      groups.back()[1] = code;
    else
      groups.push_back({code, code, glyph});
  }
  QByteArray b;
  put16(b, 0);
  put16(b, 1);
  put16(b, 3);
  put16(b, 10); // Unicode, full repertoire
  put32(b, 12);
  put16(b, 12); // format
  put16(b, 0);
  put32(b, quint32(16 + 12 * groups.size()));
  put32(b, 0); // language
  put32(b, quint32(groups.size()));
  for (const auto &g : groups) {
    put32(b, g[0]);
    put32(b, g[1]);
    put32(b, g[2]);
  }
  return b;
}

// The glyph count of a face, from its maximum profile.
int glyphCount(const QRawFont &raw) {
  const QByteArray maxp = raw.fontTable("maxp");
  return maxp.size() >= 6 ? qFromBigEndian<quint16>(maxp.constData() + 4) : 0;
}

// For a text copy: every glyph's code (see TextFaceCodes), and the copy's character map. A glyph
// that basic-plane characters reach has the first of them; one that none reaches (a vertical
// form, an ideograph beyond the basic plane) gets a code the face does not use.
std::vector<std::pair<quint32, quint32>> textCodes(const QRawFont &raw,
                                                   std::vector<quint16> &codeOf) {
  const int glyphs = glyphCount(raw);
  codeOf.assign(size_t(std::max(glyphs, 0)), 0);
  QString plane;
  plane.reserve(0xFFFF);
  for (char32_t c = 1; c <= 0xFFFF; ++c)
    if (c < 0xD800 || c > 0xDFFF)
      plane.append(QChar(char16_t(c)));
  std::vector<quint32> glyphOf(size_t(plane.size()), 0);
  int count = int(plane.size());
  if (!raw.glyphIndexesForChars(plane.constData(), int(plane.size()), glyphOf.data(), &count))
    return {};
  std::vector<std::pair<quint32, quint32>> codes;
  QSet<quint32> used;
  for (qsizetype i = 0; i < plane.size(); ++i) {
    const quint32 g = glyphOf[size_t(i)];
    if (g == 0 || g >= codeOf.size())
      continue;
    const char16_t c = plane[i].unicode();
    codes.emplace_back(c, g);
    used.insert(c);
    if (codeOf[g] == 0)
      codeOf[g] = c;
  }
  // The private-use area first; past it, the other basic-plane code points the face leaves
  // free (a large face has more glyphs than the area has codes).
  const std::pair<char32_t, char32_t> spans[] = {
      {0xE000, 0xF8FF}, {0x0100, 0xD7FF}, {0xF900, 0xFFFD}};
  size_t span = 0;
  char32_t next = spans[0].first;
  for (size_t g = 1; g < codeOf.size() && span < std::size(spans); ++g) {
    if (codeOf[g] != 0)
      continue;
    while (span < std::size(spans) && (next > spans[span].second || used.contains(next))) {
      if (next > spans[span].second && ++span < std::size(spans))
        next = spans[span].first;
      else if (span < std::size(spans))
        ++next;
    }
    if (span >= std::size(spans))
      break;
    codeOf[g] = quint16(next);
    codes.emplace_back(next++, quint32(g));
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

enum class Kind { GlyphsOnly, Text };

// Makes and registers a copy of `raw`'s face; its family, or an empty string. A text copy
// fills `face`'s codes.
QString registerCopy(const QRawFont &raw, Kind kind, TextFaceCodes *codes) {
  std::vector<std::pair<quint32, QByteArray>> tables;
  bool cff = false;
  for (const char *tag : copiedTables) {
    QByteArray data = raw.fontTable(tag);
    if (data.isEmpty())
      continue;
    cff = cff || qstrncmp(tag, "CFF", 3) == 0;
    tables.emplace_back(tagOf(tag), std::move(data));
  }
  const auto has = [&](const char *tag) {
    return std::any_of(tables.begin(), tables.end(),
                       [&](const auto &t) { return t.first == tagOf(tag); });
  };
  if (!has("head") || !has("maxp") || !(has("glyf") || cff))
    return {};
  const bool text = kind == Kind::Text;
  const QString family = raw.familyName() + QLatin1String(text ? " Column Text" : " Column Glyphs");
  const QString style = raw.styleName().isEmpty() ? QStringLiteral("Regular") : raw.styleName();
  const QString postscript = postscriptPart(raw.familyName()) +
                             QLatin1String(text ? "ColumnText-" : "ColumnGlyphs-") +
                             postscriptPart(style);
  if (text) {
    const std::vector<std::pair<quint32, quint32>> map = textCodes(raw, codes->codeOf);
    if (map.empty())
      return {};
    tables.emplace_back(tagOf("cmap"), characterMap(map));
    codes->postscriptName = postscript.toLatin1();
  } else {
    tables.emplace_back(tagOf("cmap"), emptyCharacterMap());
  }
  tables.emplace_back(tagOf("name"), namingTable(family, style, postscript));
  const int id = QFontDatabase::addApplicationFontFromData(fontFile(std::move(tables), cff));
  if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
    return {};
  return family;
}

QString faceKey(const QRawFont &raw) {
  return raw.familyName() + u'/' + raw.styleName() + u'/' + QString::number(raw.weight()) + u'/' +
         QString::number(int(raw.style()));
}

// The registered copy `family` at `raw`'s size; invalid when it cannot be had.
QRawFont copyAtSize(const QString &family, const QRawFont &raw) {
  if (family.isEmpty())
    return {};
  QFont font(family);
  font.setPixelSize(std::max(1, qRound(raw.pixelSize())));
  font.setWeight(QFont::Weight(raw.weight()));
  font.setStyle(raw.style());
  font.setStyleStrategy(QFont::NoFontMerging);
  QRawFont copy = QRawFont::fromFont(font);
  if (!copy.isValid() || copy.familyName() != family)
    return {};
  if (copy.pixelSize() != raw.pixelSize())
    copy.setPixelSize(raw.pixelSize());
  return copy;
}

} // namespace

namespace {

// The copy of `raw`'s face of `kind`, made and registered on first use, at `raw`'s size; the text
// copy keeps the codes its glyphs were given.
QRawFont faceCopy(const QRawFont &raw, Kind kind) {
  if (!raw.isValid())
    return {};
  const QString key = faceKey(raw);
  Registry &r = registry();
  QString family;
  {
    QMutexLocker locked(&r.lock);
    QHash<QString, QString> &made = kind == Kind::Text ? r.textCopies : r.copies;
    auto it = made.constFind(key);
    if (it == made.constEnd()) {
      TextFaceCodes codes;
      family = registerCopy(raw, kind, kind == Kind::Text ? &codes : nullptr);
      made.insert(key, family);
      if (!family.isEmpty()) {
        r.families.insert(family);
        if (kind == Kind::Text)
          r.textCodes.insert(family, std::move(codes));
      }
    } else {
      family = *it;
    }
  }
  return copyAtSize(family, raw);
}

} // namespace

QRawFont glyphsOnlyFace(const QRawFont &raw) { return faceCopy(raw, Kind::GlyphsOnly); }

QRawFont textFace(const QRawFont &raw) { return faceCopy(raw, Kind::Text); }

namespace {

// Notes the characters of `text` (each a character or a surrogate pair) that the codes of their
// glyphs in the text copy `family` do not give; true when there is one. Called with the
// registry locked.
bool note(Registry &r, const QString &family, const quint32 *glyphs, QStringView text) {
  auto it = r.textCodes.find(family);
  if (it == r.textCodes.end())
    return false;
  bool noted = false;
  QHash<quint16, QString> *corrections = nullptr;
  for (qsizetype i = 0, k = 0; i < text.size(); ++k) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const quint32 glyph = glyphs[k];
    const quint16 code = glyph < it->codeOf.size() ? it->codeOf[glyph] : 0;
    // A code that stands for another character (one sharing the glyph, or a private-use one)
    // is noted with the character drawn; the last one drawn is the one a PDF written now holds.
    const bool other = length != 1 || text[i].unicode() != code;
    if (code != 0 && other) {
      if (!corrections)
        corrections = &r.corrections[it->postscriptName];
      corrections->insert(code, text.mid(i, length).toString());
      noted = true;
    } else if (code != 0 && !r.corrections.isEmpty()) {
      auto known = r.corrections.find(it->postscriptName);
      if (known != r.corrections.end())
        known->remove(code);
    }
    i += length;
  }
  return noted;
}

} // namespace

quint32 textGlyph(const QRawFont &face, const QRawFont &text, QStringView character) {
  // A surrogate pair is given a glyph for each of its halves: the first is the character's.
  quint32 glyphs[2] = {0, 0};
  int count = 2;
  if (!face.glyphIndexesForChars(character.constData(), int(character.size()), glyphs, &count) ||
      count < 1 || glyphs[0] == 0)
    return 0;
  const quint32 glyph = glyphs[0];
  Registry &r = registry();
  QMutexLocker locked(&r.lock);
  note(r, text.familyName(), &glyph, character);
  return glyph;
}

bool noteText(const QRawFont &text, const quint32 *glyphs, QStringView characters) {
  Registry &r = registry();
  QMutexLocker locked(&r.lock);
  return note(r, text.familyName(), glyphs, characters);
}

bool readsAsOther(const QRawFont &face, const quint32 *glyphs, QStringView characters) {
  // By face: every glyph's first basic-plane code point in the face's own map (0: none).
  static QMutex lock;
  static auto &firstCodes = *new QHash<QString, std::vector<quint16>>;
  if (!face.isValid())
    return false;
  for (const QChar c : characters)
    if (c.isSurrogate())
      return true;
  QMutexLocker locked(&lock);
  const QString key = faceKey(face);
  auto it = firstCodes.find(key);
  if (it == firstCodes.end()) {
    std::vector<quint16> codes(size_t(std::max(glyphCount(face), 0)), 0);
    QString plane;
    plane.reserve(0xFFFF);
    for (char32_t c = 1; c <= 0xFFFF; ++c)
      if (c < 0xD800 || c > 0xDFFF)
        plane.append(QChar(char16_t(c)));
    std::vector<quint32> glyphOf(size_t(plane.size()), 0);
    int count = int(plane.size());
    if (face.glyphIndexesForChars(plane.constData(), int(plane.size()), glyphOf.data(), &count))
      for (qsizetype i = 0; i < plane.size(); ++i) {
        const quint32 g = glyphOf[size_t(i)];
        if (g != 0 && g < codes.size() && codes[g] == 0)
          codes[g] = plane[i].unicode();
      }
    it = firstCodes.insert(key, std::move(codes));
  }
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const quint32 glyph = glyphs[i];
    if (glyph >= it->size() || (*it)[glyph] != characters[i].unicode())
      return true;
  }
  return false;
}

TextMapCorrections textMapCorrections() {
  Registry &r = registry();
  QMutexLocker locked(&r.lock);
  return r.corrections;
}

bool isGlyphsOnlyFamily(const QString &family) {
  Registry &r = registry();
  QMutexLocker locked(&r.lock);
  return r.families.contains(family);
}

} // namespace fonts
