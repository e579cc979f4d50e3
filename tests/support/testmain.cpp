// GoogleTest entry for every test binary: a QApplication on the offscreen platform, the IPA
// faces standing for the Windows ones, settings kept away from the user's own files, and the
// same results on every machine: a pinned locale, no CUPS but the tests' own, and no modal
// window that can wait for an answer nobody gives.
#include "platform/fonts.h"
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
  // libcups, should anything reach it, finds neither the machine's client configuration nor a
  // server: the private CUPS of the end-to-end tests sets both again when it starts.
  QTemporaryDir noCups;
  qputenv("CUPS_SERVERROOT", QFile::encodeName(noCups.path()));
  qputenv("CUPS_SERVER", QFile::encodeName(noCups.filePath(QStringLiteral("no-server.sock"))));
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  fonts::installFaceSubstitutions();
  installModalGuard();
  if (isolateProcessPrinter)
    isolateProcessPrinter();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
