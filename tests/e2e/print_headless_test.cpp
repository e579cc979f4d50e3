// zettora-print as a program without a window: it prints a label job and a postcard job to PDF
// with no display and no platform chosen in its environment, and carries no window code.
#include "pdftext.h"
#include "settings/PostComonU.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

class Headless : public PdfJobTest {
protected:
  // Item `n` horizontal, in IPAGothic at 12 points, reading column `column`.
  static void across(int n, int column, int left, int top) {
    CardFlds[n] = {QStringLiteral("IPAGothic"), 12, false, false, false, false, 0, top, left, 200,
                   true};
    CardFlds[n].RoleSet = true;
    CardFlds[n].RoleColumn = column;
    CsvFld[n] = column;
  }
  void writeJob(const QByteArray &csv) {
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv));
    CsvHead = false;
    CsvFsu = -1;
    ASSERT_TRUE(SaveLabelSettings());
    ASSERT_TRUE(SaveCsvSettings());
  }
  // Runs the program as a shell without a desktop would: no display, no platform, no session.
  int run(QString *err) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
      env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
            {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()});
    if (!p.waitForFinished(300000))
      return -1;
    *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
};

} // namespace

TEST_F(Headless, ALabelJobPrintsWithoutADisplay) {
  CsvFld.fill(-1);
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n].Visible = false;
  across(1, 1, 10, 10);
  writeJob("山田太郎\r\n佐藤花子\r\n");
  QString err;
  ASSERT_EQ(run(&err), 0) << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 1);
  EXPECT_NEAR(text.pages[0].width(), 2100, 2);
  const PdfWord *first = text.find(QStringLiteral("山田太郎"));
  const PdfWord *second = text.find(QStringLiteral("佐藤花子"));
  ASSERT_TRUE(first && second);
  // The second record on the next label across, one label width (the stored sheet's) further.
  EXPECT_NEAR(second->box.top(), first->box.top(), 2);
  EXPECT_GT(second->box.left(), first->box.left() + 500);
}

TEST_F(Headless, APostcardJobPrintsOnTheCardWithoutADisplay) {
  CsvFld.fill(-1);
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n].Visible = false;
  choosePostcardSheet();
  across(1, 1, 40, 200);
  writeJob("山田太郎\r\n");
  QString err;
  ASSERT_EQ(run(&err), 0) << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 1);
  EXPECT_NEAR(text.pages[0].width(), 1000, 2);
  EXPECT_NEAR(text.pages[0].height(), 1480, 2);
  EXPECT_NE(text.find(QStringLiteral("山田太郎")), nullptr);
}

// The command is built from the layers below the widget line alone: no window class of the
// program is in it, and none of its code calls into Qt's widgets. (Qt's print support, which the
// CUPS printers go through, loads the widgets library for its own dialogs; the command never
// reaches them.)
TEST(HeadlessProgram, CarriesNoWindowCode) {
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-C"), QStringLiteral(ZETTORA_PRINT_PROGRAM)});
  ASSERT_TRUE(nm.waitForFinished(120000));
  ASSERT_EQ(nm.exitCode(), 0);
  const QByteArray symbols = nm.readAllStandardOutput();
  ASSERT_TRUE(symbols.contains("runPrintCommand")); // the listing is the program's own
  for (const char *name : {"TFrmCsvLabelSet::", "TPaintBoxEL::", "TplPrevForm::", "TFrmBase1::",
                           "TFrmMain::", "QWidget::", "QApplication::", "QDialog::"})
    EXPECT_FALSE(symbols.contains(name)) << name;
}
