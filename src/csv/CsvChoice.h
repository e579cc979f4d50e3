#pragma once
// Which records print: all of them by default, less those left out by the rules here.
//
// - A column named 喪中 or 欠礼 (in the header line, blanks around the name ignored) with a
//   non-empty cell (blanks alone count as empty) leaves its record out: people in mourning are
//   sent no new-year card.
// - A record whose tick 「印刷する」 the user took off is left out. The ticks are kept per CSV
//   file in the data folder, not in the file: the lines of the unticked records as they read,
//   so that a record keeps its tick when rows are added or deleted before it.
// - `--only LINES` (e.g. 2-40,57: the file's line numbers, the header line counted) leaves out
//   every record outside the lines given.
#include "csv/CsvFile.h"

#include <QString>

#include <optional>
#include <set>
#include <utility>
#include <vector>

// The ranges of line numbers (1-based, both ends included) of a text such as "2-40,57"; none
// when the text is no such list (empty, a range backwards, a number below 1).
std::optional<std::vector<std::pair<qsizetype, qsizetype>>> ParseLineRanges(const QString &text);

// The 1-based column named 喪中 or 欠礼 in the header line `header`; 0 when none.
int CsvMourningColumn(QByteArrayView header);

struct CsvChoice {
  std::vector<bool> leftOut; // by 0-based line of the file; empty when nothing is left out
  qsizetype mourning = 0;    // records left out by the 喪中 rule
  qsizetype unticked = 0;    // records whose tick is off
  qsizetype notChosen = 0;   // records outside --only's lines
  qsizetype total() const { return mourning + unticked + notChosen; }
};

// The records of `lines` (the first a header when `header`) to leave out. `only`, when given,
// names the lines to print; `unticked` holds the UTF-8 text of the unticked records; the 喪中
// rule applies when `mourningRule`. A record left out for several reasons counts once, for the
// first of: outside `only`, unticked, in mourning.
CsvChoice ChooseCsvLines(const TCsvLines &lines, bool header,
                         const std::optional<std::vector<std::pair<qsizetype, qsizetype>>> &only,
                         const std::set<QByteArray> &unticked, bool mourningRule = true);

// The sentence for the question before printing: how many records are left out, and why
// (「喪中のため 3 件、印刷しない設定のため 2 件を印刷しません。」); empty when none.
QString CsvLeftOutText(const CsvChoice &choice);

// The file in the data folder `dataFolder` that keeps the ticks of the CSV file `csvPath`.
QString CsvTicksPath(const QString &dataFolder, const QString &csvPath);
// Reads and writes the ticks kept for a file: the UTF-8 lines of its unticked records. A missing
// file holds none. False, with the reason in `error`, when it cannot be read or written.
bool ReadCsvTicks(const QString &path, std::set<QByteArray> &unticked, QString &error);
bool WriteCsvTicks(const QString &path, const std::set<QByteArray> &unticked, QString &error);
