// The page procedure drawn from a label job alone, on a preview component without a window:
// which record lands on which label, the guides, and where an item's alignment puts its text.
#include "csv/CsvRecords.h"
#include "label/LabelJob.h"
#include "label/PageRenderer.h"
#include "preview/plPrev.h"
#include "support/spy.h"

#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Three rows of two 100.0 x 90.0 mm labels on A4 from (5.0, 15.0) mm, 5.0 mm apart down.
label::LabelJob threeByTwo() {
  label::LabelJob job;
  job.layout.Col = 2;
  job.layout.Row = 3;
  job.layout.TopSp = 150;
  job.layout.BotSp = 2970 - 150 - 3 * 900 - 2 * 50;
  job.layout.LefSp = job.layout.RigSp = 50;
  job.layout.TateSp = 50;
  job.layout.YokoSp = 0;
  job.mapping.fields.fill(-1);
  job.mapping.fields[1] = 1;
  TCardFld &f = job.layout.Flds[1];
  f.FontName = QStringLiteral("IPAGothic");
  f.FontSize = 10;
  f.Left = 0;
  f.Top = 0;
  f.Width = 300;
  f.Visible = true;
  return job;
}

TCsvRecordList records(int n) {
  QString text;
  for (int i = 0; i < n; ++i)
    text += QStringLiteral("R%1\r\n").arg(i);
  TCsvLines lines;
  lines.setText(text);
  TCsvRecordList list;
  LoadCsvRecords(list, std::move(lines));
  return list;
}

SpyLog drawPage(const label::LabelJob &job, const TCsvRecordList &list, int page) {
  TplPrev prev;
  const label::PageRenderer renderer(job);
  prev.setPageCount(int(job.pageCount(list.count())));
  prev.setViewClip(false);
  prev.setProcName([&] { renderer.drawLabelPage(prev, list); });
  Picture *pic = prev.GetMetaImage(page);
  EXPECT_NE(pic, nullptr);
  return pic ? spyPicture(*pic, prev.ViewWidth(), prev.ViewHeight()) : SpyLog{};
}

// The label (row, col) of the sheet above that holds the point, in tenth-millimetres.
QPoint labelAt(QPointF p) {
  return {int((p.y() - 150) / 950) + 1, int((p.x() - 50) / 1000) + 1};
}

TEST(PageRenderer, RecordsFillTheLabelsFromTheStartLabelOn) {
  label::LabelJob job = threeByTwo();
  job.startRow = 2;
  job.startCol = 2;
  const TCsvRecordList list = records(7);
  ASSERT_EQ(job.pageCount(list.count()), 2);
  struct Case {
    int page;
    QMap<QString, QPoint> labels;
  } cases[] = {
      {1, {{"R0", {2, 2}}, {"R1", {3, 1}}, {"R2", {3, 2}}}},
      {2, {{"R3", {1, 1}}, {"R4", {1, 2}}, {"R5", {2, 1}}, {"R6", {2, 2}}}},
  };
  for (const Case &c : cases) {
    QMap<QString, QPoint> found;
    for (const SpyText &t : drawPage(job, list, c.page).texts)
      found.insert(t.text, labelAt(t.baseline));
    EXPECT_EQ(found, c.labels) << "page " << c.page;
  }
}

TEST(PageRenderer, TheScreenShowsEveryLabelsOutline) {
  // Closed outlines, one a label position, also where no record prints.
  const SpyLog log = drawPage(threeByTwo(), records(1), 1);
  ASSERT_EQ(log.polylines.size(), 6u);
  std::set<std::pair<int, int>> corners;
  for (const QPolygonF &p : log.polylines) {
    ASSERT_EQ(p.size(), 5);
    const QRectF r = p.boundingRect();
    EXPECT_NEAR(r.width(), 1000, 1);
    EXPECT_NEAR(r.height(), 900, 1);
    corners.insert({int(std::lround(r.left())), int(std::lround(r.top()))});
  }
  EXPECT_EQ(corners, (std::set<std::pair<int, int>>{
                         {50, 150}, {1050, 150}, {50, 1100}, {1050, 1100}, {50, 2050}, {1050, 2050}}));
}

// The outline page on the screen shows the sheet as it is: the print offsets move the paper's
// outlines (tested on the printed page, tests/e2e), never the preview's.
TEST(PageRenderer, TheOutlinePreviewIgnoresTheOffsets) {
  for (const auto &[x, y] : {std::pair{0.0, 0.0}, {1.5, -2.0}, {-3.4, 2.3}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    label::LabelJob job = threeByTwo();
    job.layout.PaperLeft = x;
    job.layout.PaperTop = y;
    TplPrev prev;
    const label::PageRenderer renderer(job);
    prev.setPageCount(1);
    prev.setViewClip(false);
    prev.setProcName([&] { renderer.drawOutlinePage(prev); });
    ASSERT_FALSE(prev.Printing());
    Picture *pic = prev.GetMetaImage(1);
    ASSERT_NE(pic, nullptr);
    const SpyLog log = spyPicture(*pic, prev.ViewWidth(), prev.ViewHeight());
    std::set<std::pair<int, int>> outlines;
    for (const QPolygonF &p : log.polylines)
      if (p.size() == 5)
        outlines.insert(
            {int(std::lround(p.boundingRect().left())), int(std::lround(p.boundingRect().top()))});
    EXPECT_EQ(outlines,
              (std::set<std::pair<int, int>>{
                  {50, 150}, {1050, 150}, {50, 1100}, {1050, 1100}, {50, 2050}, {1050, 2050}}));
    // The corner crosses' arms cross at the corners as they are.
    std::set<std::pair<int, int>> crossings;
    for (const QLineF &l : log.lines)
      if (l.dy() == 0)
        crossings.insert({int(std::lround(l.center().x())), int(std::lround(l.center().y()))});
    EXPECT_TRUE(crossings.count({50, 150})) << crossings.size();
    EXPECT_TRUE(crossings.count({1050, 2050 + 900}));
  }
}

TEST(PageRenderer, AlignmentPlacesTheTextAlongItsBox) {
  std::map<int, double> starts;
  for (int alignment : {0, 1, 2}) {
    label::LabelJob job = threeByTwo();
    job.layout.Flds[1].Alignment = alignment;
    const SpyLog log = drawPage(job, records(1), 1);
    ASSERT_EQ(log.texts.size(), 1u) << alignment;
    starts[alignment] = log.texts.front().baseline.x();
  }
  // The box starts at the label's left edge and is 300 card pixels (794 tenth-millimetres) long.
  EXPECT_NEAR(starts[0], 50, 2);
  EXPECT_GT(starts[2], starts[1] + 100);
  EXPECT_NEAR(starts[1], (starts[0] + starts[2]) / 2, 2);
  EXPECT_LT(starts[2], 50 + 794);
}

} // namespace
