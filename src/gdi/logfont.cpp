#include "gdi/logfont.h"

#include "platform/codec.h"
#include "gdi/fonts.h"
#include "gdi/glyphface.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <hb-ot.h>
#include <hb.h>

#include <cmath>

namespace gdi {

namespace {

// Em height over cell height of a family, measured once at a large size: a positive logical
// height names the cell, and the em follows from this ratio.
double emPerCell(const QFont &font) {
  static QHash<QString, double> cache;
  const QString key = font.family() + QString::number(font.weight()) +
                      (font.italic() ? QStringLiteral("i") : QString());
  auto it = cache.constFind(key);
  if (it != cache.constEnd())
    return *it;
  QFont big(font);
  big.setPixelSize(1000);
  const QFontMetricsF m(big);
  const double cell = m.ascent() + m.descent();
  const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
  cache.insert(key, ratio);
  return ratio;
}

// True when the family has a face of its own at least as heavy as `weight`.
bool hasFaceOfWeight(const QString &family, int weight) {
  static QHash<QString, int> heaviest;
  auto it = heaviest.constFind(family);
  if (it == heaviest.constEnd()) {
    int w = 0;
    for (const QString &style : QFontDatabase::styles(family))
      w = std::max(w, QFontDatabase::weight(family, style));
    it = heaviest.insert(family, w);
  }
  return *it >= weight;
}

int requestedWeight(const LogFont &lf) {
  return qBound(1, lf.weight == 0 ? int(FW_NORMAL) : lf.weight, 1000);
}

// A bold request that the family has no bold face for is drawn by the canvas itself: Qt's own
// emboldening is left out at the large sizes fonts are realised at (and for fixed-pitch faces),
// and the printer's would then differ from the screen's.
bool synthesisesBold(const LogFont &lf, const QString &family) {
  return requestedWeight(lf) >= 600 &&
         !hasFaceOfWeight(family.isEmpty() ? QFont().family() : family, 600);
}

QFont baseFont(const LogFont &lf) {
  QFont f;
  const QString family = fonts::familyOf(lf.faceName);
  if (!family.isEmpty())
    f.setFamily(family);
  f.setWeight(synthesisesBold(lf, family) ? QFont::Normal : QFont::Weight(requestedWeight(lf)));
  f.setItalic(lf.italic);
  f.setUnderline(lf.underline);
  f.setStrikeOut(lf.strikeOut);
  // Device-independent, unhinted metrics: the same run measures the same on the screen, in a
  // picture and on the printer. Windows' text out does not kern.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  f.setStyleStrategy(QFont::StyleStrategy(
      QFont::PreferOutline |
      (lf.quality == FontQuality::NonAntialiased ? QFont::NoAntialias : QFont::PreferDefault)));
  return f;
}

} // namespace

// A HarfBuzz font over the tables of a realised face, at one unit per font design unit, with what
// has been learnt of the face's column forms. Kept for the life of the process, one per face: the
// tables are read once, when shaping first asks.
struct ShapingFace {
  hb_font_t *font = nullptr;
  QHash<char16_t, bool> forms;      // has a vertical glyph of its own
  QHash<char16_t, double> advances; // vertical advance, font units
};

namespace {

// A shaping font of `face` (which it takes), at `raw`'s units per em, scaled to font units.
ShapingFace *shapingFont(hb_face_t *face, const QRawFont &raw) {
  hb_face_set_upem(face, unsigned(std::lround(raw.unitsPerEm())));
  auto *shaping = new ShapingFace;
  shaping->font = hb_font_create(face);
  hb_face_destroy(face);
  const int upem = int(hb_face_get_upem(hb_font_get_face(shaping->font)));
  hb_font_set_scale(shaping->font, upem, upem);
  return shaping;
}

ShapingFace *shapingFace(const QRawFont &raw) {
  // Kept for the whole process (a face per family and style): never destroyed, so that nothing
  // is freed behind HarfBuzz's back at exit.
  static auto &cache = *new QHash<QString, ShapingFace *>;
  const QString key = raw.familyName() + u'/' + raw.styleName() + u'/' +
                      QString::number(raw.weight()) + u'/' + QString::number(int(raw.style()));
  if (ShapingFace *known = cache.value(key))
    return known;
  // From the installed file, mapped: shaping a column reads the glyphs' outlines for their
  // vertical origins, and a table read through the face is a copy of the whole table (all the
  // outlines of a Japanese face, some 8 MB) kept for the process.
  if (const auto [path, index] = fonts::installedFile(raw); !path.isEmpty()) {
    hb_blob_t *blob = hb_blob_create_from_file_or_fail(QFile::encodeName(path).constData());
    hb_face_t *face = blob ? hb_face_create(blob, unsigned(index)) : nullptr;
    hb_blob_destroy(blob);
    if (face && hb_face_get_glyph_count(face) > 0) {
      ShapingFace *shaping = shapingFont(face, raw);
      cache.insert(key, shaping);
      return shaping;
    }
    hb_face_destroy(face);
  }
  auto tables = [](hb_face_t *, hb_tag_t tag, void *user) -> hb_blob_t * {
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto *data = new QByteArray(static_cast<const QRawFont *>(user)->fontTable(name));
    if (data->isEmpty()) {
      delete data;
      return nullptr;
    }
    return hb_blob_create(data->constData(), unsigned(data->size()), HB_MEMORY_MODE_READONLY, data,
                          [](void *p) { delete static_cast<QByteArray *>(p); });
  };
  hb_face_t *face = hb_face_create_for_tables(tables, new QRawFont(raw),
                                              [](void *p) { delete static_cast<QRawFont *>(p); });
  ShapingFace *shaping = shapingFont(face, raw);
  cache.insert(key, shaping);
  return shaping;
}

// Shapes `text` top to bottom: HarfBuzz applies the `vert` feature to a vertical run by itself;
// `vrt2`, which a font may carry instead, is asked for as well.
hb_buffer_t *shapeTopToBottom(hb_font_t *font, QStringView text) {
  hb_buffer_t *buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0,
                      int(text.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
  hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
  hb_feature_t features[2];
  hb_feature_from_string("vert", -1, &features[0]);
  hb_feature_from_string("vrt2", -1, &features[1]);
  hb_shape(font, buffer, features, 2);
  return buffer;
}

QFont withPixelSize(QFont f, int px) {
  f.setPixelSize(px);
  return f;
}

} // namespace

RealizedFont::RealizedFont(const LogFont &lf)
    : lf_(lf), font_(baseFont(lf)), metrics_(font_), vertical_(fonts::isVerticalFace(lf.faceName)),
      uprightDigits_(vertical_ && lf.uprightDigits) {
  if (lf.height < 0)
    em_ = -lf.height;
  else if (lf.height > 0)
    em_ = lf.height * emPerCell(font_);
  else
    em_ = 12; // the system's default height when none is given
  // Realised larger than the em and scaled down, so that a picture, which replays a text's
  // position rounded to its font's pixels, keeps it well below a page unit; but no larger than
  // Qt's FreeType engine keeps glyph metrics for (256 pixels): above that it reloads every glyph
  // at every shaping.
  constexpr int oversample = 16, largestCachedPx = 240;
  const int px = std::clamp(int(std::lround(em_ * oversample)), 1, largestCachedPx);
  font_ = withPixelSize(font_, px);
  metrics_ = QFontMetricsF(font_);
  ascentPx_ = metrics_.ascent();
  descentPx_ = metrics_.descent();
  scale_ = em_ / px;
  if (synthesisesBold(lf, fonts::familyOf(lf.faceName)))
    boldPx_ = px / 24.0;
  if (lf.width > 0) {
    const double natural = naturalAveCharWidth();
    if (natural > 0)
      xScale_ = lf.width / natural;
  }
}

size_t qHash(const LogFont &lf, size_t seed) {
  return qHashMulti(seed, lf.height, lf.width, lf.escapement, lf.orientation, lf.weight, lf.italic,
                    lf.underline, lf.strikeOut, lf.charSet, int(lf.quality), lf.faceName,
                    lf.uprightDigits);
}

std::shared_ptr<const RealizedFont> realize(const LogFont &lf) {
  // A page sets the same few fonts item after item and label after label: each is realised once.
  // The cache is small; when it fills it starts afresh (fonts in use are held by their canvases).
  static auto &cache = *new QHash<LogFont, std::shared_ptr<const RealizedFont>>;
  if (auto it = cache.constFind(lf); it != cache.constEnd())
    return *it;
  if (cache.size() >= 256)
    cache.clear();
  auto font = std::make_shared<const RealizedFont>(lf);
  cache.insert(lf, font);
  return font;
}

double RealizedFont::naturalAveCharWidth() const {
  return metrics_.averageCharWidth() * scale_;
}

TextMetrics RealizedFont::metrics() const {
  TextMetrics t;
  t.ascent = int(std::lround(ascentF()));
  t.descent = int(std::lround(descentF()));
  t.height = t.ascent + t.descent;
  t.internalLeading = std::max(0, t.height - int(std::lround(em_)));
  t.aveCharWidth = int(std::lround(naturalAveCharWidth() * xScale_));
  t.maxCharWidth = int(std::lround(metrics_.maxWidth() * scale_ * xScale_));
  return t;
}

double RealizedFont::advance(QChar c) const {
  qsizetype length = 1;
  return characterAdvance(QStringView(&c, 1), 0, length);
}

double RealizedFont::characterAdvance(QStringView text, qsizetype i, qsizetype &length) const {
  return stepPx(text, i, length) * scale_ * xScale_;
}

double RealizedFont::stepPx(QStringView text, qsizetype i, qsizetype &length) const {
  if (uprightDigits_) {
    if (const qsizetype digits = digitCellAt(text, i)) {
      length = digits;
      return digitCellPx();
    }
  }
  return characterPx(text, i, length);
}

namespace {
bool asciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}
} // namespace

qsizetype RealizedFont::digitCellAt(QStringView text, qsizetype i) const {
  if (!uprightDigits_ || !asciiDigit(text[i]) || (i > 0 && asciiDigit(text[i - 1])))
    return 0;
  qsizetype end = i + 1;
  while (end < text.size() && asciiDigit(text[end]))
    ++end;
  if (end - i > 2)
    return 0;
  for (qsizetype k = i; k < end; ++k)
    if (!hasGlyph(text[k]))
      return 0;
  return end - i;
}

double RealizedFont::digitCellPx() const {
  static constexpr char16_t fullWidthZero = u'０';
  const double px =
      hasGlyph(QChar(fullWidthZero)) ? columnAdvance(QStringView(&fullWidthZero, 1)) : 0.0;
  return px > 0 ? px : em_ / scale_;
}

// Font pixels, as the font's glyph metrics give them (multiples of 1/64, exact in a float).
double RealizedFont::characterPx(QStringView text, qsizetype i, qsizetype &length) const {
  const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
  length = pair ? 2 : 1;
  if (pair) {
    const QStringView c = text.mid(i, 2);
    return vertical_ && uprightInColumn(text, i) ? columnAdvance(c)
                                                 : metrics_.horizontalAdvance(c.toString());
  }
  return charAdvances_.get(text[i], [&] {
    return float(vertical_ && uprightInColumn(text, i) ? columnAdvance(text.mid(i, 1))
                                                       : metrics_.horizontalAdvance(text[i]));
  });
}

namespace {
// True when shaping sets every character of `text` as its own glyph at its own advance (kerning
// is off): kana, ideographs, full-width forms and signs, the dashes, quotes and marks of Japanese
// text (― ‥ … ※), and printable ASCII but "f", which begins the Latin ligatures some faces have.
// Combining marks, other scripts and surrogates are shaped.
bool setCharacterByCharacter(QStringView text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool plain = (u >= 0x20 && u < 0x7F && u != u'f') ||
                       (u >= 0x2010 && u <= 0x2026) || u == 0x2030 || u == 0x2032 ||
                       u == 0x2033 || u == 0x203B ||
                       (u >= 0x3000 && u <= 0x30FF && u != 0x3099 && u != 0x309A) ||
                       (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F) ||
                       (u >= 0xFFE0 && u <= 0xFFE6);
    if (!plain)
      return false;
  }
  return true;
}
} // namespace

bool RealizedFont::plainGlyphs(QStringView text, QVarLengthArray<quint32, 64> &glyphs,
                               QVarLengthArray<QPointF, 64> &positions) const {
  if (!setCharacterByCharacter(text) || !rawFont().isValid())
    return false;
  glyphs.resize(text.size());
  positions.resize(text.size());
  double at = 0;
  for (qsizetype i = 0, n = 0; i < text.size(); i += n) {
    const quint32 glyph = charGlyphs_.get(text[i], [&] {
      quint32 g = 0;
      int count = 1;
      const QChar c = text[i];
      return rawFont().glyphIndexesForChars(&c, 1, &g, &count) && count == 1 ? g : 0u;
    });
    if (glyph == 0)
      return false; // drawn from a fallback face
    glyphs[i] = glyph;
    positions[i] = QPointF(at, 0);
    at += characterPx(text, i, n);
  }
  return true;
}

double RealizedFont::advance(QStringView text) const {
  if (!vertical_ && text.size() <= LongText && !setCharacterByCharacter(text))
    return metrics_.horizontalAdvance(text.toString()) * scale_ * xScale_;
  // The glyphs' own advances summed, as shaping sums them, without a layout of the text; along
  // a column the vertical advance of every upright character, the ordinary advance of those
  // lying turned.
  double px = 0;
  for (qsizetype i = 0, n = 0; i < text.size(); i += n)
    px += stepPx(text, i, n);
  return px * scale_ * xScale_;
}

double RealizedFont::advanceUpTo(QStringView text, double limit) const {
  if (text.size() <= LongText)
    return advance(text);
  const double unit = scale_ * xScale_;
  double px = 0;
  for (qsizetype i = 0, n = 0; i < text.size() && px * unit <= limit; i += n)
    px += stepPx(text, i, n);
  return px * unit;
}

bool RealizedFont::uprightInColumn(QStringView text, qsizetype i) const {
  const QChar c = text[i];
  if (c.isHighSurrogate() && i + 1 < text.size())
    return rawFont().supportsCharacter(QChar::surrogateToUcs4(c, text[i + 1]));
  if (!standsUpright(c) || !hasGlyph(c))
    return false; // half-width letters and digits, and what the face cannot draw, lie turned
  // The long-vowel mark, brackets and the like follow the column: by the font's own vertical
  // glyph when it has one, else turned with the run.
  return !turnsInColumn(c) || hasColumnForm(c);
}

double RealizedFont::columnAdvance(QStringView character) const {
  ShapingFace *face = shaping();
  const bool cacheable = face && character.size() == 1;
  const double pxPerUnit =
      face ? double(font_.pixelSize()) / hb_face_get_upem(hb_font_get_face(face->font)) : 1;
  if (cacheable) {
    auto it = face->advances.constFind(character.front().unicode());
    if (it != face->advances.constEnd())
      return *it * pxPerUnit;
  }
  double px = 0;
  for (const ColumnGlyph &g : shapeColumn(character))
    px += g.advance;
  if (cacheable)
    face->advances.insert(character.front().unicode(), px / pxPerUnit);
  return px;
}

ShapingFace *RealizedFont::shaping() const {
  if (!shaping_ && rawFont().isValid())
    shaping_ = shapingFace(rawFont());
  return shaping_;
}

AbcWidth RealizedFont::abc(QChar c) const {
  // Asked for the first and last character of every text drawn in a box: learnt once per
  // character, since each question to the font metrics looks the font engine up anew.
  const std::pair<float, float> known = charBearings_.get(c, [&] {
    return std::pair<float, float>(float(metrics_.leftBearing(c)), float(metrics_.rightBearing(c)));
  });
  const double adv = advance(c);
  const double a = known.first * scale_ * xScale_;
  const double cc = known.second * scale_ * xScale_;
  return {a, adv - a - cc, cc};
}

double RealizedFont::kerning(QChar first, QChar second) const {
  QFont kerned(font_);
  kerned.setKerning(true);
  const QFontMetricsF km(kerned);
  QString pair;
  pair.append(first);
  pair.append(second);
  const double k =
      km.horizontalAdvance(pair) - km.horizontalAdvance(first) - km.horizontalAdvance(second);
  return k * scale_ * xScale_;
}

const QRawFont &RealizedFont::rawFont() const {
  if (!raw_.isValid())
    raw_ = QRawFont::fromFont(font_);
  return raw_;
}

const std::vector<quint16> &RealizedFont::firstCodes() const {
  if (!firstCodes_)
    firstCodes_ = &fonts::firstCodes(rawFont());
  return *firstCodes_;
}

const QRawFont &RealizedFont::columnRawFont() const {
  if (!columnRaw_.isValid()) {
    columnRaw_ = fonts::glyphsOnlyFace(rawFont());
    if (!columnRaw_.isValid())
      columnRaw_ = rawFont();
  }
  return columnRaw_;
}

const QRawFont &RealizedFont::textRawFont() const {
  if (!textRaw_.isValid()) {
    textRaw_ = fonts::textFace(rawFont());
    if (!textRaw_.isValid())
      textRaw_ = rawFont();
  }
  return textRaw_;
}

bool RealizedFont::hasGlyph(QChar c) const {
  return rawFont().supportsCharacter(c);
}

bool RealizedFont::hasColumnForm(QChar c) const {
  ShapingFace *face = shaping();
  if (!face)
    return false;
  auto it = face->forms.constFind(c.unicode());
  if (it != face->forms.constEnd())
    return *it;
  bool substituted = false;
  {
    hb_font_t *font = face->font;
    hb_codepoint_t nominal = 0;
    if (hb_font_get_nominal_glyph(font, c.unicode(), &nominal)) {
      hb_buffer_t *buffer = shapeTopToBottom(font, QStringView(&c, 1));
      unsigned n = 0;
      const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer, &n);
      substituted = n == 1 && info[0].codepoint != nominal;
      hb_buffer_destroy(buffer);
    }
  }
  face->forms.insert(c.unicode(), substituted);
  return substituted;
}

QVector<ColumnGlyph> RealizedFont::shapeColumn(QStringView text) const {
  QVector<ColumnGlyph> result;
  ShapingFace *face = shaping();
  if (text.isEmpty() || !face)
    return result;
  hb_font_t *font = face->font;
  hb_buffer_t *buffer = shapeTopToBottom(font, text);
  unsigned n = 0;
  const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t *pos = hb_buffer_get_glyph_positions(buffer, &n);
  // Font units to pixels of the realised font; HarfBuzz counts y upward.
  const double k = double(font_.pixelSize()) / hb_face_get_upem(hb_font_get_face(font));
  double pen = 0;
  result.reserve(int(n));
  for (unsigned i = 0; i < n; ++i) {
    ColumnGlyph g;
    g.glyph = info[i].codepoint;
    g.cluster = int(info[i].cluster);
    g.top = pen;
    g.advance = -pos[i].y_advance * k;
    g.origin = QPointF(pos[i].x_offset * k, pen - pos[i].y_offset * k);
    pen += g.advance;
    result.append(g);
  }
  hb_buffer_destroy(buffer);
  return result;
}

bool standsUpright(QChar c) {
  if (c.isSurrogate())
    return true; // characters beyond the basic plane are ideographs in practice
  if (c.unicode() < 0x80)
    return false;
  QByteArray bytes;
  if (codec::toCp932(QStringView(&c, 1), bytes))
    return bytes.size() == 2;
  // Not in code page 932: wide East Asian blocks still stand.
  const char16_t u = c.unicode();
  return (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF01 && u <= 0xFF60);
}

bool turnsInColumn(QChar c) {
  switch (c.unicode()) {
  case 0x30FC:
  case 0xFF70:
  case 0xFF5E:
  case 0x301C:
  case 0xFF0D:
  case 0x2015:
  case 0x2014:
  case 0x2026:
  case 0x2025:
  case 0xFF1D:
  case 0xFF08:
  case 0xFF09:
  case 0xFF5B:
  case 0xFF5D:
  case 0x3014:
  case 0x3015:
  case 0x3010:
  case 0x3011:
  case 0x300A:
  case 0x300B:
  case 0x3008:
  case 0x3009:
  case 0x300C:
  case 0x300D:
  case 0x300E:
  case 0x300F:
  case 0xFF3B:
  case 0xFF3D:
  case 0xFF1A:
  case 0xFF1B:
    return true;
  default:
    return false;
  }
}

} // namespace gdi
