// The label job end to end: settings and a Japanese CSV on disk, the headless print command,
// a private CUPS queue (and the built-in PDF printer), and the printed PDF measured with
// pdftotext: every item must start within 0.2 mm of where the sheet geometry puts it.
#include "cupsjob.h"
#include "label/PrintCommand.h"
#include "pdftext.h"
#include "printer/plSetPrinter.h"
#include "printrun.h"
#include "privatecups.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "spooler/spooler_system.h"
#include "support/badcsvfiles.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QProcess>
#include <QTextStream>

#include <functional>

#include <gtest/gtest.h>

namespace {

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
    CardFlds[1] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 20, 20, 200, true};
    CardFlds[2] = {
        QStringLiteral("ＭＳ 明朝"), 10, false, false, false, false, 0, 60, 20, 200, true};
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

  // The PDF printer alone, as on a machine without CUPS queues.
  void usePdfPrinterOnly() {
    Printer()->setSpooler(std::make_shared<PdfSpooler>(
        std::make_shared<FormStore>(root.filePath(QStringLiteral("forms.json")))));
  }
};

// Where the 14 records of a job started at row 3, column 2 of the 2 x 6 sheet land, worked by
// hand (a row and a column that differ, so that swapping them shows: column 3 is no column of
// this sheet). Labels are 970 x 462 tenth-millimetres from (80, 100), without gaps; five labels
// are skipped, seven records fill page 1 and seven start page 2. The offsets (-1.5 mm across,
// 2.0 mm down) move every label corner to x = 65 or 1035 and y = 120, 582, 1044, 1506, 1968 or
// 2430. The items stand Trunc(20 / 0.37795 + 0.5) = 53 and Trunc(60 / 0.37795 + 0.5) = 159
// below the corner and 53 to its right.
struct Landing {
  int page;
  int x, y1, y2; // item 1 at (x, y1), item 2 at (x, y2)
};
const Landing FourteenFromRowThreeColumnTwo[14] = {
    {1, 1088, 1097, 1203}, {1, 118, 1559, 1665}, {1, 1088, 1559, 1665}, {1, 118, 2021, 2127},
    {1, 1088, 2021, 2127}, {1, 118, 2483, 2589}, {1, 1088, 2483, 2589}, {2, 118, 173, 279},
    {2, 1088, 173, 279},   {2, 118, 635, 741},   {2, 1088, 635, 741},   {2, 118, 1097, 1203},
    {2, 1088, 1097, 1203}, {2, 118, 1559, 1665},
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
  ASSERT_EQ(runPrint({"--data-folder", data(), "--printer", "Labels", "--start-row", "3",
                      "--start-col", "2"},
                     nullptr, &err),
            0)
      << err.toStdString();
  PdfText pdf;
  ASSERT_NO_FATAL_FAILURE(
      readCupsJob(cups, QStringLiteral("Labels"), root.filePath(QStringLiteral("job.pdf")), pdf));
  ASSERT_EQ(pdf.pages.size(), 2);
  EXPECT_NEAR(pdf.pages[0].width(), 2100, 5);
  EXPECT_NEAR(pdf.pages[0].height(), 2970, 5);
  // Every item within 0.2 mm of where the sheet puts it.
  for (int i = 0; i < 14; ++i) {
    const Landing &at = FourteenFromRowThreeColumnTwo[i];
    const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    const struct {
      QString text;
      int y;
    } items[] = {{QStringLiteral("氏名") + number, at.y1},
                 {QStringLiteral("東京都") + number, at.y2}};
    for (const auto &item : items) {
      const PdfWord *w = pdf.find(item.text);
      ASSERT_NE(w, nullptr) << item.text.toStdString();
      EXPECT_EQ(w->page, at.page) << item.text.toStdString();
      EXPECT_NEAR(w->box.left(), at.x, 2) << item.text.toStdString();
      EXPECT_NEAR(w->box.top(), item.y, 2) << item.text.toStdString();
    }
  }
  // Nothing was written back.
  EXPECT_EQ(readBytes(SettingsFilePath()), before);
  EXPECT_FALSE(QFile::exists(DataFolder + QStringLiteral("Zetrax.plv")));
}

namespace {
// A plain queue's description with Japanese postcards among its papers.
QByteArray postcardPpd(const QString &model) {
  QByteArray ppd = PrivateCups::plainPpd(model);
  for (const char *keyword : {"PageSize", "PageRegion"})
    ppd.replace(QByteArray("*") + keyword + " Letter/",
                QByteArray("*") + keyword +
                    " Postcard/Postcard: \"<</PageSize[283 420]>>setpagedevice\"\n*" + keyword +
                    " Letter/");
  ppd.replace("*ImageableArea Letter/",
              "*ImageableArea Postcard/Postcard: \"0 0 283 420\"\n*ImageableArea Letter/");
  ppd.replace("*PaperDimension Letter/",
              "*PaperDimension Postcard/Postcard: \"283 420\"\n*PaperDimension Letter/");
  return ppd;
}

// The はがき sheet as the designer stores it once chosen, one item of text at card pixels
// (20, 200): 53 across and 529 down the card.
void writePostcardJob(const QTemporaryDir &root) {
  DataFolder = root.filePath(QStringLiteral("data/"));
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  choosePostcardSheet();
  CardFlds[1] = {
      QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 200, 20, 300, true};
  ASSERT_TRUE(SaveLabelSettings());
  CsvName = root.filePath(QStringLiteral("records.csv"));
  ASSERT_TRUE(writeBytes(CsvName, QStringLiteral("宛先一\r\n宛先二\r\n").toUtf8()));
  CsvFld.fill(-1);
  CsvFld[1] = 1;
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());
}
} // namespace

// A postcard job reaches a queue on the queue's postcard paper, one card a page; a queue without
// postcards refuses the job with the paper's name and prints nothing.
TEST_F(PrintCommandTest, APostcardJobTakesTheQueuesPostcardPaper) {
  PrivateCups cups;
  ASSERT_TRUE(
      cups.start({{QStringLiteral("Cards"), postcardPpd(QStringLiteral("Cards")), false, true, {}},
                  {QStringLiteral("Plain"), {}, false, false, {}}}))
      << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath(QStringLiteral("forms.json"))));
  writePostcardJob(root);
  QString err;
  ASSERT_EQ(runPrint({"--data-folder", DataFolder, "--printer", "Cards"}, nullptr, &err), 0)
      << err.toStdString();
  PdfText pdf;
  ASSERT_NO_FATAL_FAILURE(
      readCupsJob(cups, QStringLiteral("Cards"), root.filePath(QStringLiteral("cards.pdf")), pdf));
  ASSERT_EQ(pdf.pages.size(), 2);
  for (const QSizeF &page : pdf.pages) {
    EXPECT_NEAR(page.width(), 1000, 5);
    EXPECT_NEAR(page.height(), 1480, 5);
  }
  const PdfWord *second = pdf.find(QStringLiteral("宛先二"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->page, 2);
  // The queue's postcard is 283 x 420 points, as printer descriptions give it (100 x 148 mm is
  // 283.46 x 419.53): its filter fits the page to it, which moves the text about 0.2 mm.
  EXPECT_NEAR(second->box.left(), 53, 3);
  EXPECT_NEAR(second->box.top(), 529, 3);

  writePostcardJob(root);
  ASSERT_EQ(runPrint({"--data-folder", DataFolder, "--printer", "Plain"}, nullptr, &err), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("プリンタに用紙「はがき」を設定できませんでした。")))
      << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("Plain"))) << err.toStdString();
  EXPECT_TRUE(cups.waitForJob(QStringLiteral("Plain"), 3000).isEmpty());
}

TEST_F(PrintCommandTest, PrintsToAPdfFileWithTheStoredPaper) {
  usePdfPrinterOnly();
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
  ASSERT_EQ(runPrint({"--data-folder", data(), "--pdf", out}, nullptr, &err), 0)
      << err.toStdString();
  const PdfText pdf = readPdfText(out);
  ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
  ASSERT_EQ(pdf.pages.size(), 1);
  EXPECT_NEAR(pdf.pages[0].width(), 2100, 5);
  EXPECT_NEAR(pdf.pages[0].height(), 1480, 5);
  EXPECT_EQ(pdf.words.size(), 6);
}

TEST_F(PrintCommandTest, RefusalsGoToTheErrorStream) {
  usePdfPrinterOnly();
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
      {{"--data-folder", root.filePath(QStringLiteral("none")), "--pdf", out},
       1,
       QStringLiteral("INIファイルの読込に失敗しました。\n") +
           root.filePath(QStringLiteral("none")) +
           QStringLiteral("/POSTCSV.INI: No such file or directory")},
  };
  for (const Case &c : cases) {
    QString err;
    EXPECT_EQ(runPrint(c.args, nullptr, &err), c.status) << c.args.join(u' ').toStdString();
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
  EXPECT_EQ(runPrint({"--data-folder", data(), "--pdf", out}, nullptr, &err), 1);
  // Not an empty file: the copies column is named as what gives no label.
  EXPECT_EQ(err.trimmed(), QStringLiteral("印刷するラベルがありません。\n") + CsvName +
                               QStringLiteral(": 部数の列（2 列目）がどの行も 0 以下です"));
}

TEST_F(PrintCommandTest, BadCsvFilesAreRefused) {
  usePdfPrinterOnly();
  writeJob(2);
  const QString out = root.filePath(QStringLiteral("x.pdf"));
  for (const BadCsvFile &f : badCsvFiles()) {
    ASSERT_TRUE(writeBytes(CsvName, f.bytes));
    QString err;
    EXPECT_EQ(runPrint({"--data-folder", data(), "--pdf", out}, nullptr, &err), 1) << f.name;
    EXPECT_EQ(err,
              badCsvCheckMessage(f, CsvName).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                  u'\n')
        << f.name;
    EXPECT_FALSE(QFile::exists(out)) << f.name;
  }
}

// A file that opens but cannot be read (for root too): the fixed text, then the file and the
// system's reason.
TEST_F(PrintCommandTest, UnreadableCsvSaysTheFileAndTheReason) {
  usePdfPrinterOnly();
  writeJob(2);
  CsvName = QStringLiteral("/proc/self/mem");
  ASSERT_TRUE(SaveCsvSettings());
  const QString out = root.filePath(QStringLiteral("x.pdf"));
  QString err;
  EXPECT_EQ(runPrint({"--data-folder", data(), "--pdf", out}, nullptr, &err), 1);
  EXPECT_EQ(err, QStringLiteral("CSVファイルを読み込めませんでした。\nファイルを確認して下さい。\n"
                                "/proc/self/mem: Input/output error\n"));
  EXPECT_FALSE(QFile::exists(out));
}

namespace {

struct Outcome {
  int status = -1;
  QString out, err;
};

// Runs the installed command itself, so that its exit status is the one a shell sees. Its home
// is an empty folder: it reads no configuration of the user's (and, as in every test, its
// libcups finds no server but the tests' own).
Outcome runInstalled(const QStringList &args) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
  env.remove(QStringLiteral("XDG_CONFIG_HOME"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZETTORA_PRINT_COMMAND), args);
  Outcome o;
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "zettora-print did not end normally: " << p.errorString().toStdString();
    p.kill();
    p.waitForFinished();
    return o;
  }
  o.status = p.exitCode();
  o.out = QString::fromUtf8(p.readAllStandardOutput());
  o.err = QString::fromUtf8(p.readAllStandardError());
  return o;
}

} // namespace

TEST_F(PrintCommandTest, ExitStatusOfTheCommand) {
  writeJob(2);
  const QString out = root.filePath(QStringLiteral("x.pdf"));
  const QString folder = data();
  const QString csv = CsvName;
  const QString give = QStringLiteral("Give either --pdf FILE or --printer NAME.\n");
  const QString whole = QStringLiteral("--start-row and --start-col take whole numbers from 1.\n");
  const QString retry = QStringLiteral("\n再設定してから実行して下さい。\n");
  struct Case {
    const char *what;
    std::function<void()> prepare;
    QStringList args;
    int status;
    QString err;
  } cases[] = {
      {"neither --pdf nor --printer", {}, {"--data-folder", folder}, 2, give},
      {"both --pdf and --printer",
       {},
       {"--data-folder", folder, "--pdf", out, "--printer", "P"},
       2,
       give},
      {"start row 0", {}, {"--data-folder", folder, "--pdf", out, "--start-row", "0"}, 2, whole},
      {"start row not a number", {}, {"--pdf", out, "--start-row", "2a"}, 2, whole},
      {"start column -1", {}, {"--pdf", out, "--start-col", "-1"}, 2, whole},
      {"unknown option",
       {},
       {"--pdf", out, "--copies", "2"},
       2,
       QStringLiteral("'copies' は未知のオプションです。\n")},
      {"missing CSV file",
       [&] {
         CsvName = root.filePath(QStringLiteral("gone.csv"));
         ASSERT_TRUE(SaveCsvSettings());
       },
       {"--data-folder", folder, "--pdf", out},
       1,
       QStringLiteral("CSVファイルが指定されていないか存在しません。") + retry +
           root.filePath(QStringLiteral("gone.csv")) +
           QStringLiteral(": No such file or directory\n")},
      {"empty CSV file",
       [&] {
         CsvName = csv;
         ASSERT_TRUE(SaveCsvSettings());
         ASSERT_TRUE(writeBytes(csv, ""));
       },
       {"--data-folder", folder, "--pdf", out},
       1,
       QStringLiteral("CSVファイルデータが空です。\nファイルを確認して下さい。\n")},
      {"item 2 beyond the fields",
       [&] { ASSERT_TRUE(writeBytes(csv, "氏名だけ\r\n")); },
       {"--data-folder", folder, "--pdf", out},
       1,
       QStringLiteral("設定された項目２位置が不正です。") + retry},
      {"no label to print",
       [&] {
         ASSERT_TRUE(writeBytes(csv, "a,b,0\r\n"));
         CsvFsu = 3;
         ASSERT_TRUE(SaveCsvSettings());
       },
       {"--data-folder", folder, "--pdf", out},
       1,
       QStringLiteral("印刷するラベルがありません。\n") + csv +
           QStringLiteral(": 部数の列（3 列目）がどの行も 0 以下です\n")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prepare)
      c.prepare();
    const Outcome o = runInstalled(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, QString());
  }
  EXPECT_FALSE(QFile::exists(out));

  const Outcome help = runInstalled({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, QString());
  // Qt's own parts of the text in Japanese, as the command loads Qt's Japanese texts.
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: "))) << help.out.toStdString();
  for (const char *option : {"--data-folder <DIR>", "--pdf <FILE>", "--printer <NAME>",
                             "--start-row <R>", "--start-col <C>"})
    EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}
