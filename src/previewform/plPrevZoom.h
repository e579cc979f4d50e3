#pragma once
// The preview window's fit and zoom arithmetic: where the page picture goes in the scroll area
// and how a zoom step changes its size. Pure integer results with the window's own truncations,
// so the window and its tests agree to the pixel. R is the page's height / width.
#include <QRect>
#include <QSize>

namespace prevzoom {

// Gap kept around the page by both fits, pixels.
inline constexpr int FitMargin = 15;
// Zoom down stops once the picture is this wide or narrower.
inline constexpr int MinZoomWidth = 100;

// Whole page inside an area of `area` (its outer size): by width when the area is relatively
// at least as tall as the page, else by height; centred along the other axis.
QRect wholePageFit(QSize area, double R);

// Page width across a client area `clientWidth` wide, at the top-left margin.
QRect pageWidthFit(int clientWidth, double R);

// Height of a picture `width` wide: Trunc(R x width).
int heightFor(int width, double R);

// One zoom step: 90 % down, its inverse up, both truncated.
int zoomDownWidth(int width);
int zoomUpWidth(int width);

bool canZoomDown(int width);
// Zoom up stays below twice the screen's width and three times its height.
bool canZoomUp(QSize picture, QSize screen);

// Vertical scroll position after a wheel turn of `delta` (120 a notch): a fifth of the delta,
// truncated toward zero, upward for positive deltas.
int wheelScrollPosition(int position, int delta);

} // namespace prevzoom
