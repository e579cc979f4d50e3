/*
 * Steps a position from arrow presses and sets it from code, with one check for both. A press
 * starts the arrow's repeater and steps once; the repeater then calls the same step until it
 * answers false. click and setPosition ask canChange first, then store the value, show it and call
 * OnChanged, so that handler finds the edit already updated.
 */
#include "ui/updown.h"

#include "ui/autorepeat.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget *parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  upRepeat_ = new TAutoRepeat(this, [this] { return step(Button::Up); });
  downRepeat_ = new TAutoRepeat(this, [this] { return step(Button::Down); });
  const auto follow = [this](QToolButton *arrow, TAutoRepeat *repeat, Button button) {
    // The repeater holds from the press on, so that the press's own step is part of it.
    connect(arrow, &QToolButton::pressed, this, [this, arrow, repeat, button] {
      repeat->start();
      if (!step(button)) {
        repeat->stop();
        arrow->setDown(false); // a refusal's message took the press
      }
    });
    connect(arrow, &QToolButton::released, repeat, &TAutoRepeat::stop);
  };
  follow(up_, upRepeat_, Button::Up);
  follow(down_, downRepeat_, Button::Down);
  resize(17, 21);
}

bool TUpDown::step(Button button) {
  // click returns nothing, so a refusal or a limit is seen by comparing positions. Up at 100 of
  // 100 stays at 100, which ends the repeating.
  const int before = position_;
  click(button);
  QToolButton *arrow = button == Button::Up ? up_ : down_;
  // Only while the arrow is still held: a message box shown by a handler may have taken the
  // release.
  return position_ != before && arrow->isDown();
}

void TUpDown::resizeEvent(QResizeEvent *) {
  // An odd pixel goes to the lower arrow: a height of 21 gives 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

bool TUpDown::canChange(int proposed, int delta) {
  bool allow = true;
  Direction direction = Direction::None;
  // A step past a limit is reported with direction None: 101 with a maximum of 100, for example.
  // Coming back from outside keeps its direction.
  const bool beyond = (proposed < min_ && delta < 0) || (proposed > max_ && delta > 0);
  if (!beyond)
    direction = delta < 0 ? Direction::Down : delta > 0 ? Direction::Up : Direction::None;
  if (OnChanging)
    OnChanging(this, allow);
  // Runs even after OnChanging has refused, and gets that answer in allow, so it has the last
  // word.
  if (OnChangingEx)
    OnChangingEx(this, allow, proposed, direction);
  return allow;
}

void TUpDown::click(Button button) {
  const int delta = button == Button::Up ? 1 : -1;
  const int proposed = position_ + delta;
  if (canChange(proposed, delta)) {
    // The limits are put in order because std::clamp is undefined when the lower exceeds the
    // upper. A position of 150 set from code drops to a maximum of 100 on the first Down.
    const int held = std::clamp(proposed, std::min(min_, max_), std::max(min_, max_));
    if (held != position_) {
      position_ = held;
      showPosition();
      if (OnChanged)
        OnChanged(this);
    }
  }
  if (OnClick)
    OnClick(this, button);
}

void TUpDown::setPosition(int value) {
  if (value == position_)
    return;
  if (!canChange(value, value - position_))
    return;
  position_ = value;
  showPosition();
  if (OnChanged)
    OnChanged(this);
}

void TUpDown::setAssociate(QLineEdit *edit) {
  // The edit is not owned: it must outlive this widget or be detached with a null pointer.
  associate_ = edit;
  showPosition();
}

void TUpDown::showPosition() {
  if (associate_)
    associate_->setText(QString::number(position_));
}
