/*
 * Gathers the separate window installers into one call, so that program start needs no knowledge
 * of each.
 */
#include "app/windowdefaults.h"

#include "app/PrinterSetupDialog.h"
#include "previewform/plPrevWindows.h"
#include "previewform/plPrintProgress.h"
#include "ui/messagebox_window.h"
#include "ui/pdfpath_window.h"
#include "ui/spooler_dialog.h"

// Reached through startProgram, after main creates QApplication and before it constructs TFrmMain.
void installWindowDefaults() {
  msgbox::installWindow();
  installDriverDialogWindow();
  installPdfPathWindow();
  installPrinterSetupDialog();
  installPreviewWindows();
  installPrintProgressDialog();
}
