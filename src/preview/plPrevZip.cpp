// The seven-digit postal code of a Japanese postcard with its boxes: three boxes, a hyphen and
// four boxes, placed from the paper's top-right corner (or, on a landscape page, turned so that
// the layout's top lies along the page's right edge).
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"

#include <cmath>

namespace {

// Page units. Boxes are `across` wide and `along` high in portrait (turned in landscape).
struct ZipGeometry {
  int fromRight;                      // first box's left edge from the right paper edge
  int top;                            // boxes' top from the top paper edge
  int landscapeLeft;                  // landscape: boxes' left edge from the right paper edge
  int across, along;                  // box size
  int step;                           // from one box to the next
  int second;                         // start of the four-box group after the first box's start
  int pen1, pen2;                     // pen widths of the two groups
  int hyphenFrom, hyphenTo, hyphenAt; // portrait hyphen: x from / to, y below the top
  int landscapeHyphenTo;              // landscape hyphen: y to (from is hyphenFrom)
  int digitShift;                     // portrait digit box top shift
};

constexpr ZipGeometry small{552, 120, 205, 60, 85, 70, 216, 5, 2, 200, 214, 40, 215, 0};
constexpr ZipGeometry large{1007, 185, 323, 105, 138, 120, 370, 7, 3, 345, 368, 65, 367, 2};

} // namespace

QList<QRect> TCustomplPrev::ZipBoxes(int ViewWidth) {
  const ZipGeometry &g = small;
  const int X0 = ViewWidth - g.fromRight;
  QList<QRect> boxes;
  for (int k = 0; k < 7; ++k)
    boxes << QRect(X0 + (k < 3 ? g.step * k : g.second + g.step * (k - 3)), g.top, g.across,
                   g.along);
  return boxes;
}

void TCustomplPrev::ZipOut(const QString &Zip, int OffsetX, int OffsetY, bool PrtOut,
                           int DispOffsetY) {
  zipOut(Zip, OffsetX, OffsetY, PrtOut, DispOffsetY, false);
}

void TCustomplPrev::ZipOutEx(const QString &Zip, int OffsetX, int OffsetY, bool PrtOut,
                             int DispOffsetY) {
  zipOut(Zip, OffsetX, OffsetY, PrtOut, DispOffsetY, true);
}

void TCustomplPrev::zipOut(const QString &Zip, int OffsetX, int OffsetY, bool PrtOut,
                           int DispOffsetY, bool isLarge) {
  const ZipGeometry &g = isLarge ? large : small;
  const int B = g.step, S = g.second;
  PenColor(PrtOut ? QColor(255, 0, 0) : QColor(255, 170, 170));
  PenStyle(gdi::PenStyle::Solid);
  PenWidth(g.pen1);
  // The offsets adjust the printed position only.
  if (!FPrinting) {
    OffsetX = 0;
    OffsetY = 0;
  }
  const bool landscape = FplSetPrinter->Orientation() == poLandscape;
  int X0, Y0;
  if (!landscape) {
    X0 = FViewWidth - g.fromRight + OffsetX;
    Y0 = g.top + DispOffsetY + OffsetY;
  } else {
    X0 = FViewWidth - g.landscapeLeft + DispOffsetY + OffsetX;
    Y0 = FViewHeight - g.fromRight + OffsetY;
  }

  if (PrtOut || !FPrinting) {
    if (!landscape) {
      for (int k = 0; k < 3; ++k)
        RectLine(X0 + B * k, X0 + B * k + g.across, Y0, Y0 + g.along);
      Line(X0 + g.hyphenFrom, X0 + g.hyphenTo, Y0 + g.hyphenAt, Y0 + g.hyphenAt);
      PenWidth(g.pen2);
      for (int k = 0; k < 4; ++k)
        RectLine(X0 + S + B * k, X0 + S + B * k + g.across, Y0, Y0 + g.along);
    } else {
      for (int k = 0; k < 3; ++k)
        RectLine(X0, X0 + g.along, Y0 + B * k, Y0 + B * k + g.across);
      Line(X0 + g.hyphenAt, X0 + g.hyphenAt, Y0 + g.hyphenFrom, Y0 + g.landscapeHyphenTo);
      PenWidth(g.pen2);
      for (int k = 0; k < 4; ++k)
        RectLine(X0, X0 + g.along, Y0 + S + B * k, Y0 + S + B * k + g.across);
    }
  }

  QString D;
  for (const QChar c : ToHankaku(Zip))
    if (c >= u'0' && c <= u'9')
      D += c;
  const QString First = D.left(3), Second = D.mid(3, 4);
  if (!landscape) {
    const int T = g.digitShift;
    for (int i = 0; i < First.size(); ++i)
      TextRectCC(X0 + B * i, X0 + B * i + g.across, Y0 + T, Y0 + T + g.along, First.mid(i, 1));
    for (int i = 0; i < Second.size(); ++i)
      TextRectCC(X0 + S + B * i, X0 + S + B * i + g.across, Y0 + T, Y0 + T + g.along,
                 Second.mid(i, 1));
    return;
  }
  // Turned by 270 degrees the digits run downward, their tops towards the page's right edge.
  const QSize zero = FCanvas->textExtent(QStringLiteral("0"));
  const int Cx = int(std::trunc(g.along / 2.0 + zero.height() / 2.0));
  const int Cy = int(std::trunc(g.across / 2.0 - zero.width() / 2.0));
  for (int i = 0; i < First.size(); ++i)
    TextSpecial(X0 + Cx + 3, Y0 + Cy + B * i, 270, 100, First.mid(i, 1));
  for (int i = 0; i < Second.size(); ++i)
    TextSpecial(X0 + Cx + 3, Y0 + S + Cy + B * i, 270, 100, Second.mid(i, 1));
}
