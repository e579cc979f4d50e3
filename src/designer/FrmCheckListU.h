#pragma once
// The list of the check before printing. On the left the kinds of finding with their counts
// ("縮小しすぎ 3件"), which filter the list; on the right line, item, problem, text and note of
// every finding, sorted by kind at first and by any column the user clicks. A double-click on a
// row asks the designer to show that record with the item selected; the list can be saved as a
// CSV file for a spreadsheet. It opens beside the designer, so that the card stays in view.
#include "label/LabelCheck.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class TFrmCheckList : public QDialog {
  Q_OBJECT
public:
  explicit TFrmCheckList(std::vector<labelcheck::Finding> findings, QWidget *parent = nullptr);

  // Columns of grdList.
  enum Column { ColLine, ColItem, ColProblem, ColText, ColNote, ColProposal, ColumnCount };

  QListWidget *lstKinds = nullptr; // row 0 "すべて", then one row per kind found
  QTableWidget *grdList = nullptr;
  QLabel *lblCount = nullptr;
  QPushButton *bbtnSave = nullptr;
  QPushButton *bbtnAddressList = nullptr; // opens 「住所録」 with the findings marked
  QPushButton *bbtnClose = nullptr;

  const std::vector<labelcheck::Finding> &findings() const { return findings_; }
  // The finding a row of grdList shows, whatever the sorting.
  const labelcheck::Finding &findingAt(int row) const;
  // Shows only the findings of `kind`; none shows them all.
  void showKind(std::optional<labelcheck::Problem> kind);

  // Called when 「住所録」 is clicked.
  std::function<void()> OnAddressList;
  // Called with the finding of a double-clicked row.
  std::function<void(const labelcheck::Finding &)> OnJump;

  // Places the list beside `owner`'s window, clear of `keepClear` (the designer's card area),
  // at the window's height (see besidePlace).
  void placeBeside(const QWidget *owner, const QWidget *keepClear);
  // Where a window of `size` goes beside `owner` on `screen` (frame rectangles, `keepClear` too):
  // right of the owner when there is room, else left of it; else over the owner but clear of
  // `keepClear`, on its wider side, as narrow as that side is (not below MinimumWidth); only a
  // screen too small for that puts it against the screen's right edge.
  static QRect besidePlace(const QRect &owner, const QRect &keepClear, QSize size,
                           const QRect &screen);
  static constexpr int MinimumWidth = 240;

  // Asks for the file, then writes the list; a failed write is said in a warning.
  void bbtnSaveClick();
  // Writes the list to `path`; false with the platform's reason in `error`.
  bool saveCsv(const QString &path, QString &error) const;

  // Replaces the save-file question (tests): returns the chosen path, empty for a cancel. An
  // empty handler puts the real dialog back.
  using PathAsker = std::function<QString(const QString &suggested)>;
  static void setPathAsker(PathAsker asker);

private:
  void fillKinds();
  void fillList();

  std::vector<labelcheck::Finding> findings_;
  std::vector<labelcheck::Problem> kinds_; // the kind of each row of lstKinds after row 0
};
