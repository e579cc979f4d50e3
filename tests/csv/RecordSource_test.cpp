/*
 * Checks that address records can come from a CSV file, an Excel workbook or a vCard file and
 * reach the rest of the program as the same TCsvLines. RecordSourceOf picks the kind from the
 * first bytes and the name, and LoadCsvLines reads the file or shows one message saying why it
 * cannot. The settings CsvName and CsvSheet choose the sheet, and the settings check and record
 * list work on the lines without knowing their source. Workbooks and vCards are only read, so
 * corrections are sent to a CSV file beside them. Messages are caught by a MessageScript, which
 * has to exist before the call that may show one.
 */
#include "csv/RecordSource.h"

#include "csv/CsvCheck.h"
#include "csv/CsvField.h"
#include "csv/CsvRecords.h"
#include "csv/VCardFile.h"
#include "platform/codec.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"
#include "support/workbookfiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// The records in the form each source has to produce. The first row is the header a vCard file
// gets, and the empty strings are what the second card does not have.
const QList<QStringList> Records = {
    VCardColumns(),
    {QStringLiteral("100-0005"), QStringLiteral("東京都千代田区丸の内1-1"), QStringLiteral("丸の内ビル 3F"),
     QStringLiteral("山田　太郎"), QStringLiteral("山田商事"), QStringLiteral("営業部"), QStringLiteral("課長"),
     QStringLiteral("ヤマダ　タロウ")},
    {QStringLiteral("060-0001"), QStringLiteral("北海道札幌市中央区北一条西"), QString(), QStringLiteral("佐藤　花子"),
     QString(), QString(), QString(), QStringLiteral("サトウ　ハナコ")},
};

// Joins without quoting, which is enough because no field in Records holds a comma, a quote or a
// line break.
QByteArray csvOf(const QList<QStringList> &rows) {
  QByteArray out;
  for (const QStringList &r : rows)
    out += r.join(u',').toUtf8() + "\r\n";
  return out;
}

// The same two people as cards. The address has to be put together from its parts, prefecture
// first, with the building kept apart as the second address field. The first name is written with
// an ordinary space in FN, yet must come out with a full-width one; the second card has no FN, so
// its name comes from N.
QByteArray vcardOf() {
  return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\n"
                        "X-PHONETIC-LAST-NAME:ヤマダ\r\nX-PHONETIC-FIRST-NAME:タロウ\r\n"
                        "ORG:山田商事;営業部\r\nTITLE:課長\r\n"
                        "ADR;TYPE=HOME:;丸の内ビル 3F;丸の内1-1;千代田区;東京都;100-0005;\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花子;;;\r\n"
                        "X-PHONETIC-LAST-NAME:サトウ\r\nX-PHONETIC-FIRST-NAME:ハナコ\r\n"
                        "ADR:;;北海道札幌市中央区北一条西;;;060-0001;\r\nEND:VCARD\r\n")
      .toUtf8();
}

// Line texts come without their line ends, so only the contents are compared.
QStringList linesOf(const TCsvLines &lines) {
  QStringList out;
  for (qsizetype i = 0; i < lines.count(); ++i)
    out << lines.line(i);
  return out;
}

TEST(RecordSource, TheSameRecordsFromEverySourceGiveTheSameLines) {
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("list.csv"));
  const QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
  const QString vcf = dir.filePath(QStringLiteral("list.vcf"));
  // A workbook under a .csv name, which must be recognised by its content.
  const QString zipNamedCsv = dir.filePath(QStringLiteral("saved-as.csv"));
  ASSERT_TRUE(writeBytes(csv, csvOf(Records)));
  ASSERT_TRUE(writeWorkbook(xlsx, textWorkbook({Records.begin(), Records.end()})));
  ASSERT_TRUE(writeWorkbook(zipNamedCsv, textWorkbook({Records.begin(), Records.end()})));
  ASSERT_TRUE(writeBytes(vcf, vcardOf()));
  MessageScript script;
  TCsvLines fromCsv;
  ASSERT_TRUE(LoadCsvLines(csv, fromCsv));
  // The header and two records. The cards hold no header of their own, so the vCard reader has to
  // add that row for the lists to match.
  ASSERT_EQ(fromCsv.count(), 3);
  for (const QString &path : {xlsx, vcf, zipNamedCsv}) {
    // Taken before loading, since a reader that rewrote the same bytes would show only in the
    // modification time.
    const QByteArray before = readBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    TCsvLines lines;
    EXPECT_TRUE(LoadCsvLines(path, lines)) << path.toStdString();
    EXPECT_EQ(linesOf(lines), linesOf(fromCsv)) << path.toStdString();
    // Only read: the file is as it was.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
  }
  EXPECT_TRUE(script.shown().isEmpty());
}

TEST(RecordSource, TheStoredSheetOfTheStoredWorkbook) {
  QTemporaryDir dir;
  TestWorkbook wb;
  // A sheet of one row with one text cell, so the line read tells which sheet it came from.
  auto one = [](const char *text) {
    return QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>") + text + "</t></is></c></row>";
  };
  // Both workbooks get the same two sheets, so only the path can make the results differ.
  wb.sheets = {{QStringLiteral("住所録"), one("first"), {}, {}}, {QStringLiteral("旧"), one("old"), {}, {}}};
  const QString stored = dir.filePath(QStringLiteral("stored.xlsx"));
  const QString other = dir.filePath(QStringLiteral("other.xlsx"));
  ASSERT_TRUE(writeWorkbook(stored, wb));
  ASSERT_TRUE(writeWorkbook(other, wb));
  // These settings are shared by the whole program and are put back at the end for the tests that
  // follow.
  const QString oldName = CsvName, oldSheet = CsvSheet;
  CsvName = stored;
  CsvSheet = QStringLiteral("旧");
  MessageScript script;
  TCsvLines lines;
  ASSERT_TRUE(LoadCsvLines(stored, lines));
  EXPECT_EQ(linesOf(lines), QStringList{QStringLiteral("old")});
  // The stored sheet belongs to the stored workbook only. This path is another one, so its first
  // sheet is read although it also has a 旧.
  ASSERT_TRUE(LoadCsvLines(other, lines));
  EXPECT_EQ(linesOf(lines), QStringList{QStringLiteral("first")});
  // A stored sheet that is gone is refused, with no falling back to the first one, and the message
  // lists the sheets there are.
  CsvSheet = QStringLiteral("無い");
  EXPECT_FALSE(LoadCsvLines(stored, lines));
  // The script has been listening since the first load, so this also shows that the two good loads
  // were silent.
  ASSERT_EQ(script.shown().size(), 1);
  EXPECT_TRUE(script.shown()[0].text.endsWith(stored + QStringLiteral(": シート「無い」がありません（あるシート: 住所録、旧）")))
      << script.shown()[0].text.toStdString();
  CsvName = oldName;
  CsvSheet = oldSheet;
}

TEST(RecordSource, CorrectionsGoToACsvBesideTheWorkbook) {
  QTemporaryDir dir;
  const QString xlsx = dir.filePath(QStringLiteral("住所録.xlsx"));
  const QString vcf = dir.filePath(QStringLiteral("連絡先.vcf"));
  const QString csv = dir.filePath(QStringLiteral("list.csv"));
  ASSERT_TRUE(writeWorkbook(xlsx, textWorkbook({{QStringLiteral("a")}})));
  ASSERT_TRUE(writeBytes(vcf, "BEGIN:VCARD\r\nFN:a\r\nEND:VCARD\r\n"));
  ASSERT_TRUE(writeBytes(csv, "a,b\r\n"));
  EXPECT_TRUE(RecordSourceIsReadOnly(xlsx));
  EXPECT_TRUE(RecordSourceIsReadOnly(vcf));
  EXPECT_FALSE(RecordSourceIsReadOnly(csv));
  EXPECT_EQ(CsvBesideRecordSource(xlsx), dir.filePath(QStringLiteral("住所録.csv")));
  EXPECT_EQ(CsvBesideRecordSource(vcf), dir.filePath(QStringLiteral("連絡先.csv")));
  // A workbook saved under the .csv name is no place for the corrections.
  ASSERT_TRUE(writeWorkbook(dir.filePath(QStringLiteral("住所録.csv")), textWorkbook({{QStringLiteral("a")}})));
  // 住所録.csv now holds a workbook, so .csv is added to the full name instead: 住所録.xlsx.csv.
  EXPECT_EQ(CsvBesideRecordSource(xlsx), xlsx + QStringLiteral(".csv"));
}

TEST(RecordSource, TheCheckAndTheRecordListReadAWorkbookAsTheirFile) {
  QTemporaryDir dir;
  // Copies in column B as numbers, one of them 0 (not printed); the header row is a header.
  TestWorkbook wb = textWorkbook({{QStringLiteral("氏名"), QStringLiteral("部数")}});
  // Raw sheet rows added after the header row. Row 4 has no cell in column B at all, which is
  // different from a 0.
  wb.sheets[0].sheetData += "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>山田</t></is></c>"
                            "<c r=\"B2\"><v>2</v></c></row>"
                            "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>佐藤</t></is></c>"
                            "<c r=\"B3\"><v>0</v></c></row>"
                            "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>鈴木</t></is></c></row>";
  const QString path = dir.filePath(QStringLiteral("list.xlsx"));
  ASSERT_TRUE(writeWorkbook(path, wb));
  const QString oldName = CsvName, oldSheet = CsvSheet;
  const bool oldHead = CsvHead;
  const int oldFsu = CsvFsu;
  const auto oldFld = CsvFld;
  CsvName = path;
  CsvSheet.clear();
  CsvHead = true;
  // Column 2 gives the number of copies, and below it item 1 is taken from column 1. Both count
  // from 1.
  CsvFsu = 2;
  CsvFld.fill(0);
  CsvFld[1] = 1;
  {
    MessageScript script;
    TCsvLines checked;
    // Besides checking, this hands over the lines it read, which then go by move into the record
    // list; checked is not to be used after that.
    ASSERT_TRUE(CheckCsvSettings(nullptr, &checked));
    EXPECT_TRUE(script.shown().isEmpty());
    TCsvRecordList records;
    LoadCsvRecords(records, std::move(checked));
    records.removeFirst(); // the header, as the designer's opening removes it
    // 山田 twice for its 2, 佐藤 not at all for its 0, and 鈴木 once because a missing number counts as
    // one: 2 + 0 + 1 = 3.
    ASSERT_EQ(records.count(), 3);
    EXPECT_EQ(GetCsvField(1, records.at(0)), QStringLiteral("山田"));
    EXPECT_EQ(GetCsvField(1, records.at(1)), QStringLiteral("山田"));
    EXPECT_EQ(GetCsvField(1, records.at(2)), QStringLiteral("鈴木"));
  }
  {
    // A mapping beyond the sheet's columns is refused as for a CSV file.
    CsvFld[2] = 3;
    // A new script, so that only this check's message is counted. The sheet has two columns and
    // item 2 asks for the third.
    MessageScript script;
    EXPECT_FALSE(CheckCsvSettings());
    ASSERT_EQ(script.shown().size(), 1);
    // The number in the message is that of the item, not of the column it pointed to.
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("設定された項目２位置が不正です。\r\n再設定してから実行して下さい。"));
  }
  CsvName = oldName;
  CsvSheet = oldSheet;
  CsvHead = oldHead;
  CsvFsu = oldFsu;
  CsvFld = oldFld;
}

TEST(RecordSource, KindByContentThenByName) {
  // The first bytes of a ZIP file and of a compound file, the containers of the newer and the
  // older Excel format.
  const QByteArray zip("PK\x03\x04", 4), compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // Content wins where it is clear: a ZIP is a workbook even as a.csv or a.xls. Otherwise the
  // extension decides, in either case of letters, even for an empty file. BEGIN:VCARD is found
  // after a byte order mark or a blank line, in small letters and in UTF-16. That last entry needs
  // its length, 2 + 11 × 2 = 24, because the string is full of zero bytes.
  const struct {
    const char *name;
    QByteArray head;
    RecordSourceKind kind;
  } cases[] = {
      {"a.csv", "a,b", RecordSourceKind::Csv},
      {"a.txt", "a,b", RecordSourceKind::Csv},
      {"a.csv", zip, RecordSourceKind::Xlsx},
      {"a.XLSX", "", RecordSourceKind::Xlsx},
      {"a.xlsm", "a,b", RecordSourceKind::Xlsx},
      {"a.xls", "a,b", RecordSourceKind::Xls},
      {"a", compound, RecordSourceKind::Xls},
      {"a.xls", zip, RecordSourceKind::Xlsx},
      {"a.vcf", "", RecordSourceKind::VCard},
      {"a.txt", "\xEF\xBB\xBF" "begin:vcard\r\n", RecordSourceKind::VCard},
      {"a.csv", "\r\nBEGIN:VCARD\r\n", RecordSourceKind::VCard},
      {"a.csv", QByteArray("\xFF\xFE" "B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0", 24), RecordSourceKind::VCard},
  };
  for (const auto &c : cases)
    EXPECT_EQ(RecordSourceOf(QString::fromLatin1(c.name), c.head), c.kind) << c.name << " " << c.head.toStdString();
}

TEST(RecordSource, RefusedFilesAreNamedWithTheReason) {
  QTemporaryDir dir;
  // Writes the file and gives back its path, so that the table below can create its files in
  // place. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
  auto file = [&](const char *name, const QByteArray &bytes) {
    const QString p = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(writeBytes(p, bytes));
    return p;
  };
  // Not a real encrypted workbook: the signature, zeros up to byte 512, then the name
  // EncryptedPackage in UTF-16LE. That name is what tells a password-protected file from an old
  // .xls, so the same bytes are tried under both extensions.
  QByteArray encrypted("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  encrypted += QByteArray(504, '\0');
  for (const char c : QByteArrayView("EncryptedPackage"))
    encrypted += QByteArray(1, c) + QByteArray(1, '\0');
  encrypted += QByteArray(1000, '\0');
  // The right signature with filler behind it, so the kind is recognised and the reading itself
  // fails.
  QByteArray brokenXls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  brokenXls += QByteArray(1000, '\x7F');
  const QString ExcelCheck = QStringLiteral("Excelファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n");
  const QString Password =
      QStringLiteral("Excelファイルを読み込めませんでした。\r\nパスワードを解除して保存してから指定して下さい。\r\n");
  const QString Xls = QStringLiteral("Excel 97-2003形式（.xls）のファイルを読み込めませんでした。\r\n"
                                     "Excelで「Excel ブック（*.xlsx）」として保存し直して下さい。\r\n");
  const QString VCard = QStringLiteral("vCardファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n");
  const struct {
    QString path;
    QString text;   // the fixed text, then the file
    QString reason; // the start of the reason
  } cases[] = {
      {file("text.xlsx", "a,b\r\n"), ExcelCheck, QStringLiteral("Excelのブックではありません（ZIP形式ではありません）")},
      {file("empty.xlsx", ""), ExcelCheck, QStringLiteral("空のファイルです")},
      {file("cut.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x')), ExcelCheck,
       QStringLiteral("ZIP形式として読めません")},
      {file("locked.xlsx", encrypted), Password, QStringLiteral("パスワードで保護されています")},
      {file("locked.xls", encrypted), Password, QStringLiteral("パスワードで保護されています")},
      {file("broken.xls", brokenXls), Xls, QString()},
      {file("text.xls", "<html></html>"), Xls, QStringLiteral("Excel 97-2003形式のブックではありません")},
      {file("empty.vcf", ""), VCard, QStringLiteral("vCardではありません（BEGIN:VCARD がありません）")},
      {file("cut.vcf", "BEGIN:VCARD\r\nN:a;b\r\n"), VCard,
       QStringLiteral("1 件目の連絡先が END:VCARD で終わっていません")},
  };
  // Nothing writes to this pipe, so a plain blocking open would wait for ever. The loader has to
  // see that it is no regular file before reading.
  const QString fifo = dir.filePath(QStringLiteral("pipe.vcf"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.xlsx"));
  ASSERT_TRUE(QDir().mkdir(folder));
  // Kept apart from the table because here the whole message is known and compared exactly. The
  // folder's reason is the system's own text for EISDIR, taken at run time so that the language
  // does not matter.
  const std::vector<std::tuple<QString, QString, QString>> special = {
      {fifo, VCard, QStringLiteral("通常のファイルではありません")},
      {folder, ExcelCheck, QString::fromLocal8Bit(std::strerror(EISDIR))},
  };
  for (const auto &[path, text, reason] : special) {
    MessageScript script;
    TCsvLines lines;
    EXPECT_FALSE(LoadCsvLines(path, lines));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, text + path + QStringLiteral(": ") + reason);
  }
  for (const auto &c : cases) {
    // A new script for each file, so the count of one message belongs to this file alone.
    MessageScript script;
    TCsvLines lines;
    bool notText = false;
    // On refusal the flag is set and the lines stay empty, so the caller is not left with part of
    // a file.
    EXPECT_FALSE(LoadCsvLines(c.path, lines, nullptr, &notText)) << c.path.toStdString();
    EXPECT_TRUE(notText);
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(script.shown().size(), 1) << c.path.toStdString();
    EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Warning);
    const QString text = script.shown()[0].text;
    const QString head = c.text + c.path + QStringLiteral(": ");
    // Only the start is compared, as more detail may follow the reason.
    EXPECT_TRUE(text.startsWith(head + c.reason)) << text.toStdString();
    // broken.xls has no expected reason, so the check above accepts whatever follows the path;
    // this one still requires something there.
    EXPECT_GT(text.size(), head.size()) << "a reason is given";
  }
}

} // namespace
