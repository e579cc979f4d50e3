#pragma once
// Named layouts: the layout of a label job (items, sheet and paper, offsets) with its mapping,
// kept under a name the user gives as a file of the settings format in the data folder's
// LAYOUTS folder ("LAYOUTS/年賀状.INI"). POSTCSV.INI stays the current layout. Besides the
// settings file's own keys, a layout file holds the header names of the file it was mapped for
// ([LAYOUT] COLUMN1..COLUMNn), so that another file's columns are found by name. No window.
#include "label/LabelJob.h"

#include <QStringList>

namespace namedlayouts {

// DataFolder + "LAYOUTS/".
QString folder();
// The file of layout `name`.
QString path(const QString &name);

// Empty when `name` can name a layout file; else why not (empty, a slash, a leading dot, a
// ready layout's name, longer than 100 characters).
QString nameProblem(const QString &name);

// The names of the saved layouts, sorted.
QStringList names();

// Writes layout `name`: the job's layout and mapping, and `columns` (the header names of the
// file the mapping is for; empty without a header line). The file is written whole, so the same
// job gives the same bytes; an older file of that name is replaced. False with "path: reason".
bool save(const QString &name, const label::LabelJob &job, const QStringList &columns,
          QString *error);

struct Loaded {
  label::LabelJob job;  // held to the designer's ranges as the program opens a layout
  QStringList columns;  // the header names the mapping was made for
  QStringList damage;   // what a damaged file lost, as the settings file's report words it
};

// Reads layout `name`; false with "path: reason" when there is none or it cannot be read. The
// settings globals are as they were before.
bool load(const QString &name, const QList<labelsheets::SheetSpec> &sheets, Loaded &loaded,
          QString *error);

} // namespace namedlayouts
