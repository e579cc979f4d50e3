#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "support/tempdir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QStringList allLines(const TCsvLines &lines) {
  QStringList out;
  for (qsizetype i = 0; i < lines.count(); ++i)
    out << lines.line(i).toString();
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
