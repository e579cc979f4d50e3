// Linked into the test binaries that use the printer object: before any test runs, the
// process's printer object stands on the built-in PDF printer alone, with its paper forms in a
// folder of its own, as on a machine without CUPS queues. A test that forgets its fixture so
// never reaches the machine's CUPS server or its client configuration.
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"

#include <QTemporaryDir>

void isolateProcessPrinter() {
  static QTemporaryDir forms;
  SetPrinterSpooler(std::make_shared<PdfSpooler>(
      std::make_shared<FormStore>(forms.filePath(QStringLiteral("forms.json")))));
}
