#include "preview/plPrintJob.h"

#include "platform/messagebox.h"
#include "spooler/printerobject.h"

#include <QPainter>
#include <QPrinter>

#include <cerrno>
#include <cstring>

namespace printjob {

void sayFailed(const QString &where, QObject *parent) {
  msgbox::warning(QStringLiteral("印刷に失敗しました。\r\n") + where, parent);
}

QString outOfMemoryText(const QString &where) {
  return QStringLiteral("メモリが足りません。\r\n") + where + QStringLiteral(": ") +
         QString::fromLocal8Bit(std::strerror(ENOMEM));
}

void sayOutOfMemory(const QString &where, QObject *parent) {
  msgbox::warning(outOfMemoryText(where), parent);
}

QPrinter *begin(TPrinter &printer, QPainter &painter, const QString &title, QObject *parent) {
  // The printer object configures its QPrinter on every request; the job keeps the one object
  // that prepareJob set up, unchanged until the job ends.
  QPrinter *device = printer.qprinter();
  if (!printer.prepareJob(title)) {
    if (!printer.jobError().isEmpty()) // else the user cancelled choosing the output file
      sayFailed(printer.jobError(), parent);
    return nullptr;
  }
  if (!painter.begin(device)) {
    printer.finishJob(false);
    sayFailed(printer.currentDevice() + QStringLiteral("\r\n出力を開始できませんでした。"), parent);
    return nullptr;
  }
  return device;
}

} // namespace printjob
