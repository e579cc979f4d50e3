// The label job as data: the stored settings opened as the designer opens them, the items as
// they print, and a sheet chosen by its number.
#include "label/CardItem.h"
#include "label/LabelCheck.h"
#include "label/LabelJob.h"
#include "label/LabelPlacement.h"
#include "settings/PostComonU.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test sets the stored settings, which are globals, and then calls label::openedJob, which
// builds a job from them. The job holds the settings as they were at that moment, so a test that
// changes a global afterwards opens the job again. SetUp reads fresh defaults from a folder of the
// test's own, so values set by one test do not reach the next.
class LabelJobTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  void SetUp() override {
    // This must come before the two calls below, which write and read the settings in the test's
    // own folder. If either fails, the fatal assertion keeps the test body from running.
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    // Only items 1 and 2 get a column; -1 leaves the others without one.
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    CsvHead = false;
    // Items count from 1. All start hidden, so a job prints only those a test makes with item(),
    // which sets Visible.
    for (int n = 1; n <= CardFldCount; ++n)
      CardFlds[n].Visible = false;
  }
  // The width is the length along the writing direction: across the card, or down it when
  // vertical. There is no thickness to give, since carditem::thickness derives it from the font
  // and options.
  static TCardFld item(int left, int top, int width, bool vertical = false, int points = 10) {
    TCardFld f;
    f.FontName = QStringLiteral("IPAGothic");
    f.FontSize = points;
    f.Tate = vertical;
    f.Left = left;
    f.Top = top;
    f.Width = width;
    f.Visible = true;
    return f;
  }
  // The margin is in tenths of a millimetre and applies to all four sides.
  static labelsheets::SheetSpec sheet(int cols, int rows, int margin,
                                      labelsheets::Paper paper = labelsheets::Paper::A4) {
    labelsheets::SheetSpec s;
    s.maker = QStringLiteral("Maker");
    s.product = QStringLiteral("P-%1x%2").arg(cols).arg(rows);
    s.cols = cols;
    s.rows = rows;
    s.top = s.bottom = s.left = s.right = margin;
    s.paper = paper;
    return s;
  }
};

TEST_F(LabelJobTest, OpeningHoldsTheStoredSheetWithinTheDesignersRanges) {
  struct Case {
    int col, row, topSp, tateSp;
    int heldCol, heldRow, heldTopSp, heldTateSp;
  } cases[] = {
      {2, 6, 100, 0, 2, 6, 100, 0},
      {99, 0, -5, 900, labelgeo::MaxCols, labelgeo::MinCount, 0, labelgeo::MaxMargin},
      {0, 99, 600, -1, labelgeo::MinCount, labelgeo::MaxRows, labelgeo::MaxMargin, 0},
  };
  // In the second row 99 columns are held at MaxCols, 0 rows at MinCount, and a top margin of -5
  // at 0. TateSp shares the ceiling of TopSp: 900 is held at MaxMargin.
  for (const Case &c : cases) {
    LabelCol = c.col;
    LabelRow = c.row;
    LabelTopSp = c.topSp;
    LabelTateSp = c.tateSp;
    const label::LabelJob job = label::openedJob({}, {});
    EXPECT_EQ(job.layout.Col, c.heldCol) << c.col;
    EXPECT_EQ(job.layout.Row, c.heldRow) << c.row;
    EXPECT_EQ(job.layout.TopSp, c.heldTopSp) << c.topSp;
    EXPECT_EQ(job.layout.TateSp, c.heldTateSp) << c.tateSp;
  }
}

TEST_F(LabelJobTest, OpeningHoldsItemsOnTheCardAndTheirSizesInTheList) {
  LabelCol = 2;
  LabelRow = 6;
  LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
  CardFlds[1] = item(5000, -20, 9999, false, 100);
  CardFlds[2] = item(10, 10, 9999, true, 2);
  const label::LabelJob job = label::openedJob({}, {});
  const QSize card = job.cardSize();
  // Without margins or gaps a label is 2100 / 2 = 1050 by 2970 / 6 = 495, which makes a card of
  // 397 x 187 pixels.
  ASSERT_EQ(card, QSize(labelgeo::tenthMmToCard(1050), labelgeo::tenthMmToCard(495)));
  // Left and width are held separately: this item starts at the right edge and still keeps the
  // full card width.
  EXPECT_EQ(job.layout.Flds[1].Left, card.width());
  EXPECT_EQ(job.layout.Flds[1].Top, 0);
  EXPECT_EQ(job.layout.Flds[1].Width, card.width());
  EXPECT_EQ(job.layout.Flds[1].FontSize, 40);
  EXPECT_EQ(job.layout.Flds[2].Width, card.height()); // a column's length is down the card
  EXPECT_EQ(job.layout.Flds[2].FontSize, 6);
}

TEST_F(LabelJobTest, AStoredSheetStaysChosenOnlyWhileTheGeometryIsItsOwn) {
  const labelsheets::SheetSpec round = [] {
    labelsheets::SheetSpec s = sheet(2, 6, 0);
    s.shape = labelsheets::Shape::Round;
    return s;
  }();
  LabelSheet = round.key();
  LabelCol = 2;
  LabelRow = 6;
  LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
  label::LabelJob job = label::openedJob({}, {round});
  EXPECT_EQ(job.layout.Sheet, round.key());
  EXPECT_EQ(job.shape, labelsheets::Shape::Round);
  // The key still names the round sheet, but a top margin of 10 is not its 0. The key is dropped,
  // and the shape, which came from that sheet, falls back to rectangular.
  LabelTopSp = 10; // changed by a program that kept the key
  job = label::openedJob({}, {round});
  EXPECT_EQ(job.layout.Sheet, QString());
  EXPECT_EQ(job.shape, labelsheets::Shape::Rect);
}

TEST_F(LabelJobTest, ItemsPrintInTheirCardBoxesByTheirFontsThickness) {
  CardFlds[1] = item(40, 20, 100);
  CardFlds[2] = item(200, 10, 100, true);
  CardFlds[3] = item(0, 0, 100); // hidden below
  CardFlds[3].Visible = false;
  CardFlds[4] = item(10, 100, 120);
  CardFlds[4].RoleSet = true; // chosen by hand: the opening guesses no other
  CardFlds[4].Role = ItemRole::Name;
  CardFlds[4].Options.JointColumn = 3;
  CsvHead = true;
  const label::LabelJob job = label::openedJob("氏名,住所,連名", {});
  const std::vector<labelcheck::Item> items = job.items();
  ASSERT_EQ(items.size(), 3u);
  // All the items here share one font and size, so this one thickness serves for each expected
  // box.
  const int cell = carditem::thickness(CardFlds[1]);
  ASSERT_GT(cell, 0);
  const labelgeo::ItemBox across = labelgeo::printedItemBox(40, 20, 100, cell);
  EXPECT_EQ(items[0].number, 1);
  EXPECT_EQ(items[0].caption, QStringLiteral("氏名"));
  EXPECT_EQ(items[0].column, 1);
  EXPECT_EQ(QRect(items[0].left, items[0].top, items[0].width, items[0].height),
            QRect(across.left, across.top, across.width, across.height));
  // For a vertical item the thickness is the box's width and the stored width its height, so the
  // last two arguments swap.
  const labelgeo::ItemBox down = labelgeo::printedItemBox(200, 10, cell, 100);
  EXPECT_EQ(items[1].vertical, true);
  EXPECT_EQ(QRect(items[1].left, items[1].top, items[1].width, items[1].height),
            QRect(down.left, down.top, down.width, down.height));
  // 連名 makes a name two lines thick; items beyond 10 read no column.
  EXPECT_EQ(items[2].number, 4);
  EXPECT_EQ(items[2].caption, QStringLiteral("項目４"));
  // Only the height is compared, so the other arguments can stay 0.
  EXPECT_EQ(items[2].height, labelgeo::printedItemBox(0, 0, 0, 2 * cell).height);
}

TEST_F(LabelJobTest, ABarcodeItemIsAsThickAsItsLongBars) {
  TCardFld f = item(0, 0, 320);
  f.Role = ItemRole::Barcode;
  for (double points : {8.0, 10.0, 11.5}) {
    f.Options.BarcodePoints = points;
    EXPECT_EQ(carditem::thickness(f), int(std::ceil(carditem::barcodeSize(f.Options).height())) + 1);
  }
  f.Options.BarcodePoints = 10;
  // 3.6 mm long bars at 3.7795 card pixels a millimetre.
  EXPECT_EQ(carditem::thickness(f), 15);
}

TEST_F(LabelJobTest, AChosenSheetIsOneChangeThatPullsTheItemsOntoItsCard) {
  CardFlds[1] = item(300, 150, 60);
  CardFlds[2] = item(10, 10, 50, true);
  label::LabelJob job = label::openedJob({}, {});
  // These labels give a card of 189 x 108 pixels, so item 1, at 300 and 60 wide, has to move left
  // to 129.
  const labelsheets::SheetSpec small = sheet(4, 10, 50); // 50.0 x 28.7 mm labels
  ASSERT_TRUE(label::applySheet(job, small));
  EXPECT_EQ(job.layout.Col, 4);
  EXPECT_EQ(job.layout.Row, 10);
  EXPECT_EQ(job.layout.Sheet, small.key());
  const QSize card = job.cardSize();
  EXPECT_EQ(job.layout.Flds[1].Left, card.width() - 60);
  EXPECT_EQ(job.layout.Flds[1].Top, card.height() - carditem::thickness(job.layout.Flds[1]));
  EXPECT_EQ(job.layout.Flds[2].Top, 10); // already on the card
}

TEST_F(LabelJobTest, ASheetWhoseLabelsCannotHoldAnItemIsRefusedWhole) {
  // 2100 / 8 gives a label 263 wide, a card of only 99 pixels. Moving the item cannot help, so
  // applySheet returns false and leaves the layout as it was.
  CardFlds[1] = item(0, 0, 300); // 300 card pixels: wider than an 8-across label
  label::LabelJob job = label::openedJob({}, {});
  const label::LabelJob before = job;
  EXPECT_FALSE(label::applySheet(job, sheet(8, 6, 0)));
  EXPECT_EQ(job.layout, before.layout);
  CardFlds[1].Visible = false; // a hidden item does not count
  job = label::openedJob({}, {});
  EXPECT_TRUE(label::applySheet(job, sheet(8, 6, 0)));
}

TEST_F(LabelJobTest, APostcardSheetBringsItsPaper) {
  label::LabelJob job = label::openedJob({}, {});
  ASSERT_EQ(job.paper(), labelsheets::Paper::A4);
  ASSERT_TRUE(label::applySheet(job, sheet(1, 1, 0, labelsheets::Paper::Postcard)));
  EXPECT_EQ(job.paper(), labelsheets::Paper::Postcard);
  EXPECT_EQ(job.layout.Paper, QStringLiteral("postcard"));
  EXPECT_EQ(job.labelWidth(), 1000);
  EXPECT_EQ(job.labelHeight(), 1480);
  // Back on A4 the paper is named; a file that never named one still names none.
  ASSERT_TRUE(label::applySheet(job, sheet(2, 6, 0)));
  EXPECT_EQ(job.layout.Paper, QStringLiteral("A4"));
  LabelPaper.clear();
  job = label::openedJob({}, {});
  ASSERT_TRUE(label::applySheet(job, sheet(2, 6, 0)));
  EXPECT_EQ(job.layout.Paper, QString());
}

TEST_F(LabelJobTest, PagesCountFromTheStartLabel) {
  LabelCol = 2;
  LabelRow = 6;
  label::LabelJob job = label::openedJob({}, {});
  struct Case {
    int row, col;
    long long records, pages;
  } cases[] = {{1, 1, 12, 1}, {1, 1, 13, 2}, {6, 2, 1, 1}, {6, 2, 2, 2}, {1, 1, 0, 0}};
  for (const Case &c : cases) {
    job.startRow = c.row;
    job.startCol = c.col;
    EXPECT_EQ(job.pageCount(c.records), c.pages) << c.row << "," << c.col << " " << c.records;
  }
}

TEST_F(LabelJobTest, OffsetsRoundToTenthsAsTheyPrint) {
  PaperLeft = 2.3;  // held as 2.2999...
  PaperTop = -1.06; // rounded, not cut toward zero
  const label::LabelJob job = label::openedJob({}, {});
  // 2.3 mm would be 22 if cut, and -1.06 mm, which is -10.6 tenths, would be -10.
  EXPECT_EQ(job.printOffset(), QPoint(23, -11));
}

} // namespace
