#include "platform/safefile.h"

#include "platform/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {

namespace {

bool fail(QString *error, const QString &path, int err) {
  if (error)
    *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
  return false;
}

// Every byte, or false with errno set. A short write is followed by another; the one after a
// short write on a full disk or at a size limit reports the reason (ENOSPC, EFBIG).
bool writeAll(int fd, const char *p, qsizetype n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, p, size_t(n));
    if (done < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (done == 0) {
      errno = EIO;
      return false;
    }
    p += done;
    n -= done;
  }
  return true;
}

bool writeAt(const QString &path, const QString &real, QByteArrayView data, QString *error);

} // namespace

bool write(const QString &path, QByteArrayView data, QString *error) {
  QString real = path;
  const QFileInfo info(path);
  if (info.isSymLink()) {
    const QString target = info.symLinkTarget();
    if (!target.isEmpty())
      real = target;
  }
  return writeAt(path, real, data, error);
}

bool writeReplacingLink(const QString &path, QByteArrayView data, QString *error) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
      !S_ISLNK(st.st_mode)) {
    if (S_ISDIR(st.st_mode))
      return fail(error, path, EISDIR);
    if (error)
      *error = path + QStringLiteral(": 通常のファイルではありません");
    return false;
  }
  return writeAt(path, QFileInfo(path).absoluteFilePath(), data, error);
}

namespace {

// Writes `data` into a new file beside `real` and renames it over `real`; errors name `path`.
bool writeAt(const QString &path, const QString &real, QByteArrayView data, QString *error) {
  const QByteArray target = QFile::encodeName(real);
  QByteArray temp;
  tempfiles::removeStale(QFile::decodeName(target));
  const int fd = tempfiles::create(target, temp);
  if (fd < 0)
    return fail(error, path, errno);
  const auto untrack = qScopeGuard([&] { tempfiles::forget(temp); });
  const auto abandon = [&](int err) {
    ::unlink(temp.constData());
    return fail(error, path, err);
  };
  struct stat old;
  if (::stat(target.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(err);
  }
  if (!writeAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(err);
  }
  if (::close(fd) != 0)
    return abandon(errno);
  if (::rename(temp.constData(), target.constData()) != 0)
    return abandon(errno);

  // The rename is done; syncing the folder makes it last. A file system that cannot sync a
  // folder says EINVAL and keeps its names by other means.
  const QByteArray folder = QFile::encodeName(QFileInfo(real).absolutePath());
  const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0)
    return fail(error, path, errno);
  const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
  const int err = errno;
  ::close(dir);
  return synced || fail(error, path, err);
}

} // namespace

} // namespace safefile
