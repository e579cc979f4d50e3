// The label job end to end: settings and a Japanese CSV on disk, the headless print command,
// a private CUPS queue (and the built-in PDF printer), and the printed PDF measured with
// pdftotext: every item must start within 0.2 mm of where the sheet geometry puts it.
#include "app/PostComonU.h"
#include "designer/LabelGeometry.h"
#include "designer/PrintCommand.h"
#include "platform/printerobject.h"
#include "platform/spooler_system.h"
#include "printer/plSetPrinter.h"
#include "privatecups.h"
#include "support/tempdir.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

struct Word {
  int page;
  QString text;
  double x, y; // top-left, millimetres
};
struct Pdf {
  QList<QSizeF> pages; // millimetres
  QList<Word> words;
};

constexpr double MmPerPoint = 25.4 / 72;

Pdf measure(const QString &path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  Pdf pdf;
  static const QRegularExpression page(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
  int pageIndex = 0;
  for (const QString &line : html.split(u'\n')) {
    if (const auto m = page.match(line); m.hasMatch()) {
      pdf.pages.append(QSizeF(m.captured(1).toDouble() * MmPerPoint,
                              m.captured(2).toDouble() * MmPerPoint));
      pageIndex = int(pdf.pages.size());
    } else if (const auto w = word.match(line); w.hasMatch()) {
      pdf.words.append({pageIndex, w.captured(3), w.captured(1).toDouble() * MmPerPoint,
                        w.captured(2).toDouble() * MmPerPoint});
    }
  }
  return pdf;
}

int run(const QStringList &args, QString *errText = nullptr) {
  QString out, err;
  QTextStream o(&out), e(&err);
  const int status = runPrintCommand(QStringList{QStringLiteral("zettora-print")} + args, o, e);
  o.flush();
  e.flush();
  if (errText)
    *errText = err;
  return status;
}

class PrintCommandTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString data() const { return root.filePath(QStringLiteral("data")); }

  // Items 1 and 2 horizontal at card pixels (20, 20) and (20, 60); a 2 x 6 sheet with the
  // default margins; offsets -1.5 mm across and 2.0 mm down; `records` Japanese records.
  void writeJob(int records) {
    DataFolder = data() + QStringLiteral("/");
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    CardFlds[1] = {QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 20, 20, 200, true};
    CardFlds[2] = {QStringLiteral("ＭＳ 明朝"), 10, false, false, false, false, 0, 60, 20, 200, true};
    PaperLeft = -1.5;
    PaperTop = 2.0;
    ASSERT_TRUE(SaveLabelSettings());
    QByteArray csv;
    for (int i = 0; i < records; ++i)
      csv += QStringLiteral("氏名%1,東京都%1\r\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    CsvName = root.filePath(QStringLiteral("住所録.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }

  // Every record's two items must stand where the sheet puts them, offsets included.
  void expectPlacement(const Pdf &pdf, int records, int startRow, int startCol) {
    const labelgeo::Sheet sheet{2, 6, 100, 100, 80, 80, 0, 0};
    const int skip = labelgeo::skippedLabels(sheet, startRow, startCol);
    ASSERT_EQ(pdf.pages.size(), labelgeo::pageCount(sheet, skip, records));
    for (int i = 0; i < records; ++i) {
      const int at = skip + i, page = at / 12 + 1, row = at % 12 / 2 + 1, col = at % 2 + 1;
      const double x0 = (labelgeo::labelX(sheet, 970, col) - 15) / 10.0;
      const double y0 = (labelgeo::labelY(sheet, 462, row) + 20) / 10.0;
      const struct {
        QString text;
        double x, y;
      } items[] = {
          {QStringLiteral("氏名%1").arg(i, 2, 10, QLatin1Char('0')), x0 + 5.3, y0 + 5.3},
          {QStringLiteral("東京都%1").arg(i, 2, 10, QLatin1Char('0')), x0 + 5.3, y0 + 15.9},
      };
      for (const auto &item : items) {
        const auto found = std::find_if(pdf.words.begin(), pdf.words.end(),
                                        [&](const Word &w) { return w.text == item.text; });
        ASSERT_NE(found, pdf.words.end()) << item.text.toStdString();
        EXPECT_EQ(found->page, page) << item.text.toStdString();
        EXPECT_NEAR(found->x, item.x, 0.2) << item.text.toStdString();
        EXPECT_NEAR(found->y, item.y, 0.2) << item.text.toStdString();
      }
    }
  }
};

} // namespace

TEST_F(PrintCommandTest, PrintsThroughAPrivateCupsQueue) {
  PrivateCups cups;
  ASSERT_TRUE(cups.start({{QStringLiteral("Labels"), {}, false, true, {}}}))
      << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath(QStringLiteral("forms.json"))));
  writeJob(14);
  const QByteArray before = readBytes(SettingsFilePath());
  QString err;
  ASSERT_EQ(run({"--data-folder", data(), "--printer", "Labels", "--start-row", "2",
                 "--start-col", "2"},
                &err),
            0)
      << err.toStdString();
  const QByteArray job = cups.waitForJob(QStringLiteral("Labels"));
  ASSERT_FALSE(job.isEmpty());
  const QString pdfPath = root.filePath(QStringLiteral("job.pdf"));
  ASSERT_TRUE(writeBytes(pdfPath, job));
  const Pdf pdf = measure(pdfPath);
  ASSERT_EQ(pdf.pages.size(), 2);
  EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
  EXPECT_NEAR(pdf.pages[0].height(), 297, 0.5);
  expectPlacement(pdf, 14, 2, 2);
  // Nothing was written back.
  EXPECT_EQ(readBytes(SettingsFilePath()), before);
  EXPECT_FALSE(QFile::exists(DataFolder + QStringLiteral("Zetrax.plv")));
}

TEST_F(PrintCommandTest, PrintsToAPdfFileWithTheStoredPaper) {
  Printer()->setSpooler(makeSystemSpooler(root.filePath(QStringLiteral("forms.json"))));
  writeJob(3);
  // A stored choice of landscape A5 on the PDF printer.
  {
    TplSetPrinter stored;
    stored.setPrinterName(QStringLiteral("PDF"));
    ASSERT_TRUE(stored.SetPaperNumber(11));
    ASSERT_TRUE(stored.SetOrientation(poLandscape));
    ASSERT_TRUE(stored.SaveToFile(DataFolder + QStringLiteral("Zetrax.plv")));
  }
  const QString out = root.filePath(QStringLiteral("labels.pdf"));
  QString err;
  ASSERT_EQ(run({"--data-folder", data(), "--pdf", out}, &err), 0) << err.toStdString();
  const Pdf pdf = measure(out);
  ASSERT_EQ(pdf.pages.size(), 1);
  EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
  EXPECT_NEAR(pdf.pages[0].height(), 148, 0.5);
  EXPECT_EQ(pdf.words.size(), 6);
}

TEST_F(PrintCommandTest, RefusalsGoToTheErrorStream) {
  Printer()->setSpooler(makeSystemSpooler(root.filePath(QStringLiteral("forms.json"))));
  writeJob(2);
  const QString out = root.filePath(QStringLiteral("x.pdf"));
  struct Case {
    QStringList args;
    int status;
    QString message;
  } cases[] = {
      {{"--data-folder", data(), "--pdf", out, "--start-row", "7"}, 1, QStringLiteral("7 行 1 列")},
      {{"--data-folder", data(), "--pdf", out, "--start-col", "3"}, 1, QStringLiteral("1 行 3 列")},
      {{"--data-folder", data(), "--printer", "NoSuchQueue"}, 1, QStringLiteral("NoSuchQueue")},
      {{"--data-folder", data(), "--pdf", out, "--printer", "x"}, 2, QStringLiteral("--pdf")},
      {{"--data-folder", root.filePath(QStringLiteral("none")), "--pdf", out}, 1,
       QStringLiteral("INIファイルの読込に失敗しました。")},
  };
  for (const Case &c : cases) {
    QString err;
    EXPECT_EQ(run(c.args, &err), c.status) << c.args.join(u' ').toStdString();
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("none/POSTCSV.INI"))));

  // Every record with zero copies: the designer's own refusal.
  DataFolder = data() + QStringLiteral("/");
  CsvFsu = 2;
  ASSERT_TRUE(writeBytes(CsvName, "a,0\r\nb,0\r\n"));
  ASSERT_TRUE(SaveCsvSettings());
  QString err;
  EXPECT_EQ(run({"--data-folder", data(), "--pdf", out}, &err), 1);
  EXPECT_EQ(err.trimmed(), QStringLiteral("CSVデータが空です。"));
}
