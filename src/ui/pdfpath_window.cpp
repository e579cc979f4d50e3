/*
 * Asks for a PDF job's target with Qt's save dialog; a cancel returns an empty path and leaves the
 * remembered folder alone.
 */
#include "ui/pdfpath_window.h"

#include "spooler/printerobject.h"

#include <QFileDialog>

QString askPdfPathWindow(const QString &title) {
  const QString path = QFileDialog::getSaveFileName(
      nullptr, QStringLiteral("PDF ファイルとして保存"), TPrinter::pdfStartPath(title),
      QStringLiteral("PDF ファイル (*.pdf)"));
  if (!path.isEmpty())
    TPrinter::rememberPdfFolder(path);
  return path;
}

void installPdfPathWindow() {
  TPrinter::setPdfPathWindow(askPdfPathWindow);
}
