#pragma once
// The CSV column mapping dialog: the user picks the CSV file, says whether its first line is a
// header and maps its columns to the ten label items and to the copies count. The columns are
// offered as the fields of the file's first line; an update writes the choice to the settings
// globals and the POSTCSV section of the settings file.
//
// Stored per box: the index of the chosen entry, which is at once the 1-based column (entry 0 is
// "対象項目無し", no column), or -1 when nothing is chosen.
#include "csv/CsvFile.h"
#include "label/LabelJob.h"
#include "ui/filedialog.h"

#include <QDialog>

#include <array>
#include <optional>

namespace Ui {
class TFrmInpTri;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TShineSpeedButton;

class TFrmInpTri : public QDialog {
  Q_OBJECT
public:
  explicit TFrmInpTri(QWidget *parent = nullptr);
  ~TFrmInpTri() override;

  TShineSpeedButton *ssbCsvOpen = nullptr;
  QLineEdit *edtCsvPath = nullptr;
  // The last CSV files used (updated with), newest first, as a menu beside the path.
  QToolButton *ssbCsvRecent = nullptr;
  std::array<QComboBox *, 11> cmbTriFld{}; // items 1..10; entry 0 unused
  QComboBox *cmbTriSu = nullptr;
  QCheckBox *cbHead = nullptr;
  QPushButton *bbtnUpdate = nullptr;
  QPushButton *bbtnEnd = nullptr;
  filedialog::TOpenDialog opdCsv;
  // Mapping by name: 「見出しから設定」 ticks ヘッダー有り and maps the items from the header's
  // names by what they stand for, for the user to confirm; the note under the boxes says when
  // the chosen file's first line is such a header. Beside each box, what the current layout's
  // item is (「氏名」, 「住所2」).
  QPushButton *bbtnFromHeader = nullptr;
  QLabel *lblHeaderNote = nullptr;
  std::array<QLabel *, 11> lblTriKind{}; // items 1..10; entry 0 unused
  // The sheet of a workbook with more than one visible sheet (the first by default), shown in
  // the place of the first line of instructions while such a workbook is chosen; stored as
  // CsvSheet by 更新. The boxes offer the columns of the sheet chosen.
  QLabel *lblCsvSheet = nullptr;
  QComboBox *cmbCsvSheet = nullptr;

public slots:
  void ssbCsvOpenClick();
  // Takes `path` as the chosen file, as the file dialog's choice is taken. With a header line,
  // the items keep the columns of the same names; the columns chosen that the new file lacks
  // are named in one message.
  void ChooseCsvFile(const QString &path);
  void bbtnUpdateClick();
  void bbtnEndClick();
  void bbtnFromHeaderClick();
  void cmbCsvSheetChange();

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FormShow();
  void ShowCurrentMapping();
  // Reads the file named in the file dialog and offers its first line's fields in every box.
  // False when the file could not be read (the platform's text was shown) or is no text (said,
  // and the choice of file dropped); the boxes then keep what they held.
  bool FillColumnChoices();
  // The eleven boxes, items 1..10 then the copies box.
  QList<QComboBox *> allBoxes() const;
  void FillRecentMenu();
  // The current layout's items as the boxes' tags show them, and the header note.
  void ShowItemKinds();
  void ShowHeaderNote();
  // Takes `path` as the chosen file, on the sheet FSheet; the columns chosen are kept by name,
  // and for `otherFile` those the file lacks are named in a warning.
  void TakeCsvFile(const QString &path, bool otherFile);
  // Offers the sheets of the file named in the file dialog, FSheet chosen (the first when it
  // has none of that name), and shows the choice only for more than one sheet.
  void ShowSheets();
  // The fields of line `i` of the file read, empty when there is none.
  QStringList lineFields(qsizetype i) const;

  Ui::TFrmInpTri *ui;
  TCsvLines FstrlCsv;
  bool shown_ = false;
  // The layout with the 敬称 and 連名 columns the mapping by name chose, written by 更新.
  std::optional<label::LabelLayout> FHeaderLayout;
  QString FSheet; // the sheet chosen of the workbook read, empty for none or its first
  std::array<int, CsvFldCount + 1> FHeaderFields{}; // the boxes' choices it made, items 1..10
};
