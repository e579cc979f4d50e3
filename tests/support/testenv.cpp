#include "support/testenv.h"

#include "gdi/fonts.h"

#include <QFile>
#include <QLocale>
#include <QStandardPaths>

// Defined in support/isolatedprinter.cpp for the binaries that use the printer object.
void isolateProcessPrinter() __attribute__((weak));

void prepareTestProcess(const QTemporaryDir &home) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  // The C library's texts (the reasons in file error messages) and Qt's system locale are the
  // same whatever the machine's locale; the program's own number formats follow the Japanese
  // locale it is written for.
  qputenv("LC_ALL", QByteArrayLiteral("C.UTF-8"));
  qunsetenv("LANGUAGE");
  QStandardPaths::setTestModeEnabled(true);
  // libcups (Qt asks it for the default printer whenever a QPrinter is made) finds neither the
  // machine's nor the user's client configuration, and a server address where no server is:
  // the private CUPS of the end-to-end tests sets the server again when it starts. The empty
  // home also keeps the user's own configuration (fonts, Qt) out of the tests.
  qputenv("CUPS_SERVERROOT", QFile::encodeName(home.path()));
  qputenv("CUPS_SERVER", QFile::encodeName(home.filePath(QStringLiteral("no-server.sock"))));
  qputenv("HOME", QFile::encodeName(home.path()));
  for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qunsetenv(name);
}

void prepareTestApplication() {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  fonts::installFaceSubstitutions();
  if (isolateProcessPrinter)
    isolateProcessPrinter();
}
