// A CUPS queue that refuses the job, or that is gone by the time the job starts: the failure is
// said with the queue's name and CUPS's reason, and the print is not reported as done.
#include "spooler/spooler_system.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "privatecups.h"
#include "support/messagescript.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a CUPS administration command against the private server (CUPS_SERVER is set).
bool cupsCommand(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void expectFailureOn(const MessageScript &script, const QString &queue) {
  ASSERT_EQ(script.shown().size(), 1) << script.texts().join(u'|').toStdString();
  EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Warning);
  const QStringList lines = script.shown()[0].text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3) << script.shown()[0].text.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("印刷に失敗しました。"));
  EXPECT_EQ(lines[1], queue);
  EXPECT_FALSE(lines[2].trimmed().isEmpty());
}

} // namespace

TEST(PrintCupsFailure, ARefusedJobAndAVanishedQueueAreSaid) {
  PrivateCups cups;
  ASSERT_TRUE(cups.start({{"Labels", {}, false, true, {}}, {"Spare", {}, false, false, {}}}))
      << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath("forms.json")));
  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "Labels");
  prev.setProcName([&] { prev.TextOut(200, 200, QStringLiteral("Refused")); });

  // The queue takes no jobs.
  ASSERT_TRUE(cupsCommand(QStringLiteral("cupsreject"), {QStringLiteral("Labels")}));
  {
    MessageScript script;
    prev.Print();
    EXPECT_FALSE(prev.LastPrintSucceeded());
    expectFailureOn(script, QStringLiteral("Labels"));
  }

  // Accepting again, the same job goes through without a word.
  ASSERT_TRUE(cupsCommand(QStringLiteral("cupsaccept"), {QStringLiteral("Labels")}));
  cups.clearOutput("Labels");
  {
    MessageScript script;
    prev.Print();
    EXPECT_TRUE(prev.LastPrintSucceeded()) << script.texts().join(u'|').toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(cups.waitForJob("Labels").startsWith("%PDF"));
  }

  // The queue is removed after it was chosen.
  ASSERT_TRUE(
      cupsCommand(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Labels")}));
  {
    MessageScript script;
    prev.Print();
    EXPECT_FALSE(prev.LastPrintSucceeded());
    expectFailureOn(script, QStringLiteral("Labels"));
  }
}
