/*
 * Draws the sheet as a grid of cells and turns a left click into a label number. Painting and hit
 * testing both go through cell(), so a click finds the cell where it was drawn. The click is only
 * reported through OnChoose; the highlight moves when setStart is called.
 */
#include "designer/StartLabelPicture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TStartLabelPicture::TStartLabelPicture(QWidget *parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
}

void TStartLabelPicture::setSheet(int cols, int rows) {
  cols_ = std::max(cols, 1);
  rows_ = std::max(rows, 1);
  start_ = std::clamp(start_, 1, cols_ * rows_);
  update();
}

// Clamped to the current grid, so setSheet has to come first: on the initial 1 x 1 grid,
// setStart(5) gives 1.
void TStartLabelPicture::setStart(int number) {
  start_ = std::clamp(number, 1, cols_ * rows_);
  update();
}

QRect TStartLabelPicture::sheetRect() const {
  // A4's proportions, as large as the widget holds.
  const int h = height() - 2, w = std::min(width() - 2, h * 210 / 297);
  return {(width() - w) / 2, 1, w, w * 297 / 210};
}

QRect TStartLabelPicture::cell(int number) const {
  const QRect sheet = sheetRect().adjusted(3, 3, -3, -3);
  const int k = number - 1, col = k % cols_, row = k / cols_;
  // A cell's right edge is computed as its neighbour's left one, so rounding leaves no gaps: 100
  // pixels in 3 columns split at 33 and 66, for widths of 33, 33 and 34.
  const int x0 = sheet.left() + sheet.width() * col / cols_;
  const int x1 = sheet.left() + sheet.width() * (col + 1) / cols_;
  const int y0 = sheet.top() + sheet.height() * row / rows_;
  const int y1 = sheet.top() + sheet.height() * (row + 1) / rows_;
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

int TStartLabelPicture::labelAt(QPoint pos) const {
  for (int n = 1; n <= cols_ * rows_; ++n)
    if (cell(n).contains(pos))
      return n;
  return 0;
}

void TStartLabelPicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(sheetRect(), Qt::white);
  p.setPen(QColor(96, 96, 96));
  // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and height,
  // hence the -1.
  p.drawRect(sheetRect().adjusted(0, 0, -1, -1));
  for (int n = 1; n <= cols_ * rows_; ++n) {
    const QRect c = cell(n).adjusted(1, 1, -1, -1);
    const QColor fill = n < start_    ? QColor(200, 200, 200)
                        : n == start_ ? QColor(64, 128, 224)
                                      : QColor(255, 255, 255);
    p.fillRect(c, fill);
    p.drawRect(c.adjusted(0, 0, -1, -1));
  }
}

void TStartLabelPicture::mousePressEvent(QMouseEvent *event) {
  const int n = labelAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && n > 0 && OnChoose)
    OnChoose(n);
}
