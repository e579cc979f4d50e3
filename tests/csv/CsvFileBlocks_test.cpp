#include "csv/CsvFileBlocks.h"

#include "csv/CsvFile.h"
#include "platform/codec.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QStringList allLines(const TCsvLines &lines) {
  QStringList out;
  for (qsizetype i = 0; i < lines.count(); ++i)
    out << lines.line(i);
  return out;
}

QByteArray cp932(const QString &text) {
  QByteArray bytes;
  EXPECT_TRUE(codec::toCp932(text, bytes));
  return bytes;
}

// The block sizes tried: a block of one byte ends after every line; the others cut the file at
// every place, a CR LF pair and a character of several bytes included.
constexpr qsizetype BlockSizes[] = {1, 2, 3, 5, 7, 13, 64, CsvBlockBytes};

struct FileCase {
  const char *what;
  QByteArray bytes;
};

// Files the blocks take: the lines are those the whole reading gives, for every block size.
std::vector<FileCase> takenFiles() {
  const QString japanese = QStringLiteral("〒100-0001,東京都千代田区千代田1-1,山田　太郎様\r\n"
                                          "060-0906,札幌市東区北六条東,ｶﾅ\r\n\r\n");
  QByteArray late = QByteArray(300, 'a') + "\n" + cp932(QStringLiteral("佐藤,ｱｲｳ\n"));
  return {
      {"empty", ""},
      {"a mark alone", "\xEF\xBB\xBF"},
      {"one line without an end", "a,b"},
      {"CR LF", "a,b\r\nc,d\r\n"},
      {"every line end", "a\r\nb\rc\nd\r\r\ne\n\rf"},
      {"lone CRs", "a\rb\r\rc\r"},
      {"empty lines", "\n\n\r\n\r\r"},
      {"a quoted break ends the line", "\"x\r\ny\",z\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + japanese.toUtf8()},
      {"UTF-8 with a U+FEFF after its mark", "\xEF\xBB\xBF\xEF\xBB\xBFx\n\xEF\xBB\xBFy"},
      {"UTF-8 without a mark", japanese.toUtf8()},
      {"CP932", cp932(japanese)},
      {"CP932 seen after many plain lines", late},
      {"CP932 without a last line end", cp932(QStringLiteral("一,二\r\n三,四"))},
  };
}

class CsvFileBlocksTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("住所録.csv")); }
};

TEST_F(CsvFileBlocksTest, LinesAreThoseOfTheWholeReadingForEveryBlockSize) {
  for (const FileCase &c : takenFiles()) {
    ASSERT_TRUE(writeBytes(path(), c.bytes));
    TCsvLines whole;
    QString error;
    ASSERT_TRUE(ReadCsvLines(path(), whole, error)) << c.what;
    const QStringList expected = allLines(whole);
    for (const qsizetype size : BlockSizes) {
      std::shared_ptr<CsvFileBlocks> blocks = CsvFileBlocks::open(path(), size);
      ASSERT_TRUE(blocks) << c.what << ", blocks of " << size;
      EXPECT_EQ(blocks->count(), whole.count()) << c.what << ", blocks of " << size;
      TCsvLines lines;
      lines.setFileBlocks(blocks);
      EXPECT_EQ(allLines(lines), expected) << c.what << ", blocks of " << size;
      for (qsizetype i = 0; i < whole.count(); ++i)
        ASSERT_EQ(lines.utf8Line(i), whole.utf8Line(i)) << c.what << ", line " << i;
      // Backwards too: a line of any block is found again.
      for (qsizetype i = whole.count() - 1; i >= 0; --i)
        ASSERT_EQ(lines.utf8Line(i), whole.utf8Line(i)) << c.what << ", line " << i;
    }
  }
}

TEST_F(CsvFileBlocksTest, EncodingIsTheWholeReadingsChoice) {
  ASSERT_TRUE(writeBytes(path(), QStringLiteral("東京,1\n").toUtf8()));
  EXPECT_EQ(CsvFileBlocks::open(path(), 1)->encoding(), CsvFileBlocks::Encoding::Utf8);
  // UTF-8 for the first lines, then a byte that is none: the file is CP932 from its start.
  ASSERT_TRUE(writeBytes(path(), "abc\n\xC3\xBF\n" + cp932(QStringLiteral("東京\n"))));
  const std::shared_ptr<CsvFileBlocks> blocks = CsvFileBlocks::open(path(), 1);
  ASSERT_TRUE(blocks);
  EXPECT_EQ(blocks->encoding(), CsvFileBlocks::Encoding::Cp932);
  TCsvLines lines;
  lines.setFileBlocks(blocks);
  EXPECT_EQ(allLines(lines), (QStringList{"abc", QStringLiteral("ﾃｿ"), QStringLiteral("東京")}));
}

// Files the reading judges or mends as a whole are left to it: the blocks decline them, and
// LoadCsvLinesAsNeeded gives what LoadCsvLines gives.
TEST_F(CsvFileBlocksTest, FilesTheReadingJudgesAreReadWhole) {
  QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  const FileCase cases[] = {
      {"UTF-16 with its mark", QByteArray(toUtf16(QStringLiteral("東京,1\r\n大阪,2\r\n")))},
      {"a NUL", QByteArray("a,b\nc\0d\n", 8)},
      {"a CP932 byte that forms no character", cp932(QStringLiteral("東京\n")) + "\x81\x20x\n"},
      // Valid UTF-8 at first, no CP932 character once the file turns out CP932 later.
      {"an early line that CP932 cannot read",
       "a\xC2\xA0\n" + QByteArray(200, 'b') + "\n" + cp932(QStringLiteral("東京\n"))},
      {"UTF-8 holding U+FFFD", "a\xEF\xBF\xBD,b\n"},
      {"marked UTF-8 with a byte that is none", "\xEF\xBB\xBF"
                                                "a\xFF,b\n"},
      // Held whole anyway: its blocks would save nothing.
      {"a line longer than the longest block",
       "a,b\n" + QByteArray(CsvLongestBlock + 1, 'x') + "\nc,d\n"},
  };
  for (const FileCase &c : cases) {
    ASSERT_TRUE(writeBytes(path(), c.bytes));
    EXPECT_FALSE(CsvFileBlocks::open(path(), 16)) << c.what;
    TCsvLines asNeeded, whole;
    bool binaryAsNeeded = false, binaryWhole = false;
    MessageScript boxesAsNeeded;
    const bool readAsNeeded = LoadCsvLinesAsNeeded(path(), asNeeded, nullptr, &binaryAsNeeded);
    const QStringList saidAsNeeded = boxesAsNeeded.texts();
    MessageScript boxesWhole;
    EXPECT_EQ(readAsNeeded, LoadCsvLines(path(), whole, nullptr, &binaryWhole)) << c.what;
    EXPECT_EQ(saidAsNeeded, boxesWhole.texts()) << c.what;
    EXPECT_EQ(binaryAsNeeded, binaryWhole) << c.what;
    EXPECT_EQ(allLines(asNeeded), allLines(whole)) << c.what;
  }
  EXPECT_FALSE(CsvFileBlocks::open(dir.filePath(QStringLiteral("ない.csv"))));
  EXPECT_FALSE(CsvFileBlocks::open(dir.path()));
}

// The point of the blocks: what is held does not grow with the file.
TEST_F(CsvFileBlocksTest, HoldsTheIndexAndTwoBlocksWhateverTheFileSize) {
  QByteArray bytes;
  for (int i = 0; i < 40000; ++i)
    bytes += cp932(QStringLiteral("100-0001,千代田区千代田%1,山田太郎%2\r\n").arg(i % 9).arg(i));
  ASSERT_GT(bytes.size(), 1500000);
  ASSERT_TRUE(writeBytes(path(), bytes));
  TCsvLines lines;
  ASSERT_TRUE(LoadCsvLinesAsNeeded(path(), lines));
  ASSERT_EQ(lines.count(), 40000);
  qsizetype most = 0;
  for (qsizetype i = 0; i < lines.count(); ++i) {
    ASSERT_EQ(lines.line(i),
              QStringLiteral("100-0001,千代田区千代田%1,山田太郎%2").arg(i % 9).arg(i));
    most = std::max(most, lines.memoryUsed());
  }
  // Two blocks decoded, each at most twice its bytes with its line starts, and the index.
  EXPECT_LE(most, 2 * 2 * CsvBlockBytes + 64 * 1024);
  TCsvLines whole;
  ASSERT_TRUE(LoadCsvLines(path(), whole));
  EXPECT_GT(whole.memoryUsed(), 5 * most);
}

// A line's view stays valid while lines of one further block are read (ASan would see a
// view into a freed block).
TEST_F(CsvFileBlocksTest, AViewOutlivesTheNextBlock) {
  ASSERT_TRUE(writeBytes(path(), "first line\nsecond line\nthird line\n"));
  TCsvLines lines;
  lines.setFileBlocks(CsvFileBlocks::open(path(), 1));
  const QByteArrayView first = lines.utf8Line(0);
  EXPECT_EQ(lines.utf8Line(1), QByteArrayView("second line"));
  EXPECT_EQ(first, QByteArrayView("first line"));
  const QByteArrayView second = lines.utf8Line(1);
  EXPECT_EQ(lines.utf8Line(2), QByteArrayView("third line"));
  EXPECT_EQ(second, QByteArrayView("second line"));
}

// A file changed in place after it was read (a line edited, the file cut short) is not printed
// from: reading a line of a changed block says so. (A file replaced by another under its name
// is read on as it was: the file stays open.)
TEST_F(CsvFileBlocksTest, AFileChangedAfterItWasReadIsSaid) {
  const QByteArray before = "100-0001,東京\n200-0002,大阪\n300-0003,名古屋\n";
  const struct {
    const char *what;
    QByteArray after;
  } changes[] = {
      {"a line changed in place", "100-0001,東京\n200-0002,大坂\n300-0003,名古屋\n"},
      {"cut short", "100-0001,東京\n200-0002"},
  };
  for (const auto &c : changes) {
    ASSERT_TRUE(writeBytes(path(), before));
    TCsvLines lines;
    lines.setFileBlocks(CsvFileBlocks::open(path(), 1));
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.line(0), QStringLiteral("100-0001,東京"));
    ASSERT_TRUE(writeBytes(path(), c.after));
    EXPECT_EQ(lines.line(0), QStringLiteral("100-0001,東京")) << c.what; // still held
    try {
      (void)lines.line(1);
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const CsvFileChanged &changed) {
      EXPECT_EQ(changed.path(), path());
      EXPECT_EQ(
          changed.message(),
          QStringLiteral("CSVファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") +
              path() + QStringLiteral(": 読み込んだ後でファイルが変更されました"))
          << c.what;
    }
  }
}

} // namespace
