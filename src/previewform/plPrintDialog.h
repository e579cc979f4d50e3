#pragma once
// The print dialog as the preview window uses it: an object that keeps its options, page
// limits and range between showings, like a dialog component placed on a window. Execute()
// shows the platform's print dialog and makes the printer chosen there the printer object's
// current printer; tests replace the dialog with a runner that answers in its place.
#include <QString>

#include <functional>

class QWidget;
class TPrinter;

class TPrintDialog {
public:
  enum TPrintRange { prAllPages, prSelection, prPageNums };

  bool PageNumsAllowed = false; // the page-range choice is offered
  bool SelectionAllowed = false;
  int FromPage = 0, ToPage = 0;
  int MinPage = 0, MaxPage = 0;
  TPrintRange PrintRange = prAllPages;
  // The choices of the last accepted showing that the job takes over: copies and their
  // collation, and the output file when the user chose printing to a file (empty otherwise).
  int Copies = 1;
  bool Collate = false;
  QString FileName;

  // Shows the dialog for `printer` (the process's printer object when null). True when the user
  // accepted: the range fields hold the choice and the printer object has the chosen printer.
  bool Execute(QWidget *parent = nullptr, TPrinter *printer = nullptr);

  // Replaces the real dialog (tests): the runner edits the dialog's fields and the printer
  // object as the user would and returns acceptance. An empty runner puts the dialog back.
  using Runner = std::function<bool(TPrintDialog &, TPrinter &)>;
  static void setRunner(Runner runner);
};
