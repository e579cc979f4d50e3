// A damaged settings file is told once, with what was reset and a copy of the file as found.
#include "label/LabelJob.h"
#include "label/SettingsDamage.h"
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class SettingsDamageTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  void SetUp() override {
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
  }
};

} // namespace

TEST_F(SettingsDamageTest, ValuesTheDesignerHoldsToItsRangesAreNamed) {
  EXPECT_TRUE(settingsdamage::valuesOutOfRange().isEmpty());
  LabelCol = 20;
  LabelTopSp = -5;
  LabelYokoSp = 501;
  CardFlds[3].FontSize = 99;
  CardFlds[4].Top = -1;
  CardFlds[5].FontSize = 6; // the smallest size there is
  CardFlds[6].FontSize = 40; // the largest
  CardFlds[7].Width = 2147483647;
  CardFlds[8].Left = 1123; // the longest side of A4 on the card, 297 mm: on a card of that size
  EXPECT_EQ(settingsdamage::valuesOutOfRange(),
            (QStringList{QStringLiteral("[LABEL] COL=20: 範囲外の値"),
                         QStringLiteral("[LABEL] TOPSP=-5: 範囲外の値"),
                         QStringLiteral("[LABEL] YOKOSP=501: 範囲外の値"),
                         QStringLiteral("[LABELFLD3] FONTSIZE=99: 範囲外の値"),
                         QStringLiteral("[LABELFLD4] TOP=-1: 範囲外の値"),
                         QStringLiteral("[LABELFLD7] WIDTH=2147483647: 範囲外の値")}));
}

// The designer offers 6 to 40 points: a stored size beyond them, however near (41, 48: sizes
// another program offers), is named and opens held to the nearest offered size.
TEST_F(SettingsDamageTest, FontSizesAtTheEdgesOfTheOfferedRange) {
  const struct {
    int stored;
    bool named;
    int held;
  } cases[] = {{5, true, 6},    {6, false, 6},  {7, false, 7},  {39, false, 39},
               {40, false, 40}, {41, true, 40}, {44, true, 40}, {48, true, 40},
               {49, true, 40},  {72, true, 40}, {0, true, 6},   {-1, true, 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    CardFlds[2].FontSize = c.stored;
    const QStringList named = settingsdamage::valuesOutOfRange();
    EXPECT_EQ(named.contains(QStringLiteral("[LABELFLD2] FONTSIZE=%1: 範囲外の値").arg(c.stored)),
              c.named)
        << named.join(u'|').toStdString();
    EXPECT_EQ(named.size(), c.named ? 1 : 0);
    EXPECT_EQ(label::openedJob({}, {}).layout.Flds[2].FontSize, c.held);
  }
}

TEST_F(SettingsDamageTest, TheReportKeepsTheFileAsFound) {
  const QString file = root.filePath(QStringLiteral("Zetrax.plv"));
  const QByteArray found("TPF0\0\x01 cut", 10);
  ASSERT_TRUE(writeBytes(file, found));
  ASSERT_TRUE(writeBytes(file + QStringLiteral(".bak"), "an older copy"));
  EXPECT_EQ(settingsdamage::report(file, QStringLiteral("固定文"), {QStringLiteral("一")}),
            QStringLiteral("固定文\r\n") + file + QStringLiteral("\r\n一\r\n元のファイルを ") +
                file + QStringLiteral(".bak に残しました。"));
  EXPECT_EQ(readBytes(file + QStringLiteral(".bak")), found);
  EXPECT_EQ(readBytes(file), found);

  // Nothing found: no words and no copy.
  const QString sound = root.filePath(QStringLiteral("sound.plv"));
  ASSERT_TRUE(writeBytes(sound, "x"));
  EXPECT_TRUE(settingsdamage::report(sound, QStringLiteral("固定文"), {}).isEmpty());
  EXPECT_FALSE(QFile::exists(sound + QStringLiteral(".bak")));

  // A long list is cut to what a message box can show, with the count of the rest.
  QStringList many;
  for (int i = 1; i <= 15; ++i)
    many << QString::number(i);
  const QStringList lines =
      settingsdamage::report(file, QStringLiteral("固定文"), many).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 2 + 12 + 2);
  EXPECT_EQ(lines[13], QStringLiteral("12"));
  EXPECT_EQ(lines[14], QStringLiteral("ほか3件"));
}

TEST_F(SettingsDamageTest, AFileThatCannotBeCopiedSaysWhy) {
  const QString file = root.filePath(QStringLiteral("Zetrax.plv"));
  ASSERT_TRUE(writeBytes(file, "x"));
  // A folder where the copy would go: the copy cannot replace it.
  ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Zetrax.plv.bak")));
  const QStringList lines = settingsdamage::report(file, QStringLiteral("固定文"), {"一"})
                                .split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("元のファイルの控えを作れませんでした: ") + file))
      << lines[3].toStdString();
}

TEST_F(SettingsDamageTest, TheSettingsFileReportNamesWhatWasReset) {
  EXPECT_TRUE(settingsdamage::settingsFileReport().isEmpty());
  QByteArray bytes = readBytes(SettingsFilePath());
  bytes.replace("COL=2", "COL=99");
  bytes.replace("ROW=6", "ROW=?");
  ASSERT_TRUE(writeBytes(SettingsFilePath(), bytes));
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(settingsdamage::settingsFileReport(),
            QStringLiteral("設定ファイルに壊れた箇所があったため、その設定を初期値に戻すか範囲内に直しました。\r\n") +
                SettingsFilePath() +
                QStringLiteral("\r\n[LABEL] ROW=?: 読めない値\r\n[LABEL] COL=99: 範囲外の値\r\n"
                               "元のファイルを ") +
                SettingsFilePath() + QStringLiteral(".bak に残しました。"));
  EXPECT_EQ(readBytes(SettingsFilePath() + QStringLiteral(".bak")), bytes);
  // The next save writes the file; the copy stays as it was found.
  ASSERT_TRUE(SaveLabelSettings());
  EXPECT_NE(readBytes(SettingsFilePath()), bytes);
  EXPECT_EQ(readBytes(SettingsFilePath() + QStringLiteral(".bak")), bytes);
}

TEST(SettingsDamage, EachFileIsToldOnce) {
  // From a clean start, however often and in whatever order the tests run in this process.
  settingsdamage::forgetTellings();
  EXPECT_TRUE(settingsdamage::firstTelling(QStringLiteral("/a/POSTCSV.INI")));
  EXPECT_FALSE(settingsdamage::firstTelling(QStringLiteral("/a/POSTCSV.INI")));
  EXPECT_TRUE(settingsdamage::firstTelling(QStringLiteral("/b/POSTCSV.INI")));
}
