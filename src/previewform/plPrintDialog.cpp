#include "previewform/plPrintDialog.h"

#include "spooler/printerobject.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
TPrintDialog::Runner &runner() {
  static TPrintDialog::Runner r;
  return r;
}
} // namespace

void TPrintDialog::setRunner(Runner r) {
  runner() = std::move(r);
}

bool TPrintDialog::Execute(QWidget *parent, TPrinter *printer) {
  if (!printer)
    printer = Printer();
  Copies = 1;
  Collate = false;
  FileName.clear();
  if (runner())
    return runner()(*this, *printer);

  // Qt's dialog lists the CUPS queues and its own file output; a chosen queue that the printer
  // object knows becomes current, file output stands for the built-in PDF printer.
  QPrinter qp(QPrinter::HighResolution);
  const QString current = printer->currentDevice();
  if (!current.isEmpty())
    qp.setPrinterName(current);
  // Printing to a file offers the folder and the name after the last PDF's, as the save dialog.
  qp.setOutputFileName(TPrinter::pdfStartPath(QStringLiteral("ラベル")));
  if (!current.isEmpty())
    qp.setPrinterName(current); // the file name must not switch the dialog to file output
  QPrintDialog dlg(&qp, parent);
  QAbstractPrintDialog::PrintDialogOptions opts = QAbstractPrintDialog::PrintToFile;
  if (PageNumsAllowed)
    opts |= QAbstractPrintDialog::PrintPageRange;
  if (SelectionAllowed)
    opts |= QAbstractPrintDialog::PrintSelection;
  dlg.setOptions(opts);
  dlg.setMinMax(MinPage, MaxPage);
  dlg.setFromTo(FromPage, ToPage);
  dlg.setPrintRange(PrintRange == prPageNums    ? QAbstractPrintDialog::PageRange
                    : PrintRange == prSelection ? QAbstractPrintDialog::Selection
                                                : QAbstractPrintDialog::AllPages);
  if (dlg.exec() != QDialog::Accepted)
    return false;
  switch (dlg.printRange()) {
  case QAbstractPrintDialog::PageRange:
    PrintRange = prPageNums;
    FromPage = dlg.fromPage();
    ToPage = dlg.toPage();
    break;
  case QAbstractPrintDialog::Selection:
    PrintRange = prSelection;
    break;
  default:
    PrintRange = prAllPages;
    break;
  }
  Copies = std::max(1, qp.copyCount());
  Collate = qp.collateCopies();
  const bool toFile = qp.outputFormat() == QPrinter::PdfFormat;
  if (toFile)
    FileName = qp.outputFileName();
  const QStringList names = printer->Printers();
  const QString chosen = toFile ? QStringLiteral("PDF") : qp.printerName();
  const int index = names.indexOf(chosen);
  if (index >= 0 && chosen != current)
    printer->SetPrinterIndex(index);
  return true;
}
