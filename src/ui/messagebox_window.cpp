/*
 * Turns a request of the message-box service into a QMessageBox and the pressed button back into
 * the service's Result. Small switch functions map icons and buttons to Qt's values, and
 * showWindow uses them to set up the box before running it modally.
 */
#include "ui/messagebox_window.h"

#include <QApplication>
#include <QMessageBox>

namespace msgbox {

namespace {
QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
  case Icon::Information:
    return QMessageBox::Information;
  case Icon::Warning:
    return QMessageBox::Warning;
  case Icon::Error:
    return QMessageBox::Critical;
  case Icon::Confirmation:
    return QMessageBox::Question;
  case Icon::None:
    break;
  }
  // Reached for None, and for a value outside the enumeration.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons) {
  switch (buttons) {
  case Buttons::Ok:
    break;
  case Buttons::OkCancel:
    return QMessageBox::Ok | QMessageBox::Cancel;
  case Buttons::YesNo:
    return QMessageBox::Yes | QMessageBox::No;
  case Buttons::YesNoCancel:
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton boxButton(Result result) {
  switch (result) {
  case Result::Yes:
    return QMessageBox::Yes;
  case Result::No:
    return QMessageBox::No;
  case Result::Cancel:
    return QMessageBox::Cancel;
  case Result::Ok:
    break;
  }
  return QMessageBox::Ok;
}
} // namespace

Result showWindow(const Shown &shown, QObject *parent) {
  QWidget *owner = qobject_cast<QWidget *>(parent);
  // A parent that is null or not a widget leaves the box over the active window.
  QMessageBox box(owner ? owner : QApplication::activeWindow());
  box.setWindowTitle(shown.caption);
  box.setText(shown.text);
  if (shown.icon != Icon::None)
    box.setIcon(boxIcon(shown.icon));
  box.setStandardButtons(boxButtons(shown.buttons));
  // Esc and the window's close button answer what changes nothing.
  const Result escape = safeAnswer(shown.buttons);
  // Must follow setStandardButtons: the box looks the escape button up among the buttons it
  // already has.
  box.setEscapeButton(boxButton(escape));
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
    // Covers a box that ended without one of the four buttons, so the caller still gets an answer
    // that fits the buttons shown.
    return escape;
  }
}

void installWindow() {
  setWindow(showWindow);
}

} // namespace msgbox
