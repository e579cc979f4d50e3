#include "gdi/pdftextmap.h"

#include <QFile>
#include <QMap>
#include <QVector>

#include <optional>
#include <vector>

namespace pdftext {

namespace {

// The bytes of a PDF, read a piece at a time: the pass reads the file's end (its last
// cross-reference section), the fonts' dictionaries and their text maps, never the whole file.
class Source {
public:
  virtual ~Source() = default;
  virtual qint64 size() const = 0;
  // The bytes from `at` on, at most `length` of them (fewer at the end; none on a failure).
  virtual QByteArray read(qint64 at, qint64 length) const = 0;
};

class BytesSource final : public Source {
public:
  explicit BytesSource(const QByteArray &bytes) : bytes_(bytes) {}
  qint64 size() const override { return bytes_.size(); }
  QByteArray read(qint64 at, qint64 length) const override {
    if (at < 0 || at >= bytes_.size())
      return {};
    return bytes_.mid(qsizetype(at), qsizetype(std::min(length, bytes_.size() - at)));
  }

private:
  const QByteArray &bytes_;
};

class FileSource final : public Source {
public:
  explicit FileSource(QFile &file) : file_(file), size_(file.size()) {}
  qint64 size() const override { return size_; }
  QByteArray read(qint64 at, qint64 length) const override {
    if (at < 0 || at >= size_)
      return {};
    const qint64 wanted = std::min(length, size_ - at);
    QByteArray bytes = file_.seek(at) ? file_.read(wanted) : QByteArray();
    if (bytes.size() != wanted)
      failed_ = true;
    return bytes;
  }
  // True when a read gave less than the file holds (the system's reason is the file's).
  bool failed() const { return failed_; }

private:
  QFile &file_;
  qint64 size_;
  mutable bool failed_ = false;
};

bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The whole number at `at` (after any blanks); `at` moves past it.
std::optional<qint64> numberAt(const QByteArray &b, qsizetype &at) {
  while (at < b.size() && isSpace(b[at]))
    ++at;
  const qsizetype start = at;
  while (at < b.size() && b[at] >= '0' && b[at] <= '9')
    ++at;
  if (at == start || at - start > 18)
    return std::nullopt;
  return b.mid(start, at - start).toLongLong();
}

// The value of `key` in the dictionary text `dict` as "N G R" (an object reference); empty when
// absent.
QByteArray referenceOf(const QByteArray &dict, const QByteArray &key) {
  const qsizetype k = dict.indexOf(key);
  if (k < 0)
    return {};
  qsizetype at = k + key.size();
  const auto n = numberAt(dict, at);
  const auto g = numberAt(dict, at);
  while (at < dict.size() && isSpace(dict[at]))
    ++at;
  if (!n || !g || at >= dict.size() || dict[at] != 'R')
    return {};
  return QByteArray::number(*n) + ' ' + QByteArray::number(*g) + " R";
}

// A subsection of a cross-reference section: `count` entries of 20 bytes from `at` in the file,
// for the objects from `first` on.
struct Subsection {
  qint64 first = 0, count = 0, at = 0;
};

struct Trailer {
  qint64 xref = 0; // where the last cross-reference section starts
  qint64 size = 0;
  QByteArray root, info;
  // Where the section's entries lie. They are read when an object is looked for: a job of
  // thousands of pages has tens of thousands of objects, and the pass looks for a few.
  std::vector<Subsection> subsections;

  // The offset of object `object` in the file, from the section; none when it is not in use.
  std::optional<qint64> offsetOf(const Source &src, qint64 object) const {
    std::optional<qint64> found;
    for (const Subsection &s : subsections) // a later subsection's entry counts
      if (object >= s.first && object < s.first + s.count) {
        const QByteArray entry = src.read(s.at + (object - s.first) * 20, 20);
        if (entry.size() == 20 && entry[17] == 'n')
          found = entry.first(10).toLongLong();
        else
          found.reset();
      }
    return found;
  }
};

// The last cross-reference section, which Qt writes after every object: from its start to the
// file's end, some 20 bytes an object, whatever the pages hold; only the subsections' heads and
// the trailer are read here.
std::optional<Trailer> readTrailer(const Source &src) {
  Trailer t;
  const qint64 tailStart = std::max<qint64>(0, src.size() - 1024);
  const QByteArray tail = src.read(tailStart, src.size() - tailStart);
  const qsizetype sx = tail.lastIndexOf("startxref");
  if (sx < 0)
    return std::nullopt;
  qsizetype tailAt = sx + 9;
  const auto xref = numberAt(tail, tailAt);
  if (!xref || *xref <= 0 || *xref >= src.size())
    return std::nullopt;
  if (src.read(*xref, 4) != "xref")
    return std::nullopt;
  t.xref = *xref;
  // Subsections: "first count", then count entries of 20 bytes each, read past unread.
  qint64 pos = *xref + 4;
  for (;;) {
    const QByteArray head = src.read(pos, 64);
    qsizetype at = 0;
    while (at < head.size() && isSpace(head[at]))
      ++at;
    if (head.mid(at, 7) == "trailer") {
      pos += at;
      break;
    }
    const auto first = numberAt(head, at);
    const auto count = numberAt(head, at);
    if (!first || !count)
      return std::nullopt;
    while (at < head.size() && isSpace(head[at]) && head[at] != '\n')
      ++at;
    if (at < head.size() && head[at] == '\n')
      ++at;
    if (pos + at + *count * 20 > src.size())
      return std::nullopt;
    t.subsections.push_back({*first, *count, pos + at});
    pos += at + *count * 20;
  }
  const QByteArray rest = src.read(pos, src.size() - pos);
  const qsizetype end = rest.indexOf(">>");
  if (end < 0)
    return std::nullopt;
  const QByteArray dict = rest.first(end);
  const qsizetype sizeKey = dict.indexOf("/Size");
  if (sizeKey < 0)
    return std::nullopt;
  qsizetype s = sizeKey + 5;
  const auto size = numberAt(dict, s);
  if (!size)
    return std::nullopt;
  t.size = *size;
  t.root = referenceOf(dict, "/Root");
  t.info = referenceOf(dict, "/Info");
  if (t.root.isEmpty())
    return std::nullopt;
  return t;
}

// The hexadecimal string <...> at `at` (after blanks) as bytes; `at` moves past it.
std::optional<QByteArray> hexAt(const QByteArray &b, qsizetype &at) {
  while (at < b.size() && isSpace(b[at]))
    ++at;
  if (at >= b.size() || b[at] != '<')
    return std::nullopt;
  const qsizetype end = b.indexOf('>', at);
  if (end < 0)
    return std::nullopt;
  QByteArray hex = b.mid(at + 1, end - at - 1);
  hex.replace(' ', "").replace('\n', "").replace('\r', "");
  at = end + 1;
  return QByteArray::fromHex(hex);
}

quint32 codeOf(const QByteArray &bytes) {
  quint32 v = 0;
  for (const char c : bytes)
    v = v << 8 | quint8(c);
  return v;
}

QString utf16Of(const QByteArray &bytes) {
  QString s;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    s.append(QChar(char16_t(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]))));
  return s;
}

// A text map's glyph codes and their texts, from its bfchar and bfrange sections; nullopt when
// the map has something else this reader does not take.
std::optional<QMap<quint32, QString>> readMap(const QByteArray &cmap) {
  QMap<quint32, QString> map;
  for (qsizetype at = 0;;) {
    const qsizetype chars = cmap.indexOf("beginbfchar", at);
    const qsizetype ranges = cmap.indexOf("beginbfrange", at);
    if (chars < 0 && ranges < 0)
      break;
    const bool isChars = chars >= 0 && (ranges < 0 || chars < ranges);
    at = (isChars ? chars : ranges) + (isChars ? 11 : 12);
    const qsizetype end = cmap.indexOf(isChars ? "endbfchar" : "endbfrange", at);
    if (end < 0)
      return std::nullopt;
    for (;;) {
      while (at < end && isSpace(cmap[at]))
        ++at;
      if (at >= end)
        break;
      const auto src = hexAt(cmap, at);
      if (!src)
        return std::nullopt;
      if (isChars) {
        const auto dst = hexAt(cmap, at);
        if (!dst)
          return std::nullopt;
        map.insert(codeOf(*src), utf16Of(*dst));
        continue;
      }
      const auto hi = hexAt(cmap, at);
      while (at < end && isSpace(cmap[at]))
        ++at;
      if (!hi || at >= end)
        return std::nullopt;
      const quint32 lo = codeOf(*src), last = codeOf(*hi);
      if (last < lo || last - lo > 0xFFFF)
        return std::nullopt;
      if (cmap[at] == '[') {
        ++at;
        for (quint32 c = lo; c <= last; ++c) {
          const auto dst = hexAt(cmap, at);
          if (!dst)
            return std::nullopt;
          map.insert(c, utf16Of(*dst));
        }
        while (at < end && cmap[at] != ']')
          ++at;
        ++at;
      } else {
        const auto dst = hexAt(cmap, at);
        if (!dst || dst->size() < 2)
          return std::nullopt;
        QString text = utf16Of(*dst);
        for (quint32 c = lo; c <= last; ++c) {
          map.insert(c, text);
          text.back() = QChar(char16_t(text.back().unicode() + 1));
        }
      }
    }
    at = end;
  }
  return map;
}

QByteArray hex16(quint32 v) {
  return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

QByteArray writeMap(const QMap<quint32, QString> &map) {
  QByteArray b = "/CIDInit /ProcSet findresource begin\n"
                 "12 dict begin\n"
                 "begincmap\n"
                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                 "/CMapName /Adobe-Identity-UCS def\n"
                 "/CMapType 2 def\n"
                 "1 begincodespacerange\n"
                 "<0000> <FFFF>\n"
                 "endcodespacerange\n";
  QVector<std::pair<quint32, QString>> entries;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    if (!it.value().isEmpty() && it.value() != QString(QChar(u'\0'))) // no text: left out
      entries.append({it.key(), it.value()});
  // At most 100 entries to a section, as the map format allows.
  for (qsizetype i = 0; i < entries.size(); i += 100) {
    const qsizetype n = std::min<qsizetype>(100, entries.size() - i);
    b += QByteArray::number(n) + " beginbfchar\n";
    for (qsizetype k = i; k < i + n; ++k) {
      b += '<' + hex16(entries[k].first) + "> <";
      for (const QChar c : entries[k].second)
        b += hex16(c.unicode());
      b += ">\n";
    }
    b += "endbfchar\n";
  }
  b += "endcmap\n"
       "CMapName currentdict /CMap defineresource pop\n"
       "end\n"
       "end\n";
  return b;
}

// The text map of the font dictionary whose "/BaseFont /name" ends at `after`; nullopt when that
// is the descendant font, another dictionary, or a map not as Qt writes it.
std::optional<std::pair<qint64, QByteArray>> typeZeroMap(const Source &src, const Trailer &t,
                                                         qint64 after) {
  const QByteArray dictText = src.read(after, 4096);
  if (dictText.isEmpty() || !isSpace(dictText[0]))
    return std::nullopt;
  const qsizetype end = dictText.indexOf(">>");
  const qsizetype toUnicode = dictText.indexOf("/ToUnicode");
  if (end < 0 || toUnicode < 0 || toUnicode > end)
    return std::nullopt; // the descendant font, or another dictionary
  qsizetype r = toUnicode + 10;
  const auto object = numberAt(dictText, r);
  const std::optional<qint64> at = object ? t.offsetOf(src, *object) : std::nullopt;
  if (!at)
    return std::nullopt;
  const qint64 offset = *at;
  const QByteArray head = src.read(offset, 512);
  const qsizetype dictStart = head.indexOf("<<");
  const qsizetype dictEnd = head.indexOf(">>", dictStart);
  const qsizetype stream = head.indexOf("stream", dictEnd);
  if (dictStart < 0 || dictEnd < 0 || stream < 0 || dictStart > 32)
    return std::nullopt;
  const QByteArray dict = head.mid(dictStart, dictEnd - dictStart);
  if (dict.contains("/Filter"))
    return std::nullopt;
  const qsizetype lengthKey = dict.indexOf("/Length");
  if (lengthKey < 0)
    return std::nullopt;
  qsizetype l = lengthKey + 7;
  const auto length = numberAt(dict, l);
  qsizetype data = stream + 6;
  if (data < head.size() && head[data] == '\r')
    ++data;
  if (data < head.size() && head[data] == '\n')
    ++data;
  if (!length || !referenceOf(dict, "/Length").isEmpty() || offset + data + *length > src.size())
    return std::nullopt;
  QByteArray map = src.read(offset + data, *length);
  if (map.size() != *length)
    return std::nullopt;
  return std::pair<qint64, QByteArray>(*object, std::move(map));
}

// The text map (its object number and content) of the Type 0 font named `name`; nullopt when
// there is none, or none as Qt writes it (an uncompressed stream of a direct length). Qt writes
// the fonts after the pages: the file is searched from its end, a window at a time.
std::optional<std::pair<qint64, QByteArray>> fontMap(const Source &src, const Trailer &t,
                                                     const QByteArray &name) {
  const QByteArray key = "/BaseFont /" + name;
  constexpr qint64 Window = 1 << 20;
  // Windows overlap by a key's length, so that a key across two of them is found in one.
  for (qint64 end = src.size(); end > 0;) {
    const qint64 from = std::max<qint64>(0, end - Window);
    const QByteArray window = src.read(from, end - from + key.size());
    for (qsizetype k = window.lastIndexOf(key); k >= 0;
         k = k > 0 ? window.lastIndexOf(key, k - 1) : -1) {
      if (from + k >= end)
        continue; // found already in the window after this one
      if (const auto found = typeZeroMap(src, t, from + k + key.size()))
        return found;
    }
    end = from;
  }
  return std::nullopt;
}

} // namespace

namespace {

QByteArray updateOf(const Source &pdf, const fonts::TextMapCorrections &corrections) {
  if (corrections.isEmpty())
    return {};
  const std::optional<Trailer> t = readTrailer(pdf);
  if (!t)
    return {};
  QMap<qint64, QByteArray> objects; // object number to its new content
  for (auto it = corrections.constBegin(); it != corrections.constEnd(); ++it) {
    const auto found = fontMap(pdf, *t, it.key());
    if (!found)
      continue;
    std::optional<QMap<quint32, QString>> map = readMap(found->second);
    if (!map)
      continue;
    bool changed = false;
    for (auto m = map->begin(); m != map->end(); ++m) {
      if (m.value().size() != 1)
        continue;
      const auto corrected = it.value().constFind(m.value().front().unicode());
      if (corrected != it.value().constEnd() && *corrected != m.value()) {
        m.value() = *corrected;
        changed = true;
      }
    }
    if (changed)
      objects.insert(found->first, writeMap(*map));
  }
  if (objects.isEmpty())
    return {};
  QByteArray update = pdf.read(pdf.size() - 1, 1) == "\n" ? QByteArray() : QByteArray("\n");
  QMap<qint64, qint64> offsets;
  for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
    offsets.insert(it.key(), pdf.size() + update.size());
    update += QByteArray::number(it.key()) + " 0 obj\n<< /Length " +
              QByteArray::number(it.value().size()) + " >>\nstream\n" + it.value() +
              "\nendstream\nendobj\n";
  }
  const qint64 xref = pdf.size() + update.size();
  update += "xref\n";
  for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it)
    update += QByteArray::number(it.key()) + " 1\n" +
              QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
  update += "trailer\n<< /Size " + QByteArray::number(t->size) + " /Root " + t->root +
            (t->info.isEmpty() ? QByteArray() : " /Info " + t->info) + " /Prev " +
            QByteArray::number(t->xref) + " >>\nstartxref\n" + QByteArray::number(xref) +
            "\n%%EOF\n";
  return update;
}

} // namespace

QByteArray textMapUpdate(const QByteArray &pdf, const fonts::TextMapCorrections &corrections) {
  return updateOf(BytesSource(pdf), corrections);
}

bool rewriteTextMaps(const QString &path, QString *error) {
  const fonts::TextMapCorrections corrections = fonts::textMapCorrections();
  if (corrections.isEmpty())
    return true;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) {
    *error = file.errorString();
    return false;
  }
  const qint64 size = file.size();
  const FileSource source(file);
  const QByteArray update = updateOf(source, corrections);
  if (source.failed()) {
    *error = file.errorString();
    return false;
  }
  if (update.isEmpty())
    return true;
  if (!file.seek(size) || file.write(update) != update.size() || !file.flush()) {
    *error = file.errorString();
    file.resize(size);
    return false;
  }
  return true;
}

} // namespace pdftext
