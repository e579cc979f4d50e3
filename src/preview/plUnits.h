#pragma once
// The engine's units and roundings, in one place. Page units are tenth-millimetres (0.1 mm)
// from the paper's top-left corner; printer distances are device pixels at a resolution in
// pixels per inch; 25.4 mm to the inch gives the factor 254.
#include <cmath>

namespace plunits {

// Halves away from zero: X >= 0: Trunc(X + 0.5); X < 0: Trunc(X - 0.5). Values beyond the
// integer range (and NaN, as 0) are held at its ends rather than overflowing.
inline int Roundoff(double x) {
  const double r = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  if (!(r == r))
    return 0;
  if (r >= 2147483647.0)
    return 2147483647;
  if (r <= -2147483648.0)
    return -2147483647 - 1;
  return int(r);
}

// Sizes and far edges: Trunc(p x 254 / r). Zero resolution (no printer) gives 0.
inline int pixelsToTenthMmTrunc(int pixels, int dpi) {
  return dpi > 0 ? int(std::trunc(double(pixels) * 254.0 / dpi)) : 0;
}

// Unprintable left and top margins: Ceil(p x 254 / r), so the printable area never starts
// inside the margin.
inline int pixelsToTenthMmCeil(int pixels, int dpi) {
  return dpi > 0 ? int(std::ceil(double(pixels) * 254.0 / dpi)) : 0;
}

// A point size as a font height in page units: the negative character height -Roundoff(S x
// 254 / 72) (10 pt -> -35, 10.5 pt -> -37, 12 pt -> -42).
inline int pointsToFontHeight(double points) {
  return -Roundoff(points * 254.0 / 72.0);
}

// Ceil of a half, as the anchored text forms use it: odd widths round up.
inline int ceilHalf(int v) {
  return int(std::ceil(v / 2.0));
}

} // namespace plunits
