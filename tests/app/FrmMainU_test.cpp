/*
 * Drives the main window through show, resizing and clicks, with the settings kept in a temporary
 * folder. DataFolder is a process-wide global, so the tests that show the window set it first.
 * Settings are read when the window is shown: a sound file passes silently, a damaged one gives a
 * warning, and a failed read gives a warning and closes the window. MessageScript collects the
 * boxes for checking, so it has to exist before show.
 */
#include "app/FrmMainU.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/readonlyfolder.h"
#include "support/tempdir.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(FrmMain, LayoutAndCaptions) {
  QTemporaryDir root;
  DataFolder = DataFolderFor(root.path());
  TFrmMain w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Zettora"));
  EXPECT_EQ(w.size(), QSize(304, 173));
  EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("CSVファイル印刷項目設定"));
  EXPECT_EQ(w.BitBtn2->text(), QStringLiteral("Zettora"));
  EXPECT_EQ(w.BitBtn1->geometry(), QRect(6, 8, 291, 53));
  EXPECT_EQ(w.BitBtn2->geometry(), QRect(6, 67, 291, 97));
  EXPECT_EQ(w.font().pixelSize(), 12);
  // Anchors: the first button follows the right edge, the second every edge.
  w.show();
  // Both sides grow by 100: the first button gets only the width (291 to 391), the second also the
  // height (97 to 197).
  w.resize(404, 273);
  EXPECT_EQ(w.BitBtn1->geometry(), QRect(6, 8, 391, 53));
  EXPECT_EQ(w.BitBtn2->geometry(), QRect(6, 67, 391, 197));
}

TEST(FrmMain, FirstShowReadsSettingsSilently) {
  QTemporaryDir root;
  DataFolder = DataFolderFor(root.path());
  MessageScript boxes;
  TFrmMain w;
  w.show();
  // Lets the event loop run, so that a box opened late would still be caught.
  QTest::qWait(20);
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(QFile::exists(SettingsFilePath()));
  // The folder started empty, so 6 comes from the default file just written.
  EXPECT_EQ(LabelRow, 6);
}

// A settings file cut short opens as far as it reads; the window says what was reset, keeps the
// file as found, and stays open.
TEST(FrmMain, ADamagedSettingsFileIsToldAtStartAndKept) {
  QTemporaryDir root;
  DataFolder = DataFolderFor(root.path());
  ASSERT_TRUE(WriteDefaultSettingsFile());
  QByteArray bytes = readBytes(SettingsFilePath());
  // Cuts the section heading and all behind it; the sections before stay whole, so one damage line
  // is expected.
  bytes.truncate(bytes.indexOf("[POSTCSV]"));
  ASSERT_TRUE(writeBytes(SettingsFilePath(), bytes));
  MessageScript boxes;
  TFrmMain w;
  w.show();
  QTest::qWait(20);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(boxes.shown()[0].text.split(QStringLiteral("\r\n")),
            (QStringList{QStringLiteral("設定ファイルに壊れた箇所があったため、その設定を初期値に戻すか範囲内に直しました。"),
                         SettingsFilePath(), QStringLiteral("ない節: [POSTCSV]"),
                         QStringLiteral("元のファイルを ") + SettingsFilePath() +
                             QStringLiteral(".bak に残しました。")}));
  // Compared with the cut bytes: the backup must be the file as found, not a repaired one.
  EXPECT_EQ(readBytes(SettingsFilePath() + QStringLiteral(".bak")), bytes);
  EXPECT_TRUE(w.isVisible());
}

TEST(FrmMain, SettingsFailureWarnsAndCloses) {
  QTemporaryDir root;
  // A plain file stands where a parent folder is needed, so creating the data folder fails
  // whatever the user's rights are.
  ASSERT_TRUE(writeBytes(root.filePath(QStringLiteral("plain")), "x"));
  DataFolder = root.filePath(QStringLiteral("plain")) + QStringLiteral("/ZETRAX/");
  MessageScript boxes;
  TFrmMain w;
  w.show();
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("INIファイルの読込に失敗しました。\r\n") +
                                       root.filePath(QStringLiteral("plain/ZETRAX")) +
                                       QStringLiteral(": Not a directory"));
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(boxes.shown()[0].buttons, msgbox::Buttons::Ok);
}

// The first start in a data folder that may not be written: the default file cannot be made.
TEST(FrmMain, FirstStartInAReadOnlyFolderSaysWhichFileAndWhy) {
  QTemporaryDir root;
  DataFolder = DataFolderFor(root.path());
  // The folder must exist beforehand; otherwise creating it would be the step that runs, not
  // writing the file in it.
  ASSERT_TRUE(QDir().mkpath(DataFolder));
  MessageScript boxes;
  TFrmMain w;
  {
    // Covers only show, which is where the default file is written; the folder is writable again
    // before the temporary directory is removed.
    ReadOnlyFolder readOnly(DataFolder);
    ASSERT_TRUE(readOnly.active());
    w.show();
  }
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("INIファイルの読込に失敗しました。\r\n") +
                                       SettingsFilePath() + QStringLiteral(": Permission denied")});
  EXPECT_FALSE(QFile::exists(SettingsFilePath()));
}

TEST(FrmMain, ButtonsOpenTheRegisteredWindows) {
  QStringList opened;
  // The openers are static and capture the local list by reference, so they must be emptied before
  // this test returns.
  TFrmMain::setMappingDialogOpener([&](QWidget *owner) { opened << owner->objectName() + QStringLiteral(":map"); });
  TFrmMain::setDesignerOpener([&](QWidget *owner) { opened << owner->objectName() + QStringLiteral(":design"); });
  TFrmMain w;
  // The name goes into each recorded string and so proves that the window passes itself as owner.
  w.setObjectName(QStringLiteral("main"));
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("main:map"), QStringLiteral("main:design")}));
  TFrmMain::setMappingDialogOpener({});
  TFrmMain::setDesignerOpener({});
}

// The picture buttons paint decorated: pressed, the hot colours with a sunken bevel inside a
// dark outline. A picture of the window is written for a person to look at.
TEST(FrmMain, ButtonsAreDecorated) {
  QTemporaryDir root;
  DataFolder = DataFolderFor(root.path());
  MessageScript boxes;
  TFrmMain w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  EXPECT_TRUE(w.grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/main.png")));
  QTest::mousePress(w.BitBtn1, Qt::LeftButton);
  const QImage pressed = w.BitBtn1->grab().toImage();
  QTest::mouseRelease(w.BitBtn1, Qt::LeftButton, {}, QPoint(-5, -5)); // outside: no click
  // Pixel (0, 0) lies on the outline and (1, 1) on the bevel inside it; the gradient is sampled
  // further in, at column 145, the middle of 291.
  EXPECT_EQ(pressed.pixelColor(0, 0).name(), QColor(150, 100, 20).name());
  EXPECT_EQ(pressed.pixelColor(1, 1).name(), QColor(222, 170, 80).name());
  // Row 2 of 53 from (255, 250, 232) to (255, 214, 140): 250 - 72 / 53, 232 - 184 / 53.
  EXPECT_EQ(pressed.pixelColor(145, 2).name(), QColor(255, 249, 229).name());
}
