#pragma once
// 「住所録」: the records of the designer's CSV file as a table, searched, sorted and corrected
// in place, and saved back over the file in its own form (csv/CsvSaveBack.h).
//
// The rows are the designer's record list read through TCsvListModel, not copied into the
// table. Selecting a row asks the designer to show its record on the card, and the designer
// selects the row of the record it shows. The rows of the check's findings are coloured; a
// postal-code finding with a proposed code is taken into its cell with 「候補の郵便番号にする」.
#include "csv/CsvListModel.h"
#include "csv/CsvSaveBack.h"
#include "label/LabelCheck.h"

#include <QDialog>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TCsvRecordList;

class TFrmAddressList : public QDialog {
  Q_OBJECT
public:
  // A proposed value for a cell: the check's proposal for the postal code in `column`.
  struct Proposal {
    int column = 0; // 1-based column of the file
    QString value;
    QString text; // the proposal as the check words it
  };

  // `records` (the designer's list, lines as read from `path`) must stay unchanged while the
  // window shows them; after a save the designer rebuilds it and calls reload().
  // The ticks 「印刷する」 are read from and kept in `ticksPath` (CsvChoice.h) as they change.
  TFrmAddressList(const TCsvRecordList &records, bool header, int copiesColumn, const QString &path,
                  const QString &ticksPath, TCsvSaveBack &saver, QWidget *parent = nullptr);

  QLineEdit *edtSearch = nullptr;
  QComboBox *cmbSearchColumn = nullptr; // 「すべての列」, then the file's columns
  QTableView *grdList = nullptr;
  QPushButton *btnAdd = nullptr, *btnDuplicate = nullptr, *btnDelete = nullptr;
  QPushButton *btnUndo = nullptr, *btnRedo = nullptr;
  QPushButton *btnTakeProposal = nullptr;
  // 「郵便番号から住所を入れる」: a row with a postal code and an empty address cell gets the
  // prefecture, city and town the postal table gives the code.
  QPushButton *btnFillAddress = nullptr;
  // 「2027受に○」 (this year): puts 「○」 into, or takes it out of, the current row's 「2027受」,
  // the column added at the end of the header when missing.
  QPushButton *btnReceived = nullptr;
  void btnReceivedClick();
  QPushButton *btnPrintSelected = nullptr; // 「選択したものだけ印刷」
  QPushButton *btnSave = nullptr, *btnClose = nullptr;
  QLabel *lblCount = nullptr;

  TCsvListModel &model() { return model_; }
  TCsvListFilter &filter() { return filter_; }

  // The findings of the check: their rows marked, and the proposed postal codes offered.
  // `columnOfItem` gives the 1-based column an item number reads.
  void setFindings(const std::vector<labelcheck::Finding> &findings,
                   const std::function<int(int item)> &columnOfItem);
  // The proposal for the 0-based line `line`, if any.
  const Proposal *proposalFor(qsizetype line) const;

  // Selects the row of the 0-based line `line` (without asking the designer to show it).
  void selectLine(qsizetype line);
  // The model row of the current row of the table; -1 when none.
  int currentRow() const;

  // Takes the proposal of the current row into its cell.
  void btnTakeProposalClick();
  // The 1-based columns of the layout's first 郵便番号 and 住所 items (0: none), for
  // 「郵便番号から住所を入れる」.
  void setAddressColumns(int codeColumn, int addressColumn);
  // The address the postal table gives the postal code of model row `row` when its address cell
  // is empty: prefecture, city and town (the business's address number for a business's own
  // code); prefecture and city alone for a code of several towns of one city; empty when the
  // table has nothing to say or cannot be read.
  QString addressFromCode(int row) const;
  void btnFillAddressClick();
  // Saves the rows over the file: true when written. A file changed on disk is overwritten only
  // on the user's yes; a refusal or failure is said in a warning. A workbook or vCard is never
  // written: on the user's yes the rows are saved as the CSV file CsvBesideRecordSource names
  // (UTF-8 with a byte-order mark, CR LF), and the settings name that file from then on.
  bool btnSaveClick();
  // The file a save writes: the CSV file itself, or the one beside a workbook or vCard.
  const QString &savePath() const { return original_.path(); }
  // Shows the designer's records again (after they were rebuilt from the saved file).
  void reload(const TCsvRecordList &records);

  // Called with the 0-based line of the file when the user selects its row.
  std::function<void(qsizetype line)> OnLineSelected;
  // Called by 「選択したものだけ印刷」 with the 0-based lines of the rows selected (rows added in
  // the list and not saved have no line and are not among them).
  std::function<void(const std::set<qsizetype> &lines)> OnPrintSelected;
  // The 0-based lines of the selected rows.
  std::set<qsizetype> selectedLines() const;
  // Called after a save, for the designer to read the file again.
  std::function<void()> OnSaved;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void updateButtons();
  void currentChanged();
  void readTicks();
  void fillSearchColumns();
  bool saveBesideSource();

  TCsvListModel model_;
  TCsvListFilter filter_;
  TCsvOriginal original_;
  TCsvSaveBack &saver_;
  bool header_;
  int copiesColumn_;
  QString ticksPath_;
  QString readError_; // why the file could not be read when the window opened
  QString readOnlySource_; // the workbook or vCard shown, until its rows are saved as CSV
  bool selecting_ = false;
  std::map<qsizetype, Proposal> proposals_;
  int codeColumn_ = 0, addressColumn_ = 0;
};
