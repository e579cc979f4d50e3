// The designer edits the label job: what its controls set is in the job at once, and the page the
// window prints is the page zettora-print draws from the same settings.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "label/LabelJob.h"
#include "label/LabelPrinting.h"
#include "label/LabelSheets.h"
#include "label/PageRenderer.h"
#include "preview/plPrev.h"
#include "support/spy.h"
#include "printer/plSetPrinter.h"
#include "support/messagescript.h"

#include <QTest>

#include <cmath>

namespace {

// Gives the tests two routes to page 1 of the labels, one through the open window and one without
// it, and reduces both to lists that can be compared with ==.
class JobTest : public TwoItemDesignerTest {
protected:
  MessageScript boxes;

  // Baselines are multiplied by ten and rounded, so 12.34 and 12.31 both become 123 while 12.36
  // becomes 124; tiny floating-point differences mostly vanish but a real shift shows. Plain texts
  // come first and glyph runs after them, whatever order they were drawn in.
  static std::vector<std::pair<QString, QPoint>> texts(const SpyLog &log) {
    std::vector<std::pair<QString, QPoint>> out;
    for (const SpyText &t : log.texts)
      out.emplace_back(t.text, QPoint(int(std::lround(t.baseline.x() * 10)),
                                      int(std::lround(t.baseline.y() * 10))));
    // A glyph run gets one fixed marker instead of its text, so two pages are compared only by how
    // many runs they have and where these stand.
    for (const SpyText &g : log.glyphRuns)
      out.emplace_back(QStringLiteral("(glyphs)"), QPoint(int(std::lround(g.baseline.x() * 10)),
                                                          int(std::lround(g.baseline.y() * 10))));
    return out;
  }
  // The job has to be prepared before the preview is asked for its first page. A failed
  // preparation does not stop the test, and a null page yields an empty log, so callers must check
  // that something was drawn.
  SpyLog designerPage() {
    EXPECT_TRUE(w->PrepareLabelJob());
    Picture *pic = w->plPrev1->GetMetaImage(1);
    return pic ? spyPicture(*pic, w->plPrev1->ViewWidth(), w->plPrev1->ViewHeight()) : SpyLog{};
  }
  // The page as zettora-print draws it: the job opened from the stored settings, the printer
  // opened as the command opens it.
  static SpyLog headlessPage(const TCsvRecordList &records) {
    const label::LabelJob job =
        label::openedJob(records.lines().utf8Line(0), labelsheets::programSheets());
    // The stored printer data is loaded before the printer is opened, and the preview gets the
    // printer before the job is prepared on it.
    TplSetPrinter printer;
    printer.LoadFromStream(label::designedPrinterData());
    label::openPrinter(printer);
    TplPrev prev;
    prev.setplSetPrinter(&printer);
    EXPECT_TRUE(label::prepareLabelJob(prev, std::make_shared<label::PageRenderer>(job), records));
    Picture *pic = prev.GetMetaImage(1);
    return pic ? spyPicture(*pic, prev.ViewWidth(), prev.ViewHeight()) : SpyLog{};
  }
};

} // namespace

// Each case pairs one user action with a condition on the job, read straight afterwards with no
// save or page preparation in between.
TEST_F(JobTest, EveryControlWritesTheJobAsItChanges) {
  const struct {
    const char *name;
    std::function<void(TFrmCsvLabelSet &)> act;
    std::function<bool(const label::LabelJob &)> holds;
  } cases[] = {
      {"bold", [](TFrmCsvLabelSet &w) { QTest::mouseClick(w.ssbBold, Qt::LeftButton); },
       [](const label::LabelJob &j) { return j.layout.Flds[1].Bold; }},
      {"right aligned", [](TFrmCsvLabelSet &w) { QTest::mouseClick(w.ssbRight, Qt::LeftButton); },
       [](const label::LabelJob &j) { return j.layout.Flds[1].Alignment == 2; }},
      {"vertical, keeping its length",
       [](TFrmCsvLabelSet &w) { QTest::mouseClick(w.ssbTate, Qt::LeftButton); },
       [](const label::LabelJob &j) {
         return j.layout.Flds[1].Tate && j.layout.Flds[1].Width == 100 &&
                j.items().front().vertical;
       }},
      {"dragged right",
       [](TFrmCsvLabelSet &w) {
         // The pointer goes from x 50 to x 60 at the same height, so Left must end at 50 and Top
         // stay at 20.
         QTest::mousePress(w.pbeFld[1], Qt::LeftButton, Qt::NoModifier, {50, 5});
         QTest::mouseMove(w.pbeFld[1], {60, 5});
         QTest::mouseRelease(w.pbeFld[1], Qt::LeftButton, Qt::NoModifier, {60, 5});
       },
       [](const label::LabelJob &j) {
         return j.layout.Flds[1].Left == 50 && j.layout.Flds[1].Top == 20 &&
                j.items().front().left == labelgeo::cardToTenthMm(50);
       }},
      {"hidden", [](TFrmCsvLabelSet &w) { QTest::mouseClick(w.ssbFld[2], Qt::LeftButton); },
       [](const label::LabelJob &j) { return !j.layout.Flds[2].Visible && j.items().size() == 1; }},
      {"left margin up", [](TFrmCsvLabelSet &w) { w.udLblLefSp->click(TUpDown::Button::Up); },
       [](const label::LabelJob &j) { return j.layout.LefSp == LabelLefSp + 1; }},
      {"offset to the right", [](TFrmCsvLabelSet &w) { w.spbOfsetRight->Click(); },
       [](const label::LabelJob &j) { return j.printOffset() == QPoint(1, 0); }},
      {"start row", [](TFrmCsvLabelSet &w) { w.udSRow->click(TUpDown::Button::Up); },
       [](const label::LabelJob &j) { return j.startRow == 2; }},
  };
  // A new window per case keeps one action from helping the next. The condition must be false
  // beforehand, or a control that does nothing would pass.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    openLayout();
    ASSERT_FALSE(c.holds(w->labelJob()));
    c.act(*w);
    EXPECT_TRUE(c.holds(w->labelJob()));
    w.reset();
  }
}

TEST_F(JobTest, TheWindowPrintsThePageTheCommandDrawsFromTheSameSettings) {
  openLayout();
  const std::vector<std::pair<QString, QPoint>> opened = texts(designerPage());
  // Without this count, two empty pages would compare equal.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened, texts(headlessPage(w->FstrlCsv)));

  // Changed in the window and saved, the layout prints alike from both again.
  QTest::mouseClick(w->ssbBold, Qt::LeftButton);
  w->udLblUpSp->click(TUpDown::Button::Up);
  QTest::mousePress(w->pbeFld[1], Qt::LeftButton, Qt::NoModifier, {50, 5});
  QTest::mouseMove(w->pbeFld[1], {80, 25});
  QTest::mouseRelease(w->pbeFld[1], Qt::LeftButton, Qt::NoModifier, {80, 25});
  const std::vector<std::pair<QString, QPoint>> changed = texts(designerPage());
  // If the edits did not reach the page, the last comparison would only repeat the first one.
  ASSERT_NE(changed, opened);
  // The headless page is built from the stored settings, not from the window, so the edited layout
  // must be stored, saved and read back before it is drawn.
  label::storeLayout(w->windowSettings());
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_TRUE(SaveCsvSettings());
  ASSERT_TRUE(ReadSettingsFile()); // as the command reads the file
  EXPECT_EQ(changed, texts(headlessPage(w->FstrlCsv)));
}
