#pragma once
// The driver properties dialog of the CUPS queues and the PDF printer, in Japanese: paper,
// tray, orientation, copies and collation, and one drop-down per further queue option. The
// spoolers reach it through runDriverDialog (spooler/driverdialog.h) once it is installed.
#include "spooler/driverdialog.h"

// Shows the dialog modally on the model: 1 when accepted (the model holds the choices), 2 when
// cancelled (the model unchanged).
int runDriverDialogWindow(DriverDialogModel &model);

// Makes runDriverDialogWindow the spoolers' driver dialog.
void installDriverDialogWindow();
