#pragma once
// Message boxes, the one way the program tells the user of refusals, failures and confirmations.
// Every box goes through show(), so that tests can answer them in order and read what was shown.
//
// show() asks, in this order: the handler (a test's script, a command's stream), the window the
// program installed (ui/messagebox_window.h, a QMessageBox), and otherwise nobody: a program
// without windows gets the box's caption and text on the error stream and the answer that
// changes nothing, safeAnswer().
#include <QString>

#include <functional>

class QObject;

namespace msgbox {

enum class Icon { None, Information, Warning, Error, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Result { Ok, Cancel, Yes, No };

struct Shown {
  QString text;
  QString caption;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
};

// Shows a modal box over `parent` (a window; the active one when null) and returns the button
// the user chose; closing the box with Esc or the window's close button answers safeAnswer().
// An empty caption stands for the icon's usual title ("警告", "情報", "確認", "エラー").
Result show(const QString &text, const QString &caption, Icon icon, Buttons buttons,
            QObject *parent = nullptr);

inline Result warning(const QString &text, QObject *parent = nullptr) {
  return show(text, QString(), Icon::Warning, Buttons::Ok, parent);
}
inline Result information(const QString &text, QObject *parent = nullptr) {
  return show(text, QString(), Icon::Information, Buttons::Ok, parent);
}

// The title shown for an empty caption.
QString defaultCaption(Icon icon);

// The answer of a box that is closed without a choice, or that nobody sees: Cancel where the
// box has it, else No, else Ok. Each of them leaves things as they are.
Result safeAnswer(Buttons buttons);

// Replaces the window (tests, commands without a display): the handler sees each box and
// returns the answer. An empty handler puts the window back.
using Handler = std::function<Result(const Shown &)>;
void setHandler(Handler handler);

// The window that shows a box when no handler is set; `parent` as show() got it. Installed by
// the program's window layer; an empty one leaves the boxes to the error stream. Returns the
// window installed before.
using Window = std::function<Result(const Shown &, QObject *parent)>;
Window setWindow(Window window);

} // namespace msgbox
