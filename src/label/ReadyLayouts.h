#pragma once
// The ready layouts the program brings: each a whole label job layout (sheet, paper, items with
// their roles) and what each item is for the mapping by name, so that choosing one places the
// columns by role. They are listed beside the named layouts and open the same way; no window.
#include "label/HeaderMapping.h"
#include "label/LabelJob.h"

#include <QStringList>

namespace readylayouts {

// The names, as the designer's list and `zettora-print --layout` give them.
QStringList names();
bool isReady(const QString &name);

struct Ready {
  label::LabelLayout layout;
  headermapping::ItemKinds kinds{};
};

// The ready layout `name` on the sheets of `sheets`; false for a name that is none or whose sheet
// the list lacks. Items the layout does not use are hidden, with the default file's settings.
bool build(const QString &name, const QList<labelsheets::SheetSpec> &sheets, Ready &ready);

} // namespace readylayouts
