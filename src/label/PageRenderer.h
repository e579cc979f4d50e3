#pragma once
// The page procedure of the label job: one sheet of labels drawn from the job onto the preview
// component's canvas, for the preview, the printer, the PDF printer and zettora-print alike.
// It reads the job and the records only; no window.
#include "label/LabelItem.h"
#include "label/LabelText.h"
#include "label/LabelJob.h"

#include <QByteArrayView>

#include <functional>
#include <vector>

class TCsvRecordList;
class TCustomplPrev;
namespace postal {
class Table;
}

namespace label {

// Column `column` (1-based) of record `record`, whose UTF-8 bytes are `bytes`. A caller that has
// the record's fields decoded already (the designer's card) answers from them.
using RecordColumn = std::function<QString(qint64 record, QByteArrayView bytes, int column)>;

class PageRenderer {
public:
  // The job is copied: what prints is the job as it stood when printing began.
  explicit PageRenderer(LabelJob job);

  const LabelJob &job() const { return job_; }
  const std::vector<labelcheck::Item> &items() const { return items_; }

  // Page prev.PageNumber() of the records: on screen the labels' outlines in green beneath; when
  // printing, every position moved by the offsets. `column` decodes fields (none: from the bytes).
  void drawLabelPage(TCustomplPrev &prev, const TCsvRecordList &records,
                     const RecordColumn &column = {}) const;
  // The outline page: every label's outline with a cross at its corners, offsets applied when
  // printing, and on a postcard the printed postal-code boxes.
  void drawOutlinePage(TCustomplPrev &prev) const;

private:
  void drawShape(TCustomplPrev &prev, int x, int y) const;
  void drawItem(TCustomplPrev &prev, const labelcheck::Item &item,
                const labelcheck::ItemLines &lines, int x0, int y0) const;
  void drawFrame(TCustomplPrev &prev, const labelcheck::Item &item,
                 const labelcheck::ItemLines &lines, int x, int y) const;
  void drawJointLines(TCustomplPrev &prev, const labelcheck::Item &item,
                      const labelcheck::ItemLines &lines, int x, int y) const;

  LabelJob job_;
  labelgeo::Sheet sheet_;
  int labelWidth_ = 0, labelHeight_ = 0;
  // The paper and whether its codes print unboxed, read once: every code item of every label
  // asks them.
  labelsheets::Paper paper_ = labelsheets::Paper::A4;
  bool unboxedCodes_ = false;
  std::vector<labelcheck::Item> items_;
  const postal::Table *table_ = nullptr; // the barcode items' table, when there are any
};

} // namespace label
