#include "csv/CsvFile.h"
#include "csv/CsvField.h"
#include "csv/CsvFileBlocks.h"
#include "csv/RecordSource.h"

#include "platform/codec.h"
#include "platform/messagebox.h"
#include "settings/PostComonU.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

constexpr QStringConverter::Flags KeepFeff =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Finds the next CR or LF from a position on; each of the two is searched for with memchr and
// the hit reused until passed, so the text is scanned about once whichever line end it uses.
class BreakFinder {
public:
  BreakFinder(const char *p, qsizetype n) : p_(p), n_(n) {}
  qsizetype next(qsizetype from) {
    if (cr_ != -1 && cr_ < from)
      cr_ = find('\r', from);
    if (lf_ != -1 && lf_ < from)
      lf_ = find('\n', from);
    if (cr_ == -1)
      return lf_ == -1 ? n_ : lf_;
    return lf_ == -1 ? cr_ : std::min(cr_, lf_);
  }

private:
  qsizetype find(char c, qsizetype from) const {
    const void *q = std::memchr(p_ + from, c, size_t(n_ - from));
    return q ? static_cast<const char *>(q) - p_ : -1;
  }
  const char *p_;
  qsizetype n_;
  qsizetype cr_ = -2, lf_ = -2; // -2: not searched yet; -1: none left
};

// Calls `at(start)` for every line start of the text; returns the end of the last line.
template <typename Fn> qsizetype scanLines(const char *p, qsizetype n, Fn &&at) {
  BreakFinder breaks(p, n);
  qsizetype start = 0, lastEnd = 0;
  while (start < n) { // a break at the very end of the text starts no further line
    at(start);
    const qsizetype end = breaks.next(start);
    lastEnd = end;
    if (end == n)
      break;
    start = end + 1;
    if (p[end] == '\r' && start < n && p[start] == '\n')
      ++start;
  }
  return lastEnd;
}

} // namespace

QByteArrayView TCsvLines::utf8Line(qsizetype i) const {
  if (blocks_)
    return blocks_->utf8Line(i);
  const qsizetype s = start(i);
  qsizetype e = lastEnd_;
  if (i + 1 < lines_) {
    e = start(i + 1) - 1; // the last byte of the break
    if (text_[e] == '\n' && e > s && text_[e - 1] == '\r')
      --e;
  }
  return QByteArrayView(text_).sliced(s, e - s);
}

qsizetype TCsvLines::start(qsizetype i) const {
  const auto high = std::upper_bound(wraps_.begin(), wraps_.end(), i) - wraps_.begin();
  return (qsizetype(high) << 32) | qsizetype(starts_[size_t(i)]);
}

void TCsvLines::clear() {
  text_ = QByteArray();
  starts_ = {};
  wraps_ = {};
  lines_ = 0;
  lastEnd_ = 0;
  blocks_.reset();
}

void TCsvLines::setText(QStringView text) {
  setUtf8(text.toUtf8());
}

void TCsvLines::setUtf8(QByteArray utf8) {
  clear();
  text_ = std::move(utf8);
  text_.squeeze(); // room reserved for reading and not used goes back
  index();
}

void TCsvLines::index() {
  const char *p = text_.constData();
  const qsizetype n = text_.size();
  // Counted first, so that the starts take exactly their room and never a doubled one.
  const qsizetype count = lineCount(text_);
  starts_.reserve(size_t(count));
  lastEnd_ = scanLines(p, n, [&](qsizetype s) {
    while (quint64(s) >> 32 > wraps_.size())
      wraps_.push_back(qsizetype(starts_.size()));
    starts_.push_back(quint32(quint64(s)));
  });
  lines_ = count;
}

qsizetype TCsvLines::lineCount(QByteArrayView bytes) {
  qsizetype count = 0;
  scanLines(bytes.data(), bytes.size(), [&](qsizetype) { ++count; });
  return count;
}

void TCsvLines::setFileBlocks(std::shared_ptr<const CsvFileBlocks> blocks) {
  clear();
  lines_ = blocks ? blocks->count() : 0;
  blocks_ = std::move(blocks);
}

qsizetype TCsvLines::indexBytes() const {
  return qsizetype(starts_.capacity() * sizeof(quint32) + wraps_.capacity() * sizeof(qsizetype)) +
         (blocks_ ? blocks_->memoryUsed() : 0);
}

QString TCsvLines::line(qsizetype i) const {
  return CsvUtf8Text(utf8Line(i));
}

namespace {

// Qt's UTF-16 decoder passes unpaired surrogates through; they are no characters, so they become
// U+FFFD like every other undecodable unit.
QString replaceLoneSurrogates(QString text) {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (!c.isSurrogate())
      continue;
    if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    text[i] = QChar(QChar::ReplacementCharacter);
  }
  return text;
}

QString decodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes) {
  QStringDecoder decode(encoding, KeepFeff);
  // An odd last byte is half a unit: U+FFFD. (Qt's decoder gives one for it after other units
  // but nothing for a single byte alone, which would make the result depend on where the pieces
  // of a file fall.)
  QString text = replaceLoneSurrogates(decode(bytes.first(bytes.size() & ~qsizetype(1))));
  if (bytes.size() % 2 != 0)
    text += QChar(QChar::ReplacementCharacter);
  return text;
}

} // namespace

QString DecodeCsvUtf16(bool littleEndian, QByteArrayView bytes) {
  return decodeUtf16(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, bytes);
}

QString DecodeCp932InPieces(QByteArrayView bytes, qsizetype piece) {
  // A byte below 0x40 is never the second byte of a CP932 character, so cutting just before a
  // line feed splits no character and decodes exactly as the whole would. The pieces keep the
  // converter's scratch space small on files of hundreds of megabytes.
  QString text;
  text.reserve(bytes.size());
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype cut = start + std::max<qsizetype>(piece, 1);
    if (cut < bytes.size()) {
      cut = bytes.indexOf('\n', cut);
      if (cut == -1)
        cut = bytes.size();
    } else {
      cut = bytes.size();
    }
    text += codec::fromCp932(bytes.sliced(start, cut - start));
    start = cut;
  }
  return text;
}

QString DecodeCsvBytes(QByteArrayView bytes) {
  // Only the file's first bytes are its mark; a U+FEFF after it is text, so every decoder here
  // keeps a leading one.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder utf8(QStringConverter::Utf8, KeepFeff);
    return utf8(bytes.sliced(3));
  }
  if (bytes.startsWith("\xFF\xFE"))
    return decodeUtf16(QStringConverter::Utf16LE, bytes.sliced(2));
  if (bytes.startsWith("\xFE\xFF"))
    return decodeUtf16(QStringConverter::Utf16BE, bytes.sliced(2));
  // One pass for the usual case: the UTF-8 decoder reports whether any byte was invalid, and
  // only then is the file taken as CP932 instead.
  QStringDecoder utf8(QStringConverter::Utf8, KeepFeff);
  QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  text = QString();
  return DecodeCp932InPieces(bytes);
}

namespace {

// Appends up to one piece of the device to `buffer`, read straight into it; `eof` when nothing
// was left. The end is found by reading, not by the size, which some files (those of /proc,
// say) report as 0.
bool readMore(QIODevice &device, QByteArray &buffer, qsizetype piece, bool &eof, QString &error) {
  const qsizetype old = buffer.size();
  buffer.resize(old + piece);
  const qint64 got = device.read(buffer.data() + old, piece);
  buffer.resize(old + std::max<qint64>(got, 0));
  eof = got <= 0;
  if (got >= 0)
    return true;
  error = device.errorString();
  return false;
}

// Where a piece of UTF-8 may end without splitting a character: before the last byte that is
// not a continuation byte, looking at the final four bytes only.
qsizetype utf8Cut(const QByteArray &bytes, qsizetype start) {
  qsizetype i = bytes.size();
  for (int k = 0; k < 4 && i > start; ++k) {
    --i;
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
      return i;
  }
  return bytes.size();
}

struct Reading {
  QIODevice &device;
  qsizetype piece;
  QString &error;
  QByteArray text; // the decoded text as UTF-8

  // Appends, growing the text in place: an append beyond the room reserved would have Qt
  // allocate a larger block and copy the text into it, holding it twice for a moment.
  void append(QByteArrayView bytes) {
    if (text.size() + bytes.size() > text.capacity())
      text.reserve(text.size() + bytes.size() + text.size() / 4); // realloc, moved by pages
    text.append(bytes);
  }
};

// Reads the rest of the device behind `buffer` (the bytes read so far) as UTF-8 from `start`, in
// pieces cut between characters. Valid pieces are kept as they are; with `stopWhenInvalid` the
// first invalid byte ends the reading with `invalid` set, else invalid bytes become U+FFFD.
bool readUtf8(Reading &r, QByteArray buffer, qsizetype start, bool atEnd, bool stopWhenInvalid,
              bool &invalid) {
  QStringDecoder utf8(QStringConverter::Utf8, KeepFeff);
  QString scratch;
  invalid = false;
  for (;;) {
    const qsizetype cut = atEnd ? buffer.size() : utf8Cut(buffer, start);
    if (cut > start) {
      const QByteArrayView piece = QByteArrayView(buffer).sliced(start, cut - start);
      utf8.resetState();
      scratch.resize(utf8.requiredSpace(piece.size()));
      const QChar *end = utf8.appendToBuffer(scratch.data(), piece);
      if (!utf8.hasError()) {
        r.append(piece);
      } else {
        invalid = true;
        if (stopWhenInvalid)
          return true;
        r.append(QStringView(scratch.constData(), end - scratch.constData()).toUtf8());
      }
    }
    if (atEnd)
      return true;
    buffer.remove(0, std::max(cut, start));
    start = 0;
    if (!readMore(r.device, buffer, r.piece, atEnd, r.error))
      return false;
  }
}

// Reads UTF-16 from `start` of `buffer` on, in pieces of whole units that never end between the
// two halves of a pair.
bool readUtf16(Reading &r, QStringConverter::Encoding encoding, QByteArray buffer, qsizetype start,
               bool atEnd) {
  const bool little = encoding == QStringConverter::Utf16LE;
  for (;;) {
    qsizetype cut = buffer.size();
    if (!atEnd) {
      cut = start + ((buffer.size() - start) & ~qsizetype(1));
      if (cut - start >= 2) {
        const auto lo = static_cast<unsigned char>(buffer[cut - (little ? 2 : 1)]);
        const auto hi = static_cast<unsigned char>(buffer[cut - (little ? 1 : 2)]);
        if (QChar::isHighSurrogate(char16_t(hi << 8 | lo)))
          cut -= 2;
      }
    }
    if (cut > start)
      r.append(decodeUtf16(encoding, QByteArrayView(buffer).sliced(start, cut - start)).toUtf8());
    if (atEnd)
      return true;
    buffer.remove(0, std::max(cut, start));
    start = 0;
    if (!readMore(r.device, buffer, r.piece, atEnd, r.error))
      return false;
  }
}

// Reads the device from `origin` as CP932, in pieces cut before a byte below 0x40 (never the
// second byte of a character), so that the pieces decode exactly as the whole would.
bool readCp932(Reading &r, qint64 origin) {
  r.text.resize(0);
  // A double-byte character takes three bytes in UTF-8: room for half as much again.
  r.text.reserve(qsizetype(std::max<qint64>(r.device.size() - origin, 0)) * 3 / 2 + 64);
  if (!r.device.seek(origin)) {
    r.error = r.device.errorString();
    return false;
  }
  QByteArray buffer, utf8;
  qsizetype searched = 0; // bytes of `buffer` already known to hold no cut
  for (;;) {
    bool atEnd = false;
    if (!readMore(r.device, buffer, r.piece, atEnd, r.error))
      return false;
    qsizetype cut = atEnd ? buffer.size() : -1;
    for (qsizetype i = buffer.size() - 1; cut == -1 && i >= searched; --i)
      if (static_cast<unsigned char>(buffer[i]) < 0x40)
        cut = i;
    if (cut == -1) {
      searched = buffer.size();
      continue;
    }
    codec::cp932ToUtf8(QByteArrayView(buffer).first(cut), utf8);
    r.append(utf8);
    if (atEnd)
      return true;
    buffer.remove(0, cut);
    searched = 0;
  }
}

} // namespace

QString CsvNotTextReason(QByteArrayView utf8, QByteArrayView head) {
  // U+0000 is the byte 0 in UTF-8 and nothing else is.
  const qsizetype nul = utf8.indexOf('\0');
  if (nul >= 0) {
    // UTF-16 without its mark: its ASCII characters (at least the commas and line breaks, one
    // character in a few even in Japanese text) leave NULs on one side of the pairs of bytes and
    // never on the other. A stray NUL in a text file or the NULs of a program do not.
    head = head.first(std::min(head.size(), CsvSniffBytes));
    const qsizetype pairs = head.size() / 2;
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i + 1 < head.size(); i += 2) {
      even += head[i] == '\0';
      odd += head[i + 1] == '\0';
    }
    const qsizetype oneSide = std::max(even, odd);
    if (std::min(even, odd) == 0 && oneSide >= 4 && oneSide * 16 >= pairs &&
        !head.startsWith("\xFF\xFE") && !head.startsWith("\xFE\xFF"))
      return QStringLiteral("バイト順マークのないUTF-16です");
    // The line of the first NUL, counted as the lines are.
    qsizetype line = 1;
    for (qsizetype i = 0; i < nul; ++i)
      if (utf8[i] == '\n' || (utf8[i] == '\r' && !(i + 1 < nul && utf8[i + 1] == '\n')))
        ++line;
    return QStringLiteral("%1 行目にNUL文字があります").arg(line);
  }
  // Undecodable bytes became U+FFFD (EF BF BD); counted only when there are any at all.
  const qsizetype bad = codec::replacementCount(utf8);
  if (bad == 0)
    return {};
  qsizetype characters = 0;
  for (const char c : utf8)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (bad * 2 <= characters)
    return {};
  return QStringLiteral("%1 文字のうち %2 文字が文字にならないバイトです").arg(characters).arg(bad);
}

QString CsvNotTextMessage(const QString &path, const QString &reason) {
  return QStringLiteral("CSVファイルがテキストではありません。\r\nファイルを確認して下さい。\r\n") +
         path + QStringLiteral(": ") + reason;
}

QString CsvUnreadableMessage(const QString &path, const QString &reason) {
  return QStringLiteral("CSVファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") +
         path + QStringLiteral(": ") + reason;
}

namespace {

bool readCsvDevice(QIODevice &device, TCsvLines &lines, QString &error, qsizetype piece,
                   bool *notText);

// Takes `utf8` as the lines unless it is no text.
bool acceptText(QByteArray utf8, QByteArrayView head, TCsvLines &lines, QString &error,
                bool *notText) {
  const QString reason = CsvNotTextReason(utf8, head);
  if (!reason.isEmpty()) {
    error = reason;
    if (notText)
      *notText = true;
    return false;
  }
  lines.setUtf8(std::move(utf8));
  return true;
}

} // namespace

bool ReadCsvDevice(QIODevice &device, TCsvLines &lines, QString &error, qsizetype piece,
                   bool *notText) {
  // A file larger than the memory left fails here, where the caller can name the file, rather
  // than ending the program.
  try {
    return readCsvDevice(device, lines, error, piece, notText);
  } catch (const std::bad_alloc &) {
    lines.clear();
    error = QStringLiteral("メモリが足りません");
    if (notText)
      *notText = false;
    return false;
  }
}

namespace {

bool readCsvDevice(QIODevice &device, TCsvLines &lines, QString &error, qsizetype piece,
                   bool *notText) {
  lines.clear();
  if (notText)
    *notText = false;
  piece = std::max<qsizetype>(piece, 1);
  const qint64 origin = device.pos();
  QByteArray head;
  bool atEnd = false;
  // Enough for any mark and for telling UTF-16 without one, whatever the piece size.
  while (head.size() < CsvSniffBytes && !atEnd)
    if (!readMore(device, head, piece, atEnd, error))
      return false;
  const QByteArray sniff = head.first(std::min(head.size(), CsvSniffBytes));
  // A NUL outside UTF-16 refuses the file whatever follows (the first NUL is in this piece, and
  // the lines before it count alike in every other encoding): a file of gigabytes of binary is
  // refused from its first piece, not after reading it whole.
  const bool utf16 = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
  if (!utf16 && head.contains('\0'))
    return acceptText(head, sniff, lines, error, notText);

  if (device.isSequential()) { // cannot be read twice: taken whole
    const QByteArray rest = atEnd ? QByteArray() : device.readAll();
    return acceptText(DecodeCsvBytes(head + rest).toUtf8(), sniff, lines, error, notText);
  }
  Reading r{device, piece, error, {}};
  // Never more UTF-8 than bytes for files that are UTF-8, the usual kind; the others grow it.
  r.text.reserve(qsizetype(std::max<qint64>(device.size() - origin, 0)) + 64);
  bool ok = true;
  if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
    const auto encoding =
        head.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    ok = readUtf16(r, encoding, std::move(head), 2, atEnd);
  } else {
    const bool mark = head.startsWith("\xEF\xBB\xBF");
    bool invalid = false;
    ok = readUtf8(r, std::move(head), mark ? 3 : 0, atEnd, !mark, invalid);
    if (ok && invalid && !mark) // not UTF-8 after all: read again from the start as CP932
      ok = readCp932(r, origin);
  }
  if (!ok)
    return false;
  return acceptText(std::move(r.text), sniff, lines, error, notText);
}

} // namespace

bool ReadCsvLines(const QString &path, TCsvLines &lines, QString &error, qsizetype piece,
                  bool *notText) {
  lines.clear();
  // Linux has no mandatory share modes; another program writing the file meanwhile is not
  // prevented, the read simply takes the bytes present at that moment.
  QFile file(path);
  // Unbuffered: the pieces are large, and a buffer of the device's own would copy them once more.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    error = file.errorString();
    return false;
  }
  return ReadCsvDevice(file, lines, error, piece, notText);
}

QString CsvNotFileReason(const QString &path) {
  if (path.isEmpty())
    return {};
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  if (S_ISREG(st.st_mode))
    return {};
  if (S_ISDIR(st.st_mode))
    return QString::fromLocal8Bit(std::strerror(EISDIR));
  return QStringLiteral("通常のファイルではありません");
}

bool LoadCsvLines(const QString &path, TCsvLines &lines, QObject *parent, bool *notText) {
  // The stored sheet belongs to the stored file; another workbook opens on its first sheet.
  return LoadRecordLines(path, path == CsvName ? CsvSheet : QString(), lines, parent, notText);
}

bool LoadRecordLines(const QString &path, const QString &sheet, TCsvLines &lines, QObject *parent,
                     bool *notText) {
  QString error;
  bool binary = false;
  // A workbook or a vCard gives the lines a CSV file of its records would; a file that is none
  // of them is refused like a file that is no text (the choice of file is dropped).
  if (const RecordSourceKind kind = RecordSourceOfFile(path); kind != RecordSourceKind::Csv) {
    bool protectedFile = false;
    if (ReadRecordSource(kind, path, sheet, lines, error, &protectedFile))
      return true;
    if (notText)
      *notText = true;
    msgbox::warning(RecordSourceMessage(kind, path, error, protectedFile), parent);
    return false;
  }
  if (ReadCsvLines(path, lines, error, CsvReadPiece, &binary))
    return true;
  if (notText)
    *notText = binary;
  msgbox::warning(binary ? CsvNotTextMessage(path, error) : CsvUnreadableMessage(path, error),
                  parent);
  return false;
}

bool CsvFileExists(const QString &path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}
