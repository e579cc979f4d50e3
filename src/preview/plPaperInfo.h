#pragma once
// The paper metrics of a page: the printer's pixels turned into tenth-millimetres of paper.
//
// Sizes and far edges truncate, the unprintable left and top margins round up (plUnits.h).
// Inverse printing turns the sheet by 180 degrees, so the margins seen on the page are the
// printer's opposite ones. A designed paper size replaces the paper's own size (exchanged on a
// landscape printer); the printable area then follows from the margins.

struct PrinterPixels {
  int dpiX = 0, dpiY = 0;
  int paperWidth = 0, paperHeight = 0; // physical sheet
  int pageWidth = 0, pageHeight = 0;   // printable area
  int left = 0, top = 0;               // unprintable left and top margins
  int right = 0, bottom = 0;           // far edges of the printable area from the sheet's corner
};

struct PaperInfo {
  // Unprintable margins as seen on the page, printer pixels.
  int paperLO = 0, paperTO = 0, paperRO = 0, paperBO = 0;
  // Tenth-millimetres.
  int paperWidth = 0, paperHeight = 0, pageWidth = 0, pageHeight = 0;
  int leftOffset = 0, topOffset = 0, rightOffset = 0, bottomOffset = 0;
};

// `designedWidth` x `designedHeight` > 0 selects the designed paper size.
PaperInfo computePaperInfo(const PrinterPixels &p, bool inverse, int designedWidth,
                           int designedHeight, bool landscape);
