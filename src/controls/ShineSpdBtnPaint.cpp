// The decorated painting. Pixel work is done on 32-bit pixels (red in bits 16-23, green 8-15,
// blue 0-7); colours are compared on those 24 bits only.
#include "controls/ShineSpdBtnPaint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace {

constexpr QRgb RgbMask = 0xffffff;

QRgb rgb24(QRgb v) {
  return v & RgbMask;
}
QRgb rgb24(const QColor &c) {
  return c.rgb() & RgbMask;
}

bool isHot(T_ShineButtonState s) {
  return s == _sbsActiveDown || s == _sbsActiveUp;
}
bool isDown(T_ShineButtonState s) {
  return s == _sbsActiveDown || s == _sbsDown;
}

const TShineBtnColors &stateColors(const TShinePaint &p) {
  switch (p.State) {
  case _sbsActiveDown:
    return p.ActiveColorsEnabled ? *p.ActiveColors : *p.PressedColors;
  case _sbsDown:
    return *p.PressedColors;
  case _sbsActiveUp:
    return p.ActiveColorsEnabled ? *p.ActiveColors : *p.Colors;
  default:
    return *p.Colors;
  }
}

// Applies `f` to each of the three channels of `v`.
template <typename F> QRgb perChannel(QRgb v, F f) {
  return qRgb(f(qRed(v)), f(qGreen(v)), f(qBlue(v)));
}
template <typename F> QRgb perChannel(QRgb v, QRgb s, F f) {
  return qRgb(f(qRed(v), qRed(s)), f(qGreen(v), qGreen(s)), f(qBlue(v), qBlue(s)));
}

// ---- background -----------------------------------------------------------------------------

void paintBackground(QPainter &c, const TShinePaint &p) {
  const int w = p.Size.width(), h = p.Size.height();
  if (p.Transparent || w <= 0 || h <= 0)
    return;
  const TShineBtnColors &s = stateColors(p);
  if (!s.Gradation()) {
    c.fillRect(QRect(0, 0, w, h), s.Color());
    return;
  }
  // Line k of n gets C + k * (G - C) / n per channel, truncated toward zero: line 0 is exactly
  // the start colour and the last line stops one step short of the end colour.
  const QRgb from = rgb24(s.Color()), to = rgb24(s.GradColor());
  const bool vertical = s.GradVertical();
  const int n = vertical ? h : w;
  QImage picture(w, h, QImage::Format_RGB32);
  for (int k = 0; k < n; ++k) {
    const QRgb line = perChannel(from, to, [&](int a, int b) { return a + k * (b - a) / n; });
    if (vertical) {
      QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(k));
      std::fill(row, row + w, line);
    } else {
      for (int y = 0; y < h; ++y)
        reinterpret_cast<QRgb *>(picture.scanLine(y))[k] = line;
    }
  }
  c.drawImage(0, 0, picture);
}

// ---- glyph ----------------------------------------------------------------------------------

// The glyph in 32 bits; a 1-bit glyph's set bits take the control colour, its clear bits the
// font colour.
QImage glyph32(const TShinePaint &p) {
  if (p.Glyph.isNull())
    return QImage();
  if (p.Glyph.depth() != 1)
    return p.Glyph.convertToFormat(QImage::Format_RGB32);
  QImage out(p.Glyph.size(), QImage::Format_RGB32);
  const QRgb set = 0xff000000 | rgb24(p.ControlColor), clear = 0xff000000 | rgb24(p.FontColor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      out.setPixel(x, y, p.Glyph.pixelIndex(x, y) ? set : clear);
  return out;
}

QRgb keyOf(const QImage &g) {
  return rgb24(g.pixel(0, g.height() - 1));
}

// Visits every pixel left to right, top to bottom with a counter that grows by one per pixel
// and by one more after each row when the height is even; `f(x, y, odd)` sees the counter's
// value before it grows.
template <typename F> void maskWalk(const QImage &g, F f) {
  int counter = 0;
  for (int y = 0; y < g.height(); ++y) {
    for (int x = 0; x < g.width(); ++x)
      f(x, y, (counter++ & 1) != 0);
    if (g.height() % 2 == 0)
      ++counter;
  }
}

// The glow of the frame effects: key pixels next to a picture pixel become `shine`; with
// `twoPixels` also the key neighbours of those. Judged on the unchanged source.
void frameLight(const QImage &src, QImage &out, QRgb shine, bool twoPixels) {
  const int w = src.width(), h = src.height();
  const QRgb key = keyOf(src);
  auto isKey = [&](int x, int y) { return rgb24(src.pixel(x, y)) == key; };
  const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!isKey(x, y))
        continue;
      bool edge = false;
      for (int i = 0; i < 4 && !edge; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        edge = nx >= 0 && nx < w && ny >= 0 && ny < h && !isKey(nx, ny);
      }
      if (!edge)
        continue;
      out.setPixel(x, y, 0xff000000 | shine);
      if (!twoPixels)
        continue;
      for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (nx >= 0 && nx < w && ny >= 0 && ny < h && isKey(nx, ny))
          out.setPixel(nx, ny, 0xff000000 | shine);
      }
    }
  }
}

// The effect of the state on a copy of the glyph.
QImage prepareGlyph(const QImage &src, const TShinePaint &p) {
  QImage out = src.copy();
  const QRgb key = keyOf(src);
  auto eachPicturePixel = [&](auto f) {
    for (int y = 0; y < out.height(); ++y) {
      QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x)
        if (rgb24(line[x]) != key)
          line[x] = 0xff000000 | f(line[x]);
    }
  };
  if (isHot(p.State)) {
    const QRgb s = rgb24(p.ShineColor);
    switch (p.ActiveImage) {
    case aiNoLight:
      break;
    case aiXorLight:
      eachPicturePixel(
          [&](QRgb v) { return perChannel(v, s, [](int a, int b) { return a ^ b; }); });
      break;
    case aiHalfLight:
      eachPicturePixel(
          [&](QRgb v) { return perChannel(v, s, [](int a, int b) { return (a + b) / 2; }); });
      break;
    case aiQuaterLight:
      eachPicturePixel(
          [&](QRgb v) { return perChannel(v, s, [](int a, int b) { return (a + 3 * b) / 4; }); });
      break;
    case aiAddLight:
      eachPicturePixel([&](QRgb v) {
        return perChannel(v, s, [](int a, int b) { return std::min(a + b, 255); });
      });
      break;
    case aiFrameLight:
    case aiFrameLight2:
      frameLight(src, out, s, p.ActiveImage == aiFrameLight2);
      break;
    case aiMaskLight:
      maskWalk(src, [&](int x, int y, bool odd) {
        if (odd && rgb24(src.pixel(x, y)) != key)
          out.setPixel(x, y, 0xff000000 | s);
      });
      break;
    }
    return out;
  }
  TDecorationImageType effect = p.UpImage;
  if (p.State == _sbsDown)
    effect = p.DownImage;
  else if (p.State == _sbsDisableUp)
    effect = p.DisabledImage;
  const QRgb b = rgb24(p.Colors->Color());
  switch (effect) {
  case diDefault:
    break;
  case diGrayscale:
    eachPicturePixel([](QRgb v) {
      const int g = (qRed(v) + qGreen(v) + qBlue(v)) / 3;
      return qRgb(g, g, g);
    });
    break;
  case diAlphaHalfTrans:
    eachPicturePixel(
        [&](QRgb v) { return perChannel(v, b, [](int a, int c) { return (a + c) / 2; }); });
    break;
  case diAlphaQuaterTrans:
    eachPicturePixel(
        [&](QRgb v) { return perChannel(v, b, [](int a, int c) { return (a + 3 * c) / 4; }); });
    break;
  case diMaskTrans:
    maskWalk(src, [&](int x, int y, bool odd) {
      if (odd && rgb24(src.pixel(x, y)) != key)
        out.setPixel(x, y, 0xff000000 | key);
    });
    break;
  }
  return out;
}

// Draws `g` with the key colour left out. The key is the source glyph's: a glow around a picture
// that reaches the bottom-left pixel changes that pixel in the prepared copy, and taking the
// copy's corner as the key would then show the whole background in the key colour.
void drawTransparent(QPainter &c, int x, int y, const QImage &g, QRgb key) {
  QImage shown = g.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < shown.height(); ++row) {
    QRgb *line = reinterpret_cast<QRgb *>(shown.scanLine(row));
    for (int col = 0; col < shown.width(); ++col)
      line[col] = rgb24(line[col]) == key ? 0 : (0xff000000 | line[col]);
  }
  c.drawImage(x, y, shown);
}

// The embossed outline of a disabled glyph: pixels where the picture changes towards the
// lower right (and lower left) are drawn in the highlight one pixel down and right, then in
// the shadow in place; everything else shows the background.
void drawDisabledGlyph(QPainter &c, int x, int y, const QImage &src, const TShinePaint &p) {
  const int w = src.width(), h = src.height();
  std::vector<bool> mark(static_cast<size_t>(w) * h, false);
  auto at = [&](int px, int py) { return rgb24(src.pixel(px, py)); };
  for (int r = 0; r + 1 < h; ++r) {
    for (int px = 0; px <= w - 2; ++px)
      if (at(px + 1, r + 1) != at(px, r))
        mark[static_cast<size_t>(r) * w + px] = true;
    for (int px = 1; px <= w - 1; ++px)
      if (at(px - 1, r + 1) != at(px, r))
        mark[static_cast<size_t>(r) * w + px - 1] = true;
  }
  const auto paintMarked = [&](int ox, int oy, const QColor &colour) {
    for (int r = 0; r < h; ++r)
      for (int px = 0; px < w; ++px)
        if (mark[static_cast<size_t>(r) * w + px])
          c.fillRect(QRect(ox + px, oy + r, 1, 1), colour);
  };
  paintMarked(x + 1, y + 1, p.DisabledHighlight);
  paintMarked(x, y, p.DisabledShadow);
}

// ---- layout and caption ---------------------------------------------------------------------

struct Placement {
  QPoint glyph;
  QRect caption;
};

int textFlags(const TShinePaint &p) {
  return Qt::TextSingleLine | (p.ShowAccelChar ? Qt::TextShowMnemonic : 0);
}

Placement layOut(const TShinePaint &p, const QFont &font, QSize glyph) {
  const int cw = p.Size.width(), ch = p.Size.height();
  const bool hasText = !p.Caption.isEmpty();
  const bool hasGlyph = !glyph.isEmpty();
  const int gw = hasGlyph ? glyph.width() : 0, gh = hasGlyph ? glyph.height() : 0;
  int tw = 0, th = 0;
  if (hasText) {
    const QFontMetrics fm(font);
    const QSize measured = fm.size(textFlags(p), p.Caption);
    tw = measured.width();
    th = measured.height();
  }
  const int both = hasText && hasGlyph ? p.Spacing : 0;
  const bool sideways = p.Layout == blGlyphLeft || p.Layout == blGlyphRight;
  if (p.AlMargin >= 0 && hasText) {
    if (sideways && p.Margin > 0)
      tw = cw - (gw + p.Margin + both) - p.AlMargin;
    else if (!sideways)
      tw = cw - 2 * p.AlMargin;
  }
  int gx = 0, gy = 0, tx = 0, ty = 0, bw = 0, bh = 0;
  switch (p.Layout) {
  case blGlyphLeft:
    tx = gw + both;
    bw = tx + tw;
    break;
  case blGlyphRight:
    gx = tw + both;
    bw = gx + gw;
    break;
  case blGlyphTop:
    ty = gh + (hasText ? p.Spacing : 0);
    bh = ty + th;
    break;
  case blGlyphBottom:
    gy = th + both;
    bh = gy + gh;
    break;
  }
  if (sideways) {
    bh = std::max(gh, th);
    gy = (bh - gh) / 2;
    ty = (bh - th) / 2;
  } else {
    bw = std::max(gw, tw);
    gx = (bw - gw) / 2;
    tx = (bw - tw) / 2;
  }
  int bx = (cw - bw) / 2, by = (ch - bh) / 2;
  if (p.Margin >= 0) {
    switch (p.Layout) {
    case blGlyphLeft:
      bx = p.Margin;
      break;
    case blGlyphRight:
      bx = cw - bw - p.Margin;
      break;
    case blGlyphTop:
      by = p.Margin;
      break;
    case blGlyphBottom:
      by = ch - bh - p.Margin;
      break;
    }
  }
  return {QPoint(bx + gx, by + gy), QRect(bx + tx, by + ty, tw, th)};
}

void paintCaption(QPainter &c, const TShinePaint &p, const QFont &font, QRect r) {
  if (p.Caption.isEmpty())
    return;
  if (isDown(p.State))
    r.translate(1, 1);
  const Qt::Alignment horizontal = p.Alignment & Qt::AlignHorizontal_Mask;
  const int flags =
      textFlags(p) | Qt::AlignTop | static_cast<int>(horizontal ? horizontal : Qt::AlignHCenter);
  c.setFont(font);
  c.setBackgroundMode(Qt::TransparentMode);
  auto draw = [&](const QColor &colour, int dx, int dy) {
    c.setPen(colour);
    c.drawText(r.translated(dx, dy), flags, p.Caption);
  };
  if (p.State == _sbsDisableUp) {
    draw(p.DisabledHighlight, 1, 1);
    draw(p.DisabledShadow, 0, 0);
    return;
  }
  if (p.FontShadow.isValid())
    draw(p.FontShadow, 1, 1);
  if (p.FontHighlight.isValid())
    draw(p.FontHighlight, -1, -1);
  draw(isHot(p.State) ? p.ActiveFontColor : p.FontColor, 0, 0);
}

// ---- frame ----------------------------------------------------------------------------------

// A horizontal or vertical line from the first point towards the second, the second not drawn.
void line(QPainter &c, int x1, int y1, int x2, int y2, const QColor &colour) {
  if (y1 == y2 && x1 != x2) {
    const int from = x1 < x2 ? x1 : x2 + 1, to = x1 < x2 ? x2 - 1 : x1;
    c.fillRect(QRect(from, y1, to - from + 1, 1), colour);
  } else if (x1 == x2 && y1 != y2) {
    const int from = y1 < y2 ? y1 : y2 + 1, to = y1 < y2 ? y2 - 1 : y1;
    c.fillRect(QRect(x1, from, 1, to - from + 1), colour);
  }
}

// Two lines from one corner: along the top (or bottom) edge and along the side.
void corner(QPainter &c, int x, int y, int xEnd, int yEnd, const QColor &colour) {
  line(c, x, y, xEnd, y, colour);
  line(c, x, y, x, yEnd, colour);
}

void paintFrame(QPainter &c, const TShinePaint &p) {
  const T_ShineButtonState st = p.State;
  const int w = p.Size.width(), h = p.Size.height();
  if (w <= 0 || h <= 0)
    return;
  const bool down = isDown(st);
  const bool framed =
      down ? (p.DownFrame && st == _sbsDown) || (p.ActiveFrame && st == _sbsActiveDown)
           : (p.UpFrame && st != _sbsActiveUp) || (p.ActiveFrame && st == _sbsActiveUp);
  if (!framed)
    return;
  const TShineBtnColors &s = stateColors(p);
  switch (p.FrameType) {
  case ftFlatFrame:
    corner(c, 0, 0, w - 1, h - 1, down ? s.Shadow() : s.Highlight());
    corner(c, w - 1, h - 1, 0, 0, down ? s.Highlight() : s.Shadow());
    break;
  case ftNormalFrame:
    if (down) {
      corner(c, 1, 1, w - 1, h - 1, s.Shadow());
      corner(c, 0, 0, w - 1, h - 1, s.DarkShadow());
      corner(c, w - 1, h - 1, 0, 0, s.Highlight());
    } else {
      corner(c, w - 2, h - 2, 0, 0, s.Shadow());
      corner(c, w - 1, h - 1, 0, 0, s.DarkShadow());
      corner(c, 0, 0, w - 1, h - 1, s.Highlight());
    }
    break;
  case ftEnclosedFrame: {
    corner(c, 1, 1, w - 2, h - 2, down ? s.Shadow() : s.Highlight());
    corner(c, w - 2, h - 2, 1, 1, down ? s.Highlight() : s.Shadow());
    // The outline keeps the plain colours' dark shadow in the down state too; only a hot
    // state with its own colours changes it.
    const TShineBtnColors &o = p.ActiveColorsEnabled && isHot(st) ? *p.ActiveColors : *p.Colors;
    const QColor dark = o.DarkShadow();
    line(c, 0, 0, 0, h - 1, dark);
    line(c, 0, h - 1, w - 1, h - 1, dark);
    line(c, w - 1, h - 1, w - 1, 0, dark);
    line(c, w - 1, 0, 0, 0, dark);
    break;
  }
  }
}

} // namespace

QImage ShineGlyphFrom(const QImage &Picture) {
  if (Picture.isNull())
    return QImage();
  if (Picture.depth() == 1)
    return Picture;
  QImage out = Picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      row[x] = 0xff000000 | rgb24(row[x]);
  }
  return out.convertToFormat(QImage::Format_RGB32);
}

QImage ShineGlyphFromIcon(const QIcon &Icon, QSize Size) {
  if (Icon.isNull() || Size.isEmpty())
    return QImage();
  QImage drawn(Size, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  {
    QPainter c(&drawn);
    Icon.paint(&c, QRect(QPoint(0, 0), Size));
  }
  // A glyph has one transparent colour and no partial transparency: mostly transparent pixels
  // become the key, the soft edges of the rest are laid on the button face so that they do not
  // show a fringe of the key colour.
  const QColor face = QGuiApplication::palette().color(QPalette::Button);
  const QRgb key = qRgb(255, 0, 255);
  QImage out(Size, QImage::Format_RGB32);
  for (int y = 0; y < Size.height(); ++y) {
    for (int x = 0; x < Size.width(); ++x) {
      const QRgb v = drawn.pixel(x, y);
      const int a = qAlpha(v);
      const auto over = [a](int fg, int bg) { return (fg * a + bg * (255 - a)) / 255; };
      out.setPixel(x, y,
                   a < 96 ? key
                          : qRgb(over(qRed(v), face.red()), over(qGreen(v), face.green()),
                                 over(qBlue(v), face.blue())));
    }
  }
  // The corner must be the key even when the icon draws into it.
  out.setPixel(0, Size.height() - 1, key);
  return out;
}

void ShinePaint(QPainter &Canvas, const TShinePaint &Look) {
  paintBackground(Canvas, Look);
  const QFont font = isHot(Look.State) ? Look.ActiveFont : Look.Font;
  const QImage source = glyph32(Look);
  const Placement at = layOut(Look, font, source.size());
  if (!source.isNull()) {
    QPoint g = at.glyph;
    if (isDown(Look.State))
      g += QPoint(1, 1);
    if (Look.State == _sbsDisableUp && Look.DisabledImage == diDefault)
      drawDisabledGlyph(Canvas, g.x(), g.y(), source, Look);
    else
      drawTransparent(Canvas, g.x(), g.y(), prepareGlyph(source, Look), keyOf(source));
  }
  paintCaption(Canvas, Look, font, at.caption);
  paintFrame(Canvas, Look);
}
