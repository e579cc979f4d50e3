#pragma once
// Answers message boxes in order and records every box shown, for the life of the object.
// A box with no answer left is answered Ok (or the last button of its set) and reported as a
// test failure unless it has only an OK button.
#include "platform/messagebox.h"

#include <QList>

class MessageScript {
public:
  explicit MessageScript(QList<msgbox::Result> answers = {});
  ~MessageScript();
  MessageScript(const MessageScript &) = delete;
  MessageScript &operator=(const MessageScript &) = delete;

  void answer(msgbox::Result r) { answers_.append(r); }
  const QList<msgbox::Shown> &shown() const { return shown_; }
  QStringList texts() const;

private:
  QList<msgbox::Result> answers_;
  QList<msgbox::Shown> shown_;
};
