// GoogleTest entry for every test binary: a QApplication on the offscreen platform, the IPA
// faces standing for the Windows ones, settings kept away from the user's own files, and the
// same results on every machine: a pinned locale, no CUPS but the tests' own, and no modal
// window that can wait for an answer nobody gives.
#include "gdi/fonts.h"
#include "support/modalscript.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Defined in support/isolatedprinter.cpp for the binaries that use the printer object.
void isolateProcessPrinter() __attribute__((weak));

int main(int argc, char **argv) {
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
  QTemporaryDir noCups;
  qputenv("CUPS_SERVERROOT", QFile::encodeName(noCups.path()));
  qputenv("CUPS_SERVER", QFile::encodeName(noCups.filePath(QStringLiteral("no-server.sock"))));
  qputenv("HOME", QFile::encodeName(noCups.path()));
  for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qunsetenv(name);
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  fonts::installFaceSubstitutions();
  installModalGuard();
  if (isolateProcessPrinter)
    isolateProcessPrinter();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
