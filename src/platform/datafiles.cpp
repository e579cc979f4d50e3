#include "platform/datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace datafiles {

QString folder() {
  // Beside the executable first, so that an installed program never reads a build tree that
  // happens to exist on the same machine.
  if (QCoreApplication::instance()) {
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zettora"));
    if (QFileInfo(installed).isDir())
      return installed;
  }
#ifdef ZETTORA_BUILD_DATA_DIR
  const QString built = QStringLiteral(ZETTORA_BUILD_DATA_DIR);
  if (QFileInfo(built).isDir())
    return built;
#endif
  return {};
}

QString path(const QString &name) {
  const QString dir = folder();
  return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

} // namespace datafiles
