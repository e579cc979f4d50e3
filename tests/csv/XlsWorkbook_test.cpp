/*
 * Has a Python script write a real .xls workbook into a temporary directory, then reads it back
 * directly with ReadXlsSheet and through the general ReadRecordSource. The tests cover choosing a
 * sheet, the text given for each kind of cell, recognition by content, and refusal of damaged
 * input. Each test makes its own workbook and stops if the script failed.
 */
#include "csv/XlsWorkbook.h"

#include "csv/RecordSource.h"

#include "support/tempdir.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The workbooks written by data/make-xls.py.
QString makeXls(const QTemporaryDir &dir) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZETTORA_MAKE_XLS), dir.path()});
  // An empty path reports failure, whether the script did not finish within 60 seconds or exited
  // with an error; callers assert on it before using the file.
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    return {};
  return dir.filePath(QStringLiteral("book.xls"));
}

TEST(XlsWorkbook, CellsOfTheFirstSheetOrTheOneNamed) {
  QTemporaryDir dir;
  const QString path = makeXls(dir);
  ASSERT_FALSE(path.isEmpty()) << "python3-xlwt did not write the workbook";
  TRecordRows rows;
  QString error;
  QStringList sheets;
  // An empty sheet name selects the first sheet; the names of all sheets come back through the
  // last argument.
  ASSERT_TRUE(ReadXlsSheet(path, {}, rows, error, &sheets)) << error.toStdString();
  EXPECT_EQ(sheets, (QStringList{QStringLiteral("住所録"), QStringLiteral("旧住所録")}));
  // FreeXL gives no number formats: numbers as General, a code kept as text keeps its zero.
  const TRecordRows expected = {
      {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("電話"),
       QStringLiteral("誕生日"), QStringLiteral("金額")},
      {QStringLiteral("山田　太郎"), QStringLiteral("1000005"), QStringLiteral("東京都千代田区丸の内1-1"),
       QStringLiteral("03-1234-5678"), QStringLiteral("1980/4/1"), QStringLiteral("1.5")},
      {QStringLiteral("佐藤　花子"), QStringLiteral("0600001"), QStringLiteral("北海道札幌市中央区北一条西"),
       QStringLiteral("9012345678"), QString(), QStringLiteral("-2")},
      {},
      {QStringLiteral("鈴木　一郎"), QString(), QStringLiteral("大阪府大阪市")},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r)
    EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;

  // rows still holds the five rows of the first sheet, so a count of 1 also shows that a read
  // replaces the old content.
  ASSERT_TRUE(ReadXlsSheet(path, QStringLiteral("旧住所録"), rows, error));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], QStringList{QStringLiteral("old")});
  EXPECT_FALSE(ReadXlsSheet(path, QStringLiteral("無い"), rows, error));
  EXPECT_EQ(error, QStringLiteral("シート「無い」がありません（あるシート: 住所録、旧住所録）"));
}

TEST(XlsWorkbook, AnXlsUnderAnotherNameIsReadByItsContent) {
  QTemporaryDir dir;
  const QString path = makeXls(dir);
  ASSERT_FALSE(path.isEmpty());
  const QString renamed = dir.filePath(QStringLiteral("book.xlsx"));
  ASSERT_TRUE(QFile::copy(path, renamed));
  TCsvLines lines;
  QString error;
  ASSERT_TRUE(ReadRecordSource(RecordSourceOfFile(renamed), renamed, {}, lines, error)) << error.toStdString();
  // The empty fourth row counts as a line, which keeps line numbers in step with the sheet's rows.
  ASSERT_EQ(lines.count(), 5);
  // line() counts from 0, so this is the sheet's third row. Its missing birthday leaves two commas
  // together and the amount stays in column six.
  EXPECT_EQ(lines.line(2), QStringLiteral("佐藤　花子,0600001,北海道札幌市中央区北一条西,9012345678,,-2"));
}

TEST(XlsWorkbook, BrokenFileRefusedWithTheReason) {
  QTemporaryDir dir;
  const QString path = makeXls(dir);
  ASSERT_FALSE(path.isEmpty());
  const QByteArray bytes = readBytes(path);
  const QString cut = dir.filePath(QStringLiteral("cut.xls"));
  ASSERT_TRUE(writeBytes(cut, bytes.first(700)));
  const QString text = dir.filePath(QStringLiteral("text.xls"));
  ASSERT_TRUE(writeBytes(text, "a,b\r\n"));
  // One file starts as a workbook and ends too early, the other is plain text under an .xls name.
  // Both must give a reason and leave no partial rows.
  for (const QString &p : {cut, text}) {
    TRecordRows rows;
    QString error;
    EXPECT_FALSE(ReadXlsSheet(p, {}, rows, error)) << p.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(rows.empty());
  }
}

} // namespace
