/*
 * Drives FormStore, a list of named paper sizes kept as JSON in one file, against a real temporary
 * folder. Tests change the list through one store object, then check it through a second object,
 * the raw bytes of the file or a fresh listing. Others put hand-made bytes in place first and see
 * what the store accepts. Sizes count tenths of a millimetre, so 900 x 600 is 90 x 60 mm, and run
 * from 10 to 32767.
 */
#include "spooler/spooler_forms.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class FormStoreTest : public ::testing::Test {
protected:
  // Made anew for each test and deleted with it, so no forms carry over. It starts empty, without
  // the ZETRAX folder.
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("ZETRAX/forms.json")); }
  // Plain tuples in store order, so that one EXPECT_EQ checks names, sizes and sequence.
  QList<std::tuple<QString, int, int>> listed(const FormStore &store) const {
    QList<std::tuple<QString, int, int>> r;
    for (const FormStore::Form &f : store.forms())
      r.append({f.name, f.width, f.height});
    return r;
  }
};

using Listed = QList<std::tuple<QString, int, int>>;

} // namespace

TEST_F(FormStoreTest, ChangesAreKeptInTheFile) {
  FormStore store(path());
  EXPECT_TRUE(store.forms().isEmpty()); // no file yet: no forms
  EXPECT_TRUE(store.add(QStringLiteral("ラベル 90x60"), 900, 600));
  EXPECT_TRUE(store.add(QStringLiteral("はがき"), 1000, 1480));
  EXPECT_FALSE(store.add(QStringLiteral("はがき"), 1000, 1480)); // exists
  EXPECT_FALSE(store.add(QStringLiteral("小"), 9, 600));         // below 1 mm
  EXPECT_FALSE(store.add(QStringLiteral("大"), 900, 32768));     // beyond the largest size
  EXPECT_TRUE(store.update(QStringLiteral("ラベル 90x60"), 910, 610));
  EXPECT_FALSE(store.update(QStringLiteral("none"), 910, 610));
  // Still second: the update changed the first form in its place.
  EXPECT_EQ(store.indexOf(QStringLiteral("はがき")), 1);
  FormStore again(path());
  EXPECT_EQ(listed(again), (Listed{{QStringLiteral("ラベル 90x60"), 910, 610},
                                   {QStringLiteral("はがき"), 1000, 1480}}));
  EXPECT_TRUE(again.remove(QStringLiteral("ラベル 90x60")));
  EXPECT_FALSE(again.remove(QStringLiteral("ラベル 90x60")));
  // The removal went through the other object, so forms() has to follow the file and not a list
  // kept from earlier.
  EXPECT_EQ(listed(store), (Listed{{QStringLiteral("はがき"), 1000, 1480}}));
}

TEST_F(FormStoreTest, EntriesOutOfRangeAreLeftOutOnReading) {
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ZETRAX")));
  // A and D stay, D with both limits exactly. The rest fail singly: empty name, width 5 under 10,
  // height 1e9 over 32767, and an entry that is no object.
  ASSERT_TRUE(writeBytes(path(), R"([{"name":"A","width":100,"height":200},
    {"name":"","width":100,"height":200}, {"name":"B","width":5,"height":200},
    {"name":"C","width":100,"height":1e9}, "x", {"name":"D","width":32767,"height":10}])"));
  FormStore store(path());
  EXPECT_EQ(listed(store),
            (Listed{{QStringLiteral("A"), 100, 200}, {QStringLiteral("D"), 32767, 10}}));
}

// A store that cannot be read lists nothing and is never written over: the forms in it (or
// whatever the file is) stay as they are.
TEST_F(FormStoreTest, UnreadableStoreRefusesEveryChange) {
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ZETRAX")));
  QByteArray oversized = R"([{"name":"A","width":100,"height":200}])";
  // JSON allows trailing blanks, so at 1048577 bytes only the size can cause the refusal.
  oversized += QByteArray((1 << 20) + 1 - oversized.size(), ' '); // valid, one byte too large
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"cut off", R"([{"name":"A","width":100,"height":200})"},
      {"not JSON", "name=A\nwidth=100\n"},
      {"not a list", R"({"name":"A","width":100,"height":200})"},
      {"over 1 MiB", oversized},
  };
  for (const auto &c : cases) {
    ASSERT_TRUE(writeBytes(path(), c.bytes)) << c.what;
    FormStore store(path());
    EXPECT_TRUE(store.forms().isEmpty()) << c.what;
    EXPECT_EQ(store.indexOf(QStringLiteral("A")), -1) << c.what;
    // Taking an unreadable file for an empty list would let this add succeed and wipe the
    // contents.
    EXPECT_FALSE(store.add(QStringLiteral("B"), 100, 200)) << c.what;
    EXPECT_FALSE(store.update(QStringLiteral("A"), 100, 300)) << c.what;
    EXPECT_FALSE(store.remove(QStringLiteral("A"))) << c.what;
    EXPECT_EQ(readBytes(path()), c.bytes) << c.what;
  }
  // Exactly 1 MiB is still a store.
  oversized.chop(1);
  ASSERT_TRUE(writeBytes(path(), oversized));
  EXPECT_EQ(listed(FormStore(path())), (Listed{{QStringLiteral("A"), 100, 200}}));
}

TEST_F(FormStoreTest, FailedWriteKeepsTheOldStore) {
  FormStore store(path());
  ASSERT_TRUE(store.add(QStringLiteral("A"), 100, 200));
  const QByteArray before = readBytes(path());
  {
    FileSizeLimit full(16); // the new store is longer than this
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(store.add(QStringLiteral("B"), 100, 200));
    EXPECT_FALSE(store.update(QStringLiteral("A"), 300, 400));
  }
  // Writing in place would have cut the file at 16 bytes and lost A.
  EXPECT_EQ(readBytes(path()), before);
  EXPECT_EQ(listed(store), (Listed{{QStringLiteral("A"), 100, 200}}));
  // No temporary file is left behind.
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("ZETRAX"))).entryList(QDir::Files),
            QStringList{QStringLiteral("forms.json")});
}
