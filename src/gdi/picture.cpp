#include "gdi/picture.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTextItem>
#include <QTransform>

#include <climits>
#include <vector>

namespace picture_detail {

namespace {

// The device type a recording reports: none of Qt's own, so that nothing in Qt takes it for
// one of its devices.
constexpr int RecordingDeviceType = 0x5a71;

// The resolution a recording reports. Fonts sized in points are realised at it while recording
// and replayed at the same size in frame units, whatever the target's resolution.
constexpr int RecordingDpi = 96;

} // namespace

enum class Op : quint8 {
  Pen,
  Brush,
  BrushOrigin,
  Background,
  Transform,
  ClipOn,
  ClipOff,
  ClipRegion,
  ClipPath,
  Hints,
  Composition,
  Opacity,
  Rects,
  Lines,
  Ellipse,
  Path,
  Points,
  Polygon,
  Pixmap,
  TiledPixmap,
  Image,
  Text,
  Glyphs,
};

struct Background {
  Qt::BGMode mode;
  QBrush brush;
};

struct RegionClip {
  QRegion region;
  Qt::ClipOperation op;
};

struct PathClip {
  QPainterPath path;
  Qt::ClipOperation op;
};

struct Pixmap {
  QRectF target;
  QPixmap pixmap;
  QRectF source; // for a tiled pixmap, its top-left is the offset of the tiles
};

struct Image {
  QRectF target;
  QImage image;
  QRectF source;
  Qt::ImageConversionFlags flags;
};

struct Text {
  QPointF baseline;
  QString text;
  QFont font;
  bool rightToLeft;
};

// A glyph run with what the painter's state meant for it when it was drawn.
struct Glyphs {
  QPointF at;
  QGlyphRun run;
  QTransform transform; // glyph coordinates to device units
  bool clipped;
  QRegion clip; // device units
  QPen pen;
  QBrush brush;
  QPainter::RenderHints hints;
  qreal opacity;
  QPainter::CompositionMode composition;
  bool hidden = false; // text for a document's reader alone (drawHiddenGlyphRun)
};

// The commands in the order drawn; each command's values are the next ones in the pool of its
// kind. Shapes given as arrays keep their element counts in `counts`.
struct DisplayList {
  bool drawn = false; // any drawing, beyond state
  std::vector<Op> ops;
  std::vector<QPen> pens;
  std::vector<QBrush> brushes;
  std::vector<QPointF> origins;
  std::vector<Background> backgrounds;
  std::vector<QTransform> transforms;
  std::vector<RegionClip> regionClips;
  std::vector<PathClip> pathClips;
  std::vector<QPainter::RenderHints> hints;
  std::vector<QPainter::CompositionMode> compositions;
  std::vector<qreal> opacities;
  std::vector<int> counts;
  std::vector<QRectF> rects; // rectangles and ellipses
  std::vector<QLineF> lines;
  std::vector<QPointF> points; // points and polygons
  std::vector<QPaintEngine::PolygonDrawMode> polygonModes;
  std::vector<QPainterPath> paths;
  std::vector<Pixmap> pixmaps;
  std::vector<Image> images;
  std::vector<Text> texts;
  std::vector<Glyphs> glyphs;
};

namespace {

// Keeps what a painter hands it in a display list. State that has not changed since the last
// time it was kept is not kept again (the canvas sets its transform before every drawing).
class RecordingEngine : public QPaintEngine {
public:
  explicit RecordingEngine(DisplayList &list) : QPaintEngine(AllFeatures), list_(list) {}

  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  // The state `painter` starts with: a painter hands its engine only what changes later, and a
  // replay must not draw with what the target painter happens to hold.
  void keepInitialState(const QPainter &painter) {
    keepIfChanged(Op::Pen, list_.pens, painter.pen());
    keepIfChanged(Op::Brush, list_.brushes, painter.brush());
    keepIfChanged(Op::BrushOrigin, list_.origins, QPointF(painter.brushOrigin()));
    list_.ops.push_back(Op::Background);
    list_.backgrounds.push_back({painter.backgroundMode(), painter.background()});
    keepIfChanged(Op::Hints, list_.hints, painter.renderHints());
    keepIfChanged(Op::Composition, list_.compositions, painter.compositionMode());
    keepIfChanged(Op::Opacity, list_.opacities, painter.opacity());
  }

  void updateState(const QPaintEngineState &state) override {
    const DirtyFlags f = state.state();
    if (f & DirtyPen)
      keepIfChanged(Op::Pen, list_.pens, state.pen());
    if (f & DirtyBrush)
      keepIfChanged(Op::Brush, list_.brushes, state.brush());
    if (f & DirtyBrushOrigin)
      keepIfChanged(Op::BrushOrigin, list_.origins, state.brushOrigin());
    if (f & (DirtyBackground | DirtyBackgroundMode)) {
      list_.ops.push_back(Op::Background);
      list_.backgrounds.push_back({state.backgroundMode(), state.backgroundBrush()});
    }
    if (f & DirtyTransform)
      keepIfChanged(Op::Transform, list_.transforms, state.transform());
    if (f & DirtyClipEnabled)
      list_.ops.push_back(state.isClipEnabled() ? Op::ClipOn : Op::ClipOff);
    if (f & DirtyClipRegion) {
      list_.ops.push_back(Op::ClipRegion);
      list_.regionClips.push_back({state.clipRegion(), state.clipOperation()});
    }
    if (f & DirtyClipPath) {
      list_.ops.push_back(Op::ClipPath);
      list_.pathClips.push_back({state.clipPath(), state.clipOperation()});
    }
    if (f & DirtyHints)
      keepIfChanged(Op::Hints, list_.hints, state.renderHints());
    if (f & DirtyCompositionMode)
      keepIfChanged(Op::Composition, list_.compositions, state.compositionMode());
    if (f & DirtyOpacity)
      keepIfChanged(Op::Opacity, list_.opacities, state.opacity());
    // The font is not kept as state: each text keeps its own.
  }

  void drawRects(const QRectF *rects, int n) override {
    drawing(Op::Rects);
    list_.counts.push_back(n);
    list_.rects.insert(list_.rects.end(), rects, rects + n);
  }
  void drawLines(const QLineF *lines, int n) override {
    drawing(Op::Lines);
    list_.counts.push_back(n);
    list_.lines.insert(list_.lines.end(), lines, lines + n);
  }
  void drawEllipse(const QRectF &r) override {
    drawing(Op::Ellipse);
    list_.rects.push_back(r);
  }
  void drawPath(const QPainterPath &path) override {
    drawing(Op::Path);
    list_.paths.push_back(path);
  }
  void drawPoints(const QPointF *points, int n) override {
    drawing(Op::Points);
    list_.counts.push_back(n);
    list_.points.insert(list_.points.end(), points, points + n);
  }
  void drawPolygon(const QPointF *points, int n, PolygonDrawMode mode) override {
    drawing(Op::Polygon);
    list_.counts.push_back(n);
    list_.points.insert(list_.points.end(), points, points + n);
    list_.polygonModes.push_back(mode);
  }
  void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override {
    drawing(Op::Pixmap);
    list_.pixmaps.push_back({r, pm, sr});
  }
  void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &offset) override {
    drawing(Op::TiledPixmap);
    list_.pixmaps.push_back({r, pm, QRectF(offset, QSizeF())});
  }
  void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                 Qt::ImageConversionFlags flags) override {
    drawing(Op::Image);
    list_.images.push_back({r, image, sr, flags});
  }
  void drawTextItem(const QPointF &p, const QTextItem &item) override {
    const QString text = item.text();
    if (text.isEmpty()) {
      // Glyphs without their characters (a glyph run drawn straight with the painter): as
      // outlines.
      QPaintEngine::drawTextItem(p, item);
      return;
    }
    drawing(Op::Text);
    list_.texts.push_back(
        {p, text, item.font(), bool(item.renderFlags() & QTextItem::RightToLeft)});
  }

private:
  void drawing(Op op) {
    list_.ops.push_back(op);
    list_.drawn = true;
  }

  template <typename T> void keepIfChanged(Op op, std::vector<T> &pool, const T &value) {
    // No other command changes the replayed state of this kind (a glyph run restores what it
    // sets), so the last value kept is the one in force.
    if (!pool.empty() && pool.back() == value)
      return;
    list_.ops.push_back(op);
    pool.push_back(value);
  }

  DisplayList &list_;
};

} // namespace

class RecordingDevice : public QPaintDevice {
public:
  explicit RecordingDevice(QSize frame)
      : list_(std::make_shared<DisplayList>()), engine_(*list_), frame_(frame) {}
  ~RecordingDevice() override {
    // A painter still open on the device ends before the engine goes.
    if (paintingActive())
      engine_.painter()->end();
  }

  int devType() const override { return RecordingDeviceType; }
  QPaintEngine *paintEngine() const override { return const_cast<RecordingEngine *>(&engine_); }

  DisplayList &list() { return *list_; }
  void keepInitialState(const QPainter &painter) { engine_.keepInitialState(painter); }
  std::shared_ptr<const DisplayList> take() { return std::move(list_); }

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
    case PdmWidth:
      return frame_.width();
    case PdmHeight:
      return frame_.height();
    case PdmWidthMM:
      return qRound(frame_.width() * 25.4 / RecordingDpi);
    case PdmHeightMM:
      return qRound(frame_.height() * 25.4 / RecordingDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return RecordingDpi;
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(m);
    }
  }

private:
  std::shared_ptr<DisplayList> list_;
  RecordingEngine engine_;
  QSize frame_;
};

namespace {

// Replays a display list onto a painter. Every recorded transform is composed with the mapping
// of the frame onto the target; clips are applied inside the clip the painter had when the
// replay began.
class Player {
public:
  Player(const DisplayList &list, QPainter &painter, const QTransform &frame)
      : list_(list), p_(painter), start_(painter.worldTransform()), base_(frame * start_),
        outer_(painter.hasClipping()), clipEnabled_(false) {
    if (outer_)
      outerClip_ = painter.clipPath();
    const QPaintDevice *device = painter.device();
    targetDpi_ = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : RecordingDpi;
  }

  void run() {
    p_.setWorldTransform(base_);
    for (const Op op : list_.ops)
      step(op);
  }

private:
  struct ClipStep {
    QTransform transform;
    const QRegion *region;
    const QPainterPath *path;
  };

  void step(Op op) {
    switch (op) {
    case Op::Pen:
      p_.setPen(list_.pens[pen_++]);
      break;
    case Op::Brush:
      p_.setBrush(list_.brushes[brush_++]);
      break;
    case Op::BrushOrigin:
      p_.setBrushOrigin(list_.origins[origin_++]);
      break;
    case Op::Background: {
      const Background &b = list_.backgrounds[background_++];
      p_.setBackgroundMode(b.mode);
      p_.setBackground(b.brush);
      break;
    }
    case Op::Transform:
      current_ = list_.transforms[transform_++];
      p_.setWorldTransform(current_ * base_);
      break;
    case Op::ClipOn:
      if (!clipEnabled_) {
        clipEnabled_ = true;
        if (!chain_.empty()) {
          clipToOuter();
          for (const ClipStep &s : chain_)
            applyClip(s, Qt::IntersectClip);
          p_.setWorldTransform(current_ * base_);
        }
      }
      break;
    case Op::ClipOff:
      if (clipEnabled_) {
        clipEnabled_ = false;
        clipToOuter();
        p_.setWorldTransform(current_ * base_);
      }
      break;
    case Op::ClipRegion: {
      const RegionClip &c = list_.regionClips[regionClip_++];
      clip({current_, &c.region, nullptr}, c.op);
      break;
    }
    case Op::ClipPath: {
      const PathClip &c = list_.pathClips[pathClip_++];
      clip({current_, nullptr, &c.path}, c.op);
      break;
    }
    case Op::Hints: {
      const QPainter::RenderHints h = list_.hints[hints_++];
      p_.setRenderHints(~h, false);
      p_.setRenderHints(h, true);
      break;
    }
    case Op::Composition:
      p_.setCompositionMode(list_.compositions[composition_++]);
      break;
    case Op::Opacity:
      p_.setOpacity(list_.opacities[opacity_++]);
      break;
    case Op::Rects: {
      const int n = list_.counts[count_++];
      p_.drawRects(list_.rects.data() + rect_, n);
      rect_ += n;
      break;
    }
    case Op::Lines: {
      const int n = list_.counts[count_++];
      p_.drawLines(list_.lines.data() + line_, n);
      line_ += n;
      break;
    }
    case Op::Ellipse:
      p_.drawEllipse(list_.rects[rect_++]);
      break;
    case Op::Path:
      p_.drawPath(list_.paths[path_++]);
      break;
    case Op::Points: {
      const int n = list_.counts[count_++];
      p_.drawPoints(list_.points.data() + point_, n);
      point_ += n;
      break;
    }
    case Op::Polygon:
      polygon();
      break;
    case Op::Pixmap: {
      const Pixmap &pm = list_.pixmaps[pixmap_++];
      p_.drawPixmap(pm.target, pm.pixmap, pm.source);
      break;
    }
    case Op::TiledPixmap: {
      const Pixmap &pm = list_.pixmaps[pixmap_++];
      p_.drawTiledPixmap(pm.target, pm.pixmap, pm.source.topLeft());
      break;
    }
    case Op::Image: {
      const Image &im = list_.images[image_++];
      p_.drawImage(im.target, im.image, im.source, im.flags);
      break;
    }
    case Op::Text:
      text(list_.texts[text_++]);
      break;
    case Op::Glyphs:
      glyphs(list_.glyphs[glyphs_++]);
      break;
    }
  }

  void polygon() {
    const int n = list_.counts[count_++];
    const QPointF *pts = list_.points.data() + point_;
    point_ += n;
    switch (list_.polygonModes[polygonMode_++]) {
    case QPaintEngine::OddEvenMode:
      p_.drawPolygon(pts, n, Qt::OddEvenFill);
      break;
    case QPaintEngine::WindingMode:
      p_.drawPolygon(pts, n, Qt::WindingFill);
      break;
    case QPaintEngine::ConvexMode:
      p_.drawConvexPolygon(pts, n);
      break;
    case QPaintEngine::PolylineMode:
      p_.drawPolyline(pts, n);
      break;
    }
  }

  // The painter draws a text's decorations and its opaque background itself, and they were
  // recorded as drawings of their own: the text is replayed without them.
  void text(const Text &t) {
    QFont font = t.font;
    if (font.pixelSize() <= 0 && font.pointSizeF() > 0 && targetDpi_ != RecordingDpi)
      font.setPointSizeF(font.pointSizeF() * RecordingDpi / targetDpi_);
    if (font.underline() || font.overline() || font.strikeOut()) {
      font.setUnderline(false);
      font.setOverline(false);
      font.setStrikeOut(false);
    }
    p_.setFont(font);
    const bool opaque = p_.backgroundMode() == Qt::OpaqueMode;
    if (opaque)
      p_.setBackgroundMode(Qt::TransparentMode);
    const Qt::LayoutDirection direction = p_.layoutDirection();
    const Qt::LayoutDirection wanted = t.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    if (direction != wanted)
      p_.setLayoutDirection(wanted);
    p_.drawText(t.baseline, t.text);
    if (direction != wanted)
      p_.setLayoutDirection(direction);
    if (opaque)
      p_.setBackgroundMode(Qt::OpaqueMode);
  }

  void glyphs(const Glyphs &g) {
    if (g.hidden) {
      if (!takesHiddenText(p_))
        return;
      p_.save();
      p_.setWorldTransform(g.transform * base_);
      drawHiddenGlyphRun(p_, g.at, g.run);
      p_.restore();
      return;
    }
    p_.save();
    if (g.clipped) {
      clipToOuter();
      p_.setWorldTransform(base_);
      p_.setClipRegion(g.clip, outer_ ? Qt::IntersectClip : Qt::ReplaceClip);
    } else if (clipEnabled_ && !chain_.empty()) {
      clipToOuter();
    }
    p_.setWorldTransform(g.transform * base_);
    p_.setPen(g.pen);
    p_.setBrush(g.brush);
    p_.setRenderHints(~g.hints, false);
    p_.setRenderHints(g.hints, true);
    p_.setOpacity(g.opacity);
    p_.setCompositionMode(g.composition);
    drawGlyphRun(p_, g.at, g.run);
    p_.restore();
  }

  // The clip as it was when the replay began.
  void clipToOuter() {
    if (outer_) {
      p_.setWorldTransform(start_);
      p_.setClipPath(outerClip_, Qt::ReplaceClip);
    } else {
      p_.setClipping(false);
    }
  }

  void applyClip(const ClipStep &s, Qt::ClipOperation op) {
    p_.setWorldTransform(s.transform * base_);
    if (s.path)
      p_.setClipPath(*s.path, op);
    else
      p_.setClipRegion(*s.region, op);
  }

  void clip(const ClipStep &s, Qt::ClipOperation op) {
    switch (op) {
    case Qt::NoClip:
      chain_.clear();
      clipToOuter();
      break;
    case Qt::ReplaceClip:
      chain_.assign(1, s);
      if (outer_) {
        clipToOuter();
        applyClip(s, Qt::IntersectClip);
      } else {
        applyClip(s, Qt::ReplaceClip);
      }
      break;
    case Qt::IntersectClip:
      chain_.push_back(s);
      applyClip(s, Qt::IntersectClip);
      break;
    }
    clipEnabled_ = op != Qt::NoClip;
    p_.setWorldTransform(current_ * base_);
  }

  const DisplayList &list_;
  QPainter &p_;
  const QTransform start_;      // the painter's world transform when the replay began
  const QTransform base_;       // frame units to the painter's coordinates when the replay began
  QTransform current_;          // the recorded transform in force
  const bool outer_;            // the painter had a clip when the replay began
  QPainterPath outerClip_;      // that clip, in start_'s coordinates
  bool clipEnabled_;            // the recorded clip is in force
  std::vector<ClipStep> chain_; // the recorded clips since the last one that replaced the clip
  int targetDpi_ = RecordingDpi;
  size_t pen_ = 0, brush_ = 0, origin_ = 0, background_ = 0, transform_ = 0, regionClip_ = 0,
         pathClip_ = 0, hints_ = 0, composition_ = 0, opacity_ = 0, count_ = 0, rect_ = 0,
         line_ = 0, path_ = 0, point_ = 0, polygonMode_ = 0, pixmap_ = 0, image_ = 0, text_ = 0,
         glyphs_ = 0;
};

RecordingDevice *recordingDevice(QPaintDevice *device) {
  return device && device->devType() == RecordingDeviceType ? static_cast<RecordingDevice *>(device)
                                                            : nullptr;
}

} // namespace

} // namespace picture_detail

using namespace picture_detail;

bool Picture::isEmpty() const {
  return !list_ || !list_->drawn;
}

bool Picture::isRecording(const QPaintDevice *device) {
  return device && device->devType() == RecordingDeviceType;
}

void Picture::play(QPainter &painter, const QRectF &target) const {
  if (isEmpty() || size_.width() <= 0 || size_.height() <= 0)
    return;
  painter.save();
  const QTransform frame(target.width() / size_.width(), 0, 0, target.height() / size_.height(),
                         target.left(), target.top());
  // The list stays alive while it plays, even if the picture is recorded anew meanwhile.
  const std::shared_ptr<const DisplayList> list = list_;
  Player(*list, painter, frame).run();
  painter.restore();
}

PictureRecorder::PictureRecorder(Picture &picture) : picture_(picture) {
  picture_.list_.reset();
  device_ = std::make_unique<RecordingDevice>(picture_.size_);
  painter_ = std::make_unique<QPainter>(device_.get());
  device_->keepInitialState(*painter_);
}

PictureRecorder::~PictureRecorder() {
  end();
}

void PictureRecorder::end() {
  if (!painter_)
    return;
  painter_->end();
  painter_.reset();
  picture_.list_ = device_->take();
  device_.reset();
}

namespace {

// Runs `f` with `painter` in device units (neither its view nor its world transform in force),
// and puts both back after.
template <typename F> void inDeviceUnits(QPainter &painter, F f) {
  const QTransform world = painter.worldTransform();
  const bool view = painter.viewTransformEnabled();
  if (view)
    painter.setViewTransformEnabled(false);
  painter.setWorldTransform(QTransform());
  f();
  painter.setWorldTransform(world);
  if (view)
    painter.setViewTransformEnabled(true);
}

// Clips `painter` to a unit square beside the page's top-left corner, in device units: no
// glyph's ink reaches it.
void clipOutsidePage(QPainter &painter) {
  inDeviceUnits(painter, [&] { painter.setClipRect(QRectF(-2, -2, 1, 1), Qt::ReplaceClip); });
}

// Keeps `run` in the list of the picture `device` records, with the painter's state.
void keepGlyphRun(RecordingDevice &device, QPainter &painter, QPointF at, const QGlyphRun &run,
                  bool hidden) {
  if (run.glyphIndexes().isEmpty())
    return;
  // A run may point at its caller's arrays (QGlyphRun::setRawData): the list keeps its own.
  QGlyphRun kept;
  kept.setRawFont(run.rawFont());
  kept.setGlyphIndexes(run.glyphIndexes());
  kept.setPositions(run.positions());
  kept.setFlags(run.flags());
  kept.setBoundingRect(run.boundingRect());
  Glyphs g{at,
           kept,
           painter.combinedTransform(),
           painter.hasClipping(),
           QRegion(),
           painter.pen(),
           painter.brush(),
           painter.renderHints(),
           painter.opacity(),
           painter.compositionMode(),
           hidden};
  if (g.clipped && !hidden) {
    // The clip in device units: the painter gives it in its present coordinates.
    inDeviceUnits(painter, [&] { g.clip = painter.clipRegion(); });
  }
  device.list().ops.push_back(Op::Glyphs);
  device.list().glyphs.push_back(std::move(g));
}

} // namespace

void drawGlyphRun(QPainter &painter, QPointF at, const QGlyphRun &run) {
  RecordingDevice *device = recordingDevice(painter.device());
  if (!device) {
    painter.drawGlyphRun(at, run);
    return;
  }
  if (run.glyphIndexes().isEmpty())
    return;
  keepGlyphRun(*device, painter, at, run, false);
  device->list().drawn = true;
}

bool takesHiddenText(const QPainter &painter) {
  if (Picture::isRecording(painter.device()))
    return true;
  const QPaintEngine *engine = painter.paintEngine();
  return engine && engine->type() == QPaintEngine::Pdf;
}

namespace {

struct HiddenRun {
  QTransform transform; // the painter's whole transform, world and view, when it was drawn
  QPointF at;
  QGlyphRun run;
};

// The open pages' gathered runs, by painter.
QHash<const QPainter *, std::vector<HiddenRun>> &hiddenPages() {
  static auto &pages = *new QHash<const QPainter *, std::vector<HiddenRun>>;
  return pages;
}

// Draws `runs` in a clip outside the page: a unit square beside its top-left corner, in device
// units, which no glyph's ink reaches.
void drawHidden(QPainter &painter, const std::vector<HiddenRun> &runs) {
  painter.save();
  painter.setViewTransformEnabled(false);
  clipOutsidePage(painter);
  for (const HiddenRun &r : runs) {
    painter.setWorldTransform(r.transform);
    painter.drawGlyphRun(r.at, r.run);
  }
  painter.restore();
}

} // namespace

HiddenTextPage::HiddenTextPage(QPainter &painter) : painter_(&painter) {
  if (!Picture::isRecording(painter.device()) && takesHiddenText(painter))
    hiddenPages().insert(&painter, {});
  else
    painter_ = nullptr;
}

HiddenTextPage::~HiddenTextPage() {
  close();
}

void HiddenTextPage::close() {
  if (!painter_)
    return;
  const std::vector<HiddenRun> runs = hiddenPages().take(painter_);
  if (!runs.empty() && painter_->isActive())
    drawHidden(*painter_, runs);
  painter_ = nullptr;
}

bool gathersHiddenText(const QPainter &painter) {
  return hiddenPages().contains(&painter);
}

void drawHiddenGlyphRun(QPainter &painter, QPointF at, const QGlyphRun &run) {
  if (RecordingDevice *device = recordingDevice(painter.device())) {
    // Kept without marking the picture as drawn: a picture of hidden text alone shows nothing.
    keepGlyphRun(*device, painter, at, run, true);
    return;
  }
  if (!takesHiddenText(painter) || run.glyphIndexes().isEmpty())
    return;
  auto page = hiddenPages().find(&painter);
  if (page != hiddenPages().end()) {
    page->push_back({painter.combinedTransform(), at, run});
    return;
  }
  painter.save();
  clipOutsidePage(painter);
  painter.drawGlyphRun(at, run);
  painter.restore();
}
