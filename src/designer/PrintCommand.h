#pragma once
// The headless print command: the designer's label job without a display, for automation.
//
//   zettora-print [--data-folder DIR] (--pdf FILE | --printer NAME) [--start-row R] [--start-col C]
//
// It opens the real designer offscreen from the stored settings (the CSV check first, then the
// designer's own opening), and prints every page through the same page procedure as the preview
// window's print button. Nothing is written back to the settings. Every refusal a window would
// show in a message box goes to `err` with the same text.
#include <QStringList>

class QTextStream;

// Returns the exit status: 0 printed, 1 refused or failed, 2 wrong arguments.
int runPrintCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
