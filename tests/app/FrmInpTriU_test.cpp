/*
 * Drives the column mapping dialog with simulated clicks and keys and checks what it shows, what
 * it puts in the settings globals and what it writes to the settings file. The fixture points
 * DataFolder at a temporary folder and reads a default file, so a test starts from known globals.
 * A test then sets the globals before it constructs the dialog, and installs scripted answers for
 * the file dialog and the message boxes before the click that needs them. To prove that a value
 * was written, tests overwrite the globals and read the file again, or compare the file's bytes
 * before and after.
 */
#include "controls/ShineSpdBtn.h"
#include "app/FrmInpTriU.h"
#include "settings/PostComonU.h"
#include "settings/RecentCsv.h"
#include "support/badcsvfiles.h"
#include "support/filesizelimit.h"
#include "support/messagescript.h"
#include "support/readonlyfolder.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Answers the file dialog in order (a path, or nothing for a cancel) and keeps what it was shown.
class FileDialogScript {
public:
  // The handler is shared by the whole program and captures this object, so one script at a time
  // may be alive, and it must outlive the clicks that open the dialog.
  explicit FileDialogScript(QList<std::optional<QString>> answers) : answers_(std::move(answers)) {
    filedialog::setHandler([this](const filedialog::TOpenDialog &d) -> std::optional<QString> {
      // Recorded before the answers are checked, so a dialog nobody expected is kept in the list
      // as well.
      seen.append(d);
      if (answers_.isEmpty()) {
        // Running out of answers fails the test but returns a cancel, so the dialog under test
        // carries on instead of waiting for a person.
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
      }
      return answers_.takeFirst();
    });
  }
  // Removes the handler, which would otherwise go on pointing at a destroyed object.
  ~FileDialogScript() { filedialog::setHandler({}); }
  QList<filedialog::TOpenDialog> seen;

private:
  QList<std::optional<QString>> answers_;
};

// Lists the texts in index order. With a file loaded, entry 0 is NoColumn and entry k is the
// file's column k, so a box's index is also the column number that gets stored.
QStringList entries(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out << box->itemText(i);
  return out;
}

// The entry put before the file's columns. Choosing it stores 0, which differs from -1, the value
// of a box where nothing is chosen.
const QString NoColumn = QStringLiteral("対象項目無し");

class MappingDialog : public ::testing::Test {
protected:
  // DataFolder is set first because the two calls after it work on the settings file below it. The
  // globals outlive a test, so reading the default file is also what clears the mapping left by
  // the test before.
  void SetUp() override {
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile()); // CsvName empty, every column -1
  }
  // Writes a file into the temporary folder and returns its path; a name used again replaces the
  // earlier file, which the loops below rely on. The check is an EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  QString csv(const QString &name, const QByteArray &text) {
    const QString path = root.filePath(name);
    EXPECT_TRUE(writeBytes(path, text));
    return path;
  }
  // Waits for the window to be on screen, since focus and visibility are checked afterwards. A
  // failed ASSERT here leaves only this helper, and the test itself goes on.
  void show(TFrmInpTri &dlg) {
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  }
  // Clicks the file button and lets the scripted dialog answer.
  void pick(TFrmInpTri &dlg) {
    // The file dialog is answered within this call, so a FileDialogScript has to exist already and
    // the results can be checked on the next line.
    QTest::mouseClick(dlg.ssbCsvOpen, Qt::LeftButton, {}, QPoint(5, 5));
  }
  QTemporaryDir root;
};

// Pins the positions and texts without showing the dialog, so a change to the layout has to be
// made here too.
TEST_F(MappingDialog, LayoutAndTexts) {
  TFrmInpTri dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zettora"));
  EXPECT_EQ(dlg.size(), QSize(382, 396));
  EXPECT_EQ(dlg.font().pixelSize(), 12);
  const struct {
    const char *name;
    QRect geometry;
    QString text;
  } labels[] = {
      {"Label1", {20, 13, 340, 14}, "印刷用ＣＳＶファイルを指定して下さい。"},
      {"Label10", {20, 64, 340, 14}, "CSVの各項目を下記のどの項目とするかを設定します。"},
      {"Label11", {20, 80, 340, 14}, "CSV側に対象項目がない場合「対象項目無し」を選択して下さい。"},
      {"lblTriFld1", {3, 3, 72, 20}, "項目１"},
      {"lblTriFld9", {3, 171, 72, 20}, "項目９"},
      {"lblTriFld10", {3, 192, 72, 20}, "項目10"},
      {"lblTriSu", {3, 215, 72, 20}, "印刷枚数"},
  };
  for (const auto &l : labels) {
    // ASSERT, not EXPECT: the label is dereferenced next, and a null pointer would end the whole
    // test program.
    auto *label = dlg.findChild<QLabel *>(QString::fromLatin1(l.name));
    ASSERT_NE(label, nullptr) << l.name;
    EXPECT_EQ(label->geometry(), l.geometry) << l.name;
    EXPECT_EQ(label->text(), l.text) << l.name;
  }
  // The button, the path box and the recent files button touch each other: 20 + 41 = 61, 61 + 280
  // = 341, and 341 + 20 = 361. The panel (20 + 341) and the cancel button (256 + 105) end at the
  // same 361.
  EXPECT_EQ(dlg.ssbCsvOpen->geometry(), QRect(20, 33, 41, 21));
  EXPECT_TRUE(dlg.ssbCsvOpen->ClickDownHook());
  EXPECT_EQ(dlg.ssbCsvOpen->GroupIndex(), 0);
  EXPECT_EQ(dlg.edtCsvPath->geometry(), QRect(61, 33, 280, 21)); // beside it: the last files
  EXPECT_EQ(dlg.ssbCsvRecent->geometry(), QRect(341, 33, 20, 21));
  EXPECT_TRUE(dlg.edtCsvPath->isReadOnly());
  EXPECT_EQ(dlg.findChild<QWidget *>("Panel1")->geometry(), QRect(20, 99, 341, 238));
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(dlg.cmbTriFld[n]->objectName(), QStringLiteral("cmbTriFld%1").arg(n));
    // The rows are 21 pixels apart, one more than a box is high: row 10 starts at 3 + 21 * 9 =
    // 192, level with lblTriFld10 above.
    EXPECT_EQ(dlg.cmbTriFld[n]->geometry(), QRect(77, 3 + 21 * (n - 1), 260, 20));
  }
  EXPECT_EQ(dlg.cmbTriSu->geometry(), QRect(77, 215, 260, 20));
  EXPECT_EQ(dlg.cbHead->text(), QStringLiteral("ヘッダー有り"));
  EXPECT_EQ(dlg.cbHead->pos(), QPoint(25, 350));
  EXPECT_EQ(dlg.bbtnUpdate->text(), QStringLiteral("更　新"));
  EXPECT_EQ(dlg.bbtnUpdate->geometry(), QRect(141, 350, 105, 31));
  EXPECT_TRUE(dlg.bbtnUpdate->isDefault());
  EXPECT_EQ(dlg.bbtnEnd->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(dlg.bbtnEnd->geometry(), QRect(256, 350, 105, 31));
  EXPECT_EQ(dlg.opdCsv.Title, QStringLiteral("ラベル印刷用CSVデータ指定"));
  // Pairs of a name and its patterns, all separated by bars, with semicolons between the patterns
  // of one pair.
  EXPECT_EQ(dlg.opdCsv.Filter,
            QStringLiteral("住所録ファイル（*.csv *.txt *.xlsx *.xlsm *.xls *.vcf）|"
                           "*.csv;*.txt;*.xlsx;*.xlsm;*.xls;*.vcf|ラベル印刷用CSV (*.csv)|*.csv"));
  EXPECT_TRUE(dlg.opdCsv.FileMustExist);
  // The same filter in Qt's form: pairs joined by two semicolons, patterns in ASCII brackets with
  // spaces between. The first name has only full-width brackets, so its patterns are added after
  // it; the second already ends in (*.csv), which must not appear twice.
  EXPECT_EQ(filedialog::qtNameFilter(dlg.opdCsv.Filter),
            QStringLiteral("住所録ファイル（*.csv *.txt *.xlsx *.xlsm *.xls *.vcf） "
                           "(*.csv *.txt *.xlsx *.xlsm *.xls *.vcf);;ラベル印刷用CSV (*.csv)"));
}

TEST_F(MappingDialog, WithoutAFileEverythingStartsEmpty) {
  // Set before the dialog is constructed, and no file of that name is written.
  CsvName = root.filePath("gone.csv");
  TFrmInpTri dlg;
  show(dlg);
  EXPECT_TRUE(dlg.edtCsvPath->text().isEmpty());
  // The missing path is still shown, greyed, so the user sees what was set.
  EXPECT_EQ(dlg.edtCsvPath->placeholderText(), CsvName + QStringLiteral("（見つかりません）"));
  EXPECT_TRUE(dlg.opdCsv.FileName.isEmpty());
  // The file dialog starts where the missing file was, not in the hidden settings folder.
  EXPECT_EQ(dlg.opdCsv.InitialDir, root.path());
  // With no file there is not even the NoColumn entry, so the index is -1 rather than 0.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(dlg.cmbTriFld[n]->count(), 0);
    EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), -1);
  }
  EXPECT_FALSE(dlg.cbHead->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), dlg.bbtnEnd);
}

// Covers the kinds of stored value a box can meet: a column that exists, -1 for nothing chosen, 0
// for no column, and a number past the last column.
TEST_F(MappingDialog, ShowsTheStoredMapping) {
  CsvName = csv("a.csv", "name,zip,addr\r\n1,2,3\r\n");
  CsvFld.fill(0);
  CsvFld[1] = 2;
  CsvFld[2] = -1;
  // Three columns give the indexes 0 to 3, so 5 selects nothing and the box shows -1.
  CsvFld[3] = 5; // the file now has fewer columns
  CsvFsu = 3;
  CsvHead = true;
  TFrmInpTri dlg;
  show(dlg);
  EXPECT_EQ(dlg.edtCsvPath->text(), CsvName);
  EXPECT_EQ(dlg.opdCsv.FileName, CsvName);
  // The first item, the last item and the copies box stand for the rest, since they are expected
  // to hold the same entries.
  for (QComboBox *box : {dlg.cmbTriFld[1], dlg.cmbTriFld[10], dlg.cmbTriSu})
    EXPECT_EQ(entries(box), (QStringList{NoColumn, "name", "zip", "addr"}));
  EXPECT_EQ(dlg.cmbTriFld[1]->currentText(), QStringLiteral("zip"));
  EXPECT_EQ(dlg.cmbTriFld[2]->currentIndex(), -1);
  EXPECT_EQ(dlg.cmbTriFld[3]->currentIndex(), -1);
  EXPECT_EQ(dlg.cmbTriFld[4]->currentIndex(), 0);
  EXPECT_EQ(dlg.cmbTriSu->currentText(), QStringLiteral("addr"));
  EXPECT_TRUE(dlg.cbHead->isChecked());

  // Updating without touching anything keeps the -1 of the boxes with nothing chosen.
  MessageScript boxes({msgbox::Result::Yes});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  // 7 is none of the values expected below, so a match can only come from the file. Item 3 comes
  // back as -1, not 5: the update stores what the box showed, and the old number is lost.
  CsvFld.fill(7);
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvFld[1], 2);
  EXPECT_EQ(CsvFld[2], -1);
  EXPECT_EQ(CsvFld[3], -1);
  EXPECT_EQ(CsvFld[4], 0);
  EXPECT_EQ(CsvFsu, 3);
}

// The whole way through the dialog: pick a file, choose columns, confirm, then read the settings
// back.
TEST_F(MappingDialog, PickMapAndUpdate) {
  const QString path = csv("pick.csv", "name,zip,addr\r\n");
  TFrmInpTri dlg;
  show(dlg);
  FileDialogScript files({path});
  pick(dlg);
  ASSERT_EQ(files.seen.size(), 1);
  EXPECT_EQ(files.seen[0].Title, QStringLiteral("ラベル印刷用CSVデータ指定"));
  // No file used yet: the documents folder, not the hidden settings folder.
  EXPECT_EQ(files.seen[0].InitialDir,
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  EXPECT_EQ(dlg.edtCsvPath->text(), path);
  for (int n = 1; n <= 10; ++n) {
    // No mapping was stored before, so the new file leaves each item on NoColumn, index 0, and no
    // longer on the -1 of an empty box.
    EXPECT_EQ(entries(dlg.cmbTriFld[n]), (QStringList{NoColumn, "name", "zip", "addr"}));
    EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), 0);
  }
  dlg.cmbTriFld[1]->setCurrentIndex(2);
  dlg.cmbTriFld[5]->setCurrentIndex(3);
  dlg.cmbTriSu->setCurrentIndex(1);
  // Aimed at the left end, where the tick box is drawn: a QCheckBox reacts only on its box and
  // label, and the middle of the widget may lie beyond them.
  QTest::mouseClick(dlg.cbHead, Qt::LeftButton, {}, QPoint(5, 8));
  ASSERT_TRUE(dlg.cbHead->isChecked());

  // One answer is enough for two boxes: only the question needs a Yes, and the closing message has
  // a single way out.
  MessageScript boxes({msgbox::Result::Yes});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("設定更新します。\r\nよろしいですか？"));
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Information);
  EXPECT_EQ(boxes.shown()[0].buttons, msgbox::Buttons::YesNo);
  EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("更新終了しました。"));
  EXPECT_EQ(boxes.shown()[1].icon, msgbox::Icon::Information);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  // What the file now holds, read back through the settings store.
  CsvName.clear();
  // Overwrites the globals with values the update did not store, so the checks below cannot pass
  // on what was left in memory.
  CsvFld.fill(-1);
  CsvFsu = -1;
  CsvHead = false;
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(CsvName, path);
  // Element 0 is a filler, as items count from 1. Item 1 was set to zip (2) and item 5 to addr
  // (3); the untouched boxes store 0.
  const std::array<int, 11> expected = {-1, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0};
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(CsvFld[n], expected[n]) << n;
  EXPECT_EQ(CsvFsu, 1);
  EXPECT_TRUE(CsvHead);
}

TEST_F(MappingDialog, NoLeavesTheSettingsFileUntouched) {
  const QByteArray before = readBytes(SettingsFilePath());
  const QString path = csv("pick.csv", "a,b\r\n");
  TFrmInpTri dlg;
  show(dlg);
  FileDialogScript files({path});
  pick(dlg);
  MessageScript boxes({msgbox::Result::No});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  // Only the question appears: after No there is no closing message, yet the dialog closes all the
  // same.
  EXPECT_EQ(boxes.shown().size(), 1);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(readBytes(SettingsFilePath()), before);
  // The picked path stays inside the dialog until the user says Yes, so the globals still hold the
  // defaults.
  EXPECT_TRUE(CsvName.isEmpty());
  EXPECT_EQ(CsvFld[1], -1);
}

TEST_F(MappingDialog, UpdateWithoutAFileWarnsAndCloses) {
  const QByteArray before = readBytes(SettingsFilePath());
  TFrmInpTri dlg;
  show(dlg);
  MessageScript boxes;
  // Sent to the dialog itself, so this also checks that Return reaches the update button and not
  // the cancel button, which has the focus at the start.
  QTest::keyClick(&dlg, Qt::Key_Return); // the default button
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("CSVファイルが指定されていません。")});
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(readBytes(SettingsFilePath()), before);
}

TEST_F(MappingDialog, CancelAndEscapeSaveNothing) {
  CsvName = csv("a.csv", "x,y\r\n");
  CsvFld[1] = 1;
  // Puts a real mapping in the file first, so that a wrongly saved change would show as a
  // difference from the bytes read next.
  ASSERT_TRUE(SaveCsvSettings());
  const QByteArray before = readBytes(SettingsFilePath());
  // Way 0 is the cancel button and way 1 the Escape key; both must reject the dialog and drop the
  // changed box.
  for (int way = 0; way < 2; ++way) {
    TFrmInpTri dlg;
    show(dlg);
    dlg.cmbTriFld[1]->setCurrentIndex(2);
    if (way == 0)
      QTest::mouseClick(dlg.bbtnEnd, Qt::LeftButton);
    else
      QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(CsvFld[1], 1);
    EXPECT_EQ(readBytes(SettingsFilePath()), before);
  }
}

TEST_F(MappingDialog, CancelledFileDialogChangesNothing) {
  CsvName = csv("a.csv", "x,y\r\n");
  TFrmInpTri dlg;
  show(dlg);
  dlg.cmbTriFld[2]->setCurrentIndex(1);
  FileDialogScript files({std::nullopt});
  pick(dlg);
  EXPECT_EQ(dlg.edtCsvPath->text(), CsvName);
  EXPECT_EQ(dlg.opdCsv.FileName, CsvName);
  // The box keeps its choice, which shows that a cancel does not load the old file again and reset
  // the columns.
  EXPECT_EQ(dlg.cmbTriFld[2]->currentIndex(), 1);
}

TEST_F(MappingDialog, EmptyFirstLineDropsTheFile) {
  CsvName = csv("a.csv", "x,y\r\n");
  TFrmInpTri dlg;
  show(dlg);
  // Built once, ahead of the loop, because each case writes its text to the same empty.csv. This
  // part is added only when records follow the blank line.
  const QString blankFirst = QStringLiteral("\r\n") + root.filePath("empty.csv") +
                             QStringLiteral(": 1行目が空です（2行目以降にデータがあります）");
  const struct {
    QByteArray text;
    QString message;
  } cases[] = {
      {"", QStringLiteral("空データです。")},
      {" \t\r\n\r\n", QStringLiteral("空データです。")},
      // Records below a blank first line: the message says where the data went.
      {" \t\r\nx,y\r\n", QStringLiteral("空データです。") + blankFirst},
      {"\r\n\r\nx,y\r\n", QStringLiteral("空データです。") + blankFirst},
  };
  for (const auto &c : cases) {
    const QByteArray &text = c.text;
    FileDialogScript files({csv("empty.csv", text)});
    MessageScript boxes;
    pick(dlg);
    EXPECT_EQ(boxes.texts(), QStringList{c.message}) << text.toStdString();
    // The file that was open before is dropped too, although it was good. Only the boxes keep its
    // columns, so an update now has no file to store.
    EXPECT_TRUE(dlg.edtCsvPath->text().isEmpty());
    EXPECT_TRUE(dlg.opdCsv.FileName.isEmpty());
    EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{NoColumn, "x", "y"})); // kept
  }
}

TEST_F(MappingDialog, EmptyFieldsGiveEmptyEntries) {
  TFrmInpTri dlg;
  show(dlg);
  FileDialogScript files({csv("commas.csv", ",,\r\n")});
  pick(dlg);
  // Two commas separate three empty fields, so three blank entries follow NoColumn; none may be
  // left out, or the indexes would no longer match the column numbers.
  EXPECT_EQ(entries(dlg.cmbTriSu), (QStringList{NoColumn, "", "", ""}));
}

TEST_F(MappingDialog, ShiftJisHeaderIsShown) {
  // Written as bytes because the literals in this source are UTF-8. Nothing tells the dialog the
  // encoding, so it has to work it out from the file. The array has no closing zero, hence the
  // explicit size below.
  const unsigned char cp932[] = {0x8e, 0x81, 0x96, 0xbc, 0x2c, 0x81, 0xa7,
                                 0x2c, 0x8f, 0x5a, 0x8f, 0x8a, 0x0d, 0x0a};
  TFrmInpTri dlg;
  show(dlg);
  FileDialogScript files(
      {csv("sjis.csv", QByteArray(reinterpret_cast<const char *>(cp932), sizeof cp932))});
  pick(dlg);
  EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{NoColumn, "氏名", "〒", "住所"}));
}

TEST_F(MappingDialog, UnreadableFileKeepsTheBoxes) {
  CsvName = csv("a.csv", "x,y\r\n");
  TFrmInpTri dlg;
  show(dlg);
  dlg.cmbTriFld[1]->setCurrentIndex(2);
  FileDialogScript files({root.path()}); // a folder cannot be read as a file
  MessageScript boxes;
  pick(dlg);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  // A fixed text, then the path, then the reason given by the system, so the user learns which
  // file failed and why.
  EXPECT_EQ(
      boxes.shown()[0].text,
      QStringLiteral("CSVファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") +
          root.path() + QStringLiteral(": file to open is a directory"));
  EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{NoColumn, "x", "y"}));
  EXPECT_EQ(dlg.cmbTriFld[1]->currentIndex(), 2);
}

// A chosen file that is no text (or is empty) is refused like the empty one: the warning, the
// choice of file dropped, the boxes as they were.
TEST_F(MappingDialog, BadFilesAreRefusedAndTheBoxesKeepTheirChoices) {
  const QString good = csv("good.csv", "x,y\r\n");
  for (const BadCsvFile &f : badCsvFiles()) {
    const QString bad = csv("bad.csv", f.bytes);
    TFrmInpTri dlg;
    show(dlg);
    // The good file answers the first pick and the bad one the second, so there are columns and a
    // choice to keep when the bad file is refused.
    FileDialogScript files({good, bad});
    pick(dlg);
    dlg.cmbTriFld[1]->setCurrentIndex(2);
    MessageScript boxes;
    pick(dlg);
    // An entry without a reason stands for a file with no data, which gets the short message; the
    // others name the path and what is wrong.
    const QString expected =
        f.reason.isEmpty() ? QStringLiteral("空データです。") : badCsvCheckMessage(f, bad);
    EXPECT_EQ(boxes.texts(), QStringList{expected}) << f.name;
    ASSERT_EQ(boxes.shown().size(), 1) << f.name;
    EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning) << f.name;
    EXPECT_TRUE(dlg.edtCsvPath->text().isEmpty()) << f.name;
    EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{NoColumn, "x", "y"})) << f.name;
    EXPECT_EQ(dlg.cmbTriFld[1]->currentIndex(), 2) << f.name;
    // Nothing is left to store: the update refuses for want of a file.
    MessageScript update;
    // The boxes still look filled in, so this click proves that the missing path alone stops the
    // update.
    QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
    EXPECT_EQ(update.texts(), QStringList{QStringLiteral("CSVファイルが指定されていません。")})
        << f.name;
  }
}

TEST_F(MappingDialog, SaveFailureIsReportedAndTheGlobalsKeepTheMapping) {
  const QString path = csv("a.csv", "x,y\r\n");
  TFrmInpTri dlg;
  show(dlg);
  FileDialogScript files({path});
  pick(dlg);
  dlg.cmbTriFld[1]->setCurrentIndex(1);
  // The settings folder becomes a plain file: nothing can be written below it.
  ASSERT_TRUE(writeBytes(root.filePath("plain"), "x"));
  // A path that goes through a plain file cannot be created, which gives the reason Not a
  // directory. SettingsFilePath() follows DataFolder, so the message expected below names the new
  // place.
  DataFolder = root.filePath("plain") + QStringLiteral("/ZETRAX/");
  MessageScript boxes({msgbox::Result::Yes});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_EQ(boxes.shown()[1].text,
            QStringLiteral("更新に失敗しました。\r\nファイル確認後再処理して下さい。\r\n") +
                SettingsFilePath() + QStringLiteral(": Not a directory"));
  EXPECT_EQ(boxes.shown()[1].icon, msgbox::Icon::Warning);
  // The globals are set before the file is written and are not put back on failure, so the program
  // goes on with the new mapping while the file lacks it.
  EXPECT_EQ(CsvName, path);
  EXPECT_EQ(CsvFld[1], 1);
  EXPECT_FALSE(dlg.isVisible());
}

// The file button and the picture buttons are decorated; a picture of the dialog is written
// for a person to look at.
TEST_F(MappingDialog, ButtonsAreDecorated) {
  TFrmInpTri dlg;
  show(dlg);
  // Saving a picture does not create the folder it goes into, so the folder has to be there first.
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  EXPECT_TRUE(dlg.grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/mapping.png")));
  // The file button while hot: the warm colours inside their dark outline. Row 2 of 21 from
  // (255, 250, 232) to (255, 214, 140): 250 - 72 / 21, 232 - 184 / 21.
  dlg.ssbCsvOpen->set_ButtonState(_sbsActiveUp);
  const QImage hot = dlg.ssbCsvOpen->grab().toImage();
  dlg.ssbCsvOpen->set_ButtonState(_sbsUp);
  EXPECT_EQ(hot.pixelColor(0, 0).name(), QColor(150, 100, 20).name());
  // The divisions drop their remainder: 72 / 21 gives 3 and 250 - 3 = 247, while 184 / 21 gives 8
  // and 232 - 8 = 224. The 72 and 184 are twice the differences 36 and 92 between the end colours,
  // for row 2.
  EXPECT_EQ(hot.pixelColor(3, 2).name(), QColor(255, 247, 224).name());
  // A picture button while pressed: a shadow top left; row 2 of 31: 250 - 72 / 31,
  // 232 - 184 / 31.
  QTest::mousePress(dlg.bbtnEnd, Qt::LeftButton);
  // Grabbed between press and release, the only time the pressed look is drawn.
  const QImage pressed = dlg.bbtnEnd->grab().toImage();
  QTest::mouseRelease(dlg.bbtnEnd, Qt::LeftButton, {}, QPoint(-5, -5)); // outside: no click
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(pressed.pixelColor(0, 0).name(), QColor(150, 100, 20).name());
  EXPECT_EQ(pressed.pixelColor(1, 1).name(), QColor(222, 170, 80).name());
  // The same blend over 31 rows: 72 / 31 gives 2 and 250 - 2 = 248, and 184 / 31 gives 5 and 232 -
  // 5 = 227.
  EXPECT_EQ(pressed.pixelColor(3, 2).name(), QColor(255, 248, 227).name());
}

} // namespace

namespace {

// An update that cannot be written (a full disk, a folder that may not be written) says so with
// the file and the system's reason, and leaves the old file as it was.
TEST_F(MappingDialog, UpdateFailuresSayWhichFileAndWhyAndKeepTheOldFile) {
  using Failure = std::function<std::shared_ptr<void>(bool &active)>;
  // Each case returns an object that keeps its failure in force while it lives. The shared_ptr to
  // void lets one function type hold the two different classes and still destroy each properly.
  const struct {
    const char *reason;
    Failure fail;
  } cases[] = {
      {"File too large",
       [](bool &active) {
         // The limit has to stay below the size of the settings file being written, or the update
         // would succeed and the case would fail.
         auto full = std::make_shared<FileSizeLimit>(1000);
         active = full->active();
         return full;
       }},
      {"Permission denied",
       [](bool &active) {
         auto readOnly = std::make_shared<ReadOnlyFolder>(DataFolder);
         active = readOnly->active();
         return readOnly;
       }},
  };
  for (const auto &c : cases) {
    const QString path = csv("a.csv", "x,y\r\n");
    const QByteArray before = readBytes(SettingsFilePath());
    TFrmInpTri dlg;
    show(dlg);
    FileDialogScript files({path});
    pick(dlg);
    dlg.cmbTriFld[1]->setCurrentIndex(1);
    MessageScript boxes({msgbox::Result::Yes});
    {
      // The inner block confines the failure to the click: it ends before the file is read back,
      // and before the next case writes its own files.
      bool active = false;
      const std::shared_ptr<void> failing = c.fail(active);
      // Stops here if the failure could not be set up; otherwise a normal, successful update would
      // be reported as a wrong message.
      ASSERT_TRUE(active) << c.reason;
      QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
    }
    ASSERT_EQ(boxes.shown().size(), 2) << c.reason;
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("設定更新します。\r\nよろしいですか？"));
    EXPECT_EQ(boxes.shown()[1].text,
              QStringLiteral("更新に失敗しました。\r\nファイル確認後再処理して下さい。\r\n") +
                  SettingsFilePath() + QStringLiteral(": ") + QLatin1String(c.reason));
    EXPECT_EQ(boxes.shown()[1].icon, msgbox::Icon::Warning) << c.reason;
    // Byte for byte the same, so a write that broke off halfway must not have touched the old
    // file.
    EXPECT_EQ(readBytes(SettingsFilePath()), before) << c.reason;
    EXPECT_EQ(CsvName, path) << c.reason;
  }
}

} // namespace

// Next month's file with the same header names keeps the mapping, matched by name; a column the
// new file lacks is named in one message and its items lose it.
TEST_F(MappingDialog, AnotherFileWithAHeaderKeepsTheMappingByName) {
  CsvName = csv("2026-11.csv", "名前,郵便番号,住所1,住所2,部数\r\n山田,1000001,東京都,1-1,2\r\n");
  CsvFld.fill(0);
  CsvFld[1] = 1;
  CsvFld[2] = 2;
  CsvFld[3] = 3;
  CsvFld[4] = 4;
  CsvFsu = 5;
  CsvHead = true;
  // Each case lists the column expected for each item, the copies column and the missing names. In
  // the reordered one, 名前 moves from column 1 to 4, so item 1 becomes 4, and 部数 moves from 5 to 1.
  // In the last, item 4 and the copies box lose 住所2 and 部数 and fall to 0, and the one message
  // names both.
  const struct {
    const char *name, *header;
    std::array<int, 11> items; // 1..10
    int copies;
    QString message;
  } cases[] = {
      {"same header", "名前,郵便番号,住所1,住所2,部数", {0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, 5, {}},
      {"reordered", "部数,住所1,住所2,名前,郵便番号", {0, 4, 5, 2, 3, 0, 0, 0, 0, 0, 0}, 1, {}},
      {"a column gone",
       "郵便番号,名前,電話,住所1",
       {0, 2, 1, 4, 0, 0, 0, 0, 0, 0, 0},
       0,
       QStringLiteral("住所2、部数")},
  };
  // No case clicks the update button, so the globals set above stay as they are and each dialog
  // starts from the same mapping.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString next =
        csv(QStringLiteral("2026-12.csv"), QByteArray(c.header) + "\r\n佐藤,x,y,z,1\r\n");
    TFrmInpTri dlg;
    show(dlg);
    FileDialogScript files({next});
    MessageScript boxes;
    pick(dlg);
    EXPECT_EQ(dlg.edtCsvPath->text(), next);
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(dlg.cmbTriFld[n]->currentIndex(), c.items[n]) << n;
    EXPECT_EQ(dlg.cmbTriSu->currentIndex(), c.copies);
    if (c.message.isEmpty())
      EXPECT_TRUE(boxes.shown().isEmpty());
    else
      EXPECT_EQ(
          boxes.texts(),
          QStringList{QStringLiteral("前のファイルで選択していた列がこのファイルにありません。"
                                     "割り当てを確認して下さい。\r\n") +
                      next + QStringLiteral(": ") + c.message});
  }
}

TEST_F(MappingDialog, AnotherFileWithoutAHeaderStartsAfresh) {
  CsvName = csv("a.csv", "山田,1000001\r\n");
  CsvFld.fill(0);
  // Column 2 also exists in the new file, and its value 1000001 stands there in column 1. The
  // expected 0 therefore rules out both keeping the number and matching by value.
  CsvFld[1] = 2;
  CsvHead = false;
  TFrmInpTri dlg;
  show(dlg);
  FileDialogScript files({csv("b.csv", "1000001,山田\r\n")});
  MessageScript boxes;
  pick(dlg);
  EXPECT_EQ(dlg.cmbTriFld[1]->currentIndex(), 0); // values are no names to match
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MappingDialog, TheLastFiveFilesUsedAreListed) {
  QStringList used;
  for (int i = 1; i <= 7; ++i) {
    // Newest first, as the dialog is expected to list them: after the loop, used holds 7.csv down
    // to 1.csv.
    used.prepend(csv(QStringLiteral("%1.csv").arg(i), "a,b\r\n"));
    TFrmInpTri dlg;
    show(dlg);
    FileDialogScript files({used.first()});
    pick(dlg);
    MessageScript boxes({msgbox::Result::Yes});
    QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  }
  CsvRecent.clear();
  ASSERT_TRUE(ReadSettingsFile()); // the list is kept in the settings file
  // Seven files were used and five are kept, 7.csv to 3.csv; the two oldest have dropped out.
  EXPECT_EQ(CsvRecent, used.mid(0, 5));

  // A file since removed is left out; choosing an entry takes that file as the file button does.
  ASSERT_TRUE(QFile::remove(used[2]));
  TFrmInpTri dlg;
  show(dlg);
  const QList<QAction *> actions = dlg.ssbCsvRecent->menu()->actions();
  QStringList listed;
  for (const QAction *a : actions)
    listed << a->text();
  // used[2] is 5.csv, just removed. The menu closes the gap, so its third action is now used[3],
  // the one triggered below.
  EXPECT_EQ(listed, (QStringList{used[0], used[1], used[3], used[4]}));
  EXPECT_TRUE(dlg.ssbCsvRecent->isEnabled());
  actions[2]->trigger();
  EXPECT_EQ(dlg.edtCsvPath->text(), used[3]);
  EXPECT_EQ(dlg.opdCsv.FileName, used[3]);
  EXPECT_EQ(entries(dlg.cmbTriFld[1]), (QStringList{NoColumn, "a", "b"}));

  // Choosing a file used before moves it to the front, once.
  MessageScript boxes({msgbox::Result::Yes});
  QTest::mouseClick(dlg.bbtnUpdate, Qt::LeftButton);
  // Still five entries: 4.csv moved to the front instead of being added again. The removed 5.csv
  // keeps its place, since only the menu leaves out files that are gone.
  EXPECT_EQ(CsvRecent, (QStringList{used[3], used[0], used[1], used[2], used[4]}));
}

TEST_F(MappingDialog, NoFileUsedYetListsNothing) {
  TFrmInpTri dlg;
  show(dlg);
  EXPECT_FALSE(dlg.ssbCsvRecent->isEnabled());
  // The button has a menu even when there is nothing to list, so it can be read without a null
  // check.
  EXPECT_TRUE(dlg.ssbCsvRecent->menu()->actions().isEmpty());
}

// A file used before that is gone: the dialog starts in its folder, where the user keeps them.
TEST_F(MappingDialog, TheFileDialogStartsInTheFolderOfTheLastFileUsed) {
  // The folder is created but the file is not, so the dialog has a real folder to start in.
  QDir(root.path()).mkdir(QStringLiteral("lists"));
  CsvName = root.filePath(QStringLiteral("lists/gone.csv"));
  CsvRecent = {root.filePath(QStringLiteral("lists/gone.csv"))};
  TFrmInpTri dlg;
  show(dlg);
  EXPECT_EQ(dlg.opdCsv.InitialDir, root.filePath(QStringLiteral("lists")));
}
