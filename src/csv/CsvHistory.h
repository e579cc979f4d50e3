#pragma once
// The year's history in the CSV file itself: a column 「2027送」 (the job's year) gets 「○」 in
// the records printed and confirmed; a column 「2027受」 is ticked by hand as cards arrive.
// Missing columns are added at the end of the header line; the records not marked keep their
// bytes (CsvSaveBack.h), so the file differs in the header and the marked cells alone.
#include "csv/CsvSaveBack.h"

#include <QString>

#include <set>
#include <vector>

// 「2027送」 and 「2027受」 for `year`.
QString CsvSentColumnName(int year);
QString CsvReceivedColumnName(int year);

// The 1-based column named `name` in `headerLine` (blanks around names ignored); 0 when none.
int CsvColumnNamed(QStringView headerLine, const QString &name);

// The lines to save for marking `lines` (0-based lines of the file, the header not among them)
// with 「○」 in the column `name` of the file whose first line is a header. The column is
// added after the header's last field when it is missing. False, with the reason in `error`,
// when the file has no header line.
bool CsvHistoryEdits(const TCsvOriginal &original, const QString &name,
                     const std::set<qsizetype> &lines, std::vector<CsvLineEdit> &edits,
                     QString &error);
