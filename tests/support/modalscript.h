#pragma once
// Modal windows in tests. Every modal window (a dialog, a message box, the preview) that shows
// while a test runs is handed, once the events already queued have run, to the next step of the
// current ModalScript. A modal window that no step expects, or that its step leaves open (an
// ASSERT that returned early, a wrong button), fails the test and is closed at once, so that a
// test can never sit in a modal loop until the time-out.
#include <QList>
#include <QString>

#include <functional>

class QWidget;

class ModalScript {
public:
  using Step = std::function<void(QWidget *)>;
  explicit ModalScript(QList<Step> steps = {});
  // Steps that never got a window are a failure.
  ~ModalScript();
  ModalScript(const ModalScript &) = delete;
  ModalScript &operator=(const ModalScript &) = delete;

  void expect(Step step) { steps_.append(std::move(step)); }
  // Modal windows handed to this script so far.
  int handled() const { return handled_; }

private:
  friend class ModalGuard;
  QList<Step> steps_;
  int handled_ = 0;
};

// Installs the watch over modal windows for the whole process (the test main does this).
void installModalGuard();
