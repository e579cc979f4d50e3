// An .xlsx workbook whose sheet, shared strings and styles are arbitrary XML: the reader must
// refuse or read it without crashing, a read sheet's rows as lines give every cell back, and
// nothing may hold more than the sheet's rows.
//
// Input: three parts separated by the byte 0xFF: the sheet's XML, the shared strings' XML and the
// styles' XML (each without the outer element, which the target adds).
#include "csv/CsvField.h"
#include "csv/RecordRows.h"
#include "csv/XlsxWorkbook.h"
#include "support/workbookfiles.h"

#include <QTemporaryDir>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static QTemporaryDir dir;
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\xFF');
  TestWorkbook wb;
  wb.sheets.push_back({QStringLiteral("s"), parts.value(0), {}, {}});
  ZipParts zip = workbookParts(wb);
  for (auto &[name, content] : zip) {
    if (name == u"xl/sharedStrings.xml" && parts.size() > 1)
      content = "<sst>" + parts[1] + "</sst>";
    if (name == u"xl/styles.xml" && parts.size() > 2)
      content = "<styleSheet>" + parts[2] + "</styleSheet>";
  }
  const QString path = dir.filePath(QStringLiteral("f.xlsx"));
  check(writeZip(path, zip));
  TRecordRows rows;
  QString error;
  if (!ReadXlsxSheet(path, {}, rows, error)) {
    check(!error.isEmpty() && rows.empty());
    return 0;
  }
  TCsvLines lines;
  RowsToCsvLines(rows, lines);
  check(lines.count() == qsizetype(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    const QString line = lines.line(qsizetype(r));
    for (qsizetype c = 0; c < rows[r].size(); ++c) {
      QString cell = rows[r][c];
      cell.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
      check(GetCsvField(int(c) + 1, line) == cell);
    }
  }
  return 0;
}
