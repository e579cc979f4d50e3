#include "csv/CsvFileBlocks.h"

#include "csv/RecordSource.h"
#include "platform/codec.h"

#include <QHashFunctions>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

// The pieces the file is read in while it is indexed.
constexpr qsizetype ReadPiece = qsizetype(1) << 20;

size_t hashOf(QByteArrayView bytes) {
  return qHashBits(bytes.data(), size_t(bytes.size()), 0);
}

// Where a block that may end from `from` on ends: right after the first line end there (a CR
// LF pair kept whole); -1 when the bytes so far cannot tell (no line end yet, or a CR as the
// last byte read) and more are to come; the end of the bytes when there are no more.
qsizetype blockEnd(QByteArrayView bytes, qsizetype from, bool atEnd) {
  const char *p = bytes.data();
  const qsizetype n = bytes.size();
  if (from >= n)
    return atEnd ? n : -1;
  const void *lf = std::memchr(p + from, '\n', size_t(n - from));
  const qsizetype lfAt = lf ? static_cast<const char *>(lf) - p : n;
  if (const void *cr = std::memchr(p + from, '\r', size_t(lfAt - from))) {
    const qsizetype at = static_cast<const char *>(cr) - p;
    if (at + 1 < n)
      return p[at + 1] == '\n' ? at + 2 : at + 1;
    return atEnd ? n : -1; // a CR at the end of what was read: its LF may follow
  }
  if (lf)
    return lfAt + 1;
  return atEnd ? n : -1;
}

bool validUtf8(QByteArrayView bytes, QString &scratch) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
  scratch.resize(utf8.requiredSpace(bytes.size()));
  utf8.appendToBuffer(scratch.data(), bytes);
  return !utf8.hasError();
}

// True when the CP932 bytes decode without a byte that forms no character.
bool cleanCp932(QByteArrayView bytes, QByteArray &scratch) {
  codec::cp932ToUtf8(bytes, scratch);
  return codec::replacementCount(scratch) == 0;
}

} // namespace

QString CsvFileChanged::message() const {
  return CsvUnreadableMessage(path_, reason_);
}

std::shared_ptr<CsvFileBlocks> CsvFileBlocks::open(const QString &path, qsizetype blockBytes) {
  std::shared_ptr<CsvFileBlocks> blocks(new CsvFileBlocks(path));
  if (!blocks->index(std::max<qsizetype>(blockBytes, 1)))
    return nullptr;
  return blocks;
}

bool CsvFileBlocks::index(qsizetype blockBytes) {
  // Unbuffered: the blocks are read again one by one, and a buffer would only copy them.
  if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file_.isSequential())
    return false;
  struct stat st;
  if (::fstat(file_.handle(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  QByteArray buffer;
  qint64 offset = 0; // of buffer[0] in the file
  bool atEnd = false;
  const auto readMore = [&]() -> bool {
    const qsizetype old = buffer.size();
    buffer.resize(old + ReadPiece);
    const qint64 got = file_.read(buffer.data() + old, ReadPiece);
    buffer.resize(old + std::max<qint64>(got, 0));
    atEnd = got <= 0;
    return got >= 0;
  };
  while (buffer.size() < 3 && !atEnd)
    if (!readMore())
      return false;
  // UTF-16 is read whole: its line ends are pairs of bytes.
  if (buffer.startsWith("\xFF\xFE") || buffer.startsWith("\xFE\xFF"))
    return false;
  const bool mark = buffer.startsWith("\xEF\xBB\xBF");
  bool utf8 = true;
  // With no mark, the file is CP932 once a block is not UTF-8; the blocks before it are
  // checked as CP932 afterwards.
  qsizetype cp932From = -1;
  QString scratch;
  QByteArray decoded;
  qsizetype start = mark ? 3 : 0;
  qsizetype searched = 0; // bytes of `buffer` known to hold no line end that ends the block
  for (;;) {
    const qsizetype end = blockEnd(buffer, std::max(start + blockBytes, searched), atEnd);
    if (end < 0 || end - start > CsvLongestBlock) {
      if (buffer.size() - start > CsvLongestBlock)
        return false; // a line of many megabytes: held anyway, so read whole
      // Read on, keeping only the block begun (a long line may make it large).
      searched = buffer.size() - 1 - start; // a CR as the last byte is looked at again
      buffer.remove(0, start);
      offset += start;
      start = 0;
      if (!readMore())
        return false;
      continue;
    }
    searched = 0;
    const QByteArrayView bytes = QByteArrayView(buffer).sliced(start, end - start);
    if (!bytes.isEmpty()) {
      // A NUL (no text, or UTF-16 without its mark) and U+FFFD (bytes that form no character,
      // or the character itself) are the reading's to judge and say.
      if (bytes.contains('\0') || bytes.contains("\xEF\xBF\xBD"))
        return false;
      if (utf8 && !validUtf8(bytes, scratch)) {
        if (mark)
          return false; // marked UTF-8 with bytes that are none: mended by the reading
        utf8 = false;
        cp932From = qsizetype(blocks_.size());
      }
      if (!utf8 && !cleanCp932(bytes, decoded))
        return false;
      blocks_.push_back({offset + start, bytes.size(), lines_, hashOf(bytes)});
      lines_ += TCsvLines::lineCount(bytes);
    }
    if (end == buffer.size() && atEnd)
      break;
    start = end;
  }
  encoding_ = utf8 ? Encoding::Utf8 : Encoding::Cp932;
  for (qsizetype b = 0; b < cp932From; ++b) {
    const Block &block = blocks_[size_t(b)];
    QByteArray bytes(block.bytes, Qt::Uninitialized);
    if (!file_.seek(block.offset) || file_.read(bytes.data(), block.bytes) != block.bytes ||
        hashOf(bytes) != block.hash || !cleanCp932(bytes, decoded))
      return false;
  }
  blocks_.shrink_to_fit();
  return true;
}

const TCsvLines &CsvFileBlocks::decoded(qsizetype b) const {
  for (int k = 0; k < 2; ++k)
    if (kept_[k].block == b) {
      newest_ = k;
      return kept_[k].lines;
    }
  const Block &block = blocks_[size_t(b)];
  const QString path = file_.fileName();
  QByteArray bytes(block.bytes, Qt::Uninitialized);
  if (!file_.seek(block.offset))
    throw CsvFileChanged(path, file_.errorString());
  const qint64 got = file_.read(bytes.data(), block.bytes);
  if (got < 0)
    throw CsvFileChanged(path, file_.errorString());
  if (got != block.bytes || hashOf(bytes) != block.hash)
    throw CsvFileChanged(path, QStringLiteral("読み込んだ後でファイルが変更されました"));
  Decoded &slot = kept_[1 - newest_];
  slot.block = -1;
  if (encoding_ == Encoding::Cp932) {
    QByteArray utf8;
    codec::cp932ToUtf8(bytes, utf8);
    slot.lines.setUtf8(std::move(utf8));
  } else {
    slot.lines.setUtf8(std::move(bytes));
  }
  slot.block = b;
  newest_ = 1 - newest_;
  return slot.lines;
}

QByteArrayView CsvFileBlocks::utf8Line(qsizetype i) const {
  qsizetype b = kept_[newest_].block;
  const auto in = [this, i](qsizetype k) {
    return k >= 0 && blocks_[size_t(k)].firstLine <= i &&
           (size_t(k) + 1 == blocks_.size() || i < blocks_[size_t(k) + 1].firstLine);
  };
  if (!in(b)) // mostly the block of the line before
    b = qsizetype(std::upper_bound(
                      blocks_.begin(), blocks_.end(), i,
                      [](qsizetype line, const Block &block) { return line < block.firstLine; }) -
                  blocks_.begin()) -
        1;
  return decoded(b).utf8Line(i - blocks_[size_t(b)].firstLine);
}

qsizetype CsvFileBlocks::memoryUsed() const {
  return qsizetype(blocks_.capacity() * sizeof(Block)) + kept_[0].lines.memoryUsed() +
         kept_[1].lines.memoryUsed();
}

bool LoadCsvLinesAsNeeded(const QString &path, TCsvLines &lines, QObject *parent, bool *notText) {
  if (notText)
    *notText = false;
  if (RecordSourceOfFile(path) == RecordSourceKind::Csv) {
    try {
      if (std::shared_ptr<CsvFileBlocks> blocks = CsvFileBlocks::open(path)) {
        lines.setFileBlocks(std::move(blocks));
        return true;
      }
    } catch (const std::bad_alloc &) {
      // The reading below says so, with the file.
    }
  }
  return LoadCsvLines(path, lines, parent, notText);
}
