// The preview component reaches its windows only through plPrevWindow.h: with the windows
// installed it finds, makes, shows and closes them through them; without (a program without
// windows) it makes none and shows nothing. Its print progress comes from the installed window
// for long jobs.
#include "preview/plPrevWindow.h"

#include "prevfixture.h"
#include "support/messagescript.h"

#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A preview window that records what the component asks of it.
class FakePrevWindow : public QObject, public TplPrevWindow {
  Q_OBJECT
  Q_INTERFACES(TplPrevWindow)
public:
  // The object name shows up again in the component's FormName, as "fakePrev__plPrev1" in the Show
  // test.
  explicit FakePrevWindow(QStringList &log) : log_(log) { setObjectName("fakePrev"); }
  void setplPrev(TCustomplPrev *Value) override {
    linked = Value;
    log_ << "link";
  }
  void Show() override { log_ << "show"; }
  int ShowModal() override {
    log_ << "modal";
    return 0;
  }
  void DrawMetaImage() override { log_ << "draw"; }
  void PrintBtnClick() override { log_ << "print"; }
  void CloseBtnClick() override { log_ << "close"; }
  // The two flags are logged as digits, so hidden with shade reads "image 0 1".
  void setPageImageVisible(bool visible, bool shade) override {
    log_ << QStringLiteral("image %1 %2").arg(visible).arg(shade);
  }
  TCustomplPrev *linked = nullptr;

private:
  // Refers to the log of whoever made the window, so that log must outlive it. Fakes made by
  // FakeWindows write into its own log, which puts the calls to both in one order.
  QStringList &log_;
};

// The program's windows: the top-level ones given by the test, preview windows made as fakes.
class FakeWindows : public TplPrevWindows {
public:
  // Logs the name as it was asked for, then compares without regard to case and returns the first
  // match, or null.
  QObject *findTopLevel(const QString &name) override {
    log << "find " + name;
    for (QObject *w : topLevel)
      if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return w;
    return nullptr;
  }
  QObject *createPreviewWindow() override {
    log << "create";
    made = new FakePrevWindow(log);
    return made;
  }
  // Answers from the list the test fills: showing a fake does not make it visible. The question is
  // not logged.
  bool isVisible(QObject *window) override { return visible.contains(window); }
  void showModal(QObject *window) override { log << "showModal " + window->objectName(); }
  void close(QObject *window) override { log << "closeWindow " + window->objectName(); }

  QList<QObject *> topLevel;
  QList<QObject *> visible;
  // Becomes null by itself when the window is deleted, which is how a test sees that the component
  // freed it.
  QPointer<FakePrevWindow> made;
  QStringList log;
};

class PrevWindowSeam : public PrevFixture {
protected:
  void SetUp() override {
    PrevFixture::SetUp();
    before = setPrevWindows(&windows);
    prev.setObjectName("plPrev1");
    prev.setProcName([] {});
  }
  void TearDown() override {
    setPrevWindows(before);
    PrevFixture::TearDown();
  }
  FakeWindows windows;
  TplPrevWindows *before = nullptr;
  // Declared after the windows and so destroyed before them. It is constructed before SetUp
  // installs them and outlives TearDown, which puts the earlier ones back.
  TplPrev prev;
};

} // namespace

TEST_F(PrevWindowSeam, ShowModalMakesItsWindowShowsItAndFreesIt) {
  prev.ShowModal();
  EXPECT_EQ(windows.log, QStringList({"create", "link", "modal"}));
  EXPECT_TRUE(windows.made.isNull()); // the window the component made went after showing
  EXPECT_EQ(prev.Form(), nullptr);
  EXPECT_TRUE(prev.FormName().isEmpty());
  EXPECT_FALSE(prev.FIsPrevFormShow);
}

TEST_F(PrevWindowSeam, ShowKeepsTheWindowItMadeAndDisplaysOnIt) {
  prev.Show();
  ASSERT_FALSE(windows.made.isNull());
  EXPECT_EQ(windows.made->linked, &prev);
  EXPECT_EQ(prev.Form(), windows.made.data());
  EXPECT_EQ(prev.FormName(), "fakePrev__plPrev1");
  EXPECT_TRUE(prev.FAutoCreateForm);
  // This call adds no "draw" to the log; the single one expected below comes from the second call,
  // once the window counts as visible.
  EXPECT_FALSE(prev.Display(1)); // not on the screen
  windows.visible << windows.made.data();
  EXPECT_TRUE(prev.Display(1));
  prev.setImageVisible(false);
  prev.Close();
  // Closing goes to the preview window itself ("close"), not through the windows' own close, which
  // would log "closeWindow".
  EXPECT_EQ(windows.log, QStringList({"create", "link", "show", "draw", "image 0 1", "close"}));
}

TEST_F(PrevWindowSeam, ANamedWindowIsFoundAmongTheTopLevelOnes) {
  QStringList log;
  FakePrevWindow named(log);
  named.setObjectName("MyPreview");
  windows.topLevel << &named;
  prev.setFormName("mypreview");
  EXPECT_TRUE(prev.FindPreviewForm());
  EXPECT_EQ(prev.Form(), &named);
  EXPECT_EQ(named.linked, &prev);
  EXPECT_FALSE(prev.FAutoCreateForm);
  EXPECT_EQ(windows.log, QStringList({"find mypreview"}));
}

TEST_F(PrevWindowSeam, AWindowOfAnotherClassIsShownAndClosedAsAWindow) {
  // A plain QObject lacks the TplPrevWindow interface: the search returns false but still leaves
  // it in Form, and nothing is linked.
  QObject plain;
  plain.setObjectName("Plain");
  windows.topLevel << &plain;
  prev.setFormName("Plain");
  EXPECT_FALSE(prev.FindPreviewForm());
  EXPECT_EQ(prev.Form(), &plain);
  prev.ShowModal();
  prev.Close();
  // ShowModal looks the name up a second time, Close does not, and no preview window is created in
  // its place.
  EXPECT_EQ(windows.log,
            QStringList({"find Plain", "find Plain", "showModal Plain", "closeWindow Plain"}));
}

TEST_F(PrevWindowSeam, WithoutWindowsNothingIsMadeOrShown) {
  // The fixture's windows are still alive but no longer installed, so their empty log proves that
  // none of these calls reached them. TearDown puts back the ones from before the test.
  setPrevWindows(nullptr);
  MessageScript script;
  EXPECT_FALSE(prev.FindPreviewForm());
  prev.ShowModal();
  prev.Show();
  EXPECT_EQ(prev.Form(), nullptr);
  EXPECT_FALSE(prev.Display(1));
  prev.Close();
  EXPECT_TRUE(windows.log.isEmpty());
  EXPECT_TRUE(script.shown().isEmpty());
}

TEST(PrintProgressSeam, TheInstalledWindowShowsJobsOfMoreThanThreeSheets) {
  struct Quiet : TPrintProgress {
    bool step(int, int) override { return true; }
  };
  QList<int> asked;
  QObject parent;
  QObject *seenParent = nullptr;
  // Both settings are static and the lambdas capture locals by reference, so they must be replaced
  // before the test returns.
  TCustomplPrev::PrintProgressFactory before = TCustomplPrev::setPrintProgressWindow(
      [&](QObject *p, int total) -> std::unique_ptr<TPrintProgress> {
        asked << total;
        seenParent = p;
        return std::make_unique<Quiet>();
      });
  // The limit itself still gives no progress, and the window's factory is not even asked: only the
  // call with one page more appears in `asked`.
  EXPECT_EQ(TCustomplPrev::makePrintProgress(&parent, TCustomplPrev::ProgressFromPages), nullptr);
  EXPECT_NE(TCustomplPrev::makePrintProgress(&parent, TCustomplPrev::ProgressFromPages + 1),
            nullptr);
  EXPECT_EQ(asked, QList<int>({TCustomplPrev::ProgressFromPages + 1}));
  EXPECT_EQ(seenParent, &parent);
  // A factory set for the job decides instead, whatever the length.
  int factoryCalls = 0;
  // Its null result is final: there is no fallback to the installed window, so `asked` stays at
  // one entry.
  TCustomplPrev::setPrintProgress([&](QObject *, int) -> std::unique_ptr<TPrintProgress> {
    ++factoryCalls;
    return nullptr;
  });
  EXPECT_EQ(TCustomplPrev::makePrintProgress(nullptr, 10), nullptr);
  // An empty function removes the job's factory, so the last check below runs with neither source
  // set.
  TCustomplPrev::setPrintProgress({});
  EXPECT_EQ(factoryCalls, 1);
  EXPECT_EQ(asked.size(), 1);
  // Without a window no progress is shown.
  TCustomplPrev::setPrintProgressWindow({});
  EXPECT_EQ(TCustomplPrev::makePrintProgress(nullptr, 10), nullptr);
  TCustomplPrev::setPrintProgressWindow(std::move(before));
}

#include "plPrevWindow_test.moc"
