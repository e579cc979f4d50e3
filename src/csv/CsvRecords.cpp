#include "csv/CsvRecords.h"

#include "app/PostComonU.h"
#include "csv/CsvField.h"

#include <algorithm>
#include <limits>
#include <optional>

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

std::optional<int> CsvCopiesNumber(QStringView field) {
  qsizetype i = 0;
  while (i < field.size() && field[i] == QLatin1Char(' '))
    ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-')))
    negative = field[i++] == QLatin1Char('-');
  if (i == field.size())
    return std::nullopt;
  qint64 value = 0;
  for (; i < field.size(); ++i) {
    const char16_t c = field[i].unicode();
    if (c < u'0' || c > u'9')
      return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > qint64(std::numeric_limits<int>::max()) + 1)
      return std::nullopt;
  }
  if (negative)
    value = -value;
  if (value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

qint64 TCsvRecordList::firstEntryOfLine(qsizetype lineIndex) const {
  // Runs are appended in line order.
  const auto run = std::lower_bound(runs_.begin(), runs_.end(), lineIndex,
                                    [](const Run &r, qsizetype l) { return r.line < l; });
  if (run == runs_.end() || run->line != lineIndex)
    return -1;
  const qint64 first = (run == runs_.begin() ? 0 : std::prev(run)->end) - removed_;
  if (first < 0)
    return run->end - removed_ > 0 ? 0 : -1;
  return first;
}

int CsvCopies(QStringView field) {
  return CsvCopiesNumber(field).value_or(1);
}

CsvCopiesField CsvRecordCopies(QStringView line, int column) {
  CsvCopiesField f;
  if (column <= 0)
    return f;
  CsvFieldScanner fields(line);
  for (int c = 1; fields.next(); ++c) {
    if (c != column)
      continue;
    f.found = true;
    f.raw = fields.raw();
    // A quoted field with doubled quotes is never a number; its raw text cannot be either.
    const std::optional<int> n =
        fields.hasDoubledQuotes() ? std::nullopt : CsvCopiesNumber(fields.raw());
    f.number = n.has_value();
    f.copies = n.value_or(1);
    break;
  }
  return f;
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
    FstrlCsv.append(i, CsvRecordCopies(file.line(i), CsvFsu).copies);
  }
  return true;
}
