/*
 * Arms a single-shot timer again after each step that answers true, so every repeat can have its
 * own delay and a slow step cannot pile up expiries.
 */
#include "ui/autorepeat.h"

int TAutoRepeat::delayBefore(int n) {
  if (n <= 1)
    return 400;
  return n <= 20 ? 100 : 50; // 19 repeats of 100 ms: faster after some two seconds
}

TAutoRepeat::TAutoRepeat(QObject *parent, std::function<bool()> step)
    : QObject(parent), step_(std::move(step)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TAutoRepeat::fire);
}

void TAutoRepeat::start() {
  repeats_ = 0;
  held_ = true;
  timer_.start(delayBefore(1));
}

void TAutoRepeat::stop() {
  timer_.stop();
  release();
}

void TAutoRepeat::fire() {
  timer_.stop();
  ++repeats_;
  if (step_())
    timer_.start(delayBefore(repeats_ + 1));
  else
    release();
}

void TAutoRepeat::release() {
  // Clearing the flag first sends stopped() once per press, even when the button's release follows
  // a refusal.
  if (!std::exchange(held_, false))
    return;
  emit stopped();
}
