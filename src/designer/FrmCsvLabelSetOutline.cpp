// The outline print: one page with only the labels' outlines and a cross at each label's
// corners, for plain paper held against a sheet before a sheet is spent. It goes through the
// preview component like the label job, with its own page procedure; printed, it takes the
// position offsets, so that it is also how the offsets for a printer are found.
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelGeometry.h"
#include "label/LabelPlacement.h"

#include "controls/NumberEdit.h"
#include "gdi/canvas.h"
#include "preview/plPrev.h"


namespace {

// Half the length of a corner cross's arms, tenth-millimetres.
constexpr int CrossArm = 30;

} // namespace

QPoint TFrmCsvLabelSet::printOffset() const {
  return {labelgeo::offsetTenthMm(double(nedtOfsetX->Value())),
          labelgeo::offsetTenthMm(double(nedtOfsetY->Value()))};
}

void TFrmCsvLabelSet::drawLabelShape(int x, int y) {
  TCustomplPrev *prev = plPrev1;
  if (FSheetShape == labelsheets::Shape::Rect)
    prev->RectLine(x, x + LblWidth, y, y + LblHeight);
  else {
    // An outline only, as RectLine's: never filled over what the page already holds.
    gdi::Canvas &canvas = *prev->Canvas();
    const gdi::Brush saved = canvas.brush();
    canvas.setBrush({saved.color, gdi::BrushStyle::Clear});
    prev->Ellipse(x + LblWidth / 2, y + LblHeight / 2, LblWidth, LblHeight);
    canvas.setBrush(saved);
  }
}

bool TFrmCsvLabelSet::PrepareOutlineJob() {
  if (!GiveSheetPaper())
    return false;
  plPrev1->setTitle(QStringLiteral("位置確認印刷"));
  plPrev1->setPageCount(1);
  plPrev1->setProcName([this] { DrawOutlinePage(); });
  plPrev1->setFormWindowState(fwWorkArea);
  return true;
}

void TFrmCsvLabelSet::bbtnOutlineClick() {
  if (FblnCancel || !SheetHoldsLabels())
    return;
  if (PrepareOutlineJob())
    plPrev1->ShowModal();
}

void TFrmCsvLabelSet::DrawOutlinePage() {
  TCustomplPrev *prev = plPrev1;
  // As the labels themselves: the offsets move the print, not the preview.
  const QPoint off = prev->Printing() ? printOffset() : QPoint();
  const labelgeo::Sheet sheet = liveSheet();
  prev->PenColor(Qt::black);
  for (int r = 1; r <= sheet.rows; ++r)
    for (int c = 1; c <= sheet.cols; ++c) {
      const int x = labelgeo::labelX(sheet, LblWidth, c) + off.x();
      const int y = labelgeo::labelY(sheet, LblHeight, r) + off.y();
      drawLabelShape(x, y);
      for (const QPoint corner : {QPoint(x, y), QPoint(x + LblWidth, y), QPoint(x, y + LblHeight),
                                  QPoint(x + LblWidth, y + LblHeight)}) {
        prev->Line(corner.x() - CrossArm, corner.x() + CrossArm, corner.y(), corner.y());
        prev->Line(corner.x(), corner.x(), corner.y() - CrossArm, corner.y() + CrossArm);
      }
    }
  // A postcard's printed postal-code boxes, to hold the page against a card: a printer's feed
  // that moves the card shows as boxes beside the card's own.
  if (labelsheets::hasPostalBoxes(FSheetPaper))
    prev->ZipOut(QString(),
                 labelgeo::labelX(sheet, LblWidth, 1) + LblWidth - sheet.paperWidth + off.x(),
                 labelgeo::labelY(sheet, LblHeight, 1) + off.y(), true, 0);
}
