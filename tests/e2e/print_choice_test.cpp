// Which records `zettora-print` prints: --only's lines, the ticks kept for the file by the
// address list, and the 喪中 rule, read back from the printed PDF.
#include "csv/CsvChoice.h"
#include "label/PrintCommand.h"
#include "pdftext.h"
#include "printrun.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "support/tempdir.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PrintChoiceTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString data() const { return root.filePath(QStringLiteral("data")); }
  QString pdfPath() const { return root.filePath(QStringLiteral("out.pdf")); }

  // 氏名 and 喪中 from a header line; the names print as item 1.
  void writeJob(const QString &csv) {
    DataFolder = data() + QStringLiteral("/");
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    CardFlds[1] = {
        QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 20, 20, 200, true};
    for (int n = 2; n <= CardFldCount; ++n)
      CardFlds[n].Visible = false;
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("住所録.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv.toUtf8()));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = true;
    CsvFsu = -1;
    ASSERT_TRUE(SaveCsvSettings());
    Printer()->setSpooler(std::make_shared<PdfSpooler>(
        std::make_shared<FormStore>(root.filePath(QStringLiteral("forms.json")))));
  }

  // The names printed, in the order pdftotext gives them.
  QStringList printedNames() const {
    const PdfText pdf = readPdfText(pdfPath());
    EXPECT_TRUE(pdf.ok) << pdf.error.toStdString();
    QStringList names;
    for (const PdfWord &w : pdf.words)
      if (w.text.startsWith(QStringLiteral("氏名")))
        names << w.text;
    names.sort();
    return names;
  }
};

const QString File = QStringLiteral("名前,喪中\r\n"
                                    "氏名A,\r\n"         // line 2
                                    "氏名B,○\r\n"        // line 3: in mourning
                                    "氏名C, \r\n"        // line 4: a blank is empty
                                    "氏名D,\r\n"         // line 5
                                    "氏名E,2026.5\r\n"); // line 6: in mourning

TEST_F(PrintChoiceTest, MourningRecordsAreLeftOutAndSaidSo) {
  writeJob(File);
  const PrintRun r = capturePrint({"--data-folder", data(), "--pdf", pdfPath()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(printedNames(), QStringList({"氏名A", "氏名C", "氏名D"}));
  EXPECT_TRUE(r.err.contains(QStringLiteral("喪中のため 2 件を印刷しません。")))
      << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("3 labels printed"))) << r.out.toStdString();
}

TEST_F(PrintChoiceTest, OnlyTheLinesGivenAndTickedPrint) {
  writeJob(File);
  // The address list's tick off for 氏名D.
  QString error;
  ASSERT_TRUE(WriteCsvTicks(CsvTicksPath(DataFolder, CsvName), {QByteArray("氏名D,")}, error))
      << error.toStdString();
  const PrintRun r =
      capturePrint({"--data-folder", data(), "--pdf", pdfPath(), "--only", "2-3,5-6"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(printedNames(), QStringList({"氏名A"}));
  EXPECT_TRUE(r.err.contains(QStringLiteral(
      "喪中のため 2 件、印刷しない設定のため 1 件、選択していないため 1 件を印刷しません。")))
      << r.err.toStdString();
}

TEST_F(PrintChoiceTest, BadLinesAreWrongUsage) {
  writeJob(File);
  for (const char *bad : {"", "0", "3-2", "a", "2-", "1,,2"}) {
    const PrintRun r = capturePrint({"--data-folder", data(), "--pdf", pdfPath(), "--only", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_TRUE(r.err.contains(QStringLiteral("--only"))) << bad;
  }
  EXPECT_FALSE(QFile::exists(pdfPath()));
}

} // namespace
