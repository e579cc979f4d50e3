#include "csv/CsvRecords.h"

#include "app/PostComonU.h"
#include "csv/CsvField.h"

#include <algorithm>
#include <limits>

void TCsvRecordList::clear() {
  lines_.clear();
  runs_.clear();
  total_ = 0;
  removed_ = 0;
}

void TCsvRecordList::reset(TCsvLines lines) {
  clear();
  lines_ = std::move(lines);
}

void TCsvRecordList::reserve(qsizetype lines) {
  runs_.reserve(static_cast<size_t>(lines));
}

void TCsvRecordList::append(qsizetype lineIndex, qint64 copies) {
  if (copies <= 0)
    return;
  total_ += copies;
  runs_.push_back({lineIndex, total_});
}

QStringView TCsvRecordList::at(qint64 index) const {
  if (index < 0 || index >= count())
    return {};
  const qint64 expanded = index + removed_;
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), expanded,
                                    [](qint64 i, const Run &r) { return i < r.end; });
  return lines_.line(run->line);
}

void TCsvRecordList::removeFirst() {
  if (count() > 0)
    ++removed_;
}

int CsvCopies(QStringView field) {
  qsizetype i = 0;
  while (i < field.size() && field[i] == QLatin1Char(' '))
    ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-')))
    negative = field[i++] == QLatin1Char('-');
  if (i == field.size())
    return 1;
  qint64 value = 0;
  for (; i < field.size(); ++i) {
    const char16_t c = field[i].unicode();
    if (c < u'0' || c > u'9')
      return 1;
    value = value * 10 + (c - u'0');
    if (value > qint64(std::numeric_limits<int>::max()) + 1)
      return 1;
  }
  if (negative)
    value = -value;
  if (value > std::numeric_limits<int>::max())
    return 1;
  return static_cast<int>(value);
}

bool LoadCsvRecords(TCsvRecordList &FstrlCsv, QWidget *parent) {
  FstrlCsv.clear();
  TCsvLines lines;
  if (!LoadCsvLines(CsvName, lines, parent))
    return false;
  FstrlCsv.reset(std::move(lines));
  const TCsvLines &file = FstrlCsv.lines();
  FstrlCsv.reserve(file.count());
  qsizetype first = 0;
  if (CsvHead && !file.isEmpty()) {
    FstrlCsv.append(0, 1);
    first = 1;
  }
  for (qsizetype i = first; i < file.count(); ++i) {
    qint64 copies = 1;
    if (CsvFsu > 0) {
      CsvFieldScanner fields(file.line(i));
      for (int column = 1; fields.next(); ++column) {
        if (column != CsvFsu)
          continue;
        // A quoted field with doubled quotes is never a number; its raw text cannot be either.
        copies = fields.hasDoubledQuotes() ? 1 : CsvCopies(fields.raw());
        break;
      }
    }
    FstrlCsv.append(i, copies);
  }
  return true;
}
