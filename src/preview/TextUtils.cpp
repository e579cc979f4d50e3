#include "preview/TextUtils.h"

#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

bool IsSpaceChar(QChar c) {
  return c.unicode() == 0x0020 || c.unicode() == 0x3000;
}

bool IsBreakChar(QChar c) {
  return IsSpaceChar(c) || c.unicode() >= 0x0100;
}

namespace {
bool pairStartsAt(const QString &text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}
} // namespace

TTextRun::TTextRun(const gdi::RealizedFont &font, const QString &text, bool kerning) {
  const qsizetype n = text.size();
  advances_.resize(n);
  if (font.vertical()) {
    // A column advances each character by the face's column metrics, which the font holds
    // character by character: the column is measured as the canvas draws it.
    for (qsizetype i = 0; i < n; ++i) {
      const qsizetype len = pairStartsAt(text, i) ? 2 : 1;
      advances_[i] = font.advance(QStringView(text).mid(i, len));
      width_ += advances_[i];
      i += len - 1;
    }
    return;
  }
  QFont f = font.qfont();
  f.setKerning(kerning);
  QTextLayout layout(text, f);
  // The shaped glyphs stay with the layout, so reading positions never shapes again.
  layout.setCacheEnabled(true);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid())
    line.setLineWidth(1e6);
  layout.endLayout();
  if (!line.isValid() || n == 0)
    return;
  const double k = font.scale() * font.xScale();
  double start = line.cursorToX(0);
  for (qsizetype i = 0; i < n; ++i) {
    const qsizetype next = pairStartsAt(text, i) ? i + 2 : i + 1;
    const double end = line.cursorToX(int(next));
    advances_[i] = (end - start) * k;
    if (next == i + 2)
      advances_[++i] = 0;
    start = end;
  }
  width_ = (line.cursorToX(int(n)) - line.cursorToX(0)) * k;
}

int TTextRun::roundedAdvance(int i) const {
  return int(std::lround(advances_[i]));
}

QVector<int> CharacterStarts(const QString &Text) {
  QVector<int> starts;
  starts.reserve(Text.size());
  for (qsizetype i = 0; i < Text.size(); i += pairStartsAt(Text, i) ? 2 : 1)
    starts.push_back(int(i));
  return starts;
}

QVector<int> JustifiedStarts(const QVector<int> &Advances, int Span) {
  const int n = int(Advances.size());
  int total = 0;
  for (int a : Advances)
    total += a;
  const int gap = (Span - total) / (n - 1);
  int rem = (Span - total) % (n - 1);
  QVector<int> starts(n);
  int x = 0;
  for (int i = 0; i < n; ++i) {
    starts[i] = x;
    x += Advances[i] + gap;
    if (rem > 0) {
      ++x;
      --rem;
    } else if (rem < 0) {
      --x;
      ++rem;
    }
  }
  return starts;
}

namespace {

// The measuring height: widths are taken in units of 1/4096 of the font height. The font is
// realised smaller and its advances scaled up, which gives the same unhinted widths while
// keeping long texts well inside the layout's fixed-point range.
constexpr double measureUnits = 4096;
constexpr int realisedEm = 64;

// Round as the platform's Round does: halves to even, held inside the integer range.
int roundEven(double x) {
  if (!(x == x))
    return 0;
  const double r = std::nearbyint(x);
  if (r >= 2147483647.0)
    return 2147483647;
  if (r <= -2147483648.0)
    return -2147483647 - 1;
  return int(r);
}

bool kernable(QChar c) {
  return c.unicode() > 0x20 && c.unicode() < 0x80;
}

} // namespace

void MakeDXArray(const QString &Text, const gdi::LogFont &Font, int Resolution, QString &Rest,
                 TDXArray &DX, int &Count, int &Offset, TFormatOptions Options, int MaxWidth,
                 int FontHeight) {
  Offset = 0;
  Count = 0;
  DX.clear();
  const int n = int(Text.size());
  gdi::LogFont lf = Font;
  lf.height = -realisedEm;
  lf.width = 0;
  lf.escapement = 0;
  lf.orientation = 0;
  const gdi::RealizedFont measuring(lf);
  const double toUnits = measureUnits / realisedEm;
  const bool kerning = Options & fo(foKerning);
  const TTextRun plain(measuring, Text);
  std::optional<TTextRun> kerned;
  if (kerning && n > 1)
    kerned.emplace(measuring, Text, true);

  // A zero font height has no size to fit: everything fits and every advance is 0.
  const double height = std::abs(double(FontHeight));
  const double limit =
      height > 0 ? MaxWidth * measureUnits / height : std::numeric_limits<double>::infinity();

  std::vector<double> width(n, 0.0);
  std::vector<bool> breakPoint(n, false);
  long long total = 0;
  int lastBreak = 0, consumed = n;
  bool seen = false;
  Count = n;
  for (int i = 1; i <= n; ++i) {
    const QChar c = Text[i - 1];
    const long long w = std::llround(plain.advance(i - 1) * toUnits);
    long long k = 0;
    // The kerning of a pair shows as the change of the first character's advance when the
    // text is laid out with kerning; only pairs of printable ASCII characters count.
    if (kerned && i > 1 && kernable(Text[i - 2]) && kernable(c))
      k = std::llround((kerned->advance(i - 2) - plain.advance(i - 2)) * toUnits);
    if (total + w + k > limit && !IsSpaceChar(c)) {
      if (lastBreak == 0) {
        Count = i - 1;
        consumed = i - 1;
      } else {
        consumed = lastBreak;
        Count = lastBreak;
        while (Count > 0 && breakPoint[Count - 1] && IsSpaceChar(Text[Count - 1]))
          --Count;
      }
      break;
    }
    total += w + k;
    width[i - 1] = double(w);
    if (i > 1)
      width[i - 2] += double(k);
    // A break between the two halves of a surrogate pair would split one character.
    if (IsBreakChar(c) && i >= 2 && seen && !pairStartsAt(Text, i - 1)) {
      breakPoint[i - 1] = true;
      lastBreak = i;
    }
    if (!IsSpaceChar(c))
      seen = true;
  }

  // The first character alone is too wide: it is set anyway, with no advance.
  if (Count == 0 && n > 0) {
    Count = pairStartsAt(Text, 0) ? 2 : 1;
    for (int j = 0; j < Count; ++j)
      width[j] = 0;
  }
  if (consumed < Count)
    consumed = Count;

  const bool finite = std::isfinite(limit);
  const bool justify = Options & fo(foJustify), even = Options & fo(foEven);
  if (finite && Count > 0 && ((Count < n && justify) || even)) {
    std::vector<int> points; // positions (1-based) whose preceding space grows
    for (int p = 2; p <= Count; ++p)
      if (even || breakPoint[p - 1])
        points.push_back(p);
    if (!points.empty()) {
      double sum = 0;
      for (int j = 0; j < Count; ++j)
        sum += width[j];
      const double add = (limit - sum) / double(points.size());
      for (int p : points)
        width[p - 2] += add;
    }
  }

  const double toOutput = height / measureUnits * Resolution / 1440.0;
  if (finite && Count > 0 && (Options & (fo(foRight) | fo(foCenter)))) {
    double sum = 0;
    for (int j = 0; j < Count; ++j)
      sum += width[j];
    Offset = roundEven((limit - sum) * toOutput);
    if (Options & fo(foCenter))
      Offset /= 2; // toward zero
  }

  // Rounding the running total rather than each width keeps the advances' sum within half a
  // unit of the exact line length.
  DX.resize(Count);
  double acc = 0;
  long long given = 0;
  for (int j = 0; j < Count; ++j) {
    acc += width[j];
    DX[j] = roundEven(acc * toOutput - double(given));
    given += DX[j];
  }
  Rest = Text.mid(consumed);
}
