/*
 * Turns a request for a message box into a Qt dialog, or into a call to an installed handler, and
 * maps the button pressed back to the program's own result type. The caption is settled first, so
 * a handler and a real box get the same title. The one shared state is the handler, which show()
 * looks up on every call.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace msgbox {

namespace {
Handler &handler() {
  // Built on first use, so setHandler() can be called at any time, even during static
  // initialisation.
  static Handler h;
  return h;
}
} // namespace

void setHandler(Handler h) { handler() = std::move(h); }

QString defaultCaption(Icon icon) {
  switch (icon) {
  case Icon::Warning:
    return QStringLiteral("警告");
  case Icon::Information:
    return QStringLiteral("情報");
  case Icon::Confirmation:
    return QStringLiteral("確認");
  case Icon::Error:
    return QStringLiteral("エラー");
  case Icon::None:
    break;
  }
  // Reached for Icon::None, which has no title of its own.
  return QCoreApplication::applicationName();
}

Result show(const QString &text, const QString &caption, Icon icon, Buttons buttons,
            QWidget *parent) {
  const Shown shown{text, caption.isEmpty() ? defaultCaption(icon) : caption, icon, buttons};
  if (handler())
    return handler()(shown);

  // Without a parent the box attaches to the active window; if there is none either, it has no
  // parent.
  QMessageBox box(parent ? parent : QApplication::activeWindow());
  box.setWindowTitle(shown.caption);
  box.setText(text);
  switch (icon) {
  case Icon::Information:
    box.setIcon(QMessageBox::Information);
    break;
  case Icon::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  case Icon::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  case Icon::Confirmation:
    box.setIcon(QMessageBox::Question);
    break;
  case Icon::None:
    break;
  }
  QMessageBox::StandardButtons set;
  // The button that stands for dismissing the box. Ok is preset, so only sets with a No or Cancel
  // change it.
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (buttons) {
  case Buttons::Ok:
    set = QMessageBox::Ok;
    break;
  case Buttons::OkCancel:
    set = QMessageBox::Ok | QMessageBox::Cancel;
    escape = QMessageBox::Cancel;
    break;
  case Buttons::YesNo:
    set = QMessageBox::Yes | QMessageBox::No;
    escape = QMessageBox::No;
    break;
  case Buttons::YesNoCancel:
    set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    escape = QMessageBox::Cancel;
    break;
  }
  box.setStandardButtons(set);
  box.setEscapeButton(escape);
  switch (box.exec()) {
  case QMessageBox::Yes:
    return Result::Yes;
  case QMessageBox::No:
    return Result::No;
  case QMessageBox::Cancel:
    return Result::Cancel;
  case QMessageBox::Ok:
    return Result::Ok;
  default:
    return escape == QMessageBox::Cancel ? Result::Cancel
           : escape == QMessageBox::No   ? Result::No
                                         : Result::Ok;
  }
}

} // namespace msgbox
