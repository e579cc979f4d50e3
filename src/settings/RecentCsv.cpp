/*
 * Holds the recent-paths list and a pure helper that leaves blank paths out.
 */
#include "settings/RecentCsv.h"

QStringList CsvRecent;

QStringList withRecentCsv(QStringList list, const QString &path) {
  if (path.trimmed().isEmpty())
    return list;
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > CsvRecentCount)
    list.removeLast();
  return list;
}
