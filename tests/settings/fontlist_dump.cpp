// Prints the designer's font list (sorted, with vertical forms) one name a line, then "--" and,
// for every argument, the name under which the list shows it. Run by the font-list tests under
// different locales.
#include "gdi/fonts.h"
#include "settings/PostComonU.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QGuiApplication app(argc, argv);
  QStringList list;
  GetFontList(list, true, true);
  for (const QString &name : list)
    std::printf("%s\n", name.toUtf8().constData());
  std::printf("--\n");
  for (int i = 1; i < argc; ++i)
    std::printf("%s\n", fonts::listedName(QString::fromUtf8(argv[i])).toUtf8().constData());
  return 0;
}
