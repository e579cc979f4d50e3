/*
 * Both queries go through identify, which fills a stat record or fails, so an empty path or one
 * that stat cannot reach matches nothing, not even itself.
 */
#include "platform/samefile.h"

#include <QFile>

#include <sys/stat.h>

namespace samefile {

namespace {
bool identify(const QString &path, struct stat &st) {
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

bool same(const QString &a, const QString &b) {
  struct stat sa, sb;
  return identify(a, sa) && identify(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString firstSame(const QString &target, const QStringList &files) {
  struct stat st;
  // The target is looked up once, before the loop over the files.
  if (!identify(target, st))
    return {};
  for (const QString &f : files) {
    struct stat sf;
    if (identify(f, sf) && sf.st_dev == st.st_dev && sf.st_ino == st.st_ino)
      return f;
  }
  return {};
}

} // namespace samefile
