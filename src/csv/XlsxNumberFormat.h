#pragma once
// A workbook's number as the spreadsheet shows it in its cell: by the cell's number format, so
// that a postal code kept as the number 600001 under the format 000-0000 reads 060-0001, and a
// date kept as a day number reads as the date it shows.
#include <QString>
#include <QStringView>

// The format code of a built-in number format (ids 0 to 58, as a Japanese spreadsheet shows
// them); empty (General) for ids it does not know.
QString BuiltinXlsxFormat(int id);

// `value` under the format code `code` (sections for positive;negative;zero, quoted and escaped
// literals, 0 # ? placeholders, decimals, thousands, percent, exponent, dates and times with the
// Japanese eras). An empty code or "General" shows the number as the spreadsheet's General does
// in a column wide enough: a whole number of up to 15 digits whole, a fraction with ten
// significant digits, very large or small numbers in exponent form ("1.23457E+15"). `date1904`: the workbook counts
// its days from 1904 (as Mac spreadsheets did), not from 1900.
QString FormatXlsxNumber(double value, QStringView code, bool date1904 = false);
