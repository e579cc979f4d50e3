// zettora-print: the label job without a display (see designer/PrintCommand.h).
#include "label/PrintCommand.h"
#include "gdi/fonts.h"
#include "platform/tempfiles.h"
#include "platform/translations.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[]) {
  // A file-size limit or an interrupt must not end the program mid-write without a word or
  // with its temporary files left beside the user's files.
  tempfiles::ignoreFileSizeSignal();
  tempfiles::removeOnInterrupt();
  // The designer is built offscreen: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zettora-print"));
  loadJapaneseTranslations(app);
  fonts::installFaceSubstitutions();
  QTextStream out(stdout), err(stderr);
  return runPrintCommand(QApplication::arguments(), out, err);
}
