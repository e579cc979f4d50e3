// zettora-print when the PDF cannot be written: the reason on the error stream with the file,
// exit status 1, and no line claiming pages printed.
#include "label/PrintCommand.h"
#include "printrun.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_system.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PrintCommandFailure : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString data() const { return root.filePath(QStringLiteral("data")); }

  void SetUp() override {
    Printer()->setSpooler(makeSystemSpooler(root.filePath(QStringLiteral("forms.json"))));
  }

  // One item on a 2 x 6 sheet with the default margins; `records` records.
  void writeJob(int records) {
    DataFolder = data() + QStringLiteral("/");
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    CardFlds[1] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 20, 20, 200, true};
    ASSERT_TRUE(SaveLabelSettings());
    QByteArray csv;
    for (int i = 0; i < records; ++i)
      csv += QStringLiteral("宛名%1\r\n").arg(i).toUtf8();
    CsvName = root.filePath(QStringLiteral("list.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }
};

// The error stream holds the failure's three lines: the fixed text, the file, the reason (a
// whole-line pattern).
void expectFailure(const PrintRun &r, const QString &file, const QString &reason) {
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.out.contains(QStringLiteral("printed"))) << r.out.toStdString();
  const QStringList lines = r.err.trimmed().split(u'\n');
  ASSERT_EQ(lines.size(), 3) << r.err.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("印刷に失敗しました。"));
  EXPECT_EQ(lines[1], file);
  EXPECT_TRUE(QRegularExpression(reason).match(lines[2]).hasMatch()) << lines[2].toStdString();
}

} // namespace

TEST_F(PrintCommandFailure, AFileThatCannotBeWrittenFailsTheCommand) {
  writeJob(3);
  const struct {
    QString file;
    QString reason;
  } cases[] = {
      {QStringLiteral("/dev/full"), QStringLiteral("^No space left on device$")},
      {QStringLiteral("/proc/zettora-labels.pdf"), QStringLiteral("^No such file or directory$")},
      {root.filePath(QStringLiteral("missing/labels.pdf")),
       QStringLiteral("^No such file or directory$")},
  };
  for (const auto &c : cases) {
    const PrintRun r = capturePrint({"--data-folder", data(), "--pdf", c.file});
    expectFailure(r, c.file, c.reason);
  }
  EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
  EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/zettora-labels.pdf")));
  EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("missing/labels.pdf"))));

  // The same job to a writable file is printed and says so.
  const QString good = root.filePath(QStringLiteral("labels.pdf"));
  const PrintRun ok = capturePrint({"--data-folder", data(), "--pdf", good});
  EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
  EXPECT_EQ(ok.out.trimmed(),
            QStringLiteral("1 pages, 3 labels printed; 1 copies, paper A4 (210 x 297 mm)."));
  EXPECT_TRUE(ok.err.isEmpty()) << ok.err.toStdString();
  EXPECT_TRUE(readBytes(good).startsWith("%PDF-"));
}

TEST_F(PrintCommandFailure, AJobCutShortByAFullDiskFailsTheCommandAndWritesNoFile) {
  writeJob(40); // 4 pages
  const QString file = root.filePath(QStringLiteral("labels.pdf"));
  PrintRun r;
  {
    // A limit on the size of written files stands for the disk that fills during the job.
    FileSizeLimit full(4096);
    ASSERT_TRUE(full.active());
    r = capturePrint({"--data-folder", data(), "--pdf", file});
  }
  // Qt's PDF writer gives no reason of its own: the system's, heard from the file it could not
  // finish, is said with the chosen file; neither file is left.
  expectFailure(r, file, QStringLiteral("^File too large$"));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(QDir(root.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
}

TEST_F(PrintCommandFailure, ALongJobWritesNoProgressWhenTheErrorStreamIsNoTerminal) {
  writeJob(60); // 5 pages, more than the few that a job shows no progress for
  const QString file = root.filePath(QStringLiteral("long.pdf"));
  const PrintRun r = capturePrint({"--data-folder", data(), "--pdf", file});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(),
            QStringLiteral("5 pages, 60 labels printed; 1 copies, paper A4 (210 x 297 mm)."));
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(PrintCommandFailure, TheProgramShowsProgressOnATerminalAndExitsNonZeroOnFailure) {
  writeJob(60);
  // The program on a pseudo-terminal (script(1)); its exit status is echoed after it.
  const auto onTerminal = [&](const QString &pdf) {
    QProcess p;
    const QString command = QStringLiteral("'%1' --data-folder '%2' --pdf '%3'; echo \"exit=$?\"")
                                .arg(QStringLiteral(ZETTORA_PRINT_BIN), data(), pdf);
    p.start(QStringLiteral("script"),
            {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    EXPECT_TRUE(p.waitForFinished(300000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString ok = onTerminal(root.filePath(QStringLiteral("terminal.pdf")));
  EXPECT_TRUE(ok.contains(QStringLiteral("\r1 / 5 ページ"))) << ok.toStdString();
  EXPECT_TRUE(ok.contains(QStringLiteral("\r5 / 5 ページ"))) << ok.toStdString();
  EXPECT_TRUE(
      ok.contains(QStringLiteral("5 pages, 60 labels printed; 1 copies, paper A4 (210 x 297 mm).")))
      << ok.toStdString();
  EXPECT_TRUE(ok.contains(QStringLiteral("exit=0"))) << ok.toStdString();

  const QString full = onTerminal(QStringLiteral("/dev/full"));
  EXPECT_TRUE(full.contains(QStringLiteral("印刷に失敗しました。"))) << full.toStdString();
  // The program speaks Japanese, the system's reason included.
  EXPECT_TRUE(full.contains(QStringLiteral("/dev/full"))) << full.toStdString();
  EXPECT_FALSE(full.contains(QStringLiteral("printed."))) << full.toStdString();
  EXPECT_TRUE(full.contains(QStringLiteral("exit=1"))) << full.toStdString();
}
