#pragma once
// What a loaded table holds: the file's bytes (mapped, or read when the file cannot be mapped),
// the checked view over them, the place names made from it and the towns of each city.
#include "postal/PostalCode.h"
#include "postal/placenames.h"
#include "postal/tablefile.h"
#include "postal/townindex.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace postal {

struct Table::Data {
  QFile file;
  QByteArray bytes;
  TableFile table;
  std::optional<PlaceNames> names;
  std::optional<TownIndex> towns;
};

// The place of an entry as a caller sees it.
Place placeOf(const TableFile &file, const TableFile::PlaceRef &r);

} // namespace postal
