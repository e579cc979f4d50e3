#pragma once
// A paint device that records what is drawn on it instead of drawing: rectangles, ellipses,
// lines, text items and glyph runs, each in the device's coordinates (the painter's transform
// applied).
// Pictures replayed onto it with their frame mapped onto (0, 0)-(page width, page height)
// report every mark in page units.
#include "gdi/picture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <vector>

struct SpyText {
  QString text;
  QPointF baseline;     // the start of the text's baseline, device units
  QTransform transform; // the painter's transform for the item (run frame at font scale)
  QFont font;

  // The corner of the text's cell that is top-left for upright text: `ascent` device units
  // from the baseline towards the glyph tops.
  QPointF cellOrigin(double ascent) const {
    QPointF up = transform.map(QPointF(0, -1)) - transform.map(QPointF(0, 0));
    up /= std::hypot(up.x(), up.y());
    return baseline + up * ascent;
  }
};

struct SpyLog {
  std::vector<QRectF> ellipses, rects;
  std::vector<QLineF> lines;
  std::vector<QPolygonF> polylines;
  std::vector<QPainterPath> paths;
  std::vector<SpyText> texts;
  std::vector<SpyText> glyphRuns; // shaped glyphs drawn without their characters (text empty)
  std::vector<QRectF> images;     // where bitmaps and other raster pictures land
};

class SpyEngine : public QPaintEngine {
public:
  explicit SpyEngine(SpyLog &log) : QPaintEngine(AllFeatures), log_(log) {}
  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &state) override {
    if (state.state() & DirtyTransform)
      t_ = state.transform();
  }
  void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override {
    log_.images.push_back(t_.mapRect(r));
  }
  void drawImage(const QRectF &r, const QImage &, const QRectF &,
                 Qt::ImageConversionFlags) override {
    log_.images.push_back(t_.mapRect(r));
  }
  Type type() const override { return User; }
  void drawRects(const QRectF *r, int n) override {
    for (int i = 0; i < n; ++i)
      log_.rects.push_back(t_.mapRect(r[i]));
  }
  void drawEllipse(const QRectF &r) override { log_.ellipses.push_back(t_.mapRect(r)); }
  void drawLines(const QLineF *l, int n) override {
    for (int i = 0; i < n; ++i)
      log_.lines.push_back(t_.map(l[i]));
  }
  void drawPolygon(const QPointF *p, int n, PolygonDrawMode mode) override {
    QPolygonF poly;
    for (int i = 0; i < n; ++i)
      poly << t_.map(p[i]);
    if (mode == PolylineMode && n == 2)
      log_.lines.push_back(QLineF(poly[0], poly[1]));
    else if (mode == PolylineMode)
      log_.polylines.push_back(poly);
    else
      log_.rects.push_back(poly.boundingRect());
  }
  void drawPath(const QPainterPath &path) override {
    const QPainterPath mapped = t_.map(path);
    if (mapped.elementCount() == 2)
      log_.lines.push_back(QLineF(mapped.elementAt(0), mapped.elementAt(1)));
    else
      log_.paths.push_back(mapped);
  }
  void drawTextItem(const QPointF &p, const QTextItem &ti) override {
    (ti.text().isEmpty() ? log_.glyphRuns : log_.texts)
        .push_back({ti.text(), t_.map(p), t_, ti.font()});
  }

private:
  SpyLog &log_;
  QTransform t_;
};

class SpyDevice : public QPaintDevice {
public:
  SpyDevice() : engine_(log) {}
  QPaintEngine *paintEngine() const override { return const_cast<SpyEngine *>(&engine_); }
  SpyLog log;

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
    case PdmWidth:
    case PdmHeight:
      return 100000;
    case PdmWidthMM:
    case PdmHeightMM:
      return 10000;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 254;
    case PdmDepth:
      return 32;
    case PdmNumColors:
      return 1 << 24;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(devicePixelRatioFScale());
    default:
      return 0;
    }
  }

private:
  SpyEngine engine_;
};

// What `picture` draws, in page units, when its frame is `pageWidth` x `pageHeight` units.
inline SpyLog spyPicture(const Picture &picture, int pageWidth, int pageHeight) {
  SpyDevice dev;
  {
    QPainter p(&dev);
    picture.play(p, QRectF(0, 0, pageWidth, pageHeight));
  }
  return dev.log;
}
