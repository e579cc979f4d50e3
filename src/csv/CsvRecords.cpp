/*
 * Treats a file as a run of entries, one for each copy of a line, without storing that run.
 * build() sums the copies and notes the running total at every Block lines; lineOf() uses these
 * marks to go from an entry to its line, and firstEntryOfLine() goes the other way. Entries taken
 * off the front are only counted in removed_, so indexes are shifted by it. Counts are read from
 * the lines again at each use, so the lines must stay as build() found them.
 */
#include "csv/CsvRecords.h"

#include "csv/CsvField.h"
#include "platform/widthforms.h"
#include "settings/PostComonU.h"

#include <algorithm>
#include <limits>
#include <optional>

void TCsvRecordList::clear() {
  // The remembered answer must go with the lines, or lineOf() could return a line of the former
  // file.
  lastLine_ = -1;
  lines_.clear();
  header_ = false;
  column_ = 0;
  leftOut_ = {};
  marks_ = {};
  total_ = 0;
  removed_ = 0;
}

qint64 TCsvRecordList::copiesOf(qsizetype line) const {
  // The header is tested first: it is one entry whatever its copies field or the left-out list
  // says. For other lines being left out wins over the copies, and a negative number counts as 0.
  if (line == 0 && header_)
    return 1;
  if (size_t(line) < leftOut_.size() && leftOut_[size_t(line)])
    return 0;
  if (column_ <= 0)
    return 1;
  return std::max(CsvRecordCopies(lines_.utf8Line(line), column_).copies, 0);
}

void TCsvRecordList::build(TCsvLines lines, bool header, int copiesColumn,
                           std::vector<bool> leftOut) {
  clear();
  lines_ = std::move(lines);
  header_ = header && !lines_.isEmpty();
  column_ = copiesColumn;
  leftOut_ = std::move(leftOut);
  const qsizetype n = lines_.count();
  // Leaving marks_ empty tells lineOf() and firstEntryOfLine() that entry and line numbers are the
  // same.
  if (column_ <= 0 && leftOut_.empty()) { // every line once
    total_ = n;
    return;
  }
  marks_.reserve(size_t((n + Block - 1) / Block));
  qint64 total = 0; // up to 2^31 entries a line: far beyond 32 bits
  for (qsizetype i = 0; i < n; ++i) {
    // marks_[k] is the number of entries before line k * Block, so the first mark is 0.
    if (i % Block == 0)
      marks_.push_back(total);
    total += copiesOf(i);
  }
  total_ = total;
}

qsizetype TCsvRecordList::lineOf(qint64 index) const {
  if (index < 0 || index >= count())
    return -1;
  const qint64 expanded = index + removed_;
  if (marks_.empty())
    return qsizetype(expanded);
  // Asking for the copies of one line in turn is answered from the last result, without reading
  // the line again.
  if (lastLine_ >= 0 && expanded >= lastBegin_ && expanded < lastEnd_)
    return lastLine_;
  const auto found = [&](qsizetype line, qint64 before) {
    lastLine_ = line;
    lastBegin_ = before;
    lastEnd_ = before + copiesOf(line);
    return line;
  };
  if (lastLine_ >= 0 && expanded >= lastEnd_) { // a few lines on from the last answer
    qint64 before = lastEnd_;
    // The walk forward is limited to Block lines; a longer jump goes by the marks instead.
    const qsizetype stop = std::min(lastLine_ + 1 + Block, lines_.count());
    for (qsizetype line = lastLine_ + 1; line < stop; ++line) {
      const qint64 copies = copiesOf(line);
      if (expanded < before + copies)
        return found(line, before);
      before += copies;
    }
  }
  // The last mark at or before the entry: the entry lies in that mark's lines.
  const auto mark = std::upper_bound(marks_.begin(), marks_.end(), expanded) - 1;
  qsizetype line = qsizetype(mark - marks_.begin()) * Block;
  qint64 before = *mark;
  for (;; ++line) {
    const qint64 copies = copiesOf(line);
    if (expanded < before + copies)
      return found(line, before);
    before += copies;
  }
}

QString TCsvRecordList::at(qint64 index) const {
  const qsizetype line = lineOf(index);
  return line < 0 ? QString() : lines_.line(line);
}

QByteArrayView TCsvRecordList::utf8At(qint64 index) const {
  const qsizetype line = lineOf(index);
  return line < 0 ? QByteArrayView() : lines_.utf8Line(line);
}

void TCsvRecordList::removeFirst() {
  if (count() > 0)
    ++removed_;
}

std::optional<int> CsvCopiesNumber(QStringView field) {
  // Japanese spreadsheets often write the count in full-width digits and signs; they count as
  // the ASCII ones. (Other full-width forms become ASCII too, and are no digits either way.)
  const auto at = [&](qsizetype i) { return widthforms::toAscii(field[i].unicode()); };
  qsizetype i = 0;
  while (i < field.size() && at(i) == u' ')
    ++i;
  bool negative = false;
  if (i < field.size() && (at(i) == u'+' || at(i) == u'-'))
    negative = at(i++) == u'-';
  // An empty field, blanks alone or a lone sign is no number. Only leading blanks are skipped: "3
  // " is no number either.
  if (i == field.size())
    return std::nullopt;
  qint64 value = 0;
  for (; i < field.size(); ++i) {
    const char16_t c = at(i);
    if (c < u'0' || c > u'9')
      return std::nullopt;
    value = value * 10 + (c - u'0');
    // One more than the largest int is let through so that -2147483648 can be read; the same
    // digits without a minus are refused after the loop. Stopping here also keeps `value` from
    // overflowing on long digits.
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
  if (lineIndex < 0 || lineIndex >= lines_.count())
    return -1;
  qint64 before = lineIndex; // without a copies column every line is one entry
  if (!marks_.empty()) {
    const qsizetype block = lineIndex / Block;
    before = marks_[size_t(block)];
    for (qsizetype line = block * Block; line < lineIndex; ++line)
      before += copiesOf(line);
  }
  const qint64 copies = marks_.empty() ? 1 : copiesOf(lineIndex);
  // A line has no entry when it has no copies or all of them were taken off. With 3 entries before
  // it, 2 copies and 4 removed, one copy is left, and the result is raised from -1 to 0.
  if (copies <= 0 || before + copies - removed_ <= 0)
    return -1;
  return std::max<qint64>(before - removed_, 0);
}

// A field that is no number means one copy, while a written 0 stays 0.
int CsvCopies(QStringView field) {
  return CsvCopiesNumber(field).value_or(1);
}

CsvCopiesField CsvRecordCopies(QByteArrayView utf8Line, int column) {
  CsvCopiesField f;
  if (column <= 0)
    return f;
  CsvUtf8FieldScanner fields(utf8Line);
  for (int c = 1; fields.next(); ++c) {
    if (c != column)
      continue;
    f.found = true;
    f.raw = fields.rawText();
    // A quoted field with doubled quotes is never a number; its raw text cannot be either.
    const std::optional<int> n = fields.hasDoubledQuotes() ? std::nullopt : CsvCopiesNumber(f.raw);
    f.number = n.has_value();
    f.copies = n.value_or(1);
    break;
  }
  return f;
}

bool LoadCsvRecords(TCsvRecordList &FstrlCsv, QObject *parent) {
  // Emptied before the file is read, so a failed load leaves no records of the former file.
  FstrlCsv.clear();
  TCsvLines lines;
  if (!LoadCsvLines(CsvName, lines, parent))
    return false;
  LoadCsvRecords(FstrlCsv, std::move(lines));
  return true;
}

void LoadCsvRecords(TCsvRecordList &FstrlCsv, TCsvLines lines) {
  FstrlCsv.build(std::move(lines), CsvHead, CsvFsu);
}
