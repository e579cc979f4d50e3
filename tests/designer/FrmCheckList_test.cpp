// The check before printing as the user meets it: the designer's button and list window, the
// jump to a record, the CSV export, the offer before the print confirmation, and the headless
// `zettora-print --check` with its output and exit status.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "designer/FrmCheckListU.h"
#include "label/PrintCommand.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

class CheckTest : public DesignerTest {
protected:
  MessageScript boxes;

  // Columns: name, address, copies. Items 1 (name) and 2 (address) across in IPAGothic 10 pt,
  // 100 card pixels wide: 265 + 1 tenth-millimetres, room for 7 full-width characters of one em
  // (35) each, not for 8.
  void writeJob(const QString &csv) {
    writeCsv(csv);
    CsvFsu = 3;
    CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 0, 0, 100, true};
    CardFlds[2] = {
        QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 40, 0, 100, true};
    for (int n = 3; n <= CardFldCount; ++n)
      CardFlds[n].Visible = false;
    ASSERT_TRUE(SaveLabelSettings());
    ASSERT_TRUE(SaveCsvSettings());
  }

  static QString problems() {
    return QStringLiteral("山田,東京,2\r\n"
                          "寿限無寿限無五劫の,東京,1\r\n"
                          "佐藤,,1\r\n"
                          "鈴木,大阪,0\r\n"
                          "高橋,名古屋,x\r\n");
  }

  static QStringList row(const QTableWidget *t, int r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c)
      cells << t->item(r, c)->text();
    return cells;
  }

  static void doubleClickRow(QTableWidget *t, int r) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t->window()));
    const QRect cell = t->visualItemRect(t->item(r, 0));
    // A double-click is the second press of a click.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(CheckTest, TheButtonListsEveryFindingAndTheJumpShowsTheRecord) {
  writeJob(problems());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  EXPECT_TRUE(w->FCheckList->isVisible());
  EXPECT_EQ(w->FCheckList->windowTitle(), QStringLiteral("印刷前チェック"));
  QTableWidget *t = w->FCheckList->grdList;
  // By kind: the copies first, then what does not fit. The empty address on line 3 is optional
  // and no finding.
  ASSERT_EQ(t->rowCount(), 3);
  EXPECT_EQ(row(t, 0), (QStringList{"4", QStringLiteral("部数"), QStringLiteral("部数0以下"), "0", "", ""}));
  EXPECT_EQ(row(t, 1), (QStringList{"5", QStringLiteral("部数"), QStringLiteral("部数が不正"), "x", "", ""}));
  EXPECT_EQ(row(t, 2), (QStringList{"2", QStringLiteral("項目１"), QStringLiteral("はみ出し"),
                                    QStringLiteral("寿限無寿限無五劫の"), "", ""}));

  // Line 1 prints twice, so line 2 is the third label.
  doubleClickRow(t, 2);
  EXPECT_EQ(w->FRecPos, 2);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("寿限無寿限無五劫の"));
  EXPECT_EQ(w->FActObj, w->pbeFld[1]);
  EXPECT_FALSE(w->lblCardNote->isVisible());
  // Line 5 counts as one copy and is the fifth label (line 4 prints none).
  doubleClickRow(t, 1);
  EXPECT_EQ(w->FRecPos, 4);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("高橋"));
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(CheckTest, ARecordThatPrintsNoLabelIsShownWithANote) {
  writeJob(problems());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  QTableWidget *t = w->FCheckList->grdList;
  ASSERT_EQ(t->item(0, TFrmCheckList::ColProblem)->text(), QStringLiteral("部数0以下"));
  doubleClickRow(t, 0);
  // Line 4 (鈴木, copies 0) is on the card although no label of it is printed, and the card
  // says so.
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("鈴木"));
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("大阪"));
  EXPECT_TRUE(w->lblCardNote->isVisible());
  EXPECT_EQ(w->lblCardNote->text(),
            QStringLiteral("4 行目のデータは部数が0以下のため印刷されません。"));
  // Browsing goes on from there, back among the labels, and the note goes: 次 shows the label
  // after the line (line 5, the fifth label), 前 the one before it (line 3, the fourth).
  EXPECT_TRUE(w->ssbCsvNext->isEnabled());
  EXPECT_TRUE(w->ssbCsvPrior->isEnabled());
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  EXPECT_FALSE(w->lblCardNote->isVisible());
  EXPECT_EQ(w->FRecPos, 4);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("高橋"));
  doubleClickRow(t, 0);
  EXPECT_TRUE(w->lblCardNote->isVisible());
  QTest::mouseClick(w->ssbCsvPrior, Qt::LeftButton);
  EXPECT_FALSE(w->lblCardNote->isVisible());
  EXPECT_EQ(w->FRecPos, 3);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("佐藤"));
  EXPECT_TRUE(boxes.texts().isEmpty());
}

// Kinds with their counts on the left, which filter the list; a click on a column's header
// sorts by that column, the line by its number.
TEST_F(CheckTest, TheListGroupsByKindSortsByAnyColumnAndFilters) {
  QString csv = QStringLiteral("山田,東京,1\r\n");                  // 1
  for (int i = 2; i <= 9; ++i)
    csv += QStringLiteral("佐藤,東京,1\r\n");                       // 2..9
  csv += QStringLiteral("鈴木,大阪,0\r\n");                         // 10
  csv += QStringLiteral("寿限無寿限無五劫の,東京,1\r\n");           // 11
  csv += QStringLiteral("高橋,名古屋,x\r\n");                       // 12
  csv += QStringLiteral("伊藤,大阪府大阪市北区梅田,-1\r\n");        // 13
  csv += QStringLiteral("田中,大阪府大阪市北区梅田,1\r\n");         // 14
  csv += QStringLiteral(",,1\r\n");                                 // 15
  writeJob(csv);
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  TFrmCheckList *list = w->FCheckList;
  QTableWidget *t = list->grdList;
  QStringList kinds;
  for (int r = 0; r < list->lstKinds->count(); ++r)
    kinds << list->lstKinds->item(r)->text();
  EXPECT_EQ(kinds, (QStringList{QStringLiteral("すべて 6件"), QStringLiteral("全項目空欄 1件"),
                                QStringLiteral("部数0以下 2件"), QStringLiteral("部数が不正 1件"),
                                QStringLiteral("はみ出し 2件")}));
  const auto column = [t](int c) {
    QStringList cells;
    for (int r = 0; r < t->rowCount(); ++r)
      if (!t->isRowHidden(r))
        cells << t->item(r, c)->text();
    return cells;
  };
  EXPECT_EQ(column(TFrmCheckList::ColLine), (QStringList{"15", "10", "13", "12", "11", "14"}));

  // Sorted by the line: 10 after 9 is numeric, not 10 before 2.
  QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(t->horizontalHeader()->sectionViewportPosition(TFrmCheckList::ColLine) + 5, 5));
  EXPECT_EQ(column(TFrmCheckList::ColLine), (QStringList{"10", "11", "12", "13", "14", "15"}));
  // The other way round, as a second click on the header asks.
  t->horizontalHeader()->setSortIndicator(TFrmCheckList::ColLine, Qt::DescendingOrder);
  EXPECT_EQ(column(TFrmCheckList::ColLine), (QStringList{"15", "14", "13", "12", "11", "10"}));
  // By the item, in the locale's collation: the record without an item first, the three
  // copies findings together, item 1 before item 2.
  t->sortItems(TFrmCheckList::ColItem, Qt::AscendingOrder);
  const QStringList items = column(TFrmCheckList::ColItem);
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[0], QString());
  const qsizetype copies = items.indexOf(QStringLiteral("部数"));
  EXPECT_EQ(items.mid(copies, 3), QStringList(3, QStringLiteral("部数")));
  EXPECT_LT(items.indexOf(QStringLiteral("項目１")), items.indexOf(QStringLiteral("項目２")));
  // Back by kind, the other way round: the kinds' order, not their names'; rows of one kind
  // keep the order they had (the sort is stable).
  t->sortItems(TFrmCheckList::ColProblem, Qt::DescendingOrder);
  EXPECT_EQ(column(TFrmCheckList::ColLine), (QStringList{"11", "14", "12", "13", "10", "15"}));

  // The kind 部数0以下 alone; a double-click still finds the finding of its row.
  list->lstKinds->setCurrentRow(2);
  EXPECT_EQ(column(TFrmCheckList::ColProblem),
            (QStringList{QStringLiteral("部数0以下"), QStringLiteral("部数0以下")}));
  EXPECT_EQ(column(TFrmCheckList::ColLine).size(), 2);
  list->lstKinds->setCurrentRow(0);
  EXPECT_EQ(column(TFrmCheckList::ColLine).size(), 6);
  for (int r = 0; r < t->rowCount(); ++r)
    EXPECT_EQ(QString::number(list->findingAt(r).line), t->item(r, TFrmCheckList::ColLine)->text());
}

TEST_F(CheckTest, ACleanFileGivesAnEmptyList) {
  writeJob(QStringLiteral("山田,東京,1\r\n佐藤花子,大阪市北区,3\r\n"));
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  EXPECT_EQ(w->FCheckList->grdList->rowCount(), 0);
  EXPECT_EQ(w->FCheckList->lblCount->text(), QStringLiteral("問題は見つかりませんでした。"));
  EXPECT_FALSE(w->FCheckList->bbtnSave->isEnabled());
}

TEST_F(CheckTest, TheListSavesAsCsvWithByteOrderMark) {
  writeJob(problems());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  const QString path = root.filePath(QStringLiteral("list.csv"));
  TFrmCheckList::setPathAsker([path](const QString &suggested) {
    // The save starts in the data folder, beside the settings.
    EXPECT_EQ(suggested, DataFolder + QStringLiteral("印刷前チェック.csv"));
    EXPECT_FALSE(DataFolder.isEmpty());
    return path;
  });
  QTest::mouseClick(w->FCheckList->bbtnSave, Qt::LeftButton);
  TFrmCheckList::setPathAsker({});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            QByteArray("\xEF\xBB\xBF") +
                QStringLiteral("\"行\",\"項目\",\"問題\",\"内容\",\"参考\"\r\n"
                               "\"4\",\"部数\",\"部数0以下\",\"0\",\"\"\r\n"
                               "\"5\",\"部数\",\"部数が不正\",\"x\",\"\"\r\n"
                               "\"2\",\"項目１\",\"はみ出し\",\"寿限無寿限無五劫の\",\"\"\r\n")
                    .toUtf8());
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(CheckTest, AFailedSaveIsSaid) {
  writeJob(problems());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  const QString path = root.filePath(QStringLiteral("missing/list.csv"));
  TFrmCheckList::setPathAsker([path](const QString &) { return path; });
  QTest::mouseClick(w->FCheckList->bbtnSave, Qt::LeftButton);
  TFrmCheckList::setPathAsker({});
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts()[0].startsWith(
      QStringLiteral("チェック結果を保存できませんでした。\r\n") + path + QStringLiteral("\r\n")));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CheckTest, PrintingOffersTheListFirstWhenTheCheckFindsSomething) {
  writeJob(problems());
  auto w = open();
  boxes.answer(msgbox::Result::Yes);
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("印刷前チェックで 3 件の問題が見つかりました。\r\n"
                                       "（部数0以下 1件、部数が不正 1件、はみ出し 1件）\r\n"
                                       "一覧を表示しますか？（いいえで印刷に進みます）")});
  ASSERT_NE(w->FCheckList.data(), nullptr);
  EXPECT_EQ(w->FCheckList->grdList->rowCount(), 3);
}

TEST_F(CheckTest, DecliningTheListGoesOnToThePrintConfirmation) {
  writeJob(problems());
  auto w = open();
  boxes.answer(msgbox::Result::No);
  boxes.answer(msgbox::Result::No); // the print confirmation: do not print
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  ASSERT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(boxes.texts()[1], QStringLiteral("印刷します。\r\nよろしいですか？"));
  EXPECT_EQ(w->FCheckList.data(), nullptr);
}

TEST_F(CheckTest, ACleanFileGoesStraightToThePrintConfirmation) {
  writeJob(QStringLiteral("山田,東京,1\r\n"));
  auto w = open();
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("印刷します。\r\nよろしいですか？")});
}

TEST_F(CheckTest, TheProgressWindowCancelsTheCheck) {
  QString csv;
  for (int i = 0; i < 5000; ++i)
    csv += QStringLiteral("山田,東京,1\r\n");
  writeJob(csv);
  auto w = open();
  w->CheckProgressDelay = 0; // shown at once instead of after half a second
  QString title;
  bool cancelled = false, stop = false;
  std::function<void()> cancelWhenShown = [&] {
    if (stop)
      return;
    for (QWidget *top : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<QProgressDialog *>(top); p && p->isVisible()) {
        title = p->windowTitle();
        QTest::mouseClick(p->findChild<QPushButton *>(), Qt::LeftButton);
        cancelled = true;
        return;
      }
    QTimer::singleShot(0, cancelWhenShown);
  };
  QTimer::singleShot(0, cancelWhenShown);
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  stop = true;
  QCoreApplication::processEvents(); // the last pending look
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(title, QStringLiteral("印刷前チェック"));
  EXPECT_EQ(w->FCheckList.data(), nullptr); // no list after a cancel
  EXPECT_TRUE(boxes.texts().isEmpty());
}

struct CommandRun {
  int status;
  QString out, err;
};

class CheckCommandTest : public CheckTest {
protected:
  CommandRun run(QStringList args) {
    CommandRun r;
    QTextStream o(&r.out), e(&r.err);
    r.status = runPrintCommand(QStringList{QStringLiteral("zettora-print")} + args, o, e);
    o.flush();
    e.flush();
    return r;
  }
};

TEST_F(CheckCommandTest, PrintsOneLinePerFindingAndExitsThree) {
  writeJob(QStringLiteral("氏名,住所,部数\r\n") + problems());
  CsvHead = true;
  ASSERT_TRUE(SaveCsvSettings());
  const CommandRun r =
      run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  EXPECT_EQ(r.status, 3);
  // Items by their header names; 住所 is optional, 氏名 required (guessed from the header), and
  // a record with no address at all is said however its items are ticked.
  EXPECT_EQ(r.out, QStringLiteral("3\t氏名\tはみ出し\t寿限無寿限無五劫の\n"
                                  "4\t\t住所がありません\t佐藤,,1\n"
                                  "5\t部数\t部数0以下\t0\n"
                                  "6\t部数\t部数が不正\tx\n"));
  EXPECT_EQ(r.err, QString());
}

TEST_F(CheckCommandTest, ACleanFileExitsZeroWithNoOutput) {
  writeJob(QStringLiteral("山田,東京,1\r\n佐藤花子,大阪市北区,3\r\n"));
  const CommandRun r =
      run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, QString());
  EXPECT_EQ(r.err, QString());
}

TEST_F(CheckCommandTest, CheckDoesNotTakeAPrinter) {
  writeJob(QStringLiteral("山田,東京,1\r\n"));
  const QString pdf = root.filePath(QStringLiteral("out.pdf"));
  const CommandRun r = run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check"),
                            QStringLiteral("--pdf"), pdf});
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(QFile::exists(pdf));
}

// An ordinary address file: 郵便番号, 氏名, 住所1 and an optional 住所2 that is often empty, the
// roles guessed from the header. Correct codes give no finding at all; mistyped ones give
// exactly their records, in the window and through the command, with what the table has.
class AddressFileTest : public CheckCommandTest {
protected:
  void writeAddressJob(const QString &records) {
    writeCsv(QStringLiteral("郵便番号,氏名,住所1,住所2\r\n") + records);
    storeAddressLayout();
  }
  static QString clean() {
    return QStringLiteral("100-0005,山田太郎,東京都千代田区丸の内1-1,\r\n"
                          "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,中央合同庁舎\r\n"
                          "〒１００－００１３,鈴木一郎,千代田区霞ヶ関2-1,\r\n"
                          "100-8111,宮内庁,東京都千代田区千代田1-1,\r\n");
  }
  static QString mistyped() {
    return clean() + QStringLiteral("100-005,高橋,東京都千代田区丸の内1-1,\r\n"      // line 6
                                    "100-0099,田中,東京都千代田区丸の内1-1,\r\n"     // line 7
                                    "100-0005,伊藤,大阪府大阪市北区梅田1-1,\r\n");   // line 8
  }
};

TEST_F(AddressFileTest, CorrectCodesAndEmptyOptionalFieldsGiveNoFinding) {
  writeAddressJob(clean());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  EXPECT_EQ(w->FCheckList->grdList->rowCount(), 0);
  w.reset();
  const CommandRun r = run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, QString());
  EXPECT_EQ(r.err, QString());
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(AddressFileTest, MistypedCodesListExactlyTheirRecords) {
  writeAddressJob(mistyped());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  QTableWidget *t = w->FCheckList->grdList;
  ASSERT_EQ(t->rowCount(), 3);
  const QString code = QStringLiteral("郵便番号");
  // A wrong code's finding proposes the code the table gives the address's town.
  EXPECT_EQ(row(t, 0), (QStringList{"7", code, QStringLiteral("郵便番号が存在しません"),
                                    QStringLiteral("100-0099"), "",
                                    QStringLiteral("正しい郵便番号の候補: 100-0005")}));
  EXPECT_EQ(row(t, 1), (QStringList{"6", code, QStringLiteral("郵便番号の形式が不正です"),
                                    QStringLiteral("100-005"), "", ""}));
  EXPECT_EQ(row(t, 2), (QStringList{"8", code, QStringLiteral("郵便番号と住所が一致しません"),
                                    QStringLiteral("100-0005　大阪府大阪市北区梅田1-1"),
                                    QStringLiteral("100-0005 東京都千代田区丸の内"),
                                    QStringLiteral("正しい郵便番号の候補: 530-0001")}));
  // The jump selects the postal code item of the record.
  doubleClickRow(t, 2);
  EXPECT_EQ(w->pbeFld[3]->Moji, QStringLiteral("大阪府大阪市北区梅田1-1"));
  EXPECT_EQ(w->FActObj, w->pbeFld[1]);
  // The question before printing names the kinds.
  w->FCheckList->close();
  boxes.answer(msgbox::Result::No);
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  ASSERT_FALSE(boxes.texts().isEmpty());
  EXPECT_EQ(boxes.texts()[0],
            QStringLiteral("印刷前チェックで 3 件の問題が見つかりました。\r\n"
                           "（郵便番号が存在しません 1件、郵便番号の形式が不正です 1件、"
                           "郵便番号と住所が一致しません 1件）\r\n"
                           "一覧を表示しますか？（いいえで印刷に進みます）"));
  w.reset();

  const CommandRun r = run({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  EXPECT_EQ(r.status, 3);
  // The proposal is a sixth field, after the note (empty where the table has no place).
  EXPECT_EQ(r.out, QStringLiteral("6\t郵便番号\t郵便番号の形式が不正です\t100-005\n"
                                  "7\t郵便番号\t郵便番号が存在しません\t100-0099\t\t"
                                  "正しい郵便番号の候補: 100-0005\n"
                                  "8\t郵便番号\t郵便番号と住所が一致しません\t"
                                  "100-0005　大阪府大阪市北区梅田1-1\t"
                                  "100-0005 東京都千代田区丸の内\t正しい郵便番号の候補: 530-0001\n"));
  EXPECT_EQ(r.err, QString());
}

// The list opens beside the designer where the screen has room, else over the designer's
// tools, never over its card.
TEST(CheckListPlace, BesideTheOwnerAndClearOfTheCard) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize size(640, 560);
  const struct {
    const char *what;
    QRect owner, card;
    QRect expected;
  } cases[] = {
      {"room on the right", {100, 100, 700, 560}, {100, 130, 420, 530}, {800, 100, 640, 560}},
      {"room on the left only", {1200, 50, 700, 560}, {1200, 80, 420, 530}, {560, 50, 640, 560}},
      {"no room beside: over the tools, as wide as they are", {0, 0, 1900, 1000},
       {0, 30, 1600, 970}, {1600, 0, 320, 560}},
      {"the card on the right of a wide owner: left of it", {0, 0, 1900, 1000},
       {1000, 30, 900, 970}, {360, 0, 640, 560}},
      {"near the bottom: pulled up onto the screen", {100, 900, 700, 560}, {100, 930, 420, 530},
       {800, 520, 640, 560}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QRect got = TFrmCheckList::besidePlace(c.owner, c.card, size, screen);
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(got.intersects(c.card));
    EXPECT_TRUE(screen.contains(got));
  }
}

TEST_F(CheckTest, TheListWindowLeavesTheCardInView) {
  writeJob(problems());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->FCheckList));
  const QRect card(w->pnlCardBase->mapToGlobal(QPoint(0, 0)), w->pnlCardBase->size());
  EXPECT_FALSE(w->FCheckList->frameGeometry().intersects(card));
  // For a look at the list as it shows (the designer's picture is made by test_designer).
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  w->FCheckList->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/checklist.png"));
}

} // namespace
