/*
 * Plays the user for message boxes: the constructor installs a handler that records each box and
 * takes the next queued answer.
 */
#include "support/messagescript.h"

#include <gtest/gtest.h>

MessageScript::MessageScript(QList<msgbox::Result> answers) : answers_(std::move(answers)) {
  msgbox::setHandler([this](const msgbox::Shown &box) {
    shown_.append(box);
    if (!answers_.isEmpty())
      return answers_.takeFirst();
    // ADD_FAILURE does not stop the test, so control still reaches the return below.
    if (box.buttons != msgbox::Buttons::Ok)
      ADD_FAILURE() << "unanswered message box: " << box.text.toStdString();
    return msgbox::Result::Ok;
  });
}

// The handler captured this, so it is replaced before the lists it uses are destroyed.
MessageScript::~MessageScript() { msgbox::setHandler({}); }

QStringList MessageScript::texts() const {
  QStringList result;
  for (const auto &box : shown_)
    result << box.text;
  return result;
}
