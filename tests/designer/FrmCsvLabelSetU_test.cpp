/*
 * Drives the label designer window from opening to closing and checks its controls, its message
 * boxes, the settings globals and the bytes of the files it saves. A typical test writes a CSV,
 * sets globals such as CardFlds or PaperLeft, stores them with SaveLabelSettings(), and then opens
 * the window on them. The MessageScript is created before open(), so it supplies the answers and
 * records the boxes from the first moment on. Globals, the settings file and the setup dialog
 * runner outlive a single window, so tests and loop cases have to set them up or put them back
 * themselves.
 */
#include "designerfixture.h"

#include "controls/NumberEdit.h"
#include "csv/CsvCheck.h"
#include "controls/ShineSpdBtn.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_fake.h"
#include "ui/statusbar.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"
#include "support/filesizelimit.h"
#include "support/messagescript.h"
#include "support/readonlyfolder.h"
#include "support/tempdir.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

TEST_F(DesignerTest, OpensWithStoredSheetAndBoxes) {
  writeCsv(QStringLiteral("東京都,山田太郎\r\n大阪府,鈴木花子\r\n"));
  CardFlds[1].Visible = true;
  CardFlds[1].FontSize = 12;
  CardFlds[2].Visible = true;
  CardFlds[2].Tate = true;
  CardFlds[2].FontName = QStringLiteral("@IPAGothic");
  CardFlds[2].Width = 120;
  CardFlds[2].Alignment = 2;
  // Storing the globals before opening leaves the window and the settings file in agreement from
  // the start.
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes;
  auto w = open();

  EXPECT_EQ(w->stsbMsg->panelText(TFrmBase1::CaptionPanel), QStringLiteral("CSV印刷"));
  // 2 x 6 labels with 10.0 / 8.0 mm margins: 46.2 x 97.0 mm, a card of 367 x 175 pixels.
  EXPECT_EQ(LblHeight, 462);
  // The width follows the same way from an A4 sheet: (2100 - 2 * 80) / 2 = 970 tenths of a
  // millimetre, and 97.0 mm at 96 pixels per inch is 366.6, so 367 pixels.
  EXPECT_EQ(LblWidth, 970);
  EXPECT_EQ(w->pnlCard->size(), QSize(367, 175));
  EXPECT_EQ(w->nedtLblH->text(), QStringLiteral("46.2"));
  EXPECT_EQ(w->nedtLblW->text(), QStringLiteral("97.0"));
  EXPECT_EQ(w->nedtLblUpSp->text(), QStringLiteral("10.0"));
  EXPECT_EQ(w->udLblTateSp->Position(), 0);

  EXPECT_TRUE(w->pbeFld[1]->isVisibleTo(w->pnlCard));
  EXPECT_FALSE(w->pbeFld[3]->isVisibleTo(w->pnlCard));
  EXPECT_TRUE(w->ssbFld[1]->Down());
  EXPECT_TRUE(w->ssbFld[2]->Down());
  EXPECT_FALSE(w->ssbFld[3]->Down());
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("東京都"));
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎"));
  // The vertical box keeps its stored length as height; its thickness follows the font.
  EXPECT_TRUE(w->pbeFld[2]->Tate());
  EXPECT_EQ(w->pbeFld[2]->height(), 120);
  // The escapement counts tenths of a degree: 2700 is text turned by 270 degrees, for the stored
  // font name with its leading @.
  EXPECT_EQ(w->pbeFld[2]->Font.escapement, 2700);
  EXPECT_EQ(w->pbeFld[2]->Alignment(), TAlignment::taRightJustify);
  EXPECT_GT(w->pbeFld[2]->width(), 10);

  // The first visible box is selected and shown in the tools.
  EXPECT_EQ(w->FActObj, w->pbeFld[1]);
  EXPECT_EQ(w->pbeFld[1]->LineColor, QColor(0, 0, 255));
  EXPECT_EQ(w->lblFld->text(), QStringLiteral("項目１"));
  EXPECT_EQ(w->cmbFontSize->currentText(), QStringLiteral("12"));
  EXPECT_TRUE(w->cmbFldFont->isEnabled());

  EXPECT_EQ(w->lblPrinterName->text(), QStringLiteral("Office"));
  EXPECT_EQ(w->lblPaperH->text(), QStringLiteral("297.0"));
  EXPECT_EQ(w->lblPaperW->text(), QStringLiteral("210.0"));
  // Opening on a valid layout and a readable CSV must not raise any message.
  EXPECT_TRUE(boxes.shown().isEmpty());

  // Neither the folder nor the picture is checked, so failing to write the screenshot does not
  // fail the test.
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  w->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/designer.png"));
}

TEST_F(DesignerTest, StoredAlignmentOutOfRangeKeepsTheInitialOne) {
  writeCsv(QStringLiteral("a\r\n"));
  // The stored 2 stands for right-justified in the test above, so 3 lies just past the valid
  // values. Two boxes are used because their initial alignments differ: box 1 is centred, box 6
  // left-justified.
  CardFlds[1].Alignment = 3;
  CardFlds[6].Alignment = 3;
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(w->pbeFld[1]->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(w->pbeFld[6]->Alignment(), TAlignment::taLeftJustify);
}

TEST_F(DesignerTest, BrowsingButtons) {
  struct Case {
    QString csv;
    QString fsu; // copies of the first record
    qint64 count;
  } cases[] = {
      {QString(), QString(), 0},
      {QStringLiteral("a,1\r\n"), QString(), 1},
      {QStringLiteral("a,1\r\nb,1\r\n"), QString(), 2},
      {QStringLiteral("a,3\r\n"), QStringLiteral("2"), 3},
      {QStringLiteral("a,0\r\n"), QStringLiteral("2"), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.csv.toStdString());
    writeCsv(c.csv);
    // The number is the CSV column holding the copies: with column 2, "a,3" is listed three times
    // and "a,0" not at all. An empty entry becomes -1, no such column, and each line then counts
    // once.
    CsvFsu = c.fsu.isEmpty() ? -1 : c.fsu.toInt();
    MessageScript boxes;
    auto w = open();
    ASSERT_EQ(w->FstrlCsv.count(), c.count);
    // Reads the buttons anew at each call, in the order first, prior, next, last, so the same
    // lambda serves before and after browsing.
    const auto enabled = [&] {
      return QList<bool>{w->ssbCsvFirst->isEnabled(), w->ssbCsvPrior->isEnabled(),
                         w->ssbCsvNext->isEnabled(), w->ssbCsvLast->isEnabled()};
    };
    if (c.count <= 1) {
      EXPECT_EQ(enabled(), (QList<bool>{false, false, false, false}));
      // With no record to show, the box holds a single space rather than an empty text.
      EXPECT_EQ(w->pbeFld[1]->Moji, c.count == 0 ? QStringLiteral(" ") : QStringLiteral("a"));
    } else {
      EXPECT_EQ(enabled(), (QList<bool>{false, false, true, true}));
      QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
      EXPECT_EQ(w->FRecPos, 1);
      // With two records the click on Next has already reached the end, so this one must leave the
      // position at 1; with three it moves from 1 to 2.
      QTest::mouseClick(w->ssbCsvLast, Qt::LeftButton);
      EXPECT_EQ(w->FRecPos, c.count - 1);
      EXPECT_EQ(enabled(), (QList<bool>{true, true, false, false}));
      // Three copies of one line still show "a" at the last position, while two separate lines
      // show the second one's text.
      EXPECT_EQ(w->pbeFld[1]->Moji, c.count == 2 ? QStringLiteral("b") : QStringLiteral("a"));
      QTest::mouseClick(w->ssbCsvFirst, Qt::LeftButton);
      EXPECT_EQ(w->FRecPos, 0);
    }
  }
}

TEST_F(DesignerTest, GeometryChanges) {
  writeCsv(QStringLiteral("a\r\n"));
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes;
  auto w = open();
  const QString refused = QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。");

  // 6 -> 7 rows: Trunc(2770 / 7 + 0.5) = 396.
  w->udLblRow->click(TUpDown::Button::Up);
  EXPECT_EQ(w->udLblRow->Position(), 7);
  EXPECT_EQ(LblHeight, 396);
  EXPECT_EQ(w->nedtLblH->text(), QStringLiteral("39.6"));
  EXPECT_EQ(w->pnlCard->height(), 150);

  // The top margin ends at 50.0 mm: a click at the limit keeps it and the sizes.
  for (int i = 0; i < 400; ++i)
    w->udLblUpSp->click(TUpDown::Button::Up);
  // Each click is a tenth of a millimetre, so 400 clicks take the margin from 100 to 500.
  EXPECT_EQ(w->udLblUpSp->Position(), 500);
  w->udLblUpSp->click(TUpDown::Button::Up);
  EXPECT_EQ(w->udLblUpSp->Position(), 500);
  EXPECT_EQ(w->nedtLblUpSp->text(), QStringLiteral("50.0"));
  EXPECT_EQ(LblHeight, 339); // Trunc((2970 - 600) / 7 + 0.5)
  for (int i = 0; i < 400; ++i)
    w->udLblUpSp->click(TUpDown::Button::Down);
  ASSERT_EQ(w->udLblUpSp->Position(), 100);
  // The height is back at exactly 396, so going through 400 smaller sizes and back has left no
  // rounding behind.
  EXPECT_EQ(LblHeight, 396);

  // All boxes of the default file are 80 x ... and invisible: only the floor of 50 applies.
  // 14 rows with a 10.0 mm gap give 105: accepted without tall boxes.
  for (int i = 0; i < 7; ++i)
    w->udLblRow->click(TUpDown::Button::Up);
  ASSERT_EQ(w->udLblRow->Position(), 14);
  for (int i = 0; i < 100; ++i)
    w->udLblTateSp->click(TUpDown::Button::Up);
  EXPECT_EQ(w->udLblTateSp->Position(), 100);
  // 13 gaps lie between 14 rows: (2770 - 13 * 100) / 14 = 105.
  EXPECT_EQ(LblHeight, 105);
  EXPECT_TRUE(boxes.shown().isEmpty());

  // A visible vertical box of 150 pixels refuses a lower label height.
  w->pbeFld[2]->setVisible(true);
  // Placing the box directly raises no message although its 150 is already above the label height
  // of 105. The check comes with the next geometry change, where a gap of 101 would give
  // Trunc((2770 - 13 * 101) / 14 + 0.5) = 104.
  w->pbeFld[2]->setGeometry(10, 0, 20, 150);
  const int card = w->pnlCard->height();
  w->udLblTateSp->click(TUpDown::Button::Up);
  EXPECT_EQ(w->udLblTateSp->Position(), 100);
  EXPECT_EQ(LblHeight, 105);
  EXPECT_EQ(w->pnlCard->height(), card);
  // A refused click gives exactly one message and puts back the position, the label height and the
  // card together.
  ASSERT_EQ(boxes.texts(), QStringList{refused});
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Information);
}

TEST_F(DesignerTest, FewerRowsPullTheStartRowAndBoxesBack) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  // Start at row 6 of 6.
  for (int i = 0; i < 5; ++i)
    w->udSRow->click(TUpDown::Button::Up);
  ASSERT_EQ(w->udSRow->Position(), 6);
  w->udSRow->click(TUpDown::Button::Up); // beyond the 6 rows: refused
  EXPECT_EQ(w->udSRow->Position(), 6);
  w->udLblRow->click(TUpDown::Button::Down);
  w->udLblRow->click(TUpDown::Button::Down);
  // Going from 6 to 4 rows lowers the limit of the start row, and the position of 6 has to follow
  // it down, in the edit as well.
  EXPECT_EQ(w->udSRow->Position(), 4);
  EXPECT_EQ(w->udSRow->Max(), 4);
  EXPECT_EQ(w->nedtSRow->text(), QStringLiteral("4"));

  // More columns: a narrower card pulls a box at its right edge back onto it.
  w->pbeFld[1]->setGeometry(300, 10, 60, 20);
  w->udLblCol->click(TUpDown::Button::Up); // 3 columns: 647 tenth-mm, a card 245 wide
  EXPECT_EQ(LblWidth, 647);
  EXPECT_EQ(w->pnlCard->width(), 245);
  // The box is shifted, not shrunk: 245 - 60 = 185, with its top and size unchanged.
  EXPECT_EQ(w->pbeFld[1]->geometry(), QRect(185, 10, 60, 20));
  // Start column beyond the columns is refused.
  for (int i = 0; i < 5; ++i)
    w->udSCol->click(TUpDown::Button::Up);
  EXPECT_EQ(w->udSCol->Position(), 3);
}

TEST_F(DesignerTest, CloseQuestionAnswers) {
  writeCsv(QStringLiteral("a\r\n"));
  // These bytes are the reference for the first window, which is closed without saving.
  const QByteArray before = readBytes(SettingsFilePath());
  {
    MessageScript boxes({msgbox::Result::Cancel});
    auto w = open();
    // Some change is needed here, as closing an unchanged window asks nothing.
    w->spbOfsetRight->Click();
    w->close();
    // Cancel keeps the window open with its change, so the same window can be closed again below
    // with another answer.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("設定情報を保存しますか？")});
    EXPECT_EQ(boxes.shown()[0].buttons, msgbox::Buttons::YesNoCancel);
    boxes.answer(msgbox::Result::No);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(readBytes(SettingsFilePath()), before); // not even the offsets
  }
  {
    MessageScript boxes({msgbox::Result::Yes});
    auto w = open();
    w->spbOfsetRight->Click();
    w->spbOfsetUp->Click();
    w->spbOfsetUp->Click();
    w->udLblCol->click(TUpDown::Button::Up);
    w->close();
    // The question is the one box given an answer in the script; the notice of success follows it.
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定情報を保存しますか？"),
                                          QStringLiteral("正常に保存されました。")}));
  }
  // Reading the file again replaces the globals, so the values below come from the disk and not
  // from what the window left in memory.
  ASSERT_TRUE(ReadSettingsFile());
  // One click to the right gives 0.1, which also shows that the offset discarded with the first
  // window did not carry over to the second.
  EXPECT_DOUBLE_EQ(PaperLeft, 0.1);
  EXPECT_DOUBLE_EQ(PaperTop, -0.2);
  EXPECT_EQ(LabelCol, 3);
  EXPECT_EQ(LabelTateSp, 0);
}

// The question on closing comes only when a save would change the file: a change undone again
// asks nothing; a stored value the opening had to hold within its control counts as a change.
TEST_F(DesignerTest, CloseAsksOnlyWhenSomethingDiffersFromTheFile) {
  writeCsv(QStringLiteral("a,b\r\n"));
  using Window = TFrmCsvLabelSet;
  const struct {
    const char *name;
    std::function<void()> store; // changes to the stored settings before opening
    std::function<void(Window &)> act;
    // Whether closing has to ask; the answer is No in either case, so the file must stay the same.
    bool asks;
  } cases[] = {
      {"nothing done", [] {}, [](Window &) {}, false},
      {"visible, vertical and bold items, offsets, another sheet",
       [] {
         CardFlds[1] = {
             QStringLiteral("@ＭＳ 明朝"), 14, true, true, false, true, 2, 5, 30, 120, true};
         CardFlds[2] = {
             QStringLiteral("IPAGothic"), 9, false, false, true, false, 1, 40, 8, 200, true};
         // A value such as -2.3 has no exact binary form. Its way through the file and the
         // controls must still compare as unchanged, or merely opening and closing would ask.
         PaperLeft = -2.3;
         PaperTop = 1.5;
         LabelCol = 3;
         LabelTateSp = 20;
       },
       [](Window &) {}, false},
      {"a record browsed and a box selected",
       [] { CardFlds[1].Visible = CardFlds[2].Visible = true; },
       [](Window &w) {
         // The record position and the selected box belong to the view and not to the stored
         // layout, so they do not count as a change.
         w.ssbCsvLast->Click();
         w.selectBox(w.pbeFld[2]);
       },
       false},
      {"a change undone", [] {},
       [](Window &w) {
         // The narrower card of three columns is passed through and left again; the sizes must
         // return to the stored ones exactly for the question to stay away.
         w.udLblCol->click(TUpDown::Button::Up);
         w.udLblCol->click(TUpDown::Button::Down);
         w.spbOfsetRight->Click();
         w.spbOfsetLeft->Click();
       },
       false},
      {"an offset", [] {}, [](Window &w) { w.spbOfsetDown->Click(); }, true},
      {"the sheet", [] {}, [](Window &w) { w.udLblRow->click(TUpDown::Button::Up); }, true},
      {"a box moved", [] { CardFlds[1].Visible = true; },
       [](Window &w) { w.pbeFld[1]->move(w.pbeFld[1]->x() + 1, w.pbeFld[1]->y()); }, true},
      {"a count held within its range", [] { LabelCol = 100; }, [](Window &) {}, true},
      {"an item's 必須 tick", [] { CardFlds[1].Visible = true; },
       [](Window &w) { w.pbeFld[1]->Required = true; }, true},
  };
  for (const auto &c : cases) {
    // Each case starts from a default file and freshly read globals, so the changes stored by one
    // case do not reach the next.
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    // The CSV path and its columns are set after the read, which could otherwise overwrite them,
    // and before the case stores its own changes.
    CsvName = csvPath;
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    c.store();
    ASSERT_TRUE(SaveLabelSettings());
    // Taken after the case's own save, so this is the file the window opens on.
    const QByteArray before = readBytes(SettingsFilePath());
    MessageScript boxes({msgbox::Result::No});
    auto w = open();
    c.act(*w);
    w->close();
    EXPECT_FALSE(w->isVisible()) << c.name;
    EXPECT_EQ(boxes.texts(),
              c.asks ? QStringList{QStringLiteral("設定情報を保存しますか？")} : QStringList{})
        << c.name;
    EXPECT_EQ(readBytes(SettingsFilePath()), before) << c.name;
  }
}

TEST_F(DesignerTest, CloseWithAFailedSaveWarnsAndClosesWithTheValuesKept) {
  writeCsv(QStringLiteral("a\r\n"));
  const QByteArray before = readBytes(SettingsFilePath());
  // The file must be far larger than the 64 bytes allowed below, so that writing it is certain to
  // hit the limit.
  ASSERT_GT(before.size(), 1000);
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  w->spbOfsetRight->Click();
  w->udLblCol->click(TUpDown::Button::Up);
  {
    FileSizeLimit full(64); // the new copy of the settings file cannot be written
    ASSERT_TRUE(full.active());
    // The limit covers just the closing; it ends with this block, before the files are compared.
    w->close();
  }
  // A failed save does not hold the window open, unlike the answer Cancel.
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(boxes.shown().size(), 2);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("設定情報を保存しますか？"));
  EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("保存に失敗しました。\r\n") + SettingsFilePath() +
                                       QStringLiteral(": File too large"));
  EXPECT_EQ(boxes.shown()[1].icon, msgbox::Icon::Warning);
  EXPECT_EQ(boxes.shown()[1].buttons, msgbox::Buttons::Ok);
  EXPECT_EQ(readBytes(SettingsFilePath()), before);
  // The globals hold what the window showed.
  EXPECT_DOUBLE_EQ(PaperLeft, 0.1);
  EXPECT_EQ(LabelCol, 3);
}

TEST_F(DesignerTest, SaveInAReadOnlyFolderSaysWhichFileAndWhy) {
  writeCsv(QStringLiteral("a\r\n"));
  const QByteArray before = readBytes(SettingsFilePath());
  MessageScript boxes({msgbox::Result::Yes});
  auto w = open();
  w->udLblCol->click(TUpDown::Button::Up);
  {
    ReadOnlyFolder readOnly(DataFolder);
    // Without a folder that really refuses writing, the save could succeed and the checks below
    // would fail for a misleading reason.
    ASSERT_TRUE(readOnly.active());
    w->close();
  }
  EXPECT_EQ(boxes.texts(),
            (QStringList{QStringLiteral("設定情報を保存しますか？"),
                         QStringLiteral("保存に失敗しました。\r\n") + SettingsFilePath() +
                             QStringLiteral(": Permission denied")}));
  // The old file survives whole, and the new column count stays available in the global although
  // it did not reach the disk.
  EXPECT_EQ(readBytes(SettingsFilePath()), before);
  EXPECT_EQ(LabelCol, 3);
}

TEST_F(DesignerTest, OffsetsStopAtTenMillimetres) {
  writeCsv(QStringLiteral("a\r\n"));
  PaperLeft = 9.9;
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("9.9"));
  // The first click reaches 10.0 from the stored 9.9; the second one must be held there.
  w->spbOfsetRight->Click();
  w->spbOfsetRight->Click();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("10.0"));
  // From 10.0 down to -10.0 is 200 steps of 0.1, so the last of the 201 clicks tests the lower
  // limit.
  for (int i = 0; i < 201; ++i)
    w->spbOfsetLeft->Click();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("-10.0"));
}

TEST_F(DesignerTest, PrinterButtonTakesTheDialogChoice) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  // Stands in for the setup dialog: it turns the paper and returns true, as if the user had
  // accepted.
  TplSetPrinter::setSetupDialogRunner([](TplSetPrinter *p) {
    p->setOrientation(poLandscape);
    return true;
  });
  QTest::mouseClick(w->ssbPrint, Qt::LeftButton);
  // The runner is set on the class and not on one object, so it has to be cleared or later tests
  // would get it too.
  TplSetPrinter::setSetupDialogRunner({});
  EXPECT_EQ(w->lblPaperH->text(), QStringLiteral("210.0"));
  EXPECT_EQ(w->lblPaperW->text(), QStringLiteral("297.0"));
  // Accepting the dialog also writes the printer choice to its own file, without waiting for the
  // window to close.
  EXPECT_TRUE(QFile::exists(DataFolder + QStringLiteral("Zetrax.plv")));
}

// Opened after the check, the designer lists the lines the check read and does not read the
// file again (here it is gone by then).
TEST_F(DesignerTest, OpensOnTheLinesTheCheckRead) {
  CsvHead = true;
  writeCsv(QStringLiteral("氏名,住所\r\n佐藤,東京\r\n鈴木,大阪\r\n"));
  TCsvLines lines;
  ASSERT_TRUE(CheckCsvSettings(nullptr, &lines));
  // The checked lines still include the heading; the window leaves it out and lists the two
  // records after it.
  ASSERT_EQ(lines.count(), 3);
  ASSERT_TRUE(QFile::remove(csvPath));
  // Built by hand instead of with open(), because the lines have to be handed over between
  // construction and show().
  auto w = std::make_unique<TFrmCsvLabelSet>();
  w->useCheckedLines(std::move(lines));
  w->show();
  EXPECT_FALSE(w->openingFailed());
  ASSERT_EQ(w->FstrlCsv.count(), 2);
  EXPECT_EQ(w->FstrlCsv.at(0), QStringLiteral("佐藤,東京"));
  EXPECT_EQ(w->FstrlCsv.at(1), QStringLiteral("鈴木,大阪"));
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("佐藤"));
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("東京"));
}

TEST_F(DesignerTest, UnreadableCsvStopsTheOpening) {
  // Opens, but every read fails, for root too.
  CsvName = QStringLiteral("/proc/self/mem");
  MessageScript boxes;
  auto w = open();
  EXPECT_TRUE(w->openingFailed());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(
      boxes.shown()[0].text,
      QStringLiteral("CSVファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") +
          CsvName + QStringLiteral(": Input/output error"));
  // The window may close after open() has returned, so the event loop has to run until it is
  // hidden.
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w->isVisible(); })); // closed without asking to save
  EXPECT_EQ(boxes.shown().size(), 1);
}

// Ten clicks on the record button, 0.25 to 1 s apart without moving the pointer, as the window
// system reports them: presses less than a double-click interval after the last one arrive as
// double clicks, and every one of them is a press.
TEST_F(DesignerTest, EveryRepeatedClickAdvancesTheRecord) {
  QString csv;
  // Twenty records leave room for ten steps, so the end of the list cannot hide a click too many.
  for (int i = 0; i < 20; ++i)
    csv += QStringLiteral("r%1,1\r\n").arg(i);
  writeCsv(csv);
  MessageScript boxes;
  auto w = open();
  // The window must be on the screen before its window handle and global coordinates can be used
  // for raw mouse events.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  QWindow *window = w->windowHandle();
  const QPoint local = w->ssbCsvNext->mapTo(w.get(), QPoint(10, 10));
  const QPoint global = w->mapToGlobal(local);
  // Starting 10 seconds after the last simulated click keeps the first press from pairing with it
  // as a double click.
  int time = QTest::lastMouseTimestamp + 10000;
  int doubles = 0;
  QObject::connect(w->ssbCsvNext, &TShineSpeedButton::OnDblClick, [&] { ++doubles; });
  // Each gap is added after its click, so the times are simulated without waiting and the last 400
  // does not separate two presses.
  for (int gap : {250, 300, 600, 250, 1000, 350, 250, 700, 300, 400}) {
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, {}, time);
    // The release comes 80 ms after its press and reports no button held any more.
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, {}, time + 80);
    QCoreApplication::processEvents();
    time += gap;
  }
  // Moves the test clock past the times used here, so that later simulated clicks do not get
  // earlier timestamps.
  QTest::lastMouseTimestamp = time + 1000;
  EXPECT_EQ(w->FRecPos, 10);
  // A lower bound and not an exact count, as the double-click interval depends on the platform.
  EXPECT_GE(doubles, 2); // the sequence did hold double clicks
}

// The designer's speed buttons and picture buttons are decorated; a latched item button shows
// the pressed colours: a shadow top left inside the outline and a deeper gradient.
TEST_F(DesignerTest, ButtonsAreDecorated) {
  writeCsv(QStringLiteral("a,b\r\n"));
  CardFlds[1].Visible = true;
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes;
  auto w = open();
  ASSERT_TRUE(w->ssbFld[1]->Down());
  const QImage down = w->ssbFld[1]->grab().toImage();
  // The pixels sampled below are tied to this size: (50, 24) lies one pixel inside the bottom
  // right corner of 52 x 26.
  ASSERT_EQ(down.size(), QSize(52, 26));
  EXPECT_EQ(down.pixelColor(1, 1).name(), QColor(190, 130, 40).name());
  EXPECT_EQ(down.pixelColor(50, 24).name(), QColor(255, 244, 220).name());
  // Row 2 of 26 from (246, 190, 100) to (255, 236, 190): + 18 / 26, 92 / 26, 180 / 26.
  EXPECT_EQ(down.pixelColor(4, 2).name(), QColor(246, 193, 106).name());
  // The printer button while hot: the warm colours inside their dark outline.
  w->ssbPrint->set_ButtonState(_sbsActiveUp);
  const QImage hot = w->ssbPrint->grab().toImage();
  w->ssbPrint->set_ButtonState(_sbsUp);
  EXPECT_EQ(hot.pixelColor(0, 0).name(), QColor(150, 100, 20).name());
  EXPECT_EQ(hot.pixelColor(3, 2).name(), QColor(255, 247, 225).name());
}

// A full disk when the designer saves: the user is told, and both files keep their old bytes.
TEST_F(DesignerTest, SavesOnAFullDiskAreReportedAndKeepTheOldFiles) {
  writeCsv(QStringLiteral("a\r\n"));
  const QString plv = DataFolder + QStringLiteral("Zetrax.plv");
  // Any valid content would do as the old choice; it has to exist beforehand to show that the
  // failed save leaves it alone.
  const QByteArray oldChoice = TplSetPrinter().SaveToStream();
  ASSERT_TRUE(writeBytes(plv, oldChoice));
  const QByteArray settings = readBytes(SettingsFilePath());
  MessageScript boxes;
  auto w = open();
  // Gives the closing something to save, so that the second failure is reached as well.
  w->spbOfsetRight->Click();
  // Accepts the dialog without changing anything, which is enough to start the save of the printer
  // choice.
  TplSetPrinter::setSetupDialogRunner([](TplSetPrinter *) { return true; });
  {
    FileSizeLimit full(100);
    ASSERT_TRUE(full.active());
    QTest::mouseClick(w->ssbPrint, Qt::LeftButton);
    boxes.answer(msgbox::Result::Yes); // to the question on closing
    w->close();
  }
  TplSetPrinter::setSetupDialogRunner({});
  EXPECT_EQ(boxes.texts(),
            (QStringList{QStringLiteral("プリンタ設定の保存に失敗しました。\r\n") + plv +
                             QStringLiteral(": File too large"),
                         QStringLiteral("設定情報を保存しますか？"),
                         QStringLiteral("保存に失敗しました。\r\n") + SettingsFilePath() +
                             QStringLiteral(": File too large")}));
  // Box 1 is the question on closing; the two failures around it are both warnings.
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(boxes.shown()[2].icon, msgbox::Icon::Warning);
  EXPECT_EQ(readBytes(plv), oldChoice);
  EXPECT_EQ(readBytes(SettingsFilePath()), settings);
}
