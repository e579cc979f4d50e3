/*
 * Turns a list of line edits back into the bytes of a CSV file and puts them over the original.
 * setBytes() picks the encoding and cuts the bytes into spans, which rawLine(), rawLineEnd() and
 * line() index. ComposeCsvBytes() copies the span of an untouched line or encodes the new text.
 * TCsvSaveBack::save() composes before it touches the disk, compares, backs up, writes, and then
 * loads the written bytes into the same TCsvOriginal. The line indices in an edit list are
 * therefore good for one successful save; build a new list after it.
 */
#include "csv/CsvSaveBack.h"

#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "platform/codec.h"
#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <map>

namespace {

// Lines are decoded one by one, so a U+FEFF that opens a line is data here. Qt drops it by
// default, and a changed line would then be saved without it.
constexpr QStringConverter::Flags KeepFeff =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

bool isUtf16(CsvEncoding e) {
  return e == CsvEncoding::Utf16Le || e == CsvEncoding::Utf16Be;
}

// The 16-bit unit at `p` in the file's byte order.
char16_t unitAt(const char *p, CsvEncoding e) {
  // Through uchar, because a signed char above 0x7F would spread its sign bits into the other
  // half. Bytes 42 30 give 0x3042 in little-endian order and 0x4230 in big-endian order.
  const auto a = uchar(p[0]), b = uchar(p[1]);
  return e == CsvEncoding::Utf16Le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
}

QString describe(char32_t c) {
  const QString hex = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
  if (c == U'\r' || c == U'\n')
    return QStringLiteral("改行 (U+%1)").arg(hex);
  if (c >= 0xD800 && c <= 0xDFFF) // half of a pair: nothing to show
    return QStringLiteral("(U+%1)").arg(hex);
  return QStringLiteral("「%1」(U+%2)").arg(QString::fromUcs4(&c, 1), hex);
}

// The first character of `text` that cannot be encoded in CP932, one code point at a time.
QString firstNotCp932(QStringView text) {
  QByteArray dummy;
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair is tried as one piece of two units; a half alone would be reported in place
    // of the real character.
    const qsizetype n =
        (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    if (!codec::toCp932(text.sliced(i, n), dummy))
      return text.sliced(i, n).toString();
    i += n;
  }
  return QString();
}

// A lone surrogate has no form in UTF-8 or UTF-16 files.
QString firstLoneSurrogate(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (text[i].isSurrogate())
      return QString(text[i]);
  }
  return QString();
}

QString quoted(QStringView value) {
  QString out = QStringLiteral("\"");
  for (QChar c : value) {
    if (c == u'"')
      out += u'"';
    out += c;
  }
  return out + u'"';
}

// A quote further inside, as in 5", needs no quoting. Line breaks are not looked at here;
// ComposeCsvBytes() refuses them.
bool needsQuotes(QStringView value) {
  return value.contains(u',') || value.startsWith(u'"');
}

// Field boundaries of `line` by the reading rule (CsvField.h): [begin, end) of each field as it
// stands, its quotes included, and whether it is quoted.
struct FieldSpan {
  qsizetype begin, end;
  bool quotedField;
};

std::vector<FieldSpan> fieldSpans(QStringView line) {
  std::vector<FieldSpan> spans;
  for (CsvFieldScanner fields(line); fields.next();)
    spans.push_back({fields.begin(), fields.end(), fields.quoted()});
  return spans;
}

} // namespace

// The object changes only at the end, so a failed read leaves its former content. Text mode must
// stay off: it would turn CR LF into LF and spoil the byte comparison in save().
bool TCsvOriginal::read(const QString &path, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString();
    return false;
  }
  setBytes(path, std::move(bytes));
  return true;
}

// Also run after a save. Views taken earlier from rawLine() and rawLineEnd() point into the
// replaced bytes and must not be used afterwards.
void TCsvOriginal::setBytes(const QString &path, QByteArray bytes) {
  path_ = path;
  bytes_ = std::move(bytes);
  lines_.clear();
  // The same choice as the reader's: the mark first, else UTF-8 when the bytes are UTF-8.
  if (bytes_.startsWith("\xEF\xBB\xBF"))
    encoding_ = CsvEncoding::Utf8Bom, bodyStart_ = 3;
  else if (bytes_.startsWith("\xFF\xFE"))
    encoding_ = CsvEncoding::Utf16Le, bodyStart_ = 2;
  else if (bytes_.startsWith("\xFE\xFF"))
    encoding_ = CsvEncoding::Utf16Be, bodyStart_ = 2;
  else
    encoding_ = codec::isValidUtf8(bytes_) ? CsvEncoding::Utf8 : CsvEncoding::Cp932, bodyStart_ = 0;
  // CR and LF are single bytes in UTF-8 and CP932 (no CP932 trail byte is below 0x40), and
  // single units in UTF-16: lines are found without decoding.
  const qsizetype unit = isUtf16(encoding_) ? 2 : 1;
  // An odd last byte in a UTF-16 file stays outside the scan, so unitAt() does not read past the
  // end. With a mark and 5 more bytes, size is 6 of 7; the last line still keeps the seventh byte.
  const qsizetype size = bytes_.size() - (bytes_.size() - bodyStart_) % unit;
  const char *d = bytes_.constData();
  auto at = [&](qsizetype i) -> char16_t {
    return unit == 2 ? unitAt(d + i, encoding_) : char16_t(uchar(d[i]));
  };
  qsizetype begin = bodyStart_;
  for (qsizetype i = bodyStart_; i < size; i += unit) {
    const char16_t c = at(i);
    if (c != u'\r' && c != u'\n')
      continue;
    qsizetype endLength = unit;
    if (c == u'\r' && i + unit < size && at(i + unit) == u'\n')
      endLength = 2 * unit;
    lines_.push_back({begin, i - begin, endLength});
    // Steps over the LF of a CR LF; the loop adds the remaining unit. For "a\r\nb" the CR at 1
    // gives the span {0, 1, 2}, i becomes 2 and the next line begins at 3.
    i += endLength - unit;
    begin = i + unit;
  }
  // Bytes after the last line end form a line with end length 0. A file that closes with a line
  // end gets no extra empty line.
  if (begin < bytes_.size())
    lines_.push_back({begin, bytes_.size() - begin, 0});
}

QByteArrayView TCsvOriginal::rawLine(qsizetype i) const {
  return QByteArrayView(bytes_).sliced(lines_[size_t(i)].begin, lines_[size_t(i)].length);
}

QByteArrayView TCsvOriginal::rawLineEnd(qsizetype i) const {
  const Span &s = lines_[size_t(i)];
  return QByteArrayView(bytes_).sliced(s.begin + s.length, s.endLength);
}

QString TCsvOriginal::line(qsizetype i) const {
  const QByteArrayView raw = rawLine(i);
  switch (encoding_) {
  case CsvEncoding::Cp932:
    return codec::fromCp932(raw);
  case CsvEncoding::Utf16Le:
  case CsvEncoding::Utf16Be:
    return DecodeCsvUtf16(encoding_ == CsvEncoding::Utf16Le, raw);
  default:
    return QStringDecoder(QStringConverter::Utf8, KeepFeff)(raw);
  }
}

QByteArray TCsvOriginal::lineEnd() const {
  std::map<QByteArray, qsizetype> counts;
  for (qsizetype i = 0; i < count(); ++i)
    if (!rawLineEnd(i).isEmpty())
      ++counts[rawLineEnd(i).toByteArray()];
  QByteArray best;
  qsizetype most = 0;
  // The strict comparison keeps the first of equals in the map's byte order: two LF and two CR LF
  // give LF.
  for (const auto &[end, n] : counts)
    if (n > most)
      best = end, most = n;
  if (!best.isEmpty())
    return best;
  // Encoded like any other text, so that a UTF-16 file gets four bytes here and not two.
  QByteArray crlf;
  QString bad;
  EncodeCsvText(u"\r\n", encoding_, crlf, bad);
  return crlf;
}

bool TCsvOriginal::quotesAll() const {
  if (count() == 0)
    return false;
  const QString first = line(0);
  const auto spans = fieldSpans(first);
  if (spans.empty())
    return false;
  for (const FieldSpan &f : spans)
    if (!f.quotedField)
      return false;
  return true;
}

std::vector<CsvLineEdit> CsvUnchangedLines(const TCsvOriginal &original) {
  std::vector<CsvLineEdit> edits(size_t(original.count()));
  for (qsizetype i = 0; i < original.count(); ++i)
    edits[size_t(i)].source = i;
  return edits;
}

QString ReplaceCsvField(QStringView line, int column, QStringView value) {
  if (column < 1)
    return line.toString();
  auto spans = fieldSpans(line);
  QString out = line.toString();
  if (qsizetype(spans.size()) < column) {
    // Missing fields are added empty, after a comma that separates them from the last one. A
    // line ending after a closing quote needs the comma too.
    qsizetype have = qsizetype(spans.size());
    // One comma per added field, except for the first field of a line that has none. "a,b" with
    // column 4 and value x adds a comma at have = 2 and at 3, giving "a,b,,x".
    while (have < column) {
      if (have > 0)
        out += u',';
      ++have;
    }
    return out + (needsQuotes(value) ? quoted(value) : value.toString());
  }
  const FieldSpan &f = spans[size_t(column - 1)];
  const QString replacement =
      f.quotedField || needsQuotes(value) ? quoted(value) : value.toString();
  out.replace(f.begin, f.end - f.begin, replacement);
  return out;
}

QString JoinCsvFields(const QStringList &fields, bool quoteAll) {
  QString out;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0)
      out += u',';
    out += quoteAll || needsQuotes(fields[i]) ? quoted(fields[i]) : fields[i];
  }
  return out;
}

bool EncodeCsvText(QStringView text, CsvEncoding encoding, QByteArray &out, QString &bad) {
  bad.clear();
  if (encoding == CsvEncoding::Cp932) {
    if (codec::toCp932(text, out))
      return true;
    bad = firstNotCp932(text);
    return false;
  }
  // Checked before encoding, because Qt's encoders put a replacement in place of a lone surrogate
  // instead of refusing it.
  bad = firstLoneSurrogate(text);
  if (!bad.isEmpty())
    return false;
  switch (encoding) {
  case CsvEncoding::Utf16Le:
    // Without the WriteBom flag no mark is written. This runs once per changed line, so a mark
    // here would land in the middle of the file.
    out = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(text);
    break;
  case CsvEncoding::Utf16Be:
    out = QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)(text);
    break;
  default:
    out = text.toUtf8();
  }
  return true;
}

// On false, `out` may hold the lines composed so far and must be thrown away.
bool ComposeCsvBytes(const TCsvOriginal &original, const std::vector<CsvLineEdit> &edits,
                     QByteArray &out, QString &error) {
  out.clear();
  out.reserve(original.bytes().size() + 64);
  if (original.encoding() == CsvEncoding::Utf8Bom)
    out += "\xEF\xBB\xBF";
  else if (original.encoding() == CsvEncoding::Utf16Le)
    out += "\xFF\xFE";
  else if (original.encoding() == CsvEncoding::Utf16Be)
    out += "\xFE\xFF";
  const QByteArray newEnd = original.lineEnd();
  QByteArray encoded;
  QString bad;
  for (size_t k = 0; k < edits.size(); ++k) {
    const CsvLineEdit &e = edits[k];
    const bool last = k + 1 == edits.size();
    // Text equal to the decoded line counts as unchanged, so retyping the same value keeps the old
    // bytes. A `source` out of range counts as a new line.
    const bool asRead = e.source >= 0 && e.source < original.count() &&
                        (!e.text || *e.text == original.line(e.source));
    if (asRead) {
      out += original.rawLine(e.source);
      // A line that was last without a line end gets one when lines follow it now.
      const QByteArrayView end = original.rawLineEnd(e.source);
      // With "a\nb" and a new line c, b gets the LF it lacked and c ends without one: "a\nb\nc". A
      // copied line that becomes the last keeps its end, so dropping b leaves "a\n".
      out += end.isEmpty() && !last ? QByteArrayView(newEnd) : end;
      continue;
    }
    const QString text = e.text.value_or(QString());
    for (QChar c : text)
      if (c == u'\r' || c == u'\n') {
        error = QStringLiteral("%1 行目の %2 は書けません（1 件は 1 行です）")
                    .arg(qsizetype(k) + 1)
                    .arg(describe(c.unicode()));
        return false;
      }
    if (!EncodeCsvText(text, original.encoding(), encoded, bad)) {
      // A lone surrogate is one unit and is taken as it is, since toUcs4() would turn it into
      // U+FFFD. A pair is joined: D83D DE00 is named as U+1F600.
      const char32_t badCode =
          bad.size() == 1 ? char32_t(bad[0].unicode()) : QStringView(bad).toUcs4().value(0);
      error = QStringLiteral("%1 行目の文字 %2 はこのファイルの文字コード（%3）では書けません")
                  .arg(qsizetype(k) + 1)
                  .arg(describe(badCode), original.encoding() == CsvEncoding::Cp932
                                              ? QStringLiteral("Shift-JIS")
                                          : isUtf16(original.encoding()) ? QStringLiteral("UTF-16")
                                                                         : QStringLiteral("UTF-8"));
      return false;
    }
    out += encoded;
    // A changed line keeps its own line end; a new one ends as the file's lines mostly do, and
    // the file's last line keeps the form it had (with or without a final line end).
    if (e.source >= 0 && e.source < original.count() && !original.rawLineEnd(e.source).isEmpty())
      out += original.rawLineEnd(e.source);
    else if (!last ||
             (original.count() > 0 && !original.rawLineEnd(original.count() - 1).isEmpty()))
      out += newEnd;
  }
  return true;
}

QString CsvSaveFailedText() {
  return QStringLiteral("CSVファイルを保存できませんでした。");
}

QString CsvChangedOnDiskText() {
  return QStringLiteral("CSVファイルは読み込んだ後に変更されています。上書きしますか？");
}

CsvSaveResult TCsvSaveBack::save(TCsvOriginal &original, const std::vector<CsvLineEdit> &edits,
                                 bool overwriteChanged) {
  CsvSaveResult result;
  const QString path = original.path();
  auto failed = [&](const QString &reason) {
    result.message =
        CsvSaveFailedText() + QStringLiteral("\r\n") + path + QStringLiteral(": ") + reason;
    return result;
  };
  QByteArray bytes;
  QString error;
  if (!ComposeCsvBytes(original, edits, bytes, error))
    return failed(error);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return failed(file.errorString());
  const QByteArray onDisk = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return failed(file.errorString());
  // Closed before the write below: on Windows an open handle can keep a file from being replaced.
  file.close();
  if (onDisk != original.bytes() && !overwriteChanged) {
    result.changedOnDisk = true;
    result.message = CsvChangedOnDiskText() + QStringLiteral("\r\n") + path;
    return result;
  }
  const QString key = QFileInfo(path).absoluteFilePath();
  if (!backedUp_.count(key)) {
    // The backup is what the user last saw read, not what another program left since.
    if (!safefile::writeReplacingLink(path + QStringLiteral(".bak"), original.bytes(), &error))
      return failed(error);
    // Recorded only once the backup is written: a failed backup stops this save and is tried again
    // by the next. Later saves leave the .bak alone.
    backedUp_.insert(key);
  }
  if (!safefile::write(path, bytes, &error))
    return failed(error);
  // Without this the next save would find its own output on disk and report it as a change. The
  // lines are split and the encoding is chosen anew from the written bytes.
  original.setBytes(path, std::move(bytes));
  result.ok = true;
  return result;
}
