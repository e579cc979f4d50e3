/*
 * Marks records with 「○」 in a named column. CsvHistoryEdits() starts from edits that leave every
 * line as it is, adds the column to the header when CsvColumnNamed() does not find it, then gives
 * new text to the chosen lines alone.
 */
#include "csv/CsvHistory.h"

#include "csv/CsvField.h"

QString CsvSentColumnName(int year) {
  return QString::number(year) + QStringLiteral("送");
}

QString CsvReceivedColumnName(int year) {
  return QString::number(year) + QStringLiteral("受");
}

int CsvColumnNamed(QStringView headerLine, const QString &name) {
  const int n = CountCsvFields(headerLine);
  for (int c = 1; c <= n; ++c)
    if (GetCsvField(c, headerLine).trimmed() == name)
      return c;
  return 0;
}

bool CsvHistoryEdits(const TCsvOriginal &original, const QString &name,
                     const std::set<qsizetype> &lines, std::vector<CsvLineEdit> &edits,
                     QString &error) {
  edits = CsvUnchangedLines(original);
  if (original.count() == 0) {
    error = QStringLiteral("見出し行がありません");
    return false;
  }
  const QString header = original.line(0);
  int column = CsvColumnNamed(header, name);
  if (column == 0) {
    column = std::max(CountCsvFields(header), 0) + 1;
    edits[0].text = ReplaceCsvField(header, column, name);
  }
  // Only 1 to count() - 1 are taken: 0 would put the mark into the header line, and a number past
  // the end has no line to change.
  for (qsizetype line : lines)
    if (line >= 1 && line < original.count())
      edits[size_t(line)].text = ReplaceCsvField(original.line(line), column, QStringLiteral("○"));
  return true;
}
