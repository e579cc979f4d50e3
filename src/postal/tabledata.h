#pragma once
// What a loaded table holds: the file's bytes (mapped, or read when the file cannot be mapped),
// the checked view over them and the place names made from it.
#include "postal/PostalCode.h"
#include "postal/placenames.h"
#include "postal/tablefile.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace postal {

struct Table::Data {
  QFile file;
  QByteArray bytes;
  TableFile table;
  std::optional<PlaceNames> names;
};

} // namespace postal
