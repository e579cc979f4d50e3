/*
 * Runs the address list dialog: a table over the records of a CSV file, workbook or vCard that can
 * be searched, edited, checked and saved. Edits go into model_, and the table sees its rows
 * through filter_, so a row taken from the view is mapped back before the model is asked.
 * original_ holds the bytes that the model's line edits are applied to when saving. Sorting moves
 * rows, so proposals, marks and selections are keyed by source line instead. The button handlers
 * that edit end in updateButtons, which works out anew what the current row allows.
 */
#include "designer/FrmAddressListU.h"

#include "csv/CsvChoice.h"
#include "csv/CsvFile.h"
#include "csv/CsvHistory.h"
#include "csv/CsvRecords.h"
#include "csv/RecordSource.h"
#include "platform/messagebox.h"
#include "platform/safefile.h"
#include "postal/PostalCode.h"
#include "settings/PostComonU.h"
#include "settings/RecentCsv.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Colours the rows the check found problems in.
class MarkDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    // The base class fills the option from the model first; called afterwards it could overwrite
    // the colour set below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(TCsvListModel::MarkRole).toString().isEmpty())
      option->backgroundBrush = QColor(255, 224, 224);
  }
};

// The rows are the designer's lines; the bytes to keep are read now. A file changed in between
// would get the rows' edits on other lines, so it is not saved.
bool sameLines(const TCsvLines &lines, const TCsvOriginal &original) {
  // With equal counts, no index in the loop runs past the end of either side.
  if (lines.count() != original.count())
    return false;
  for (qsizetype i = 0; i < lines.count(); ++i)
    if (lines.line(i) != original.line(i))
      return false;
  return true;
}

// The records of a workbook or vCard as the CSV file their corrections are saved as: UTF-8
// with a byte-order mark (which Excel and this program both read as UTF-8, and which holds every
// character a phone's contacts may have, as Shift-JIS would not), lines ending in CR LF.
QByteArray besideCsvBytes(const TCsvLines &lines) {
  QByteArray bytes("\xEF\xBB\xBF");
  // The last line gets its CR LF too. Without any lines the result is the byte-order mark alone.
  for (qsizetype i = 0; i < lines.count(); ++i) {
    const QByteArrayView line = lines.utf8Line(i);
    bytes.append(line.data(), line.size());
    bytes += "\r\n";
  }
  return bytes;
}

} // namespace

// Settles what a save works from, then fills the model, then builds the widgets. The signals are
// connected after that, because their handlers call updateButtons, which uses all of the buttons
// and the count label.
TFrmAddressList::TFrmAddressList(const TCsvRecordList &records, bool header, int copiesColumn,
                                 const QString &path, const QString &ticksPath, TCsvSaveBack &saver,
                                 QWidget *parent)
    : QDialog(parent), saver_(saver), header_(header), copiesColumn_(copiesColumn),
      ticksPath_(ticksPath) {
  setWindowTitle(QStringLiteral("住所録"));
  setObjectName(QStringLiteral("FrmAddressList"));
  // An empty readError_ is what lets btnSaveClick go on. It stays set when the file could not be
  // read, and is set when the file was read but its lines are no longer those of `records`. The
  // list can still be looked at in both cases.
  if (RecordSourceIsReadOnly(path)) {
    // Never written: its records, as read, stand for the CSV file beside it that a save writes.
    readOnlySource_ = path;
    original_.setBytes(CsvBesideRecordSource(path), besideCsvBytes(records.lines()));
  } else if (!original_.read(path, readError_))
    original_.setBytes(path, {});
  else
    readError_ = sameLines(records.lines(), original_)
                     ? QString()
                     : QStringLiteral("ファイルは読み込んだ後に変更されています。"
                                      "開き直してから直して下さい");
  model_.setSource(records, header, copiesColumn);
  readTicks();
  filter_.setSourceModel(&model_);

  auto *top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("検索:"), this));
  edtSearch = new QLineEdit(this);
  edtSearch->setObjectName(QStringLiteral("edtSearch"));
  top->addWidget(edtSearch, 1);
  cmbSearchColumn = new QComboBox(this);
  cmbSearchColumn->setObjectName(QStringLiteral("cmbSearchColumn"));
  top->addWidget(cmbSearchColumn);
  fillSearchColumns();
  lblCount = new QLabel(this);
  top->addWidget(lblCount);

  grdList = new QTableView(this);
  grdList->setObjectName(QStringLiteral("grdList"));
  grdList->setModel(&filter_);
  // A view does not take ownership of its delegate, so the table is also given as its parent.
  grdList->setItemDelegate(new MarkDelegate(grdList));
  grdList->setSortingEnabled(true);
  grdList->sortByColumn(TCsvListModel::LineColumn, Qt::AscendingOrder);
  // Cells are selected, not whole rows; selectedLines brings the cells of one row together again.
  grdList->setSelectionBehavior(QAbstractItemView::SelectItems);
  grdList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grdList->verticalHeader()->hide();
  // Rows of one height: the table never measures 100,000 rows.
  grdList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grdList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);

  auto button = [this](const QString &text, const char *name) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default, so Enter in the search field would otherwise
    // click one of them.
    b->setAutoDefault(false);
    return b;
  };
  btnAdd = button(QStringLiteral("行を追加"), "btnAdd");
  btnDuplicate = button(QStringLiteral("行を複製"), "btnDuplicate");
  btnDelete = button(QStringLiteral("行を削除"), "btnDelete");
  btnUndo = button(QStringLiteral("元に戻す"), "btnUndo");
  btnRedo = button(QStringLiteral("やり直し"), "btnRedo");
  btnTakeProposal = button(QStringLiteral("候補の郵便番号にする"), "btnTakeProposal");
  btnFillAddress = button(QStringLiteral("郵便番号から住所を入れる"), "btnFillAddress");
  btnReceived = button(CsvReceivedColumnName(QDate::currentDate().year()) + QStringLiteral("に○"),
                       "btnReceived");
  btnPrintSelected = button(QStringLiteral("選択したものだけ印刷"), "btnPrintSelected");
  btnSave = button(QStringLiteral("保存"), "btnSave");
  btnClose = button(QStringLiteral("閉じる"), "btnClose");
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b :
       {btnAdd, btnDuplicate, btnDelete, btnUndo, btnRedo, btnTakeProposal, btnFillAddress,
        btnReceived})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(btnPrintSelected);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnClose);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grdList, 1);
  layout->addLayout(buttons);
  resize(760, 480);

  connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
    filter_.setSearch(text);
    updateButtons();
  });
  connect(cmbSearchColumn, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Entry 0 searches all columns. An index of -1, which a box without a choice reports, is
    // treated the same.
    filter_.setSearchColumn(std::max(index, 0));
    updateButtons();
  });
  // The entries of the search box are the header texts, so a renamed header or a newly set source
  // has to fill the box again.
  connect(&model_, &QAbstractItemModel::headerDataChanged, this, [this] { fillSearchColumns(); });
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { fillSearchColumns(); });
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(grdList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { currentChanged(); });
  connect(btnAdd, &QPushButton::clicked, this, [this] {
    const int row = currentRow();
    // The new row goes below the current one, or to the end when no row is current.
    model_.addRow(row < 0 ? model_.rowCount() : row + 1);
    updateButtons();
  });
  connect(btnDuplicate, &QPushButton::clicked, this, [this] {
    model_.duplicateRow(currentRow());
    updateButtons();
  });
  connect(btnDelete, &QPushButton::clicked, this, [this] {
    model_.deleteRow(currentRow());
    updateButtons();
  });
  connect(btnUndo, &QPushButton::clicked, this, [this] {
    model_.undo();
    updateButtons();
  });
  connect(btnRedo, &QPushButton::clicked, this, [this] {
    model_.redo();
    updateButtons();
  });
  // Covers edits typed straight into a cell, which pass through none of the button handlers.
  connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { updateButtons(); });
  // Ticks are written as soon as they change, apart from the records: closing the dialog without
  // saving keeps them. ticksPath_ is looked at on each change, so after saveBesideSource they go
  // to the new place.
  connect(&model_, &TCsvListModel::ticksChanged, this, [this] {
    QString error;
    if (!WriteCsvTicks(ticksPath_, model_.unticked(), error))
      msgbox::warning(QStringLiteral("印刷するデータの設定を保存できませんでした。\r\n") + error,
                      this);
  });
  connect(btnTakeProposal, &QPushButton::clicked, this, &TFrmAddressList::btnTakeProposalClick);
  connect(btnFillAddress, &QPushButton::clicked, this, &TFrmAddressList::btnFillAddressClick);
  connect(btnReceived, &QPushButton::clicked, this, &TFrmAddressList::btnReceivedClick);
  connect(btnPrintSelected, &QPushButton::clicked, this, [this] {
    const std::set<qsizetype> lines = selectedLines();
    if (!lines.empty() && OnPrintSelected)
      OnPrintSelected(lines);
  });
  connect(btnSave, &QPushButton::clicked, this, &TFrmAddressList::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  // The keys click the buttons, and click() does nothing on a disabled button, so they obey the
  // state that updateButtons set.
  auto *undoKey = new QShortcut(QKeySequence::Undo, this);
  connect(undoKey, &QShortcut::activated, btnUndo, &QPushButton::click);
  auto *redoKey = new QShortcut(QKeySequence::Redo, this);
  connect(redoKey, &QShortcut::activated, btnRedo, &QPushButton::click);
  updateButtons();
}

void TFrmAddressList::setFindings(const std::vector<labelcheck::Finding> &findings,
                                  const std::function<int(int item)> &columnOfItem) {
  std::map<qsizetype, QString> marks;
  proposals_.clear();
  static const QRegularExpression code(QStringLiteral("\\d{3}-\\d{4}"));
  for (const labelcheck::Finding &f : findings) {
    const qsizetype line = f.line - 1;
    QString &mark = marks[line];
    const QString said = labelcheck::findingLine(f);
    mark += mark.isEmpty() ? said : QStringLiteral("\n") + said;
    // The first usable proposal of a line wins. One without a column or a postal code is not
    // stored, so a later finding on the same line can still supply it.
    if (f.proposal.isEmpty() || proposals_.count(line))
      continue;
    const int column = f.itemNumber > 0 && columnOfItem ? columnOfItem(f.itemNumber) : 0;
    const QRegularExpressionMatch m = code.match(f.proposal);
    // Only the code goes into the field, while the whole text is kept for the tooltip: from a text
    // containing "123-4567" the value is just those eight characters. Column 0 means that no
    // column is known for the item.
    if (column > 0 && m.hasMatch())
      proposals_[line] = {column, m.captured(), f.proposal};
  }
  model_.setMarks(std::move(marks));
  updateButtons();
}

// Null when the line has no proposal. The pointer leads into proposals_, so it must not be kept
// across setFindings, which clears the map.
const TFrmAddressList::Proposal *TFrmAddressList::proposalFor(qsizetype line) const {
  const auto it = proposals_.find(line);
  return it == proposals_.end() ? nullptr : &it->second;
}

// The row in model_, not in the view: when sorted, the view's row 0 may be the model's row 7. It
// is -1 when no cell is current.
int TFrmAddressList::currentRow() const {
  const QModelIndex current = grdList->currentIndex();
  return current.isValid() ? filter_.mapToSource(current).row() : -1;
}

void TFrmAddressList::selectLine(qsizetype line) {
  const int row = model_.rowOfLine(line);
  // The row already current (the card following the list) keeps the selection as it is.
  if (row < 0 || row == currentRow())
    return;
  const QModelIndex at = filter_.mapFromSource(model_.index(row, 0));
  // A line that the search has filtered out has no place in the view; the current cell then stays
  // where it is.
  if (!at.isValid())
    return;
  // setCurrentIndex leads to currentChanged at once. The flag keeps that from calling
  // OnLineSelected and reporting back a line that the caller itself chose. The column of the
  // current cell is kept; without a current cell it is -1, which max turns into 0.
  selecting_ = true;
  const int column = std::max(grdList->currentIndex().column(), 0);
  grdList->setCurrentIndex(at.sibling(at.row(), column));
  grdList->scrollTo(grdList->currentIndex());
  selecting_ = false;
}

// Reports the user's own move to another cell. The buttons are brought up to date in either case,
// but a row without a source line is not reported.
void TFrmAddressList::currentChanged() {
  updateButtons();
  if (selecting_ || !OnLineSelected)
    return;
  const qsizetype line = model_.sourceLine(currentRow());
  if (line >= 0)
    OnLineSelected(line);
}

void TFrmAddressList::btnTakeProposalClick() {
  const int row = currentRow();
  const Proposal *p = proposalFor(model_.sourceLine(row));
  if (!p)
    return;
  model_.setField(row, p->column, p->value);
  updateButtons();
}

// A column of 0 or less means there is none, and addressFromCode then offers no address.
void TFrmAddressList::setAddressColumns(int codeColumn, int addressColumn) {
  codeColumn_ = codeColumn;
  addressColumn_ = addressColumn;
  updateButtons();
}

// Gives the address for the row's postal code, or an empty text when there is nothing to offer. A
// field that already holds more than blanks is left alone. The tooltip and the click both use this
// method, so the user gets the text that was shown.
QString TFrmAddressList::addressFromCode(int row) const {
  if (row < 0 || codeColumn_ <= 0 || addressColumn_ <= 0 ||
      !model_.field(row, addressColumn_).trimmed().isEmpty())
    return {};
  const QString code = postal::normalizeCode(model_.field(row, codeColumn_));
  // Only asked when the table has been read already, or for a row with a code to look up.
  const postal::Table *table = code.isEmpty() ? nullptr : postal::Table::shared();
  if (!table)
    return {};
  const std::vector<postal::Place> places = table->find(code);
  if (places.empty())
    return {};
  const postal::Place &first = places.front();
  // One code can stand for several places. Three towns of one city still give its prefecture and
  // city, but if one of them lies in another city nothing is offered, since the code does not tell
  // which is meant.
  const bool oneCity = std::all_of(places.begin(), places.end(), [&](const postal::Place &p) {
    return p.prefecture == first.prefecture && p.city == first.city;
  });
  if (!oneCity)
    return {};
  // A code of several towns names only its city: the user writes the town.
  return places.size() == 1 ? first.prefecture + first.city + first.town + first.number
                            : first.prefecture + first.city;
}

void TFrmAddressList::btnFillAddressClick() {
  const int row = currentRow();
  const QString address = addressFromCode(row);
  if (address.isEmpty())
    return;
  model_.setField(row, addressColumn_, address);
  updateButtons();
}

// Being a set, the result holds a line once even if three of its cells are selected. Rows without
// a source line are left out, so it can be empty although something is selected.
std::set<qsizetype> TFrmAddressList::selectedLines() const {
  std::set<qsizetype> lines;
  for (const QModelIndex &i : grdList->selectionModel()->selectedIndexes()) {
    const qsizetype line = model_.sourceLine(filter_.mapToSource(i).row());
    if (line >= 0)
      lines.insert(line);
  }
  return lines;
}

void TFrmAddressList::btnReceivedClick() {
  const int row = currentRow();
  if (row < 0)
    return;
  const int column = model_.addColumn(CsvReceivedColumnName(QDate::currentDate().year()));
  if (column <= 0)
    return;
  // The button toggles: a field with any text but blanks is cleared, an empty one gets the circle.
  // A second click therefore takes back the first.
  const bool ticked = !model_.field(row, column).trimmed().isEmpty();
  model_.setField(row, column, ticked ? QString() : QStringLiteral("○"));
  updateButtons();
}

// True only after the records were written. closeEvent relies on this: on false it keeps the
// dialog open, so a failed or declined save does not lose the edits.
bool TFrmAddressList::btnSaveClick() {
  // Without the bytes as read there is nothing to keep unchanged lines from: no save.
  if (!readError_.isEmpty()) {
    msgbox::warning(CsvSaveFailedText() + QStringLiteral("\r\n") + original_.path() +
                        QStringLiteral(": ") + readError_,
                    this);
    return false;
  }
  if (!readOnlySource_.isEmpty())
    return saveBesideSource();
  const std::vector<CsvLineEdit> edits = model_.lineEdits();
  CsvSaveResult r = saver_.save(original_, edits);
  // A file changed on disk since it was read makes the first try fail with changedOnDisk set. Only
  // a Yes repeats the save, with the same edits and the last argument true. Other failures go
  // straight to the warning below.
  if (!r.ok && r.changedOnDisk) {
    if (msgbox::show(r.message, QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo,
                     this) != msgbox::Result::Yes)
      return false;
    r = saver_.save(original_, edits, true);
  }
  if (!r.ok) {
    msgbox::warning(r.message, this);
    return false;
  }
  if (OnSaved)
    OnSaved();
  return true;
}

// Saves a workbook's or vCard's corrected records as the CSV file beside it and makes that file
// the dialog's own. Every return of false comes before the members change, so another try starts
// from the same state and asks again.
bool TFrmAddressList::saveBesideSource() {
  const QString csv = original_.path();
  const bool vcard = RecordSourceOfFile(readOnlySource_) == RecordSourceKind::VCard;
  const bool exists = QFileInfo::exists(csv);
  const QString question =
      (vcard ? QStringLiteral("vCardファイルには保存できません。")
             : QStringLiteral("Excelのブックには保存できません。")) +
      QStringLiteral("直したデータをCSVファイルとして保存しますか？\r\n") + csv +
      (exists ? QStringLiteral(
                    "\r\n同じ名前のファイルは置き換えます（元のファイルは .bak として残します）。")
              : QString()) +
      QStringLiteral("\r\nこれからはこのCSVファイルを印刷に使います。");
  if (msgbox::show(question, QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo, this) !=
      msgbox::Result::Yes)
    return false;
  // The bytes are composed in full before a file is touched, so an error here leaves the disk as
  // it was.
  QByteArray bytes;
  QString error;
  if (!ComposeCsvBytes(original_, model_.lineEdits(), bytes, error)) {
    msgbox::warning(
        CsvSaveFailedText() + QStringLiteral("\r\n") + csv + QStringLiteral(": ") + error, this);
    return false;
  }
  // A file of that name already there is kept beside it before it is replaced.
  if (exists) {
    // If the old file cannot be read or its copy cannot be written, the save stops here with the
    // old file still in place.
    QFile old(csv);
    if (!old.open(QIODevice::ReadOnly)) {
      msgbox::warning(CsvSaveFailedText() + QStringLiteral("\r\n") + csv + QStringLiteral(": ") +
                          old.errorString(),
                      this);
      return false;
    }
    if (!safefile::writeReplacingLink(csv + QStringLiteral(".bak"), old.readAll(), &error)) {
      msgbox::warning(CsvSaveFailedText() + QStringLiteral("\r\n") + error, this);
      return false;
    }
  }
  if (!safefile::write(csv, bytes, &error)) {
    msgbox::warning(CsvSaveFailedText() + QStringLiteral("\r\n") + error, this);
    return false;
  }
  // The name is kept for the comparison with CsvName below. With the member empty, the next save
  // takes the plain CSV way through saver_, measured against the bytes just written.
  const QString source = readOnlySource_;
  readOnlySource_.clear();
  original_.setBytes(csv, bytes);
  // The ticks 「印刷する」 belong to the records, which are the same lines in the new file.
  if (QFile::exists(ticksPath_)) {
    // The ticks are copied under the new file's name and the old ones stay with the source. A
    // failure only warns, because the records are already saved, and the new path is used from
    // here on either way.
    const QString ticks = CsvTicksPath(DataFolder, csv);
    std::set<QByteArray> unticked;
    if (!ReadCsvTicks(ticksPath_, unticked, error) || !WriteCsvTicks(ticks, unticked, error))
      msgbox::warning(QStringLiteral("印刷するデータの設定を保存できませんでした。\r\n") + error,
                      this);
    ticksPath_ = ticks;
  } else {
    ticksPath_ = CsvTicksPath(DataFolder, csv);
  }
  // From now on the corrected records are the ones printed: the settings name the new file, and
  // the workbook stays as it was, to be chosen again in the mapping dialog.
  if (CsvName == source) {
    // Reached only while the settings still name the source this dialog was opened on; if they
    // name another file they are left alone. A CSV file has no sheets, so the sheet's name is
    // cleared.
    CsvName = csv;
    CsvSheet.clear();
    CsvRecent = withRecentCsv(CsvRecent, csv);
    if (!SaveCsvSettings())
      msgbox::warning(
          QStringLiteral("更新に失敗しました。\r\nファイル確認後再処理して下さい。\r\n") +
              SettingsFileError(),
          this);
  }
  if (OnSaved)
    OnSaved();
  return true;
}

// Fills the box anew and keeps the chosen column by its number. The blocker holds back the signals
// of clear and addItem, so the filter is told once, at the end, instead of at each step.
void TFrmAddressList::fillSearchColumns() {
  const int was = std::max(cmbSearchColumn->currentIndex(), 0);
  const QSignalBlocker quiet(cmbSearchColumn);
  cmbSearchColumn->clear();
  cmbSearchColumn->addItem(QStringLiteral("すべての列"));
  // Starting at 1 makes an entry's index equal to its model column, with entry 0 left for all
  // columns.
  for (int c = 1; c < model_.columnCount(); ++c)
    cmbSearchColumn->addItem(model_.headerData(c, Qt::Horizontal).toString());
  // If entry 5 was chosen and only 4 entries are left, the search goes back to all columns.
  cmbSearchColumn->setCurrentIndex(was < cmbSearchColumn->count() ? was : 0);
  filter_.setSearchColumn(cmbSearchColumn->currentIndex());
}

// A failed read only warns, and the list stays usable.
void TFrmAddressList::readTicks() {
  std::set<QByteArray> unticked;
  QString error;
  if (!ReadCsvTicks(ticksPath_, unticked, error))
    msgbox::warning(QStringLiteral("印刷するデータの設定を読み込めませんでした。\r\n") + error,
                    this);
  model_.setTicks(std::move(unticked));
}

// Takes over newly read records under the same header and copies settings. The ticks are read
// again from ticksPath_ as it stands now, which saveBesideSource may have changed.
void TFrmAddressList::reload(const TCsvRecordList &records) {
  model_.setSource(records, header_, copiesColumn_);
  readTicks();
  updateButtons();
}

// Has to run after any change to the current row, the records, the search or the proposals, since
// the buttons and the count follow nothing by themselves. It also runs with no current row, when
// row is -1.
void TFrmAddressList::updateButtons() {
  const int row = currentRow();
  btnDuplicate->setEnabled(row >= 0);
  btnDelete->setEnabled(row >= 0);
  // The column is found by its name, so the list needs a header row.
  btnReceived->setEnabled(row >= 0 && header_);
  btnUndo->setEnabled(model_.canUndo());
  btnRedo->setEnabled(model_.canRedo());
  const Proposal *p = proposalFor(model_.sourceLine(row));
  // A proposal that was taken stays stored. The button goes off because the field now equals it,
  // and comes back when the edit is undone.
  btnTakeProposal->setEnabled(p && model_.field(row, p->column) != p->value);
  btnTakeProposal->setToolTip(p ? p->text : QString());
  const QString address = addressFromCode(row);
  btnFillAddress->setEnabled(!address.isEmpty());
  btnFillAddress->setToolTip(address);
  // Rows the search lets through, then all rows: "12 / 340 件" means that 328 are hidden.
  lblCount->setText(QStringLiteral("%1 / %2 件").arg(filter_.rowCount()).arg(model_.rowCount()));
}

void TFrmAddressList::closeEvent(QCloseEvent *event) {
  if (model_.isModified()) {
    const msgbox::Result answer =
        msgbox::show(QStringLiteral("住所録の変更は保存されていません。保存しますか？"), QString(),
                     msgbox::Icon::Confirmation, msgbox::Buttons::YesNoCancel, this);
    // The save runs only on Yes. Cancel or a save that did not succeed keeps the dialog open; No
    // goes on to close and drops the edits.
    if (answer == msgbox::Result::Cancel || (answer == msgbox::Result::Yes && !btnSaveClick())) {
      event->ignore();
      return;
    }
  }
  QDialog::closeEvent(event);
}
