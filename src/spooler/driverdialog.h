#pragma once
// The driver properties dialog of the CUPS queues and the PDF printer, as the spoolers see it:
// the choices it offers and takes (paper, tray, orientation, copies and collation, one choice
// per further queue option), and the seam through which it is run. The dialog itself is a
// window (ui/spooler_dialog.h) that the program installs.
#include "spooler/spooler.h"

#include <QStringList>

#include <functional>

struct DriverDialogModel {
  struct Option {
    QString keyword;
    QString text;
    QStringList choices; // keywords
    QStringList choiceTexts;
    int current = 0;
  };
  QString printer;
  QList<SpoolPaper> papers;
  int paper = 0; // index into papers
  QList<SpoolBin> bins;
  int bin = 0; // index into bins
  bool landscape = false;
  int copies = 1;
  bool collate = false;
  QList<Option> options;
};

// Runs the dialog on the model: 1 when accepted (the model holds the choices), 2 when cancelled.
// The runner answers when one is set, else the installed window; with neither (a program
// without windows) the dialog cannot be shown, which is said on the error stream and answered
// as a cancel, the model unchanged.
int runDriverDialog(DriverDialogModel &model);

// Seam for tests: replaces the dialog; an empty function restores the window.
using DriverDialogRunner = std::function<int(DriverDialogModel &)>;
void setDriverDialogRunner(DriverDialogRunner runner);

// The window that shows the dialog, installed by the program's window layer; empty for none.
// Returns the window installed before.
DriverDialogRunner setDriverDialogWindow(DriverDialogRunner window);
