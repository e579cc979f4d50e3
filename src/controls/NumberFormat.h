#pragma once
// Number-to-text and text-to-number rules of the numeric edit, free of any widget so that the
// rounding that places a label can be checked on its own.
//
// Numbers are `long double` (x87 80-bit extended on this platform). Texts use the separators of
// a locale: `decimal` is the one written "." in the comments below, `thousands` the one written
// ",". Only ASCII digits are read or written.
#include <QFlags>
#include <QLocale>
#include <QString>

#include <cstdint>

enum TNumberType { ntDecimal, ntHex };
enum TRoundMode { rmDown, rmRound, rmUp };
enum TLimitOption { loMax = 0x1, loMin = 0x2 };
Q_DECLARE_FLAGS(TLimitOptions, TLimitOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLimitOptions)

struct NumberSeparators {
  QChar decimal = QLatin1Char('.');
  QChar thousands = QLatin1Char(','); // null: the locale groups nothing
  static NumberSeparators of(const QLocale &locale);
};

// Everything FormatNumber needs to know about the edit's display.
struct NumberFormatSettings {
  TNumberType numberType = ntDecimal;
  bool validMinus = false;
  bool comma = false;
  int figure = -1;
  bool fixed = false;
  TRoundMode roundMode = rmDown;
  bool limit = false;
  TLimitOptions limitOptions = TLimitOptions(loMax) | loMin;
  long double min = 0;
  long double max = 0;
  bool zeroVisible = true;
  NumberSeparators separators;
};

struct FormattedNumber {
  QString text;
  long double value = 0; // the number the text reads as
};

// The number a text of the edit stands for. Empty, "-" and "+" read as 0.
// Hexadecimal without validMinus: up to 8 digits, two's complement (FFFFFFFF is -1); longer
// texts are held at 7FFFFFFF. With validMinus: an optional "-" and up to 16 digits, two's
// complement again; longer texts are held at the 64-bit maximum.
// Decimal: thousands separators and control characters are ignored; an optional sign, digits,
// one decimal separator and an exponent are read to the nearest long double, so integers beyond
// 64 bits are read too and a bare "." or "-." (a number being typed) reads as 0.
// A text that is no number reads as 0 and clears *ok when given.
long double TextToValue(const QString &text, TNumberType type, bool validMinus,
                        const NumberSeparators &sep, bool *ok = nullptr);

// x with at most 15 significant digits, in scientific form (mantissa, "E", sign, exponent) below
// 1E-5 and from 1E15 on, plainly otherwise; "NAN", "INF", "-INF" for the non-finite.
QString FloatToGeneralText(long double x, const NumberSeparators &sep);

// x with at most 15 significant digits, never with an exponent: 1.5E-7 is 0.00000015, 1.5E20 is
// 15 followed by 19 zeros. Zero (also negative zero) is "0".
QString FloatToPlainText(long double x, const NumberSeparators &sep);

// Drops the decimals of a decimal text beyond `figure`, digit by digit on the magnitude:
// rmDown cuts toward zero, rmRound rounds halves away from zero, rmUp rounds away from zero.
// A carry runs into the integer part (of any length) and keeps its sign: -3.96 to one decimal
// with rmRound is -4.0. Thousands separators and control characters are removed first. Texts
// with no more decimals than `figure`, or figure < 0, come back otherwise unchanged: no zeros
// are added.
QString RoundToFigure(const QString &text, int figure, TRoundMode mode,
                      const NumberSeparators &sep);

// Rewrites the integer part (all before the decimal separator) with thousands separators where
// they belong now (wherever it had them before) and no leading zeros, keeping a sign in front even
// where the number is zero (-0.5 stays -0.5) and the rest of the text as it is. An integer part
// without digits, or with anything but one leading sign and digits, is left alone.
QString GroupThousands(const QString &text, const NumberSeparators &sep);

// x rounded to a whole number by `mode`, exactly (no 15-digit detour), so that every 64-bit
// integer survives. Non-finite values give 0.
long double RoundToInteger(long double x, TRoundMode mode);
// A whole number held within the 64-bit or 32-bit range.
std::int64_t HoldInt64(long double whole);
std::int32_t HoldInt32(long double whole);

// Hexadecimal digits in capitals, at least `figure` of them (at least one).
QString HexDigits(std::uint64_t v, int figure);

// The text the edit shows for `value`, and the number that text reads as:
// limits first, then hexadecimal (signed magnitude with validMinus, 32-bit two's complement
// without) or decimal (rounded to `figure`, grouped with `comma`, padded or cut to `figure`
// decimals with `fixed`, a "+" kept when `currentText` began with one, a trailing decimal
// separator dropped). A value that reads as 0 shows as an empty text when zeroVisible is off.
// A rounded result that is all zeros drops its "-" (-0.04 to one decimal shows 0.0), and a value
// that is not finite after the limits shows as 0.
FormattedNumber FormatNumber(long double value, const QString &currentText,
                             const NumberFormatSettings &s);
