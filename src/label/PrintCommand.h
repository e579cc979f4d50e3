#pragma once
// The headless print command: the label job without a window, for automation.
//
//   zettora-print [--data-folder DIR] (--pdf FILE | --printer NAME) [--start-row R] [--start-col C]
//   zettora-print [--data-folder DIR] --check
//   zettora-print [--data-folder DIR] (--pdf FILE | --printer NAME) --outline [--sheet NUMBER]
//   zettora-print [--data-folder DIR] --list-sheets
//   zettora-print [--data-folder DIR] [--csv FILE] [--layout NAME] (--pdf FILE | --printer NAME)
//   zettora-print [--data-folder DIR] --sender-side (--pdf FILE | --printer NAME)
//
// --csv prints another CSV file, --layout a named layout (LAYOUTS/NAME.INI in the data folder)
// or a ready one, the columns found by their header names (label/PrintSources.h); given both,
// POSTCSV.INI is not needed.
// --sheet prints with the geometry of a sheet from the sheet list, as the designer would set it
// on choosing the sheet, and stores nothing. --outline prints one page of label outlines and
// corner crosses with the offsets applied, and needs no CSV file.
// --sender-side prints the backs of the envelopes the job would print: the sender kept in the
// data folder on the envelope's 差出人面 (label/SenderSide.h), one back for each envelope, the
// same records and selection.
//
// It builds the label job from the stored settings as the designer opens them (the CSV check
// first, then the layout held to the designer's ranges) and prints every page through the same
// page procedure as the preview window's print button; no window is made. Nothing is written
// back to the settings. Every refusal a window would show in a message box goes to `err` with
// the same text.
#include <QStringList>

class QTextStream;

// With --check nothing is printed: the check before printing runs over every record with the
// stored layout and writes one line per finding to `out` (line, item, problem and text, and the
// postal table's entry for a postal finding, separated by tabs).
//
// Returns the exit status: 0 printed (or checked without findings), 1 refused or failed (also a
// check without the postal table it needed), 2 wrong arguments, 3 checked with findings.
int runPrintCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
