/*
 * Presents lines of a file as a table with edits that can be undone, and sorts and searches that
 * table. A row is a line number plus, once edited, its own text, and textOf() chooses between the
 * two. Each edit is built as a Step holding the states before and after; push() applies and
 * records it, and undo() and redo() send the same Step through apply(), which changes the rows and
 * emits the matching signals. The filter searches through field() and rowText(), and sorts by
 * cached keys that those signals discard.
 */
#include "csv/CsvListModel.h"

#include "csv/CsvField.h"
#include "csv/CsvHistory.h"
#include "csv/CsvRecords.h"

#include <algorithm>

TCsvListModel::TCsvListModel(QObject *parent) : QAbstractTableModel(parent) {}

void TCsvListModel::setSource(const TCsvRecordList &records, bool header, int copiesColumn) {
  beginResetModel();
  records_ = &records;
  const TCsvLines &lines = records.lines();
  header_ = header && !lines.isEmpty();
  copiesColumn_ = copiesColumn;
  undo_.clear();
  redo_.clear();
  marks_.clear();
  rows_.clear();
  const qsizetype first = header_ ? 1 : 0;
  rows_.reserve(size_t(std::max<qsizetype>(lines.count() - first, 0)));
  columns_ = 0;
  // The table is as wide as the longest line, header included, so each line is counted once here.
  // Rows get only their line number; their text is read later, when asked for.
  for (qsizetype i = 0; i < lines.count(); ++i) {
    columns_ = std::max(columns_, CountCsvFieldsUtf8(lines.utf8Line(i)));
    if (i >= first)
      rows_.push_back({i, nullptr});
  }
  headerRow_ = {0, nullptr};
  nameColumns();
  endResetModel();
}

// A column gets its number as a name when its header field is empty or the header has fewer fields
// than the widest line. With the header "a,,c" and four columns the names are a, 列2, c, 列4.
void TCsvListModel::nameColumns() {
  names_.clear();
  const QString header = header_ ? textOf(headerRow_) : QString();
  const int named = CountCsvFields(header);
  for (int c = 1; c <= columns_; ++c) {
    QString name = c <= named ? GetCsvField(c, header) : QString();
    if (name.isEmpty())
      name = QStringLiteral("列%1").arg(c);
    if (c == copiesColumn_)
      name += QStringLiteral("（部数）");
    names_ << name;
  }
}

void TCsvListModel::growColumns(int fields) {
  if (fields <= columns_)
    return;
  // Model column 0 is the line number, so file column n is model column n. Going from 3 to 5
  // fields inserts model columns 4 to 5. Columns are never taken away here, so undoing a long edit
  // leaves the table wide.
  beginInsertColumns({}, columns_ + 1, fields);
  columns_ = fields;
  nameColumns();
  endInsertColumns();
}

int TCsvListModel::columnNamed(const QString &name) const {
  if (!header_)
    return 0;
  return CsvColumnNamed(textOf(headerRow_), name);
}

int TCsvListModel::addColumn(const QString &name) {
  if (!header_)
    return 0;
  if (const int c = columnNamed(name))
    return c;
  const QString header = textOf(headerRow_);
  const int column = CountCsvFields(header) + 1;
  // The header is not among rows_, so the step carries row -1 and apply() handles it by its kind
  // alone.
  push({Step::Header,
        -1,
        headerRow_,
        {0, std::make_shared<const QString>(ReplaceCsvField(header, column, name))}});
  return column;
}

void TCsvListModel::clearSource() {
  beginResetModel();
  records_ = nullptr;
  header_ = false;
  headerRow_ = {};
  rows_.clear();
  undo_.clear();
  redo_.clear();
  marks_.clear();
  names_.clear();
  columns_ = 0;
  endResetModel();
}

int TCsvListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int TCsvListModel::columnCount(const QModelIndex &parent) const {
  // One more than the file's columns, for the line number in column 0. A valid parent gets 0, as a
  // flat table has no child cells.
  return parent.isValid() ? 0 : columns_ + 1;
}

QString TCsvListModel::textOf(const Row &r) const {
  if (r.text)
    return *r.text;
  return CsvUtf8Text(records_->lines().utf8Line(r.source));
}

QString TCsvListModel::rowText(int row) const {
  if (row < 0 || row >= rowCount())
    return {};
  return textOf(rows_[size_t(row)]);
}

QString TCsvListModel::field(int row, int fileColumn) const {
  if (row < 0 || row >= rowCount() || fileColumn < 1)
    return {};
  const Row &r = rows_[size_t(row)];
  // GetCsvField gives a single blank for a missing field; the list shows it empty.
  if (r.text)
    return fileColumn <= CountCsvFields(*r.text) ? GetCsvField(fileColumn, *r.text) : QString();
  const QByteArrayView line = records_->lines().utf8Line(r.source);
  // A blank can be a real cell of one space or a missing field, and only the field count tells
  // them apart. The count is made for that value alone, which spares a second pass over the line
  // for other cells.
  const QString value = GetCsvFieldUtf8(fileColumn, line);
  if (value == QStringLiteral(" ") && fileColumn > CountCsvFieldsUtf8(line))
    return {};
  return value;
}

qsizetype TCsvListModel::sourceLine(int row) const {
  return row >= 0 && row < rowCount() ? rows_[size_t(row)].source : -1;
}

// `line` must not be negative: -1 would match the first added row. The search is linear because
// added and deleted rows shift the positions away from the line numbers.
int TCsvListModel::rowOfLine(qsizetype line) const {
  // Rows keep the file's order; added rows (-1) are passed over.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].source == line)
      return int(i);
  return -1;
}

void TCsvListModel::setTicks(std::set<QByteArray> unticked) {
  unticked_ = std::move(unticked);
  if (!rows_.empty())
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// The tick belongs to the row's current text, not to its position: rows with equal text share one
// tick, and an edited row is looked up again under its new text. An empty set answers at once,
// without decoding the line.
bool TCsvListModel::isTicked(int row) const {
  if (row < 0 || row >= rowCount() || unticked_.empty())
    return true;
  const Row &r = rows_[size_t(row)];
  if (!r.text)
    return !unticked_.count(records_->lines().utf8Line(r.source).toByteArray());
  return !unticked_.count(r.text->toUtf8());
}

void TCsvListModel::setTicked(int row, bool ticked) {
  // Setting the tick a row already has ends here, so ticksChanged() is emitted only for a real
  // change.
  if (row < 0 || row >= rowCount() || isTicked(row) == ticked)
    return;
  const QByteArray key = rowText(row).toUtf8();
  if (ticked)
    unticked_.erase(key);
  else
    unticked_.insert(key);
  emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
  emit ticksChanged();
}

void TCsvListModel::setMarks(std::map<qsizetype, QString> marks) {
  marks_ = std::move(marks);
  if (!rows_.empty())
    emit dataChanged(index(0, 0), index(rowCount() - 1, columns_), {MarkRole, Qt::ToolTipRole});
}

QVariant TCsvListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() > columns_)
    return {};
  const Row &r = rows_[size_t(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    // Lines are 0-based inside and 1-based on screen: source 0 shows as 1. An added row has no
    // line number to show.
    if (index.column() == LineColumn)
      return r.source >= 0 ? QVariant(qlonglong(r.source) + 1) : QVariant(QStringLiteral("追加"));
    return field(index.row(), fileColumn(index.column()));
  case Qt::CheckStateRole:
    if (index.column() == LineColumn)
      return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
  case MarkRole:
  case Qt::ToolTipRole:
    // Marks are keyed by file line, so they stay with their record when rows above are added or
    // deleted. Added rows carry none.
    if (r.source >= 0) {
      const auto it = marks_.find(r.source);
      if (it != marks_.end())
        return it->second;
    }
    return {};
  default:
    return {};
  }
}

QVariant TCsvListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return section + 1;
  if (section == LineColumn)
    return QStringLiteral("行");
  return section >= 1 && section <= columns_ ? QVariant(names_[section - 1]) : QVariant();
}

Qt::ItemFlags TCsvListModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() != LineColumn)
    f |= Qt::ItemIsEditable;
  else
    f |= Qt::ItemIsUserCheckable;
  return f;
}

bool TCsvListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  // A tick goes to setTicked() and stays out of the undo history; text goes to setField() and
  // becomes a step.
  if (role == Qt::CheckStateRole && index.isValid() && index.column() == LineColumn) {
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
  }
  if (role != Qt::EditRole || !index.isValid() || index.column() == LineColumn)
    return false;
  return setField(index.row(), fileColumn(index.column()), value.toString());
}

bool TCsvListModel::setField(int row, int fileColumn, const QString &value) {
  if (row < 0 || row >= rowCount() || fileColumn < 1)
    return false;
  // Entering the value already there succeeds without a step, so that undo() never appears to do
  // nothing and the redo steps are not lost.
  if (field(row, fileColumn) == value)
    return true;
  const Row &before = rows_[size_t(row)];
  // The new state keeps the source line, so the row still stands for its record in marks, in
  // lineEdits() and in rowOfLine().
  Row after{before.source,
            std::make_shared<const QString>(ReplaceCsvField(textOf(before), fileColumn, value))};
  push({Step::Change, row, before, after});
  return true;
}

void TCsvListModel::addRow(int row) {
  row = std::clamp(row, 0, rowCount());
  // The empty text must be a real string, not null: a null text makes textOf() read the source
  // line, and -1 is no line.
  push({Step::Insert, row, {}, {-1, std::make_shared<const QString>()}});
}

void TCsvListModel::duplicateRow(int row) {
  if (row < 0 || row >= rowCount())
    return;
  push({Step::Insert,
        row + 1,
        {},
        {-1, std::make_shared<const QString>(textOf(rows_[size_t(row)]))}});
}

void TCsvListModel::deleteRow(int row) {
  if (row < 0 || row >= rowCount())
    return;
  push({Step::Remove, row, rows_[size_t(row)], {}});
}

void TCsvListModel::push(Step s) {
  apply(s, true);
  undo_.push_back(std::move(s));
  // The redo steps hold row numbers that fit the state they were undone from. After a new edit
  // those numbers may point at other rows, so the steps are dropped.
  redo_.clear();
}

void TCsvListModel::undo() {
  if (undo_.empty())
    return;
  Step s = std::move(undo_.back());
  undo_.pop_back();
  // Steps must be taken back strictly in reverse order, since each row number is valid only in the
  // state right after its step.
  apply(s, false);
  redo_.push_back(std::move(s));
}

void TCsvListModel::redo() {
  if (redo_.empty())
    return;
  Step s = std::move(redo_.back());
  redo_.pop_back();
  apply(s, true);
  undo_.push_back(std::move(s));
}

void TCsvListModel::apply(const Step &s, bool forward) {
  // Undoing a removal is an insertion and the reverse. For a Remove taken back both sides are
  // false, so `insert` is true and the row returns from `before`; for an Insert taken back it is
  // false and the row is erased.
  const bool insert = (s.kind == Step::Insert) == forward;
  switch (s.kind) {
  case Step::Change: {
    rows_[size_t(s.row)] = forward ? s.after : s.before;
    // A cell may have made the line longer than any: the table grows a column for it.
    growColumns(CountCsvFields(textOf(rows_[size_t(s.row)])));
    emit dataChanged(index(s.row, 0), index(s.row, columns_));
    return;
  }
  case Step::Header:
    // Columns stay when a name is taken back: the rows may still hold fields there.
    headerRow_ = forward ? s.after : s.before;
    growColumns(CountCsvFields(textOf(headerRow_)));
    nameColumns();
    emit headerDataChanged(Qt::Horizontal, 1, columns_);
    return;
  case Step::Insert:
  case Step::Remove:
    if (insert) {
      beginInsertRows({}, s.row, s.row);
      rows_.insert(rows_.begin() + s.row, s.kind == Step::Insert ? s.after : s.before);
      endInsertRows();
    } else {
      beginRemoveRows({}, s.row, s.row);
      rows_.erase(rows_.begin() + s.row);
      endRemoveRows();
    }
    return;
  }
}

// Compares contents, not the undo history: a cell changed and then typed back to its old value
// counts as unmodified.
bool TCsvListModel::isModified() const {
  if (!records_)
    return false;
  const qsizetype first = header_ ? 1 : 0;
  if (qsizetype(rows_.size()) != records_->lines().count() - first)
    return true;
  if (header_ && headerRow_.text && *headerRow_.text != CsvUtf8Text(records_->lines().utf8Line(0)))
    return true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row &r = rows_[i];
    if (r.source != qsizetype(i) + first)
      return true;
    if (r.text && *r.text != CsvUtf8Text(records_->lines().utf8Line(r.source)))
      return true;
  }
  return false;
}

// The order of the result is the order of the rows in the model, not that of a sorted view. An
// edit gets text only when its row has its own; otherwise it names just the source line.
std::vector<CsvLineEdit> TCsvListModel::lineEdits() const {
  std::vector<CsvLineEdit> out;
  out.reserve(rows_.size() + 1);
  if (header_) {
    out.push_back({0, {}});
    if (headerRow_.text)
      out.back().text = *headerRow_.text;
  }
  for (const Row &r : rows_) {
    CsvLineEdit e{r.source, {}};
    if (r.text)
      e.text = *r.text;
    out.push_back(std::move(e));
  }
  return out;
}

void TCsvListFilter::setSearch(const QString &text) {
  search_ = text;
  invalidateRowsFilter();
}

void TCsvListFilter::setSearchColumn(int fileColumn) {
  searchColumn_ = std::max(fileColumn, 0);
  invalidateRowsFilter();
}

bool TCsvListFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
  if (search_.isEmpty())
    return true;
  const auto *model = qobject_cast<const TCsvListModel *>(sourceModel());
  if (!model)
    return true;
  if (searchColumn_ > 0)
    return model->field(sourceRow, searchColumn_).contains(search_, Qt::CaseInsensitive);
  // Field by field from the line decoded once: a text across two fields is no match.
  const QString line = model->rowText(sourceRow);
  CsvFieldScanner fields(line);
  while (fields.next())
    if (fields.text().contains(search_, Qt::CaseInsensitive))
      return true;
  return false;
}

TCsvListFilter::TCsvListFilter(QObject *parent) : QSortFilterProxyModel(parent) {}

void TCsvListFilter::setSourceModel(QAbstractItemModel *model) {
  // Without this the former model would go on discarding keys, and setting the same model again
  // would connect the handlers twice.
  if (sourceModel())
    disconnect(sourceModel(), nullptr, this, nullptr);
  keys_.clear();
  keyColumn_ = -1;
  // Any change of the rows makes the keys stale. Connected before the proxy's own handlers, so
  // that a sort kept up to date after an edit already sees the new value.
  if (model) {
    const auto drop = [this] {
      keys_.clear();
      keyColumn_ = -1;
    };
    connect(model, &QAbstractItemModel::dataChanged, this, drop);
    connect(model, &QAbstractItemModel::rowsInserted, this, drop);
    connect(model, &QAbstractItemModel::rowsRemoved, this, drop);
    connect(model, &QAbstractItemModel::modelReset, this, drop);
    connect(model, &QAbstractItemModel::layoutChanged, this, drop);
  }
  QSortFilterProxyModel::setSourceModel(model);
}

const TCsvListFilter::Key &TCsvListFilter::keyOf(const QModelIndex &index) const {
  // The cache serves one column at a time. Sorting by another column, or a different number of
  // rows, starts it afresh with every key unset.
  if (index.column() != keyColumn_ || keys_.size() != size_t(sourceModel()->rowCount())) {
    keys_.assign(size_t(sourceModel()->rowCount()), std::nullopt);
    keyColumn_ = index.column();
  }
  std::optional<Key> &key = keys_[size_t(index.row())];
  if (!key) {
    key.emplace();
    const QString text = sourceModel()->data(index).toString();
    key->value = text.toDouble(&key->number);
    if (!key->number)
      key->text = collator_.sortKey(text);
  }
  return *key;
}

bool TCsvListFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const {
  // `a` stays valid through the second call because both indexes are of the same column and the
  // rows do not change between them, so keyOf() does not refill its vector.
  const Key &a = keyOf(left);
  const Key &b = keyOf(right);
  // By value 9 comes before 10, where text order would put "10" first. In the line number column
  // the added rows, shown as text, follow all numbered ones.
  if (a.number && b.number)
    return a.value < b.value;
  if (a.number != b.number) // numbers before texts
    return a.number;
  return a.text->compare(*b.text) < 0;
}
