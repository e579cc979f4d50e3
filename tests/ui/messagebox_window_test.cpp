// The message-box window the program installs: a QMessageBox with the caption, text, icon and
// buttons of the box, answering the button clicked, and Esc answering what changes nothing.
#include "support/modalscript.h"
#include "ui/messagebox_window.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// msgbox::show() returns only after the script has clicked, so the checks inside the script run
// before the answer is compared.
TEST(MessageBoxWindow, ShowsTheBoxAndAnswersTheButtonClicked) {
  QWidget owner;
  ModalScript modal({[&owner](QWidget *w) {
    auto *box = qobject_cast<QMessageBox *>(w);
    // The cast gives null for a window of another class, and the assertion then leaves the script
    // before `box` is used.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &owner);
    // The call below passes no caption, so this title is the one supplied for a confirmation.
    EXPECT_EQ(box->windowTitle(), "確認");
    EXPECT_EQ(box->text(), "上書きしますか");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  }});
  EXPECT_EQ(msgbox::show("上書きしますか", QString(), msgbox::Icon::Confirmation,
                         msgbox::Buttons::YesNoCancel, &owner),
            msgbox::Result::No);
}

// Esc answers Cancel where the box has it, otherwise No, and Ok where that is the only button.
TEST(MessageBoxWindow, EscapeAnswersWhatChangesNothing) {
  struct Case {
    msgbox::Buttons buttons;
    msgbox::Result answer;
  };
  const Case cases[] = {
      {msgbox::Buttons::Ok, msgbox::Result::Ok},
      {msgbox::Buttons::OkCancel, msgbox::Result::Cancel},
      {msgbox::Buttons::YesNo, msgbox::Result::No},
      {msgbox::Buttons::YesNoCancel, msgbox::Result::Cancel},
  };
  for (const Case &c : cases) {
    // All cases fail on the same line, so the trace adds the number of the button set to the
    // message.
    SCOPED_TRACE(int(c.buttons));
    // Each pass opens a box of its own and needs a fresh script for it.
    ModalScript modal({[](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }});
    EXPECT_EQ(
        msgbox::showWindow({"中止しました", "印刷", msgbox::Icon::Information, c.buttons}, nullptr),
        c.answer);
  }
}
