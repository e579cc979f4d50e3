// The outline print: one page with only the labels' outlines and a cross at each label's
// corners, for plain paper held against a sheet before a sheet is spent. It goes through the
// preview component like the label job, with its own page procedure; printed, it takes the
// position offsets, so that it is also how the offsets for a printer are found.
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelPrinting.h"

#include "preview/plPrev.h"

bool TFrmCsvLabelSet::PrepareOutlineJob() {
  FRenderer = std::make_shared<label::PageRenderer>(labelJob());
  const bool prepared = label::prepareOutlineJob(*plPrev1, FRenderer, this);
  ShowPaperInfo();
  if (prepared)
    plPrev1->setProcName([this] { DrawOutlinePage(); });
  return prepared;
}

void TFrmCsvLabelSet::bbtnOutlineClick() {
  if (FblnCancel || !SheetHoldsLabels())
    return;
  if (PrepareOutlineJob())
    plPrev1->ShowModal();
}

void TFrmCsvLabelSet::DrawOutlinePage() {
  FRenderer->drawOutlinePage(*plPrev1);
}
