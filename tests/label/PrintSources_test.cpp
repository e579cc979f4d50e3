// The first two lines of a CSV file as the mapping by name reads them, from every kind of file
// the reading takes.
#include "label/PrintSources.h"

#include "platform/codec.h"
#include "support/tempdir.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Converts test text to CP932. The failure check is an EXPECT because an ASSERT returns nothing
// and so cannot stand in a function that returns bytes; a failed conversion is reported and the
// case still runs.
QByteArray cp932(const QString &text) {
  QByteArray bytes;
  EXPECT_TRUE(codec::toCp932(text, bytes));
  return bytes;
}

} // namespace

TEST(PrintSources, FirstLinesOfEveryKindOfFile) {
  const QString text =
      QStringLiteral("郵便番号, 住所 ,氏名\r\n100-0001,東京都千代田区,山田　太郎\r\n"
                     "060-0906,札幌市東区,佐藤\r\n");
  const QStringList header = {QStringLiteral("郵便番号"), QStringLiteral("住所"),
                              QStringLiteral("氏名")};
  const QStringList record = {QStringLiteral("100-0001"), QStringLiteral("東京都千代田区"),
                              QStringLiteral("山田　太郎")};
  QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  const struct {
    const char *what;
    QByteArray bytes;
    // Empty for the file that holds a header alone: firstLines still succeeds there and leaves the
    // second list without fields.
    QStringList second;
  } cases[] = {
      {"CP932", cp932(text), record},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), record},
      {"UTF-16 with its mark", QByteArray(toUtf16(text)), record},
      {"a header alone, without its line end", cp932(text.left(text.indexOf(u'\r'))), {}},
      // The header line longer than the blocks the file is read in.
      {"a long first line",
       cp932(QStringLiteral("郵便番号, 住所 ,氏名") + QString(70000, u' ') + u'\n') +
           cp932(text.mid(text.indexOf(u'\n') + 1)),
       record},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("住所録.csv"));
  // Each case overwrites the same file, so the lists are declared anew inside the loop and cannot
  // carry fields over from the case before.
  for (const auto &c : cases) {
    ASSERT_TRUE(writeBytes(path, c.bytes));
    QStringList first, second;
    ASSERT_TRUE(printsources::firstLines(path, first, second)) << c.what;
    EXPECT_EQ(first, header) << c.what;
    EXPECT_EQ(second, c.second) << c.what;
  }
  // A file without a single byte has no first line and is refused, the same answer as for a path
  // where no file exists.
  ASSERT_TRUE(writeBytes(path, ""));
  QStringList first, second;
  EXPECT_FALSE(printsources::firstLines(path, first, second));
  EXPECT_FALSE(printsources::firstLines(dir.filePath(QStringLiteral("ない.csv")), first, second));
}
