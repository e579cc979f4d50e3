#include "gdi/glyphface.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTemporaryFile>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <functional>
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

// The first 12 bytes of a font file of `n` tables: its kind (CFF outlines or TrueType) and the
// binary-search figures of its table directory.
QByteArray directoryHeader(quint16 n, bool cff) {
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
  return b;
}

// A font file of `tables` (tag, data), in the table directory's order (by tag): written to `out`
// when given (true when every byte was written), else returned in `file`.
bool fontFile(std::vector<std::pair<quint32, QByteArray>> tables, bool cff, QIODevice *out,
              QByteArray *file = nullptr) {
  std::sort(tables.begin(), tables.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  const quint16 n = quint16(tables.size());
  QByteArray b = directoryHeader(n, cff);
  quint32 offset = 12 + 16 * n;
  for (const auto &[tag, data] : tables) {
    put32(b, tag);
    put32(b, checksum(data));
    put32(b, offset);
    put32(b, quint32(data.size()));
    offset += quint32((data.size() + 3) / 4 * 4);
  }
  if (out && out->write(b) != b.size())
    return false;
  for (auto &t : tables) {
    const QByteArray pad(int((4 - t.second.size() % 4) % 4), '\0');
    if (out) {
      if (out->write(t.second) != t.second.size() || out->write(pad) != pad.size())
        return false;
      t.second = QByteArray(); // written: its memory goes back at once
    } else {
      b += t.second + pad;
    }
  }
  if (file)
    *file = std::move(b);
  return true;
}

// The faces of the copies registered by their file, kept open for the process (see
// registerFontFile).
std::vector<QRawFont> &openCopies() {
  static auto &faces = *new std::vector<QRawFont>;
  return faces;
}

// Registers the font file that `write` writes as the face `family`: the id QFontDatabase gives
// it, or -1. The file is a temporary file registered by its path, so that FreeType maps it and
// reads what it draws, where a face registered from memory keeps all its glyphs in the process's
// memory (some 8 MB for a Japanese face, for each copy). The face is opened while the file is
// there and kept open, and the file is removed at once: no file is left behind.
int registerFontFile(const std::function<bool(QIODevice &)> &write, const QString &family,
                     const QRawFont &raw) {
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zettora-face-XXXXXX.ttf"));
  if (!file.open() || !write(file) || !file.flush())
    return -1;
  file.close();
  const int id = QFontDatabase::addApplicationFont(file.fileName());
  if (id < 0)
    return id;
  QFont font(family);
  font.setPixelSize(std::max(1, qRound(raw.pixelSize())));
  font.setWeight(QFont::Weight(raw.weight()));
  font.setStyle(raw.style());
  font.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont open = QRawFont::fromFont(font);
  if (!open.isValid() || open.familyName() != family) {
    QFontDatabase::removeApplicationFont(id);
    return -1;
  }
  openCopies().push_back(open);
  return id;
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

// Every basic-plane code point but the surrogates, in order: made once for the process.
const QString &basicPlane() {
  static const QString plane = [] {
    QString p;
    p.reserve(0xFFFF);
    for (char32_t c = 1; c <= 0xFFFF; ++c)
      if (c < 0xD800 || c > 0xDFFF)
        p.append(QChar(char16_t(c)));
    return p;
  }();
  return plane;
}

// The glyph `raw` maps each character of basicPlane() to (0: none), in `glyphOf`; false when
// the face gives no map.
bool basicPlaneGlyphs(const QRawFont &raw, std::vector<quint32> &glyphOf) {
  const QString &plane = basicPlane();
  glyphOf.assign(size_t(plane.size()), 0);
  int count = int(plane.size());
  return raw.glyphIndexesForChars(plane.constData(), int(plane.size()), glyphOf.data(), &count);
}

// For a text copy: every glyph's code (see TextFaceCodes), and the copy's character map. A glyph
// that basic-plane characters reach has the first of them; one that none reaches (a vertical
// form, an ideograph beyond the basic plane) gets a code the face does not use.
std::vector<std::pair<quint32, quint32>> textCodes(const QRawFont &raw,
                                                   std::vector<quint16> &codeOf) {
  const int glyphs = glyphCount(raw);
  codeOf.assign(size_t(std::max(glyphs, 0)), 0);
  const QString &plane = basicPlane();
  std::vector<quint32> glyphOf;
  if (!basicPlaneGlyphs(raw, glyphOf))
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

QString faceKey(const QRawFont &raw) {
  return raw.familyName() + u'/' + raw.styleName() + u'/' + QString::number(raw.weight()) + u'/' +
         QString::number(int(raw.style()));
}

// A table of an installed font file: where it lies and its checksum, as the file's directory
// gives them.
struct FileTable {
  quint32 tag = 0, checksum = 0, offset = 0, length = 0;
};

// The table directory of face `index` of the font file `file` (a collection or a single face);
// empty when the file is not laid out as a font.
std::vector<FileTable> fileTables(QFile &file, int index) {
  const auto at = [&](qint64 offset, qint64 length) {
    return file.seek(offset) ? file.read(length) : QByteArray();
  };
  qint64 face = 0;
  const QByteArray head = at(0, 12);
  if (head.size() < 12)
    return {};
  if (head.startsWith("ttcf")) {
    const quint32 faces = qFromBigEndian<quint32>(head.constData() + 8);
    if (index < 0 || quint32(index) >= faces)
      return {};
    const QByteArray offset = at(12 + 4 * qint64(index), 4);
    if (offset.size() < 4)
      return {};
    face = qFromBigEndian<quint32>(offset.constData());
  }
  const QByteArray offsetTable = at(face, 12);
  if (offsetTable.size() < 12)
    return {};
  const quint16 n = qFromBigEndian<quint16>(offsetTable.constData() + 4);
  const QByteArray directory = at(face + 12, 16 * qint64(n));
  if (directory.size() < 16 * n)
    return {};
  std::vector<FileTable> tables;
  for (int i = 0; i < n; ++i) {
    const char *e = directory.constData() + 16 * i;
    const FileTable t{qFromBigEndian<quint32>(e), qFromBigEndian<quint32>(e + 4),
                      qFromBigEndian<quint32>(e + 8), qFromBigEndian<quint32>(e + 12)};
    if (qint64(t.offset) + t.length > file.size())
      return {};
    tables.push_back(t);
  }
  return tables;
}

} // namespace

// Recognised by the header table, which holds the face's dates and checksum. Learnt once a face.
std::pair<QString, int> installedFile(const QRawFont &raw) {
  static QMutex lock;
  static auto &known = *new QHash<QString, std::pair<QString, int>>;
  QMutexLocker locked(&lock);
  const QString key = faceKey(raw);
  if (const auto it = known.constFind(key); it != known.constEnd())
    return *it;
  const QByteArray wantedHead = raw.fontTable("head");
  if (wantedHead.size() < 54)
    return {};
  FcPattern *pattern = FcPatternCreate();
  const QByteArray family = raw.familyName().toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
  FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet *set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::pair<QString, int> found;
  for (int i = 0; set && i < set->nfont && found.first.isEmpty(); ++i) {
    FcChar8 *path = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch)
      continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    QFile file(QString::fromUtf8(reinterpret_cast<const char *>(path)));
    if (!file.open(QIODevice::ReadOnly))
      continue;
    for (const FileTable &t : fileTables(file, index))
      if (t.tag == tagOf("head") && file.seek(t.offset) && file.read(t.length) == wantedHead)
        found = {file.fileName(), index};
  }
  if (set)
    FcFontSetDestroy(set);
  known.insert(key, found);
  return found;
}

namespace {

// True when `tables` (the tag of each given by `tagOfTable`) hold what a face is drawn from: its
// header, its maximum profile and outlines (TrueType ones, or CFF ones when `cff`).
template <typename Tables, typename TagOfTable>
bool drawableTables(const Tables &tables, TagOfTable tagOfTable, bool cff) {
  const auto has = [&](const char *tag) {
    return std::any_of(tables.begin(), tables.end(),
                       [&](const auto &t) { return tagOfTable(t) == tagOf(tag); });
  };
  return has("head") && has("maxp") && (has("glyf") || cff);
}

// Writes a copy of face `index` of the font file at `path` to `out`: its tables of
// copiedTables copied from the file a piece at a time (never whole in memory), with `own`
// (the copy's character map and names) in place of the file's. False when the file cannot be
// read or the copy not written.
bool copyFontFile(const QString &path, int index,
                  const std::vector<std::pair<quint32, QByteArray>> &own, QIODevice &out) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  struct Entry {
    quint32 tag, checksum, length;
    const FileTable *from; // null: one of `own`
    const QByteArray *data;
  };
  const std::vector<FileTable> tables = fileTables(file, index);
  std::vector<Entry> entries;
  bool cff = false;
  for (const FileTable &t : tables)
    for (const char *tag : copiedTables)
      if (t.tag == tagOf(tag)) {
        entries.push_back({t.tag, t.checksum, t.length, &t, nullptr});
        cff = cff || qstrncmp(tag, "CFF", 3) == 0;
      }
  if (!drawableTables(
          entries, [](const Entry &e) { return e.tag; }, cff))
    return false;
  for (const auto &[tag, data] : own)
    entries.push_back({tag, checksum(data), quint32(data.size()), nullptr, &data});
  std::sort(entries.begin(), entries.end(),
            [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
  const quint16 n = quint16(entries.size());
  QByteArray b = directoryHeader(n, cff);
  quint32 offset = 12 + 16 * n;
  for (const Entry &e : entries) {
    put32(b, e.tag);
    put32(b, e.checksum);
    put32(b, offset);
    put32(b, e.length);
    offset += (e.length + 3) / 4 * 4;
  }
  if (out.write(b) != b.size())
    return false;
  constexpr qint64 Piece = 1 << 16;
  for (const Entry &e : entries) {
    if (e.data) {
      if (out.write(*e.data) != e.data->size())
        return false;
    } else {
      for (qint64 done = 0; done < e.length;) {
        const QByteArray piece = file.seek(e.from->offset + done)
                                     ? file.read(std::min<qint64>(Piece, e.length - done))
                                     : QByteArray();
        if (piece.isEmpty() || out.write(piece) != piece.size())
          return false;
        done += piece.size();
      }
    }
    const QByteArray pad(int((4 - e.length % 4) % 4), '\0');
    if (out.write(pad) != pad.size())
      return false;
  }
  return true;
}

enum class Kind { GlyphsOnly, Text };

// Makes and registers a copy of `raw`'s face; its family, or an empty string. A text copy
// fills `face`'s codes.
QString registerCopy(const QRawFont &raw, Kind kind, TextFaceCodes *codes) {
  const bool text = kind == Kind::Text;
  const QString family = raw.familyName() + QLatin1String(text ? " Column Text" : " Column Glyphs");
  const QString style = raw.styleName().isEmpty() ? QStringLiteral("Regular") : raw.styleName();
  const QString postscript = postscriptPart(raw.familyName()) +
                             QLatin1String(text ? "ColumnText-" : "ColumnGlyphs-") +
                             postscriptPart(style);
  // The copy's own tables: its character map and its names.
  std::vector<std::pair<quint32, QByteArray>> own;
  if (text) {
    const std::vector<std::pair<quint32, quint32>> map = textCodes(raw, codes->codeOf);
    if (map.empty())
      return {};
    own.emplace_back(tagOf("cmap"), characterMap(map));
    codes->postscriptName = postscript.toLatin1();
  } else {
    own.emplace_back(tagOf("cmap"), emptyCharacterMap());
  }
  own.emplace_back(tagOf("name"), namingTable(family, style, postscript));
  // From the installed file, a piece at a time; else from the face's tables in memory.
  int id = -1;
  if (const auto [path, index] = installedFile(raw); !path.isEmpty())
    id = registerFontFile([&](QIODevice &out) { return copyFontFile(path, index, own, out); },
                          family, raw);
  if (id < 0) {
    std::vector<std::pair<quint32, QByteArray>> tables = own;
    bool cff = false;
    for (const char *tag : copiedTables) {
      QByteArray data = raw.fontTable(tag);
      if (data.isEmpty())
        continue;
      cff = cff || qstrncmp(tag, "CFF", 3) == 0;
      tables.emplace_back(tagOf(tag), std::move(data));
    }
    if (!drawableTables(
            tables, [](const auto &t) { return t.first; }, cff))
      return {};
    id = registerFontFile([&](QIODevice &out) { return fontFile(std::move(tables), cff, &out); },
                          family, raw);
    // Where no temporary file can be written, from memory (unless the tables went to a file
    // that then failed).
    if (id < 0 && !tables.empty()) {
      QByteArray bytes;
      fontFile(std::move(tables), cff, nullptr, &bytes);
      id = QFontDatabase::addApplicationFontFromData(bytes);
    }
  }
  if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
    return {};
  return family;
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

const std::vector<quint16> &firstCodes(const QRawFont &face) {
  static QMutex lock;
  // Kept for the process; a table never moves once made.
  static auto &known = *new QHash<QString, const std::vector<quint16> *>;
  static const std::vector<quint16> none;
  if (!face.isValid())
    return none;
  QMutexLocker locked(&lock);
  const QString key = faceKey(face);
  if (const std::vector<quint16> *codes = known.value(key))
    return *codes;
  auto *codes = new std::vector<quint16>(size_t(std::max(glyphCount(face), 0)), 0);
  const QString &plane = basicPlane();
  std::vector<quint32> glyphOf;
  if (basicPlaneGlyphs(face, glyphOf))
    for (qsizetype i = 0; i < plane.size(); ++i) {
      const quint32 g = glyphOf[size_t(i)];
      if (g != 0 && g < codes->size() && (*codes)[g] == 0)
        (*codes)[g] = plane[i].unicode();
    }
  known.insert(key, codes);
  return *codes;
}

bool readsAsOther(const std::vector<quint16> &codes, const quint32 *glyphs,
                  QStringView characters) {
  for (qsizetype i = 0; i < characters.size(); ++i) {
    const QChar c = characters[i];
    if (c.isSurrogate() || glyphs[i] >= codes.size() || codes[glyphs[i]] != c.unicode())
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
