#pragma once
// The message-box service's window: a QMessageBox in Japanese over the given or the active
// window. The program installs it at start; tests of windows install it too, so that a box no
// script answers shows and is caught as an unexpected modal window.
#include "platform/messagebox.h"

class QObject;

namespace msgbox {

// Shows `shown` in a modal QMessageBox and returns the button chosen.
Result showWindow(const Shown &shown, QObject *parent);

// Makes showWindow the service's window.
void installWindow();

} // namespace msgbox
