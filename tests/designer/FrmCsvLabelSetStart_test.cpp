// The start label on the real designer: digits typed into the row and column boxes (half and
// full width) as clicks set them, the first label as one number, a click on the sheet's picture,
// and 「続きから」 after a print that succeeded, remembered per sheet in the data folder.
#include "designerfixture.h"

#include "designer/StartLabelPicture.h"
#include "label/NextLabel.h"
#include "controls/NumberEdit.h"
#include "label/LabelGeometry.h"
#include "preview/plPrev.h"
#include "previewform/PLPREVFRM.h"
#include "previewform/plPrintDialog.h"
#include "support/messagescript.h"
#include "support/modalscript.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StartTest : public DesignerTest {
protected:
  std::unique_ptr<TFrmCsvLabelSet> w;
  // `records` records on the default 2 x 6 sheet.
  void openWith(int records) {
    QString csv;
    for (int i = 0; i < records; ++i)
      csv += QStringLiteral("R%1,x\r\n").arg(i);
    writeCsv(csv);
    CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 0, 0, 100, true};
    ASSERT_TRUE(SaveLabelSettings());
    w = open();
  }
  void type(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QPoint start() const { return {w->udSRow->Position(), w->udSCol->Position()}; }
};

} // namespace

TEST_F(StartTest, TypedDigitsSetTheStartAsClicksDo) {
  MessageScript boxes;
  openWith(3);
  // The boxes still open at 1 / 1.
  EXPECT_EQ(start(), QPoint(1, 1));
  type(w->nedtSRow, QStringLiteral("3"));
  type(w->nedtSCol, QStringLiteral("２"));
  EXPECT_EQ(start(), QPoint(3, 2));
  EXPECT_EQ(w->FJob.startRow, 3);
  EXPECT_EQ(w->FJob.startCol, 2);
  EXPECT_EQ(w->nedtStartNo->text(), QStringLiteral("6"));
  EXPECT_TRUE(boxes.texts().isEmpty());
  // Beyond the sheet's 6 rows: said, and the box shows the row it keeps.
  type(w->nedtSRow, QStringLiteral("7"));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力された値「7」は使えません。\r\n1～6 の整数を入力して下さい。")});
  EXPECT_EQ(start(), QPoint(3, 2));
  EXPECT_EQ(w->nedtSRow->text(), QStringLiteral("3"));
  // The job prints from there: 3 records from the sixth label fill labels 6 to 8.
  EXPECT_EQ(w->labelJob().pageCount(3), 1);
  EXPECT_EQ(labelgeo::skippedLabels(w->labelJob().sheet(), 3, 2), 5);
}

TEST_F(StartTest, TheFirstLabelAsOneNumberOrClickedOnThePicture) {
  MessageScript boxes;
  openWith(3);
  type(w->nedtStartNo, QStringLiteral("４"));
  EXPECT_EQ(start(), QPoint(2, 2)); // label 4 of a sheet 2 across
  EXPECT_EQ(w->picStart->start(), 4);
  // A click on the picture's ninth label: row 5, column 1.
  w->picStart->resize(132, 186);
  QTest::mouseClick(w->picStart, Qt::LeftButton, {}, w->picStart->cell(9).center());
  EXPECT_EQ(start(), QPoint(5, 1));
  EXPECT_EQ(w->nedtStartNo->text(), QStringLiteral("9"));
  type(w->nedtStartNo, QStringLiteral("13"));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("入力された値「13」は使えません。\r\n1～12 の整数を入力して下さい。")});
  EXPECT_EQ(start(), QPoint(5, 1));
}

// Printed from label 4 with 3 labels, the sheet's next free label is the 7th; the next opening
// starts at 1 / 1 and 「続きから」 takes it there with one click. Another sheet has its own.
TEST_F(StartTest, ContinueFromTheLastJobOnTheSameSheet) {
  MessageScript boxes;
  openWith(3);
  EXPECT_FALSE(w->bbtnContinue->isEnabled());
  type(w->nedtStartNo, QStringLiteral("4"));
  boxes.answer(msgbox::Result::Yes);
  ASSERT_EQ(printThroughPreview(*w, root.filePath(QStringLiteral("labels.pdf"))), 1);
  EXPECT_EQ(w->plPrev1->SucceededPrints(), 1);
  EXPECT_EQ(nextlabel::remembered(w->labelJob()), 7);
  w.reset();

  openWith(3);
  EXPECT_EQ(start(), QPoint(1, 1));
  EXPECT_TRUE(w->bbtnContinue->isEnabled());
  EXPECT_EQ(w->lblContinue->text(), QStringLiteral("前回の続き: 7 枚目"));
  QTest::mouseClick(w->bbtnContinue, Qt::LeftButton);
  EXPECT_EQ(start(), QPoint(4, 1));
  // Another sheet: nothing remembered for it.
  typeSheetNumber(*w, QStringLiteral("28919"));
  EXPECT_FALSE(w->bbtnContinue->isEnabled());
}

// Where the job ends: the label after the last, wrapping to the next sheet's first.
TEST(NextLabel, TheLabelAfterTheLastOne) {
  label::LabelJob job;
  job.layout.Col = 2;
  job.layout.Row = 6;
  job.layout.TopSp = job.layout.BotSp = 100;
  job.layout.LefSp = job.layout.RigSp = 80;
  const struct {
    int startRow, startCol;
    long long labels;
    int next;
  } cases[] = {{1, 1, 3, 4}, {2, 2, 3, 7}, {1, 1, 12, 1}, {1, 1, 13, 2}, {6, 2, 1, 1}, {1, 1, 0, 1}};
  for (const auto &c : cases) {
    job.startRow = c.startRow;
    job.startCol = c.startCol;
    EXPECT_EQ(nextlabel::following(job, c.labels), c.next)
        << c.startRow << "/" << c.startCol << " " << c.labels;
  }
}
