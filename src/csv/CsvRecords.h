#pragma once
// The designer's record list: one entry per label to print, each data line of the CSV file in
// file order repeated as many times as its copies column says.
//
// The copies column has no upper limit, so the list does not expand the lines: it keeps each
// line once with its repeat count and answers count() and at() exactly as the expanded list
// would, at() by binary search over the running totals.
#include "csv/CsvFile.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class QWidget;

class TCsvRecordList {
public:
  void clear();
  // Takes the file's lines; the list has no entries until append().
  void reset(TCsvLines lines);
  const TCsvLines &lines() const { return lines_; }

  // Makes room for `lines` calls of append().
  void reserve(qsizetype lines);
  // Appends line `lineIndex` of the file `copies` times; 0 or fewer appends nothing.
  void append(qsizetype lineIndex, qint64 copies);

  qint64 count() const { return total_ - removed_; }
  bool isEmpty() const { return count() == 0; }
  // Entry `index`, valid while the list is alive and unchanged; empty outside 0 .. count() - 1.
  QStringView at(qint64 index) const;
  // Deletes entry 0 (nothing when the list is empty).
  void removeFirst();
  // The first entry of line `lineIndex` of the file; -1 when the line has none (its copies are
  // 0 or fewer, or it was deleted from the front).
  qint64 firstEntryOfLine(qsizetype lineIndex) const;

private:
  struct Run {
    qsizetype line;
    qint64 end; // entries of all runs up to and including this one
  };
  TCsvLines lines_;
  std::vector<Run> runs_;
  qint64 total_ = 0;
  qint64 removed_ = 0; // entries deleted from the front
};

// The copies of a record: the decimal integer in `field` (leading blanks and a sign allowed,
// within 32 bits); anything else, an empty field included, gives 1.
int CsvCopies(QStringView field);
// The same rule without the fallback: no value when the field is not such a number.
std::optional<int> CsvCopiesNumber(QStringView field);

// The copies field of one record line as the record list reads it.
struct CsvCopiesField {
  bool found = false;  // the line has the column
  bool number = false; // the field is a number (a field with doubled quotes never is)
  int copies = 1;      // the copies the record prints with: 1 unless a number
  QStringView raw;     // the field as it stands in the line, without its quotes
};
// The copies field of `line` in the 1-based `column`; none when `column` is 0 or less.
CsvCopiesField CsvRecordCopies(QStringView line, int column);

// Rebuilds `FstrlCsv` from the file CsvName: with CsvHead the first line is added first, once
// (the designer deletes it right after), then every data line by its copies column CsvFsu.
// False, after a warning with the platform's text, when the file cannot be read.
bool LoadCsvRecords(TCsvRecordList &FstrlCsv, QWidget *parent = nullptr);
