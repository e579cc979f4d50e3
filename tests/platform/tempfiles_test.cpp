// The temporary files beside a target: the names this program gives them, the stale ones it
// removes (its own only), and the ones an interrupt removes.
#include "platform/tempfiles.h"
#include "support/tempdir.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

TEST(TempFiles, NewNamesAreOfTheStalePattern) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("labels.pdf"));
  for (int i = 0; i < 50; ++i) {
    const QByteArray name = tempfiles::newName(QFile::encodeName(target));
    ASSERT_TRUE(writeBytes(QFile::decodeName(name), "x"));
  }
  tempfiles::removeStale(target);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(TempFiles, OnlyStaleFilesOfTheTargetAreRemoved) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("labels.pdf"));
  const QStringList removed = {"labels.pdf.0.tmp", "labels.pdf.1z2y3x4.tmp"};
  const QStringList kept = {
      "labels.pdf",         "labels.pdf.tmp",     "labels.pdf.ABC.tmp", "labels.pdf.12345678.tmp",
      "labels.pdf.a-b.tmp", "labelsXpdf.abc.tmp", "other.pdf.abc.tmp",  "labels.pdf.abc.tmp.x"};
  for (const QString &name : removed + kept)
    ASSERT_TRUE(writeBytes(dir.filePath(name), "x"));
  QDir().mkdir(dir.filePath(QStringLiteral("labels.pdf.dir.tmp"))); // not a file: kept
  // Named as ours but no file we could have made: a user's symbolic links (to a file of theirs,
  // and to nothing) and a FIFO. The file a link points to stays as well.
  const QString theirs = dir.filePath(QStringLiteral("theirs.pdf"));
  ASSERT_TRUE(writeBytes(theirs, "x"));
  ASSERT_TRUE(QFile::link(theirs, dir.filePath(QStringLiteral("labels.pdf.lnk.tmp"))));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")),
                          dir.filePath(QStringLiteral("labels.pdf.dgl.tmp"))));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("labels.pdf.abc.tmp"))), 0600),
            0);
  tempfiles::removeStale(target);
  QStringList left =
      QDir(dir.path())
          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
  QStringList expected =
      kept + QStringList{QStringLiteral("labels.pdf.dir.tmp"), QStringLiteral("theirs.pdf"),
                         QStringLiteral("labels.pdf.lnk.tmp"), QStringLiteral("labels.pdf.dgl.tmp"),
                         QStringLiteral("labels.pdf.abc.tmp")};
  left.sort();
  expected.sort();
  EXPECT_EQ(left, expected);
}

// In a child process: the handler removes the tracked file, leaves a forgotten one, and the
// child still ends by the signal it was sent.
TEST(TempFiles, AnInterruptRemovesTheTrackedFilesAndEndsByTheSignal) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    QTemporaryDir dir;
    const QByteArray tracked = QFile::encodeName(dir.filePath(QStringLiteral("a.tmp")));
    const QByteArray forgotten = QFile::encodeName(dir.filePath(QStringLiteral("b.tmp")));
    ASSERT_TRUE(writeBytes(QFile::decodeName(tracked), "x"));
    ASSERT_TRUE(writeBytes(QFile::decodeName(forgotten), "x"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      tempfiles::removeOnInterrupt();
      tempfiles::track(forgotten);
      tempfiles::track(tracked);
      tempfiles::forget(forgotten);
      ::raise(sig);
      ::_exit(0); // not reached when the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, sig);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(tracked)));
    EXPECT_TRUE(QFile::exists(QFile::decodeName(forgotten)));
  }
}

// A file made by create() is tracked from its making: an interrupt straight after removes it.
// A folder that is not there gives -1 and the system's reason.
TEST(TempFiles, ACreatedFileIsRemovedByAnInterruptAtOnce) {
  QTemporaryDir dir;
  const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("labels.pdf")));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tempfiles::removeOnInterrupt();
    QByteArray name;
    if (tempfiles::create(target, name) < 0)
      ::_exit(2);
    ::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

  QByteArray name;
  const int fd = tempfiles::create(target, name);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(name.startsWith(target + '.'));
  EXPECT_EQ(QFileInfo(QFile::decodeName(name)).size(), 0);
  tempfiles::forget(name);
  errno = 0;
  EXPECT_EQ(tempfiles::create(QFile::encodeName(dir.filePath(QStringLiteral("none/x.pdf"))), name),
            -1);
  EXPECT_EQ(errno, ENOENT);
}

// Many creations that fail (a folder that is not there, one that may not be written) leave the
// handler's slots free: the job's temporary file made after them is still removed by Ctrl+C.
TEST(TempFiles, FailedCreationsLeaveTheInterruptCleanUpWorking) {
  QTemporaryDir dir;
  const QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("none/labels.pdf")));
  const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("labels.pdf")));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tempfiles::removeOnInterrupt();
    QByteArray name;
    for (int i = 0; i < 50; ++i)
      if (tempfiles::create(missing, name) >= 0)
        ::_exit(2);
    if (tempfiles::create(target, name) < 0)
      ::_exit(3);
    ::raise(SIGINT);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
