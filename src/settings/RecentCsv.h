#pragma once
// The CSV files last chosen in the mapping dialog, newest first. Stored beside the mapping as
// RECENT1 .. RECENT5 of the POSTCSV section, keys the original program never reads; read and
// written with the other POSTCSV keys (ReadSettingsFile, SaveCsvSettings).
#include <QStringList>

inline constexpr int CsvRecentCount = 5;
extern QStringList CsvRecent;

// `list` with `path` first, an earlier mention of the same path dropped, at most CsvRecentCount
// paths kept.
QStringList withRecentCsv(QStringList list, const QString &path);
