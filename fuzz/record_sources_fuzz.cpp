// The vCard reader and the number formats on arbitrary bytes: nothing may crash, a vCard read
// gives the eight columns on every row, and its rows turned into lines give every cell back as
// the one field of its column (line breaks as blanks).
//
// Input: byte 0 chooses: even, the rest is a vCard file; odd, bytes 1 to 8 are a number (a
// double's bytes) and the rest is a number format code in UTF-8.
#include "csv/CsvField.h"
#include "csv/RecordRows.h"
#include "csv/VCardFile.h"
#include "csv/XlsxNumberFormat.h"

#include <cstring>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

namespace {

QString withBlanks(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(u'\r', u' ');
  s.replace(u'\n', u' ');
  return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1)
    return 0;
  const QByteArrayView rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
  if (data[0] % 2 == 0) {
    TRecordRows rows;
    QString error;
    if (!ReadVCardBytes(rest, rows, error)) {
      check(!error.isEmpty() && rows.empty());
      return 0;
    }
    check(rows.size() >= 2 && rows[0] == VCardColumns());
    TCsvLines lines;
    RowsToCsvLines(rows, lines);
    check(lines.count() == qsizetype(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
      check(rows[r].size() == 8);
      const QString line = lines.line(qsizetype(r));
      check(CountCsvFields(line) == 8);
      for (int c = 0; c < 8; ++c)
        check(GetCsvField(c + 1, line) == withBlanks(rows[r][c]));
    }
    return 0;
  }
  if (rest.size() < 8)
    return 0;
  double value = 0;
  std::memcpy(&value, rest.data(), sizeof value);
  const QString code = QString::fromUtf8(rest.sliced(8).first(std::min<qsizetype>(rest.size() - 8, 200)));
  (void)FormatXlsxNumber(value, code, false);
  (void)FormatXlsxNumber(value, code, true);
  return 0;
}
