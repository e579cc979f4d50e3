#include "label/BarcodePaint.h"

#include "gdi/canvas.h"

#include <QVector>

void drawBarcode(gdi::Canvas &canvas, QPointF topLeft, const std::vector<postal::Bar> &bars,
                 const postal::BarcodeSize &size, double unitsPerMm) {
  const double pitch = size.pitch() * unitsPerMm, width = size.barWidth() * unitsPerMm;
  const double height = size.longBar() * unitsPerMm;
  QVector<QRectF> rects;
  rects.reserve(qsizetype(bars.size()));
  for (size_t i = 0; i < bars.size(); ++i) {
    const postal::BarSpan span = postal::barSpan(bars[i]);
    const double top = topLeft.y() + span.top * height;
    rects.append(
        QRectF(topLeft.x() + double(i) * pitch, top, width, (span.bottom - span.top) * height));
  }
  // All the bars in one state: a document writes no state of its own for each bar.
  canvas.fillRectsF(rects, Qt::black);
}
