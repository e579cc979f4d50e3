#pragma once
// Undo and redo over whole states: the state after every user step is compared with the one
// before, and only a step that changed something is kept. States are values, so whatever a state
// holds is undone without code of its own.
#include <cstddef>
#include <deque>
#include <utility>

template <typename State> class StepHistory {
public:
  // At least this many steps can be taken back; older ones are forgotten.
  static constexpr std::size_t Depth = 200;

  // Starts over from `state`: nothing to undo or redo.
  void reset(State state) {
    current_ = std::move(state);
    undo_.clear();
    redo_.clear();
  }

  // The state after a user step: kept as a step when it differs from the current one, which
  // drops what could be redone. True when it was a step.
  bool record(State now) {
    if (now == current_)
      return false;
    undo_.push_back(std::move(current_));
    if (undo_.size() > Depth)
      undo_.pop_front();
    current_ = std::move(now);
    redo_.clear();
    return true;
  }

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

  // The state before the last step (the current one when there is none to undo).
  const State &undo() {
    if (!undo_.empty()) {
      redo_.push_back(std::move(current_));
      current_ = std::move(undo_.back());
      undo_.pop_back();
    }
    return current_;
  }
  // The state the last undo left (the current one when there is none).
  const State &redo() {
    if (!redo_.empty()) {
      undo_.push_back(std::move(current_));
      current_ = std::move(redo_.back());
      redo_.pop_back();
    }
    return current_;
  }

  const State &current() const { return current_; }
  std::size_t undoCount() const { return undo_.size(); }
  std::size_t redoCount() const { return redo_.size(); }

private:
  State current_{};
  std::deque<State> undo_;
  std::deque<State> redo_;
};
