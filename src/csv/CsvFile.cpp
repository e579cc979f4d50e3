#include "csv/CsvFile.h"

#include "platform/codec.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/mman.h>

void TCsvLines::clear() {
  text_.clear();
  spans_.clear();
}

void TCsvLines::setText(QString text) {
  text_ = std::move(text);
  spans_.clear();
  const QStringView all(text_);
  const qsizetype n = all.size();
  spans_.reserve(static_cast<size_t>(n / 40 + 16)); // a guess at the line count, saving regrowth
  // The next CR and LF are found with the library's vectorised search and reused until passed,
  // so the text is scanned about once whichever line ends it uses.
  qsizetype nextCr = all.indexOf(QChar(u'\r'));
  qsizetype nextLf = all.indexOf(QChar(u'\n'));
  qsizetype start = 0;
  while (start < n) {
    if (nextCr != -1 && nextCr < start)
      nextCr = all.indexOf(QChar(u'\r'), start);
    if (nextLf != -1 && nextLf < start)
      nextLf = all.indexOf(QChar(u'\n'), start);
    qsizetype end;
    if (nextCr == -1 && nextLf == -1)
      end = n;
    else if (nextCr == -1)
      end = nextLf;
    else if (nextLf == -1)
      end = nextCr;
    else
      end = std::min(nextCr, nextLf);
    spans_.push_back({start, end - start});
    if (end == n)
      break;
    start = end + 1;
    if (all[end] == QLatin1Char('\r') && start < n && all[start] == QLatin1Char('\n'))
      ++start;
  }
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
  QStringDecoder decode(encoding, QStringDecoder::Flag::Stateless);
  return replaceLoneSurrogates(decode(bytes));
}

} // namespace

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
  auto starts = [&](std::initializer_list<unsigned char> mark) {
    if (bytes.size() < static_cast<qsizetype>(mark.size()))
      return false;
    qsizetype i = 0;
    for (unsigned char b : mark)
      if (static_cast<unsigned char>(bytes[i++]) != b)
        return false;
    return true;
  };
  if (starts({0xEF, 0xBB, 0xBF}))
    return QString::fromUtf8(bytes.sliced(3));
  if (starts({0xFF, 0xFE}))
    return decodeUtf16(QStringConverter::Utf16LE, bytes.sliced(2));
  if (starts({0xFE, 0xFF}))
    return decodeUtf16(QStringConverter::Utf16BE, bytes.sliced(2));
  // One pass for the usual case: the UTF-8 decoder reports whether any byte was invalid, and
  // only then is the file taken as CP932 instead.
  QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  text = QString();
  return DecodeCp932InPieces(bytes);
}

namespace {

constexpr qsizetype ReadPiece = qsizetype(1) << 20;

bool readFailed(const QFile &file, QString &error) {
  if (file.error() == QFileDevice::NoError)
    return false;
  error = file.errorString();
  return true;
}

// Reserves room for `units` characters in `text`. A large file's text fills hundreds of
// megabytes of fresh memory, and taking it in 4 KiB pages makes the page faults cost as much as
// the decoding itself; huge pages, where the system offers them on request, take that away.
void reserveText(QString &text, qint64 units) {
  text.reserve(static_cast<qsizetype>(std::max<qint64>(units, 0)));
#ifdef MADV_HUGEPAGE
  constexpr quintptr Page = 4096;
  const auto begin = (reinterpret_cast<quintptr>(text.data()) + Page - 1) & ~(Page - 1);
  const auto end = (reinterpret_cast<quintptr>(text.data() + text.capacity())) & ~(Page - 1);
  if (end > begin + (quintptr(2) << 20))
    madvise(reinterpret_cast<void *>(begin), end - begin,
            MADV_HUGEPAGE); // a hint: failure is harmless
#endif
}

// Appends up to one piece of the file to `buffer`, read straight into it; `eof` when nothing
// was left. The end is found by reading, not by the file's size, which some files (those of
// /proc, say) report as 0.
bool readMore(QFile &file, QByteArray &buffer, bool &eof, QString &error) {
  const qsizetype old = buffer.size();
  buffer.resize(old + ReadPiece);
  const qint64 got = file.read(buffer.data() + old, ReadPiece);
  buffer.resize(old + std::max<qint64>(got, 0));
  eof = got <= 0;
  return !readFailed(file, error);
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

// Reads the rest of `file` behind `buffer` (the bytes read so far) as UTF-8 from `start`, in
// pieces cut between characters, so that the raw bytes never sit in memory whole. False on a read
// failure. `invalid` reports bytes that are no UTF-8; reading stops there when `stopWhenInvalid`.
bool readUtf8(QFile &file, QByteArray buffer, qsizetype start, bool stopWhenInvalid, QString &text,
              bool &invalid, QString &error) {
  // UTF-8 never needs more units than bytes; the slack covers the decoder's margin per piece.
  reserveText(text, file.size() - start + 64);
  QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
  invalid = false;
  bool atEnd = false;
  for (;;) {
    const qsizetype cut = atEnd ? buffer.size() : utf8Cut(buffer, start);
    if (cut > start) {
      // Decoded straight into the reserved text, without a temporary string.
      const QByteArrayView piece = QByteArrayView(buffer).sliced(start, cut - start);
      const qsizetype used = text.size();
      text.resize(used + utf8.requiredSpace(piece.size()));
      const QChar *end = utf8.appendToBuffer(text.data() + used, piece);
      text.resize(end - text.constData());
      invalid = invalid || utf8.hasError();
      if (invalid && stopWhenInvalid)
        return true;
    }
    if (atEnd)
      return true;
    buffer.remove(0, std::max(cut, start));
    start = 0;
    if (!readMore(file, buffer, atEnd, error))
      return false;
  }
}

// Reads all of `file` from its start as CP932, in pieces cut before a byte below 0x40 (never the
// second byte of a character), so that the pieces decode exactly as the whole would.
bool readCp932(QFile &file, QString &text, QString &error) {
  text = QString();
  if (!file.seek(0)) {
    error = file.errorString();
    return false;
  }
  reserveText(text, file.size()); // one unit per byte at most
  QByteArray buffer;
  qsizetype searched = 0; // bytes of `buffer` already known to hold no cut
  for (;;) {
    bool atEnd = false;
    if (!readMore(file, buffer, atEnd, error))
      return false;
    qsizetype cut = atEnd ? buffer.size() : -1;
    for (qsizetype i = buffer.size() - 1; cut == -1 && i >= searched; --i)
      if (static_cast<unsigned char>(buffer[i]) < 0x40)
        cut = i;
    if (cut == -1) {
      searched = buffer.size();
      continue;
    }
    text += codec::fromCp932(QByteArrayView(buffer).first(cut));
    if (atEnd)
      return true;
    buffer.remove(0, cut);
    searched = 0;
  }
}

} // namespace

bool ReadCsvLines(const QString &path, TCsvLines &lines, QString &error) {
  lines.clear();
  // Linux has no mandatory share modes; another program writing the file meanwhile is not
  // prevented, the read simply takes the bytes present at that moment.
  QFile file(path);
  // Unbuffered: the pieces are large, and a buffer of the device's own would copy them once more.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    error = file.errorString();
    return false;
  }
  QByteArray head;
  bool empty = false;
  if (!readMore(file, head, empty, error))
    return false;
  const bool utf8Mark = head.startsWith("\xEF\xBB\xBF");
  const bool utf16Mark = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
  QString text;
  if (!utf16Mark && !file.isSequential()) {
    bool invalid = false;
    if (!readUtf8(file, std::move(head), utf8Mark ? 3 : 0, !utf8Mark, text, invalid, error))
      return false;
    if (invalid && !utf8Mark) {
      // Not UTF-8 after all: the file is read again from its start as CP932.
      if (!readCp932(file, text, error))
        return false;
    }
  } else {
    const QByteArray bytes = head + file.readAll();
    if (readFailed(file, error))
      return false;
    head = QByteArray();
    text = DecodeCsvBytes(bytes);
  }
  file.close();
  lines.setText(std::move(text));
  return true;
}

bool LoadCsvLines(const QString &path, TCsvLines &lines, QWidget *parent) {
  QString error;
  if (ReadCsvLines(path, lines, error))
    return true;
  msgbox::warning(error, parent);
  return false;
}

bool CsvFileExists(const QString &path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}
