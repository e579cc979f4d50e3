#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "platform/codec.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QStringList allLines(const TCsvLines &lines) {
  QStringList out;
  for (qsizetype i = 0; i < lines.count(); ++i)
    out << lines.line(i);
  return out;
}

TEST(CsvLines, LineEnds) {
  struct Case {
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {" a \t\r\n", {" a \t"}},
      {"\"x\ny\",z", {"\"x", "y\",z"}},
  };
  for (const Case &c : cases) {
    TCsvLines lines;
    lines.setText(c.text);
    EXPECT_EQ(allLines(lines), c.lines) << c.text.toStdString();
  }
}

// The text is held once, as UTF-8, and each line costs 4 bytes for its start.
TEST(CsvLines, TextOnceAndFourBytesALine) {
  TCsvLines empty;
  empty.setUtf8(QByteArray(100000, '\n'));
  ASSERT_EQ(empty.count(), 100000);
  EXPECT_EQ(empty.line(99999), QString());
  EXPECT_LE(empty.memoryUsed(), 100000 + 400000 + 64);

  QByteArray ascii;
  for (int i = 0; i < 1000; ++i)
    ascii += "abc,def\r\n";
  TCsvLines lines;
  lines.setUtf8(ascii);
  ASSERT_EQ(lines.count(), 1000);
  EXPECT_EQ(lines.line(999), QStringLiteral("abc,def"));
  EXPECT_EQ(lines.utf8Line(500), QByteArrayView("abc,def"));
  EXPECT_LE(lines.memoryUsed(), 9000 + 4000 + 64);
}

// Only the file's own first bytes are its mark: a U+FEFF later in the text is a character,
// wherever the reader's pieces happen to fall.
TEST(CsvFile, FeffAfterTheMarkIsTextForEveryPieceSize) {
  const QByteArray bom = "\xEF\xBB\xBF";
  const struct {
    const char *name;
    QByteArray bytes;
    QStringList lines;
  } files[] = {
      // (QStringLiteral: a char string that begins with the mark would lose it becoming a QString.)
      {"utf-8, marked",
       bom + "2,a\r\n" + bom + "3,b\r\n" + bom + bom + "x\r\n",
       {"2,a", QStringLiteral("\uFEFF3,b"), QStringLiteral("\uFEFF\uFEFFx")}},
      {"utf-8, mark twice", bom + bom + "3", {QStringLiteral("\uFEFF3")}},
      {"utf-8, unmarked", "1\n" + bom + "3\n", {"1", QStringLiteral("\uFEFF3")}},
      {"utf-16le",
       QByteArray("\xFF\xFE"
                  "1\0\r\0\n\0\xFF\xFE"
                  "3\0",
                  12),
       {"1", QStringLiteral("\uFEFF3")}},
      {"utf-16be, mark twice",
       QByteArray("\xFE\xFF\xFE\xFF\0"
                  "3",
                  6),
       {QStringLiteral("\uFEFF3")}},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("feff.csv");
  for (const auto &f : files) {
    ASSERT_TRUE(writeBytes(path, f.bytes));
    EXPECT_EQ(DecodeCsvBytes(f.bytes).split(QRegularExpression("\r\n|\n")).first(), f.lines[0])
        << f.name;
    for (qsizetype piece = 1; piece <= 16; ++piece) {
      TCsvLines lines;
      QString error;
      ASSERT_TRUE(ReadCsvLines(path, lines, error, piece)) << f.name;
      EXPECT_EQ(allLines(lines), f.lines) << f.name << ", piece " << piece;
    }
  }
}

// The same two lines in every encoding the reader accepts.
const QString JapaneseText = QStringLiteral("氏名,〒,住所\r\n山田,100-0001,\"東京都千代田区\"\r\n");

QByteArray encoded(QStringConverter::Encoding encoding) {
  QStringEncoder encode(encoding);
  return encode(JapaneseText);
}

TEST(CsvFile, EveryEncodingGivesTheSameFields) {
  const unsigned char cp932[] = {0x8e, 0x81, 0x96, 0xbc, 0x2c, 0x81, 0xa7, 0x2c, 0x8f, 0x5a,
                                 0x8f, 0x8a, 0x0d, 0x0a, 0x8e, 0x52, 0x93, 0x63, 0x2c, 0x31,
                                 0x30, 0x30, 0x2d, 0x30, 0x30, 0x30, 0x31, 0x2c, 0x22, 0x93,
                                 0x8c, 0x8b, 0x9e, 0x93, 0x73, 0x90, 0xe7, 0x91, 0xe3, 0x93,
                                 0x63, 0x8b, 0xe6, 0x22, 0x0d, 0x0a};
  const struct {
    const char *name;
    QByteArray bytes;
  } files[] = {
      {"utf8-bom", "\xEF\xBB\xBF" + encoded(QStringConverter::Utf8)},
      {"utf8", encoded(QStringConverter::Utf8)},
      {"cp932", QByteArray(reinterpret_cast<const char *>(cp932), sizeof cp932)},
      {"utf16le-bom", "\xFF\xFE" + encoded(QStringConverter::Utf16LE)},
      {"utf16be-bom", "\xFE\xFF" + encoded(QStringConverter::Utf16BE)},
  };
  QTemporaryDir dir;
  for (const auto &f : files) {
    const QString path = dir.filePath(QString::fromLatin1(f.name) + ".csv");
    ASSERT_TRUE(writeBytes(path, f.bytes));
    TCsvLines lines;
    QString error;
    ASSERT_TRUE(ReadCsvLines(path, lines, error)) << f.name;
    ASSERT_EQ(lines.count(), 2) << f.name;
    EXPECT_EQ(lines.line(0), QStringLiteral("氏名,〒,住所")) << f.name;
    EXPECT_EQ(GetCsvField(1, lines.line(1)), QStringLiteral("山田")) << f.name;
    EXPECT_EQ(GetCsvField(3, lines.line(1)), QStringLiteral("東京都千代田区")) << f.name;
  }
}

TEST(CsvFile, BrokenBytesBecomeReplacementCharacters) {
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {QByteArray("a,\x82", 3), QStringLiteral("a,\uFFFD")}, // CP932 lead byte cut off
      {QByteArray("\xFF\xFE"
                  "a\0,",
                  5),
       QStringLiteral("a\uFFFD")}, // odd UTF-16 length
      {QByteArray("\xEF\xBB\xBF"
                  "a\xFF",
                  5),
       QStringLiteral("a\uFFFD")},
      {QByteArray("\xFE\xFF\xD8\x00\0b", 6), QStringLiteral("\uFFFDb")},         // lone surrogate
      {QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6), QStringLiteral("\U0001F600")}, // a pair stays
  };
  for (const auto &c : cases)
    EXPECT_EQ(DecodeCsvBytes(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

// Without a mark: UTF-8 only when every byte sequence is valid UTF-8, else CP932, where a byte
// CP932 does not define (0x80) becomes one replacement character.
TEST(CsvFile, UnmarkedBytesAreUtf8OnlyWhenValid) {
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"plain ascii", QStringLiteral("plain ascii")},
      {"\xE6\xB0\x8F\xE5\x90\x8D", QStringLiteral("氏名")}, // valid UTF-8
      // Overlong forms: half-width katakana C0 (U+FF80), then the kanji E0 80 (U+70D9).
      {"\xC0\x80", QStringLiteral("\uFF80\uFFFD")},
      {"\xE0\x80\x80", QStringLiteral("\u70D9\uFFFD")},
      // A surrogate: the kanji ED A0 (U+605D); beyond U+10FFFF: the user-defined F4 90, 4 rows of
      // 188 after F0 40 (U+E000) plus 79 in its row, U+E33F.
      {"\xED\xA0\x80", QStringLiteral("\u605D\uFFFD")},
      {"\xF4\x90\x80\x80", QStringLiteral("\uE33F\uFFFD\uFFFD")},
      {"\xE3\x81", QStringLiteral("\u7E3A")},       // cut off as UTF-8, whole in CP932
      {"\x83\x5C\x95\x5C", QStringLiteral("ソ表")}, // CP932 with a 5C trail byte
  };
  for (const auto &c : cases)
    EXPECT_EQ(DecodeCsvBytes(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(CsvFile, Cp932PiecesDecodeAsTheWhole) {
  // Lead bytes before line feeds, cut-off characters and 5C trail bytes at every cut position.
  const QByteArray bytes("\x83\x5C\n\x82\n\x95\x5C,a\n\n\x82\xA0\x82", 15);
  for (qsizetype piece = 1; piece <= bytes.size() + 1; ++piece)
    EXPECT_EQ(DecodeCp932InPieces(bytes, piece), codec::fromCp932(bytes)) << piece;
  std::mt19937 random(7);
  QByteArray noise(4000, Qt::Uninitialized);
  for (char &c : noise)
    c = static_cast<char>(random() % 3 == 0 ? '\n' : random() % 256);
  EXPECT_EQ(DecodeCp932InPieces(noise, 64), codec::fromCp932(noise));
}

// Files larger than the reader's pieces read exactly as their bytes decode whole, whatever
// character straddles a piece's end.
TEST(CsvFile, LargeFilesReadAsTheirWholeBytes) {
  const QByteArray japanese = QStringLiteral("氏名あ,〒\r\n").toUtf8();
  QByteArray utf8;
  while (utf8.size() < 1'300'000)
    utf8 += japanese;
  const QByteArray oneLine = QByteArray(1'100'000, 'a') + "\xE3\x81\x82" + QByteArray(100'000, 'b');
  const QByteArray lateCp932 = QByteArray(1'200'000, ',') + "\x83\x5C\r\n\x95\x5C";
  const QByteArray lateInvalidWithMark = "\xEF\xBB\xBF" + QByteArray(1'100'000, 'x') + "\xFF";
  QByteArray cp932 = "a"; // puts the first piece's end inside a character
  while (cp932.size() < 1'300'000)
    cp932 += "\x83\x5C\x95\x5C\x82\xA0,\r\n";
  const QByteArray files[] = {utf8,
                              cp932,
                              cp932 + "\x82",
                              "\x82" + cp932,
                              "\xEF\xBB\xBF" + utf8,
                              oneLine,
                              lateCp932,
                              lateInvalidWithMark,
                              "\xFF\xFE" + QByteArray(1'100'002, 'a')};
  QTemporaryDir dir;
  for (const QByteArray &bytes : files) {
    const QString path = dir.filePath("big.csv");
    ASSERT_TRUE(writeBytes(path, bytes));
    TCsvLines read, expected;
    QString error;
    ASSERT_TRUE(ReadCsvLines(path, read, error));
    expected.setText(DecodeCsvBytes(bytes));
    ASSERT_EQ(read.count(), expected.count());
    qsizetype differing = 0;
    for (qsizetype i = 0; i < read.count(); ++i)
      differing += read.line(i) != expected.line(i);
    EXPECT_EQ(differing, 0);
  }
  EXPECT_TRUE(DecodeCsvBytes(lateCp932).endsWith(QStringLiteral("ソ\r\n表")));
  EXPECT_TRUE(DecodeCsvBytes(lateInvalidWithMark).endsWith(QStringLiteral("x\uFFFD")));
}

// Files of /proc report a size of 0; the reader goes by what the reads return.
TEST(CsvFile, FileWithoutAKnownSizeIsReadWhole) {
  const QString path = QStringLiteral("/proc/version");
  const QByteArray bytes = readBytes(path);
  ASSERT_FALSE(bytes.isEmpty());
  TCsvLines lines;
  QString error;
  ASSERT_TRUE(ReadCsvLines(path, lines, error));
  ASSERT_EQ(lines.count(), 1);
  EXPECT_EQ(lines.line(0), QString::fromUtf8(bytes).trimmed());
}

TEST(CsvFile, UnreadableFileGivesThePlatformText) {
  QTemporaryDir dir;
  TCsvLines lines;
  lines.setText(QStringLiteral("old"));
  QString error;
  // A folder cannot be read as a file, whoever runs the test.
  EXPECT_FALSE(ReadCsvLines(dir.path(), lines, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(lines.isEmpty());
  error.clear();
  EXPECT_FALSE(ReadCsvLines(dir.filePath("missing.csv"), lines, error));
  EXPECT_FALSE(error.isEmpty());
  // Opens, but the first read fails (nothing is mapped at address 0).
  error.clear();
  EXPECT_FALSE(ReadCsvLines(QStringLiteral("/proc/self/mem"), lines, error));
  EXPECT_FALSE(error.isEmpty());
}

// A device that counts the bytes the reader takes from it.
class CountingBuffer : public QBuffer {
public:
  using QBuffer::QBuffer;
  qint64 taken = 0;

protected:
  qint64 readData(char *data, qint64 max) override {
    const qint64 n = QBuffer::readData(data, max);
    taken += std::max<qint64>(n, 0);
    return n;
  }
};

// A file of binary is refused from its first piece, not after reading it whole (a file of
// gigabytes of NULs took minutes and as much memory).
TEST(CsvFile, BinaryIsRefusedFromItsFirstPiece) {
  const struct {
    const char *what;
    QByteArray head;
    QString reason;
  } cases[] = {
      {"NULs from the start", QByteArray(16, '\0'), QStringLiteral("1 行目にNUL文字があります")},
      {"a NUL on the third line", QByteArray("a,b\r\nc\rd\0", 10),
       QStringLiteral("3 行目にNUL文字があります")},
      {"CP932 before the NUL", QByteArray("\x82\xa0\n\x00", 4),
       QStringLiteral("2 行目にNUL文字があります")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = c.head;
    bytes.resize(64 << 20, '\0');
    CountingBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    TCsvLines lines;
    QString error;
    bool notText = false;
    EXPECT_FALSE(ReadCsvDevice(device, lines, error, CsvReadPiece, &notText));
    EXPECT_TRUE(notText);
    EXPECT_EQ(error, c.reason);
    EXPECT_LE(device.taken, 2 * CsvReadPiece);
    EXPECT_TRUE(lines.isEmpty());
  }
}

// A device whose reads run out of memory after the first piece, as a file larger than the
// memory left does.
class OutOfMemory : public QBuffer {
public:
  using QBuffer::QBuffer;

protected:
  qint64 readData(char *data, qint64 max) override {
    if (pos() >= CsvReadPiece)
      throw std::bad_alloc();
    return QBuffer::readData(data, max);
  }
};

TEST(CsvFile, RunningOutOfMemoryIsAFailureThatSaysSo) {
  QByteArray bytes;
  for (int i = 0; bytes.size() < 3 * CsvReadPiece; ++i)
    bytes += "山田,東京都\r\n";
  OutOfMemory device(&bytes);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  TCsvLines lines;
  lines.setText(QStringLiteral("old"));
  QString error;
  bool notText = true;
  EXPECT_FALSE(ReadCsvDevice(device, lines, error, CsvReadPiece, &notText));
  EXPECT_EQ(error, QStringLiteral("メモリが足りません"));
  EXPECT_FALSE(notText);
  EXPECT_TRUE(lines.isEmpty());
}

// What stands at a CSV file's name when it is no file: said with the system's reason.
TEST(CsvFile, WhatIsNotAFileIsSaidWhy) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.csv");
  ASSERT_TRUE(writeBytes(file, "x\r\n"));
  const QString fifo = dir.filePath("fifo.csv");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString loop = dir.filePath("loop.csv");
  ASSERT_TRUE(QFile::link(loop, loop));
  const QString notFile = QStringLiteral("通常のファイルではありません");
  const struct {
    QString path, reason;
  } cases[] = {
      {file, {}},
      {QString(), {}},
      {dir.filePath("missing.csv"), QString::fromLocal8Bit(std::strerror(ENOENT))},
      {dir.path(), QString::fromLocal8Bit(std::strerror(EISDIR))},
      {fifo, notFile},
      {QStringLiteral("/dev/null"), notFile},
      {loop, QString::fromLocal8Bit(std::strerror(ELOOP))},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CsvNotFileReason(c.path), c.reason) << c.path.toStdString();
}

TEST(CsvFile, ExistsMeansAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.csv");
  ASSERT_TRUE(writeBytes(path, ""));
  EXPECT_TRUE(CsvFileExists(path));
  EXPECT_FALSE(CsvFileExists(dir.path()));
  EXPECT_FALSE(CsvFileExists(dir.filePath("b.csv")));
  EXPECT_FALSE(CsvFileExists(QString()));
}

} // namespace
