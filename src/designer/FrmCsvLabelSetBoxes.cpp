// The field boxes on the card: painting, fonts and thickness, and the record they show.
#include "designer/FrmCsvLabelSetU.h"

#include "controls/ShineSpdBtn.h"
#include "csv/CsvField.h"
#include "label/LabelCheck.h"
#include "label/LabelText.h"
#include "label/LabelWrap.h"
#include "label/CardItem.h"
#include "label/RecordBarcode.h"
#include "gdi/canvas.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

namespace {

bool blankAfterTrim(const QString &text) {
  for (QChar c : text)
    if (c.unicode() > 0x20)
      return false;
  return true;
}

} // namespace

void TFrmCsvLabelSet::DrawFieldBox(TPaintBoxEL *box) {
  if (!box)
    return;
  if (gdi::Canvas *canvas = box->Canvas())
    box->drawContent(*canvas);
  else
    box->update();
}

void TFrmCsvLabelSet::BuildBoxFont(TPaintBoxEL *box) {
  if (!box)
    return;
  if (!FblnCancel && !cmbFldFont->currentText().isEmpty())
    box->item().FontName = box->Font.faceName = cmbFldFont->currentText();
  // The thickness follows the font: the cell height of the box's text, twice for 連名.
  // A barcode's box is as thick as its long bars.
  const TCardFld &f = box->item();
  box->Font = carditem::cardFont(f);
  const int thickness = carditem::thickness(f);
  if (box->Tate())
    box->resize(thickness, box->height());
  else
    box->resize(box->width(), thickness);
  box->update();
}

void TFrmCsvLabelSet::SetRecordTexts() {
  const bool shownLine = FShownLine >= 0 && FShownLine < FstrlCsv.lines().count();
  const bool hasRecord = shownLine || (FRecPos >= 0 && FRecPos < FstrlCsv.count());
  // Only the fields are decoded, never the whole record: a record may be a line of many
  // megabytes.
  const QByteArrayView record = shownLine   ? FstrlCsv.lines().utf8Line(FShownLine)
                                : hasRecord ? FstrlCsv.utf8At(FRecPos)
                                            : QByteArrayView();
  FCardRecord = {};
  if (hasRecord) {
    FCardRecord.bytes = record;
    FCardRecord.columns = CsvFld;
    for (int n = 1; n <= CsvFldCount; ++n)
      FCardRecord.fields[n] = GetCsvFieldUtf8(CsvFld[n], record);
  }
  // Each item as it prints: with its honorific, its fixed text, its kanji numerals; a barcode
  // with the bars of the record's address.
  const std::vector<labelcheck::Item> items = checkItems();
  const postal::Table *table = hasRecord ? label::barcodeTable(items) : nullptr;
  const labelcheck::FieldOf field = [&](int column) {
    return hasRecord ? RecordColumn(record, column) : QString();
  };
  for (int n = 1; n <= CsvFldCount; ++n) {
    const labelcheck::Item item = itemLayout(n);
    const labelcheck::ItemLines lines =
        labelcheck::wrapLines(item, field, labelcheck::itemLines(item, field));
    pbeFld[n]->Moji = lines.first;
    pbeFld[n]->JointMoji = lines.second;
    pbeFld[n]->JointLead = lines.lead;
    pbeFld[n]->JointHonorific = lines.honorific;
    pbeFld[n]->JointSecondHonorific = lines.secondHonorific;
    pbeFld[n]->Bars.clear();
    if (item.role == ItemRole::Barcode) {
      pbeFld[n]->Bars = label::recordBars(items, field, table);
      pbeFld[n]->Moji = itemRoleName(ItemRole::Barcode);
    }
  }
  // A box always keeps at least one character, so that it keeps its thickness and frame.
  for (int n = 1; n <= CardFldCount; ++n)
    if (blankAfterTrim(pbeFld[n]->Moji))
      pbeFld[n]->Moji = QStringLiteral(" ");
}

QString TFrmCsvLabelSet::RecordField(QByteArrayView record, int n) const {
  // The same bytes of the same list (the cache is dropped whenever the list is loaded, so the
  // place alone tells) by the same column.
  if (!record.isNull() && record.data() == FCardRecord.bytes.data() &&
      record.size() == FCardRecord.bytes.size() && CsvFld[n] == FCardRecord.columns[n])
    return FCardRecord.fields[n];
  return GetCsvFieldUtf8(CsvFld[n], record);
}

QString TFrmCsvLabelSet::RecordColumn(QByteArrayView record, int column) const {
  if (column <= 0)
    return {};
  for (int n = 1; n <= CsvFldCount; ++n)
    if (CsvFld[n] == column)
      return RecordField(record, n);
  return GetCsvFieldUtf8(column, record);
}

void TFrmCsvLabelSet::ShowCurrentRecord() {
  if (FblnCancel)
    return;
  SetRecordTexts();
  for (int n = 1; n <= CardFldCount; ++n)
    if (pbeFld[n]->isVisibleTo(pnlCard))
      DrawFieldBox(pbeFld[n]);
}

void TFrmCsvLabelSet::UpdateRecordButtons() {
  const qint64 count = FstrlCsv.count();
  // With no records at all every button stays disabled. A line shown that prints no label
  // stands before the label FRecPos.
  const bool between = FShownLine >= 0;
  const bool canGoBack = between ? count > 0 && FRecPos > 0 : count > 1 && FRecPos > 0;
  const bool canGoOn = between ? FRecPos < count : count > 0 && FRecPos + 1 != count;
  ShowRecordNumber();
  ssbCsvFirst->setEnabled(canGoBack);
  ssbCsvPrior->setEnabled(canGoBack);
  ssbCsvNext->setEnabled(canGoOn);
  ssbCsvLast->setEnabled(canGoOn);
  ShowRecordInAddressList();
}

void TFrmCsvLabelSet::ShowRecordNumber() {
  const qint64 count = FstrlCsv.count();
  const QLocale c = QLocale::c();
  // A line that prints no label has no number among the labels; it stands before label FRecPos.
  const bool between = FShownLine >= 0;
  const bool onRecord = !between && FRecPos >= 0 && FRecPos < count;
  const qsizetype line = between ? FShownLine : onRecord ? FstrlCsv.lineOfEntry(FRecPos) : -1;
  QString text =
      QStringLiteral("%1 / %2 件")
          .arg(onRecord ? c.toString(FRecPos + 1) : QStringLiteral("－"), c.toString(count));
  if (line >= 0)
    text += QStringLiteral("（%1行目）").arg(c.toString(qint64(line) + 1));
  lblRecNo->setText(text);
}

void TFrmCsvLabelSet::ShowLineNotPrinted(qsizetype line) {
  FShownLine = line;
  if (line < 0) {
    lblCardNote->hide();
    return;
  }
  lblCardNote->setText(
      QStringLiteral("%1 行目のデータは部数が0以下のため印刷されません。").arg(line + 1));
  lblCardNote->setGeometry(0, 0, pnlCardBase->width(), lblCardNote->sizeHint().height());
  lblCardNote->raise();
  lblCardNote->show();
}

void TFrmCsvLabelSet::ssbCsvFirstClick() {
  ShowLineNotPrinted(-1);
  FRecPos = 0;
  ShowCurrentRecord();
  UpdateRecordButtons();
}

void TFrmCsvLabelSet::ssbCsvPriorClick() {
  ShowLineNotPrinted(-1);
  FRecPos = std::max<qint64>(FRecPos - 1, 0);
  ShowCurrentRecord();
  UpdateRecordButtons();
}

void TFrmCsvLabelSet::ssbCsvNextClick() {
  const qint64 step = FShownLine >= 0 ? 0 : 1;
  ShowLineNotPrinted(-1);
  FRecPos = std::max<qint64>(std::min(FRecPos + step, FstrlCsv.count() - 1), 0);
  ShowCurrentRecord();
  UpdateRecordButtons();
}

void TFrmCsvLabelSet::ssbCsvLastClick() {
  ShowLineNotPrinted(-1);
  FRecPos = std::max<qint64>(FstrlCsv.count() - 1, 0);
  ShowCurrentRecord();
  UpdateRecordButtons();
}
