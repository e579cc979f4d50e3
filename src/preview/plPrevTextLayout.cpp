// Text beyond plain placing: upside down in a box, one column spread to a height, characters
// set into the equal cells of a form, and text turned and narrowed. Each text is measured once
// per call (one layout of the whole text, read out per character).
#include "gdi/fonts.h"
#include "preview/TextUtils.h"
#include "preview/plDerivedFont.h"
#include "preview/plPrev.h"
#include "preview/plUnits.h"

#include <cmath>
#include <cstdlib>

using namespace gdi;

namespace {
bool pairAt(const QString &text, int i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// The character drawn for unit i: a surrogate pair is drawn whole from its first unit; its
// second unit draws nothing.
QString unitText(const QString &text, int i) {
  if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
    return {};
  return text.mid(i, pairAt(text, i) ? 2 : 1);
}
} // namespace

void TCustomplPrev::TextRectTurnL(int X, int X2, int Y1, int Y2, const QString &Text) {
  textRectTurn(X, X2, Y1, Y2, Text, TateAlign::L);
}
void TCustomplPrev::TextRectTurnC(int X, int X2, int Y1, int Y2, const QString &Text) {
  textRectTurn(X, X2, Y1, Y2, Text, TateAlign::C);
}
void TCustomplPrev::TextRectTurnR(int X, int X2, int Y1, int Y2, const QString &Text) {
  textRectTurn(X, X2, Y1, Y2, Text, TateAlign::R);
}

// Turned by 180 degrees the run goes leftward from its origin and its cell lies above it, so
// the origin is the bottom-right corner of the text on the page.
void TCustomplPrev::textRectTurn(int X, int X2, int Y1, int Y2, const QString &Text,
                                 TateAlign align) {
  const QSize ext = FCanvas->textExtent(Text);
  const int W = ext.width(), H = ext.height();
  LogFont lf = FCanvas->font();
  lf.escapement = 1800;
  lf.orientation = 1800;
  DerivedFont derived(*FCanvas, lf);
  FCanvas->saveClip();
  FCanvas->intersectClip(QRect(X, Y1, X2 - X, Y2 - Y1));
  FCanvas->setBkTransparent(true);
  int x = X2;
  if (align == TateAlign::L)
    x = X + W;
  else if (align == TateAlign::C)
    x = X + W + ((X2 - X) - W) / 2;
  FCanvas->textOut(x, Y1 + H, Text);
  FCanvas->restoreClip();
}

// Each character is set on its own at its place in the column, so the vertical-writing face
// stands it upright (or turns it) exactly as a column of the canvas does.
void TCustomplPrev::TextRectJustTate(int X1, int X2, int Y1, int Y2, const QString &Text) {
  const QVector<int> chars = CharacterStarts(Text);
  const int n = int(chars.size());
  if (n <= 1) {
    TextRectCC(X1, X2, Y1, Y2, Text);
    return;
  }
  const QSize ext = FCanvas->textExtent(Text);
  const int W = ext.width(), H = ext.height();
  // The side of the column the glyph tops face: the column is centred between X1 and X2.
  const int xref = Roundoff(std::abs(X1 + X2) / 2.0 + H / 2.0);
  const int span = std::abs(Y2 - Y1);
  int ratio = 100;
  if (W > 0 && span < int(std::nearbyint(W * 0.85)))
    ratio = int(std::ceil(double(span) / W * 100));
  LogFont lf = FCanvas->font();
  lf.width = Roundoff(FCanvas->textMetrics().aveCharWidth * ratio / 100.0);
  lf.escapement = 2700;
  lf.orientation = 2700;
  if (!fonts::isVerticalFace(lf.faceName))
    lf.faceName = QLatin1Char('@') + lf.faceName;
  DerivedFont derived(*FCanvas, lf);
  const TTextRun run(FCanvas->realized(), Text);
  QVector<int> advances(n);
  for (int k = 0; k < n; ++k)
    advances[k] = run.roundedAdvance(chars[k]);
  const QVector<int> starts = JustifiedStarts(advances, span);
  FCanvas->setBkTransparent(true);
  for (int k = 0; k < n; ++k)
    FCanvas->textOut(xref, Y1 + starts[k], unitText(Text, chars[k]));
}

void TCustomplPrev::TextRectFit(int X1, int X2, int Y1, int Y2, int Cnt, const QString &Text) {
  // Without a cell there is no width to divide: nothing is drawn.
  if (Cnt <= 0)
    return;
  const int n = int(Text.size());
  if (n == 0)
    return;
  // Round halves to even; the arithmetic is kept in doubles so that no coordinate overflows.
  const double cell = std::nearbyint(std::abs(double(X2) - X1) / Cnt);
  const int lead = std::max(0, Cnt - n);
  const double x0 = X1 + double(Roundoff(cell / 2.0));
  const int yc = Roundoff((double(Y1) + Y2) / 2.0);
  const TTextRun run(FCanvas->realized(), Text);
  const int hg = FCanvas->textExtent(QStringLiteral("Hg")).height();
  const int y = yc - plunits::ceilHalf(hg);
  for (int i = 0; i < n; ++i) {
    const QString c = unitText(Text, i);
    if (!c.isEmpty())
      textOutAt(Roundoff(x0 + double(lead + i) * cell) - plunits::ceilHalf(run.roundedAdvance(i)),
                y, c);
  }
}

void TCustomplPrev::TextSpecial(int X, int Y, int R, int V, const QString &Text) {
  LogFont lf = FCanvas->font();
  lf.width = Roundoff(V * double(FCanvas->textMetrics().aveCharWidth) / 100.0);
  lf.escapement = (R % 360) * 10; // the same turn, kept inside the integer range
  lf.orientation = lf.escapement;
  DerivedFont derived(*FCanvas, lf);
  textOutAt(X, Y, Text);
}
