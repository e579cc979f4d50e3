// Printing the records on sheets of labels: the job set up on the preview component and the
// page procedure that draws one sheet, both for the preview and for the printer.
#include "label/BarcodePaint.h"
#include "designer/FrmCheckListU.h"
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelCheck.h"
#include "label/LabelGeometry.h"
#include "label/LabelPlacement.h"
#include "label/LabelText.h"

#include "controls/NumberEdit.h"
#include "csv/CsvField.h"
#include "platform/messagebox.h"
#include "spooler/printerobject.h"
#include "postal/PostalCode.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"

#include <QProgressDialog>
#include <QPushButton>

#include <climits>

labelgeo::Sheet TFrmCsvLabelSet::liveSheet() const {
  labelgeo::Sheet s;
  s.cols = udLblCol->Position();
  s.rows = udLblRow->Position();
  s.top = udLblUpSp->Position();
  s.bottom = udLblBotSp->Position();
  s.left = udLblLefSp->Position();
  s.right = udLblRigSp->Position();
  s.vgap = udLblTateSp->Position();
  s.hgap = udLblYokoSp->Position();
  const QSize paper = labelsheets::paperSize(FSheetPaper);
  s.paperWidth = paper.width();
  s.paperHeight = paper.height();
  return s;
}

int TFrmCsvLabelSet::jobPageCount() const {
  const labelgeo::Sheet s = liveSheet();
  const int skip = labelgeo::skippedLabels(s, udSRow->Position(), udSCol->Position());
  return int(std::min<long long>(labelgeo::pageCount(s, skip, FstrlCsv.count()), INT_MAX));
}

bool TFrmCsvLabelSet::PrepareLabelJob() {
  if (FstrlCsv.isEmpty()) {
    msgbox::warning(QStringLiteral("CSVデータが空です。"), this);
    return false;
  }
  if (!GiveSheetPaper())
    return false;
  // The job reads these; a PDF written over one of them would destroy what it prints from.
  plSetLabel->printerObject()->setJobInputs({CsvName, SettingsFilePath(), FileName});
  plPrev1->setTitle(QStringLiteral("Zettora"));
  plPrev1->setPageCount(jobPageCount());
  plPrev1->setProcName([this] { DrawLabelPage(); });
  plPrev1->setFormWindowState(fwWorkArea);
  return true;
}

void TFrmCsvLabelSet::bbtnPrintClick() {
  if (FstrlCsv.isEmpty()) {
    msgbox::warning(QStringLiteral("CSVデータが空です。"), this);
    return;
  }
  if (!SheetHoldsLabels())
    return;
  // Sheets cost money: records that would not print as laid out are offered first.
  std::vector<labelcheck::Finding> findings;
  if (!RunLabelCheck(findings))
    return;
  if (!findings.empty() &&
      msgbox::show(QStringLiteral("印刷前チェックで %1 件の問題が見つかりました。\r\n"
                                  "（%2）\r\n"
                                  "一覧を表示しますか？（いいえで印刷に進みます）")
                       .arg(findings.size())
                       .arg(labelcheck::countsText(findings)),
                   QString(), msgbox::Icon::Warning, msgbox::Buttons::YesNo,
                   this) == msgbox::Result::Yes) {
    ShowCheckList(std::move(findings));
    return;
  }
  if (msgbox::show(QStringLiteral("印刷します。\r\nよろしいですか？"), QString(),
                   msgbox::Icon::Information, msgbox::Buttons::YesNo, this) != msgbox::Result::Yes)
    return;
  if (PrepareLabelJob())
    plPrev1->ShowModal();
}

void TFrmCsvLabelSet::DrawLabelPage() {
  TCustomplPrev *prev = plPrev1;
  const int page = prev->PageNumber();
  const bool printing = prev->Printing();
  const labelgeo::Sheet sheet = liveSheet();
  // Guide frames on every label position, on screen only.
  if (!printing) {
    prev->PenColor(QColor(0, 128, 0));
    for (int r = 1; r <= sheet.rows; ++r)
      for (int c = 1; c <= sheet.cols; ++c) {
        const int x = labelgeo::labelX(sheet, LblWidth, c);
        const int y = labelgeo::labelY(sheet, LblHeight, r);
        drawLabelShape(x, y);
      }
    prev->PenColor(Qt::black);
  }

  // The offsets move the print only, never the preview.
  const QPoint off = printing ? printOffset() : QPoint();
  const int offX = off.x(), offY = off.y();
  const std::vector<labelcheck::Item> items = checkItems();
  const postal::Table *table = barcodeTable(items);
  for (const labelgeo::LabelSlot &slot :
       labelgeo::pageSlots(sheet, LblWidth, LblHeight, page, udSRow->Position(), udSCol->Position(),
                           FstrlCsv.count(), offX, offY)) {
    const QByteArrayView record = FstrlCsv.utf8At(slot.record);
    const labelcheck::FieldOf field = [&](int column) { return RecordColumn(record, column); };
    for (const labelcheck::Item &item : items) {
      if (item.role == ItemRole::Barcode)
        drawLabelBarcode(item, recordBars(items, field, table), slot.x, slot.y);
      else
        drawLabelItem(item, labelcheck::itemLines(item, field), slot.x, slot.y);
    }
  }
}

const postal::Table *TFrmCsvLabelSet::barcodeTable(const std::vector<labelcheck::Item> &items) {
  // The check before printing has said already when the table cannot be read.
  const bool barcodes = std::any_of(items.begin(), items.end(), [](const labelcheck::Item &i) {
    return i.role == ItemRole::Barcode;
  });
  return barcodes ? postal::Table::shared() : nullptr;
}

std::vector<postal::Bar> TFrmCsvLabelSet::recordBars(const std::vector<labelcheck::Item> &items,
                                                     const labelcheck::FieldOf &field,
                                                     const postal::Table *table) {
  if (!table)
    return {};
  const labelcheck::BarcodeSource source = labelcheck::barcodeSource(items, field);
  return postal::barcodeBars(postal::customerBarcode(*table, source.code, source.address));
}

void TFrmCsvLabelSet::drawLabelBarcode(const labelcheck::Item &item,
                                       const std::vector<postal::Bar> &bars, int x0, int y0) {
  // In tenth-millimetres: the bars at their exact sizes, not rounded to whole units.
  drawBarcode(*plPrev1->Canvas(), QPointF(x0 + item.left, y0 + item.top), bars,
              postal::BarcodeSize{item.options.BarcodePoints}, 10);
}

labelcheck::Item TFrmCsvLabelSet::itemLayout(int item) const {
  const TPaintBoxEL *box = pbeFld[item];
  labelcheck::Item it;
  it.number = item;
  it.caption = itemName(item);
  it.column = item <= CsvFldCount ? CsvFld[item] : 0;
  it.face = box->Font.faceName;
  it.points = box->FontSize;
  it.bold = box->Bold();
  it.italic = box->Ita();
  it.vertical = box->Tate();
  it.fit = box->Fit();
  it.role = box->Role;
  it.required = box->Required;
  it.options = box->Options;
  const labelgeo::ItemBox printed =
      labelgeo::printedItemBox(box->x(), box->y(), box->width(), box->height());
  it.top = printed.top;
  it.left = printed.left;
  it.height = printed.height;
  it.width = printed.width;
  return it;
}

std::vector<labelcheck::Item> TFrmCsvLabelSet::checkItems() const {
  std::vector<labelcheck::Item> items;
  for (int i = 1; i <= CardFldCount; ++i)
    if (pbeFld[i] && pbeFld[i]->isVisibleTo(pnlCard))
      items.push_back(itemLayout(i));
  return items;
}

labelcheck::Options TFrmCsvLabelSet::checkOptions() {
  labelcheck::Options o;
  o.copiesColumn = CsvFsu;
  o.header = CsvHead;
  return o;
}

const postal::Table *TFrmCsvLabelSet::postalTableFor(const std::vector<labelcheck::Item> &items,
                                                     QWidget *parent, bool *failed) {
  if (failed)
    *failed = false;
  if (!labelcheck::checksPostalCodes(items))
    return nullptr;
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  if (!table) {
    msgbox::warning(QStringLiteral("郵便番号簿を読み込めませんでした。郵便番号は照合されません。"
                                   "\r\n") +
                        error,
                    parent);
    if (failed)
      *failed = true;
  }
  return table;
}

bool TFrmCsvLabelSet::RunLabelCheck(std::vector<labelcheck::Finding> &findings) {
  findings.clear();
  const std::vector<labelcheck::Item> items = checkItems();
  labelcheck::Options options = checkOptions();
  options.postal = postalTableFor(items, this);
  labelcheck::Checker checker(items, options);
  const TCsvLines &lines = FstrlCsv.lines();
  QProgressDialog progress(QStringLiteral("印刷前チェック中です..."), QStringLiteral("中止"), 0,
                           int(std::min<qsizetype>(lines.count(), INT_MAX)), this);
  progress.setWindowTitle(QStringLiteral("印刷前チェック"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(CheckProgressDelay);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(0); // the clock for the delay starts here
  const bool done = checker.run(lines, findings, [&progress](qsizetype at, qsizetype) {
    progress.setValue(int(std::min<qsizetype>(at, INT_MAX)));
    return !progress.wasCanceled();
  });
  if (!done)
    findings.clear();
  return done;
}

void TFrmCsvLabelSet::bbtnCheckClick() {
  if (FblnCancel)
    return;
  std::vector<labelcheck::Finding> findings;
  if (RunLabelCheck(findings))
    ShowCheckList(std::move(findings));
}

void TFrmCsvLabelSet::ShowCheckList(std::vector<labelcheck::Finding> findings) {
  delete FCheckList;
  FCheckList = new TFrmCheckList(std::move(findings), this);
  FCheckList->setAttribute(Qt::WA_DeleteOnClose);
  FCheckList->OnJump = [this](const labelcheck::Finding &f) { ShowFinding(f); };
  FCheckList->placeBeside(this, pnlCardBase);
  FCheckList->show();
}

bool TFrmCsvLabelSet::ShowFinding(const labelcheck::Finding &finding) {
  const qsizetype line = finding.line - 1;
  if (line < (CsvHead ? 1 : 0) || line >= FstrlCsv.lines().count())
    return false;
  const qint64 entry = FstrlCsv.firstEntryOfLine(line);
  if (entry >= 0) {
    FRecPos = entry;
    ShowLineNotPrinted(-1);
  } else {
    // A record whose copies are 0 or fewer has no label to browse to: the card shows it all the
    // same, with a note, until the next browse, which goes on from where its label would be.
    qint64 next = -1;
    for (qsizetype l = line + 1; next < 0 && l < FstrlCsv.lines().count(); ++l)
      next = FstrlCsv.firstEntryOfLine(l);
    FRecPos = next >= 0 ? next : FstrlCsv.count();
    ShowLineNotPrinted(line);
  }
  ShowCurrentRecord();
  UpdateRecordButtons();
  if (finding.itemNumber >= 1 && finding.itemNumber <= CardFldCount &&
      pbeFld[finding.itemNumber]->isVisibleTo(pnlCard)) {
    selectBox(pbeFld[finding.itemNumber]);
    ShowFieldAttributes(FActObj);
  }
  return true;
}

void TFrmCsvLabelSet::drawLabelItem(const labelcheck::Item &it, const labelcheck::ItemLines &lines,
                                    int x0, int y0) {
  const TPaintBoxEL *box = pbeFld[it.number];
  TCustomplPrev *prev = plPrev1;
  const QString &text = lines.first;
  labelcheck::itemPrintFont(*prev->Canvas(), it, lines);
  const int top = it.top, left = it.left, h = it.height, w = it.width;

  const int x = x0 + left, y = y0 + top;
  if (it.role == ItemRole::PostalCode && it.options.PostBoxes &&
      labelsheets::hasPostalBoxes(FSheetPaper)) {
    // Into the boxes printed on the card, which lie at the card's top right; the routine measures
    // from the page's right edge and moves by the offsets only while printing, as the label.
    const labelgeo::Sheet sheet = liveSheet();
    prev->ZipOut(text, x0 + LblWidth - sheet.paperWidth, y0, false, 0);
    return;
  }
  if (lines.joint()) {
    drawJointLines(it, lines, x, y);
    return;
  }
  if (it.vertical) {
    switch (box->Alignment()) {
    case TAlignment::taLeftJustify:
      prev->TextRectTateL(x, y, y + h, text);
      break;
    case TAlignment::taCenter:
      prev->TextRectTateC(x, y, y + h, text);
      break;
    case TAlignment::taRightJustify:
      prev->TextRectTateR(x, y, y + h, text);
      break;
    }
  } else {
    switch (box->Alignment()) {
    case TAlignment::taLeftJustify:
      prev->TextRectLT(x, x + w, y, y + h, text);
      break;
    case TAlignment::taCenter:
      prev->TextRectCT(x, x + w, y, y + h, text);
      break;
    case TAlignment::taRightJustify:
      prev->TextRectRT(x, x + w, y, y + h, text);
      break;
    }
  }
}

void TFrmCsvLabelSet::drawJointLines(const labelcheck::Item &it, const labelcheck::ItemLines &lines,
                                     int x, int y) {
  // The two names are one block, placed by the alignment as one text of the block's length
  // would be; each line is then drawn from the block's start, the second moved by its lead.
  TCustomplPrev *prev = plPrev1;
  gdi::Canvas &canvas = *prev->Canvas();
  const int length = labelcheck::textLength(canvas, lines);
  const int lead = labelcheck::textLength(canvas, lines.lead);
  const int cell = canvas.textExtent(lines.first).height();
  const int room = it.room();
  int start = 0;
  switch (pbeFld[it.number]->Alignment()) {
  case TAlignment::taLeftJustify:
    break;
  case TAlignment::taCenter:
    start = (room - length) / 2;
    break;
  case TAlignment::taRightJustify:
    start = room - length;
    // As a slanted column is kept clear of the box's end.
    if (it.vertical && it.italic)
      start -= canvas.textExtent(QStringLiteral(" ")).height() / 2;
    break;
  }
  // Cut at the box's ends as one text is; across, the two cells are the box's thickness.
  canvas.saveClip();
  if (it.vertical) {
    canvas.intersectClip(QRect(x, y, 2 * cell, it.height));
    prev->TextRectTateL(x + cell, y + start, y + it.height, lines.first);
    prev->TextRectTateL(x, y + start + lead, y + it.height, lines.second);
  } else {
    const int bottom = y + std::max(it.height, 2 * cell);
    canvas.intersectClip(QRect(x, y, it.width, bottom - y));
    prev->TextRectLT(x + start, x + it.width, y, bottom, lines.first);
    prev->TextRectLT(x + start + lead, x + it.width, y + cell, bottom, lines.second);
  }
  canvas.restoreClip();
}
