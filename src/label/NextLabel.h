#pragma once
// 「続きから」: where the next job on a sheet starts, remembered per sheet in the data folder
// (NEXTLABEL.TSV: one line a sheet, its key, a tab and the 1-based number of the next free
// label), so that a sheet half used by one job is filled by the next. No window.
#include "label/LabelJob.h"

#include <QString>

#include <optional>

namespace nextlabel {

// DataFolder + "NEXTLABEL.TSV".
QString filePath();

// The key a sheet is remembered under: the chosen sheet's key, else its counts, margins, gaps
// and paper ("2x6 100/100/80/80/0/0 A4"), so that values set by hand are a sheet of their own.
QString sheetKey(const label::LabelJob &job);

// The number (1-based, across then down) of the label after the last one the job that starts at
// `job`'s start label and prints `labels` labels uses, on the sheet that job ends on.
int following(const label::LabelJob &job, long long labels);

// The remembered next label for `job`'s sheet; none when nothing was printed on it.
std::optional<int> remembered(const label::LabelJob &job);

// Remembers `next` for `job`'s sheet, the other sheets' lines kept; false with "path: reason".
bool remember(const label::LabelJob &job, int next, QString *error);

// Label `number` (1-based) as its row and column on `job`'s sheet.
QPoint rowAndColumn(const label::LabelJob &job, int number);

} // namespace nextlabel
