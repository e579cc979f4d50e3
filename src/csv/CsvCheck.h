#pragma once
// The check the main window runs before the designer opens.
class QObject;
class TCsvLines;

// True when the designer may open: the file CsvName exists and can be read, it holds a record
// (after the header when CsvHead), and that first record has every column that CsvFld maps
// items 1 to 10 to. Otherwise the user is told why in a warning box and the answer is false.
// The copies column CsvFsu is not checked: a short line simply prints once.
// When `checked` is given and the answer is true, it receives the lines the check read, so that
// the designer opening right after it need not read the file again. With `asNeeded` the lines
// are read from the file as they are asked for where the file allows it (csv/CsvFileBlocks.h),
// for a job that goes through them once in order.
bool CheckCsvSettings(QObject *parent = nullptr, TCsvLines *checked = nullptr,
                      bool asNeeded = false);
