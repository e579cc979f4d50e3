// Settings files are read whole, but only from a regular file and never beyond a cap: a pipe
// must not hold the program, a device must not fill its memory.
#include "platform/regularfile.h"
#include "support/tempdir.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Takes the wording from the running system, so the expected messages hold whatever language
// strerror answers in.
QString reason(int err) {
  return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

TEST(RegularFile, ReadsRegularFilesUpToTheCapAndRefusesEverythingElse) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("small"));
  ASSERT_TRUE(writeBytes(file, "12345678"));
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  // Nobody opens the pipe for writing, so a plain blocking open for reading would wait here
  // without end.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString loop = dir.filePath(QStringLiteral("loop"));
  // The link names itself, so resolving it ends in ELOOP and not in a missing file.
  ASSERT_TRUE(QFile::link(loop, loop));
  const QString dangling = dir.filePath(QStringLiteral("dangling"));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dangling));
  const QString notText = QStringLiteral("通常のファイルではありません");

  // /proc/self/stat reports a size of 0 yet yields content, so the cap has to be applied to the
  // bytes read, not just to the reported size.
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
    // Old content shows that data is emptied when the read fails or finds nothing.
    QByteArray data = "old";
    QString error;
    EXPECT_EQ(regularfile::read(c.path, c.cap, data, &error), c.result);
    EXPECT_EQ(data, c.data);
    // A missing file leaves the message empty, as a successful read does; only Result::Failed
    // comes with the path and a reason.
    EXPECT_EQ(error, c.error.isEmpty() ? QString() : c.path + QStringLiteral(": ") + c.error);
  }
}
