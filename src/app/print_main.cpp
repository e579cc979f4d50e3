// zettora-print: the label job without a display (see designer/PrintCommand.h).
#include "designer/PrintCommand.h"
#include "platform/fonts.h"
#include "platform/translations.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[]) {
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
