#pragma once
// Repeats a step while a button is held, as up-downs and spin boxes do: the first repeat some
// 400 ms after the press, then every 100 ms, and every 50 ms once it has gone on for two seconds.
//
// The timing is a plain table (delayBefore), and the timer's expiry is the public fire(), so that
// a test steps through the repeats without waiting for a clock.
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

class TAutoRepeat : public QObject {
  Q_OBJECT
public:
  // The milliseconds before repeat `n` (1 = the first after the press).
  static int delayBefore(int n);

  // `step` runs on every repeat; when it answers false (refused, or at a limit) the repeating
  // stops until the next press.
  TAutoRepeat(QObject *parent, std::function<bool()> step);

  // The button went down: the first repeat is due after delayBefore(1). Counting starts again.
  void start();
  // The button went up (or the step may no longer run).
  void stop();

  bool active() const { return timer_.isActive(); }
  // From start() until stop() or a step that answers false, its own steps included: what a
  // window counts as one held press.
  bool held() const { return held_; }
  // Milliseconds the next repeat waits for; -1 when none is due.
  int pendingDelay() const { return active() ? timer_.interval() : -1; }
  // Repeats run since the last start.
  int repeats() const { return repeats_; }
  // The same, counting from 0 again: for a button that also steps when let go, which must not
  // step after a press that repeated.
  int takeRepeats() { return std::exchange(repeats_, 0); }

  // The timer ran out: one repeat, and the next one scheduled.
  void fire();

signals:
  // The press is over: let go, or its repeating stopped at a refusal or a limit.
  void stopped();

private:
  std::function<bool()> step_;
  QTimer timer_;
  int repeats_ = 0;
  bool held_ = false;

  void release();
};
