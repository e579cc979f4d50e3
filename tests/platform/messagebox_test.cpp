// The message-box service: a handler answers first, else the installed window, else nobody:
// the box goes to the error stream and is answered with what changes nothing.
#include "platform/messagebox.h"
#include "support/messagescript.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {
// Puts the test entry's window back when a test has installed its own.
struct WindowSwap {
  // setWindow hands back the window it replaces, which is kept here until the destructor
  // reinstalls it. Tests therefore declare the swap after the locals their lambda refers to: it is
  // destroyed first, while they still live.
  explicit WindowSwap(msgbox::Window w) : before(msgbox::setWindow(std::move(w))) {}
  ~WindowSwap() { msgbox::setWindow(std::move(before)); }
  msgbox::Window before;
};
} // namespace

TEST(MessageBox, TheHandlerAnswersBeforeTheWindow) {
  int windowCalls = 0;
  WindowSwap swap([&](const msgbox::Shown &, QObject *) {
    ++windowCalls;
    return msgbox::Result::Ok;
  });
  // The script supplies the answer No and records the box, so the window, which would say Ok, must
  // not be called.
  MessageScript script({msgbox::Result::No});
  EXPECT_EQ(
      msgbox::show("消しますか", QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo),
      msgbox::Result::No);
  EXPECT_EQ(windowCalls, 0);
  ASSERT_EQ(script.shown().size(), 1);
  EXPECT_EQ(script.shown()[0].caption, "確認");
}

TEST(MessageBox, WithoutAHandlerTheWindowShowsTheBoxOverItsParent) {
  QObject parent;
  QList<msgbox::Shown> shown;
  QObject *seenParent = nullptr;
  WindowSwap swap([&](const msgbox::Shown &box, QObject *p) {
    shown.append(box);
    seenParent = p;
    return msgbox::Result::Yes;
  });
  EXPECT_EQ(msgbox::show("上書きしますか", "保存", msgbox::Icon::Warning,
                         msgbox::Buttons::YesNoCancel, &parent),
            msgbox::Result::Yes);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].text, "上書きしますか");
  EXPECT_EQ(shown[0].caption, "保存");
  EXPECT_EQ(shown[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(shown[0].buttons, msgbox::Buttons::YesNoCancel);
  EXPECT_EQ(seenParent, &parent);
}

TEST(MessageBox, WithoutHandlerAndWindowTheBoxGoesToTheErrorStream) {
  struct Case {
    msgbox::Buttons buttons;
    msgbox::Result answer;
  };
  // The expected answer is Cancel where the box has that button, else No, and Ok only where it is
  // the sole button.
  const Case cases[] = {
      {msgbox::Buttons::Ok, msgbox::Result::Ok},
      {msgbox::Buttons::OkCancel, msgbox::Result::Cancel},
      {msgbox::Buttons::YesNo, msgbox::Result::No},
      {msgbox::Buttons::YesNoCancel, msgbox::Result::Cancel},
  };
  // An empty function leaves no window installed, and no script is set up here either.
  WindowSwap swap({});
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.buttons));
    testing::internal::CaptureStderr();
    const msgbox::Result r =
        msgbox::show("印刷に失敗しました。\r\nA4", QString(), msgbox::Icon::Warning, c.buttons);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, c.answer);
    EXPECT_EQ(msgbox::safeAnswer(c.buttons), c.answer);
    // The line is the icon's title, a colon and the text, with CR LF turned into LF and one line
    // end added. The title appears although the caption passed was empty.
    EXPECT_EQ(QString::fromStdString(err), "警告: 印刷に失敗しました。\nA4\n");
  }
}

TEST(MessageBox, AnEmptyCaptionStandsForTheIconsTitle) {
  EXPECT_EQ(msgbox::defaultCaption(msgbox::Icon::Warning), "警告");
  EXPECT_EQ(msgbox::defaultCaption(msgbox::Icon::Information), "情報");
  EXPECT_EQ(msgbox::defaultCaption(msgbox::Icon::Confirmation), "確認");
  EXPECT_EQ(msgbox::defaultCaption(msgbox::Icon::Error), "エラー");
  // This script is given no answers; it serves to record the box, whose caption must have been
  // filled in from the icon.
  MessageScript script;
  msgbox::information("済みました");
  ASSERT_EQ(script.shown().size(), 1);
  EXPECT_EQ(script.shown()[0].caption, "情報");
}
