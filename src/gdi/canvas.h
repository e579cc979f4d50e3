#pragma once
// A GDI-like drawing state over QPainter: the canvas the print engine draws pages on.
//
// Coordinates are logical units, mapped to the device by an anisotropic window/viewport pair
// exactly as a Windows device context maps them (device = (logical - window origin) x
// viewport extent / window extent + viewport origin). The font, pen, brush, text colour and
// background mode are held here and applied at each drawing call, so that a canvas on a
// picture, an image or a printer draws the same marks. Clip rectangles are given in logical
// units and stay where they were set when the mapping changes later, as on a device context.
#include "gdi/logfont.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTransform>
#include <QVector>

#include <memory>
#include <optional>

class Picture;
class QGlyphRun;
class QImage;

namespace gdi {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class BrushStyle {
  Solid,
  Clear,
  Horizontal,
  Vertical,
  FDiagonal,
  BDiagonal,
  Cross,
  DiagCross
};

struct Pen {
  QColor color = Qt::black;
  PenStyle style = PenStyle::Solid;
  int width = 1; // logical units; 0 = the thinnest line the device draws
  bool operator==(const Pen &) const = default;
};

struct Brush {
  QColor color = Qt::white;
  BrushStyle style = BrushStyle::Solid;
  bool operator==(const Brush &) const = default;
};

struct Mapping {
  QPoint windowOrg{0, 0};
  QSize windowExt{1, 1};
  QPoint viewportOrg{0, 0};
  QSize viewportExt{1, 1};

  QTransform toDevice() const;
  bool operator==(const Mapping &) const = default;
};

// Single-line box text flags (the subset of DrawText the engine uses).
enum DrawTextFlag : unsigned {
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_TOP = 0x0,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_SINGLELINE = 0x20,
  DT_NOCLIP = 0x100,
  DT_NOPREFIX = 0x800,
};

// Box text with its "&" prefix marks resolved: "&" is dropped and marks the next character,
// "&&" stands for one "&". `underlined` is the position in `text` of the marked character, -1
// when none (the last mark wins, as in Windows).
struct PrefixText {
  QString text;
  int underlined = -1;
};
PrefixText resolvePrefix(const QString &text);

class Canvas {
public:
  // Draws through `painter`, which must stay active for the canvas' life. The painter's own
  // transform at this moment is the device space of the canvas.
  explicit Canvas(QPainter *painter);
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  QPainter *painter() const { return painter_; }

  const Mapping &mapping() const { return mapping_; }
  void setMapping(const Mapping &m);
  // Back to one logical unit per device unit.
  void resetMapping() { setMapping(Mapping{}); }

  const LogFont &font() const { return font_; }
  void setFont(const LogFont &lf);
  const RealizedFont &realized() const;
  QColor fontColor() const { return fontColor_; }
  void setFontColor(const QColor &c) { fontColor_ = c; }

  const Pen &pen() const { return pen_; }
  void setPen(const Pen &p) { pen_ = p; }
  const Brush &brush() const { return brush_; }
  void setBrush(const Brush &b) { brush_ = b; }
  bool bkTransparent() const { return bkTransparent_; }
  void setBkTransparent(bool t) { bkTransparent_ = t; }
  QColor bkColor() const { return bkColor_; }
  void setBkColor(const QColor &c) { bkColor_ = c; }

  // Clipping: intersect with a logical rectangle; save and restore the clip region (nested).
  void intersectClip(const QRect &logical);
  void saveClip();
  void restoreClip();
  bool hasClip() const;

  // Measuring in logical units, rounded to whole units as the Windows functions report.
  QSize textExtent(const QString &text) const;
  TextMetrics textMetrics() const { return realized().metrics(); }
  int charWidth(QChar c) const;
  AbcWidth abcWidth(QChar c) const { return realized().abc(c); }
  // Kerning amounts, logical units, for every pair of characters in first..last that kerns.
  struct KerningPair {
    QChar first, second;
    int amount;
  };
  QVector<KerningPair> kerningPairs(QChar first, QChar last) const;

  // Text with the top-left corner of its cell at (x, y) (before the font's escapement turns
  // it). The background is filled with the background colour unless it is transparent.
  void textOut(int x, int y, const QString &text);
  // As textOut, with the advance of every character given (logical units); `clip`, when set,
  // clips the text to that rectangle.
  void extTextOut(int x, int y, const QString &text, const QVector<int> &dx,
                  const std::optional<QRect> &clip = std::nullopt);
  // True when the ink of `text`, drawn with the present vertical-writing face down a column from
  // `start` (logical units along the column), stays between `from` and `to` along it and inside
  // the column's cell across it: a column then needs no clip. False for any other font, or
  // where a slant, a drawn bold or a glyph at either end may reach beyond its cell.
  bool columnInside(int from, int to, int start, const QString &text) const;
  // Single-line text in a box, placed by DT_* flags, prefix marks resolved unless DT_NOPREFIX,
  // clipped to the box unless DT_NOCLIP.
  void drawText(const QRect &box, const QString &text, unsigned flags);

  void moveTo(int x, int y) { pos_ = {x, y}; }
  QPoint penPos() const { return pos_; }
  void lineTo(int x, int y);
  void polyline(const QVector<QPoint> &points);
  void rectangle(const QRect &r); // outline with the pen, inside with the brush
  void ellipse(const QRect &r);   // likewise
  void fillRect(const QRect &r);  // the brush alone
  void fillRect(const QRect &r, const QColor &c);
  // A fractional rectangle in logical units: marks whose sizes are not whole units (barcode bars).
  void fillRectF(const QRectF &r, const QColor &c);
  // Many such rectangles in one colour: on a PDF filled in one state, where each fillRectF()
  // saves, sets and restores a state of its own; elsewhere as fillRectF().
  void fillRectsF(const QVector<QRectF> &rects, const QColor &c);
  void frameRect(const QRect &r); // a border one logical unit wide, drawn with the brush
  // Plays `picture` stretched into the logical rectangle from `topLeft` to `bottomRight`; a
  // reversed rectangle turns the picture over along that axis.
  void drawPicture(const Picture &picture, QPoint topLeft, QPoint bottomRight);
  // Draws `image` stretched into the logical rectangle from `topLeft` to `bottomRight` (a
  // reversed rectangle turns it over along that axis). `smooth` filters when scaling; otherwise
  // every device pixel takes the colour of one source pixel, as a bitmap is copied.
  void stretchImage(const QImage &image, QPoint topLeft, QPoint bottomRight, bool smooth);

private:
  void applyTransform() const;
  QPen qpen() const;
  QBrush qbrush() const;
  void drawRun(QPointF origin, const QString &text, const QVector<int> *dx);
  QString visiblePart(const RealizedFont &rf, const QString &text);
  bool inkInside(const QRect &box, QPoint at, const QString &text, int width) const;
  QVector<double> boldOffsets(const RealizedFont &rf) const;
  void drawLying(const RealizedFont &rf, const QTransform &runFrame, double u, QStringView text,
                 const int *dx);
  void drawColumn(const RealizedFont &rf, const QTransform &runFrame, const QString &text,
                  const QVector<int> *dx);
  QGlyphRun uprightGlyphs(const RealizedFont &rf, const QString &text, qsizetype from, qsizetype to,
                          const QVector<double> &cellStart, double along);
  QGlyphRun uprightDigits(const RealizedFont &rf, QStringView digits, double length);
  bool lyingInk(const RealizedFont &rf, const QTransform &runFrame, const double *cellStart,
                QStringView piece);
  void columnText(const RealizedFont &rf, const QTransform &runFrame, QStringView piece,
                  const double *cellStart, double stretch = 1.0);

  QPainter *painter_;
  QTransform base_;
  Mapping mapping_;
  LogFont font_;
  mutable std::shared_ptr<const RealizedFont> realized_;
  // The last text measured and its extent: a text is measured for its place and then drawn.
  mutable std::shared_ptr<const RealizedFont> measuredFont_;
  mutable QString measuredText_;
  mutable QSize measured_;
  QColor fontColor_ = Qt::black;
  Pen pen_;
  Brush brush_;
  bool bkTransparent_ = false;
  QColor bkColor_ = Qt::white;
  QPoint pos_;
  int clipDepth_ = 0;
};

} // namespace gdi
