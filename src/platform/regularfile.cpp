/*
 * Opens the path once and does all checking and reading on that descriptor, so the type check
 * holds for the very file whose bytes are returned. The bytes gather in a local buffer that grows
 * as needed and reaches the caller only on success. Each failure after the open closes the
 * descriptor first.
 */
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

Result read(const QString &path, qint64 maxBytes, QByteArray &data, QString *error) {
  data.clear();
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT ? Result::Missing : failErrno(error, path, errno);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Saved first because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return failErrno(error, path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode))
      return failErrno(error, path, EISDIR);
    return fail(error, path, QStringLiteral("通常のファイルではありません"));
  }
  // One byte more than allowed tells a file over the cap from one exactly at it.
  QByteArray buffer;
  // For a 100-byte file this gives 101 bytes: one read fills 100, the next returns 0, and no
  // growth is needed.
  buffer.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
  qint64 got = 0;
  int err = 0;
  for (;;) {
    if (got == buffer.size()) {
      if (got > maxBytes)
        break;
      // A reported size of 0 starts with 1 byte, then grows to 4096, 8192 and so on, up to
      // maxBytes + 1.
      buffer.resize(qsizetype(std::min<qint64>(maxBytes + 1, std::max<qint64>(got * 2, 4096))));
    }
    const ssize_t n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      err = errno;
      break;
    }
    // Room is never zero here, so 0 can only mean end of file.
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
