#include "platform/logfont.h"

#include "platform/codec.h"
#include "platform/fonts.h"

#include <QHash>
#include <QRawFont>
#include <QTextLayout>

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

QFont baseFont(const LogFont &lf) {
  QFont f;
  const QString family = fonts::familyOf(lf.faceName);
  if (!family.isEmpty())
    f.setFamily(family);
  f.setWeight(QFont::Weight(qBound(1, lf.weight == 0 ? int(FW_NORMAL) : lf.weight, 1000)));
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

QFont withPixelSize(QFont f, int px) {
  f.setPixelSize(px);
  return f;
}

} // namespace

RealizedFont::RealizedFont(const LogFont &lf)
    : lf_(lf), font_(baseFont(lf)), metrics_(font_), vertical_(fonts::isVerticalFace(lf.faceName)) {
  if (lf.height < 0)
    em_ = -lf.height;
  else if (lf.height > 0)
    em_ = lf.height * emPerCell(font_);
  else
    em_ = 12; // the system's default height when none is given
  // Realised at sixteen times the size and scaled down: a picture replays a text's position
  // rounded to whole pixels of its font, which must stay well below a page unit.
  constexpr int oversample = 16;
  const int px = std::max(1, int(std::lround(em_ * oversample)));
  font_ = withPixelSize(font_, px);
  metrics_ = QFontMetricsF(font_);
  scale_ = em_ / px;
  if (lf.width > 0) {
    const double natural = naturalAveCharWidth();
    if (natural > 0)
      xScale_ = lf.width / natural;
  }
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
  return metrics_.horizontalAdvance(c) * scale_ * xScale_;
}

double RealizedFont::advance(QStringView text) const {
  return metrics_.horizontalAdvance(text.toString()) * scale_ * xScale_;
}

AbcWidth RealizedFont::abc(QChar c) const {
  const double adv = advance(c);
  const double a = metrics_.leftBearing(c) * scale_ * xScale_;
  const double cc = metrics_.rightBearing(c) * scale_ * xScale_;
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

QChar verticalForm(QChar c) {
  switch (c.unicode()) {
  case 0x3001:
    return QChar(0xFE11); // 、
  case 0x3002:
    return QChar(0xFE12); // 。
  case 0xFF0C:
    return QChar(0xFE10); // ，
  case 0xFF1A:
    return QChar(0xFE13); // ：
  case 0xFF1B:
    return QChar(0xFE14); // ；
  case 0xFF01:
    return QChar(0xFE15); // ！
  case 0xFF1F:
    return QChar(0xFE16); // ？
  case 0x3016:
    return QChar(0xFE17);
  case 0x3017:
    return QChar(0xFE18);
  case 0x2026:
    return QChar(0xFE19); // …
  case 0x2025:
    return QChar(0xFE30); // ‥
  case 0x2014:
    return QChar(0xFE31);
  case 0xFF08:
    return QChar(0xFE35); // （
  case 0xFF09:
    return QChar(0xFE36);
  case 0xFF5B:
    return QChar(0xFE37);
  case 0xFF5D:
    return QChar(0xFE38);
  case 0x3014:
    return QChar(0xFE39);
  case 0x3015:
    return QChar(0xFE3A);
  case 0x3010:
    return QChar(0xFE3B); // 【
  case 0x3011:
    return QChar(0xFE3C);
  case 0x300A:
    return QChar(0xFE3D);
  case 0x300B:
    return QChar(0xFE3E);
  case 0x3008:
    return QChar(0xFE3F);
  case 0x3009:
    return QChar(0xFE40);
  case 0x300C:
    return QChar(0xFE41); // 「
  case 0x300D:
    return QChar(0xFE42); // 」
  case 0x300E:
    return QChar(0xFE43);
  case 0x300F:
    return QChar(0xFE44);
  case 0xFF3B:
    return QChar(0xFE47);
  case 0xFF3D:
    return QChar(0xFE48);
  default:
    return c;
  }
}

} // namespace gdi
