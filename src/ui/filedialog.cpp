/*
 * Runs a file-open dialog from the settings kept in an object and stores the chosen path back in
 * it. An installed handler answers first; without one, a QFileDialog is set up from the same
 * fields. Both ways end in an optional path, so the code after them treats a choice or a cancel
 * alike.
 */
#include "ui/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace filedialog {

namespace {
Handler &handler() {
  static Handler h;
  return h;
}
} // namespace

void setHandler(Handler h) {
  handler() = std::move(h);
}

QString qtNameFilter(const QString &filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Takes whole pairs, so a last description without a pattern is dropped. "CSV|*.csv;*.txt"
  // becomes "CSV (*.csv *.txt)", as Qt separates patterns by spaces.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString &description = parts[i];
    const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
      filters << description;
    else
      filters << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

bool TOpenDialog::Execute(QWidget *parent) {
  std::optional<QString> chosen;
  if (handler()) {
    chosen = handler()(*this);
  } else {
    QFileDialog dialog(parent, Title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilter(Filter));
    // Qt reads the patterns from half-width brackets only; a description that shows its patterns
    // in full-width ones (「住所録ファイル（*.csv …）」) is shown as written, without Qt's copy.
    dialog.setOption(QFileDialog::HideNameFilterDetails, Filter.contains(QStringLiteral("（*.")));
    // A file chosen earlier wins over InitialDir, so the next showing opens where the last one
    // ended.
    if (!FileName.isEmpty()) {
      const QFileInfo info(FileName);
      dialog.setDirectory(info.absolutePath());
      dialog.selectFile(info.fileName());
    } else if (!InitialDir.isEmpty()) {
      dialog.setDirectory(InitialDir);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().constFirst();
  }
  if (!chosen)
    return false;
  // The handler's answer is made absolute too, so a relative path resolves against the current
  // directory.
  FileName = QFileInfo(*chosen).absoluteFilePath();
  return true;
}

} // namespace filedialog
