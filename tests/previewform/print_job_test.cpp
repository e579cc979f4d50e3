// A print job as the user meets it in the preview window: the file and the copies chosen in the
// print dialog, every failure said with its file and reason and never reported as printed, and
// the progress of a long job with its cancel.
#include "support/filesizelimit.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include "prevwinfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTest>
#include <QToolButton>

namespace {

// The text of each page of `pdf`, in order; empty when the file is not a readable PDF.
QStringList pageTexts(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
    pages.removeLast();
  return pages;
}

// The page number that the fixture's page procedure wrote on each page ("ラベル n 頁").
std::vector<int> pageNumbers(const QStringList &texts) {
  std::vector<int> r;
  for (const QString &t : texts) {
    int found = 0;
    for (int n = 1; n <= 9 && !found; ++n)
      if (t.contains(QStringLiteral("%1 頁").arg(n)))
        found = n;
    r.push_back(found);
  }
  return r;
}

class PrintJob : public PrevWindowFixture {
protected:
  void TearDown() override {
    TCustomplPrev::setPrintProgress({});
    PrevWindowFixture::TearDown();
  }
  // The print dialog answers with pages `from`..`to` of the PDF printer to `file`.
  void answerDialog(int from, int to, int copies, bool collate, const QString &file) {
    TPrintDialog::setRunner([=](TPrintDialog &d, TPrinter &) {
      d.PrintRange = TPrintDialog::prPageNums;
      d.FromPage = from;
      d.ToPage = to;
      d.Copies = copies;
      d.Collate = collate;
      d.FileName = file;
      return true;
    });
  }
};

} // namespace

TEST_F(PrintJob, TheDialogsFileAndCopiesMakeThePdf) {
  int asked = 0;
  TPrinter::setPdfPathAsker([&](const QString &) {
    ++asked;
    return dir.filePath("asked.pdf");
  });
  const struct {
    int copies;
    bool collate;
    std::vector<int> pages;
  } cases[] = {
      {2, true, {2, 3, 2, 3}},
      {2, false, {2, 2, 3, 3}},
      {1, false, {2, 3}},
      {3, true, {2, 3, 2, 3, 2, 3}},
  };
  for (const auto &c : cases) {
    auto prev = makePrev(4);
    TplPrevForm *form = show(*prev);
    const QString file = dir.filePath(QStringLiteral("名前 %1.pdf").arg(c.copies));
    QFile::remove(file);
    answerDialog(2, 3, c.copies, c.collate, file);
    MessageScript script;
    QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
    EXPECT_TRUE(script.shown().isEmpty()) << script.texts().join(u'|').toStdString();
    EXPECT_TRUE(prev->LastPrintSucceeded());
    EXPECT_EQ(pageNumbers(pageTexts(file)), c.pages) << c.copies << " " << c.collate;
    prev->Close();
  }
  // The file named in the print dialog is the only question asked.
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("asked.pdf")));

  // Without a file from the dialog the save question comes once, and copies go back to one.
  auto prev = makePrev(4);
  TplPrevForm *form = show(*prev);
  answerDialog(1, 2, 1, false, QString());
  QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pageNumbers(pageTexts(dir.filePath("asked.pdf"))), (std::vector<int>{1, 2}));
  prev->Close();
}

TEST_F(PrintJob, APdfReplacesTheChosenFileAndKeepsItsPermissions) {
  const QString file = dir.filePath("replaced.pdf");
  const QString link = dir.filePath("link.pdf");
  ASSERT_TRUE(writeBytes(file, "previous labels"));
  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(file, link));
  // Printed once to the file and once through a link to it: the link stays a link.
  for (const QString &target : {file, link}) {
    auto prev = makePrev(2);
    TplPrevForm *form = show(*prev);
    answerDialog(1, 2, 1, false, target);
    MessageScript script;
    QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
    EXPECT_TRUE(script.shown().isEmpty()) << script.texts().join(u'|').toStdString();
    EXPECT_TRUE(prev->LastPrintSucceeded());
    EXPECT_EQ(pageNumbers(pageTexts(file)), (std::vector<int>{1, 2}));
    EXPECT_EQ(QFile::permissions(file) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
        << target.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    prev->Close();
  }
  // Nothing else is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
}

TEST_F(PrintJob, AFileThatCannotBeWrittenIsSaidAndNotClaimed) {
  const QString missingFolder = dir.filePath("no such folder/out.pdf");
  const struct {
    QString target;
    QString reason; // the system's reason on the third line
  } cases[] = {
      {QStringLiteral("/proc/zettora-labels.pdf"), QStringLiteral("No such file or directory")},
      {missingFolder, QStringLiteral("No such file or directory")},
      {QStringLiteral("/dev/full"), QStringLiteral("No space left on device")},
  };
  for (const auto &c : cases) {
    auto prev = makePrev(2);
    TplPrevForm *form = show(*prev);
    answerDialog(1, 2, 1, false, c.target);
    std::vector<int> printed;
    prev->OnPrint = [&](QObject *, int page) { printed.push_back(page); };
    MessageScript script;
    QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
    EXPECT_FALSE(prev->LastPrintSucceeded()) << c.target.toStdString();
    ASSERT_EQ(script.shown().size(), 1) << c.target.toStdString();
    EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Warning);
    const QStringList lines = script.shown()[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << script.shown()[0].text.toStdString();
    EXPECT_EQ(lines[0], "印刷に失敗しました。");
    EXPECT_EQ(lines[1], c.target);
    EXPECT_EQ(lines[2], c.reason);
    if (c.target == "/dev/full") {
      // Written in place: the device is still there, not replaced by a file.
      EXPECT_FALSE(QFileInfo(c.target).isFile());
    } else {
      // Refused before any page was drawn for the printer.
      EXPECT_TRUE(printed.empty()) << c.target.toStdString();
      EXPECT_FALSE(QFile::exists(c.target)) << c.target.toStdString();
    }
    prev->Close();
  }
}

TEST_F(PrintJob, AJobCutShortByAFullDiskIsAFailureAndLeavesTheFileAsItWas) {
  const QString file = dir.filePath("labels.pdf");
  ASSERT_TRUE(writeBytes(file, "previous labels"));
  auto prev = makePrev(3);
  TplPrevForm *form = show(*prev);
  answerDialog(1, 3, 1, false, file);
  MessageScript script;
  {
    // A limit on the size of written files stands for the disk that fills during the job.
    FileSizeLimit full(2048);
    ASSERT_TRUE(full.active());
    QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
  }
  EXPECT_FALSE(prev->LastPrintSucceeded());
  ASSERT_EQ(script.shown().size(), 1);
  const QStringList lines = script.shown()[0].text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3) << script.shown()[0].text.toStdString();
  EXPECT_EQ(lines[0], "印刷に失敗しました。");
  EXPECT_EQ(lines[1], file);
  // Qt's PDF writer gives no reason of its own: the system's, heard from the file it could not
  // finish (written beside the chosen one, and gone again), is said.
  EXPECT_EQ(lines[2], QStringLiteral("File too large"));
  EXPECT_EQ(readBytes(file), "previous labels");
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
  prev->Close();
}

TEST_F(PrintJob, CancellingALongJobStopsAtAPageAndWritesNoFile) {
  const QString file = dir.filePath("long.pdf");
  ASSERT_TRUE(writeBytes(file, "previous labels"));
  std::vector<std::pair<int, int>> steps;
  TCustomplPrev::setPrintProgress([&](QObject *, int total) -> std::unique_ptr<TPrintProgress> {
    struct Stop : TPrintProgress {
      std::vector<std::pair<int, int>> &steps;
      explicit Stop(std::vector<std::pair<int, int>> &s) : steps(s) {}
      bool step(int done, int all) override {
        steps.emplace_back(done, all);
        return done < 3;
      }
    };
    EXPECT_EQ(total, 12); // pages 2 to 7, twice
    return std::make_unique<Stop>(steps);
  });
  auto prev = makePrev(8);
  TplPrevForm *form = show(*prev);
  answerDialog(2, 7, 2, true, file);
  std::vector<int> printed;
  prev->OnPrint = [&](QObject *, int page) { printed.push_back(page); };
  MessageScript script;
  QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
  EXPECT_EQ(printed, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 12}, {2, 12}, {3, 12}}));
  EXPECT_FALSE(prev->LastPrintSucceeded());
  EXPECT_EQ(script.texts(), QStringList({"印刷を中止しました。"}));
  // The file chosen keeps what it held before the job.
  EXPECT_EQ(readBytes(file), "previous labels");
  // The window is usable again.
  EXPECT_TRUE(form->PrintBtn->isEnabled());
  prev->Close();
}

TEST_F(PrintJob, ALongJobShowsItsProgressAndItsCancelButtonStopsIt) {
  const QString file = dir.filePath("progress.pdf");
  auto prev = makePrev(6);
  TplPrevForm *form = show(*prev);
  answerDialog(1, 6, 1, false, file);
  QStringList labels;
  std::vector<int> printed;
  prev->OnPrint = [&](QObject *, int page) {
    printed.push_back(page);
    auto *dialog = form->findChild<QProgressDialog *>(QStringLiteral("PrintProgress"));
    if (!dialog)
      return;
    EXPECT_TRUE(dialog->isVisible());
    labels << dialog->labelText();
    if (page == 3)
      if (auto *cancel = dialog->findChild<QAbstractButton *>())
        QTest::mouseClick(cancel, Qt::LeftButton);
  };
  MessageScript script;
  QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
  EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(labels.size(), 3);
  EXPECT_TRUE(labels[2].contains("2 / 6")) << labels[2].toStdString();
  EXPECT_EQ(script.texts(), QStringList({"印刷を中止しました。"}));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(form->findChild<QProgressDialog *>(QStringLiteral("PrintProgress")), nullptr);

  // Three pages or fewer show no progress.
  printed.clear();
  labels.clear();
  answerDialog(1, 3, 1, false, file);
  QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
  EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(labels.isEmpty());
  EXPECT_EQ(pageNumbers(pageTexts(file)), (std::vector<int>{1, 2, 3}));
  prev->Close();
}
