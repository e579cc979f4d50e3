#pragma once
// Reading one sheet of an Excel 97-2003 workbook (.xls) into rows, through FreeXL. The workbook
// is only read, never written.
#include "csv/RecordRows.h"

#include <QString>
#include <QStringList>

// Reads the sheet named `sheet` (the first when empty) of `path` into `rows`, as ReadXlsxSheet
// does for .xlsx: rows from the first that holds a value, cells from column A. FreeXL gives a
// cell's value but not its number format: numbers show as General does (a postal code kept as
// a number with a leading zero loses it; the message of a refused file advises .xlsx), dates as
// yyyy/m/d, times as h:mm:ss. False, with the reason in `error`, for a file that is no .xls
// workbook, is protected with a password, or is damaged.
bool ReadXlsSheet(const QString &path, const QString &sheet, TRecordRows &rows, QString &error,
                  QStringList *sheets = nullptr);
