#pragma once
// Rendering pictures to images and finding where the ink is.
#include "gdi/picture.h"

#include <QImage>
#include <QPainter>

// `picture` played onto a white image of `w` x `h` pixels, its frame filling the image.
inline QImage renderPicture(const Picture &picture, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  picture.play(p, QRectF(0, 0, w, h));
  return img;
}

inline bool isInk(QRgb c) {
  return qGray(c) < 160;
}

// How many pixels of `img` are ink.
inline int inkPixels(const QImage &img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      n += isInk(img.pixel(x, y));
  return n;
}

// How many pixels differ at all between two images of the same size.
inline int differingPixels(const QImage &a, const QImage &b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Bounding box of the dark pixels inside `area` (the whole image by default); null when none.
inline QRect inkBox(const QImage &img, QRect area = QRect()) {
  if (area.isNull())
    area = img.rect();
  area &= img.rect();
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x)
      if (isInk(line[x])) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// Runs of consecutive image rows that hold ink, as [first, last] pairs.
inline std::vector<std::pair<int, int>> inkRows(const QImage &img, QRect area) {
  std::vector<std::pair<int, int>> runs;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const bool any = !inkBox(img, QRect(area.left(), y, area.width(), 1)).isNull();
    if (any && (runs.empty() || runs.back().second != y - 1))
      runs.push_back({y, y});
    else if (any)
      runs.back().second = y;
  }
  return runs;
}
