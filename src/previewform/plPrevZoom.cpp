/*
 * Derives page rectangles and zoom sizes from a width or area and R, cutting fractions off. The
 * step functions apply no limit themselves; canZoomDown and canZoomUp must be asked separately.
 */
#include "previewform/plPrevZoom.h"

namespace prevzoom {

int heightFor(int width, double R) {
  return int(R * width);
}

QRect wholePageFit(QSize area, double R) {
  const int W = area.width(), H = area.height();
  // An area of 600 x 900 with R 1.5 fits by width: 570 x 855, placed at 15, 22.
  if (W > 0 && double(H) / W >= R) {
    const int w = W - 2 * FitMargin;
    const int h = heightFor(w, R);
    return QRect(FitMargin, int((H - h) / 2.0), w, h);
  }
  const int h = H - 2 * FitMargin;
  const int w = R > 0 ? int(h / R) : 0;
  return QRect(int((W - w) / 2.0), FitMargin, w, h);
}

QRect pageWidthFit(int clientWidth, double R) {
  const int w = clientWidth - 2 * FitMargin;
  return QRect(FitMargin, FitMargin, w, heightFor(w, R));
}

int zoomDownWidth(int width) {
  return int(width * 90.0 / 100);
}
// Truncation keeps the steps from undoing each other exactly: 105 goes down to 94, then up to 104.
int zoomUpWidth(int width) {
  return int(width * 100.0 / 90);
}

bool canZoomDown(int width) {
  return width > MinZoomWidth;
}

bool canZoomUp(QSize picture, QSize screen) {
  return picture.width() < 2 * screen.width() && picture.height() < 3 * screen.height();
}

int wheelScrollPosition(int position, int delta) {
  return position - delta / 5;
}

} // namespace prevzoom
