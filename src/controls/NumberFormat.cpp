/*
 * Turns numbers into display text and back, using only free functions that keep no state between
 * calls. Formatting limits the value, writes it as decimal text of at most 15 significant digits
 * or as hexadecimal, and in the decimal case rounds, groups and pads that text as characters. The
 * finished text is then read back by the same parser that serves typed input, so the returned
 * value agrees with what is shown. Parsing first maps locale separators to a neutral form.
 * Non-finite values have to be sorted out before a number is split into digits.
 */
#include "controls/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// ASCII only, unlike QChar::isDigit, because incrementMagnitude and RoundToFigure add 1 to the
// character code of a digit.
bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isSign(QChar c) {
  return c == QLatin1Char('-') || c == QLatin1Char('+');
}

int hexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9')
    return u - u'0';
  if (u >= u'A' && u <= u'F')
    return u - u'A' + 10;
  if (u >= u'a' && u <= u'f')
    return u - u'a' + 10;
  return -1;
}

// Reads hexadecimal digits; *overflow is set when they do not fit in 64 bits.
bool readHex(QStringView digits, std::uint64_t &out, bool &overflow) {
  // An empty digit string fails, so a lone sign must be dealt with before coming here.
  out = 0;
  overflow = false;
  if (digits.isEmpty())
    return false;
  for (QChar c : digits) {
    const int d = hexDigitValue(c);
    if (d < 0)
      return false;
    // Tests the top four bits before the shift pushes them out. Leading zeros therefore cost
    // nothing: 17 digits starting with 0 still fit. The loop goes on after an overflow so that a
    // later invalid character still makes the text no number.
    if (out > (std::numeric_limits<std::uint64_t>::max() >> 4))
      overflow = true;
    out = (out << 4) | std::uint64_t(d);
  }
  return true;
}

long double hexToValue(const QString &text, bool validMinus, bool &ok) {
  std::uint64_t v = 0;
  bool overflow = false;
  // No sign is accepted in this mode: a "-" reaches readHex as an invalid digit and the text
  // fails.
  if (!validMinus) {
    ok = readHex(text, v, overflow);
    if (!ok)
      return 0;
    if (overflow || v > 0xFFFFFFFFu)
      return std::numeric_limits<std::int32_t>::max();
    // The cast through 32 bits gives the two's complement reading: 80000000 becomes -2147483648.
    return std::int32_t(std::uint32_t(v));
  }
  const bool negative = text.startsWith(QLatin1Char('-'));
  ok = readHex(QStringView(text).mid(negative ? 1 : 0), v, overflow);
  if (!ok)
    return 0;
  if (overflow)
    return negative ? std::numeric_limits<std::int64_t>::min()
                    : std::numeric_limits<std::int64_t>::max();
  // Negated in 64 bits, so that -8000000000000000 is the 64-bit minimum.
  return std::int64_t(negative ? std::uint64_t(0) - v : v);
}

// Decimal: sign, digits, one separator, digits, exponent; anything else is no number.
long double decimalToValue(const QString &text, const NumberSeparators &sep, bool &ok) {
  std::string body;
  body.reserve(size_t(text.size()));
  // Builds an ASCII copy with "." as the decimal point, so the scan below needs no locale. A
  // character outside ASCII that is not one of the separators rejects the text.
  for (QChar c : text) {
    if (c.unicode() < 32 || (!sep.thousands.isNull() && c == sep.thousands))
      continue;
    if (c == sep.decimal)
      body += '.';
    else if (c.unicode() < 128)
      body += char(c.unicode());
    else
      return ok = false, 0;
  }
  size_t i = 0;
  bool negative = false;
  if (i < body.size() && (body[i] == '-' || body[i] == '+'))
    negative = body[i++] == '-';
  // A leading "+" is dropped here because std::from_chars does not accept one in front of the
  // number, though it does in the exponent.
  std::string canonical = negative ? "-" : "";
  std::string whole, fraction;
  while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
    whole += body[i++];
  const bool hasPoint = i < body.size() && body[i] == '.';
  if (hasPoint)
    ++i;
  while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
    fraction += body[i++];
  if (whole.empty() && fraction.empty()) {
    ok = i == body.size(); // "", "-", "+", "." and "-." are numbers still being typed
    return 0;
  }
  // Both sides of the point get at least one digit: ".5" becomes "0.5" and "5." becomes "5.0".
  canonical += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    canonical += 'e';
    ++i;
    if (i < body.size() && (body[i] == '-' || body[i] == '+'))
      canonical += body[i++];
    const size_t expStart = i;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
      canonical += body[i++];
    // An exponent mark without digits, as in "1E" or "1E-", is no number, unlike an unfinished
    // sign or point.
    if (i == expStart)
      return ok = false, 0;
  }
  if (i != body.size())
    return ok = false, 0;
  long double v = 0;
  const auto r = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
  // Also fails when the value is out of range for long double, so 1E5000 reads as 0 with ok
  // cleared.
  if (r.ec != std::errc() || r.ptr != canonical.data() + canonical.size())
    return ok = false, 0;
  ok = true;
  return v;
}

// x = (negative ? -1 : 1) * 0.d1d2d3... * 10^(exponent + 1) with at most 15 digits, no trailing
// zeros; exponent is that of the first digit.
struct Decomposed {
  bool negative = false;
  std::string digits;
  // For 1234.5 the digits are "12345" and the exponent is 3, so exponent + 1 digits stand before
  // the point.
  int exponent = 0;
};

// Needs a finite x. The 14 decimals of the scientific form plus its leading digit make the 15
// significant digits, already rounded, so a carry shows up in the exponent too.
Decomposed decompose(long double x) {
  Decomposed d;
  d.negative = std::signbit(x);
  // Negative zero would otherwise keep its sign bit and be written as "-0".
  if (x == 0) {
    d.negative = false;
    d.digits = "0";
    return d;
  }
  char buf[64];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  const std::string s(buf, r.ptr);
  const size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.')
      d.digits += s[i];
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();
  const char *exponent = buf + e + 1;
  // The "+" is skipped because the integer form of std::from_chars rejects it.
  std::from_chars(exponent + (*exponent == '+' ? 1 : 0), r.ptr, d.exponent);
  return d;
}

QString nonFinite(long double x) {
  if (std::isnan(x))
    return QStringLiteral("NAN");
  return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Three cases by the place of the point: before all digits (exponent -3 with "15" gives 0.0015),
// after all of them (exponent 3 with "15" gives 1500, with no separator), or between them
// (exponent 3 with "12345" gives 1234.5).
QString plain(const Decomposed &d, const NumberSeparators &sep) {
  QString out = d.negative ? QStringLiteral("-") : QString();
  const QString digits = QString::fromLatin1(d.digits);
  if (d.exponent < 0) {
    out += QLatin1Char('0') + QString(sep.decimal) + QString(-d.exponent - 1, QLatin1Char('0')) +
           digits;
  } else if (digits.size() <= d.exponent + 1) {
    out += digits + QString(d.exponent + 1 - digits.size(), QLatin1Char('0'));
  } else {
    out += digits.left(d.exponent + 1) + QString(sep.decimal) + digits.mid(d.exponent + 1);
  }
  return out;
}

// Adds 1 to the magnitude of an integer text, keeping any sign in front ("" and "-" count as 0).
QString incrementMagnitude(QString whole) {
  int i = int(whole.size()) - 1;
  for (; i >= 0 && isDigit(whole[i]); --i) {
    if (whole[i] != QLatin1Char('9')) {
      whole[i] = QChar(whole[i].unicode() + 1);
      return whole;
    }
    whole[i] = QLatin1Char('0');
  }
  // Reached when every trailing digit was 9 or there was none; i then stands on the sign or at -1,
  // so the new 1 lands behind the sign: "-99" becomes "-100" and "-" becomes "-1".
  whole.insert(i + 1, QLatin1Char('1'));
  return whole;
}

bool allZeroDigits(const QString &text) {
  for (QChar c : text)
    if (isDigit(c) && c != QLatin1Char('0'))
      return false;
  return true;
}

QString cleaned(const QString &text, const NumberSeparators &sep) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (c.unicode() >= 32 && (sep.thousands.isNull() || c != sep.thousands))
      out += c;
  return out;
}

// The negated comparisons are also true for NaN, which is thus replaced by an active limit. The
// maximum is applied last and wins if the two limits cross.
long double applyLimits(long double v, const NumberFormatSettings &s) {
  if (!s.limit)
    return v;
  if ((s.limitOptions & loMin) && !(v >= s.min))
    v = s.min;
  if ((s.limitOptions & loMax) && !(v <= s.max))
    v = s.max;
  return v;
}

QString formatHex(long double v, const NumberFormatSettings &s) {
  const long double whole = RoundToInteger(v, s.roundMode);
  if (s.validMinus) {
    const std::int64_t i = HoldInt64(whole);
    // Negating in unsigned arithmetic avoids overflow for the 64-bit minimum, whose magnitude does
    // not fit in a signed integer.
    const std::uint64_t magnitude = i < 0 ? std::uint64_t(0) - std::uint64_t(i) : std::uint64_t(i);
    return (i < 0 ? QStringLiteral("-") : QString()) + HexDigits(magnitude, s.figure);
  }
  // The value is held within the signed range before the cast, so -1 shows as FFFFFFFF but
  // 4294967295 shows as 7FFFFFFF.
  return HexDigits(std::uint32_t(HoldInt32(whole)), s.figure);
}

// Pads or cuts the decimals to exactly `figure`.
QString fixDecimals(QString text, int figure, const NumberSeparators &sep) {
  const qsizetype point = text.indexOf(sep.decimal);
  if (point < 0)
    return figure > 0 ? text + sep.decimal + QString(figure, QLatin1Char('0')) : text;
  // With no decimals wanted the separator goes as well.
  if (figure == 0)
    return text.left(point);
  const qsizetype decimals = text.size() - point - 1;
  if (decimals < figure)
    return text + QString(figure - decimals, QLatin1Char('0'));
  return text.left(point + 1 + figure);
}

// The order matters: rounding strips thousands separators, so grouping must follow it, and the "-"
// can be judged only once rounding has settled the digits. With two decimals, rmRound and comma,
// 1234.567 goes through "1234.57" to "1,234.57".
QString formatDecimal(long double v, const QString &currentText, const NumberFormatSettings &s) {
  const NumberSeparators &sep = s.separators;
  const bool keptPlus = currentText.startsWith(QLatin1Char('+'));
  // Rounding works on decimal digits, not on the binary value, so 1.005 to two decimals with
  // rmRound gives 1.01 even though 1.005 has no exact binary form.
  QString text = RoundToFigure(FloatToPlainText(v, sep), s.figure, s.roundMode, sep);
  if (text.startsWith(QLatin1Char('-')) && allZeroDigits(text))
    text.remove(0, 1);
  if (s.comma)
    text = GroupThousands(text, sep);
  if (s.figure >= 0 && s.fixed)
    text = fixDecimals(text, s.figure, sep);
  if (keptPlus && !text.startsWith(QLatin1Char('-')))
    text.prepend(QLatin1Char('+'));
  if (text.endsWith(sep.decimal))
    text.chop(1);
  return text;
}

} // namespace

NumberSeparators NumberSeparators::of(const QLocale &locale) {
  NumberSeparators sep;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  if (!decimal.isEmpty())
    sep.decimal = decimal.front();
  sep.thousands = group.isEmpty() ? QChar() : group.front();
  // With one character for both roles a text could not be read back, so grouping is given up and
  // the decimal separator kept.
  if (sep.thousands == sep.decimal)
    sep.thousands = QChar();
  return sep;
}

long double TextToValue(const QString &text, TNumberType type, bool validMinus,
                        const NumberSeparators &sep, bool *ok) {
  bool read = true;
  long double v = 0;
  // Handled ahead of both parsers, since the hexadecimal one treats a text without digits as an
  // error.
  if (!(text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+")))
    v = type == ntHex ? hexToValue(text, validMinus, read) : decimalToValue(text, sep, read);
  if (ok)
    *ok = read;
  return v;
}

QString FloatToGeneralText(long double x, const NumberSeparators &sep) {
  if (!std::isfinite(x))
    return nonFinite(x);
  const Decomposed d = decompose(x);
  // Decided on the rounded exponent: 999999999999999.9 rounds to 15 digits as 1E15 and so takes
  // the scientific form.
  if (x == 0 || (d.exponent >= -5 && d.exponent < 15))
    return plain(d, sep);
  QString out = d.negative ? QStringLiteral("-") : QString();
  out += QLatin1Char(d.digits[0]);
  if (d.digits.size() > 1)
    out += sep.decimal + QString::fromLatin1(d.digits.substr(1));
  out += QLatin1Char('E');
  out += QLatin1Char(d.exponent < 0 ? '-' : '+');
  out += QString::number(std::abs(d.exponent));
  return out;
}

QString FloatToPlainText(long double x, const NumberSeparators &sep) {
  if (!std::isfinite(x))
    return nonFinite(x);
  return plain(decompose(x), sep);
}

QString RoundToFigure(const QString &text, int figure, TRoundMode mode,
                      const NumberSeparators &sep) {
  const QString t = cleaned(text, sep);
  const qsizetype point = t.indexOf(sep.decimal);
  if (figure < 0 || point < 0 || point + 1 >= t.size() || !isDigit(t[point + 1]))
    return t;
  QString decimals = t.mid(point + 1);
  if (decimals.size() <= figure)
    return t;
  bool carry = false;
  if (mode == rmRound) {
    // The first dropped digit alone decides, since 5 there already means at least half.
    carry = decimals[figure] >= QLatin1Char('5') && decimals[figure] <= QLatin1Char('9');
  } else if (mode == rmUp) {
    for (qsizetype i = figure; i < decimals.size(); ++i)
      carry = carry || decimals[i] != QLatin1Char('0');
  }
  // Runs the carry leftward through the kept decimals. For 9.996 to two decimals with rmRound, the
  // 6 starts it, both nines turn to 0 and the carry that is left makes the whole part 10, giving
  // "10.00".
  for (int i = figure - 1; carry && i >= 0; --i) {
    if (!isDigit(decimals[i]))
      return t; // not a number the digits can be carried through
    carry = decimals[i] == QLatin1Char('9');
    decimals[i] = carry ? QLatin1Char('0') : QChar(decimals[i].unicode() + 1);
  }
  QString whole = t.left(point);
  if (carry)
    whole = incrementMagnitude(whole);
  return figure == 0 ? whole : whole + sep.decimal + decimals.left(figure);
}

QString GroupThousands(const QString &text, const NumberSeparators &sep) {
  if (sep.thousands.isNull())
    return text;
  qsizetype point = text.indexOf(sep.decimal);
  if (point < 0)
    point = text.size();
  const qsizetype signLength = point > 0 && isSign(text[0]) ? 1 : 0;
  QString digits = text.mid(signLength, point - signLength);
  // Old separators go first because editing may have left them misplaced: "12,34" is regrouped as
  // "1,234".
  digits.remove(sep.thousands);
  if (digits.isEmpty())
    return text;
  for (QChar c : digits)
    if (!isDigit(c))
      return text;
  while (digits.size() > 1 && digits[0] == QLatin1Char('0'))
    digits.remove(0, 1);
  // Working from right to left keeps the positions still to come valid: 1234567 gets separators at
  // 4 and then at 1. Stopping above 0 avoids one in front of the first digit.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, sep.thousands);
  return text.left(signLength) + digits + text.mid(point);
}

long double RoundToInteger(long double x, TRoundMode mode) {
  if (!std::isfinite(x))
    return 0;
  const long double whole = std::trunc(x);
  const long double dropped = std::fabs(x - whole);
  bool carry = false;
  if (mode == rmRound)
    carry = dropped >= 0.5L;
  else if (mode == rmUp)
    carry = dropped != 0;
  // The direction comes from x and not from whole, which is zero for -0.2; rmUp must give -1
  // there.
  return carry ? whole + (x < 0 ? -1 : 1) : whole;
}

std::int64_t HoldInt64(long double whole) {
  // 2^63 is exact in long double; the maximum itself is not representable above it.
  constexpr long double limit = 9223372036854775808.0L;
  if (std::isnan(whole))
    return 0;
  // The bounds are tested before the cast, because converting an out-of-range floating value to an
  // integer is undefined. Infinities end up here too.
  if (whole >= limit)
    return std::numeric_limits<std::int64_t>::max();
  if (whole <= -limit)
    return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(whole);
}

std::int32_t HoldInt32(long double whole) {
  const std::int64_t v = HoldInt64(whole);
  if (v > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(v);
}

QString HexDigits(std::uint64_t v, int figure) {
  QString digits = QString::number(v, 16).toUpper();
  // A figure of -1 or 0 still asks for one digit, and digits beyond the width are kept, not cut.
  const int width = figure < 1 ? 1 : figure;
  if (digits.size() < width)
    digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
  return digits;
}

FormattedNumber FormatNumber(long double value, const QString &currentText,
                             const NumberFormatSettings &s) {
  long double v = applyLimits(value, s);
  // Comes after the limits, so that an infinity is first pulled to an active limit on its side and
  // only what is still not finite becomes 0.
  if (!std::isfinite(v))
    v = 0;
  FormattedNumber out;
  out.text = s.numberType == ntHex ? formatHex(v, s) : formatDecimal(v, currentText, s);
  // Reading the text back drops what the display dropped: 1.239 cut to two decimals returns 1.23,
  // and 255.7 in hexadecimal with rmDown returns 255.
  out.value = TextToValue(out.text, s.numberType, s.validMinus, s.separators);
  // Tests the value as read back, so 0.004 cut to two decimals is hidden too. The emptied text
  // still reads as 0, which keeps text and value in agreement.
  if (out.value == 0 && !s.zeroVisible)
    out.text.clear();
  return out;
}
