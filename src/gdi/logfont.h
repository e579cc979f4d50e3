#pragma once
// Fonts described the way the Windows program describes them, and their realisation on Qt.
//
// A logical font gives its height in logical units of the canvas it is drawn on: a negative
// height is the character (em) height without internal leading, a positive one the cell height
// (ascent + descent). The width is the average character width in the same units, 0 for the
// face's own proportions; a non-zero width narrows or widens every glyph horizontally.
// Escapement turns the run counter-clockwise in tenths of a degree. A face name beginning with
// "@" is the vertical-writing form of the face (see fonts.h).
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace gdi {

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : int { DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128 };
enum class FontQuality { Default, Draft, Proof, NonAntialiased, Antialiased };

struct LogFont {
  int height = 0;
  int width = 0;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  int orientation = 0; // kept with the description; glyphs follow the escapement
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = DEFAULT_CHARSET;
  FontQuality quality = FontQuality::Default;
  QString faceName;
  // In a vertical-writing face: a number of one or two half-width digits stands upright in one
  // cell of the column, its digits side by side (縦中横); longer numbers lie turned as ever.
  bool uprightDigits = false;

  bool operator==(const LogFont &) const = default;
};

// A run of upright characters set as a column by the font's own vertical glyphs: the glyphs
// after the `vert` (and, where the font has it, `vrt2`) substitutions, each with the position of
// its horizontal origin in pixels of the realised font, measured from the top of the column on
// its centre line, y downward. `cluster` is the index in the run of the character a glyph
// stands for; `top` and `advance` give that glyph's box along the column (vertical metrics).
struct ColumnGlyph {
  quint32 glyph = 0;
  int cluster = 0;
  QPointF origin;
  double top = 0;
  double advance = 0;
};

// Text metrics in logical units, rounded as the Windows text metrics are (whole units).
struct TextMetrics {
  int height = 0; // cell height: ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0; // cell height minus em height
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

struct AbcWidth {
  double a = 0; // space before the glyph's ink
  double b = 0; // the ink's width
  double c = 0; // space after the ink
};

struct ShapingFace; // a face as HarfBuzz shapes it, shared by all sizes of the face

// A value per basic-plane character, learnt the first time it is asked for and kept in blocks of
// 256 made when first touched: a text touches few of them.
template <typename T> class CharacterTable {
public:
  explicit CharacterTable(T unknown) : unknown_(unknown) {}
  // The value of `c`, from `learn()` the first time.
  template <typename Learn> T get(QChar c, Learn &&learn) {
    const char16_t u = c.unicode();
    if (blocks_.empty())
      blocks_.resize(256);
    std::vector<T> &block = blocks_[u >> 8];
    if (block.empty())
      block.assign(256, unknown_);
    T &known = block[u & 0xFF];
    if (known == unknown_)
      known = learn();
    return known;
  }

private:
  T unknown_; // never a learnt value
  std::vector<std::vector<T>> blocks_;
};

// A logical font made concrete: the Qt font to draw with and the factors that bring its
// metrics to logical units. The Qt font is realised at a whole pixel size, larger than the em;
// `scale` brings it to the exact em height and `xScale` applies the average character width.
class RealizedFont {
public:
  explicit RealizedFont(const LogFont &lf);

  const LogFont &logFont() const { return lf_; }
  const QFont &qfont() const { return font_; }
  double scale() const { return scale_; }
  double xScale() const { return xScale_; }
  bool vertical() const { return vertical_; }
  // For a bold font whose family has no bold face: how far, in pixels of qfont(), each glyph is
  // drawn a second time beside itself to thicken its strokes; 0 when the face itself is bold
  // enough.
  double boldPx() const { return boldPx_; }

  double emHeight() const { return em_; }
  double ascentF() const { return ascentPx_ * scale_; }
  double descentF() const { return descentPx_ * scale_; }
  double cellHeightF() const { return ascentF() + descentF(); }
  // Natural average character width of the face at this height (width 0).
  double naturalAveCharWidth() const;
  TextMetrics metrics() const;

  // Advance of one character or of a whole run, in logical units, without kerning. Along the
  // run of a vertical-writing face, an upright character advances by its vertical advance.
  double advance(QChar c) const;
  double advance(QStringView text) const;
  // As advance(text), but a text longer than LongText is measured only until it passes `limit`:
  // the result is then the advance of the characters up to there, more than `limit`.
  double advanceUpTo(QStringView text, double limit) const;
  // Advance of the character (or surrogate pair, or upright digits' cell) at `i` of `text` along
  // the run, logical units; `length` receives its length in `text` (1 or 2). Learnt once per
  // character.
  double characterAdvance(QStringView text, qsizetype i, qsizetype &length) const;
  // Texts longer than this are measured as the sum of their characters' advances (as drawing
  // without kerning sets them), not shaped whole: a text of millions of characters costs a
  // table look-up per character, not a layout of the whole text.
  static constexpr qsizetype LongText = 512;
  AbcWidth abc(QChar c) const;
  // Kerning between two characters as shaping applies it (0 for most faces), logical units.
  double kerning(QChar first, QChar second) const;

  // The font's glyphs in pixels of qfont(), for drawing shaped glyphs.
  const QRawFont &rawFont() const;
  // The same glyphs in a copy of the face that stands for no text (fonts::glyphsOnlyFace), for
  // the glyphs a column stands upright; rawFont() when no copy can be made.
  const QRawFont &columnRawFont() const;
  // The text copy of the face (fonts::textFace), for a column's characters drawn without ink;
  // rawFont() when no copy can be made.
  const QRawFont &textRawFont() const;
  // Every glyph's first basic-plane code point in rawFont()'s own map (fonts::firstCodes).
  const std::vector<quint16> &firstCodes() const;
  // The glyphs of `text` where shaping sets each character as its own glyph of this font's face at
  // its own advance (kana, ideographs, full-width forms, most ASCII): their indexes and their
  // origins on the baseline in pixels of qfont(), each at the sum of the advances before it, as
  // advance() measures the text. False when the text must be shaped or a character needs another
  // face; `glyphs` and `positions` are then left in no particular state.
  bool plainGlyphs(QStringView text, QVarLengthArray<quint32, 64> &glyphs,
                   QVarLengthArray<QPointF, 64> &positions) const;
  // True when the font draws `c` itself (no fallback to another face is needed).
  bool hasGlyph(QChar c) const;
  // True when the font has a vertical glyph of its own for `c` (its `vert` feature replaces it).
  bool hasColumnForm(QChar c) const;
  // `text` shaped top to bottom with the font's vertical features and metrics.
  QVector<ColumnGlyph> shapeColumn(QStringView text) const;
  // True when character `i` of `text` stands upright in a column of this face: the characters
  // that are double-byte in code page 932 and that the face draws, except the ones that turn
  // with the column (turnsInColumn) and for which the face has no vertical glyph.
  bool uprightInColumn(QStringView text, qsizetype i) const;
  // With upright digits in a column: how many digits (1 or 2) stand side by side in the cell that
  // begins at `i` of `text`, a number of at most two half-width digits the face draws; 0 when no
  // such cell begins there.
  qsizetype digitCellAt(QStringView text, qsizetype i) const;
  // The length along the column of that cell, logical units: a full-width digit's.
  double digitCellLength() const { return digitCellPx() * scale_ * xScale_; }

private:
  LogFont lf_;
  QFont font_;
  QFontMetricsF metrics_;
  double ascentPx_ = 0, descentPx_ = 0; // kept: each question to metrics_ looks the engine up
  double em_ = 0;
  double scale_ = 1;
  double xScale_ = 1;
  bool vertical_ = false;
  bool uprightDigits_ = false;
  double boldPx_ = 0;
  mutable QRawFont raw_;
  mutable QRawFont columnRaw_;
  mutable QRawFont textRaw_;
  mutable const std::vector<quint16> *firstCodes_ = nullptr;
  mutable ShapingFace *shaping_ = nullptr;
  double characterPx(QStringView text, qsizetype i, qsizetype &length) const;
  // As characterPx, a cell of upright digits taken as one.
  double stepPx(QStringView text, qsizetype i, qsizetype &length) const;
  double digitCellPx() const;
  // Per character: its advance along the run and its left and right bearings, font pixels (exact
  // in a float: multiples of 1/64); its glyph in this face (0: none).
  mutable CharacterTable<float> charAdvances_{-1.0f};
  mutable CharacterTable<std::pair<float, float>> charBearings_{
      {std::numeric_limits<float>::infinity(), 0.0f}};
  mutable CharacterTable<quint32> charGlyphs_{0xFFFFFFFF};

  ShapingFace *shaping() const;
  double columnAdvance(QStringView character) const; // font pixels
};

size_t qHash(const LogFont &lf, size_t seed = 0);

// The realised form of `lf`, shared: fonts are realised once per process and kept while in use.
std::shared_ptr<const RealizedFont> realize(const LogFont &lf);

// True when `c` stands upright in a vertical-writing face: the characters that are double-byte
// in code page 932 (kana, ideographs, full-width forms and symbols), as in the Windows "@" faces.
bool standsUpright(QChar c);
// True for the full-width characters that follow the column's direction, turned, when the face
// has no vertical glyph for them: the long-vowel mark, dashes, waves, brackets and colons.
bool turnsInColumn(QChar c);

} // namespace gdi
