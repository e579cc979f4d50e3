// Linked into the test binaries that have the preview window (the preview window's, the
// designer's and the main window's tests): the preview components find and make their windows
// and show their print progress as in the program.
#include "previewform/plPrevWindows.h"
#include "previewform/plPrintProgress.h"

void installPreviewWindowsForTests() {
  installPreviewWindows();
  installPrintProgressDialog();
}
