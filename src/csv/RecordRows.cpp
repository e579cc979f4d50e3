/*
 * Turns rows of cells into CSV text in UTF-8: RowsToCsvLines measures the widest row first, builds
 * each line from CsvFieldOf's results and hands all the bytes to `lines` at the end.
 */
#include "csv/RecordRows.h"

#include <algorithm>

QString CsvFieldOf(QStringView cell) {
  // Most cells need neither quotes nor a blank for a break.
  bool plain = true;
  for (const QChar c : cell)
    if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
      plain = false;
      break;
    }
  if (plain)
    return cell.toString();
  QString text;
  text.reserve(cell.size());
  for (qsizetype i = 0; i < cell.size(); ++i) {
    const QChar c = cell[i];
    if (c == u'\r') {
      text += u' ';
      if (i + 1 < cell.size() && cell[i + 1] == u'\n')
        ++i;
    } else if (c == u'\n') {
      text += u' ';
    } else {
      text += c;
    }
  }
  // Breaks are already blanks here, so a cell that held only breaks goes out unquoted, while a"b,c
  // becomes "a""b,c".
  if (!text.contains(u',') && !text.contains(u'"'))
    return text;
  text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

void RowsToCsvLines(const TRecordRows &rows, TCsvLines &lines) {
  qsizetype width = 0;
  for (const QStringList &row : rows)
    width = std::max(width, row.size());
  QByteArray utf8;
  QString line;
  for (const QStringList &row : rows) {
    line.resize(0); // keeps its room for the next row
    // Runs to the common width, not the row's own: a row of two cells at width 4 gives a,b,, as
    // its line.
    for (qsizetype c = 0; c < width; ++c) {
      if (c > 0)
        line += u',';
      if (c < row.size())
        line += CsvFieldOf(row[c]);
    }
    utf8 += line.toUtf8();
    utf8 += '\n';
  }
  lines.setUtf8(std::move(utf8));
}
