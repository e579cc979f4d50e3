// Linked into the test binaries that use the printer object: before any test runs, the
// process's printer object stands on the built-in PDF printer alone, with its paper forms in a
// folder of its own, as on a machine without CUPS queues. A test that forgets its fixture so
// never reaches the machine's CUPS server or its client configuration. Its dialogs have no
// window until the test entry of windows installs theirs: one that shows where none is
// installed fails the test.
#include "spooler/driverdialog.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

void isolateProcessPrinter() {
  static QTemporaryDir forms;
  SetPrinterSpooler(std::make_shared<PdfSpooler>(
      std::make_shared<FormStore>(forms.filePath(QStringLiteral("forms.json")))));
  setDriverDialogWindow([](DriverDialogModel &m) {
    ADD_FAILURE() << "unexpected driver dialog: " << m.printer.toStdString();
    return 2;
  });
  TPrinter::setPdfPathWindow([](const QString &title) {
    ADD_FAILURE() << "unexpected PDF save dialog: " << title.toStdString();
    return QString();
  });
}
