#include "csv/ColumnRemap.h"

namespace {

// The 1-based column of the `occurrence`-th (0-based) field named `name`; 0 when there is none.
int columnNamed(const QStringList &names, const QString &name, int occurrence) {
  for (int i = 0; i < names.size(); ++i)
    if (names[i].trimmed() == name && occurrence-- == 0)
      return i + 1;
  return 0;
}

// How many fields before `column` (1-based) carry the same name as it.
int occurrenceOf(const QStringList &names, int column) {
  const QString name = names[column - 1].trimmed();
  int before = 0;
  for (int i = 0; i < column - 1; ++i)
    if (names[i].trimmed() == name)
      ++before;
  return before;
}

} // namespace

TColumnRemap remapColumns(const QStringList &oldNames, const std::vector<int> &choices,
                          const QStringList &newNames) {
  TColumnRemap r;
  for (const int old : choices) {
    if (old <= 0 || old > oldNames.size()) {
      r.choices.push_back(old > 0 ? 0 : old);
      continue;
    }
    const QString name = oldNames[old - 1].trimmed();
    const int found = name.isEmpty() ? 0 : columnNamed(newNames, name, occurrenceOf(oldNames, old));
    r.choices.push_back(found);
    if (found == 0) {
      const QString shown = name.isEmpty() ? QStringLiteral("%1列目").arg(old) : name;
      if (!r.vanished.contains(shown))
        r.vanished << shown;
    }
  }
  return r;
}
