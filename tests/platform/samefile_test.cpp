// One file under any of its names: links, hard links and other spellings of the path.
#include "platform/samefile.h"
#include "support/tempdir.h"

#include <QDir>

#include <unistd.h>

#include <gtest/gtest.h>

TEST(SameFile, FindsTheFileUnderAnyNameAndOnlyIt) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.csv"));
  const QString b = dir.filePath(QStringLiteral("b.csv"));
  ASSERT_TRUE(writeBytes(a, "x"));
  ASSERT_TRUE(writeBytes(b, "x")); // the same bytes, another file
  const QString link = dir.filePath(QStringLiteral("link.pdf"));
  ASSERT_TRUE(QFile::link(a, link));
  const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
  // A hard link shares the file but has a path of its own that resolves to nothing else, so
  // comparing resolved paths would miss it.
  ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(hard).constData()), 0);
  // The folder must exist for "sub/.." to lead back to dir.
  QDir().mkdir(dir.filePath(QStringLiteral("sub")));
  const QString spelled = dir.filePath(QStringLiteral("sub/.././a.csv"));
  // The empty name comes first and must match nothing, and b must be passed over before a is
  // found.
  const QStringList inputs = {QString(), b, a};

  const struct {
    const char *what;
    QString target, found;
  } cases[] = {
      {"the file itself", a, a},
      {"a symbolic link to it", link, a},
      {"a hard link to it", hard, a},
      {"another spelling of its path", spelled, a},
      {"a file with the same bytes", dir.filePath(QStringLiteral("c.pdf")), {}},
      {"a new file", dir.filePath(QStringLiteral("new.pdf")), {}},
  };
  // The table holds only paths, so c.pdf can be made after it; new.pdf is never made.
  ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("c.pdf")), "x"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(samefile::firstSame(c.target, inputs), c.found);
    // Both functions must agree, as a is the only input that a case expects to find.
    EXPECT_EQ(samefile::same(c.target, a), !c.found.isEmpty());
  }
}
