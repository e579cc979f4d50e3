#pragma once
// A pair of arrow buttons that steps an integer position by 1 between its limits.
//
// Before the position changes the changing handlers are asked with the proposed value and may
// refuse it; a click at a limit proposes the value beyond the limit, and an accepted change is then
// held at the limit. After every click, also one that changed nothing, the click handler runs. An
// attached edit shows the position. Setting the position from code asks the changing handlers as
// well (when the value differs) but neither clamps it nor runs the click handler. Once the
// position has changed, by a click or from code, the changed handler runs.
//
// An arrow steps when it is pressed and repeats while held (TAutoRepeat), as spin boxes do; the
// repeating stops at a limit and at a refused step, so that a refusal is said once.
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class TAutoRepeat;

class TUpDown : public QWidget {
  Q_OBJECT
public:
  enum class Button { Up, Down };
  enum class Direction { None, Up, Down };

  // Sender, allow (in/out, true on entry).
  using ChangingHandler = std::function<void(TUpDown *, bool &)>;
  // Sender, allow (in/out), proposed value, direction.
  using ChangingExHandler = std::function<void(TUpDown *, bool &, int, Direction)>;
  using ClickHandler = std::function<void(TUpDown *, Button)>;
  using ChangedHandler = std::function<void(TUpDown *)>;

  explicit TUpDown(QWidget *parent = nullptr);

  int Position() const { return position_; }
  void setPosition(int value);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void setMin(int value) { min_ = value; }
  void setMax(int value) { max_ = value; }

  // The edit that shows the position; it is updated whenever the position changes.
  void setAssociate(QLineEdit *edit);
  QLineEdit *Associate() const { return associate_; }

  ChangingHandler OnChanging;
  ChangingExHandler OnChangingEx;
  ClickHandler OnClick;
  ChangedHandler OnChanged;

  // What a press of an arrow does; the buttons call it.
  void click(Button button);

  QToolButton *upButton() const { return up_; }
  QToolButton *downButton() const { return down_; }
  TAutoRepeat *repeater(Button button) const {
    return button == Button::Up ? upRepeat_ : downRepeat_;
  }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  bool canChange(int proposed, int delta);
  // One step of a held arrow: true when it changed the position.
  bool step(Button button);
  void showPosition();

  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  QLineEdit *associate_ = nullptr;
  QToolButton *up_;
  QToolButton *down_;
  TAutoRepeat *upRepeat_;
  TAutoRepeat *downRepeat_;
};
