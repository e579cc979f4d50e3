#pragma once
// The list of the check before printing: line, item, problem and text of every finding. A
// double-click on a row asks the designer to show that record with the item selected; the list
// can be saved as a CSV file for a spreadsheet.
#include "designer/LabelCheck.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class TFrmCheckList : public QDialog {
  Q_OBJECT
public:
  explicit TFrmCheckList(std::vector<labelcheck::Finding> findings, QWidget *parent = nullptr);

  QTableWidget *grdList = nullptr;
  QLabel *lblCount = nullptr;
  QPushButton *bbtnSave = nullptr;
  QPushButton *bbtnClose = nullptr;

  const std::vector<labelcheck::Finding> &findings() const { return findings_; }

  // Called with the finding of a double-clicked row.
  std::function<void(const labelcheck::Finding &)> OnJump;

  // Asks for the file, then writes the list; a failed write is said in a warning.
  void bbtnSaveClick();
  // Writes the list to `path`; false with the platform's reason in `error`.
  bool saveCsv(const QString &path, QString &error) const;

  // Replaces the save-file question (tests): returns the chosen path, empty for a cancel. An
  // empty handler puts the real dialog back.
  using PathAsker = std::function<QString(const QString &suggested)>;
  static void setPathAsker(PathAsker asker);

private:
  std::vector<labelcheck::Finding> findings_;
};
