// The designer follows the data: the mapping opened from the window returns with the new mapping
// on the card; a CSV file changed on disk is read again on the user's yes when the window is
// activated, the record shown kept, and left alone on no.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class DataTest : public TwoItemDesignerTest {
protected:
  void TearDown() override { TFrmCsvLabelSet::setMappingOpener({}); }
  // The window activated again, as when the user comes back to it from another program.
  void activate() {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QCoreApplication::processEvents(); // the question comes once the activation has settled
  }
  // Rewrites the file with another size, so that the change shows whatever the clock's grain.
  void rewrite(const QString &text) { writeCsv(text); }
};

} // namespace

TEST_F(DataTest, TheMappingOpenedFromTheDesignerComesBackOnTheCard) {
  MessageScript boxes;
  openLayout();
  ASSERT_EQ(w->pbeFld[1]->Moji, QStringLiteral("東京都千代田区"));
  int opened = 0;
  TFrmCsvLabelSet::setMappingOpener([&](QWidget *owner) {
    ++opened;
    EXPECT_EQ(owner, w.get());
    // The dialog's update: item 1 now reads column 2, item 2 column 1.
    CsvFld[1] = 2;
    CsvFld[2] = 1;
    return true;
  });
  QTest::mouseClick(w->bbtnMapping, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("山田太郎"));
  EXPECT_EQ(w->pbeFld[2]->Moji, QStringLiteral("東京都千代田区"));
  EXPECT_EQ(w->labelJob().itemColumn(1), 2);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(DataTest, AChangedFileIsReadAgainOnYesKeepingTheRecord) {
  writeCsv(QStringLiteral("a1,b1\r\na2,b2\r\na3,b3\r\n"));
  MessageScript boxes;
  CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 20, 40, 100, true};
  CardFlds[2] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 60, 40, 100, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  ASSERT_EQ(w->FRecPos, 1);
  activate(); // nothing changed: nothing asked
  EXPECT_TRUE(boxes.texts().isEmpty());

  rewrite(QStringLiteral("a1,b1\r\nA2 changed,b2\r\na3,b3\r\na4,b4\r\n"));
  boxes.answer(msgbox::Result::No);
  activate();
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("CSVファイルが変更されました。読み込み直しますか？\r\n") + csvPath});
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("a2"));
  activate(); // asked once for one change
  EXPECT_EQ(boxes.texts().size(), 1);

  rewrite(QStringLiteral("a1,b1\r\nA2 again,b2\r\n"));
  boxes.answer(msgbox::Result::Yes);
  activate();
  ASSERT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(w->FRecPos, 1);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("A2 again"));
  EXPECT_EQ(w->FstrlCsv.count(), 2);

  // A record position that no longer exists: the last record.
  rewrite(QStringLiteral("only,x\r\n"));
  boxes.answer(msgbox::Result::Yes);
  activate();
  EXPECT_EQ(boxes.texts().size(), 3);
  EXPECT_EQ(w->FRecPos, 0);
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("only"));

  // A file that no longer has the mapped columns: said, and the records stay as they were.
  rewrite(QStringLiteral("one column only\r\n"));
  boxes.answer(msgbox::Result::Yes);
  activate();
  ASSERT_EQ(boxes.texts().size(), 5);
  EXPECT_TRUE(boxes.texts()[4].startsWith(QStringLiteral("設定された項目２位置が不正です。"))) << boxes.texts()[4].toStdString();
  EXPECT_EQ(w->pbeFld[1]->Moji, QStringLiteral("only"));
  activate(); // told once
  EXPECT_EQ(boxes.texts().size(), 5);
}
