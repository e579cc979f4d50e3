/*
 * Takes an INI file through load, reads, writes and save, and compares the bytes left on disk with
 * the expected ones. Writes change the loaded content, later reads on the same object see them,
 * and save() puts them on disk. A file is CP932 until a value has no form in it, and from then on
 * UTF-8 as a whole. Number conversion is tested apart from files too, since it must not depend on
 * the reader's locale. The later tests make saving or loading fail, or vary the kind of file and
 * its line ends.
 */
#include "platform/codec.h"
#include "platform/profilefile.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because a fatal ASSERT can only stand in a function that returns void.
QByteArray cp932(const QString &s) {
  QByteArray b;
  EXPECT_TRUE(codec::toCp932(s, b));
  return b;
}

// Each test gets its own fixture and so its own empty folder, removed afterwards. The file at
// path() does not exist until a test writes it.
class ProfileFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("x.ini")); }
};

} // namespace

TEST_F(ProfileFileTest, ReadsWithoutRegardToCaseAndDropsBlanks) {
  writeBytes(path(), cp932(QStringLiteral("[Sect]\r\n  Name =  ＭＳ 明朝  \r\nnum= 42 \r\n"
                                          "hex=$1F\r\nbad=4x\r\nhuge=99999999999\r\nflag=-3\r\n"
                                          "f=-2.5\r\nnotakey\r\n")));
  ProfileFile ini(path());
  ASSERT_TRUE(ini.load());
  EXPECT_EQ(ini.readString(QStringLiteral("SECT"), QStringLiteral("NAME"), QString()),
            QStringLiteral("ＭＳ 明朝"));
  EXPECT_EQ(ini.readInteger(QStringLiteral("sect"), QStringLiteral("NUM"), 0), 42);
  // A leading $ marks hexadecimal: $1F is 16 + 15 = 31.
  EXPECT_EQ(ini.readInteger(QStringLiteral("sect"), QStringLiteral("hex"), 0), 31);
  // Text that is not wholly a number gives the default, as does one too large for 32 bits such as
  // 99999999999; neither is cut down to a partial value.
  EXPECT_EQ(ini.readInteger(QStringLiteral("sect"), QStringLiteral("bad"), 7), 7);
  EXPECT_EQ(ini.readInteger(QStringLiteral("sect"), QStringLiteral("huge"), 7), 7);
  // A number other than zero reads as true, even a negative one. The default is false, so the
  // answer must come from the file.
  EXPECT_TRUE(ini.readBool(QStringLiteral("sect"), QStringLiteral("flag"), false));
  EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("sect"), QStringLiteral("f"), 0), -2.5);
  EXPECT_EQ(ini.readString(QStringLiteral("none"), QStringLiteral("num"), QStringLiteral("d")),
            QStringLiteral("d"));
  // A line without "=" is no key, so the default comes back.
  EXPECT_EQ(ini.readString(QStringLiteral("sect"), QStringLiteral("notakey"), QStringLiteral("d")),
            QStringLiteral("d"));
}

TEST_F(ProfileFileTest, WritesInPlaceAndKeepsOtherLinesByteForByte) {
  // A foreign comment, a line with a stray byte, a blank line and an LF-only line end.
  const QByteArray before = "; comment \x82\xa0\r\n[A]\r\nk1=1\r\nodd line \xa0\r\n\r\n[B]\nk=2\r\n";
  writeBytes(path(), before);
  ProfileFile ini(path());
  ASSERT_TRUE(ini.load());
  ini.writeInteger(QStringLiteral("a"), QStringLiteral("K1"), 5); // replaced where it stands
  ini.writeString(QStringLiteral("A"), QStringLiteral("k2"), QStringLiteral("東")); // after k1's block
  ini.writeString(QStringLiteral("C"), QStringLiteral("x"), QStringLiteral("y")); // new section
  ASSERT_TRUE(ini.save());
  // The replaced line takes the spelling of the write, K1, though it was found as k1. The new key
  // goes after the last line with content in [A], ahead of the blank line that sets off [B]. The
  // stray bytes come through unaltered, which decoding and encoding again would not ensure, while
  // the lone LF after [B] becomes CR LF.
  EXPECT_EQ(readBytes(path()), QByteArray("; comment \x82\xa0\r\n[A]\r\nK1=5\r\nodd line \xa0\r\n"
                                          "k2=\x93\x8c\r\n\r\n[B]\r\nk=2\r\n[C]\r\nx=y\r\n"));
}

TEST_F(ProfileFileTest, ValueWithoutCp932FormTurnsTheFileToUtf8) {
  writeBytes(path(), cp932(QStringLiteral("[S]\r\nname=東京\r\n")));
  {
    ProfileFile ini(path());
    ASSERT_TRUE(ini.load());
    // CP932 has no é. A file has a single encoding, so the name line that was already there must
    // be written again as UTF-8 with the new one.
    ini.writeString(QStringLiteral("S"), QStringLiteral("path"), QStringLiteral("/home/données"));
    ASSERT_TRUE(ini.save());
  }
  EXPECT_EQ(readBytes(path()), QStringLiteral("[S]\r\nname=東京\r\npath=/home/données\r\n").toUtf8());
  // A fresh object has only the bytes to tell it which encoding the file is in.
  ProfileFile again(path());
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.readString(QStringLiteral("S"), QStringLiteral("name"), QString()), QStringLiteral("東京"));
  EXPECT_EQ(again.readString(QStringLiteral("S"), QStringLiteral("path"), QString()),
            QStringLiteral("/home/données"));
}

// Reads between writes: a key added to a section moves the sections after it, and every
// section is still found where it now stands, whatever the case it is asked in.
TEST_F(ProfileFileTest, ReadsAfterWritesThatMoveTheSections) {
  writeBytes(path(), "[A]\r\nk1=1\r\n[B]\r\nk=2\r\n[C]\r\nk=3\r\n");
  ProfileFile ini(path());
  ASSERT_TRUE(ini.load());
  // These reads come before the writes on purpose: a section position remembered from here is out
  // of date once lines are added above it. [B] starts on the third line now and on the sixth after
  // the loop.
  EXPECT_EQ(ini.readInteger(QStringLiteral("B"), QStringLiteral("k"), 0), 2);
  EXPECT_EQ(ini.readInteger(QStringLiteral("c"), QStringLiteral("k"), 0), 3);
  for (int i = 0; i < 3; ++i) // three lines into [A]: [B] and [C] move down
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("n%1").arg(i), i);
  EXPECT_EQ(ini.readInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 3);
  EXPECT_EQ(ini.readInteger(QStringLiteral("b"), QStringLiteral("K"), 0), 2);
  ini.writeInteger(QStringLiteral("b"), QStringLiteral("k"), 5);
  ini.writeInteger(QStringLiteral("D"), QStringLiteral("k"), 4);
  // [D] was appended at the end just before; this line in [A] then moves [B], [C] and [D] once
  // more.
  ini.writeInteger(QStringLiteral("A"), QStringLiteral("n3"), 3);
  EXPECT_EQ(ini.readInteger(QStringLiteral("B"), QStringLiteral("k"), 0), 5);
  EXPECT_EQ(ini.readInteger(QStringLiteral("d"), QStringLiteral("k"), 0), 4);
  EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("n3"), 0), 3);
  EXPECT_EQ(ini.readInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 3);
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nk1=1\r\nn0=0\r\nn1=1\r\nn2=2\r\nn3=3\r\n"
                                          "[B]\r\nk=5\r\n[C]\r\nk=3\r\n[D]\r\nk=4\r\n"));
  // Loading again forgets what the earlier content had where.
  writeBytes(path(), "[C]\r\nk=7\r\n");
  ASSERT_TRUE(ini.load());
  EXPECT_EQ(ini.readInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 7);
  // [B] stood in the earlier content only, so the default 0 is expected, not the 5 written before.
  EXPECT_EQ(ini.readInteger(QStringLiteral("B"), QStringLiteral("k"), 0), 0);
}

// Fifteen significant digits are used when they read back to the same double; otherwise more are
// taken, 16 for 1/3 and 17 for 0.1 + 0.2. The smallest double keeps its 15 digits although 5E-324
// would read back as well. Exponents have a capital E, no plus sign and no padding zeros.
TEST_F(ProfileFileTest, FloatsAreWrittenInShortestGeneralForm) {
  struct Case {
    double value;
    const char *text;
  } cases[] = {{-2.5, "-2.5"},
               {0, "0"},
               {10, "10"},
               {0.1, "0.1"},
               {1e20, "1E20"},
               {1.5e-5, "1.5E-5"},
               {4.9406564584124654e-324, "4.94065645841247E-324"}, // 15 digits read back exactly
               // 15 digits would not give these back: the shortest text that does.
               {1.0 / 3, "0.3333333333333333"},
               {0.1 + 0.2, "0.30000000000000004"},
               {1.7976931348623157e308, "1.7976931348623157E308"},
               {-1.7976931348623157e308, "-1.7976931348623157E308"}};
  for (const Case &c : cases) {
    EXPECT_EQ(ProfileFile::formatFloat(c.value), QString::fromLatin1(c.text));
    double back = 0;
    ASSERT_TRUE(ProfileFile::parseFloat(ProfileFile::formatFloat(c.value), back)) << c.text;
    // Exact equality, not nearness: a value must survive any number of saves without drifting.
    EXPECT_EQ(back, c.value) << c.text;
  }
  double v = 0;
  // Words that the usual number parsers accept are refused, so a value read is a finite number.
  EXPECT_FALSE(ProfileFile::parseFloat(QStringLiteral("nan"), v));
  EXPECT_FALSE(ProfileFile::parseFloat(QStringLiteral("inf"), v));
  EXPECT_FALSE(ProfileFile::parseFloat(QStringLiteral("1.2.3"), v));
}

TEST_F(ProfileFileTest, DecimalSeparatorIsTheFilesNotTheReaders) {
  // A reader whose locale writes decimal commas and groups with points.
  const QLocale pinned;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    const char *text;
    bool ok;
    // Either a point or a comma may be the decimal separator, but only one separator may occur.
    // Grouped numbers are refused because 1.000,5 and 1,000.5 would need a guess at which sign
    // groups.
    double value;
  } cases[] = {{"-2.5", true, -2.5},     {"-2,5", true, -2.5},  {"0,1", true, 0.1},
               {"1,5E-5", true, 1.5e-5}, {"1.000,5", false, 0}, {"1,000.5", false, 0},
               {"1,2,3", false, 0},      {"12", true, 12}};
  for (const Case &c : cases) {
    double v = 0;
    EXPECT_EQ(ProfileFile::parseFloat(QString::fromLatin1(c.text), v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  // Writing uses the point even under the German default.
  EXPECT_EQ(ProfileFile::formatFloat(-2.5), QStringLiteral("-2.5"));
  writeBytes(path(), "[PAPER]\r\nLEFT=-2.5\r\n");
  {
    ProfileFile ini(path());
    ASSERT_TRUE(ini.load());
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("PAPER"), QStringLiteral("LEFT"), 0), -2.5);
    ini.writeFloat(QStringLiteral("PAPER"), QStringLiteral("TOP"), 0.1);
    EXPECT_TRUE(ini.save());
  }
  QLocale::setDefault(pinned);
  EXPECT_EQ(readBytes(path()), QByteArray("[PAPER]\r\nLEFT=-2.5\r\nTOP=0.1\r\n"));
}

// A full disk, met at different points of the write: before the first byte, inside the content,
// at its last byte. The new content is 1105 bytes: the section line and 100 lines "kNN=12345".
TEST_F(ProfileFileTest, SaveOnAFullDiskFailsAndLeavesTheOldFileWhole) {
  QByteArray old = "[S]\r\n";
  for (int i = 0; i < 100; ++i)
    old += "k" + QByteArray::number(i).rightJustified(2, '0') + "=1\r\n";
  ASSERT_EQ(old.size(), 705);
  for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(600), rlim_t(1104)}) {
    ASSERT_TRUE(writeBytes(path(), old));
    ProfileFile ini(path());
    ASSERT_TRUE(ini.load());
    for (int i = 0; i < 100; ++i) // "=1" becomes "=12345", 4 bytes more per line
      ini.writeInteger(QStringLiteral("S"), QStringLiteral("k%1").arg(i, 2, 10, QChar(u'0')),
                       12345);
    {
      // The limit must end with this block, since the next round writes the old file again.
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.active());
      EXPECT_FALSE(ini.save()) << "limit " << limit;
    }
    // The message names the settings file the caller asked for, not the unfinished one.
    EXPECT_EQ(ini.errorString(), path() + QStringLiteral(": File too large")) << "limit " << limit;
    EXPECT_EQ(readBytes(path()), old) << "limit " << limit;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.ini")})
        << "the unfinished file is removed";
  }
}

TEST_F(ProfileFileTest, SaveThatJustFitsSucceedsAndKeepsThePermissions) {
  ASSERT_TRUE(writeBytes(path(), "[S]\r\nk=1\r\n"));
  // Group may read and others may not, a mix that a newly created file would seldom have by
  // chance, so a replacement that lost the old permissions shows up.
  ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
  ProfileFile ini(path());
  ASSERT_TRUE(ini.load());
  ini.writeInteger(QStringLiteral("S"), QStringLiteral("k"), 22);
  {
    FileSizeLimit full(12); // "[S]\r\nk=22\r\n"
    ASSERT_TRUE(full.active());
    EXPECT_TRUE(ini.save()) << ini.errorString().toStdString();
  }
  EXPECT_EQ(readBytes(path()), QByteArray("[S]\r\nk=22\r\n"));
  // The mask leaves out Qt's User bits, which describe the access of whoever runs the test.
  EXPECT_EQ(QFile::permissions(path()) & 0x7077, // owner, group and others
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST_F(ProfileFileTest, SaveThroughASymbolicLinkReplacesItsTarget) {
  const QString target = dir.filePath(QStringLiteral("real.ini"));
  ASSERT_TRUE(writeBytes(target, "[S]\r\nk=1\r\n"));
  ASSERT_TRUE(QFile::link(target, path()));
  ProfileFile ini(path());
  ASSERT_TRUE(ini.load());
  ini.writeInteger(QStringLiteral("S"), QStringLiteral("k"), 2);
  ASSERT_TRUE(ini.save());
  // Renaming the new file over the link itself would leave a plain file here and the old content
  // in the target.
  EXPECT_TRUE(QFileInfo(path()).isSymLink());
  EXPECT_EQ(readBytes(target), QByteArray("[S]\r\nk=2\r\n"));
}

TEST_F(ProfileFileTest, MissingFileReadsEmptyAndUnreadableFileFails) {
  // A file that does not exist loads as one without sections, so a first start is no error; a path
  // that exists but cannot be read is one.
  ProfileFile missing(path());
  EXPECT_TRUE(missing.load());
  EXPECT_FALSE(missing.hasSection(QStringLiteral("S")));
  ProfileFile folder(dir.path()); // a folder cannot be read as a file
  EXPECT_FALSE(folder.load());
  EXPECT_EQ(folder.errorString(), dir.path() + QStringLiteral(": Is a directory"));
}

// Line ends of every kind: CR LF as Windows writes them, LF, and a lone CR as an old Macintosh
// editor leaves them; each file reads as the same keys.
TEST_F(ProfileFileTest, LinesEndInCrLfLfOrCrAlone) {
  for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
    SCOPED_TRACE(eol.toHex().toStdString());
    // The last line has no line end and must still give its key.
    ASSERT_TRUE(writeBytes(path(), "[A]" + eol + "k=1" + eol + "[B]" + eol + "k=2" + eol + "j=3"));
    ProfileFile ini(path());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("k"), 0), 1);
    EXPECT_EQ(ini.readInteger(QStringLiteral("B"), QStringLiteral("k"), 0), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("B"), QStringLiteral("j"), 0), 3);
  }
}
