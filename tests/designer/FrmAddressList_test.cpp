// 「住所録」 as the user meets it: opened from the designer, a postal code corrected from the
// check's proposal with one click and saved back, cells edited with the keyboard and undone,
// rows added, duplicated and deleted, the search, the card and the list following each other,
// and the saves that are refused.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "csv/CsvChoice.h"
#include "csv/CsvField.h"
#include "csv/RecordSource.h"
#include "designer/FrmAddressListU.h"
#include "designer/FrmCheckListU.h"
#include "pdftext.h"
#include "platform/codec.h"
#include "previewform/PLPREVFRM.h"
#include "previewform/plPrintDialog.h"
#include "support/messagescript.h"
#include "support/modalscript.h"
#include "support/workbookfiles.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class AddressListTest : public DesignerTest {
protected:
  MessageScript boxes;

  // 郵便番号, 氏名, 住所1 and 住所2 from the header, in Shift-JIS with CR LF line ends.
  void writeAddressJob(const QString &text) {
    ASSERT_TRUE(codec::toCp932(text, original));
    ASSERT_TRUE(writeBytes(csvPath, original));
    storeAddressLayout();
  }
  static QString file() {
    return QStringLiteral("郵便番号,氏名,住所1,住所2\r\n"
                          "100-0005,山田太郎,東京都千代田区丸の内1-1,\r\n"                 // line 2
                          "100-0099,田中,\"東京都千代田区丸の内1-1\",\r\n"                 // line 3
                          "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,中央合同庁舎\r\n"); // 4
  }
  QByteArray original;

  static TFrmAddressList *openList(TFrmCsvLabelSet &w) {
    QTest::mouseClick(w.bbtnAddressList, Qt::LeftButton);
    TFrmAddressList *list = w.FAddressList.data();
    EXPECT_NE(list, nullptr);
    if (list) {
      list->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    }
    return list;
  }
  // The table's cell of the file's 0-based `line` and 1-based `column`.
  static QModelIndex cellOf(TFrmAddressList &list, qsizetype line, int column) {
    const int row = list.model().rowOfLine(line);
    return list.filter().mapFromSource(list.model().index(row, column));
  }
  static void clickCell(TFrmAddressList &list, const QModelIndex &cell) {
    QTableView *t = list.grdList;
    t->scrollTo(cell);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(cell).center());
  }
  // F2 on the current cell, the text typed over its value, Enter.
  static void typeIntoCurrentCell(TFrmAddressList &list, const QString &text) {
    QTest::keyClick(list.grdList->viewport(), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->parentWidget(), list.grdList->viewport());
    // Character by character as an input method commits them, a pair of surrogates as one.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype n = text[i].isHighSurrogate() ? 2 : 1;
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
      i += n - 1;
    }
    EXPECT_EQ(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits a Return's value from the event loop.
    QCoreApplication::processEvents();
  }
};

// The check finds a code the table does not have; the list takes the proposed code with one
// click, saves, and the file differs from the original in exactly that cell.
TEST_F(AddressListTest, AProposedCodeTakenWithOneClickAndSavedIsTheOnlyChange) {
  writeAddressJob(file());
  auto w = open();
  QTest::mouseClick(w->bbtnCheck, Qt::LeftButton);
  ASSERT_NE(w->FCheckList.data(), nullptr);
  // Opened from the check's list.
  QTest::mouseClick(w->FCheckList->bbtnAddressList, Qt::LeftButton);
  TFrmAddressList *list = w->FAddressList.data();
  ASSERT_NE(list, nullptr);
  list->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(list));
  EXPECT_EQ(list->windowTitle(), QStringLiteral("住所録"));
  EXPECT_EQ(list->model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("郵便番号"));
  // The finding's row is marked; the proposal is offered on that row only.
  EXPECT_FALSE(cellOf(*list, 2, 1).data(TCsvListModel::MarkRole).toString().isEmpty());
  EXPECT_TRUE(cellOf(*list, 1, 1).data(TCsvListModel::MarkRole).toString().isEmpty());
  clickCell(*list, cellOf(*list, 1, 2));
  EXPECT_FALSE(list->btnTakeProposal->isEnabled());
  clickCell(*list, cellOf(*list, 2, 2));
  ASSERT_TRUE(list->btnTakeProposal->isEnabled());
  // The card follows the row.
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("田中"));

  QTest::mouseClick(list->btnTakeProposal, Qt::LeftButton);
  EXPECT_EQ(cellOf(*list, 2, 1).data().toString(), QStringLiteral("100-0005"));
  EXPECT_FALSE(list->btnTakeProposal->isEnabled()); // taken
  QTest::mouseClick(list->btnSave, Qt::LeftButton);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();

  QByteArray want;
  ASSERT_TRUE(codec::toCp932(
      QString(file()).replace(QStringLiteral("100-0099"), QStringLiteral("100-0005")), want));
  EXPECT_EQ(readBytes(csvPath), want);
  EXPECT_EQ(readBytes(csvPath + QStringLiteral(".bak")), original);
  // The designer reads the saved file: the card shows the corrected record.
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("100-0005"));
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("田中"));
  EXPECT_EQ(list->model().field(list->model().rowOfLine(2), 1), QStringLiteral("100-0005"));
}

TEST_F(AddressListTest, CellsTypedRowsAddedAndEverythingUndone) {
  writeAddressJob(file());
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  clickCell(*list, cellOf(*list, 1, 2));
  typeIntoCurrentCell(*list, QStringLiteral("山田花子"));
  EXPECT_EQ(cellOf(*list, 1, 2).data().toString(), QStringLiteral("山田花子"));
  QTest::mouseClick(list->btnDuplicate, Qt::LeftButton);
  EXPECT_EQ(list->model().rowCount(), 4);
  EXPECT_EQ(list->model().field(1, 2), QStringLiteral("山田花子"));
  clickCell(*list, cellOf(*list, 3, 2));
  QTest::mouseClick(list->btnDelete, Qt::LeftButton);
  EXPECT_EQ(list->model().rowOfLine(3), -1);
  QTest::mouseClick(list->btnAdd, Qt::LeftButton);
  EXPECT_EQ(list->model().rowCount(), 4);
  EXPECT_EQ(list->lblCount->text(), QStringLiteral("4 / 4 件"));

  // Ctrl+Z four times takes it all back; the file was never touched.
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(list->grdList, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(list->btnUndo->isEnabled());
  EXPECT_FALSE(list->model().isModified());
  EXPECT_EQ(list->model().rowCount(), 3);
  EXPECT_EQ(cellOf(*list, 1, 2).data().toString(), QStringLiteral("山田太郎"));
  EXPECT_EQ(readBytes(csvPath), original);
  QTest::mouseClick(list->btnRedo, Qt::LeftButton);
  EXPECT_EQ(cellOf(*list, 1, 2).data().toString(), QStringLiteral("山田花子"));
  QTest::keyClick(list->grdList, Qt::Key_Z, Qt::ControlModifier);
  list->close(); // unchanged: no question
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(AddressListTest, SearchAndTheCardFollowEachOther) {
  writeAddressJob(file());
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  QTest::keyClicks(list->edtSearch, QStringLiteral("100-001"));
  EXPECT_EQ(list->filter().rowCount(), 1);
  EXPECT_EQ(list->lblCount->text(), QStringLiteral("1 / 3 件"));
  // The one row found is the current one, and on the card.
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("佐藤花子"));
  // The same text in one column alone: 住所2 holds it nowhere, 郵便番号 once.
  ASSERT_EQ(list->cmbSearchColumn->itemText(4), QStringLiteral("住所2"));
  list->cmbSearchColumn->setCurrentIndex(4);
  EXPECT_EQ(list->filter().rowCount(), 0);
  list->cmbSearchColumn->setCurrentIndex(1);
  EXPECT_EQ(list->filter().rowCount(), 1);
  list->cmbSearchColumn->setCurrentIndex(0);
  list->edtSearch->clear();
  EXPECT_EQ(list->filter().rowCount(), 3);
  // Browsing the card moves the list's current row.
  QTest::mouseClick(w->ssbCsvFirst, Qt::LeftButton);
  EXPECT_EQ(list->model().sourceLine(list->currentRow()), 1);
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  EXPECT_EQ(list->model().sourceLine(list->currentRow()), 2);
  QTest::mouseClick(w->ssbCsvLast, Qt::LeftButton);
  EXPECT_EQ(list->model().sourceLine(list->currentRow()), 3);
  // And a row of the list moves the card.
  clickCell(*list, cellOf(*list, 1, 3));
  EXPECT_EQ(w->FRecPos, 0);
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("山田太郎"));
}

TEST_F(AddressListTest, ACharacterShiftJisCannotHoldIsRefusedAndNamed) {
  writeAddressJob(file());
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  clickCell(*list, cellOf(*list, 1, 2));
  typeIntoCurrentCell(*list, QStringLiteral("山田😀"));
  QTest::mouseClick(list->btnSave, Qt::LeftButton);
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts()[0].startsWith(CsvSaveFailedText()));
  EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("「😀」(U+1F600)")))
      << boxes.texts()[0].toStdString();
  EXPECT_EQ(readBytes(csvPath), original);
  EXPECT_FALSE(QFile::exists(csvPath + QStringLiteral(".bak")));
  boxes.answer(msgbox::Result::No); // leave without saving
  list->close();
}

TEST_F(AddressListTest, AFileChangedOnDiskIsOverwrittenOnlyOnYes) {
  writeAddressJob(file());
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  clickCell(*list, cellOf(*list, 1, 2));
  typeIntoCurrentCell(*list, QStringLiteral("山田花子"));
  const QByteArray other = original + "x,y\r\n";
  ASSERT_TRUE(writeBytes(csvPath, other));
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(list->btnSave, Qt::LeftButton);
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts()[0].startsWith(CsvChangedOnDiskText()));
  EXPECT_EQ(readBytes(csvPath), other);
  boxes.answer(msgbox::Result::Yes);
  QTest::mouseClick(list->btnSave, Qt::LeftButton);
  QByteArray want;
  ASSERT_TRUE(codec::toCp932(
      QString(file()).replace(QStringLiteral("山田太郎"), QStringLiteral("山田花子")), want));
  EXPECT_EQ(readBytes(csvPath), want);
}

} // namespace

namespace {

// A tick taken off in the list is kept for the file at once; the print then leaves that record
// out, and the records in mourning, and the question before printing says so.
TEST_F(AddressListTest, UntickedAndMourningRecordsAreLeftOutOfThePrint) {
  writeAddressJob(QStringLiteral("郵便番号,氏名,住所1,喪中\r\n"
                                 "100-0005,山田太郎,東京都千代田区丸の内1-1,\r\n"
                                 "100-0013,田中,東京都千代田区霞が関1-2-3,○\r\n"
                                 "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,\r\n"));
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  const QModelIndex tick = cellOf(*list, 3, TCsvListModel::LineColumn);
  EXPECT_EQ(tick.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  clickCell(*list, tick);
  QTest::keyClick(list->grdList->viewport(), Qt::Key_Space);
  EXPECT_EQ(tick.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  std::set<QByteArray> kept;
  QString error;
  ASSERT_TRUE(ReadCsvTicks(CsvTicksPath(DataFolder, csvPath), kept, error));
  EXPECT_EQ(kept, std::set<QByteArray>(
                      {QStringLiteral("100-0013,佐藤花子,東京都千代田区霞が関1-2-3,").toUtf8()}));
  list->close();

  boxes.answer(msgbox::Result::No); // not now
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  ASSERT_FALSE(boxes.texts().isEmpty());
  EXPECT_TRUE(boxes.texts().last().contains(
      QStringLiteral("喪中のため 1 件、印刷しない設定のため 1 件を印刷しません。\r\n印刷します。")))
      << boxes.texts().last().toStdString();
  ASSERT_EQ(w->PrintRecords().count(), 1);
  EXPECT_TRUE(w->PrintRecords().at(0).contains(QStringLiteral("山田太郎")));
  // The card still browses every record.
  EXPECT_EQ(w->FstrlCsv.count(), 3);
}

} // namespace

namespace {

// After a print the user confirms, the records printed (not those left out) get 「○」 in
// 「2027送」, added at the end of the header; on no, nothing is written.
TEST_F(AddressListTest, ThePrintedRecordsAreMarkedSentOnYesOnly) {
  const QString text = QStringLiteral("郵便番号,氏名,住所1,喪中\r\n"
                                      "100-0005,山田太郎,東京都千代田区丸の内1-1,\r\n"
                                      "100-0013,田中,東京都千代田区霞が関1-2-3,○\r\n"
                                      "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,\r\n");
  writeAddressJob(text);
  auto w = open();
  w->ChoosePrintRecords(); // as a print does: 田中 is left out
  boxes.answer(msgbox::Result::No);
  EXPECT_FALSE(w->MarkSentHistory(2027));
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(boxes.texts()[0],
            QStringLiteral("印刷は正しくできましたか？\r\n"
                           "印刷した 2 件の「2027送」に「○」を付けて保存しますか？"));
  EXPECT_EQ(readBytes(csvPath), original);

  boxes.answer(msgbox::Result::Yes);
  ASSERT_TRUE(w->MarkSentHistory(2027));
  QByteArray want;
  ASSERT_TRUE(codec::toCp932(QStringLiteral("郵便番号,氏名,住所1,喪中,2027送\r\n"
                                            "100-0005,山田太郎,東京都千代田区丸の内1-1,,○\r\n"
                                            "100-0013,田中,東京都千代田区霞が関1-2-3,○\r\n"
                                            "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,,○\r\n"),
                             want));
  EXPECT_EQ(readBytes(csvPath), want);
  EXPECT_EQ(readBytes(csvPath + QStringLiteral(".bak")), original);
  EXPECT_EQ(w->FstrlCsv.count(), 3); // read again
}

} // namespace

namespace {

// 「<year>受」 ticked by hand: the column added at the end of the header, 「○」 in the row, a
// second click takes it out, undo takes the column back; saved, the file changes there alone.
TEST_F(AddressListTest, TheReceivedColumnIsTickedByHand) {
  writeAddressJob(file());
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  const QString received = QString::number(QDate::currentDate().year()) + QStringLiteral("受");
  EXPECT_EQ(list->btnReceived->text(), received + QStringLiteral("に○"));
  clickCell(*list, cellOf(*list, 3, 2));
  QTest::mouseClick(list->btnReceived, Qt::LeftButton);
  ASSERT_EQ(list->model().columnCount(), 6);
  EXPECT_EQ(list->model().headerData(5, Qt::Horizontal).toString(), received);
  EXPECT_EQ(cellOf(*list, 3, 5).data().toString(), QStringLiteral("○"));
  QTest::mouseClick(list->btnReceived, Qt::LeftButton);
  EXPECT_EQ(cellOf(*list, 3, 5).data().toString(), QString());
  QTest::mouseClick(list->btnUndo, Qt::LeftButton); // the ○ back
  EXPECT_EQ(cellOf(*list, 3, 5).data().toString(), QStringLiteral("○"));
  QTest::mouseClick(list->btnSave, Qt::LeftButton);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
  QByteArray want;
  ASSERT_TRUE(codec::toCp932(
      QStringLiteral("郵便番号,氏名,住所1,住所2,%1\r\n"
                     "100-0005,山田太郎,東京都千代田区丸の内1-1,\r\n"
                     "100-0099,田中,\"東京都千代田区丸の内1-1\",\r\n"
                     "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,中央合同庁舎,○\r\n")
          .arg(received),
      want));
  EXPECT_EQ(readBytes(csvPath), want);
}

} // namespace

namespace {

TEST_F(AddressListTest, OnlyTheSelectedRowsPrint) {
  writeAddressJob(file());
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  clickCell(*list, cellOf(*list, 1, 2));
  QTableView *t = list->grdList;
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    t->visualRect(cellOf(*list, 3, 2)).center());
  EXPECT_EQ(list->selectedLines(), std::set<qsizetype>({1, 3}));
  boxes.answer(msgbox::Result::No); // the check's findings: go on
  boxes.answer(msgbox::Result::No); // not now
  QTest::mouseClick(list->btnPrintSelected, Qt::LeftButton);
  ASSERT_FALSE(boxes.texts().isEmpty());
  EXPECT_TRUE(boxes.texts().last().contains(
      QStringLiteral("選択していないため 1 件を印刷しません。\r\n印刷します。")))
      << boxes.texts().last().toStdString();
  ASSERT_EQ(w->PrintRecords().count(), 2);
  EXPECT_TRUE(w->PrintRecords().at(0).contains(QStringLiteral("山田太郎")));
  EXPECT_TRUE(w->PrintRecords().at(1).contains(QStringLiteral("佐藤花子")));
  EXPECT_FALSE(w->FOnlyLines); // for that print only
}

} // namespace

namespace {

// The whole way through a real print: the preview's print button, the print to a file, then
// the question whether it came out right; yes marks the records printed in 「<year>送」.
TEST_F(AddressListTest, AConfirmedPrintMarksTheRecordsSent) {
  writeAddressJob(QStringLiteral("郵便番号,氏名,住所1,喪中\r\n"
                                 "100-0005,山田太郎,東京都千代田区丸の内1-1,\r\n"
                                 "100-0013,田中,東京都千代田区霞が関1-2-3,○\r\n"));
  auto w = open();
  const QString pdf = root.filePath(QStringLiteral("labels.pdf"));
  boxes.answer(msgbox::Result::Yes); // 印刷します
  boxes.answer(msgbox::Result::Yes); // 正しくできました
  EXPECT_EQ(printThroughPreview(*w, pdf), 1);
  ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(u'\n').toStdString();
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("喪中のため 1 件を印刷しません。")));
  EXPECT_EQ(boxes.texts()[1], QStringLiteral("印刷は正しくできましたか？\r\n"
                                             "印刷した 1 件の「%1送」に「○」を付けて保存しますか？")
                                  .arg(year));
  // The record in mourning is not on the page.
  const PdfText printed = readPdfText(pdf);
  ASSERT_TRUE(printed.ok) << printed.error.toStdString();
  EXPECT_NE(printed.find(QStringLiteral("山田太郎")), nullptr);
  EXPECT_EQ(printed.find(QStringLiteral("田中")), nullptr);
  QByteArray want;
  ASSERT_TRUE(codec::toCp932(QStringLiteral("郵便番号,氏名,住所1,喪中,%1送\r\n"
                                            "100-0005,山田太郎,東京都千代田区丸の内1-1,,○\r\n"
                                            "100-0013,田中,東京都千代田区霞が関1-2-3,○\r\n")
                                 .arg(year),
                             want));
  EXPECT_EQ(readBytes(csvPath), want);
}

} // namespace

namespace {

// A file changed between the designer's reading and the list's opening is not saved over: the
// rows would put their edits on other lines.
TEST_F(AddressListTest, AFileChangedBeforeTheListOpensIsNotSaved) {
  writeAddressJob(file());
  auto w = open();
  QByteArray other;
  ASSERT_TRUE(codec::toCp932(QStringLiteral("郵便番号,氏名\r\n999-9999,別人\r\n"), other));
  ASSERT_TRUE(writeBytes(csvPath, other));
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  clickCell(*list, cellOf(*list, 1, 2));
  typeIntoCurrentCell(*list, QStringLiteral("山田花子"));
  EXPECT_FALSE(list->btnSaveClick());
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts()[0].startsWith(CsvSaveFailedText()));
  EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("変更されています")));
  EXPECT_EQ(readBytes(csvPath), other);
  boxes.answer(msgbox::Result::No);
  list->close();
}

} // namespace

// A record with a postal code and no address: the list fills the address cell with the
// prefecture, city and town the postal table gives the code, in one click, undoable; a row whose
// address is written, or whose code the table does not have, is offered nothing.
TEST_F(AddressListTest, AnAddressIsFilledInFromItsPostalCode) {
  writeAddressJob(QStringLiteral("郵便番号,氏名,住所1,住所2\r\n"
                                 "100-0005,山田太郎,,\r\n"                         // line 2
                                 "100-0013,佐藤花子,東京都千代田区霞が関1-2-3,\r\n" // line 3
                                 "100-0099,田中,,\r\n"));                           // line 4
  auto w = open();
  TFrmAddressList *list = openList(*w);
  ASSERT_NE(list, nullptr);
  const struct {
    qsizetype line;
    const char *offered; // empty: the button stays off
  } cases[] = {{1, "東京都千代田区丸の内"}, {2, ""}, {3, ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    clickCell(*list, cellOf(*list, c.line, 2));
    EXPECT_EQ(list->btnFillAddress->isEnabled(), *c.offered != 0);
    EXPECT_EQ(list->btnFillAddress->toolTip(), QString::fromUtf8(c.offered));
  }
  clickCell(*list, cellOf(*list, 1, 2));
  QTest::mouseClick(list->btnFillAddress, Qt::LeftButton);
  EXPECT_EQ(cellOf(*list, 1, 3).data().toString(), QStringLiteral("東京都千代田区丸の内"));
  EXPECT_FALSE(list->btnFillAddress->isEnabled()); // the address is written now
  QTest::mouseClick(list->btnUndo, Qt::LeftButton);
  EXPECT_EQ(cellOf(*list, 1, 3).data().toString(), QString());
  EXPECT_TRUE(list->btnFillAddress->isEnabled());
}

// A workbook or a vCard is never written: a correction saved from the list is asked about, and
// on yes written as the CSV file beside it (UTF-8 with a byte-order mark, CR LF), which the
// settings name from then on; on no nothing is written. The source's bytes never change.
TEST_F(AddressListTest, ACorrectionOfAWorkbookOrVCardIsSavedAsACsvBesideItOnYesOnly) {
  struct Source {
    const char *name;
    QByteArray bytes; // empty: the workbook below
    const char *question;
    int nameColumn;
  };
  const QString cr = QStringLiteral("\r\n");
  const Source sources[] = {
      {"住所録.xlsx", {}, "Excelのブックには保存できません。", 2},
      // A vCard's records: 郵便番号, 住所1, 住所2, 氏名, … (csv/VCardFile.h).
      {"連絡先.vcf",
       QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\n"
                      "ADR;TYPE=HOME:;;丸の内1-1;千代田区;東京都;100-0005;\r\nEND:VCARD\r\n")
           .toUtf8(),
       "vCardファイルには保存できません。", 4},
  };
  for (const Source &source : sources) {
    SCOPED_TRACE(source.name);
    const QString path = root.filePath(QString::fromUtf8(source.name));
    if (source.bytes.isEmpty()) {
      ASSERT_TRUE(writeWorkbook(
          path, textWorkbook(
                    {{QStringLiteral("郵便番号"), QStringLiteral("氏名"), QStringLiteral("住所1")},
                     {QStringLiteral("100-0005"), QStringLiteral("山田太郎"),
                      QStringLiteral("東京都千代田区丸の内1-1")}})));
    } else {
      ASSERT_TRUE(writeBytes(path, source.bytes));
    }
    const QByteArray before = readBytes(path);
    const QString beside = CsvBesideRecordSource(path);
    ASSERT_FALSE(QFileInfo::exists(beside));
    CsvName = path;
    CsvSheet.clear();
    CsvHead = true;
    CsvFsu = -1;
    CsvFld.fill(-1);
    CsvFld[1] = source.nameColumn;
    for (int n = 1; n <= CardFldCount; ++n)
      CardFlds[n].Visible = n == 1;
    CardFlds[1] = {
        QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 20, 10, 300, true};
    ASSERT_TRUE(SaveLabelSettings());
    ASSERT_TRUE(SaveCsvSettings());
    // A record unticked 「印刷する」 stays unticked for the CSV file (the same line there).
    const std::set<QByteArray> unticked = {QByteArray("unticked,record")};
    QString error;
    ASSERT_TRUE(WriteCsvTicks(CsvTicksPath(DataFolder, path), unticked, error)) << error.toStdString();
    auto w = open();
    TFrmAddressList *list = openList(*w);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->savePath(), beside);
    clickCell(*list, cellOf(*list, 1, source.nameColumn));
    typeIntoCurrentCell(*list, QStringLiteral("山田花子"));
    const QString question = QString::fromUtf8(source.question) +
                             QStringLiteral("直したデータをCSVファイルとして保存しますか？") + cr +
                             beside + cr +
                             QStringLiteral("これからはこのCSVファイルを印刷に使います。");

    // No: nothing is written anywhere, the settings still name the source.
    qsizetype seen = boxes.texts().size();
    boxes.answer(msgbox::Result::No);
    QTest::mouseClick(list->btnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.texts().mid(seen), QStringList{question});
    EXPECT_FALSE(QFileInfo::exists(beside));
    EXPECT_EQ(readBytes(path), before);
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(CsvName, path);

    // Yes: the CSV beside it holds every record, the correction in its cell.
    seen = boxes.texts().size();
    boxes.answer(msgbox::Result::Yes);
    QTest::mouseClick(list->btnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.texts().mid(seen), QStringList{question});
    EXPECT_EQ(readBytes(path), before);
    const QByteArray written = readBytes(beside);
    ASSERT_TRUE(written.startsWith("\xEF\xBB\xBF")) << written.toStdString();
    TCsvLines lines;
    ASSERT_TRUE(ReadCsvLines(beside, lines, error)) << error.toStdString();
    std::set<QByteArray> carried;
    ASSERT_TRUE(ReadCsvTicks(CsvTicksPath(DataFolder, beside), carried, error));
    EXPECT_EQ(carried, unticked);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(GetCsvField(source.nameColumn, lines.line(1)), QStringLiteral("山田花子"));
    EXPECT_TRUE(written.endsWith("\r\n"));
    EXPECT_FALSE(written.contains("\n\n")) << "CR LF only";
    // From now on the settings name the CSV file, and the designer shows its records.
    EXPECT_EQ(CsvName, beside);
    const QString held = CsvName;
    CsvName.clear();
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(CsvName, held);
    EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("山田花子"));
    // A further correction goes straight into the CSV file.
    seen = boxes.texts().size();
    clickCell(*list, cellOf(*list, 1, source.nameColumn));
    typeIntoCurrentCell(*list, QStringLiteral("山田一郎"));
    QTest::mouseClick(list->btnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.texts().mid(seen), QStringList()) << boxes.texts().join(u'\n').toStdString();
    ASSERT_TRUE(ReadCsvLines(beside, lines, error));
    EXPECT_EQ(GetCsvField(source.nameColumn, lines.line(1)), QStringLiteral("山田一郎"));
    EXPECT_EQ(readBytes(path), before);
    list->close();
    w.reset();
  }
}
