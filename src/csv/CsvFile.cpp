#include "csv/CsvFile.h"

#include "platform/codec.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

void TCsvLines::clear() {
  text_.clear();
  spans_.clear();
}

void TCsvLines::setText(QString text) {
  text_ = std::move(text);
  spans_.clear();
  const QStringView all(text_);
  const qsizetype n = all.size();
  // The next CR and LF are found with the library's vectorised search and reused until passed,
  // so the text is scanned about once whichever line ends it uses.
  qsizetype nextCr = all.indexOf(QLatin1Char('\r'));
  qsizetype nextLf = all.indexOf(QLatin1Char('\n'));
  qsizetype start = 0;
  while (start < n) {
    if (nextCr != -1 && nextCr < start)
      nextCr = all.indexOf(QLatin1Char('\r'), start);
    if (nextLf != -1 && nextLf < start)
      nextLf = all.indexOf(QLatin1Char('\n'), start);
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
  return codec::fromUtf8OrCp932(bytes);
}

bool ReadCsvLines(const QString &path, TCsvLines &lines, QString &error) {
  lines.clear();
  // Linux has no mandatory share modes; another program writing the file meanwhile is not
  // prevented, the read simply takes the bytes present at that moment.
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
  file.close();
  QString text = DecodeCsvBytes(bytes);
  bytes = QByteArray(); // the raw bytes go before the lines are indexed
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
