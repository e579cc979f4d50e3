#include "gdi/canvas.h"

#include "gdi/glyphface.h"
#include "gdi/picture.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>

#include <cmath>

namespace gdi {

QTransform Mapping::toDevice() const {
  const double sx = windowExt.width() ? double(viewportExt.width()) / windowExt.width() : 1.0;
  const double sy = windowExt.height() ? double(viewportExt.height()) / windowExt.height() : 1.0;
  return QTransform(sx, 0, 0, sy, viewportOrg.x() - windowOrg.x() * sx,
                    viewportOrg.y() - windowOrg.y() * sy);
}

PrefixText resolvePrefix(const QString &text) {
  if (!text.contains(u'&'))
    return {text, -1};
  PrefixText r;
  r.text.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 >= text.size())
        break; // a lone mark at the end marks nothing and is not drawn
      ++i;
      if (text[i] != u'&')
        r.underlined = int(r.text.size());
    }
    r.text.append(text[i]);
  }
  return r;
}

Canvas::Canvas(QPainter *painter) : painter_(painter), base_(painter->transform()) {}

void Canvas::setMapping(const Mapping &m) {
  mapping_ = m;
}

void Canvas::setFont(const LogFont &lf) {
  if (lf == font_ && realized_)
    return;
  font_ = lf;
  realized_.reset();
}

const RealizedFont &Canvas::realized() const {
  if (!realized_)
    realized_ = realize(font_);
  return *realized_;
}

void Canvas::applyTransform() const {
  painter_->setTransform(mapping_.toDevice() * base_);
}

void Canvas::intersectClip(const QRect &logical) {
  applyTransform();
  painter_->setClipRect(QRectF(logical), Qt::IntersectClip);
}

void Canvas::saveClip() {
  painter_->save();
  ++clipDepth_;
}

void Canvas::restoreClip() {
  if (clipDepth_ == 0)
    return;
  --clipDepth_;
  painter_->restore();
}

bool Canvas::hasClip() const {
  return painter_->hasClipping();
}

QSize Canvas::textExtent(const QString &text) const {
  const RealizedFont &rf = realized();
  if (measuredFont_ == realized_ && measuredText_ == text)
    return measured_;
  measured_ = QSize(int(std::lround(rf.advance(text))), int(std::lround(rf.cellHeightF())));
  measuredFont_ = realized_;
  measuredText_ = text;
  return measured_;
}

int Canvas::charWidth(QChar c) const {
  return int(std::lround(realized().advance(c)));
}

QVector<Canvas::KerningPair> Canvas::kerningPairs(QChar first, QChar last) const {
  QVector<KerningPair> pairs;
  const RealizedFont &rf = realized();
  for (char16_t a = first.unicode(); a <= last.unicode(); ++a)
    for (char16_t b = first.unicode(); b <= last.unicode(); ++b) {
      const int k = int(std::lround(rf.kerning(QChar(a), QChar(b))));
      if (k != 0)
        pairs.append({QChar(a), QChar(b), k});
    }
  return pairs;
}

QPen Canvas::qpen() const {
  if (pen_.style == PenStyle::Clear)
    return QPen(Qt::NoPen);
  QPen p(pen_.color);
  p.setCosmetic(pen_.width <= 0);
  p.setWidthF(pen_.width <= 0 ? 0.0 : double(pen_.width));
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  switch (pen_.style) {
  case PenStyle::Dash:
    p.setStyle(Qt::DashLine);
    p.setCapStyle(Qt::FlatCap);
    break;
  case PenStyle::Dot:
    p.setStyle(Qt::DotLine);
    p.setCapStyle(Qt::FlatCap);
    break;
  case PenStyle::DashDot:
    p.setStyle(Qt::DashDotLine);
    p.setCapStyle(Qt::FlatCap);
    break;
  case PenStyle::DashDotDot:
    p.setStyle(Qt::DashDotDotLine);
    p.setCapStyle(Qt::FlatCap);
    break;
  default:
    p.setStyle(Qt::SolidLine);
    break;
  }
  return p;
}

QBrush Canvas::qbrush() const {
  switch (brush_.style) {
  case BrushStyle::Clear:
    return QBrush(Qt::NoBrush);
  case BrushStyle::Horizontal:
    return QBrush(brush_.color, Qt::HorPattern);
  case BrushStyle::Vertical:
    return QBrush(brush_.color, Qt::VerPattern);
  case BrushStyle::FDiagonal:
    return QBrush(brush_.color, Qt::FDiagPattern);
  case BrushStyle::BDiagonal:
    return QBrush(brush_.color, Qt::BDiagPattern);
  case BrushStyle::Cross:
    return QBrush(brush_.color, Qt::CrossPattern);
  case BrushStyle::DiagCross:
    return QBrush(brush_.color, Qt::DiagCrossPattern);
  default:
    return QBrush(brush_.color);
  }
}

void Canvas::lineTo(int x, int y) {
  applyTransform();
  painter_->setPen(qpen());
  painter_->drawLine(QPointF(pos_), QPointF(x, y));
  pos_ = {x, y};
}

void Canvas::polyline(const QVector<QPoint> &points) {
  if (points.size() < 2)
    return;
  applyTransform();
  painter_->setPen(qpen());
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPolyline(points.constData(), int(points.size()));
}

namespace {
// An inside-frame pen wider than one unit keeps the whole outline of a figure inside the
// figure's box: the outline's centre runs half a pen width in from the box (at the box's middle
// when the box is narrower than the pen).
QRectF framed(const QRect &r, const Pen &pen) {
  const QRectF f = QRectF(r).normalized();
  if (pen.style != PenStyle::InsideFrame || pen.width <= 1)
    return QRectF(r);
  const double h = pen.width / 2.0;
  const double dx = qMin(h, f.width() / 2), dy = qMin(h, f.height() / 2);
  return f.adjusted(dx, dy, -dx, -dy);
}
} // namespace

void Canvas::rectangle(const QRect &r) {
  applyTransform();
  painter_->setPen(qpen());
  painter_->setBrush(qbrush());
  painter_->drawRect(framed(r, pen_));
}

void Canvas::ellipse(const QRect &r) {
  applyTransform();
  painter_->setPen(qpen());
  painter_->setBrush(qbrush());
  painter_->drawEllipse(framed(r, pen_));
}

void Canvas::fillRect(const QRect &r) {
  applyTransform();
  painter_->fillRect(QRectF(r), qbrush());
}

void Canvas::fillRect(const QRect &r, const QColor &c) {
  applyTransform();
  painter_->fillRect(QRectF(r), c);
}

void Canvas::fillRectF(const QRectF &r, const QColor &c) {
  applyTransform();
  painter_->fillRect(r, c);
}

void Canvas::fillRectsF(const QVector<QRectF> &rects, const QColor &c) {
  if (rects.isEmpty())
    return;
  applyTransform();
  // Other devices fill each rectangle as before, so that a card or a preview's pixels stay
  // as they were.
  const QPaintEngine *engine = painter_->paintEngine();
  if (!engine || engine->type() != QPaintEngine::Pdf) {
    for (const QRectF &r : rects)
      painter_->fillRect(r, c);
    return;
  }
  const QPen pen = painter_->pen();
  const QBrush brush = painter_->brush();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(c);
  // One rectangle a path: a renderer fits a lone rectangle to its pixels, a path of many it
  // does not, so the bars keep their ink exactly.
  for (const QRectF &r : rects)
    painter_->drawRect(r);
  painter_->setPen(pen);
  painter_->setBrush(brush);
}

void Canvas::frameRect(const QRect &r) {
  if (r.width() <= 0 || r.height() <= 0)
    return;
  applyTransform();
  const QBrush b = qbrush();
  const QRectF f(r);
  painter_->fillRect(QRectF(f.left(), f.top(), f.width(), 1), b);
  painter_->fillRect(QRectF(f.left(), f.bottom() - 1, f.width(), 1), b);
  painter_->fillRect(QRectF(f.left(), f.top() + 1, 1, f.height() - 2), b);
  painter_->fillRect(QRectF(f.right() - 1, f.top() + 1, 1, f.height() - 2), b);
}

void Canvas::drawPicture(const Picture &picture, QPoint topLeft, QPoint bottomRight) {
  applyTransform();
  picture.play(*painter_, QRectF(QPointF(topLeft), QSizeF(bottomRight.x() - topLeft.x(),
                                                          bottomRight.y() - topLeft.y())));
}

void Canvas::stretchImage(const QImage &image, QPoint topLeft, QPoint bottomRight, bool smooth) {
  const int w = bottomRight.x() - topLeft.x(), h = bottomRight.y() - topLeft.y();
  if (image.isNull() || w == 0 || h == 0)
    return;
  applyTransform();
  painter_->save();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter_->translate(topLeft.x(), topLeft.y());
  painter_->scale(double(w) / image.width(), double(h) / image.height());
  painter_->drawImage(QPointF(0, 0), image);
  painter_->restore();
}

void Canvas::textOut(int x, int y, const QString &text) {
  drawRun(QPointF(x, y), text, nullptr);
}

void Canvas::extTextOut(int x, int y, const QString &text, const QVector<int> &dx,
                        const std::optional<QRect> &clip) {
  if (clip) {
    saveClip();
    intersectClip(*clip);
  }
  drawRun(QPointF(x, y), text, dx.size() >= text.size() ? &dx : nullptr);
  if (clip)
    restoreClip();
}

void Canvas::drawText(const QRect &box, const QString &text, unsigned flags) {
  const PrefixText p = (flags & DT_NOPREFIX) ? PrefixText{text, -1} : resolvePrefix(text);
  // Set from the left, a text's width only tells whether its ink can leave the box: a text of
  // millions of characters is measured only until it is past the box's right edge.
  const bool fromLeft = !(flags & (DT_CENTER | DT_RIGHT));
  const QSize ext = fromLeft && p.text.size() > RealizedFont::LongText
                        ? QSize(int(std::lround(realized().advanceUpTo(p.text, box.width() + 1))),
                                int(std::lround(realized().cellHeightF())))
                        : textExtent(p.text);
  int x = box.left();
  if (flags & DT_CENTER)
    x = box.left() + (box.width() - ext.width()) / 2;
  else if (flags & DT_RIGHT)
    x = box.left() + box.width() - ext.width();
  int y = box.top();
  if (flags & DT_VCENTER)
    y = box.top() + (box.height() - ext.height()) / 2;
  else if (flags & DT_BOTTOM)
    y = box.top() + box.height() - ext.height();
  // Clipping costs a clip path on every printed item: it is left out where the ink cannot
  // reach outside the box anyway.
  const bool clip = !(flags & DT_NOCLIP) && !inkInside(box, QPoint(x, y), p.text, ext.width());
  if (clip) {
    saveClip();
    intersectClip(box);
  }
  drawRun(QPointF(x, y), p.text, nullptr);
  if (p.underlined >= 0 && p.underlined < p.text.size()) {
    const RealizedFont &rf = realized();
    const QFontMetricsF m(rf.qfont());
    const double u0 = rf.advance(QStringView(p.text).left(p.underlined));
    const double w = rf.advance(p.text[p.underlined]);
    const double yLine = y + rf.ascentF() + m.underlinePos() * rf.scale();
    applyTransform();
    painter_->translate(x, 0);
    painter_->rotate(-font_.escapement / 10.0);
    QPen pen(fontColor_);
    pen.setWidthF(std::max(1.0, m.lineWidth()) * rf.scale());
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    painter_->drawLine(QPointF(u0, yLine), QPointF(u0 + w, yLine));
  }
  if (clip)
    restoreClip();
}

// True when the ink of `text` drawn with its cell's top-left corner at `at` (a lying run, not
// turned) stays inside `box`: its cell fits between the box's top and bottom, its first glyph's
// ink starts after the box's left edge and its last glyph's ink ends before the right one, with
// room for a slant or a drawn bold. Glyphs reaching beyond their cell (rare accents) count as
// inside.
bool Canvas::inkInside(const QRect &box, QPoint at, const QString &text, int width) const {
  const RealizedFont &rf = realized();
  if (text.isEmpty())
    return true;
  if (font_.escapement != 0 || rf.vertical())
    return false;
  if (at.y() < box.top() || at.y() + rf.cellHeightF() > box.top() + box.height())
    return false;
  // A slanted face leans its tops right of the advance and its descenders left of the origin.
  const double slant = font_.italic ? rf.emHeight() * 0.3 : 0.0;
  const double bold = rf.boldPx() * rf.scale() * rf.xScale();
  const QChar first = text.front(), last = text.back();
  const double before = first.isSurrogate() ? -rf.emHeight() : rf.abc(first).a;
  const double after = last.isSurrogate() ? -rf.emHeight() : rf.abc(last).c;
  const double left = at.x() + std::min(0.0, before) - slant;
  const double right = at.x() + width - std::min(0.0, after) + slant + bold + 1;
  return left >= box.left() && right <= box.left() + box.width();
}

bool Canvas::columnInside(int from, int to, int start, const QString &text) const {
  const RealizedFont &rf = realized();
  if (text.isEmpty())
    return true;
  if (!rf.vertical() || font_.escapement != 2700 || font_.italic || rf.boldPx() > 0)
    return false;
  if (start < from || start + rf.advance(text) > to)
    return false;
  // The characters at the ends: an upright one's glyph is centred in its cell, which holds it
  // when the cell is a full em long; a lying one's ink starts and ends within its advance unless
  // its side bearings are negative. A cell of upright digits is left to the clip.
  const double em = rf.emHeight() * rf.xScale();
  const auto inside = [&](qsizetype i, bool first) {
    if (text[i].isSurrogate() || rf.digitCellAt(text, i) ||
        (i > 0 && rf.digitCellAt(text, i - 1) > 1))
      return false;
    qsizetype length = 1;
    if (rf.uprightInColumn(text, i))
      return rf.characterAdvance(text, i, length) >= em - 1e-6;
    const AbcWidth abc = rf.abc(text[i]);
    return (first ? abc.a : abc.c) >= 0;
  };
  return inside(0, true) && inside(text.size() - 1, false);
}

void Canvas::drawRun(QPointF origin, const QString &text, const QVector<int> *dx) {
  if (text.isEmpty())
    return;
  const RealizedFont &rf = realized();
  applyTransform();
  painter_->translate(origin);
  if (font_.escapement != 0)
    painter_->rotate(-font_.escapement / 10.0);
  const QTransform textFrame = painter_->transform();
  if (!bkTransparent_) {
    double total = 0;
    if (dx) {
      for (qsizetype i = 0; i < text.size(); ++i)
        total += (*dx)[i];
    } else {
      total = rf.advance(text);
    }
    painter_->fillRect(QRectF(0, 0, total, rf.cellHeightF()), bkColor_);
  }
  QString shown = text;
  if (text.size() > RealizedFont::LongText && !dx)
    shown = visiblePart(rf, text);
  const QTransform runFrame = painter_->transform();
  painter_->setFont(rf.qfont());
  painter_->setPen(fontColor_);
  painter_->setBrush(Qt::NoBrush);
  if (rf.vertical()) {
    drawColumn(rf, runFrame, shown, dx);
  } else {
    drawLying(rf, runFrame, 0, shown, dx ? dx->constData() : nullptr);
  }
  painter_->setTransform(textFrame);
}

// Of a long run, the characters that can show inside the clip (or the device), with the run's
// origin moved to the first of them: a text of millions of characters is drawn as far as its box
// shows it. The painter is in the run's frame, x along the run.
QString Canvas::visiblePart(const RealizedFont &rf, const QString &text) {
  QRectF seen;
  if (painter_->hasClipping())
    seen = painter_->clipBoundingRect();
  const QPaintDevice *device = painter_->device();
  if (device && !Picture::isRecording(device)) {
    const QRectF page =
        painter_->transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    seen = seen.isNull() ? page : seen.intersected(page);
  }
  if (seen.isNull())
    return text;
  // Room for a glyph's ink beyond its cell, a slant or a drawn bold.
  const double margin = 2 * rf.emHeight();
  const double from = seen.left() - margin, to = seen.right() + margin;
  double at = 0, start = 0;
  qsizetype first = -1, end = text.size();
  for (qsizetype i = 0, n = 0; i < text.size(); i += n) {
    const double next = at + rf.characterAdvance(text, i, n);
    if (first < 0 && next >= from) {
      first = i;
      start = at;
    }
    if (at > to) {
      end = i;
      break;
    }
    at = next;
  }
  if (first < 0)
    return QString();
  painter_->translate(start, 0);
  return text.mid(first, end - first);
}

// Text lying along the run from `u`: one glyph run or one draw for the whole text, or (through
// the layout) one draw per character when the advances are given.
void Canvas::drawLying(const RealizedFont &rf, const QTransform &runFrame, double u,
                       QStringView text, const int *dx) {
  const double baseline = rf.ascentF() / rf.scale();
  painter_->setTransform(runFrame);
  painter_->translate(u, 0);
  painter_->scale(rf.scale() * rf.xScale(), rf.scale());
  // Text that shaping would set character by character is drawn as the glyphs themselves at the
  // advances it was measured by: no shaping, no font look-up per text. A picture keeps lying text
  // as its characters, laid out again on whatever device it is played onto; an underline or a
  // strike-out is drawn with the text.
  const LogFont &lf = rf.logFont();
  QVarLengthArray<quint32, 64> glyphs;
  QVarLengthArray<QPointF, 64> positions;
  if (!Picture::isRecording(painter_->device()) && !lf.underline && !lf.strikeOut &&
      rf.plainGlyphs(text, glyphs, positions)) {
    if (dx) {
      double at = 0;
      const double unit = rf.scale() * rf.xScale();
      for (qsizetype i = 0; i < text.size(); ++i) {
        positions[i] = QPointF(at / unit, 0);
        at += dx[i];
      }
    }
    QGlyphRun run;
    // In a document, a text with a character whose glyph the face's map gives as another one
    // (～ shares its glyph with 〜) is drawn from the text copy of the face, its characters noted
    // to be put in when the PDF is complete; the copy is made only for a text that needs it.
    const bool noted = takesHiddenText(*painter_) &&
                       fonts::readsAsOther(rf.firstCodes(), glyphs.constData(), text) &&
                       rf.textRawFont() != rf.rawFont() &&
                       fonts::noteText(rf.textRawFont(), glyphs.constData(), text);
    run.setRawFont(noted ? rf.textRawFont() : rf.rawFont());
    run.setRawData(glyphs.constData(), positions.constData(), int(glyphs.size()));
    for (const double bold : boldOffsets(rf))
      drawGlyphRun(*painter_, QPointF(bold, baseline), run);
    return;
  }
  for (const double bold : boldOffsets(rf)) {
    if (!dx) {
      painter_->drawText(QPointF(bold, baseline), text.toString());
      continue;
    }
    double at = 0;
    const double unit = rf.scale() * rf.xScale();
    for (qsizetype i = 0; i < text.size(); ++i) {
      const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
      painter_->drawText(QPointF(at / unit + bold, baseline), text.mid(i, pair ? 2 : 1).toString());
      at += dx[i] + (pair ? dx[i + 1] : 0);
      if (pair)
        ++i;
    }
  }
}

// Where the glyphs are drawn across their advance, in font pixels of the painter's present
// frame: once, or three times side by side for a bold font that the face cannot give, at least
// one device pixel apart on a device with coarse pixels (a screen), as a simulated bold is.
QVector<double> Canvas::boldOffsets(const RealizedFont &rf) const {
  if (rf.boldPx() <= 0)
    return {0.0};
  const double perPx = std::sqrt(std::abs(painter_->transform().determinant()));
  const double b = std::max(rf.boldPx(), perPx > 0 ? 1.0 / perPx : 0.0);
  return {0.0, b / 2, b};
}

namespace {
// The glyphs of half-width `digits` in `raw` and their advances lying, font pixels.
QVector<quint32> digitGlyphs(const QRawFont &raw, QStringView digits, double *width) {
  QVector<quint32> glyphs(digits.size());
  int count = int(glyphs.size());
  if (!raw.isValid() ||
      !raw.glyphIndexesForChars(digits.constData(), int(digits.size()), glyphs.data(), &count))
    count = 0;
  glyphs.resize(count);
  *width = 0;
  for (const QPointF &a : raw.advancesForGlyphIndexes(glyphs))
    *width += a.x();
  return glyphs;
}

double digitWidthPx(const QRawFont &raw, QStringView digits) {
  double width = 0;
  digitGlyphs(raw, digits, &width);
  return width;
}
} // namespace

// A run of a vertical-writing face: the characters that stand upright are set by the font's
// vertical glyphs and metrics, each piece of them drawn as one glyph run; a number of one or two
// digits, where the font sets digits upright, stands in one cell, its digits side by side; the
// others lie turned along the run. Every character keeps its cell along the column: its advance
// (or `dx`).
void Canvas::drawColumn(const RealizedFont &rf, const QTransform &runFrame, const QString &text,
                        const QVector<int> *dx) {
  enum class Set : char { Lying, Upright, Digits };
  const qsizetype n = text.size();
  QVector<double> cellStart(n + 1, 0.0);
  QVector<Set> set(n, Set::Lying);
  for (qsizetype i = 0; i < n;) {
    qsizetype len = 1;
    double adv = rf.characterAdvance(text, i, len);
    if (dx) {
      adv = 0;
      for (qsizetype k = i; k < i + len; ++k)
        adv += (*dx)[k];
    }
    const Set how = rf.digitCellAt(text, i)       ? Set::Digits
                    : rf.uprightInColumn(text, i) ? Set::Upright
                                                  : Set::Lying;
    for (qsizetype k = i; k < i + len; ++k) {
      set[k] = how;
      cellStart[k] = cellStart[i];
    }
    cellStart[i + len] = cellStart[i] + adv;
    i += len;
  }
  const double cell = rf.cellHeightF();
  const double along = rf.scale() * rf.xScale(); // logical units per font pixel along the run
  // The pieces of characters set alike, in order; each cell of digits is a piece of its own.
  QVector<std::pair<qsizetype, qsizetype>> pieces;
  for (qsizetype from = 0; from < n;) {
    qsizetype to = from + 1;
    if (set[from] == Set::Digits)
      to = from + rf.digitCellAt(text, from);
    else
      while (to < n && set[to] == set[from])
        ++to;
    pieces.append({from, to});
    from = to;
  }
  // A device that draws the glyphs as outlines smooths them as text is smoothed.
  const bool smooth = painter_->testRenderHint(QPainter::Antialiasing);
  if (font_.quality != FontQuality::NonAntialiased)
    painter_->setRenderHint(QPainter::Antialiasing, true);
  // The upright glyphs first, then the text in reading order: the lying pieces and the upright
  // pieces' characters. A reader of a document joins characters into a word only when nothing
  // is drawn between them.
  for (const auto &[from, to] : pieces) {
    if (set[from] == Set::Lying)
      continue;
    const QStringView piece = QStringView(text).mid(from, to - from);
    // Upright: a frame on the column's centre line at the piece's start, x across the column
    // towards the glyph tops' side turned upright, y down the column, in font pixels (a narrowed
    // or widened font scales along the column, where its width lies in a vertical face).
    painter_->setTransform(runFrame);
    painter_->translate(cellStart[from], cell / 2);
    painter_->rotate(-90);
    painter_->scale(rf.scale(), along);
    QGlyphRun run = set[from] == Set::Digits
                        ? uprightDigits(rf, piece, (cellStart[to] - cellStart[from]) / along)
                        : uprightGlyphs(rf, text, from, to, cellStart, along);
    // Drawn from the copy of the face that stands for no text; the characters follow.
    run.setRawFont(rf.columnRawFont());
    for (const double bold : boldOffsets(rf))
      drawGlyphRun(*painter_, QPointF(bold, 0), run);
  }
  painter_->setRenderHint(QPainter::Antialiasing, smooth);
  const bool gathered = gathersHiddenText(*painter_);
  for (const auto &[from, to] : pieces) {
    const QStringView piece = QStringView(text).mid(from, to - from);
    if (set[from] == Set::Digits) {
      // The digits in order, lying as turned digits do, stretched along the run to fill their
      // cell: a reader joins them to the characters on either side.
      const double lying = digitWidthPx(rf.rawFont(), piece) * along;
      const double stretch = lying > 0 ? (cellStart[to] - cellStart[from]) / lying : 1.0;
      const double starts[] = {cellStart[from],
                               cellStart[from] +
                                   digitWidthPx(rf.rawFont(), piece.left(1)) * along * stretch};
      columnText(rf, runFrame, piece, starts, stretch);
    } else if (set[from] == Set::Upright) {
      columnText(rf, runFrame, piece, cellStart.constData() + from);
    } else if (!gathered || !lyingInk(rf, runFrame, cellStart.constData() + from, piece)) {
      drawLying(rf, runFrame, cellStart[from], piece, dx ? dx->constData() + from : nullptr);
    } else {
      columnText(rf, runFrame, piece, cellStart.constData() + from);
    }
  }
}

// Where the page's text without ink is gathered (see HiddenTextPage), a column's lying piece is
// drawn as its ink alone, from the copy of the face that stands for no text, and its characters
// go with the column's other characters: a lying piece drawn as text would stand apart from them
// and be read as a word of its own. The glyphs lie at the starts of their cells; false, with
// nothing drawn, when the piece must be shaped.
bool Canvas::lyingInk(const RealizedFont &rf, const QTransform &runFrame, const double *cellStart,
                      QStringView piece) {
  const LogFont &lf = rf.logFont();
  QVarLengthArray<quint32, 64> glyphs;
  QVarLengthArray<QPointF, 64> positions;
  if (lf.underline || lf.strikeOut || rf.columnRawFont() == rf.rawFont() ||
      !rf.plainGlyphs(piece, glyphs, positions))
    return false;
  const double unit = rf.scale() * rf.xScale();
  for (qsizetype i = 0; i < piece.size(); ++i)
    positions[i] = QPointF((cellStart[i] - cellStart[0]) / unit, 0);
  painter_->setTransform(runFrame);
  painter_->translate(cellStart[0], 0);
  painter_->scale(unit, rf.scale());
  QGlyphRun run;
  run.setRawFont(rf.columnRawFont());
  run.setRawData(glyphs.constData(), positions.constData(), int(glyphs.size()));
  for (const double bold : boldOffsets(rf))
    drawGlyphRun(*painter_, QPointF(bold, rf.ascentF() / rf.scale()), run);
  return true;
}

// The glyphs of the upright characters from..to of `text` as the font's vertical forms set them,
// in the upright frame at the piece's first cell (font pixels, y down the column), each glyph's
// box along the column centred in its character's cell.
QGlyphRun Canvas::uprightGlyphs(const RealizedFont &rf, const QString &text, qsizetype from,
                                qsizetype to, const QVector<double> &cellStart, double along) {
  const QVector<ColumnGlyph> shaped = rf.shapeColumn(QStringView(text).mid(from, to - from));
  QVector<quint32> glyphs;
  QVector<QPointF> positions;
  glyphs.reserve(shaped.size());
  positions.reserve(shaped.size());
  for (const ColumnGlyph &g : shaped) {
    const qsizetype c = from + g.cluster;
    const qsizetype next = text[c].isHighSurrogate() && c + 1 < text.size() ? c + 2 : c + 1;
    const double start = (cellStart[c] - cellStart[from]) / along;
    const double end = (cellStart[next] - cellStart[from]) / along;
    const double top = start + ((end - start) - g.advance) / 2;
    glyphs.append(g.glyph);
    positions.append(QPointF(g.origin.x(), top + (g.origin.y() - g.top)));
  }
  QGlyphRun run;
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

// One or two digits standing upright side by side in one cell `length` font pixels long, in the
// upright frame at the cell's start: their ordinary glyphs centred across the column, narrowed
// to the em when wider, their ink centred along the cell as a digit's ink sits in it.
QGlyphRun Canvas::uprightDigits(const RealizedFont &rf, QStringView digits, double length) {
  const QRawFont &raw = rf.rawFont();
  double width = 0;
  const QVector<quint32> glyphs = digitGlyphs(raw, digits, &width);
  const QVector<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  const double em = rf.emHeight() / rf.scale();
  if (width > em)
    painter_->scale(em / width, 1);
  // Every cell by the ink of 0, so that numbers side by side in a column sit alike.
  const QChar zero(u'0');
  quint32 zeroGlyph = 0;
  int one = 1;
  raw.glyphIndexesForChars(&zero, 1, &zeroGlyph, &one);
  const QRectF ink = raw.boundingRect(zeroGlyph);
  const double baseline = length / 2 - (ink.top() + ink.bottom()) / 2;
  QVector<QPointF> positions;
  double x = -width / 2;
  for (const QPointF &a : advances) {
    positions.append(QPointF(x, baseline));
    x += a.x();
  }
  QGlyphRun run;
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

// The characters of an upright piece of a column for a document's reader: lying along the run as
// turned text does, each at the start of its cell, drawn without ink (drawHiddenGlyphRun). The
// column then reads as one line along the run, in order, its lying pieces included, whatever
// glyphs stand upright for its characters. `cellStart` holds the start of each character's cell
// along the run, logical units, from the piece's first character; `stretch` widens the glyphs
// along the run.
void Canvas::columnText(const RealizedFont &rf, const QTransform &runFrame, QStringView piece,
                        const double *cellStart, double stretch) {
  if (!takesHiddenText(*painter_))
    return;
  const QRawFont &text = rf.textRawFont();
  const double unit = rf.scale() * rf.xScale();
  QVector<quint32> glyphs;
  QVector<QPointF> positions;
  glyphs.reserve(piece.size());
  positions.reserve(piece.size());
  for (qsizetype i = 0; i < piece.size(); ++i) {
    const int length = piece[i].isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
    if (const quint32 glyph = fonts::textGlyph(rf.rawFont(), text, piece.mid(i, length))) {
      glyphs.append(glyph);
      positions.append(QPointF((cellStart[i] - cellStart[0]) / (unit * stretch), 0));
    }
    i += length - 1;
  }
  if (glyphs.isEmpty())
    return;
  painter_->setTransform(runFrame);
  painter_->translate(cellStart[0], 0);
  painter_->scale(unit * stretch, rf.scale());
  QGlyphRun run;
  run.setRawFont(text);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  drawHiddenGlyphRun(*painter_, QPointF(0, rf.ascentF() / rf.scale()), run);
}

} // namespace gdi
