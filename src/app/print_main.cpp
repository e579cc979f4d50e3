// zettora-print: the label job without a window (see label/PrintCommand.h).
#include "label/PrintCommand.h"
#include "gdi/fonts.h"
#include "platform/tempfiles.h"
#include "platform/translations.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[]) {
  // A file-size limit or an interrupt must not end the program mid-write without a word or
  // with its temporary files left beside the user's files.
  tempfiles::ignoreFileSizeSignal();
  tempfiles::removeOnInterrupt();
  // Fonts and the PDF writer need a GUI application but no display: nothing is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("zettora-print"));
  loadJapaneseTranslations(app);
  fonts::installFaceSubstitutions();
  QTextStream out(stdout), err(stderr);
  return runPrintCommand(QGuiApplication::arguments(), out, err);
}
