#pragma once
// The label job as data: the layout (items, sheet, paper, offsets), the mapping of the CSV
// file's columns to the items, and where on the first sheet printing starts. The designer edits
// one, zettora-print builds one from the settings files, and the page procedure draws from one;
// no window holds any of it.
#include "label/LabelGeometry.h"
#include "label/LabelItem.h"
#include "label/LabelSheets.h"
#include "settings/PostComonU.h"

#include <QByteArrayView>
#include <QPoint>
#include <QSize>

#include <array>
#include <vector>

namespace labelcheck {
struct Options;
}

namespace label {

// The layout as the settings file stores it: the items, the offsets, the sheet's counts,
// margins and gaps, the chosen sheet and its paper. Undo and redo keep whole values of it.
struct LabelLayout {
  std::array<TCardFld, CardFldCount + 1> Flds; // 1..15
  double PaperLeft = 0, PaperTop = 0;           // print offsets, millimetres
  int Col = 0, Row = 0, TopSp = 0, BotSp = 0, LefSp = 0, RigSp = 0, TateSp = 0, YokoSp = 0;
  QString Sheet; // the chosen sheet's key, empty for values set by hand (LABEL SHEET)
  QString Paper; // as LABEL PAPER holds it: empty or a paper's keyword
  // 郵便番号枠なし: an envelope without printed boxes, its postal code printed as text (NOPOSTBOX)
  bool NoPostBox = false;
  bool operator==(const LabelLayout &) const = default;
};

// The layout the settings globals hold (what the file read), and the other way round.
LabelLayout storedLayout();
void storeLayout(const LabelLayout &layout);

// Which CSV column feeds which item, the copies column, the header line and the names the header
// gives the items' columns.
struct Mapping {
  std::array<int, CsvFldCount + 1> fields{}; // items 1..10: 1-based column, 0 or -1 none
  int copiesColumn = 0;
  bool header = false;
  std::array<QString, CsvFldCount + 1> headerNames;
  bool operator==(const Mapping &) const = default;
};

// The mapping the settings globals hold, with the names `headerLine` (the file's first line,
// read when the mapping has a header) gives the mapped columns.
Mapping storedMapping(QByteArrayView headerLine = {});

struct LabelJob {
  LabelLayout layout;
  Mapping mapping;
  int startRow = 1, startCol = 1;                         // the first label printed
  labelsheets::Shape shape = labelsheets::Shape::Rect;    // the labels' outline

  // The paper of the layout: A4 for none and for a keyword this program does not know.
  labelsheets::Paper paper() const;
  // The sheet's geometry on its paper.
  labelgeo::Sheet sheet() const;
  // One label, tenth-millimetres (zero or less when the sheet has no room for labels).
  int labelWidth() const { return labelgeo::labelWidth(sheet()); }
  int labelHeight() const { return labelgeo::labelHeight(sheet()); }
  // True when the labels are at least the smallest a sheet may give.
  bool holdsLabels() const;
  // The card: one label at true scale, card pixels.
  QSize cardSize() const;
  // Whether the 郵便番号枠 items print their codes as text at the top right: an envelope chosen
  // 郵便番号枠なし. Its boxes are then neither shown nor printed on the outline page.
  bool unboxedCodes() const;
  // Whether the paper's printed boxes are there to show: a card or an envelope with them.
  bool showsPostalBoxes() const;
  // The print offsets, tenth-millimetres, rounded as the page takes them.
  QPoint printOffset() const;

  // The CSV column item `n` reads (0 or less: none); items 11..15 read none.
  int itemColumn(int n) const;
  // The name the check's list gives item `n`: its column's name in the header line, else
  // 「項目１」.. 「項目10」 (items 11..15 have none).
  QString itemName(int n) const;
  // The visible items as they print, in item order.
  std::vector<labelcheck::Item> items() const;
  // The settings of the check before printing (the copies column and the header line).
  labelcheck::Options checkOptions() const;
  // Pages for `records` labels from the start label on.
  long long pageCount(long long records) const;
};

// The job as the program opens the stored settings: every count and length held within the range
// the designer's controls have, each item held on the card and its font size within the offered
// sizes, a role guessed for an item that has none for its column (from `headerLine`'s names),
// and the chosen sheet kept only while the geometry is still the sheet's.
LabelJob openedJob(QByteArrayView headerLine, const QList<labelsheets::SheetSpec> &sheets);

// Puts `sheet`'s counts, margins, gaps, shape and paper on the job as one change and pulls every
// item onto the new card, as choosing the sheet in the designer does. False, the job unchanged,
// when a label would be smaller than the smallest a sheet may give or than a visible item.
bool applySheet(LabelJob &job, const labelsheets::SheetSpec &sheet);

// "項目１" .. "項目９", "項目10" for items 1..10; empty for any other number.
QString itemCaption(int n);

} // namespace label
