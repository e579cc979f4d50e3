// The field tools: which items are shown, and the font, size, style, alignment and writing
// direction of the selected box.
#include "designer/FrmCsvLabelSetU.h"

#include "controls/ShineSpdBtn.h"
#include "gdi/fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

// The bound is tested before FHeaderNames is read, because a box numbered above CsvFldCount has no
// column header. An empty header falls back to the item's fixed caption too.
QString TFrmCsvLabelSet::itemName(int n) const {
  if (n >= 1 && n <= CsvFldCount && !FHeaderNames[n].isEmpty())
    return FHeaderNames[n];
  return itemCaption(n);
}

// Passing nullptr clears the selection: the old box gets its plain frame back, and ShowBoxPosition
// still runs so that the figures follow.
void TFrmCsvLabelSet::selectBox(TPaintBoxEL *box) {
  if (FActObj) {
    FActObj->LineColor = TPaintBoxEL::plainFrame();
    FActObj->update();
  }
  FActObj = box;
  if (FActObj) {
    FActObj->LineColor = TPaintBoxEL::selectedFrame();
    FActObj->update();
  }
  ShowBoxPosition();
}

// The lowest-numbered visible box wins. isVisibleTo asks about the card only, so the answer holds
// even while the window itself is hidden. The call also switches the field tools on or off to
// match its result.
TPaintBoxEL *TFrmCsvLabelSet::FirstVisibleBox() {
  TPaintBoxEL *found = nullptr;
  for (int n = 1; n <= CardFldCount && !found; ++n)
    if (pbeFld[n]->isVisibleTo(pnlCard))
      found = pbeFld[n];
  EnableFieldTools(found != nullptr);
  return found;
}

void TFrmCsvLabelSet::EnableFieldTools(bool enable) {
  cmbFldFont->setEnabled(enable);
  cmbFontSize->setEnabled(enable);
  cmbFontColor->setEnabled(enable);
  for (TShineSpeedButton *b : {ssbTate, ssbBold, ssbIta, ssbFit, ssbLeft, ssbCenter, ssbRight})
    b->setEnabled(enable); // a disabled button is also released
  cmbFldRole->setEnabled(enable);
  cbRequired->setEnabled(enable);
  for (QWidget *w : {static_cast<QWidget *>(cmbHonorific), static_cast<QWidget *>(cmbJoint),
                     static_cast<QWidget *>(edtFixedText), static_cast<QWidget *>(cmbBarcodeSize),
                     static_cast<QWidget *>(cbPostBoxes), static_cast<QWidget *>(cbWrap),
                     static_cast<QWidget *>(cbFrame)})
    w->setEnabled(enable);
  // These two are only switched off here. Enabling the field tools does not turn them on, because
  // their use depends on the item.
  if (!enable) {
    cmbNumberStyle->setEnabled(false);
    cbUprightLetters->setEnabled(false);
  }
}

void TFrmCsvLabelSet::ShowFieldAttributes(TPaintBoxEL *box) {
  if (!box)
    return;
  lblFld->setText(itemCaption(boxNumber(box)));
  {
    const QSignalBlocker fontBlock(cmbFldFont), sizeBlock(cmbFontSize);
    // findFont gives -1 for an unlisted face, which leaves the combo without a selection.
    // ApplyFieldAttributes then reads an empty text and keeps the box's face.
    cmbFldFont->setCurrentIndex(findFont(box->item().FontName));
    // A size of 0 shows as 9 and a negative size by its amount, so -12 selects "12".
    const int size = box->FontSize == 0 ? 9 : box->FontSize;
    cmbFontSize->setCurrentIndex(
        cmbFontSize->findText(QString::number(std::abs(size)), Qt::MatchExactly));
  }
  ssbTate->setDown(box->Tate());
  ssbIta->setDown(box->Ita());
  ssbFit->setDown(box->Fit());
  ssbBold->setDown(box->Bold());
  switch (box->Alignment()) {
  case TAlignment::taLeftJustify:
    ssbLeft->setDown(true);
    break;
  case TAlignment::taCenter:
    ssbCenter->setDown(true);
    break;
  case TAlignment::taRightJustify:
    ssbRight->setDown(true);
    break;
  }
  {
    const QSignalBlocker roleBlock(cmbFldRole), requiredBlock(cbRequired);
    cmbFldRole->setCurrentIndex(int(box->Role));
    cbRequired->setChecked(box->Required);
  }
  ShowRoleOptions(box);
}

// Writes all the tools to the box at once, so they must already show this box's values when one of
// them changes; otherwise another box's settings would be carried over. A size text that is no
// number gives 9, and with no alignment button down the alignment stays as it was.
void TFrmCsvLabelSet::ApplyFieldAttributes(TPaintBoxEL *box) {
  if (!box)
    return;
  bool ok = false;
  const int size = cmbFontSize->currentText().toInt(&ok);
  box->FontSize = ok ? size : 9;
  box->setTate(ssbTate->Down());
  box->setBold(ssbBold->Down());
  box->setIta(ssbIta->Down());
  box->setFit(ssbFit->Down());
  if (ssbLeft->Down())
    box->setAlignment(TAlignment::taLeftJustify);
  else if (ssbCenter->Down())
    box->setAlignment(TAlignment::taCenter);
  else if (ssbRight->Down())
    box->setAlignment(TAlignment::taRightJustify);
  if (!cmbFldFont->currentText().isEmpty())
    box->item().FontName = box->Font.faceName = cmbFldFont->currentText();
  box->update();
  BuildBoxFont(box);
}

void TFrmCsvLabelSet::ssbFld1Click(TShineSpeedButton *Sender) {
  if (FblnCancel)
    return;
  const int n = Sender->Tag();
  if (n < 1 || n > CsvFldCount)
    return;
  if (Sender->Down()) {
    if (!FActObj)
      EnableFieldTools(true);
    pbeFld[n]->setVisible(true);
    selectBox(pbeFld[n]);
  } else {
    // Hidden before FirstVisibleBox searches, or the search could return the very box being
    // switched off.
    pbeFld[n]->setVisible(false);
    selectBox(FirstVisibleBox());
  }
  DrawFieldBox(FActObj);
  ShowFieldAttributes(FActObj);
  recordStep();
}

void TFrmCsvLabelSet::cmbFldFontChange() {
  ApplyFieldAttributes(FActObj);
  recordStep();
}

void TFrmCsvLabelSet::cmbFontSizeChange() {
  ApplyFieldAttributes(FActObj);
  recordStep();
}

void TFrmCsvLabelSet::ssbBoldClick() {
  ApplyFieldAttributes(FActObj);
  recordStep();
}

// The button has already toggled when this runs, while box->Tate() still holds the old direction.
// Vertical writing uses the face whose name starts with "@", so a box that was horizontal with "X"
// looks for "@X", and one that was vertical goes back to "X". If the list lacks that face, the
// combo keeps its present one and only the direction changes.
void TFrmCsvLabelSet::ssbTateClick() {
  TPaintBoxEL *box = FActObj;
  if (!box)
    return;
  // Japan Post's barcode lies across the label: its box does not turn.
  if (box->Role == ItemRole::Barcode && !box->Tate()) {
    ssbTate->setDown(false);
    return;
  }
  QString name = cmbFldFont->currentText();
  if (box->Tate()) {
    if (name.startsWith(u'@'))
      name.remove(0, 1);
  } else if (!name.startsWith(u'@')) {
    name.prepend(u'@');
  }
  const int index = findFont(name);
  if (index >= 0) {
    const QSignalBlocker block(cmbFldFont);
    cmbFldFont->setCurrentIndex(index);
  }
  ApplyFieldAttributes(box);
  keepBoxOnCard(box);
  // Kanji numerals are for vertical items only.
  ShowRoleOptions(box);
  ShowCurrentRecord();
  recordStep();
}

int TFrmCsvLabelSet::findFont(const QString &face) const {
  // A family has several names (English and localised); the list shows one of them.
  const int exact = cmbFldFont->findText(face, Qt::MatchExactly);
  return exact >= 0 ? exact : cmbFldFont->findText(fonts::listedName(face), Qt::MatchExactly);
}

// The size is cut before the right and bottom edges are tested, so those tests use the final size.
// On a card 300 wide, a box at 280 with width 50 would end at 330 and is moved to 300 - 50 - 1 =
// 249.
void TFrmCsvLabelSet::keepBoxOnCard(TPaintBoxEL *box) {
  QRect r = box->geometry();
  const int cardH = pnlCard->height(), cardW = pnlCard->width();
  if (r.left() < 0)
    r.moveLeft(1);
  if (r.height() > cardH)
    r.setHeight(cardH);
  if (r.width() > cardW)
    r.setWidth(cardW);
  if (r.top() + r.height() > cardH)
    r.moveTop(cardH - r.height() - 1);
  if (r.left() + r.width() > cardW)
    r.moveLeft(cardW - r.width() - 1);
  box->setGeometry(r);
}

void TFrmCsvLabelSet::cmbFldRoleChange() {
  ItemRole role = ItemRole::Text;
  if (!FActObj || !itemRoleFromNumber(cmbFldRole->currentIndex(), role))
    return;
  // Both old values are read before the role is set; afterwards the box could no longer tell
  // whether it must be rebuilt.
  const bool wasBarcode = FActObj->Role == ItemRole::Barcode;
  const int linesWere = FActObj->lineCount();
  FActObj->Role = role;
  // Chosen for the column the item reads now: it stays when the layout loads again.
  const int n = boxNumber(FActObj);
  FActObj->RoleColumn = n >= 1 && n <= CsvFldCount ? std::max(CsvFld[n], 0) : 0;
  // A barcode's box lies across, takes the bars' thickness and, new, their length.
  if (role == ItemRole::Barcode && FActObj->Tate()) {
    const QScopedValueRollback oneStep(FHoldSteps, true); // the role change is the step
    // The role is already Barcode but the box is still vertical, so ssbTateClick passes its
    // barcode check and takes the branch that removes the "@".
    ssbTate->setDown(false);
    ssbTateClick();
  }
  // The length is rounded up and given one pixel more: 250.2 becomes 252. Choosing Barcode again
  // leaves a width that was set by hand.
  if (role == ItemRole::Barcode && !wasBarcode)
    FActObj->resize(int(std::ceil(FActObj->barcodeSize().width())) + 1, FActObj->height());
  if ((role == ItemRole::Barcode) != wasBarcode || FActObj->lineCount() != linesWere) {
    BuildBoxFont(FActObj);
    keepBoxOnCard(FActObj);
  }
  ShowRoleOptions(FActObj);
  ShowCurrentRecord();
  recordStep();
}

void TFrmCsvLabelSet::cbRequiredClick() {
  if (FActObj)
    FActObj->Required = cbRequired->isChecked();
  recordStep();
}
