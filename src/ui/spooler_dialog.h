#pragma once
// The driver properties dialog of the CUPS queues and the PDF printer, in Japanese: paper,
// tray, orientation, copies and collation, and one drop-down per further queue option.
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
int runDriverDialog(DriverDialogModel &model);

// Seam for tests: replaces the dialog; an empty function restores it.
using DriverDialogRunner = std::function<int(DriverDialogModel &)>;
void setDriverDialogRunner(DriverDialogRunner runner);
