// The role's options on the item tab: the honorific and the 連名 of a 氏名 item, the text of a
// 固定文字 item, the point size of a バーコード item, the postcard's boxes of a 郵便番号 item, and
// how a vertical item writes its digits.
#include "designer/FrmCsvLabelSetU.h"

#include "csv/CsvField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

// One entry for each column of the file, mapped or not, in the file's order: "列：" and its name
// in the header line (else the name of the item reading it, else 「n列目」), the column as its
// data; `suffix` after each.
void TFrmCsvLabelSet::addColumnChoices(QComboBox *combo, const QString &suffix) const {
  const TCsvLines &lines = FstrlCsv.lines();
  const int count = lines.isEmpty() ? 0 : CountCsvFieldsUtf8(lines.utf8Line(0));
  for (int c = 1; c <= count; ++c) {
    QString name = CsvHead ? GetCsvFieldUtf8(c, lines.utf8Line(0)).trimmed() : QString();
    for (int n = 1; n <= CsvFldCount && name.isEmpty(); ++n)
      if (CsvFld[n] == c)
        name = itemName(n);
    if (name.isEmpty())
      name = QStringLiteral("%1列目").arg(c);
    combo->addItem(QStringLiteral("列：") + name + suffix, c);
  }
}

// The honorific a blank cell of the honorific column prints for `options`: the one it holds, else
// the fixed one chosen before the column, else 様.
Honorific TFrmCsvLabelSet::blankHonorific(const RoleOptions &options) {
  if (options.Honor == Honorific::FromColumn)
    return options.BlankHonor;
  return options.Honor == Honorific::None ? Honorific::Sama : options.Honor;
}

// Selects the entry of `column`, looked for from entry `from` on; one of a column no item reads
// any more is added for it.
void TFrmCsvLabelSet::selectColumnChoice(QComboBox *combo, int column, int from) {
  int at = -1;
  for (int k = from; k < combo->count() && at < 0; ++k)
    if (combo->itemData(k).toInt() == column)
      at = k;
  if (at < 0) {
    combo->addItem(QStringLiteral("列：%1").arg(column), column);
    at = combo->count() - 1;
  }
  combo->setCurrentIndex(at);
}

void TFrmCsvLabelSet::ShowRoleOptions(TPaintBoxEL *box) {
  const ItemRole role = box ? box->Role : ItemRole::Text;
  const QSignalBlocker b1(cmbHonorific), b2(edtFixedText), b3(cmbBarcodeSize), b4(cmbNumberStyle),
      b5(cbPostBoxes), b6(cmbJoint), b7(cbUprightLetters), b8(cbWrap);
  cbPostBoxes->setVisible(role == ItemRole::PostalCode);
  cmbHonorific->setVisible(role == ItemRole::Name);
  cmbJoint->setVisible(role == ItemRole::Name);
  edtFixedText->setVisible(role == ItemRole::FixedText);
  cbFrame->setVisible(role == ItemRole::FixedText);
  cmbBarcodeSize->setVisible(role == ItemRole::Barcode);
  const bool letters = role == ItemRole::Text || role == ItemRole::Address;
  cbUprightLetters->setVisible(letters);
  cbWrap->setVisible(letters);
  lblFldOption->setText(role == ItemRole::Name         ? QStringLiteral("敬称・連名")
                        : role == ItemRole::FixedText  ? QStringLiteral("固定文字")
                        : role == ItemRole::Barcode    ? QStringLiteral("サイズ")
                        : role == ItemRole::PostalCode ? QStringLiteral("配置")
                                                       : QString());
  lblFldOption->setVisible(!lblFldOption->text().isEmpty());
  // The fixed honorifics, or no 連名; then one entry for each mapped column.
  cmbHonorific->clear();
  for (int h = 0; h < int(Honorific::FromColumn); ++h)
    cmbHonorific->addItem(honorificName(Honorific(h)), 0);
  // 「列：敬称（空欄は様）」: a blank cell takes the item's fixed honorific.
  const Honorific blank = box ? blankHonorific(box->Options) : Honorific::Sama;
  addColumnChoices(cmbHonorific, blank == Honorific::None
                                     ? QString()
                                     : QStringLiteral("（空欄は%1）").arg(honorificText(blank)));
  cmbJoint->clear();
  cmbJoint->addItem(QStringLiteral("なし"), 0);
  addColumnChoices(cmbJoint, QString());
  cmbNumberStyle->setEnabled(box && box->Tate() && role != ItemRole::Barcode);
  cbUprightLetters->setEnabled(cmbNumberStyle->isEnabled());
  if (!box)
    return;
  if (box->Options.Honor == Honorific::FromColumn)
    selectColumnChoice(cmbHonorific, box->Options.HonorificColumn, int(Honorific::FromColumn));
  else
    cmbHonorific->setCurrentIndex(int(box->Options.Honor));
  selectColumnChoice(cmbJoint, box->Options.JointColumn, 0);
  if (edtFixedText->text() != box->Options.FixedText)
    edtFixedText->setText(box->Options.FixedText);
  const int size = cmbBarcodeSize->findData(box->Options.BarcodePoints);
  cmbBarcodeSize->setCurrentIndex(
      size >= 0 ? size : cmbBarcodeSize->findData(postal::DefaultBarcodePoints));
  cmbNumberStyle->setCurrentIndex(int(box->Options.Numbers));
  cbPostBoxes->setChecked(box->Options.PostBoxes);
  cbUprightLetters->setChecked(box->Options.UprightLetters);
  cbWrap->setChecked(box->Options.Wrap);
  const QSignalBlocker b9(cmbFontColor), b10(cbFrame);
  selectFontColor(box->Options.Color);
  cbFrame->setChecked(box->Options.Frame);
}

void TFrmCsvLabelSet::selectFontColor(unsigned color) {
  int at = cmbFontColor->findData(color);
  if (at < 0) {
    cmbFontColor->addItem(QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0')).toUpper(),
                          color);
    at = cmbFontColor->count() - 1;
  }
  cmbFontColor->setCurrentIndex(at);
}

void TFrmCsvLabelSet::cbFrameClick() {
  if (FblnCancel || !FActObj)
    return;
  FActObj->Options.Frame = cbFrame->isChecked();
  FActObj->update();
  recordStep();
}

void TFrmCsvLabelSet::cmbFontColorChange() {
  if (FblnCancel || !FActObj || cmbFontColor->currentIndex() < 0)
    return;
  const unsigned color = cmbFontColor->currentData().toUInt();
  if (color == FActObj->Options.Color)
    return;
  FActObj->Options.Color = color;
  FActObj->update();
  recordStep();
}

void TFrmCsvLabelSet::rebuildKeepingFirstLine(TPaintBoxEL *box, int thicknessWas) {
  BuildBoxFont(box);
  if (box->Tate())
    box->move(box->x() - (box->width() - thicknessWas), box->y());
  keepBoxOnCard(box);
}

void TFrmCsvLabelSet::cbWrapClick() {
  if (FblnCancel || !FActObj)
    return;
  // The box takes a second line's thickness or gives it back; a column grows to the left, where
  // the second column is written, so that the first stays where it was (as for 連名).
  const int thicknessWas = FActObj->Tate() ? FActObj->width() : FActObj->height();
  FActObj->Options.Wrap = cbWrap->isChecked();
  rebuildKeepingFirstLine(FActObj, thicknessWas);
  ShowCurrentRecord();
  ShowBoxPosition();
  recordStep();
}

void TFrmCsvLabelSet::cbUprightLettersClick() {
  if (FblnCancel || !FActObj)
    return;
  FActObj->Options.UprightLetters = cbUprightLetters->isChecked();
  BuildBoxFont(FActObj); // the digits' cell is the font's
  ShowCurrentRecord();
  recordStep();
}

void TFrmCsvLabelSet::cbPostBoxesClick() {
  if (FblnCancel || !FActObj)
    return;
  FActObj->Options.PostBoxes = cbPostBoxes->isChecked();
  recordStep();
}

void TFrmCsvLabelSet::cmbHonorificChange() {
  if (FblnCancel || !FActObj)
    return;
  const int index = cmbHonorific->currentIndex();
  const int column = cmbHonorific->currentData().toInt();
  if (index < 0)
    return;
  if (column > 0)
    FActObj->Options.BlankHonor = blankHonorific(FActObj->Options);
  FActObj->Options.Honor = column > 0 ? Honorific::FromColumn : Honorific(index);
  FActObj->Options.HonorificColumn = column;
  ShowCurrentRecord();
  recordStep();
}

void TFrmCsvLabelSet::cmbJointChange() {
  if (FblnCancel || !FActObj || cmbJoint->currentIndex() < 0)
    return;
  const int column = cmbJoint->currentData().toInt();
  if (column == FActObj->Options.JointColumn)
    return;
  // The box takes a second line's thickness or gives it back. A column grows to the left, where
  // the second name is written, so that the first stays where it was.
  const int linesWere = FActObj->lineCount();
  const int thicknessWas = FActObj->Tate() ? FActObj->width() : FActObj->height();
  FActObj->Options.JointColumn = column;
  // The honorific of its own belonged to the 連名 column the mapping by name chose.
  FActObj->Options.JointHonorificColumn = 0;
  if (FActObj->lineCount() != linesWere)
    rebuildKeepingFirstLine(FActObj, thicknessWas);
  ShowCurrentRecord();
  ShowBoxPosition();
  recordStep();
}

void TFrmCsvLabelSet::edtFixedTextChange() {
  if (FblnCancel || !FActObj)
    return;
  FActObj->Options.FixedText = edtFixedText->text();
  ShowCurrentRecord();
}

void TFrmCsvLabelSet::cmbBarcodeSizeChange() {
  if (FblnCancel || !FActObj)
    return;
  FActObj->Options.BarcodePoints = cmbBarcodeSize->currentData().toDouble();
  BuildBoxFont(FActObj);
  keepBoxOnCard(FActObj);
  ShowCurrentRecord();
  recordStep();
}

void TFrmCsvLabelSet::cmbNumberStyleChange() {
  if (FblnCancel || !FActObj)
    return;
  NumberStyle style = NumberStyle::Turned;
  if (numberStyleFromNumber(cmbNumberStyle->currentIndex(), style))
    FActObj->Options.Numbers = style;
  BuildBoxFont(FActObj); // 縦中横 is the font's
  ShowCurrentRecord();
  recordStep();
}
