// The CSV path on arbitrary bytes: the file read in pieces of a size the input chooses must give
// exactly the lines of the whole file decoded at once; the field split, the copies count and the
// record list must agree with plain restatements of their rules, and nothing may crash.
//
// Input: byte 0 and 1 give the piece size (1 .. 4096), byte 2 the copies column (0 .. 3) and
// whether the first line is a header; the rest is the file.
#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "csv/CsvRecords.h"

#include <QBuffer>

#include <cstdio>
#include <limits>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

namespace {

// The copies rule restated: blanks, an optional sign, digits only, within 32 bits; else 1.
// Full-width forms (U+FF01 to U+FF5E) count as their ASCII characters.
qint64 copiesOf(QString field) {
  for (QChar &c : field)
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
      c = QChar(c.unicode() - 0xFEE0);
  qsizetype i = 0;
  while (i < field.size() && field[i] == u' ')
    ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == u'+' || field[i] == u'-'))
    negative = field[i++] == u'-';
  if (i == field.size())
    return 1;
  qint64 value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < u'0' || field[i] > u'9' || value > 10'000'000'000LL)
      return 1;
    value = value * 10 + (field[i].unicode() - u'0');
  }
  value = negative ? -value : value;
  return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? 1
                                                                                            : value;
}

void checkFields(const QString &line) {
  const int n = CountCsvFields(line);
  check(line.isEmpty() == (n == 0));
  check(GetCsvField(0, line) == QStringLiteral(" "));
  check(GetCsvField(n + 1, line) == QStringLiteral(" "));
  if (!line.contains(u'"')) // without quotes the split is a plain split at every comma
    check(line.isEmpty() ? n == 0 : line.split(u',') == [&] {
      QStringList fields;
      for (int i = 1; i <= n; ++i)
        fields << GetCsvField(i, line);
      return fields;
    }());
  CsvFieldScanner scanner(line);
  int seen = 0;
  while (scanner.next()) {
    ++seen;
    check(scanner.text() == GetCsvField(seen, line));
    check(scanner.hasDoubledQuotes() || scanner.text() == scanner.raw());
  }
  check(seen == n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3)
    return 0;
  const qsizetype piece = 1 + ((data[0] | data[1] << 8) & 4095);
  const int column = data[2] & 3;
  const bool header = data[2] & 4;
  const QByteArray bytes(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));

  TCsvLines whole;
  whole.setText(DecodeCsvBytes(bytes));
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  TCsvLines lines;
  QString error;
  bool notText = false;
  const bool read = ReadCsvDevice(device, lines, error, piece, &notText);
  // Refused exactly when the whole decode is no text, for the same reason, whatever the pieces.
  const QString reason = CsvNotTextReason(DecodeCsvBytes(bytes).toUtf8(),
                                          bytes.first(std::min(bytes.size(), CsvSniffBytes)));
  check(read == reason.isEmpty() && notText == !read);
  if (!read) {
    check(error == reason && lines.isEmpty());
    return 0;
  }
  check(lines.count() == whole.count());
  for (qsizetype i = 0; i < lines.count(); ++i) {
    if (lines.line(i) != whole.line(i))
      std::fprintf(stderr, "line %lld: pieced %s, whole %s\n", static_cast<long long>(i),
                   lines.line(i).toUtf8().toHex(' ').constData(),
                   whole.line(i).toUtf8().toHex(' ').constData());
    check(lines.line(i) == whole.line(i));
    check(!lines.line(i).contains(u'\r') && !lines.line(i).contains(u'\n'));
    checkFields(lines.line(i));
    // The same fields found in the UTF-8 bytes the record list holds.
    const QByteArrayView utf8 = lines.utf8Line(i);
    const int n = CountCsvFields(lines.line(i));
    check(CountCsvFieldsUtf8(utf8) == n);
    for (int f = 0; f <= n + 1; ++f)
      check(GetCsvFieldUtf8(f, utf8) == GetCsvField(f, lines.line(i)));
  }

  // The record list against the copies summed line by line.
  std::vector<qint64> ends;
  qint64 total = 0;
  for (qsizetype i = 0; i < lines.count(); ++i) {
    qint64 copies = 1;
    if (column > 0 && !(header && i == 0))
      copies = std::max<qint64>(copiesOf(GetCsvField(column, lines.line(i))), 0);
    check(column <= 0 || (header && i == 0) ||
          copies == std::max(0, CsvCopies(GetCsvField(column, lines.line(i)))));
    total += copies;
    ends.push_back(total);
  }
  TCsvRecordList list;
  list.build(std::move(lines), header, column);
  check(list.count() == total);
  const auto lineAt = [&](qint64 index) {
    return std::upper_bound(ends.begin(), ends.end(), index) - ends.begin();
  };
  for (qint64 index : {qint64(0), total / 2, total - 1, total / 3})
    if (index >= 0 && index < total)
      check(list.at(index) == whole.line(lineAt(index)) &&
            list.utf8At(index) == whole.utf8Line(lineAt(index)));
  check(list.at(total).isNull() && list.at(-1).isNull());
  if (total > 0) {
    list.removeFirst();
    check(list.count() == total - 1);
    if (total > 1)
      check(list.at(0) == whole.line(lineAt(1)));
  }
  return 0;
}
