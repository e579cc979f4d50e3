// The driver dialog's seam: a test's runner answers first, else the installed window; with
// neither the dialog is answered as cancelled, the model unchanged, with a line on the error
// stream.
#include "spooler/driverdialog.h"

#include <gtest/gtest.h>

namespace {
DriverDialogModel model() {
  DriverDialogModel m;
  m.printer = "Labels";
  m.papers = {{9, "A4", 2100, 2970}, {256, "Label 90x60mm", 900, 600}};
  m.bins = {{7, "Automatic"}};
  return m;
}

// Puts the test entry's window back when a test has installed its own.
struct WindowSwap {
  explicit WindowSwap(DriverDialogRunner w) : before(setDriverDialogWindow(std::move(w))) {}
  ~WindowSwap() { setDriverDialogWindow(std::move(before)); }
  DriverDialogRunner before;
};
} // namespace

TEST(DriverDialogSeam, TheRunnerAnswersBeforeTheWindow) {
  int windowCalls = 0;
  WindowSwap swap([&](DriverDialogModel &) {
    ++windowCalls;
    return 1;
  });
  setDriverDialogRunner([](DriverDialogModel &m) {
    m.paper = 1;
    return 1;
  });
  DriverDialogModel m = model();
  EXPECT_EQ(runDriverDialog(m), 1);
  setDriverDialogRunner({});
  EXPECT_EQ(m.paper, 1);
  EXPECT_EQ(windowCalls, 0);
}

TEST(DriverDialogSeam, WithoutARunnerTheWindowShowsTheModel) {
  QString shownFor;
  WindowSwap swap([&](DriverDialogModel &m) {
    shownFor = m.printer;
    m.landscape = true;
    return 1;
  });
  DriverDialogModel m = model();
  EXPECT_EQ(runDriverDialog(m), 1);
  EXPECT_EQ(shownFor, "Labels");
  EXPECT_TRUE(m.landscape);
}

TEST(DriverDialogSeam, WithoutRunnerAndWindowTheDialogIsCancelled) {
  WindowSwap swap({});
  DriverDialogModel m = model();
  testing::internal::CaptureStderr();
  EXPECT_EQ(runDriverDialog(m), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(QString::fromStdString(err), "Labels: プロパティのダイアログを表示できません。\n");
  EXPECT_EQ(m.paper, 0);
  EXPECT_FALSE(m.landscape);
}
