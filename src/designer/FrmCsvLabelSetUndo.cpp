// Undo and redo of the layout. A step is a whole copy of the layout (every item, the sheet, the
// offsets and the sheet chosen), taken after each user action that changed it; undoing puts the
// copy before it back into the window.
#include "designer/FrmCsvLabelSetU.h"

#include "controls/NumberEdit.h"
#include "controls/ShineSpdBtn.h"
#include "designer/CardShape.h"
#include "ui/autorepeat.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

void TFrmCsvLabelSet::recordStep() {
  // Nothing is a user step while the window fills its controls or a drag is still going on.
  if (FblnCancel || FHoldSteps || isDrag || isHRsz != 0 || isVRsz != 0 || buttonHeld())
    return;
  FHistory.record(windowSettings());
  UpdateUndoButtons();
}

// A button held down repeats its step (the up-downs' arrows, the offset buttons): the whole press
// is one step, kept when it ends.
void TFrmCsvLabelSet::holdRepeatsAsOneStep() {
  for (TAutoRepeat *repeat : findChildren<TAutoRepeat *>())
    connect(repeat, &TAutoRepeat::stopped, this, &TFrmCsvLabelSet::recordStep);
}

bool TFrmCsvLabelSet::buttonHeld() const {
  const QList<TAutoRepeat *> repeats = findChildren<TAutoRepeat *>();
  return std::any_of(repeats.begin(), repeats.end(),
                     [](const TAutoRepeat *r) { return r->held(); });
}

void TFrmCsvLabelSet::Undo() {
  if (!FHistory.canUndo())
    return;
  applyLayoutState(FHistory.undo());
  UpdateUndoButtons();
}

void TFrmCsvLabelSet::Redo() {
  if (!FHistory.canRedo())
    return;
  applyLayoutState(FHistory.redo());
  UpdateUndoButtons();
}

QLineEdit *TFrmCsvLabelSet::typingToUndo() const {
  auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  return edit && typingIn(edit) && edit->window() == this && edit->isUndoAvailable() ? edit
                                                                                     : nullptr;
}

void TFrmCsvLabelSet::bbtnUndoClick() {
  // As Ctrl+Z: the typing in the focused number box first, then the layout.
  if (QLineEdit *edit = typingToUndo()) {
    edit->undo();
    UpdateUndoButtons();
    return;
  }
  Undo();
}

void TFrmCsvLabelSet::UpdateUndoButtons() {
  if (bbtnUndo)
    bbtnUndo->setEnabled(FHistory.canUndo() || typingToUndo());
  if (bbtnRedo)
    bbtnRedo->setEnabled(FHistory.canRedo());
}

void TFrmCsvLabelSet::applyLayoutState(const TLabelSettings &applied) {
  // A copy: putting the layout writes the job, which `applied` may be part of.
  const TLabelSettings s = applied;
  // The sheet first: the card takes its size before the boxes are put on it.
  FblnCancel = true;
  const auto put = [](TNumberEdit *edit, TUpDown *ud, int value, bool millimetres) {
    ud->setPosition(value);
    edit->setValue(millimetres ? value / 10.0L : value);
  };
  put(nedtLblCol, udLblCol, s.Col, false);
  put(nedtLblRow, udLblRow, s.Row, false);
  put(nedtLblUpSp, udLblUpSp, s.TopSp, true);
  put(nedtLblBotSp, udLblBotSp, s.BotSp, true);
  put(nedtLblLefSp, udLblLefSp, s.LefSp, true);
  put(nedtLblRigSp, udLblRigSp, s.RigSp, true);
  put(nedtLblTateSp, udLblTateSp, s.TateSp, true);
  put(nedtLblYokoSp, udLblYokoSp, s.YokoSp, true);
  FblnCancel = false;
  // The paper with the sheet: undone, a postcard gives the labels their A4 back.
  const labelsheets::Paper paperWas = FSheetPaper;
  labelsheets::Paper paper = labelsheets::Paper::A4;
  if (!labelsheets::paperFromKeyword(s.Paper, paper))
    paper = labelsheets::Paper::A4;
  setSheetPaper(paper);
  showGeometry(liveSheet());
  limitStart(udSRow, nedtSRow, s.Row);
  limitStart(udSCol, nedtSCol, s.Col);
  FSheetKey = s.Sheet;
  FJob.layout.NoPostBox = s.NoPostBox;
  const labelsheets::SheetSpec *sheet = labelsheets::findByKey(FSheets, FSheetKey);
  FSheetShape = sheet ? sheet->shape : labelsheets::Shape::Rect;
  showSheetChoice();
  if (FSheetPaper != paperWas)
    SheetPaperChanged();

  FblnCancel = true;
  for (int n = 1; n <= CardFldCount; ++n) {
    putCardFld(pbeFld[n], s.Flds[n]);
    if (n <= CsvFldCount)
      ssbFld[n]->setDown(s.Flds[n].Visible);
  }
  for (int n = 1; n <= CardFldCount; ++n)
    BuildBoxFont(pbeFld[n]); // the thickness, from the font as it was
  FblnCancel = false;
  putOffset(nedtOfsetX, s.PaperLeft);
  putOffset(nedtOfsetY, s.PaperTop);

  // The selected box stays selected while it is shown.
  if (FActObj && FActObj->isVisibleTo(pnlCard)) {
    EnableFieldTools(true);
    selectBox(FActObj);
  } else {
    selectBox(FirstVisibleBox());
  }
  ShowFieldAttributes(FActObj);
  ShowCurrentRecord();
}
