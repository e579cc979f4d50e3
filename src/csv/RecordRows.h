#pragma once
// The rows of a workbook sheet or the contacts of a vCard file, turned into the lines of a CSV
// file, so that every record source gives the same records to the mapping, the check, the
// record list and printing.
#include "csv/CsvFile.h"

#include <QStringList>

#include <vector>

using TRecordRows = std::vector<QStringList>;

// One CSV field for `cell`: quoted (with doubled quotes inside) when it holds a comma or a double
// quote, so that the reading rule gives the cell back as it is. A line break inside a cell would
// end the record (a record is one physical line), so CR LF, CR and LF become one blank each.
QString CsvFieldOf(QStringView cell);

// Every row as one line, each padded with empty fields to the widest row's width, as a
// spreadsheet writes its CSV: the first record then has every column the header names.
void RowsToCsvLines(const TRecordRows &rows, TCsvLines &lines);
