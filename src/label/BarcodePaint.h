#pragma once
// Drawing a customer barcode's bars on a canvas at Japan Post's sizes: the page procedure draws
// them in tenth-millimetres, the card in its pixels, from the same bars.
#include "postal/CustomerBarcode.h"

#include <QPointF>

#include <vector>

namespace gdi {
class Canvas;
}

// Card pixels per millimetre (96 per inch).
inline constexpr double CardPixelsPerMm = 3.7795;

// Draws `bars` in black with the first bar's left edge and the long bars' top at `topLeft`,
// `unitsPerMm` logical units of `canvas` to the millimetre. Bar i starts at i pitches.
void drawBarcode(gdi::Canvas &canvas, QPointF topLeft, const std::vector<postal::Bar> &bars,
                 const postal::BarcodeSize &size, double unitsPerMm);
