#pragma once
// Reading one sheet of an Excel workbook (.xlsx, .xlsm: a zip archive of XML parts) into rows
// of the texts its cells show. The workbook is only read, never written.
#include "csv/RecordRows.h"

#include <QString>
#include <QStringList>

// Reads the sheet named `sheet` of the workbook `path` (the first visible worksheet when
// `sheet` is empty) into `rows`: one row per sheet row from the first that holds a value to the
// last, each with its cells from column A as the spreadsheet shows them: shared and inline
// strings as their text (the readings kept with Japanese text left out), numbers by their
// cell's number format (leading zeros a format keeps stay, dates as their text), booleans as
// TRUE/FALSE, errors as their code, a formula by its last value. A merged area's value stands
// in its first column on every row of the area. Empty cells are empty texts.
// `sheets` receives the names of the worksheets in the workbook's order. False, with the reason
// in `error`, when the file is no readable workbook or lacks the sheet.
bool ReadXlsxSheet(const QString &path, const QString &sheet, TRecordRows &rows, QString &error,
                   QStringList *sheets = nullptr);

// The names of the workbook's worksheets a user sees (hidden ones left out), in the workbook's
// order. False, with the reason in `error`, when the file is no readable workbook.
bool ReadXlsxSheetNames(const QString &path, QStringList &visible, QString &error);
