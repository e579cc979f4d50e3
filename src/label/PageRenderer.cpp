#include "label/PageRenderer.h"

#include "csv/CsvField.h"
#include "csv/CsvRecords.h"
#include "gdi/canvas.h"
#include "label/BarcodePaint.h"
#include "label/LabelCheck.h"
#include "label/LabelPlacement.h"
#include "label/LabelText.h"
#include "label/LabelWrap.h"
#include "label/PostalBoxes.h"
#include "label/PostalCodeText.h"
#include "label/RecordBarcode.h"
#include "preview/plPrev.h"

#include <algorithm>

namespace label {

namespace {

// Half the length of a corner cross's arms on the outline page, tenth-millimetres.
constexpr int CrossArm = 30;
// An item's frame (枠): 1.0 mm clear of its text, drawn 0.3 mm wide.
constexpr int FrameMargin = 10;
constexpr int FramePen = 3;

} // namespace

PageRenderer::PageRenderer(LabelJob job)
    : job_(std::move(job)), sheet_(job_.sheet()), labelWidth_(job_.labelWidth()),
      labelHeight_(job_.labelHeight()), paper_(job_.paper()), unboxedCodes_(job_.unboxedCodes()),
      items_(job_.items()) {
  // The check before printing has said already when the table cannot be read.
  table_ = barcodeTable(items_);
}

void PageRenderer::drawShape(TCustomplPrev &prev, int x, int y) const {
  if (job_.shape == labelsheets::Shape::Rect) {
    prev.RectLine(x, x + labelWidth_, y, y + labelHeight_);
    return;
  }
  // An outline only, as RectLine's: never filled over what the page already holds.
  gdi::Canvas &canvas = *prev.Canvas();
  const gdi::Brush saved = canvas.brush();
  canvas.setBrush({saved.color, gdi::BrushStyle::Clear});
  prev.Ellipse(x + labelWidth_ / 2, y + labelHeight_ / 2, labelWidth_, labelHeight_);
  canvas.setBrush(saved);
}

void PageRenderer::drawLabelPage(TCustomplPrev &prev, const TCsvRecordList &records,
                                 const RecordColumn &column) const {
  const int page = prev.PageNumber();
  const bool printing = prev.Printing();
  // Guide frames on every label position, on screen only.
  if (!printing) {
    prev.PenColor(QColor(0, 128, 0));
    for (int r = 1; r <= sheet_.rows; ++r)
      for (int c = 1; c <= sheet_.cols; ++c)
        drawShape(prev, labelgeo::labelX(sheet_, labelWidth_, c),
                  labelgeo::labelY(sheet_, labelHeight_, r));
    prev.PenColor(Qt::black);
  }

  // A record's text and a fixed text print every character as it stands: an "&" is no prefix
  // mark here, as it is in a button's caption.
  const bool prefix = prev.TextPrefix();
  prev.setTextPrefix(false);
  // The offsets move the print only, never the preview.
  const QPoint off = printing ? job_.printOffset() : QPoint();
  for (const labelgeo::LabelSlot &slot :
       labelgeo::pageSlots(sheet_, labelWidth_, labelHeight_, page, job_.startRow, job_.startCol,
                           records.count(), off.x(), off.y())) {
    const QByteArrayView record = records.utf8At(slot.record);
    const labelcheck::FieldOf field = [&](int c) -> QString {
      if (c <= 0)
        return {};
      return column ? column(slot.record, record, c) : GetCsvFieldUtf8(c, record);
    };
    for (const labelcheck::Item &item : items_) {
      // Each item's text in its own colour; the bars stay black, for the post office's readers.
      prev.Canvas()->setFontColor(QColor(QRgb(item.options.Color)));
      if (item.role == ItemRole::Barcode)
        // In tenth-millimetres: the bars at their exact sizes, not rounded to whole units.
        drawBarcode(*prev.Canvas(), QPointF(slot.x + item.left, slot.y + item.top),
                    recordBars(items_, field, table_), postal::BarcodeSize{item.options.BarcodePoints}, 10);
      else
        drawItem(
            prev, item,
            labelcheck::wrapLines(*prev.Canvas(), item, field, labelcheck::itemLines(item, field)),
            slot.x, slot.y);
    }
  }
  prev.Canvas()->setFontColor(Qt::black);
  prev.setTextPrefix(prefix);
}

void PageRenderer::drawItem(TCustomplPrev &prev, const labelcheck::Item &it,
                            const labelcheck::ItemLines &lines, int x0, int y0) const {
  const QString &text = lines.first;
  labelcheck::itemPrintFont(*prev.Canvas(), it, lines);
  const int x = x0 + it.left, y = y0 + it.top;
  // An envelope without boxes: the code as text where the boxes would be, at the top right.
  if (it.role == ItemRole::PostalCode && it.options.PostBoxes && unboxedCodes_) {
    postalcodetext::draw(prev, it, text, QPoint(x0 + labelWidth_, y0), postalboxes::formOf(paper_));
    return;
  }
  // A fixed text in the boxes is the sender's own code on a 往復はがき's 返信 half.
  if ((it.role == ItemRole::PostalCode || it.role == ItemRole::FixedText) && it.options.PostBoxes &&
      labelsheets::hasPostalBoxes(paper_)) {
    // Into Japan Post's standard boxes printed on the card, which lie at the card's top right
    // (the top right of the half the item lies on, on a 往復はがき); the label's corner carries
    // the offsets while printing, so the digits move as the label. The preview shows the card's
    // boxes faintly; paper has them already.
    const QPoint topRight =
        postalboxes::cardCornerOf(paper_, QPoint(x0 + labelWidth_, y0), labelWidth_, it.left);
    if (!prev.Printing())
      postalboxes::drawBoxes(prev, topRight, true, postalboxes::formOf(paper_));
    postalboxes::drawDigits(prev, topRight, text, postalboxes::formOf(paper_));
    return;
  }
  if (lines.joint()) {
    drawJointLines(prev, it, lines, x, y);
    return;
  }
  const int h = it.height, w = it.width;
  if (it.options.Frame)
    drawFrame(prev, it, lines, x, y);
  if (it.vertical) {
    switch (it.alignment) {
    case 1:
      prev.TextRectTateC(x, y, y + h, text);
      break;
    case 2:
      prev.TextRectTateR(x, y, y + h, text);
      break;
    default:
      prev.TextRectTateL(x, y, y + h, text);
      break;
    }
  } else {
    switch (it.alignment) {
    case 1:
      prev.TextRectCT(x, x + w, y, y + h, text);
      break;
    case 2:
      prev.TextRectRT(x, x + w, y, y + h, text);
      break;
    default:
      prev.TextRectLT(x, x + w, y, y + h, text);
      break;
    }
  }
}

void PageRenderer::drawFrame(TCustomplPrev &prev, const labelcheck::Item &it,
                             const labelcheck::ItemLines &lines, int x, int y) const {
  // Around the text where the alignment puts it, the font's cell across and its length along,
  // FrameMargin clear on every side, in the text's colour.
  gdi::Canvas &canvas = *prev.Canvas();
  if (lines.first.isEmpty())
    return;
  const int length = std::min(labelcheck::textLength(canvas, lines), it.room());
  const int cell = canvas.textExtent(lines.first).height();
  const int start = it.alignment == 1   ? (it.room() - length) / 2
                    : it.alignment == 2 ? it.room() - length
                                        : 0;
  const QRect text =
      it.vertical ? QRect(x, y + start, cell, length) : QRect(x + start, y, length, cell);
  const QRect r = text.adjusted(-FrameMargin, -FrameMargin, FrameMargin, FrameMargin);
  const gdi::Pen pen = canvas.pen();
  prev.PenColor(canvas.fontColor());
  prev.PenStyle(gdi::PenStyle::Solid);
  prev.PenWidth(FramePen);
  prev.RectLine(r.left(), r.left() + r.width(), r.top(), r.top() + r.height());
  canvas.setPen(pen);
}

void PageRenderer::drawJointLines(TCustomplPrev &prev, const labelcheck::Item &it,
                                  const labelcheck::ItemLines &lines, int x, int y) const {
  // The two names are one block, placed by the alignment as one text of the block's length
  // would be; each line is then drawn from the block's start, the second moved by its lead.
  gdi::Canvas &canvas = *prev.Canvas();
  const int length = labelcheck::textLength(canvas, lines);
  const int lead = labelcheck::textLength(canvas, lines.lead);
  // The honorifics of both lines stand level, after the longer name.
  const int honorific = labelcheck::namesLength(canvas, lines);
  const int cell = canvas.textExtent(lines.first).height();
  const int room = it.room();
  int start = 0;
  if (it.alignment == 1) {
    start = (room - length) / 2;
  } else if (it.alignment == 2) {
    start = room - length;
    // As a slanted column is kept clear of the box's end.
    if (it.vertical && it.italic)
      start -= canvas.textExtent(QStringLiteral(" ")).height() / 2;
  }
  // Cut at the box's ends as one text is; across, the two cells are the box's thickness.
  canvas.saveClip();
  if (it.vertical) {
    canvas.intersectClip(QRect(x, y, 2 * cell, it.height));
    prev.TextRectTateL(x + cell, y + start, y + it.height, lines.first);
    prev.TextRectTateL(x, y + start + lead, y + it.height, lines.second);
    if (!lines.honorific.isEmpty()) {
      prev.TextRectTateL(x + cell, y + start + honorific, y + it.height, lines.honorific);
      prev.TextRectTateL(x, y + start + honorific, y + it.height, lines.honorificOfSecond());
    }
  } else {
    const int bottom = y + std::max(it.height, 2 * cell);
    canvas.intersectClip(QRect(x, y, it.width, bottom - y));
    prev.TextRectLT(x + start, x + it.width, y, bottom, lines.first);
    prev.TextRectLT(x + start + lead, x + it.width, y + cell, bottom, lines.second);
    if (!lines.honorific.isEmpty()) {
      prev.TextRectLT(x + start + honorific, x + it.width, y, bottom, lines.honorific);
      prev.TextRectLT(x + start + honorific, x + it.width, y + cell, bottom,
                      lines.honorificOfSecond());
    }
  }
  canvas.restoreClip();
}

void PageRenderer::drawOutlinePage(TCustomplPrev &prev) const {
  // As the labels themselves: the offsets move the print, not the preview.
  const QPoint off = prev.Printing() ? job_.printOffset() : QPoint();
  prev.PenColor(Qt::black);
  for (int r = 1; r <= sheet_.rows; ++r)
    for (int c = 1; c <= sheet_.cols; ++c) {
      const int x = labelgeo::labelX(sheet_, labelWidth_, c) + off.x();
      const int y = labelgeo::labelY(sheet_, labelHeight_, r) + off.y();
      drawShape(prev, x, y);
      for (const QPoint corner :
           {QPoint(x, y), QPoint(x + labelWidth_, y), QPoint(x, y + labelHeight_),
            QPoint(x + labelWidth_, y + labelHeight_)}) {
        prev.Line(corner.x() - CrossArm, corner.x() + CrossArm, corner.y(), corner.y());
        prev.Line(corner.x(), corner.x(), corner.y() - CrossArm, corner.y() + CrossArm);
      }
    }
  // A postcard's printed postal-code boxes, to hold the page against a card: a printer's feed
  // that moves the card shows as boxes beside the card's own.
  if (job_.showsPostalBoxes())
    for (const QPoint corner : postalboxes::cardCorners(
             job_.paper(),
             QPoint(labelgeo::labelX(sheet_, labelWidth_, 1) + labelWidth_ + off.x(),
                    labelgeo::labelY(sheet_, labelHeight_, 1) + off.y()),
             labelWidth_))
      postalboxes::drawBoxes(prev, corner, false, postalboxes::formOf(job_.paper()));
}

} // namespace label
