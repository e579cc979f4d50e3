/*
 * Checks the write-back of print history into a CSV file: the original is read, the edits for the
 * printed lines are worked out against it, and both go to the saver. Lookup of a column by its
 * header name is tested separately, as is the refusal of a file without a header.
 */
#include "csv/CsvHistory.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// The records printed get 「○」 in 「2027送」, made at the end when missing; every other line
// keeps its bytes, saved through the safe save.
TEST(CsvHistory, SentColumnAddedAndFilled) {
  struct Case {
    const char *name;
    QByteArray before;
    QByteArray want;
  };
  // C has one field of two, so it is padded to "C,,○" to put the mark in column 3, while unprinted
  // B gets no extra comma.
  const Case cases[] = {
      {"column missing", "氏名,住所\r\nA,東京\r\nB,\"大阪\"\r\nC\r\n",
       "氏名,住所,2027送\r\nA,東京,○\r\nB,\"大阪\"\r\nC,,○\r\n"},
      {"column there, quoted", "氏名,\"2027送\",メモ\nA,,x\nB,\"\",y\n",
       "氏名,\"2027送\",メモ\nA,○,x\nB,\"\",y\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_TRUE(writeBytes(path, c.before));
    TCsvOriginal original;
    QString error;
    ASSERT_TRUE(original.read(path, error));
    std::vector<CsvLineEdit> edits;
    const std::set<qsizetype> printed =
        original.count() == 4 ? std::set<qsizetype>{1, 3} : std::set<qsizetype>{1};
    ASSERT_TRUE(CsvHistoryEdits(original, CsvSentColumnName(2027), printed, edits, error));
    TCsvSaveBack saver;
    const CsvSaveResult r = saver.save(original, edits);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(readBytes(path), c.want);
  }
}

TEST(CsvHistory, ColumnNames) {
  EXPECT_EQ(CsvSentColumnName(2027), QStringLiteral("2027送"));
  EXPECT_EQ(CsvReceivedColumnName(2027), QStringLiteral("2027受"));
  // Columns count from 1 and blanks around a header name are ignored; 0 means no such column.
  EXPECT_EQ(CsvColumnNamed(u"a, 2027受 ,b", QStringLiteral("2027受")), 2);
  EXPECT_EQ(CsvColumnNamed(u"a,b", QStringLiteral("2027受")), 0);
}

TEST(CsvHistory, AnEmptyFileHasNoHeaderToAddTo) {
  TCsvOriginal original;
  original.setBytes(QStringLiteral("a.csv"), {});
  std::vector<CsvLineEdit> edits;
  QString error;
  EXPECT_FALSE(CsvHistoryEdits(original, CsvSentColumnName(2027), {}, edits, error));
  EXPECT_FALSE(error.isEmpty());
}

} // namespace
