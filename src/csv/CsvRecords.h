#pragma once
// The designer's record list: one entry per label to print, each data line of the CSV file in
// file order repeated as many times as its copies column says.
//
// The copies column has no upper limit, so the list does not expand the lines: it answers
// count() and at() exactly as the expanded list would, from the file's lines and a running total
// every few lines (less than a byte a line), at() by binary search over those totals.
#include "csv/CsvFile.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class QObject;

class TCsvRecordList {
public:
  void clear();
  // Takes the file's lines and lists them: with `header` the first line once, first; then every
  // further line as many times as its copies say (CsvCopies of field `copiesColumn`; 1 when the
  // column is 0 or less, when the line lacks it, or when the field is quoted with doubled
  // quotes; a count of 0 or less leaves the line out).
  // `leftOut[i]` true leaves line i out whatever its copies (the records not to print, see
  // CsvChoice.h); lines beyond its end stay in.
  void build(TCsvLines lines, bool header, int copiesColumn, std::vector<bool> leftOut = {});
  const TCsvLines &lines() const { return lines_; }

  qint64 count() const { return total_ - removed_; }
  bool isEmpty() const { return count() == 0; }
  // Entry `index`; a null string outside 0 .. count() - 1.
  QString at(qint64 index) const;
  // The same entry as the UTF-8 bytes held (a null view outside the list); valid while the list
  // is unchanged. Fields taken from it with GetCsvFieldUtf8 decode only themselves, which
  // matters for records of many megabytes.
  QByteArrayView utf8At(qint64 index) const;
  // Deletes entry 0 (nothing when the list is empty).
  void removeFirst();
  // The first entry of line `lineIndex` of the file; -1 when the line has none (its copies are
  // 0 or fewer, or it was deleted from the front).
  qint64 firstEntryOfLine(qsizetype lineIndex) const;
  // The line of the file (0-based, the header line counted) that entry `index` repeats; -1
  // outside the list.
  qsizetype lineOfEntry(qint64 index) const { return lineOf(index); }
  // Bytes held besides the lines themselves (for measurements).
  qsizetype memoryUsed() const { return qsizetype(marks_.capacity() * sizeof(qint64)); }

private:
  // Lines per mark: at() reads the copies of at most this many lines again.
  static constexpr qsizetype Block = 32;
  qint64 copiesOf(qsizetype line) const;
  // The line of the file that entry `index` repeats; -1 outside the list.
  qsizetype lineOf(qint64 index) const;

  TCsvLines lines_;
  bool header_ = false;
  int column_ = 0;
  std::vector<bool> leftOut_;
  // With a copies column: marks_[k] = the entries of the lines before line k x Block. The copies
  // themselves are not kept; they are read again from the lines, which are held anyway.
  std::vector<qint64> marks_;
  qint64 total_ = 0;
  qint64 removed_ = 0; // entries deleted from the front
  // The line found last and its entries [begin, end): printing asks for entries in order, so
  // the next answer is mostly that line or one shortly after it.
  mutable qsizetype lastLine_ = -1;
  mutable qint64 lastBegin_ = 0, lastEnd_ = 0;
};

// The copies of a record: the decimal integer in `field` (leading blanks and a sign allowed,
// within 32 bits; full-width digits and signs read as their ASCII forms); anything else, an
// empty field included, gives 1.
int CsvCopies(QStringView field);
// The same rule without the fallback: no value when the field is not such a number.
std::optional<int> CsvCopiesNumber(QStringView field);

// The copies field of one record line as the record list reads it.
struct CsvCopiesField {
  bool found = false;  // the line has the column
  bool number = false; // the field is a number (a field with doubled quotes never is)
  int copies = 1;      // the copies the record prints with: 1 unless a number
  QString raw;         // the field as it stands in the line, without its quotes
};
// The copies field of a record's UTF-8 bytes in the 1-based `column` (only the field is
// decoded); none when `column` is 0 or less.
CsvCopiesField CsvRecordCopies(QByteArrayView utf8Line, int column);

// Rebuilds `FstrlCsv` from the file CsvName: with CsvHead the first line is added first, once
// (the designer deletes it right after), then every data line by its copies column CsvFsu.
// False, after a warning with the platform's text, when the file cannot be read.
bool LoadCsvRecords(TCsvRecordList &FstrlCsv, QObject *parent = nullptr);
// The same from lines already read from CsvName (by the check before the designer opens).
void LoadCsvRecords(TCsvRecordList &FstrlCsv, TCsvLines lines);
