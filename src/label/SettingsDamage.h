#pragma once
// What a damaged settings file (POSTCSV.INI) or printer file (Zetrax.plv) lost, told once, with
// the file as found kept beside it ("POSTCSV.INI.bak") before the program writes over it.
//
// No window: the callers show the text (the main window in a message box, zettora-print on
// standard error).
#include <QString>
#include <QStringList>

namespace settingsdamage {

// The values of the settings just read that the designer pulls into its ranges (a count, a
// margin, a font size, a box position), one line each, as SettingsFileDamage() words them.
QStringList valuesOutOfRange();

// The report for `file` with `findings`: copies the file as found to "<file>.bak" and gives the
// message: the fixed text, the file, one line per finding (at most 12, then how many more) and
// where the copy is (or why there is none). Empty when `findings` is. The copy is a new file put
// in the backup's place: a backup name that is a link is replaced, its target never written.
QString report(const QString &file, const QString &fixedText, const QStringList &findings);

// The report of the settings file after ReadSettingsFile: its own findings and the values out
// of range. Empty for a sound file.
QString settingsFileReport();

// True the first time in this run it is asked for `file`: a damaged file is told once, not at
// every opening of the window that reads it.
bool firstTelling(const QString &file);
// Forgets every file told so far, as at the start of a run (for a test that starts clean).
void forgetTellings();

// The fixed first lines of the two reports.
QString settingsFileText();
QString printerFileText();

} // namespace settingsdamage
