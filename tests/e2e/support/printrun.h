#pragma once
// zettora-print run inside the test's process, as the end-to-end tests call it: its exit status
// and what it wrote to standard output and standard error.
#include "label/PrintCommand.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct PrintRun {
  int status = -1;
  QString out, err;
};

// `zettora-print args…`, with what it wrote.
inline PrintRun capturePrint(const QStringList &args) {
  PrintRun r;
  QTextStream o(&r.out), e(&r.err);
  r.status = runPrintCommand(QStringList{QStringLiteral("zettora-print")} + args, o, e);
  o.flush();
  e.flush();
  return r;
}

// Its exit status, what it wrote given to `outText` and `errText` where the caller wants it.
inline int runPrint(const QStringList &args, QString *outText = nullptr,
                    QString *errText = nullptr) {
  PrintRun r = capturePrint(args);
  if (outText)
    *outText = std::move(r.out);
  if (errText)
    *errText = std::move(r.err);
  return r.status;
}
