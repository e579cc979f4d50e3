// The sheet geometry of the designer: the eight geometry up-downs, the label size they give,
// the card that shows one label, and the print start row and column.
#include "designer/CardShape.h"
#include "designer/FrmCsvLabelSetU.h"
#include "label/CardItem.h"
#include "label/LabelGeometry.h"
#include "label/LabelPrinting.h"
#include "label/LabelPlacement.h"

#include "controls/NumberEdit.h"
#include "platform/messagebox.h"


#include <algorithm>

void TFrmCsvLabelSet::fitBoxIntoCard(TPaintBoxEL *box) {
  box->setGeometry(carditem::fitOnCard(box->geometry(), pnlCard->size()));
}

void TFrmCsvLabelSet::udLblUpSpChangingEx(TUpDown *Sender, bool &AllowChange, int NewValue,
                                          TUpDown::Direction) {
  if (FblnCancel)
    return;
  const int v = std::clamp(NewValue, Sender->Min(), Sender->Max());
  // The sender still holds its old position while the change is being asked about, so its proposed
  // value is used in its place.
  const auto pos = [&](TUpDown *ud) { return ud == Sender ? v : ud->Position(); };
  labelgeo::Sheet sheet;
  sheet.cols = pos(udLblCol);
  sheet.rows = pos(udLblRow);
  sheet.top = pos(udLblUpSp);
  sheet.bottom = pos(udLblBotSp);
  sheet.left = pos(udLblLefSp);
  sheet.right = pos(udLblRigSp);
  sheet.vgap = pos(udLblTateSp);
  sheet.hgap = pos(udLblYokoSp);
  const QSize paper = labelsheets::paperSize(FSheetPaper);
  sheet.paperWidth = paper.width();
  sheet.paperHeight = paper.height();
  if (!acceptGeometry(sheet)) {
    AllowChange = false;
    return;
  }
  // Done only once the sheet is accepted. Going from 5 rows to 3 pulls a start row of 4 back to 3.
  if (Sender == udLblRow)
    limitStart(udSRow, nedtSRow, v);
  if (Sender == udLblCol)
    limitStart(udSCol, nedtSCol, v);
  // A value changed by hand is no longer the chosen sheet's.
  if (!FOpening && !FSheetKey.isEmpty()) {
    const labelsheets::SheetSpec *chosen = labelsheets::findByKey(FSheets, FSheetKey);
    // The chosen sheet is held to the ranges before it is compared, because the up-downs cannot
    // show a value outside them and an untouched sheet would otherwise seem changed.
    if (!chosen || labelgeo::heldToRanges(chosen->geometry()) != sheet) {
      FSheetKey.clear();
      FSheetShape = labelsheets::Shape::Rect;
      showSheetChoice();
    }
  }
}

bool TFrmCsvLabelSet::acceptGeometry(const labelgeo::Sheet &sheet) {
  // The label must hold the largest visible box; card pixels are compared with tenth-millimetres
  // as they stand. While the window opens the boxes still have their initial sizes, so only the
  // sheet's own floor applies then.
  int minH = labelgeo::MinLabelLength, minW = labelgeo::MinLabelLength;
  if (!FOpening)
    for (int n = 1; n <= CardFldCount; ++n)
      if (pbeFld[n]->isVisibleTo(pnlCard)) {
        // Hidden boxes do not count here; showGeometry shrinks them to the card instead.
        minH = std::max(minH, pbeFld[n]->height());
        minW = std::max(minW, pbeFld[n]->width());
      }

  const int h = labelgeo::labelHeight(sheet);
  const int w = labelgeo::labelWidth(sheet);
  if (h < minH || w < minW) {
    msgbox::information(QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。"), this);
    return false;
  }
  showGeometry(sheet);
  return true;
}

void TFrmCsvLabelSet::showGeometry(const labelgeo::Sheet &sheet) {
  const int h = labelgeo::labelHeight(sheet);
  const int w = labelgeo::labelWidth(sheet);
  LblHeight = h;
  LblWidth = w;
  // Lengths are whole tenths of a millimetre: 423 shows as 42.3.
  nedtLblH->setValue(h / 10.0L);
  nedtLblW->setValue(w / 10.0L);
  // The card must have its new size before the loop below, since fitBoxIntoCard measures against
  // it.
  pnlCard->resize(labelgeo::tenthMmToCard(w), labelgeo::tenthMmToCard(h));
  shpCard->setGeometry(pnlCard->rect());
  for (int n = 1; n <= CardFldCount; ++n)
    fitBoxIntoCard(pbeFld[n]);
  CenterCard();
}

// The print start may not lie beyond the grid.
void TFrmCsvLabelSet::limitStart(TUpDown *start, TNumberEdit *edit, int count) {
  if (start->Position() > count) {
    // FblnCancel makes the handlers that test it ignore this correction, which is not the user's
    // change.
    FblnCancel = true;
    start->setPosition(count);
    edit->setValue(count);
    FblnCancel = false;
  }
  // Set in either case, so the limit also rises again when the grid grows.
  start->setMax(count);
}

bool TFrmCsvLabelSet::SheetHoldsLabels() {
  // A sheet refused when the window opened is refused here too: it gives labels smaller than the
  // smallest, and every accepted change of the sheet gives larger ones.
  return label::sheetHoldsLabels(labelJob(), this);
}

void TFrmCsvLabelSet::udLblUpSpClick(TUpDown *Sender, TUpDown::Button) {
  // The edit is found by name: "udLblUpSp" without its first two letters gives "nedtLblUpSp".
  // Renaming one of the pair breaks the link silently.
  const QString name = QStringLiteral("nedt") + Sender->objectName().mid(2);
  if (auto *edit = findChild<TNumberEdit *>(name))
    edit->setValue(Sender->Position() / 10.0L);
  recordStep();
}

void TFrmCsvLabelSet::udSRowChanging(TUpDown *, bool &) { nedtSRow->setValue(udSRow->Position()); }

void TFrmCsvLabelSet::udSColChanging(TUpDown *, bool &) { nedtSCol->setValue(udSCol->Position()); }

void TFrmCsvLabelSet::udSRowChangingEx(TUpDown *, bool &AllowChange, int NewValue,
                                       TUpDown::Direction) {
  // The proposed row is tested with the present column; udSColChangingEx does the reverse.
  if (!labelgeo::startOnSheet(liveSheet(), NewValue, udSCol->Position()))
    AllowChange = false;
}

void TFrmCsvLabelSet::udSColChangingEx(TUpDown *, bool &AllowChange, int NewValue,
                                       TUpDown::Direction) {
  if (!labelgeo::startOnSheet(liveSheet(), udSRow->Position(), NewValue))
    AllowChange = false;
}
