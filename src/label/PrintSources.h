#pragma once
// What `zettora-print --layout NAME --csv FILE` prints: another layout (named, else ready) and
// another CSV file put into the settings globals as the designer would hold them, the columns
// found by name. The print command then opens the job from the globals as it always does; no
// file is written. No window.
#include "label/HeaderMapping.h"
#include "label/LabelSheets.h"

#include <QString>

namespace printsources {

// Takes layout `layoutName` (empty: the current layout of POSTCSV.INI) and CSV file `csvPath`
// (empty: the stored file) into the globals. The mapping follows the file's header line:
//  - the mapping was made for a header (the current layout's file, or the names a named layout
//    keeps) and the file has a header: every column is found by its name; columns that the file
//    lacks are named in the message and nothing prints;
//  - there are no names to go by (a ready layout, a layout mapped without a header) and the file
//    has a header: the items get their columns by what the names stand for (mapping by name);
//  - the file has no header line: the columns are taken by number (a ready layout's items 1, 2,
//    … read columns 1, 2, …).
// A file that cannot be read is left to the CSV check, which says why. False after the message
// (msgbox) that says why.
// `sheetNumber` (empty: the stored sheet) is the sheet a ready label layout is laid out on.
bool take(const QString &layoutName, const QString &csvPath, const QString &sheetNumber,
          const QList<labelsheets::SheetSpec> &sheets);

// A layout to print and what its mapping was made for.
struct Source {
  label::LabelJob job;
  QStringList columns; // the header names the mapping was made for; empty: none known
  headermapping::ItemKinds kinds{};
  bool ready = false;
};

// Layout `name`, a ready one (its items 1, 2, … reading columns 1, 2, …) or else a named one;
// false after the message that says why (none of that name, a file that cannot be read). A
// named layout's file that was damaged is said and read as far as it goes.
// A ready label layout is laid out on the sheet of `current`.
bool chooseLayout(const QString &name, const QList<labelsheets::SheetSpec> &sheets,
                  const label::LabelLayout &current, Source &s);

// The first two lines of CSV file `path`, as fields; false when it cannot be read (the CSV check
// says why, later and with the reason).
bool firstLines(const QString &path, QStringList &first, QStringList &second);

// The mapping of `job` made to fit a file whose first lines are `first` and `second`, by the
// rules of take(): `columns` the header names the mapping was made for (empty: none), `kinds`
// what each item is for the mapping by name.
enum class Fitted { Fine, MissingColumns, NoNames };
Fitted fitMapping(label::LabelJob &job, const QStringList &columns,
                  const headermapping::ItemKinds &kinds, const QStringList &first,
                  const QStringList &second, QStringList &vanished);

// The message's fixed texts.
QString unknownLayoutText();  // "レイアウト「%1」が見つかりません。"
QString missingColumnsText(); // "CSVファイルにレイアウトの列がありません。"
QString noHeaderMatchText();  // "見出しから項目の列を決められません。"

} // namespace printsources
