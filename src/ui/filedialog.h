#pragma once
// The file-open dialog as the windows use it: an object that keeps its title, filter, folder and
// chosen file between showings, like a dialog component placed on a window. Execute() shows it;
// tests replace the real dialog with a handler that answers in its place.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace filedialog {

class TOpenDialog {
public:
  QString Title;
  // Pairs of description and pattern separated by "|", e.g. "CSV (*.csv)|*.csv".
  QString Filter;
  QString InitialDir;
  // The chosen file's full path; when set before Execute, the dialog opens in its folder with
  // the file preselected.
  QString FileName;
  bool FileMustExist = true;

  // Shows the dialog modally. True when the user chose a file (FileName holds its path); false
  // on cancel, FileName unchanged.
  bool Execute(QWidget *parent = nullptr);
};

// The Qt name filter for a filter of "description|pattern" pairs: each description, followed by
// its pattern in parentheses unless the description already shows it, one per line.
QString qtNameFilter(const QString &filter);

// Replaces the real dialog (tests): the handler sees the dialog's settings and returns the chosen
// path, or nothing for a cancel. An empty handler puts the real dialog back.
using Handler = std::function<std::optional<QString>(const TOpenDialog &)>;
void setHandler(Handler handler);

} // namespace filedialog
