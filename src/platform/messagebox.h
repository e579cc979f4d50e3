#pragma once
// Message boxes, the one way the program tells the user of refusals, failures and confirmations.
// Every box goes through show(), so that tests can answer them in order and read what was shown.
#include <QString>

#include <functional>

class QWidget;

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

// Shows a modal box and returns the button the user chose; closing the box with Esc or the
// window's close button answers Cancel, or No / Ok where there is no Cancel. An empty caption
// stands for the icon's usual title ("警告", "情報", "確認", "エラー").
Result show(const QString &text, const QString &caption, Icon icon, Buttons buttons,
            QWidget *parent = nullptr);

inline Result warning(const QString &text, QWidget *parent = nullptr) {
  return show(text, QString(), Icon::Warning, Buttons::Ok, parent);
}
inline Result information(const QString &text, QWidget *parent = nullptr) {
  return show(text, QString(), Icon::Information, Buttons::Ok, parent);
}

// The title shown for an empty caption.
QString defaultCaption(Icon icon);

// Replaces the real boxes (tests): the handler sees each box and returns the answer.
// An empty handler puts the real boxes back.
using Handler = std::function<Result(const Shown &)>;
void setHandler(Handler handler);

} // namespace msgbox
