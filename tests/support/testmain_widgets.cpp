// GoogleTest entry for the tests of windows: a QApplication with the program's windows behind
// the seams of the layers below the line (message boxes, the driver and PDF save dialogs, and
// the preview windows where the binary has them), and no modal window that can wait for an
// answer nobody gives (support/modalscript.h).
#include "support/modalscript.h"
#include "support/testenv.h"
#include "ui/messagebox_window.h"
#include "ui/pdfpath_window.h"
#include "ui/spooler_dialog.h"

#include <QApplication>

#include <gtest/gtest.h>

// Defined in support/previewwindows.cpp for the binaries that have the preview window.
void installPreviewWindowsForTests() __attribute__((weak));

int main(int argc, char **argv) {
  QTemporaryDir home;
  prepareTestProcess(home);
  QApplication app(argc, argv);
  prepareTestApplication();
  installModalGuard();
  msgbox::installWindow();
  installDriverDialogWindow();
  installPdfPathWindow();
  if (installPreviewWindowsForTests)
    installPreviewWindowsForTests();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
