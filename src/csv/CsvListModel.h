#pragma once
// The records of a CSV file as a table for the address list: one row per data line of the file
// (the header line, when there is one, names the columns instead), the column 「行」 with the
// line's number in the file, then the file's columns under their header names (or 列1, 列2, …).
//
// The rows are read from the record list's lines as they are asked for, never copied: a row
// holds only the line it stands for and, once the user has changed it, its new text. So a file of
// 100,000 records opens in the time it takes to count its columns. Edits (a cell, a row added,
// duplicated or deleted) can be undone and redone, and turned into the lines to save back
// (CsvSaveBack.h), where unchanged rows keep their bytes.
#include "csv/CsvSaveBack.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TCsvRecordList;

class TCsvListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TCsvListModel(QObject *parent = nullptr);

  // Shows the lines of `records` (which must outlive the model, unchanged, until the next
  // setSource): with `header` the first line names the columns. `copiesColumn` (1-based, 0 or
  // less none) is marked 「（部数）」 in its header. The edits and their history are dropped.
  void setSource(const TCsvRecordList &records, bool header, int copiesColumn);

  // Shows nothing (before the records shown are replaced).
  void clearSource();

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // Edits a field cell (column 1 and on) as one step that can be undone.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  // The model column of the file's 1-based `fileColumn`, and the other way round.
  static int modelColumn(int fileColumn) { return fileColumn; }
  static int fileColumn(int modelColumn) { return modelColumn; }
  static constexpr int LineColumn = 0;
  static constexpr int MarkRole = Qt::UserRole + 1;

  // The tick 「印刷する」 of every row, in column 「行」: ticked unless the row's text is among
  // `unticked` (the UTF-8 lines, as CsvChoice.h keeps them). A tick the user changes is no step
  // of the undo history; ticksChanged() says it, for the ticks to be kept at once.
  void setTicks(std::set<QByteArray> unticked);
  const std::set<QByteArray> &unticked() const { return unticked_; }
  bool isTicked(int row) const;
  void setTicked(int row, bool ticked);

  // Marks the rows of the given 0-based lines (the check's findings): the text is their
  // MarkRole and tooltip (the window colours marked rows).
  void setMarks(std::map<qsizetype, QString> marks);

  // The text of row `row` as a CSV line, and its field `fileColumn` (1-based; "" when missing).
  QString rowText(int row) const;
  QString field(int row, int fileColumn) const;
  // The 0-based line of the file that row `row` stands for; -1 for a row added in the list.
  qsizetype sourceLine(int row) const;
  // The row standing for the 0-based line `line` of the file; -1 when it was deleted.
  int rowOfLine(qsizetype line) const;

  // Sets field `fileColumn` of row `row` (one step that can be undone).
  bool setField(int row, int fileColumn, const QString &value);
  // The 1-based column the header names `name` (blanks around names ignored); 0 when none.
  int columnNamed(const QString &name) const;
  // The column named `name`, added at the end of the header line (one step that can be undone)
  // when there is none; 0 when the file has no header line.
  int addColumn(const QString &name);

  // Adds an empty row before `row` (at the end when `row` is rowCount()).
  void addRow(int row);
  // Adds a copy of row `row` right after it.
  void duplicateRow(int row);
  void deleteRow(int row);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void undo();
  void redo();
  // True when the rows differ from the file's lines as read.
  bool isModified() const;

  // The lines to write back: the header line as read, then every row.
  std::vector<CsvLineEdit> lineEdits() const;

signals:
  void ticksChanged();

private:
  struct Row {
    qsizetype source = -1;               // line of the file, -1 for an added row
    std::shared_ptr<const QString> text; // the new text; null: the line as read
  };
  struct Step {
    enum Kind { Change, Insert, Remove, Header } kind;
    int row;
    Row before, after; // Change, Header: the row's states; Insert/Remove: the row inserted/removed
  };
  void nameColumns();
  void growColumns(int fields);
  Row headerRow_; // the header line and, once a column is added, its new text
  QString textOf(const Row &r) const;
  void apply(const Step &s, bool forward);
  void push(Step s);

  const TCsvRecordList *records_ = nullptr;
  bool header_ = false;
  int copiesColumn_ = 0;
  int columns_ = 0;
  QStringList names_;
  std::vector<Row> rows_;
  std::map<qsizetype, QString> marks_;
  std::set<QByteArray> unticked_;
  std::vector<Step> undo_, redo_;
};

// Sorting and searching for the list: the search keeps the rows where any field contains the
// text (case ignored), and sorting compares numbers as numbers, before texts in the locale's
// order. Each row's key of the sorted column is made once and kept until the rows change: a
// sort of 100,000 rows compares them some 1.7 million times.
class TCsvListFilter : public QSortFilterProxyModel {
  Q_OBJECT
public:
  explicit TCsvListFilter(QObject *parent = nullptr);
  void setSearch(const QString &text);
  // Searches the 1-based file column `fileColumn` alone; 0 searches every column.
  void setSearchColumn(int fileColumn);
  void setSourceModel(QAbstractItemModel *model) override;

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
  bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
  struct Key {
    bool number = false;
    double value = 0;
    std::optional<QCollatorSortKey> text;
  };
  const Key &keyOf(const QModelIndex &index) const;

  QString search_;
  int searchColumn_ = 0;
  QCollator collator_;
  mutable int keyColumn_ = -1;
  mutable std::vector<std::optional<Key>> keys_; // by source row, for keyColumn_
};
