#include "platform/datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace datafiles {

QString folder() {
  const QString built = QStringLiteral(ZETTORA_BUILD_DATA_DIR);
  if (!QCoreApplication::instance())
    return QFileInfo(built).isDir() ? built : QString();
  const QString exeDir = QCoreApplication::applicationDirPath();
  const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/zettora"));
  if (QFileInfo(installed).isDir())
    return installed;
  // The build tree's copy serves only programs that live in that build tree: a packaged program
  // carries the path of the tree it was built in, which on another machine may hold anything.
  const QString tree = QStringLiteral(ZETTORA_BUILD_TREE) + QLatin1Char('/');
  if (exeDir.startsWith(tree) && QFileInfo(built).isDir())
    return built;
  return {};
}

QString path(const QString &name) {
  const QString dir = folder();
  return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

} // namespace datafiles
