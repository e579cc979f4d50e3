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
// The names of those that can be laid out on the sheet of `current`.
QStringList offered(const QList<labelsheets::SheetSpec> &sheets, const label::LabelLayout &current);

struct Ready {
  label::LabelLayout layout;
  headermapping::ItemKinds kinds{};
};

// The ready layout `name`: the postcard layout on its card from `sheets`, an envelope's or the
// 往復はがき's address side on its paper's sheet from `sheets`, an address label layout on the
// sheet of `current` (its geometry, chosen sheet and offsets kept), laid out for its label size. False for a name that is none, whose sheet the list lacks, or whose labels
// are too small for it. Items the layout does not use are hidden, with the default file's
// settings.
bool build(const QString &name, const QList<labelsheets::SheetSpec> &sheets,
           const label::LabelLayout &current, Ready &ready);

} // namespace readylayouts
