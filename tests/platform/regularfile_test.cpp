// Settings files are read whole, but only from a regular file and never beyond a cap: a pipe
// must not hold the program, a device must not fill its memory.
#include "platform/regularfile.h"
#include "support/tempdir.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Expected messages are built from the error number, so they follow the system's own wording and
// language.
QString reason(int err) {
  return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

TEST(RegularFile, ReadsRegularFilesUpToTheCapAndRefusesEverythingElse) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("small"));
  ASSERT_TRUE(writeBytes(file, "12345678"));
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  // Opening a pipe for reading normally waits for a writer. None ever comes here, so a reader that
  // opened it in the usual way would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString loop = dir.filePath(QStringLiteral("loop"));
  // The link points to itself, so following it ends in ELOOP, which must count as a failure and
  // not as a missing file.
  ASSERT_TRUE(QFile::link(loop, loop));
  const QString dangling = dir.filePath(QStringLiteral("dangling"));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dangling));
  const QString notText = QStringLiteral("通常のファイルではありません");

  // Files in /proc report size 0 yet yield bytes, so the cap has to hold for what is actually read
  // and not just for the reported size. The 8-byte file passes at cap 8 and fails at 7: the cap
  // itself is allowed.
  const struct {
    const char *what;
    QString path;
    qint64 cap;
    regularfile::Result result;
    QByteArray data;
    QString error;
  } cases[] = {
      {"a file at the cap", file, 8, regularfile::Result::Read, "12345678", {}},
      {"a file over the cap", file, 7, regularfile::Result::Failed, {}, reason(EFBIG)},
      {"an empty regular file that has content (/proc)", QStringLiteral("/proc/self/stat"), 1,
       regularfile::Result::Failed, {}, reason(EFBIG)},
      {"nothing by that name", dir.filePath(QStringLiteral("none")), 8,
       regularfile::Result::Missing, {}, {}},
      {"a link to nothing", dangling, 8, regularfile::Result::Missing, {}, {}},
      {"a pipe without writer", fifo, 8, regularfile::Result::Failed, {}, notText},
      {"an endless device", QStringLiteral("/dev/zero"), 8, regularfile::Result::Failed, {},
       notText},
      {"a folder", dir.path(), 8, regularfile::Result::Failed, {}, reason(EISDIR)},
      {"a link loop", loop, 8, regularfile::Result::Failed, {}, reason(ELOOP)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Stale content shows that the buffer is emptied when the file is missing or refused, not only
    // replaced on success.
    QByteArray data = "old";
    QString error;
    EXPECT_EQ(regularfile::read(c.path, c.cap, data, &error), c.result);
    EXPECT_EQ(data, c.data);
    // A missing file leaves the error empty; a failed one gives the path as it was asked for, then
    // the reason.
    EXPECT_EQ(error, c.error.isEmpty() ? QString() : c.path + QStringLiteral(": ") + c.error);
  }
}

// A file opened to be mapped: the same refusals, and a missing file is a failure with its reason.
TEST(RegularFile, OpensOnlyARegularFileWithinTheCapForMapping) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("table"));
  ASSERT_TRUE(writeBytes(file, "12345678"));
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString notText = QStringLiteral("通常のファイルではありません");
  const struct {
    const char *what;
    QString path;
    qint64 cap;
    qint64 size; // -1: refused
    QString error;
  } cases[] = {
      {"a file at the cap", file, 8, 8, {}},
      {"a file over the cap", file, 7, -1, reason(EFBIG)},
      {"nothing by that name", dir.filePath(QStringLiteral("none")), 8, -1, reason(ENOENT)},
      {"a pipe without writer", fifo, 8, -1, notText},
      {"an endless device", QStringLiteral("/dev/zero"), 8, -1, notText},
      {"a folder", dir.path(), 8, -1, reason(EISDIR)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // A value that no case expects, so a size left unset on success is noticed.
    qint64 size = 99;
    QString error;
    const int fd = regularfile::open(c.path, c.cap, size, &error);
    EXPECT_EQ(fd >= 0, c.size >= 0);
    if (fd >= 0) {
      EXPECT_EQ(size, c.size);
      // Opened without waiting, read as usual afterwards.
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      char bytes[8];
      // All 8 bytes arrive, so the descriptor is still at the start of the file when it is handed
      // over. Closing it is up to the caller.
      EXPECT_EQ(::read(fd, bytes, sizeof bytes), 8);
      ::close(fd);
    }
    EXPECT_EQ(error, c.error.isEmpty() ? QString() : c.path + QStringLiteral(": ") + c.error);
  }
}
