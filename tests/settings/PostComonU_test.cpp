#include "platform/codec.h"
#include "settings/PostComonU.h"
#include "settings/RecentCsv.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  void SetUp() override { DataFolder = DataFolderFor(root.path() + QStringLiteral("/appdata")); }
  QString iniPath() const { return SettingsFilePath(); }
};

QByteArray expectedDefaultFile() {
  QString t;
  for (int n = 1; n <= 15; ++n)
    t += QStringLiteral(
             "[LABELFLD%1]\r\nFONTNAME=ＭＳ ゴシック\r\nFONTSIZE=11\r\nTATE=0\r\nBOLD=0\r\n"
             "ITALIC=0\r\nFIT=0\r\nALIGNMENT=0\r\nPOST=0\r\nPOSTWAKU=0\r\nTOP=%2\r\n"
             "LEFT=%2\r\nWIDTH=80\r\nVISIBLE=0\r\n")
             .arg(n)
             .arg(n * 10);
  t += QStringLiteral(
      "[PAPER]\r\nLEFT=0\r\nTOP=0\r\n[LABEL]\r\nLEFT=0\r\nTOP=0\r\nCOL=2\r\nROW=6\r\n"
      "TOPSP=100\r\nBOTSP=100\r\nLEFSP=80\r\nRIGSP=80\r\nTATESP=0\r\nYOKOSP=0\r\n"
      "[POSTCSV]\r\nCSVNAME= \r\nFLD1=-1\r\nFLD2=-1\r\nFLD3=-1\r\nFLD4=-1\r\nFLD5=-1\r\n"
      "FLD6=-1\r\nFLD7=-1\r\nFLD8=-1\r\nFLD9=-1\r\nFLD10=-1\r\nCSVHEAD=0\r\n");
  QByteArray b;
  EXPECT_TRUE(codec::toCp932(t, b));
  return b;
}

} // namespace

TEST_F(SettingsTest, DataFolderGetsOneSeparator) {
  EXPECT_EQ(DataFolderFor(QStringLiteral("/home/u/.config")),
            QStringLiteral("/home/u/.config/ZETRAX/"));
  EXPECT_EQ(DataFolderFor(QStringLiteral("/home/u/.config/")),
            QStringLiteral("/home/u/.config/ZETRAX/"));
}

TEST_F(SettingsTest, FirstStartCreatesFolderAndDefaultFileByteForByte) {
  ASSERT_FALSE(QDir(DataFolder).exists());
  CsvName = QStringLiteral("stale");
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(readBytes(iniPath()), expectedDefaultFile());
  for (int n = 1; n <= 15; ++n) {
    EXPECT_EQ(CardFlds[n].FontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(CardFlds[n].FontSize, 11);
    EXPECT_EQ(CardFlds[n].Top, n * 10);
    EXPECT_EQ(CardFlds[n].Left, n * 10);
    EXPECT_EQ(CardFlds[n].Width, 80);
    EXPECT_FALSE(CardFlds[n].Visible);
  }
  EXPECT_EQ(LabelCol, 2);
  EXPECT_EQ(LabelRow, 6);
  EXPECT_EQ(LabelTopSp, 100);
  EXPECT_EQ(LabelBotSp, 100);
  EXPECT_EQ(LabelLefSp, 80);
  EXPECT_EQ(LabelRigSp, 80);
  EXPECT_EQ(LabelTateSp, 0);
  EXPECT_EQ(LabelYokoSp, 0);
  EXPECT_EQ(CsvName, QString());
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(CsvFld[i], -1);
  EXPECT_EQ(CsvFsu, -1); // no FSU key in the default file
  EXPECT_FALSE(CsvHead);
  EXPECT_TRUE(SettingsFileDamage().isEmpty());
}

TEST_F(SettingsTest, MissingSectionAndMalformedValuesReadAsDefaults) {
  ASSERT_TRUE(WriteDefaultSettingsFile());
  QByteArray bytes = readBytes(iniPath());
  const qsizetype from = bytes.indexOf("[LABELFLD3]"), to = bytes.indexOf("[LABELFLD4]");
  bytes.remove(from, to - from);
  bytes.replace("[LABELFLD4]\r\nFONTNAME=", "[LABELFLD4]\r\ngarbage line\r\nFONTNAME=");
  bytes.replace("COL=2", "COL=two");
  bytes.replace("TOPSP=100", "TOPSP= 120 ");
  ASSERT_TRUE(writeBytes(iniPath(), bytes));
  ASSERT_TRUE(ReadSettingsFile());
  const TCardFld &f = CardFlds[3];
  EXPECT_EQ(f.FontName, QStringLiteral("ＭＳ ゴシック"));
  EXPECT_EQ(f.FontSize, 10);
  EXPECT_EQ(f.Top, 10);
  EXPECT_EQ(f.Left, 10);
  EXPECT_EQ(f.Width, 80);
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(CardFlds[4].Top, 40);
  EXPECT_EQ(LabelCol, 2);
  EXPECT_EQ(LabelTopSp, 120);
  // Each thing passed over is named (lines 1-28 hold items 1 and 2, [LABELFLD4] is line 29).
  EXPECT_EQ(SettingsFileDamage(),
            (QStringList{QStringLiteral("読めない行: 30"), QStringLiteral("ない節: [LABELFLD3]"),
                         QStringLiteral("[LABEL] COL=two: 読めない値")}));
}

// What a damaged file lost is named, one line a kind; a sound file (as written by the program or
// saved by it) names nothing.
TEST_F(SettingsTest, DamageIsNamedLineByLine) {
  // A key put into item 2's section.
  const auto inItem2 = [](const char *line) {
    return [line](QByteArray &b) {
      b.replace("[LABELFLD2]\r\n", QByteArray("[LABELFLD2]\r\n") + line + "\r\n");
    };
  };
  const struct {
    const char *what;
    std::function<void(QByteArray &)> damage;
    QStringList findings;
  } cases[] = {
      {"sound", [](QByteArray &) {}, {}},
      {"cut off in the middle of [LABEL]",
       [](QByteArray &b) { b.truncate(b.indexOf("COL=2") + 7); },
       {QStringLiteral("ない節: [POSTCSV]"),
        QStringLiteral("[LABEL] にないキー: ROW, TOPSP, BOTSP, LEFSP, RIGSP, TATESP, YOKOSP")}},
      {"a line of NUL bytes (line 224 is YOKOSP)",
       [](QByteArray &b) { b.replace("YOKOSP=0", QByteArray(8, '\0')); },
       {QStringLiteral("NUL文字が8個あります"), QStringLiteral("読めない行: 224"),
        QStringLiteral("[LABEL] にないキー: YOKOSP")}},
      {"NUL bytes after a number",
       [](QByteArray &b) { b.replace("ROW=6", QByteArray("ROW=6\0\0", 7)); },
       {QStringLiteral("NUL文字が2個あります"), QStringLiteral("[LABEL] ROW=6\\0\\0: 読めない値")}},
      {"an alignment no box has",
       [](QByteArray &b) {
         const qsizetype at = b.indexOf("ALIGNMENT=0", b.indexOf("[LABELFLD2]"));
         b.replace(at, 11, "ALIGNMENT=7");
       },
       {QStringLiteral("[LABELFLD2] ALIGNMENT=7: 範囲外の値")}},
      {"the optional keys may be missing, not unreadable",
       [](QByteArray &b) { b.replace("CSVHEAD=0", "CSVHEAD=0\r\nFSU=x"); },
       {QStringLiteral("[POSTCSV] FSU=x: 読めない値")}},
      // The keys added beside the original ones: a value that names nothing is reset, and said.
      {"a role no item has", inItem2("ROLE=9"), {QStringLiteral("[LABELFLD2] ROLE=9: 範囲外の値")}},
      {"a role that does not read",
       inItem2("ROLE=x"),
       {QStringLiteral("[LABELFLD2] ROLE=x: 読めない値")}},
      {"a role's column below none",
       inItem2("ROLECOLUMN=-3"),
       {QStringLiteral("[LABELFLD2] ROLECOLUMN=-3: 範囲外の値")}},
      {"an honorific beyond the list",
       inItem2("HONORIFIC=7"),
       {QStringLiteral("[LABELFLD2] HONORIFIC=7: 範囲外の値")}},
      {"a negative honorific column",
       inItem2("HONORIFICCOLUMN=-1"),
       {QStringLiteral("[LABELFLD2] HONORIFICCOLUMN=-1: 範囲外の値")}},
      {"a joint column no file has",
       inItem2("JOINTCOLUMN=2147483647"),
       {QStringLiteral("[LABELFLD2] JOINTCOLUMN=2147483647: 範囲外の値")}},
      {"a negative joined column",
       inItem2("JOINCOLUMN=-2"),
       {QStringLiteral("[LABELFLD2] JOINCOLUMN=-2: 範囲外の値")}},
      {"a joint honorific column that does not read",
       inItem2("JOINTHONORIFICCOLUMN=x"),
       {QStringLiteral("[LABELFLD2] JOINTHONORIFICCOLUMN=x: 読めない値")}},
      {"a number style beyond the three",
       inItem2("NUMBERSTYLE=3"),
       {QStringLiteral("[LABELFLD2] NUMBERSTYLE=3: 範囲外の値")}},
      {"a barcode size that is no number",
       inItem2("BARCODESIZE=nan"),
       {QStringLiteral("[LABELFLD2] BARCODESIZE=nan: 読めない値")}},
      {"a barcode size of minus infinity",
       inItem2("BARCODESIZE=-inf"),
       {QStringLiteral("[LABELFLD2] BARCODESIZE=-inf: 読めない値")}},
      {"a barcode size beyond the sizes",
       inItem2("BARCODESIZE=12"),
       {QStringLiteral("[LABELFLD2] BARCODESIZE=12: 範囲外の値")}},
      {"a postal-box tick of 2",
       inItem2("POSTBOX=2"),
       {QStringLiteral("[LABELFLD2] POSTBOX=2: 範囲外の値")}},
      {"an offset far beyond the paper",
       [](QByteArray &b) {
         const qsizetype at = b.indexOf("TOP=0", b.indexOf("[LABEL]"));
         b.replace(at, 5, "TOP=1e308");
       },
       {QStringLiteral("[LABEL] TOP=1e+308: 範囲外の値")}},
      {"a mapped column below none",
       [](QByteArray &b) { b.replace("FLD1=-1", "FLD1=-2"); },
       {QStringLiteral("[POSTCSV] FLD1=-2: 範囲外の値")}},
      {"a copies column below none",
       [](QByteArray &b) { b.replace("CSVHEAD=0", "CSVHEAD=0\r\nFSU=-5"); },
       {QStringLiteral("[POSTCSV] FSU=-5: 範囲外の値")}},
      {"a copies column no file has",
       [](QByteArray &b) { b.replace("CSVHEAD=0", "CSVHEAD=0\r\nFSU=2147483647"); },
       {QStringLiteral("[POSTCSV] FSU=2147483647: 範囲外の値")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteDefaultSettingsFile());
    QByteArray bytes = readBytes(iniPath());
    c.damage(bytes);
    ASSERT_TRUE(writeBytes(iniPath(), bytes));
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(SettingsFileDamage(), c.findings);
  }
  // A file the program saved is sound too.
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(SettingsFileDamage().isEmpty()) << SettingsFileDamage().join(u'|').toStdString();
}

// A face name is put in its stored form once, on reading: a save and a second read give the
// very name the first read gave, so that saving never changes a layout. The names are bytes of
// a Shift-JIS file: a lead byte before a control character does not decode.
TEST_F(SettingsTest, AFaceNameReadsTheSameAfterASave) {
  const QByteArray em("\x82\x6C"); // 「Ｍ」
  const struct {
    const char *what;
    QByteArray stored;
    QString loaded;
  } cases[] = {
      // As read before, cut to 31 characters, the first three end in blanks that the next read
      // would drop (the settings fuzz target's corpus holds them).
      {"form feeds after an undecodable byte", em + "\x83" + QByteArray(30, '\x0C') + "X",
       QStringLiteral("ＭX")},
      {"vertical tabs after an undecodable byte", em + "\x83\x0C" + QByteArray(29, '\x0B') + "X",
       QStringLiteral("ＭX")},
      {"a blank after undecodable bytes", em + "\x83\x0C" + QByteArray(27, 'A') + " Z",
       QStringLiteral("Ｍ") + QString(27, u'A') + QStringLiteral(" Z")},
      {"a control character at the end", em + "\x01", QStringLiteral("Ｍ")},
      {"a tab inside", em + " \t" + em, QStringLiteral("Ｍ Ｍ")},
      {"a blank where the name is cut to 31", QByteArray(30, 'x') + " yz", QString(30, u'x')},
      {"a name as stored", QByteArray("\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E"),
       QStringLiteral("ＭＳ ゴシック")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteDefaultSettingsFile());
    QByteArray bytes = readBytes(iniPath());
    const qsizetype at = bytes.indexOf("FONTNAME=", bytes.indexOf("[LABELFLD3]")) + 9;
    bytes.replace(at, bytes.indexOf("\r\n", at) - at, c.stored);
    ASSERT_TRUE(writeBytes(iniPath(), bytes));
    ASSERT_TRUE(ReadSettingsFile());
    const QString first = CardFlds[3].FontName;
    EXPECT_EQ(first, c.loaded);
    ASSERT_TRUE(SaveLabelSettings());
    const QByteArray saved = readBytes(iniPath());
    CardFlds[3].FontName.clear();
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(CardFlds[3].FontName, first);
    ASSERT_TRUE(SaveLabelSettings());
    EXPECT_EQ(readBytes(iniPath()), saved);
  }
}

// No Windows face name is longer than 31 UTF-16 units; a longer stored one is held to that
// when loading (it would otherwise cost the font fallback time by the square of its length).
TEST_F(SettingsTest, AStoredFaceNameIsHeldTo31Characters) {
  const QString emoji = QStringLiteral("\U0001F600");
  const struct {
    const char *what;
    QString stored, loaded;
  } cases[] = {
      {"a face of the layout", QStringLiteral("@ＭＳ Ｐ明朝"), QStringLiteral("@ＭＳ Ｐ明朝")},
      {"31 characters", QString(31, u'x'), QString(31, u'x')},
      {"500,000 characters", QString(500000, u'x'), QString(31, u'x')},
      {"a pair of surrogates across the cut", QString(30, u'x') + emoji, QString(30, u'x')},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    CardFlds[2].FontName = c.stored;
    ASSERT_TRUE(SaveLabelSettings());
    CardFlds[2].FontName.clear();
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(CardFlds[2].FontName, c.loaded);
    EXPECT_EQ(CardFlds[1].FontName, QStringLiteral("ＭＳ ゴシック"));
  }
}

TEST_F(SettingsTest, FileInAnotherEncodingOrOfNoiseStillLoads) {
  ASSERT_TRUE(QDir().mkpath(DataFolder));
  static const char noise[] = "\xff\xfe[\0L\0\x00\x01\x02 random\nROW=3\n=\n[";
  ASSERT_TRUE(writeBytes(iniPath(), QByteArray(noise, sizeof noise - 1)));
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(LabelRow, 6);
  EXPECT_EQ(CardFlds[1].FontSize, 10);
}

TEST_F(SettingsTest, CsvSaveRoundTripKeepsOtherLines) {
  ASSERT_TRUE(ReadSettingsFile());
  QByteArray bytes = readBytes(iniPath());
  bytes.append("[FOREIGN]\r\nkeep=\x93\x8c\r\n");
  ASSERT_TRUE(writeBytes(iniPath(), bytes));

  CsvName = QStringLiteral("/data/住所録.csv");
  for (int i = 1; i <= 10; ++i)
    CsvFld[i] = i % 3 == 0 ? 0 : i;
  CsvFsu = 4;
  CsvHead = true;
  ASSERT_TRUE(SaveCsvSettings());
  CsvName.clear();
  CsvFld.fill(99);
  CsvFsu = 0;
  CsvHead = false;
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvName, QStringLiteral("/data/住所録.csv"));
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(CsvFld[i], i % 3 == 0 ? 0 : i);
  EXPECT_EQ(CsvFsu, 4);
  EXPECT_TRUE(CsvHead);

  const QByteArray after = readBytes(iniPath());
  EXPECT_TRUE(after.contains("POST=0\r\nPOSTWAKU=0\r\n"));
  EXPECT_TRUE(after.contains("[FOREIGN]\r\nkeep=\x93\x8c\r\n"));
  // Existing keys are replaced where they stand; FSU, new to a default file, ends the section.
  EXPECT_TRUE(
      after.contains("[POSTCSV]\r\nCSVNAME=/data/\x8f\x5a\x8f\x8a\x98\x5e.csv\r\nFLD1=1\r\n"));
  EXPECT_TRUE(after.contains("FLD9=0\r\nFLD10=10\r\nCSVHEAD=1\r\nFSU=4\r\n[FOREIGN]"));
}

TEST_F(SettingsTest, TheWorkbookSheetIsAKeyWrittenOnceChosen) {
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(CsvSheet.isEmpty());
  ASSERT_TRUE(SaveCsvSettings());
  EXPECT_FALSE(readBytes(iniPath()).contains("CSVSHEET"));
  CsvSheet = QStringLiteral("旧住所録");
  ASSERT_TRUE(SaveCsvSettings());
  CsvSheet.clear();
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvSheet, QStringLiteral("旧住所録"));
  // Back to the first sheet: the key stays, empty.
  CsvSheet.clear();
  ASSERT_TRUE(SaveCsvSettings());
  EXPECT_TRUE(readBytes(iniPath()).contains("CSVSHEET=\r\n"));
  CsvSheet = QStringLiteral("x");
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(CsvSheet.isEmpty());
}

TEST_F(SettingsTest, LabelSaveRoundTripIncludingNegativeDecimal) {
  ASSERT_TRUE(ReadSettingsFile());
  const QByteArray before = readBytes(iniPath());
  CardFlds[2] = {QStringLiteral("@ＭＳ 明朝"), 14, true, true, false, true, 2, 33, 44, 155, true};
  PaperLeft = -2.5;
  PaperTop = 1.25;
  LabelCol = 3;
  LabelRow = 8;
  LabelYokoSp = 25;
  CsvName = QStringLiteral("not saved by the label save");
  ASSERT_TRUE(SaveLabelSettings());
  const QByteArray after = readBytes(iniPath());
  EXPECT_TRUE(after.contains("[PAPER]\r\nLEFT=-2.5\r\nTOP=1.25\r\n"));
  EXPECT_TRUE(after.contains("POST=0\r\nPOSTWAKU=0\r\n"));
  EXPECT_EQ(after.mid(after.indexOf("[POSTCSV]")), before.mid(before.indexOf("[POSTCSV]")));

  CardFlds[2] = {};
  PaperLeft = 0;
  ASSERT_TRUE(ReadSettingsFile());
  const TCardFld &f = CardFlds[2];
  EXPECT_EQ(f.FontName, QStringLiteral("@ＭＳ 明朝"));
  EXPECT_EQ(f.FontSize, 14);
  EXPECT_TRUE(f.Tate && f.Bold && !f.Italic && f.Fit && f.Visible);
  EXPECT_EQ(f.Alignment, 2);
  EXPECT_EQ(f.Top, 33);
  EXPECT_EQ(f.Left, 44);
  EXPECT_EQ(f.Width, 155);
  EXPECT_DOUBLE_EQ(PaperLeft, -2.5);
  EXPECT_DOUBLE_EQ(PaperTop, 1.25);
  EXPECT_EQ(LabelCol, 3);
  EXPECT_EQ(LabelRow, 8);
  EXPECT_EQ(LabelYokoSp, 25);
}

// The role keys are additions: a file without them (every file written before them) loads with
// no role set, a save writes them after the original keys, and they read back as written.
TEST_F(SettingsTest, RoleKeysAreAdditionsThatRoundTrip) {
  ASSERT_TRUE(ReadSettingsFile()); // the default file: no role anywhere
  for (int n = 1; n <= 15; ++n) {
    EXPECT_FALSE(CardFlds[n].RoleSet);
    EXPECT_FALSE(CardFlds[n].Required);
  }
  CardFlds[2].RoleSet = true;
  CardFlds[2].Role = ItemRole::PostalCode;
  CardFlds[2].Required = true;
  CardFlds[2].RoleColumn = 4;
  ASSERT_TRUE(SaveLabelSettings());
  const QByteArray after = readBytes(iniPath());
  EXPECT_TRUE(after.contains("WIDTH=80\r\nVISIBLE=0\r\nROLE=1\r\nREQUIRED=1\r\nROLECOLUMN=4\r\n"
                             "[LABELFLD3]"));
  // An item without a role gets no role keys.
  const qsizetype first = after.indexOf("[LABELFLD1]"), second = after.indexOf("[LABELFLD2]");
  ASSERT_LT(first, second);
  EXPECT_FALSE(after.mid(first, second - first).contains("ROLE"));
  CardFlds[2] = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(CardFlds[2].RoleSet);
  EXPECT_EQ(CardFlds[2].Role, ItemRole::PostalCode);
  EXPECT_TRUE(CardFlds[2].Required);
  EXPECT_EQ(CardFlds[2].RoleColumn, 4);
  EXPECT_FALSE(CardFlds[3].RoleSet);
}

// The postcard's keys, LABEL PAPER and an item's POSTBOX, are written only once they are used,
// so that a file of labels on A4 keeps only the keys it had.
TEST_F(SettingsTest, PaperAndPostalBoxKeysAreWrittenOnceUsed) {
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(LabelPaper, QString());
  ASSERT_TRUE(SaveLabelSettings());
  QByteArray bytes = readBytes(iniPath());
  EXPECT_FALSE(bytes.contains("PAPER=")) << bytes.toStdString();
  EXPECT_FALSE(bytes.contains("POSTBOX")) << bytes.toStdString();

  LabelPaper = QStringLiteral("postcard");
  CardFlds[1].RoleSet = true;
  CardFlds[1].Role = ItemRole::PostalCode;
  CardFlds[1].Options.PostBoxes = true;
  ASSERT_TRUE(SaveLabelSettings());
  bytes = readBytes(iniPath());
  EXPECT_TRUE(bytes.contains("ROLECOLUMN=0\r\nPOSTBOX=1\r\n[LABELFLD2]")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("PAPER=postcard\r\n")) << bytes.toStdString();
  LabelPaper.clear();
  CardFlds[1] = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(LabelPaper, QStringLiteral("postcard"));
  EXPECT_TRUE(CardFlds[1].Options.PostBoxes);
  EXPECT_FALSE(CardFlds[2].Options.PostBoxes);

  // Back to A4: the keys stay, saying so.
  LabelPaper = QStringLiteral("A4");
  CardFlds[1].Options.PostBoxes = false;
  ASSERT_TRUE(SaveLabelSettings());
  bytes = readBytes(iniPath());
  EXPECT_TRUE(bytes.contains("PAPER=A4\r\n")) << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("POSTBOX=0\r\n")) << bytes.toStdString();
}

// The role options are keys of their own, written once they differ from their defaults: a file
// that uses none keeps its bytes, and each reads back as written; a value out of range reads as
// the default.
TEST_F(SettingsTest, RoleOptionKeysAreAdditionsThatRoundTrip) {
  ASSERT_TRUE(ReadSettingsFile());
  for (int n = 1; n <= 15; ++n) {
    EXPECT_EQ(CardFlds[n].Options.Honor, Honorific::None);
    EXPECT_EQ(CardFlds[n].Options.Numbers, NumberStyle::Turned);
    EXPECT_DOUBLE_EQ(CardFlds[n].Options.BarcodePoints, 10);
    EXPECT_TRUE(CardFlds[n].Options.FixedText.isEmpty());
    EXPECT_EQ(CardFlds[n].Options.JointColumn, 0);
  }
  ASSERT_TRUE(SaveLabelSettings());
  QByteArray after = readBytes(iniPath());
  for (const char *key : {"HONORIFIC", "JOINTCOLUMN", "FIXEDTEXT", "NUMBERSTYLE", "BARCODESIZE",
                          "UPRIGHTLETTERS", "WRAP", "COLOR", "FRAME"})
    EXPECT_FALSE(after.contains(key)) << key;
  CardFlds[3].Options.Honor = Honorific::FromColumn;
  CardFlds[3].Options.HonorificColumn = 7;
  CardFlds[3].Options.JointColumn = 4;
  CardFlds[4].Options.FixedText = QStringLiteral("親展");
  CardFlds[5].Options.Numbers = NumberStyle::Kanji;
  CardFlds[6].Options.BarcodePoints = 8.5;
  CardFlds[7].Options.UprightLetters = true;
  CardFlds[8].Options.Wrap = true;
  CardFlds[9].Options.Color = 0xFF0000;
  CardFlds[10].Options.Frame = true;
  ASSERT_TRUE(SaveLabelSettings());
  after = readBytes(iniPath());
  EXPECT_TRUE(after.contains(
      "VISIBLE=0\r\nHONORIFIC=6\r\nHONORIFICCOLUMN=7\r\nJOINTCOLUMN=4\r\n[LABELFLD4]"));
  QByteArray shinten;
  ASSERT_TRUE(codec::toCp932(u"親展", shinten));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nFIXEDTEXT=" + shinten + "\r\n[LABELFLD5]"));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nNUMBERSTYLE=1\r\n[LABELFLD6]"));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nBARCODESIZE=8.5\r\n[LABELFLD7]"));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nUPRIGHTLETTERS=1\r\n[LABELFLD8]"));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nWRAP=1\r\n[LABELFLD9]"));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nCOLOR=16711680\r\n[LABELFLD10]"));
  EXPECT_TRUE(after.contains("VISIBLE=0\r\nFRAME=1\r\n[LABELFLD11]"));
  const std::array<TCardFld, CardFldCount + 1> saved = CardFlds;
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds, saved);
  // Back to the defaults: the keys stay, holding the defaults.
  CardFlds[3].Options.Honor = Honorific::None;
  ASSERT_TRUE(SaveLabelSettings());
  EXPECT_TRUE(readBytes(iniPath()).contains("HONORIFIC=0\r\n"));
  // Out of range, as a hand may write them.
  QByteArray bytes = readBytes(iniPath());
  bytes.replace("HONORIFIC=0", "HONORIFIC=99");
  bytes.replace("NUMBERSTYLE=1", "NUMBERSTYLE=3");
  bytes.replace("BARCODESIZE=8.5", "BARCODESIZE=20");
  bytes.replace("JOINTCOLUMN=4", "JOINTCOLUMN=-3");
  bytes.replace("COLOR=16711680", "COLOR=16777216");
  ASSERT_TRUE(writeBytes(iniPath(), bytes));
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds[3].Options.Honor, Honorific::None);
  EXPECT_EQ(CardFlds[5].Options.Numbers, NumberStyle::Turned);
  EXPECT_DOUBLE_EQ(CardFlds[6].Options.BarcodePoints, 10);
  EXPECT_EQ(CardFlds[3].Options.JointColumn, 0);
  EXPECT_EQ(CardFlds[9].Options.Color, 0u);
}

TEST_F(SettingsTest, ARoleWrittenByHandHoldsForThePresentColumn) {
  ASSERT_TRUE(ReadSettingsFile());
  QByteArray bytes = readBytes(iniPath());
  bytes.replace("[LABELFLD2]\r\n", "[LABELFLD2]\r\nROLE=2\r\n");
  bytes.replace("[LABELFLD3]\r\n", "[LABELFLD3]\r\nROLE=9\r\nREQUIRED=1\r\n");
  bytes.replace("FLD2=-1", "FLD2=5");
  ASSERT_TRUE(writeBytes(iniPath(), bytes));
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(CardFlds[2].RoleSet);
  EXPECT_EQ(CardFlds[2].Role, ItemRole::Address);
  EXPECT_EQ(CardFlds[2].RoleColumn, 5);
  // A number no role has: no role, to be guessed.
  EXPECT_FALSE(CardFlds[3].RoleSet);
}

// A full disk during either save: the default file is 2576 bytes, so a limit of 2000 lets the
// new file start but not finish, the way a buffered write fails only at its final flush.
TEST_F(SettingsTest, SaveOnAFullDiskReportsFailureAndKeepsTheOldFile) {
  ASSERT_TRUE(ReadSettingsFile());
  const QByteArray before = readBytes(iniPath());
  ASSERT_EQ(before.size(), 2576);
  struct Case {
    const char *name;
    bool (*save)();
  } cases[] = {{"SaveLabelSettings", SaveLabelSettings}, {"SaveCsvSettings", SaveCsvSettings}};
  for (const Case &c : cases) {
    PaperLeft = 3;
    CsvName = QStringLiteral("/data/new.csv");
    {
      FileSizeLimit full(2000);
      ASSERT_TRUE(full.active());
      EXPECT_FALSE(c.save()) << c.name;
    }
    EXPECT_EQ(SettingsFileError(), iniPath() + QStringLiteral(": File too large")) << c.name;
    EXPECT_EQ(readBytes(iniPath()), before) << c.name;
    EXPECT_EQ(QDir(DataFolder).entryList(QDir::Files), QStringList{QStringLiteral("POSTCSV.INI")});
    EXPECT_DOUBLE_EQ(PaperLeft, 3); // the globals keep the new values
  }
}

TEST_F(SettingsTest, DefaultFileOnAFullDiskFailsTheReadAndLeavesNoFile) {
  LabelRow = 77;
  {
    FileSizeLimit full(2575); // one byte short of the default file
    ASSERT_TRUE(full.active());
    EXPECT_FALSE(ReadSettingsFile());
  }
  EXPECT_EQ(LabelRow, 77);
  EXPECT_FALSE(QFileInfo::exists(iniPath()));
  EXPECT_EQ(SettingsFileError(), iniPath() + QStringLiteral(": File too large"));
  EXPECT_TRUE(ReadSettingsFile()); // with room again it is written whole
  EXPECT_EQ(readBytes(iniPath()), expectedDefaultFile());
}

TEST_F(SettingsTest, UnwritableDataFolderFailsTheReadAndLeavesGlobals) {
  // A data folder under a plain file can never be created, for root too.
  ASSERT_TRUE(writeBytes(root.filePath(QStringLiteral("file")), "x"));
  DataFolder = root.filePath(QStringLiteral("file")) + QStringLiteral("/ZETRAX/");
  LabelRow = 77;
  EXPECT_FALSE(WriteDefaultSettingsFile());
  EXPECT_FALSE(ReadSettingsFile());
  EXPECT_EQ(LabelRow, 77);
  // The level that could not be made, and the system's reason.
  EXPECT_EQ(SettingsFileError(),
            root.filePath(QStringLiteral("file/ZETRAX")) + QStringLiteral(": Not a directory"));
}

TEST(FontList, FiltersVerticalFormsAndSortsWithoutDuplicates) {
  QStringList plain, vertical, unsorted;
  GetFontList(plain, true, false);
  GetFontList(vertical, true, true);
  GetFontList(unsorted, false, true);
  ASSERT_FALSE(plain.isEmpty());
  for (const QString &f : plain)
    EXPECT_FALSE(f.startsWith(u'@'));
  EXPECT_TRUE(vertical.contains(QStringLiteral("IPAGothic")));
  EXPECT_TRUE(vertical.contains(QStringLiteral("@IPAGothic")));
  // Sorted in the user's collation (Japanese in the tests): "@" forms before the letters, the
  // IPA faces in their alphabetical order, and no name twice.
  const auto at = [&](const char *name) { return vertical.indexOf(QString::fromUtf8(name)); };
  EXPECT_LT(at("@IPAGothic"), at("@IPAMincho"));
  EXPECT_LT(at("@IPAMincho"), at("IPAGothic"));
  EXPECT_LT(at("IPAGothic"), at("IPAMincho"));
  EXPECT_LT(at("IPAMincho"), at("IPAPGothic"));
  EXPECT_EQ(QSet<QString>(vertical.begin(), vertical.end()).size(), vertical.size());
  EXPECT_EQ(unsorted.size(), vertical.size());
}

// The last CSV files used: RECENT1 .. RECENT5 of POSTCSV, written only when there is a list.
TEST_F(SettingsTest, RecentCsvFilesAreKeptBesideTheMapping) {
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(CsvRecent.isEmpty());
  CsvName = QStringLiteral("/data/a.csv");
  ASSERT_TRUE(SaveCsvSettings());
  EXPECT_FALSE(readBytes(iniPath()).contains("RECENT"));

  CsvRecent = {QStringLiteral("/data/12月.csv"), QStringLiteral("/data/11月.csv")};
  ASSERT_TRUE(SaveCsvSettings());
  const QByteArray after = readBytes(iniPath());
  EXPECT_TRUE(after.contains("RECENT1=/data/12\x8c\x8e.csv\r\nRECENT2=/data/11\x8c\x8e.csv\r\n"));
  CsvRecent.clear();
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvRecent, (QStringList{"/data/12月.csv", "/data/11月.csv"}));
  // A shorter list empties the keys it no longer uses.
  CsvRecent = {QStringLiteral("/data/1月.csv")};
  ASSERT_TRUE(SaveCsvSettings());
  EXPECT_TRUE(readBytes(iniPath()).contains("RECENT2=\r\n"));
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvRecent, QStringList{"/data/1月.csv"});
}

TEST(RecentCsv, NewestFirstEachOnceAtMostFive) {
  QStringList list;
  for (const char *path : {"a", "b", "c", "b", "d", "e", "f", "", "g"})
    list = withRecentCsv(list, QString::fromLatin1(path));
  EXPECT_EQ(list, (QStringList{"g", "f", "e", "d", "b"}));
}

// The name's second column (名 after 姓) and the 連名's own honorific are keys of the item beside
// its other column keys: a file without them reads and saves as before, byte for byte; with
// them they read back as written.
TEST_F(SettingsTest, JoinedAndJointHonorificColumnsAreAdditionsThatRoundTrip) {
  ASSERT_TRUE(ReadSettingsFile());
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
  const QByteArray before = readBytes(iniPath());
  EXPECT_FALSE(before.contains("JOINCOLUMN"));
  EXPECT_FALSE(before.contains("JOINTHONORIFICCOLUMN"));
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  for (int n = 1; n <= CardFldCount; ++n) {
    EXPECT_EQ(CardFlds[n].Options.JoinColumn, 0);
    EXPECT_EQ(CardFlds[n].Options.JointHonorificColumn, 0);
  }
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
  EXPECT_EQ(readBytes(iniPath()), before);
  CardFlds[6].Options.JoinColumn = 2;
  CardFlds[6].Options.JointColumn = 12;
  CardFlds[6].Options.JointHonorificColumn = 13;
  ASSERT_TRUE(SaveLabelSettings());
  const QByteArray after = readBytes(iniPath());
  EXPECT_TRUE(
      after.contains("VISIBLE=0\r\nJOINTCOLUMN=12\r\nJOINCOLUMN=2\r\nJOINTHONORIFICCOLUMN=13\r\n"
                     "[LABELFLD7]"))
      << after.toStdString();
  const std::array<TCardFld, CardFldCount + 1> saved = CardFlds;
  CardFlds = {};
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CardFlds, saved);
  EXPECT_TRUE(SettingsFileDamage().isEmpty()) << SettingsFileDamage().join(u'\n').toStdString();
  // Saved again unchanged: the same bytes.
  ASSERT_TRUE(SaveLabelSettings());
  EXPECT_EQ(readBytes(iniPath()), after);
}
