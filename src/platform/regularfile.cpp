#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularfile {

namespace {
Result fail(QString *error, const QString &path, const QString &reason) {
  if (error)
    *error = path + QStringLiteral(": ") + reason;
  return Result::Failed;
}
Result failErrno(QString *error, const QString &path, int err) {
  return fail(error, path, QString::fromLocal8Bit(std::strerror(err)));
}
} // namespace

namespace {
// The descriptor of `path` when it is a regular file, opened without waiting; -1 otherwise,
// with `result` Missing or Failed (and the reason in `error`).
int openChecked(const QString &path, struct stat &st, Result &result, QString *error) {
  result = Result::Failed;
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      result = Result::Missing;
    else
      failErrno(error, path, errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    failErrno(error, path, err);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode))
      failErrno(error, path, EISDIR);
    else
      fail(error, path, QStringLiteral("通常のファイルではありません"));
    return -1;
  }
  // Regular files never block; the reads after this wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result = Result::Read;
  return fd;
}
} // namespace

int open(const QString &path, qint64 maxBytes, qint64 &size, QString *error) {
  struct stat st;
  Result result;
  size = 0;
  const int fd = openChecked(path, st, result, error);
  if (fd < 0) {
    if (result == Result::Missing)
      failErrno(error, path, ENOENT);
    return -1;
  }
  if (st.st_size > maxBytes) {
    ::close(fd);
    failErrno(error, path, EFBIG);
    return -1;
  }
  size = st.st_size;
  return fd;
}

Result read(const QString &path, qint64 maxBytes, QByteArray &data, QString *error) {
  data.clear();
  struct stat st;
  Result result;
  const int fd = openChecked(path, st, result, error);
  if (fd < 0)
    return result;
  // One byte more than allowed tells a file over the cap from one exactly at it.
  QByteArray buffer;
  buffer.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
  qint64 got = 0;
  int err = 0;
  for (;;) {
    if (got == buffer.size()) {
      if (got > maxBytes)
        break;
      buffer.resize(qsizetype(std::min<qint64>(maxBytes + 1, std::max<qint64>(got * 2, 4096))));
    }
    const ssize_t n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0)
      break;
    got += n;
  }
  ::close(fd);
  if (err != 0)
    return failErrno(error, path, err);
  if (got > maxBytes)
    return failErrno(error, path, EFBIG);
  buffer.resize(qsizetype(got));
  data = std::move(buffer);
  return Result::Read;
}

} // namespace regularfile
