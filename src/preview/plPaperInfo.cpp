/*
 * Converts a printer's pixel metrics in one pass: margins are picked first, each is converted at
 * its own axis's resolution, and the far edges are measured back from the final paper size.
 */
#include "preview/plPaperInfo.h"

#include "preview/plUnits.h"

PaperInfo computePaperInfo(const PrinterPixels &p, bool inverse, int designedWidth,
                           int designedHeight, bool landscape) {
  using plunits::pixelsToTenthMmCeil;
  using plunits::pixelsToTenthMmTrunc;
  PaperInfo r;
  if (!inverse) {
    r.paperLO = p.left;
    r.paperTO = p.top;
    // The far edges become margin widths: a sheet 4960 wide with its edge at 4860 leaves 100.
    r.paperRO = p.paperWidth - p.right;
    r.paperBO = p.paperHeight - p.bottom;
  } else {
    r.paperLO = p.paperWidth - p.right;
    r.paperTO = p.paperHeight - p.bottom;
    r.paperRO = p.left;
    r.paperBO = p.top;
  }
  r.paperWidth = pixelsToTenthMmTrunc(p.paperWidth, p.dpiX);
  r.paperHeight = pixelsToTenthMmTrunc(p.paperHeight, p.dpiY);
  r.leftOffset = pixelsToTenthMmCeil(r.paperLO, p.dpiX);
  r.topOffset = pixelsToTenthMmCeil(r.paperTO, p.dpiY);
  const bool designed = designedWidth > 0 && designedHeight > 0;
  if (designed) {
    r.paperWidth = landscape ? designedHeight : designedWidth;
    r.paperHeight = landscape ? designedWidth : designedHeight;
  }
  // Has to follow the designed-size replacement. A margin of 100 pixels at 600 dpi truncates to
  // 42, so a width of 2100 gives 2058.
  r.rightOffset = r.paperWidth - pixelsToTenthMmTrunc(r.paperRO, p.dpiX);
  r.bottomOffset = r.paperHeight - pixelsToTenthMmTrunc(r.paperBO, p.dpiY);
  if (designed) {
    r.pageWidth = r.rightOffset - r.leftOffset;
    r.pageHeight = r.bottomOffset - r.topOffset;
  } else {
    r.pageWidth = pixelsToTenthMmTrunc(p.pageWidth, p.dpiX);
    r.pageHeight = pixelsToTenthMmTrunc(p.pageHeight, p.dpiY);
  }
  return r;
}
