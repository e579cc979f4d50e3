// The same addresses kept as a CSV file, an Excel workbook and a phone's vCard export print the
// same labels through zettora-print, with CsvName set to the workbook or the vCard itself; a
// workbook that cannot be read is refused with the message and nothing is printed.
#include "pdftext.h"
#include "settings/PostComonU.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"
#include "support/workbookfiles.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The columns of a vCard's records, and two people in them.
const std::vector<QStringList> Rows = {
    {QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"), QStringLiteral("氏名"),
     QStringLiteral("会社名"), QStringLiteral("部署"), QStringLiteral("役職"), QStringLiteral("ヨミ")},
    {QStringLiteral("100-0005"), QStringLiteral("東京都千代田区丸の内1-1"), QStringLiteral("丸の内ビル3F"),
     QStringLiteral("山田　太郎"), QStringLiteral("山田商事"), QStringLiteral("営業部"), QString(),
     QStringLiteral("ヤマダ　タロウ")},
    {QStringLiteral("060-0001"), QStringLiteral("北海道札幌市中央区北一条西"), QString(),
     QStringLiteral("佐藤　花子"), QString(), QString(), QString(), QStringLiteral("サトウ　ハナコ")},
};

class RecordSources : public PdfJobTest {
protected:
  void SetUp() override {
    PdfJobTest::SetUp();
    CsvFld.fill(-1);
    for (int n = 1; n <= CardFldCount; ++n)
      CardFlds[n].Visible = false;
    // 郵便番号, 住所1, 住所2, 氏名 and 会社名 across, one below the other.
    const int columns[] = {1, 2, 3, 4, 5};
    for (int n = 1; n <= 5; ++n) {
      CardFlds[n] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 10 + 22 * (n - 1), 10,
                     250, true};
      CardFlds[n].RoleSet = true;
      CardFlds[n].RoleColumn = columns[n - 1];
      CsvFld[n] = columns[n - 1];
    }
    CsvHead = true;
    CsvFsu = -1;
  }
  // Prints the file as the job's CsvName; the words of the PDF, or empty after a failure.
  int print(const QString &file, QList<PdfWord> *words, QString *err) {
    CsvName = file;
    EXPECT_TRUE(SaveLabelSettings());
    EXPECT_TRUE(SaveCsvSettings());
    QFile::remove(pdf());
    QProcess p;
    p.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
            {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()});
    if (!p.waitForFinished(300000))
      return -1;
    *err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitCode() == 0) {
      const PdfText text = readPdfText(pdf());
      EXPECT_TRUE(text.ok) << text.error.toStdString();
      *words = text.words;
    }
    return p.exitCode();
  }
};

QByteArray csvOf(const std::vector<QStringList> &rows) {
  QByteArray out;
  for (const QStringList &r : rows)
    out += r.join(u',').toUtf8() + "\r\n";
  return out;
}

// A phone's export of the same two people: the first as 3.0 with a work address before the home
// one, the second as 2.1 with its address in quoted-printable over two lines.
QByteArray vcardOf() {
  return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\n"
                        "X-PHONETIC-LAST-NAME:ヤマダ\r\nX-PHONETIC-FIRST-NAME:タロウ\r\nORG:山田商事;営業部\r\n"
                        "ADR;TYPE=WORK:;;大手町1-1;千代田区;東京都;100-0004;\r\n"
                        "ADR;TYPE=HOME:;丸の内ビル3F;丸の内1-1;千代田区;東京都;100-0005;\r\nEND:VCARD\r\n")
             .toUtf8() +
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8:" + QStringLiteral("佐藤;花子").toUtf8() +
         "\r\nX-PHONETIC-LAST-NAME:" + QStringLiteral("サトウ").toUtf8() + "\r\nX-PHONETIC-FIRST-NAME:" +
         QStringLiteral("ハナコ").toUtf8() +
         "\r\nADR;HOME;ENCODING=QUOTED-PRINTABLE:;;=E5=8C=97=E6=B5=B7=E9=81=93=E6=9C=AD=E5=B9=8C=E5=B8=82=\r\n"
         "=E4=B8=AD=E5=A4=AE=E5=8C=BA=E5=8C=97=E4=B8=80=E6=9D=A1=E8=A5=BF;;;060-0001;\r\nEND:VCARD\r\n";
}

QStringList placed(const QList<PdfWord> &words) {
  QStringList out;
  for (const PdfWord &w : words)
    out << QStringLiteral("%1 %2 %3 %4").arg(w.text).arg(w.page).arg(qRound(w.box.left())).arg(qRound(w.box.top()));
  return out;
}

} // namespace

TEST_F(RecordSources, CsvWorkbookAndVCardPrintTheSameLabels) {
  const QString csv = root.filePath(QStringLiteral("list.csv"));
  const QString xlsx = root.filePath(QStringLiteral("list.xlsx"));
  const QString vcf = root.filePath(QStringLiteral("list.vcf"));
  ASSERT_TRUE(writeBytes(csv, csvOf(Rows)));
  // The postal codes in the workbook are numbers under the format 000-0000, as typed in Excel.
  TestWorkbook wb = textWorkbook(Rows);
  wb.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"000-0000\"/>";
  wb.xfFormats = {0, 164};
  wb.sheets[0].sheetData.replace("<c r=\"A2\" t=\"inlineStr\"><is><t>100-0005</t></is></c>",
                                 "<c r=\"A2\" s=\"1\"><v>1000005</v></c>");
  wb.sheets[0].sheetData.replace("<c r=\"A3\" t=\"inlineStr\"><is><t>060-0001</t></is></c>",
                                 "<c r=\"A3\" s=\"1\"><v>600001</v></c>");
  ASSERT_TRUE(wb.sheets[0].sheetData.contains("<v>600001</v>"));
  ASSERT_TRUE(writeWorkbook(xlsx, wb));
  ASSERT_TRUE(writeBytes(vcf, vcardOf()));
  const QByteArray workbookBytes = readBytes(xlsx), vcardBytes = readBytes(vcf);

  QList<PdfWord> fromCsv, fromXlsx, fromVcf;
  QString err;
  ASSERT_EQ(print(csv, &fromCsv, &err), 0) << err.toStdString();
  ASSERT_EQ(print(xlsx, &fromXlsx, &err), 0) << err.toStdString();
  ASSERT_EQ(print(vcf, &fromVcf, &err), 0) << err.toStdString();
  for (const char16_t *word : {u"100-0005", u"060-0001", u"東京都千代田区丸の内1-1", u"丸の内ビル3F",
                               u"北海道札幌市中央区北一条西", u"山田", u"佐藤", u"山田商事"})
    ASSERT_TRUE(std::any_of(fromCsv.begin(), fromCsv.end(),
                            [&](const PdfWord &w) { return w.text == QString::fromUtf16(word); }))
        << QString::fromUtf16(word).toStdString();
  EXPECT_EQ(placed(fromXlsx), placed(fromCsv));
  EXPECT_EQ(placed(fromVcf), placed(fromCsv));
  // Read, never written.
  EXPECT_EQ(readBytes(xlsx), workbookBytes);
  EXPECT_EQ(readBytes(vcf), vcardBytes);
}

TEST_F(RecordSources, AnUnreadableWorkbookIsRefusedWithItsReason) {
  const QString locked = root.filePath(QStringLiteral("locked.xlsx"));
  QByteArray encrypted("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  encrypted += QByteArray(504, '\0');
  for (const char c : QByteArrayView("EncryptedPackage"))
    encrypted += QByteArray(1, c) + QByteArray(1, '\0');
  ASSERT_TRUE(writeBytes(locked, encrypted));
  const QString text = root.filePath(QStringLiteral("text.xlsx"));
  ASSERT_TRUE(writeBytes(text, "a,b\r\n"));
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {locked, QStringLiteral("Excelファイルを読み込めませんでした。\r\nパスワードを解除して保存してから指定して下さい。\r\n") +
                   locked + QStringLiteral(": パスワードで保護されています")},
      {text, QStringLiteral("Excelファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") + text +
                 QStringLiteral(": Excelのブックではありません（ZIP形式ではありません）")},
  };
  for (const auto &c : cases) {
    QList<PdfWord> words;
    QString err;
    EXPECT_EQ(print(c.path, &words, &err), 1);
    // Standard error has the box's lines one to a line.
    EXPECT_TRUE(err.contains(QString(c.message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))
        << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
  }
}

TEST_F(RecordSources, APdfNamedAsTheWorkbookIsRefused) {
  const QString xlsx = root.filePath(QStringLiteral("list.xlsx"));
  ASSERT_TRUE(writeWorkbook(xlsx, textWorkbook(Rows)));
  const QByteArray before = readBytes(xlsx);
  CsvName = xlsx;
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
  QProcess p;
  p.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
          {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), xlsx});
  ASSERT_TRUE(p.waitForFinished(300000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("入力ファイルと同じです")));
  EXPECT_EQ(readBytes(xlsx), before);
}

// An address program's export kept as a workbook of two sheets, printed with --csv and the ready
// postcard layout: the sheet the settings choose is read, its header mapped by name, 姓 and 名
// printed as one name, one character's cell apart; the workbook never written.
TEST_F(RecordSources, AWorkbookExportsNamesArePrintedJoinedFromTheChosenSheet) {
  const QString xlsx = root.filePath(QStringLiteral("export.xlsx"));
  TestWorkbook wb = textWorkbook({{QStringLiteral("メモ")}, {QStringLiteral("古い一覧")}});
  wb.sheets[0].name = QStringLiteral("はじめに");
  wb.sheets.push_back(
      {QStringLiteral("住所録"),
       textWorkbook({{QStringLiteral("姓"), QStringLiteral("名"), QStringLiteral("自宅〒"),
                      QStringLiteral("自宅住所1")},
                     {QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("100-0005"),
                      QStringLiteral("東京都千代田区丸の内")}})
           .sheets[0]
           .sheetData,
       {},
       {}});
  ASSERT_TRUE(writeWorkbook(xlsx, wb));
  const QByteArray before = readBytes(xlsx);
  CsvName = xlsx;
  CsvSheet = QStringLiteral("住所録");
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
  QFile::remove(pdf());
  QProcess p;
  p.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
          {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--csv"), xlsx, QStringLiteral("--layout"),
           QStringLiteral("はがき宛名（縦書き）"), QStringLiteral("--pdf"), pdf()});
  ASSERT_TRUE(p.waitForFinished(300000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 1);
  const PdfWord *family = text.find(QStringLiteral("山田"));
  const PdfWord *given = text.find(QStringLiteral("太郎"));
  ASSERT_NE(family, nullptr);
  ASSERT_NE(given, nullptr);
  EXPECT_NE(text.find(QStringLiteral("東京都千代田区丸の内")), nullptr);
  // One column: the given name below the family name after one cell's gap.
  EXPECT_NEAR(given->box.left(), family->box.left(), 1);
  const double cell = family->box.height() / 2;
  EXPECT_NEAR(given->box.top() - family->box.bottom(), cell, cell * 0.25);
  EXPECT_EQ(readBytes(xlsx), before);
}
