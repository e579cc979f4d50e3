#pragma once
// The PDF printer's save dialog: asks for the file a PDF job writes, starting in the folder of
// the last PDF chosen, and keeps the folder of the file chosen for the next time.
#include <QString>

// Shows the save dialog for a job of `title`; the chosen path, or an empty string for cancel.
QString askPdfPathWindow(const QString &title);

// Makes askPdfPathWindow the printer object's save dialog.
void installPdfPathWindow();
