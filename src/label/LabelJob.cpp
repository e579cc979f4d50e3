/*
 * Moves label settings between the program's globals and a job value, and derives from that value
 * what the check before printing and the pages need. Sheet, label size, card size, items and page
 * count are worked out anew on each call, so a change to the layout or the mapping shows at once.
 * openedJob holds the geometry to its ranges before it fits the items, because the card's size
 * follows from the geometry. applySheet does its work on a copy and replaces the job only when the
 * sheet is accepted.
 */
#include "label/LabelJob.h"

#include "csv/CsvField.h"
#include "label/CardItem.h"
#include "label/LabelCheck.h"
#include "label/LabelPlacement.h"
#include "label/PostalBoxes.h"

#include <algorithm>

namespace label {

LabelLayout storedLayout() {
  LabelLayout s;
  // Slot 0 is not copied and stays as constructed, so comparing two stored layouts does not depend
  // on the global's slot 0.
  for (int n = 1; n <= CardFldCount; ++n)
    s.Flds[n] = CardFlds[n];
  s.PaperLeft = PaperLeft;
  s.PaperTop = PaperTop;
  s.Col = LabelCol;
  s.Row = LabelRow;
  s.TopSp = LabelTopSp;
  s.BotSp = LabelBotSp;
  s.LefSp = LabelLefSp;
  s.RigSp = LabelRigSp;
  s.TateSp = LabelTateSp;
  s.YokoSp = LabelYokoSp;
  s.Sheet = LabelSheet;
  s.Paper = LabelPaper;
  s.NoPostBox = LabelNoPostBox;
  return s;
}

void storeLayout(const LabelLayout &s) {
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n] = s.Flds[n];
  PaperLeft = s.PaperLeft;
  PaperTop = s.PaperTop;
  LabelCol = s.Col;
  LabelRow = s.Row;
  LabelTopSp = s.TopSp;
  LabelBotSp = s.BotSp;
  LabelLefSp = s.LefSp;
  LabelRigSp = s.RigSp;
  LabelTateSp = s.TateSp;
  LabelYokoSp = s.YokoSp;
  LabelSheet = s.Sheet;
  LabelPaper = s.Paper;
  LabelNoPostBox = s.NoPostBox;
}

Mapping storedMapping(QByteArrayView headerLine) {
  Mapping m;
  m.fields = CsvFld;
  m.copiesColumn = CsvFsu;
  m.header = CsvHead;
  // Without the header setting or a line the names stay empty, and itemName falls back on the
  // numbered caption. An item without a column keeps an empty name too.
  if (CsvHead && !headerLine.isNull())
    for (int n = 1; n <= CsvFldCount; ++n)
      if (CsvFld[n] > 0)
        m.headerNames[n] = GetCsvFieldUtf8(CsvFld[n], headerLine).trimmed();
  return m;
}

labelsheets::Paper LabelJob::paper() const {
  labelsheets::Paper p = labelsheets::Paper::A4;
  // A4 is set again on failure, so the result does not rest on what the lookup leaves in p.
  if (!labelsheets::paperFromKeyword(layout.Paper, p))
    p = labelsheets::Paper::A4;
  return p;
}

bool LabelJob::unboxedCodes() const {
  // The stored flag counts only on an envelope; left on while another paper is chosen, it has no
  // effect here.
  return layout.NoPostBox && labelsheets::isEnvelope(paper());
}

bool LabelJob::showsPostalBoxes() const {
  return labelsheets::hasPostalBoxes(paper()) && !unboxedCodes();
}

labelgeo::Sheet LabelJob::sheet() const {
  labelgeo::Sheet s;
  s.cols = layout.Col;
  s.rows = layout.Row;
  s.top = layout.TopSp;
  s.bottom = layout.BotSp;
  s.left = layout.LefSp;
  s.right = layout.RigSp;
  s.vgap = layout.TateSp;
  s.hgap = layout.YokoSp;
  const QSize size = labelsheets::paperSize(paper());
  s.paperWidth = size.width();
  s.paperHeight = size.height();
  return s;
}

bool LabelJob::holdsLabels() const {
  return labelHeight() >= labelgeo::MinLabelLength && labelWidth() >= labelgeo::MinLabelLength;
}

QSize LabelJob::cardSize() const {
  return {labelgeo::tenthMmToCard(labelWidth()), labelgeo::tenthMmToCard(labelHeight())};
}

QPoint LabelJob::printOffset() const {
  return {labelgeo::offsetTenthMm(layout.PaperLeft), labelgeo::offsetTenthMm(layout.PaperTop)};
}

int LabelJob::itemColumn(int n) const {
  // The range is tested because items run to CardFldCount, while fields ends at CsvFldCount.
  return n >= 1 && n <= CsvFldCount ? mapping.fields[n] : 0;
}

QString itemCaption(int n) {
  static const char *const names[] = {"項目１", "項目２", "項目３", "項目４", "項目５",
                                      "項目６", "項目７", "項目８", "項目９", "項目10"};
  return n >= 1 && n <= CsvFldCount ? QString::fromUtf8(names[n - 1]) : QString();
}

QString LabelJob::itemName(int n) const {
  if (n >= 1 && n <= CsvFldCount && !mapping.headerNames[n].isEmpty())
    return mapping.headerNames[n];
  return itemCaption(n);
}

std::vector<labelcheck::Item> LabelJob::items() const {
  std::vector<labelcheck::Item> items;
  // Hidden items are left out, so a place in the result is not an item number: with item 1 hidden
  // and item 2 visible, the first entry is item 2.
  for (int n = 1; n <= CardFldCount; ++n) {
    const TCardFld &f = layout.Flds[n];
    if (!f.Visible)
      continue;
    const QRect box = carditem::cardBox(f, carditem::thickness(f));
    items.push_back(carditem::printedItem(n, f, box, itemColumn(n), itemName(n)));
  }
  return items;
}

labelcheck::Options LabelJob::checkOptions() const {
  labelcheck::Options o;
  o.copiesColumn = mapping.copiesColumn;
  o.header = mapping.header;
  o.placed = true;
  o.sheet = sheet();
  // Reads o.sheet, so the sheet must be set first.
  o.skipped = labelgeo::skippedLabels(o.sheet, startRow, startCol);
  o.postcard = labelsheets::hasPostalBoxes(paper());
  o.largeBoxes = postalboxes::formOf(paper()) == postalboxes::Form::Large;
  o.unboxedCodes = unboxedCodes();
  return o;
}

long long LabelJob::pageCount(long long records) const {
  const labelgeo::Sheet s = sheet();
  return labelgeo::pageCount(s, labelgeo::skippedLabels(s, startRow, startCol), records);
}

namespace {

// The sheet's columns, rows, margins and gaps into the layout, as LabelJob::sheet() reads them.
void setGeometry(LabelLayout &l, const labelgeo::Sheet &g) {
  // The paper size in g is not taken over: sheet() derives it from the paper keyword, which a
  // caller changing the paper sets itself.
  l.Col = g.cols;
  l.Row = g.rows;
  l.TopSp = g.top;
  l.BotSp = g.bottom;
  l.LefSp = g.left;
  l.RigSp = g.right;
  l.TateSp = g.vgap;
  l.YokoSp = g.hgap;
}

} // namespace

LabelJob openedJob(QByteArrayView headerLine, const QList<labelsheets::SheetSpec> &sheets) {
  LabelJob job;
  job.mapping = storedMapping(headerLine);
  job.layout = storedLayout();
  LabelLayout &l = job.layout;
  setGeometry(l, labelgeo::heldToRanges(job.sheet()));
  // The chosen sheet holds only while the geometry is its: another program may have changed the
  // values and kept the key it does not know.
  const labelsheets::SheetSpec *chosen = labelsheets::findByKey(sheets, l.Sheet);
  // Both sides are held to the ranges: a sheet stating a margin of -1 is compared as 0, the value
  // applySheet puts on the layout.
  if (chosen && labelgeo::heldToRanges(chosen->geometry()) == job.sheet())
    job.shape = chosen->shape;
  else
    l.Sheet.clear();
  const QSize card = job.cardSize();
  for (int n = 1; n <= CardFldCount; ++n) {
    // The header names end at CsvFldCount, so later items are resolved with an empty name.
    resolveItemRole(l.Flds[n], job.itemColumn(n),
                    n <= CsvFldCount ? job.mapping.headerNames[n] : QString());
    l.Flds[n] = carditem::heldOnCard(l.Flds[n], card);
  }
  return job;
}

bool applySheet(LabelJob &job, const labelsheets::SheetSpec &sheet) {
  LabelJob changed = job;
  LabelLayout &l = changed.layout;
  // A margin the sheet states below zero only makes its rounded label size add up; held to the
  // designer's range, it gives the same label size.
  setGeometry(l, labelgeo::heldToRanges(sheet.geometry()));
  l.Sheet = sheet.key();
  // A file that never named a paper is left without one while the paper is A4.
  if (sheet.paper != labelsheets::Paper::A4 || !l.Paper.isEmpty())
    l.Paper = labelsheets::paperKeyword(sheet.paper);
  changed.shape = sheet.shape;
  // The label must hold the largest visible item; card pixels are compared with
  // tenth-millimetres as they stand, as the designer has always compared them.
  int minH = labelgeo::MinLabelLength, minW = labelgeo::MinLabelLength;
  for (int n = 1; n <= CardFldCount; ++n)
    if (job.layout.Flds[n].Visible) {
      // A visible item whose box is 300 card pixels wide asks for a label at least 300
      // tenth-millimetres wide, 30.0 mm.
      const QRect box = carditem::cardBox(job.layout.Flds[n], carditem::thickness(job.layout.Flds[n]));
      minH = std::max(minH, box.height());
      minW = std::max(minW, box.width());
    }
  if (changed.labelHeight() < minH || changed.labelWidth() < minW)
    return false;
  const QSize card = changed.cardSize();
  // Hidden items are fitted as well, though they did not count towards the smallest label, so one
  // shown later lies on the new card.
  for (int n = 1; n <= CardFldCount; ++n) {
    TCardFld &f = l.Flds[n];
    const QRect fitted = carditem::fitOnCard(carditem::cardBox(f, carditem::thickness(f)), card);
    f.Left = fitted.left();
    f.Top = fitted.top();
    // Width holds the length along the text, so a vertical item takes it back from the box's
    // height.
    f.Width = f.Tate ? fitted.height() : fitted.width();
  }
  job = std::move(changed);
  return true;
}

} // namespace label
