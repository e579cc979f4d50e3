#include "platform/glyphface.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace fonts {

namespace {

// The tables a face is drawn and embedded from. A face's character map ("cmap") is replaced by
// one that maps nothing, its names ("name") by the copy's own; any other table is not needed to
// draw a glyph by its index.
constexpr const char *copiedTables[] = {
    "head", "hhea", "hmtx", "maxp", "OS/2", "post", "glyf", "loca", "cvt ", "fpgm", "prep",
    "gasp", "CFF ", "CFF2", "VORG", "vhea", "vmtx", "hdmx", "kern", "EBDT", "EBLC", "EBSC",
};

constexpr char familySuffix[] = " Column Glyphs";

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
  QHash<QString, QString> copies; // face key to the copy's family; empty: could not be made
  QSet<QString> families;
};

Registry &registry() {
  static auto &r = *new Registry;
  return r;
}

// Makes and registers the copy of `raw`'s face; its family, or an empty string.
QString registerCopy(const QRawFont &raw) {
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
  const QString family = raw.familyName() + QLatin1String(familySuffix);
  const QString style = raw.styleName().isEmpty() ? QStringLiteral("Regular") : raw.styleName();
  const QString postscript =
      postscriptPart(raw.familyName()) + QStringLiteral("ColumnGlyphs-") + postscriptPart(style);
  tables.emplace_back(tagOf("cmap"), emptyCharacterMap());
  tables.emplace_back(tagOf("name"), namingTable(family, style, postscript));
  const int id = QFontDatabase::addApplicationFontFromData(fontFile(std::move(tables), cff));
  if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
    return {};
  return family;
}

} // namespace

QRawFont glyphsOnlyFace(const QRawFont &raw) {
  if (!raw.isValid())
    return {};
  const QString key = raw.familyName() + u'/' + raw.styleName() + u'/' +
                      QString::number(raw.weight()) + u'/' + QString::number(int(raw.style()));
  Registry &r = registry();
  QString family;
  {
    QMutexLocker locked(&r.lock);
    auto it = r.copies.constFind(key);
    if (it == r.copies.constEnd()) {
      family = registerCopy(raw);
      r.copies.insert(key, family);
      if (!family.isEmpty())
        r.families.insert(family);
    } else {
      family = *it;
    }
  }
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

bool isGlyphsOnlyFamily(const QString &family) {
  Registry &r = registry();
  QMutexLocker locked(&r.lock);
  return r.families.contains(family);
}

} // namespace fonts
