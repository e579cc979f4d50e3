// The one writer of whole files: a new file beside the old one, renamed over it. A link at the
// name is followed by write() (the user's file behind it is replaced) and replaced itself by
// writeReplacingLink() (the file behind it is never touched).
#include "platform/safefile.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QString reason(int err) {
  return QString::fromLocal8Bit(std::strerror(err));
}

bool isLink(const QString &path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

TEST(SafeFile, ALinkIsFollowedByWriteAndReplacedByWriteReplacingLink) {
  const struct {
    const char *what;
    bool replaceLink;
    // Makes what stands at `name` before the write; `other` is a file of the user's.
    std::function<bool(const QString &name, const QString &other)> before;
    QString error; // empty: written
    QByteArray atName, inOther;
    bool linkStays;
  } cases[] = {
      {"a new file",
       true,
       [](const QString &, const QString &) { return true; },
       {},
       "new",
       "mine",
       false},
      {"an old file",
       true,
       [](const QString &n, const QString &) { return writeBytes(n, "old"); },
       {},
       "new",
       "mine",
       false},
      {"a link, replaced",
       true,
       [](const QString &n, const QString &o) { return QFile::link(o, n); },
       {},
       "new",
       "mine",
       false},
      {"a link, followed",
       false,
       [](const QString &n, const QString &o) { return QFile::link(o, n); },
       {},
       "new",
       "new",
       true},
      {"a folder",
       true,
       [](const QString &n, const QString &) { return QDir().mkdir(n); },
       reason(EISDIR),
       {},
       "mine",
       false},
      {"a pipe",
       true,
       [](const QString &n, const QString &) {
         return ::mkfifo(QFile::encodeName(n).constData(), 0600) == 0;
       },
       QStringLiteral("通常のファイルではありません"),
       {},
       "mine",
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("POSTCSV.INI.bak"));
    const QString other = dir.filePath(QStringLiteral("mine.txt"));
    ASSERT_TRUE(writeBytes(other, "mine"));
    ASSERT_TRUE(c.before(name, other));
    QString error;
    const bool written = c.replaceLink ? safefile::writeReplacingLink(name, "new", &error)
                                       : safefile::write(name, "new", &error);
    EXPECT_EQ(written, c.error.isEmpty());
    EXPECT_EQ(error, c.error.isEmpty() ? QString() : name + QStringLiteral(": ") + c.error);
    if (written)
      EXPECT_EQ(readBytes(name), c.atName);
    EXPECT_EQ(readBytes(other), c.inOther);
    EXPECT_EQ(isLink(name), c.linkStays);
    // Nothing of the write is left beside the name.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
              QStringList());
  }
}
