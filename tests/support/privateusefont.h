#pragma once
// A test face that maps private-use code points, as fonts with private copies of their glyphs do:
// an installed TrueType face's own tables under a family name of its own, its character map the
// face's, and further U+E000, U+E001, … for the glyphs of secondCodes() (characters reach them as
// well). The glyphs no character reaches (the vertical forms of ー「」、。 and the small kana among
// them) stay unreached. Registered with the application's font database for the process.
#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace privateusefont {

inline void put16(QByteArray &b, quint32 v) {
  b.append(char(v >> 8 & 0xFF));
  b.append(char(v & 0xFF));
}

inline void put32(QByteArray &b, quint32 v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}

inline quint32 tagOf(const char *tag) {
  return quint32(quint8(tag[0])) << 24 | quint32(quint8(tag[1])) << 16 |
         quint32(quint8(tag[2])) << 8 | quint8(tag[3]);
}

// A format 12 character map (Windows, Unicode full repertoire) of `codes` (code, glyph).
inline QByteArray characterMap(const std::map<quint32, quint32> &codes) {
  QByteArray sub;
  put16(sub, 12);
  put16(sub, 0);
  put32(sub, quint32(16 + 12 * codes.size()));
  put32(sub, 0);
  put32(sub, quint32(codes.size()));
  for (const auto &[code, glyph] : codes) {
    put32(sub, code);
    put32(sub, code);
    put32(sub, glyph);
  }
  QByteArray cmap;
  put16(cmap, 0);
  put16(cmap, 1);
  put16(cmap, 3);
  put16(cmap, 10);
  put32(cmap, 12);
  return cmap + sub;
}

inline QByteArray namingTable(const QString &family) {
  const std::pair<int, QString> names[] = {
      {1, family},
      {2, QStringLiteral("Regular")},
      {3, family + QStringLiteral(" Regular")},
      {4, family + QStringLiteral(" Regular")},
      {6, QString(family).remove(u' ') + QStringLiteral("-Regular")}};
  QByteArray strings, records;
  for (const auto &[id, text] : names) {
    QByteArray utf16;
    for (const QChar c : text)
      put16(utf16, c.unicode());
    put16(records, 3);
    put16(records, 1);
    put16(records, 0x409);
    put16(records, quint32(id));
    put16(records, quint32(utf16.size()));
    put16(records, quint32(strings.size()));
    strings += utf16;
  }
  QByteArray table;
  put16(table, 0);
  put16(table, quint32(std::size(names)));
  put16(table, quint32(6 + records.size()));
  return table + records + strings;
}

// The font file of `tables` (tag, data), as an sfnt of TrueType outlines.
inline QByteArray fontFile(std::vector<std::pair<quint32, QByteArray>> tables) {
  std::sort(tables.begin(), tables.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  const quint32 n = quint32(tables.size());
  quint32 power = 1, log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  QByteArray file;
  put32(file, 0x00010000);
  put16(file, n);
  put16(file, power * 16);
  put16(file, log2);
  put16(file, n * 16 - power * 16);
  quint32 offset = 12 + 16 * n;
  QByteArray data;
  for (auto &[tag, bytes] : tables) {
    while (bytes.size() % 4)
      bytes.append('\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 4)
      sum += quint32(quint8(bytes[i])) << 24 | quint32(quint8(bytes[i + 1])) << 16 |
             quint32(quint8(bytes[i + 2])) << 8 | quint8(bytes[i + 3]);
    put32(file, tag);
    put32(file, sum);
    put32(file, offset + quint32(data.size()));
    put32(file, quint32(bytes.size()));
    data += bytes;
  }
  return file + data;
}

// The characters whose glyphs the private-use area reaches again, from U+E000 on.
inline const QString &secondCodes() {
  static const QString s = QStringLiteral("東京カフェちょっとコーヒー「」、。ぁぃぅぇぉっゃゅょ"
                                          "ヒロサンプル（株）～");
  return s;
}
inline constexpr char32_t FirstCode = 0xE000;

// Registers the face made from `baseFamily` (a TrueType face) as `family`; false when it cannot
// be made.
inline bool registerFace(const QString &baseFamily, const QString &family) {
  QFont base(baseFamily);
  base.setPixelSize(100);
  const QRawFont raw = QRawFont::fromFont(base);
  if (!raw.isValid() || raw.familyName() != baseFamily)
    return false;
  const QByteArray maxp = raw.fontTable("maxp");
  if (maxp.size() < 6 || raw.fontTable("glyf").isEmpty())
    return false;
  const quint32 glyphs = quint32(quint8(maxp[4])) << 8 | quint8(maxp[5]);
  QString plane;
  for (char32_t c = 1; c <= 0xFFFF; ++c)
    if (c < 0xD800 || c > 0xDFFF)
      plane.append(QChar(char16_t(c)));
  std::vector<quint32> glyphOf(size_t(plane.size()), 0);
  int count = int(plane.size());
  if (!raw.glyphIndexesForChars(plane.constData(), int(plane.size()), glyphOf.data(), &count))
    return false;
  std::map<quint32, quint32> codes;
  for (qsizetype i = 0; i < plane.size(); ++i)
    if (const quint32 g = glyphOf[size_t(i)]; g != 0 && g < glyphs)
      codes[plane[i].unicode()] = g;
  const QList<quint32> again = raw.glyphIndexesForString(secondCodes());
  for (qsizetype i = 0; i < again.size(); ++i)
    codes[quint32(FirstCode + i)] = again[i];
  std::vector<std::pair<quint32, QByteArray>> tables;
  for (const char *tag : {"OS/2", "cvt ", "fpgm", "gasp", "glyf", "GDEF", "GPOS", "GSUB", "head",
                          "hhea", "hmtx", "loca", "maxp", "post", "prep", "vhea", "vmtx"}) {
    const QByteArray bytes = raw.fontTable(tag);
    if (!bytes.isEmpty())
      tables.emplace_back(tagOf(tag), bytes);
  }
  tables.emplace_back(tagOf("cmap"), characterMap(codes));
  tables.emplace_back(tagOf("name"), namingTable(family));
  const int id = QFontDatabase::addApplicationFontFromData(fontFile(std::move(tables)));
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
}

} // namespace privateusefont
