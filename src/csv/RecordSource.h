#pragma once
// The record sources beside the CSV file: Excel workbooks and vCard files give the same lines as
// a CSV file of the same records would (see RecordRows.h), so that the mapping dialog, the check
// before printing, the record list and printing read every source through LoadCsvLines alike.
// These files are only read: nothing is ever written into them.
#include "csv/CsvFile.h"

#include <QByteArrayView>
#include <QString>

enum class RecordSourceKind { Csv, Xlsx, Xls, VCard };

// The kind of `path` by its first bytes (`head`, at least 16 of them when the file has them):
// a zip archive is an .xlsx workbook, a compound document an .xls one, a text starting with
// BEGIN:VCARD a vCard; otherwise by its extension (.xlsx .xlsm, .xls, .vcf), so that a file
// named as a workbook that is none is refused with the reason instead of read as text; every
// other file is a CSV file.
RecordSourceKind RecordSourceOf(const QString &path, QByteArrayView head);
// The same, reading the first bytes of the file (a file that cannot be opened is taken by its
// name; the reading then says why it cannot be read).
RecordSourceKind RecordSourceOfFile(const QString &path);

// Reads a workbook's sheet (`sheet`, the first when empty) or a vCard's contacts into `lines`.
// False, with the reason in `error` (and `protectedFile` set for a password), when it cannot.
bool ReadRecordSource(RecordSourceKind kind, const QString &path, const QString &sheet,
                      TCsvLines &lines, QString &error, bool *protectedFile = nullptr);

// The sheets of the workbook `path` a user can choose from (its visible worksheets, in order);
// empty for a vCard, a CSV file and a workbook that cannot be read (its reading says why).
QStringList RecordSourceSheets(const QString &path);

// The warning for a workbook or vCard that cannot be read: the fixed text, then the file and
// the reason.
QString RecordSourceMessage(RecordSourceKind kind, const QString &path, const QString &reason,
                            bool protectedFile);

// True when `path` is a workbook or a vCard: such a file is never written; a correction of its
// records is saved as the CSV file CsvBesideRecordSource names, on the user's yes.
bool RecordSourceIsReadOnly(const QString &path);
// The CSV file beside the workbook or vCard `path` that its corrected records go to: the same
// name with .csv for its extension ("住所録.xlsx" -> "住所録.csv"); when a file of that name
// exists that is itself a workbook or vCard, "住所録.xlsx.csv".
QString CsvBesideRecordSource(const QString &path);
