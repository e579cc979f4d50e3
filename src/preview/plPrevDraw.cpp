// The drawing vocabulary of the preview component: font, pen and brush state, lines, shapes
// and text at a point, all in page units on the recording canvas.
#include "preview/plPrev.h"
#include "preview/plUnits.h"

namespace {
bool patterned(gdi::PenStyle s) {
  return s == gdi::PenStyle::Dot || s == gdi::PenStyle::Dash;
}

// (X1, Y1)-(X2, Y2) as the canvas' rectangle: left/top at X1/Y1, extending to X2/Y2.
QRect box(int X1, int X2, int Y1, int Y2) {
  return QRect(X1, Y1, X2 - X1, Y2 - Y1);
}
} // namespace

// The canvas font is described as the platform's font objects describe it: face, height,
// style, character set and colour. An explicit average width (AdjustFontWidth) is not part of
// that description, so every font write returns to the face's own proportions.
namespace {
gdi::LogFont described(const gdi::Canvas &c) {
  gdi::LogFont lf = c.font();
  lf.width = 0;
  return lf;
}
} // namespace

void TCustomplPrev::FontSize(double S) {
  FontHeight(plunits::pointsToFontHeight(S));
}

void TCustomplPrev::FontHeight(int V) {
  gdi::LogFont lf = described(*FCanvas);
  lf.height = V;
  FCanvas->setFont(lf);
}

void TCustomplPrev::FontName(const QString &V) {
  gdi::LogFont lf = described(*FCanvas);
  lf.faceName = V;
  FCanvas->setFont(lf);
}

void TCustomplPrev::FontColor(const QColor &V) {
  FCanvas->setFontColor(V);
}

void TCustomplPrev::FontStyle(TFontStyles V) {
  gdi::LogFont lf = described(*FCanvas);
  lf.weight = (V & fsBold) ? gdi::FW_BOLD : gdi::FW_NORMAL;
  lf.italic = V & fsItalic;
  lf.underline = V & fsUnderline;
  lf.strikeOut = V & fsStrikeOut;
  FCanvas->setFont(lf);
}

void TCustomplPrev::FontCharset(int V) {
  if (!FCanvas)
    return;
  gdi::LogFont lf = described(*FCanvas);
  lf.charSet = V;
  FCanvas->setFont(lf);
}

void TCustomplPrev::FontAssign(const gdi::LogFont &V, const QColor &Color) {
  gdi::LogFont lf = V;
  lf.width = 0;
  FCanvas->setFont(lf);
  FCanvas->setFontColor(Color);
}

void TCustomplPrev::PenColor(const QColor &V) {
  gdi::Pen p = FCanvas->pen();
  p.color = V;
  FCanvas->setPen(p);
}

void TCustomplPrev::PenStyle(gdi::PenStyle V) {
  gdi::Pen p = FCanvas->pen();
  if (patterned(V) && p.width == 1)
    p.width = 0;
  p.style = V;
  FCanvas->setPen(p);
}

void TCustomplPrev::PenWidth(int V) {
  gdi::Pen p = FCanvas->pen();
  if (V == 1 && patterned(p.style))
    V = 0;
  p.width = V;
  FCanvas->setPen(p);
}

void TCustomplPrev::BrushColor(const QColor &V) {
  if (!FCanvas)
    return;
  gdi::Brush b = FCanvas->brush();
  b.color = V;
  FCanvas->setBrush(b);
}

void TCustomplPrev::BrushStyle(gdi::BrushStyle V) {
  gdi::Brush b = FCanvas->brush();
  b.style = V;
  FCanvas->setBrush(b);
}

void TCustomplPrev::MoveTo(int X, int Y) {
  FCanvas->moveTo(X, Y);
}

void TCustomplPrev::LineTo(int X, int Y) {
  FCanvas->lineTo(X, Y);
}

void TCustomplPrev::Line(int X1, int X2, int Y1, int Y2) {
  FCanvas->moveTo(X1, Y1);
  FCanvas->lineTo(X2, Y2);
}

void TCustomplPrev::RectLine(int X1, int X2, int Y1, int Y2) {
  const gdi::Pen &pen = FCanvas->pen();
  if (pen.style == gdi::PenStyle::InsideFrame && pen.width > 1) {
    // The same closed outline, kept inside the box as a rectangle's is; still never filled.
    const gdi::Brush saved = FCanvas->brush();
    FCanvas->setBrush({saved.color, gdi::BrushStyle::Clear});
    FCanvas->rectangle(box(X1, X2, Y1, Y2));
    FCanvas->setBrush(saved);
  } else {
    FCanvas->polyline({{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}, {X1, Y1}});
  }
  FCanvas->moveTo(X1, Y1);
}

void TCustomplPrev::Rectangle(int X1, int X2, int Y1, int Y2) {
  FCanvas->rectangle(box(X1, X2, Y1, Y2));
}

void TCustomplPrev::FillRect(int X1, int X2, int Y1, int Y2) {
  FCanvas->fillRect(box(X1, X2, Y1, Y2));
}

void TCustomplPrev::FrameRect(int X1, int X2, int Y1, int Y2) {
  FCanvas->frameRect(box(X1, X2, Y1, Y2).normalized());
}

void TCustomplPrev::Circle(int X, int Y, int D) {
  const int r = Roundoff(D / 2.0);
  FCanvas->setBkTransparent(true);
  FCanvas->ellipse(box(X - r, X + r, Y - r, Y + r));
}

void TCustomplPrev::Ellipse(int X, int Y, int DX, int DY) {
  const int a = Roundoff(DX / 2.0);
  const int b = Roundoff(DY / 2.0);
  FCanvas->ellipse(box(X - a, X + a, Y - b, Y + b));
}

// Point text: the brush style becomes clear, so the text has no background.
void TCustomplPrev::textOutAt(int X, int Y, const QString &Text) {
  BrushStyle(gdi::BrushStyle::Clear);
  FCanvas->setBkTransparent(true);
  FCanvas->textOut(X, Y, Text);
}

namespace {
enum class H { L, C, R };
enum class V { T, C, B };
QPoint anchored(const gdi::Canvas &c, int X, int Y, const QString &Text, H h, V v) {
  const int W = h == H::L ? 0 : c.textExtent(Text).width();
  const int Hg = v == V::T ? 0 : c.textExtent(QStringLiteral("Hg")).height();
  const int x = h == H::L ? X : h == H::C ? X - plunits::ceilHalf(W) : X - W;
  const int y = v == V::T ? Y : v == V::C ? Y - plunits::ceilHalf(Hg) : Y - Hg;
  return {x, y};
}
} // namespace

#define PL_TEXTOUT(NAME, HH, VV)                                                                   \
  void TCustomplPrev::NAME(int X1, int Y1, const QString &Text) {                                  \
    const QPoint p = anchored(*FCanvas, X1, Y1, Text, H::HH, V::VV);                               \
    textOutAt(p.x(), p.y(), Text);                                                                 \
  }
PL_TEXTOUT(TextOutLT, L, T)
PL_TEXTOUT(TextOutCT, C, T)
PL_TEXTOUT(TextOutRT, R, T)
PL_TEXTOUT(TextOutLC, L, C)
PL_TEXTOUT(TextOutCC, C, C)
PL_TEXTOUT(TextOutRC, R, C)
PL_TEXTOUT(TextOutLB, L, B)
PL_TEXTOUT(TextOutCB, C, B)
PL_TEXTOUT(TextOutRB, R, B)
#undef PL_TEXTOUT
