// Text in boxes: the nine aligned single-line forms, the spread/squeezed line and the vertical
// column forms of the preview component.
#include "preview/TextUtils.h"
#include "preview/plDerivedFont.h"
#include "preview/plPrev.h"
#include "preview/plUnits.h"

#include <cmath>
#include <cstdlib>

using namespace gdi;

void TCustomplPrev::textRect(int X1, int X2, int Y1, int Y2, const QString &Text, unsigned flags) {
  FCanvas->setBkTransparent(true);
  FCanvas->drawText(QRect(X1, Y1, X2 - X1, Y2 - Y1), Text,
                    flags | DT_SINGLELINE | (FTextPrefix ? 0u : unsigned(DT_NOPREFIX)));
}

#define PL_TEXTRECT(NAME, FLAGS)                                                                   \
  void TCustomplPrev::NAME(int X1, int X2, int Y1, int Y2, const QString &Text) {                  \
    textRect(X1, X2, Y1, Y2, Text, FLAGS);                                                         \
  }
PL_TEXTRECT(TextRectLT, DT_LEFT | DT_TOP)
PL_TEXTRECT(TextRectCT, DT_CENTER | DT_TOP)
PL_TEXTRECT(TextRectRT, DT_RIGHT | DT_TOP)
PL_TEXTRECT(TextRectLC, DT_LEFT | DT_VCENTER)
PL_TEXTRECT(TextRectCC, DT_CENTER | DT_VCENTER)
PL_TEXTRECT(TextRectRC, DT_RIGHT | DT_VCENTER)
PL_TEXTRECT(TextRectLB, DT_LEFT | DT_BOTTOM)
PL_TEXTRECT(TextRectCB, DT_CENTER | DT_BOTTOM)
PL_TEXTRECT(TextRectRB, DT_RIGHT | DT_BOTTOM)
#undef PL_TEXTRECT

void TCustomplPrev::TextRectLCEx(int X1, int X2, int Y1, int Y2, const QString &Text) {
  if (FCanvas->textExtent(Text).width() < std::abs(X2 - X1))
    TextRectLC(X1, X2, Y1, Y2, Text);
  else
    TextRectJust(X1, X2, Y1, Y2, Text);
}

void TCustomplPrev::TextRectCCEx(int X1, int X2, int Y1, int Y2, const QString &Text) {
  // The test is strict, so a text exactly as wide as the box is justified.
  if (FCanvas->textExtent(Text).width() < std::abs(X2 - X1))
    TextRectCC(X1, X2, Y1, Y2, Text);
  else
    TextRectJust(X1, X2, Y1, Y2, Text);
}

void TCustomplPrev::TextRectJust(int X1, int X2, int Y1, int Y2, const QString &Text) {
  const QVector<int> chars = CharacterStarts(Text);
  const int n = int(chars.size());
  if (n <= 1) {
    TextRectCC(X1, X2, Y1, Y2, Text);
    return;
  }
  const QSize ext = FCanvas->textExtent(Text);
  const int W = ext.width(), Hh = ext.height();
  const int top = Roundoff(std::abs(Y1 + Y2) / 2.0 - Hh / 2.0);
  int ratio = 100;
  // A box of at least about 85 % of the text's width keeps the glyph width, and the character
  // starts alone take up the difference. With W = 200, a box of 180 keeps ratio 100, while 150 is
  // under 170 and gives 75.
  if (std::abs(X2 - X1) < int(std::nearbyint(W * 0.85)))
    ratio = W > 0 ? Roundoff(double(std::abs(X2 - X1)) / W * 100) : 100;
  LogFont lf = FCanvas->font();
  lf.width = Roundoff(FCanvas->textMetrics().aveCharWidth * ratio / 100.0);
  DerivedFont derived(*FCanvas, lf);
  // JustifiedStarts takes a signed width and the starts count from X1, so X1 must be the left edge
  // from here on.
  if (X2 < X1)
    std::swap(X1, X2);
  const TTextRun run(FCanvas->realized(), Text); // one measuring of the whole line
  QVector<int> advances(n);
  for (int k = 0; k < n; ++k)
    advances[k] = run.roundedAdvance(chars[k]);
  const QVector<int> starts = JustifiedStarts(advances, X2 - X1);
  FCanvas->setBkTransparent(true);
  for (int k = 0; k < n; ++k) {
    // A character can take more than one UTF-16 unit, so its slice runs to the next start, or to
    // the text's end for the last one.
    const int end = k + 1 < n ? chars[k + 1] : int(Text.size());
    FCanvas->textOut(X1 + starts[k], top, Text.mid(chars[k], end - chars[k]));
  }
}

void TCustomplPrev::TextRectTateL(int X, int Y1, int Y2, const QString &Text) {
  textRectTate(X, Y1, Y2, Text, TateAlign::L);
}
void TCustomplPrev::TextRectTateC(int X, int Y1, int Y2, const QString &Text) {
  textRectTate(X, Y1, Y2, Text, TateAlign::C);
}
void TCustomplPrev::TextRectTateR(int X, int Y1, int Y2, const QString &Text) {
  textRectTate(X, Y1, Y2, Text, TateAlign::R);
}

// The column (X, Y1)-(X + H, Y2): the run turned by 270 degrees runs downward with the glyph
// tops facing the column's right edge, where the text's origin sits.
void TCustomplPrev::textRectTate(int X, int Y1, int Y2, const QString &Text, TateAlign align) {
  const QSize ext = FCanvas->textExtent(Text);
  const int W = ext.width(), H = ext.height();
  LogFont lf = FCanvas->font();
  lf.escapement = 2700;
  lf.orientation = 2700;
  const bool italic = lf.italic;
  DerivedFont derived(*FCanvas, lf);
  FCanvas->setBkTransparent(true);
  int start = Y1;
  if (align == TateAlign::C)
    start = Y1 + (Y2 - Y1 - W) / 2;
  else if (align == TateAlign::R)
    start = Y2 - W - (italic ? FCanvas->textExtent(QStringLiteral(" ")).height() / 2 : 0);
  // A clip is a saved state and a clip path on every column of a document: it is left out
  // where the column's ink stays inside it anyway.
  const bool clip = !FCanvas->columnInside(Y1, Y2, start, Text);
  if (clip) {
    FCanvas->saveClip();
    FCanvas->intersectClip(QRect(X, Y1, H, Y2 - Y1));
  }
  FCanvas->textOut(X + H, start, Text);
  if (clip)
    FCanvas->restoreClip();
}
