#include "controls/NumberEdit.h"
#include "controls/NumberFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

namespace {

const NumberSeparators Dot; // "." decimal, "," thousands
// The swapped pair shows that a function uses the separators it is given: a fixed "." would read
// 1.234,5 wrongly.
const NumberSeparators CommaDecimal = {QLatin1Char(','), QLatin1Char('.')};

QLocale german() {
  return QLocale(QLocale::German, QLocale::Germany);
}

// An edit in the "C" locale, so that tests never depend on the machine's separators.
struct Edit : TNumberEdit {
  Edit() { setLocale(QLocale::c()); }
};

} // namespace

// Digit-wise rounding of texts: the three modes, carries into an integer part of any width,
// and texts that are left alone.
TEST(NumberFormat, RoundToFigure) {
  // `figure` is the number of decimals to keep. A negative one switches rounding off, so 2.57
  // stays as it is even with rmUp.
  struct Case {
    const char *in;
    int figure;
    TRoundMode mode;
    const char *out;
  };
  // rmDown cuts, rmRound looks at the first dropped digit alone, and rmUp steps away from zero
  // once a dropped digit is not 0. So 2.249 gives 2.2: the 4 decides, and the 9 does not first
  // lift it to 5. With 9.96 the 6 carries through both nines and the integer part grows to 10.0.
  // The row of many nines is too large for a 64-bit integer, so the carry has to work on
  // characters.
  const Case cases[] = {
      {"2.25", 1, rmDown, "2.2"},
      {"2.25", 1, rmRound, "2.3"},
      {"2.249", 1, rmRound, "2.2"},
      {"2.21", 1, rmUp, "2.3"},
      {"2.2000", 1, rmUp, "2.2"},   // dropped zeros carry nothing
      {"-2.29", 1, rmDown, "-2.2"}, // toward zero
      {"-2.21", 1, rmUp, "-2.3"},   // away from zero
      {"-3.96", 1, rmRound, "-4.0"},
      {"9.96", 1, rmRound, "10.0"},
      {"-0.5", 0, rmRound, "-1"},
      {"0.4", 0, rmUp, "1"},
      {".96", 1, rmRound, "1.0"},
      {"-.96", 1, rmRound, "-1.0"},
      {"99999999999999999999.95", 1, rmRound, "100000000000000000000.0"},
      {"1,234.56", 1, rmDown, "1234.5"}, // thousands separators go first
      {"2.5", 3, rmRound, "2.5"},        // fewer decimals stay fewer
      {"2.57", -1, rmUp, "2.57"},
      {"12", 0, rmUp, "12"},
      {"5.", 0, rmUp, "5."}, // no digit behind the point: untouched
  };
  for (const Case &c : cases)
    EXPECT_EQ(RoundToFigure(QString::fromLatin1(c.in), c.figure, c.mode, Dot),
              QString::fromLatin1(c.out))
        << c.in << " to " << c.figure << " mode " << c.mode;
  // The "." is removed as a thousands separator, then 1234,96 rounds up through the 9 to 1235,0.
  EXPECT_EQ(RoundToFigure(QStringLiteral("1.234,96"), 1, rmRound, CommaDecimal),
            QStringLiteral("1235,0"));
}

TEST(NumberFormat, FloatToText) {
  struct Case {
    long double x;
    const char *plain;
    const char *general;
  };
  // Both forms round to 15 significant digits first: 123456789012345678 becomes 123456789012346
  // followed by three zeros. They differ in when an exponent appears: the plain form has none,
  // while the general form writes 1e-5 in full but 1.5e-7 with an exponent. Negative zero loses
  // its sign in both.
  const Case cases[] = {
      {1.5e-7L, "0.00000015", "1.5E-7"},
      {-1.5e-7L, "-0.00000015", "-1.5E-7"},
      {1e-5L, "0.00001", "0.00001"},
      {1.5e20L, "150000000000000000000", "1.5E+20"},
      {0.1L + 0.2L, "0.3", "0.3"}, // 15 significant digits hide the binary noise
      {123456789012345678.0L, "123456789012346000", "1.23456789012346E+17"},
      {-2.5L, "-2.5", "-2.5"},
      {-0.0L, "0", "0"},
      {3, "3", "3"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(FloatToPlainText(c.x, Dot), QString::fromLatin1(c.plain));
    EXPECT_EQ(FloatToGeneralText(c.x, Dot), QString::fromLatin1(c.general));
  }
  EXPECT_EQ(FloatToPlainText(-2.5L, CommaDecimal), QStringLiteral("-2,5"));
  EXPECT_EQ(FloatToPlainText(std::numeric_limits<long double>::quiet_NaN(), Dot),
            QStringLiteral("NAN"));
}

TEST(NumberFormat, TextToValue) {
  struct Case {
    const char *text;
    TNumberType type;
    bool validMinus;
    long double value;
    bool ok;
  };
  // A lone sign or point counts as an entry not yet finished and reads as 0 with ok true;
  // malformed text reads as 0 too, so only ok tells the two apart. Hexadecimal without validMinus
  // is a 32-bit pattern: FFFFFFFF is -1, and the longer 123456789 is held at 2147483647. With
  // validMinus the sign is written out, so FFFFFFFF is 4294967295 and the range reaches down to
  // -2^63.
  const Case cases[] = {
      {"", ntDecimal, false, 0, true},
      {"-", ntDecimal, false, 0, true},
      {"+", ntHex, false, 0, true},
      {".", ntDecimal, false, 0, true},
      {"-.", ntDecimal, false, 0, true},
      {"5.", ntDecimal, false, 5, true},
      {"-.25", ntDecimal, false, -0.25L, true},
      {"+12", ntDecimal, false, 12, true},
      {"1,234,567.5", ntDecimal, false, 1234567.5L, true},
      {"12\t3", ntDecimal, false, 123, true},
      {"12345678901234567890", ntDecimal, false, 12345678901234567890.0L, true},
      {"1.5E+20", ntDecimal, false, 1.5e20L, true},
      {"1.2.3", ntDecimal, false, 0, false},
      {"abc", ntDecimal, false, 0, false},
      {"FF", ntHex, false, 255, true},
      {"ff", ntHex, false, 255, true},
      {"FFFFFFFF", ntHex, false, -1, true},
      {"123456789", ntHex, false, 2147483647, true},
      {"-FF", ntHex, true, -255, true},
      {"FFFFFFFF", ntHex, true, 4294967295.0L, true},
      {"-8000000000000000", ntHex, true, -9223372036854775808.0L, true},
      {"-FF", ntHex, false, 0, false},
      {"0x1", ntHex, false, 0, false},
  };
  for (const Case &c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves ok unwritten fails the
    // check.
    bool ok = !c.ok;
    EXPECT_EQ(TextToValue(QString::fromLatin1(c.text), c.type, c.validMinus, Dot, &ok), c.value)
        << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  EXPECT_EQ(TextToValue(QStringLiteral("1.234,5"), ntDecimal, false, CommaDecimal), 1234.5L);
}

TEST(NumberFormat, GroupThousands) {
  // Old separators are taken out before new ones are set, so the misplaced one in 1,2345 ends up
  // as 12,345. Leading zeros go as well, decimals are not grouped, and text that is no number,
  // such as 12a4, comes back unchanged.
  const std::pair<const char *, const char *> cases[] = {{"1234567.5", "1,234,567.5"},
                                                         {"-0.5", "-0.5"},
                                                         {"+1234", "+1,234"},
                                                         {"1,2345", "12,345"},
                                                         {"0012", "12"},
                                                         {"999", "999"},
                                                         {".5", ".5"},
                                                         {"-", "-"},
                                                         {"12a4", "12a4"},
                                                         {"-1234.5678", "-1,234.5678"}};
  for (const auto &[in, out] : cases)
    EXPECT_EQ(GroupThousands(QString::fromLatin1(in), Dot), QString::fromLatin1(out)) << in;
  EXPECT_EQ(GroupThousands(QStringLiteral("1234567,25"), CommaDecimal),
            QStringLiteral("1.234.567,25"));
}

// What the edit shows for a value written by code, and that Value then equals the shown number.
TEST(NumberEdit, FormatsWrittenValues) {
  // The members behind `held` have defaults, so a row names options only up to the last one it
  // changes. A new member belongs at the end, or the existing rows would shift.
  struct Case {
    long double value;
    const char *shown;
    double held; // the number the shown text stands for, which the edit then holds
    int figure = -1;
    bool fixed = false;
    TRoundMode round = rmDown;
    bool comma = false;
    TNumberType type = ntDecimal;
    bool validMinus = false;
    bool limit = false;
    bool zeroVisible = true;
    bool germanLocale = false;
  };
  // The rows show the order of the steps. Limits apply before formatting: 12 becomes 10 and then
  // 10.0. Rounding comes before grouping: 999.95 becomes 1000.0 and then 1,000.0. Whether a zero
  // is hidden is decided on the rounded number, so 0.04 with one decimal shows nothing. In
  // hexadecimal the figure is the least number of digits, 255 giving 00FF with 4, and without
  // ValidMinus 5e9 stops at 7FFFFFFF.
  const Case cases[] = {
      {0, "0.0", 0, 1, true},
      {12, "12.0", 12, 1, true},
      {2.25L, "2.2", 2.2, 1, true, rmDown},
      {2.25L, "2.3", 2.3, 1, true, rmRound},
      {2.21L, "2.3", 2.3, 1, true, rmUp},
      {-3.96L, "-4.0", -4, 1, true, rmRound},
      {1.005L, "1.01", 1.01, 2, false, rmRound}, // the shown digits round, not the binary value
      {1.5L, "1.50", 1.5, 2, true},
      {3, "3.00", 3, 2, true},
      {2.7L, "2", 2, 0, true},
      {2.7L, "3", 3, 0, false, rmRound},
      {-0.04L, "0.0", 0, 1, true}, // no "-0.0"
      {0.1L + 0.2L - 0.3L, "0.0", 0, 1, true},
      {2.5L, "2.5", 2.5},
      {3, "3", 3},
      {1e-5L, "0.00001", 1e-5},
      {1.5e20L, "150000000000000000000", 1.5e20},
      {1234567.5L, "1,234,567.5", 1234567.5, -1, false, rmDown, true},
      {-0.5L, "-0.5", -0.5, -1, false, rmDown, true},
      {999.95L, "1,000.0", 1000, 1, true, rmRound, true},
      {12345678901234.0L, "12,345,678,901,234", 12345678901234.0, -1, false, rmDown, true},
      {12, "10.0", 10, 1, true, rmDown, false, ntDecimal, false, true},
      {-10.1L, "-10.0", -10, 1, true, rmDown, false, ntDecimal, false, true},
      {0, "", 0, -1, false, rmDown, false, ntDecimal, false, false, false},
      {0.04L, "", 0, 1, true, rmDown, false, ntDecimal, false, false, false},
      {255, "00FF", 255, 4, false, rmDown, false, ntHex},
      {0, "0", 0, -1, false, rmDown, false, ntHex},
      {-1, "FFFFFFFF", -1, -1, false, rmDown, false, ntHex},
      {5e9L, "7FFFFFFF", 2147483647, -1, false, rmDown, false, ntHex},
      {2.7L, "2", 2, -1, false, rmDown, false, ntHex},
      {2.5L, "3", 3, -1, false, rmRound, false, ntHex},
      {-255, "-FF", -255, 1, false, rmDown, false, ntHex, true},
      {1311768467463790320.0L, "123456789ABCDEF0", 1311768467463790320.0, -1, false, rmDown, false,
       ntHex, true},
      {1234567.25L, "1.234.567,2", 1234567.2, 1, false, rmDown, true, ntDecimal, false, false, true,
       true},
      {2.25L, "2,3", 2.3, 1, true, rmRound, false, ntDecimal, false, false, true, true},
  };
  for (const Case &c : cases) {
    Edit e;
    if (c.germanLocale)
      e.setLocale(german());
    e.setNumberType(c.type);
    e.setValidMinus(c.validMinus);
    e.setComma(c.comma);
    e.setFigure(c.figure);
    e.setFixed(c.fixed);
    e.setRoundMode(c.round);
    e.setLimit(c.limit);
    e.setMax(10);
    e.setMin(-10);
    e.setZeroVisible(c.zeroVisible);
    // Written after the options, so that a single write passes through all of them.
    e.setValue(c.value);
    EXPECT_EQ(e.text(), QString::fromLatin1(c.shown)) << "value " << c.value;
    // Compared as double because `held` is one; the edit's long double could differ from it in the
    // last bits.
    EXPECT_DOUBLE_EQ(double(e.Value()), c.held) << c.shown;
    // The value taken over from the text must format to that same text again, or a later reformat
    // would change what is shown.
    EXPECT_EQ(e.FormattedText(), e.text()) << c.shown;
  }
}

TEST(NumberEdit, Defaults) {
  // The plain type is used here, without the fixed locale; a bare "0" has no separator that could
  // vary.
  TNumberEdit e;
  EXPECT_EQ(e.text(), QStringLiteral("0"));
  EXPECT_EQ(e.Value(), 0);
  EXPECT_EQ(e.Figure(), -1);
  EXPECT_FALSE(e.Fixed());
  EXPECT_FALSE(e.Comma());
  EXPECT_FALSE(e.Limit());
  EXPECT_EQ(e.LimitOptions(), TLimitOptions(loMax) | loMin);
  EXPECT_EQ(e.NumberType(), ntDecimal);
  EXPECT_EQ(e.RoundMode(), rmDown);
  EXPECT_TRUE(e.ZeroVisible());
  EXPECT_TRUE(e.AutoSelect());
  EXPECT_EQ(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(NumberEdit, LimitWrites) {
  Edit e;
  e.setLimit(true);
  e.setMax(10); // the order of a stored form: Max before Min
  e.setMin(-10);
  EXPECT_EQ(e.Min(), -10);
  EXPECT_EQ(e.Max(), 10);
  e.setValue(7);
  // The lower limit is still -10, so only the value moves, from 7 to 5.
  e.setMax(5);
  EXPECT_EQ(e.text(), QStringLiteral("5"));
  // 8 lies above the present Max of 5. Max follows, so the range is never inverted, and the value
  // 5 is then lifted to 8.
  e.setMin(8); // raises Max with it, and the value to the new minimum
  EXPECT_EQ(e.Max(), 8);
  EXPECT_EQ(e.Value(), 8);
  e.setMax(-20); // lowers Min with it
  EXPECT_EQ(e.Min(), -20);
  EXPECT_EQ(e.text(), QStringLiteral("-20"));

  // With only the upper limit, a value under Min is left where it is by a Max write.
  Edit upper;
  upper.setMax(10);
  upper.setLimitOptions(loMax);
  upper.setLimit(true);
  upper.setMin(0);
  // Min is 0, but only loMax is set, so -5 is kept.
  upper.setValue(-5);
  EXPECT_EQ(upper.Value(), -5);
  upper.setMax(20);
  EXPECT_EQ(upper.text(), QStringLiteral("-5"));
  upper.setValue(25);
  EXPECT_EQ(upper.text(), QStringLiteral("20"));

  // Changing the options with the limits on applies them at once.
  Edit opts;
  opts.setLimit(true);
  opts.setMax(10);
  opts.setLimitOptions(loMin);
  // 20 is above Max, yet stays while only the lower limit is active.
  opts.setValue(20);
  EXPECT_EQ(opts.text(), QStringLiteral("20"));
  opts.setLimitOptions(loMax);
  EXPECT_EQ(opts.text(), QStringLiteral("10"));

  // Turning the limits on clamps at once; a write while off is free.
  Edit off;
  // Limits are still off, so 9 may later stand above this Max.
  off.setMax(3);
  off.setValue(9);
  EXPECT_EQ(off.text(), QStringLiteral("9"));
  off.setLimit(true);
  EXPECT_EQ(off.text(), QStringLiteral("3"));
  EXPECT_EQ(off.Value(), 3);
}

// A value that is no number never reaches the text: limits catch it first, else it shows as 0.
TEST(NumberEdit, NotFiniteValues) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  Edit e;
  e.setValue(nan);
  EXPECT_EQ(e.text(), QStringLiteral("0"));
  EXPECT_EQ(e.Value(), 0);
  // Without limits an infinity shows as 0, just as NaN does.
  e.setValue(-inf);
  EXPECT_EQ(e.text(), QStringLiteral("0"));
  e.setMax(nan); // ignored
  EXPECT_EQ(e.Max(), 0);
  e.setLimit(true);
  e.setMax(10);
  e.setMin(-10);
  e.setValue(inf);
  EXPECT_EQ(e.text(), QStringLiteral("10"));
  // With limits on, NaN ends at Min, while positive infinity ended at Max.
  e.setValue(nan);
  EXPECT_EQ(e.text(), QStringLiteral("-10"));
}

TEST(NumberEdit, ChangeNotification) {
  Edit e;
  QSignalSpy changes(&e, &TNumberEdit::OnChange);
  e.setValue(12);
  EXPECT_EQ(changes.count(), 1);
  e.setValue(12); // the same text: nothing changed
  EXPECT_EQ(changes.count(), 1);
  // The held 12 has no group to separate, so the next count comes from setValue alone.
  e.setComma(true); // a regrouping write is not read back
  e.setValue(1234);
  EXPECT_EQ(changes.count(), 2);
  // The text changes from 1,234 to 1234 without a signal: a listener on OnChange is not told about
  // pure reformatting.
  e.setComma(false);
  EXPECT_EQ(e.text(), QStringLiteral("1234"));
  EXPECT_EQ(changes.count(), 2);
}

TEST(NumberEdit, PropertyWrites) {
  Edit e;
  e.setValue(255);
  e.setFigure(2);
  e.setFixed(true);
  EXPECT_EQ(e.text(), QStringLiteral("255.00"));
  // Needed before the later steps: with Fixed still on, the return to decimal would pad zeros
  // behind the point.
  e.setFixed(false);
  e.setNumberType(ntHex);
  EXPECT_EQ(e.text(), QStringLiteral("FF"));
  EXPECT_EQ(e.Value(), 255);
  // In hexadecimal the same property sets the least number of digits, so FF is filled up to 00FF.
  e.setFigure(4);
  EXPECT_EQ(e.text(), QStringLiteral("00FF"));
  // Figure is still 4, but without Fixed it only caps the decimals, so 255 gets none.
  e.setNumberType(ntDecimal);
  EXPECT_EQ(e.text(), QStringLiteral("255"));

  // A negative value keeps its sign through the hexadecimal display with ValidMinus.
  e.setFigure(-1);
  e.setValue(-5);
  e.setValidMinus(true);
  e.setNumberType(ntHex);
  EXPECT_EQ(e.text(), QStringLiteral("-5"));
  EXPECT_EQ(e.Value(), -5);
  EXPECT_EQ(e.AsText(), QStringLiteral("-5"));
  // Only the notation changes: FFFFFFFB is 2^32 - 5, the 32-bit pattern of -5, and the value stays
  // -5.
  e.setValidMinus(false);
  EXPECT_EQ(e.text(), QStringLiteral("FFFFFFFB"));
  EXPECT_EQ(e.Value(), -5);
  EXPECT_EQ(e.AsText(), QStringLiteral("FFFFFFFB"));

  Edit z;
  z.setZeroVisible(false);
  EXPECT_EQ(z.text(), QString());
  EXPECT_EQ(z.Value(), 0);
  z.setZeroVisible(true);
  EXPECT_EQ(z.text(), QStringLiteral("0"));
}

TEST(NumberEdit, Readers) {
  Edit e;
  // No figure is set, so the value keeps its decimals and the integer readers round by themselves:
  // rmDown goes toward zero to -2, rmRound to -3.
  e.setValue(-2.7L);
  EXPECT_EQ(e.AsInt64(), -2);
  e.setRoundMode(rmRound);
  EXPECT_EQ(e.AsInt64(), -3);
  // Far beyond both integer types: each reader stops at its own largest value instead of wrapping
  // around.
  e.setValue(1e30L);
  EXPECT_EQ(e.AsInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(e.IntValue(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(e.AsText(), QStringLiteral("1E+30"));
  e.setAsInteger(-42);
  EXPECT_EQ(e.text(), QStringLiteral("-42"));
  // The number has 16 digits. The text keeps 15 and fills up with a 0, and the value is taken from
  // that text, so the final 3 is lost.
  e.setAsInt64(9007199254740993LL);
  EXPECT_EQ(e.AsInt64(), 9007199254740990LL); // shown with 15 significant digits
}

TEST(NumberEdit, KeptPlus) {
  Edit e;
  e.setValue(5);
  // Moves the caret to the end without selecting; a selection from the start would be replaced by
  // the sign.
  e.end(false);
  QTest::keyClick(&e, '+');
  EXPECT_EQ(e.text(), QStringLiteral("+5"));
  // The typed plus survives reformatting while the value stays positive; the write of -3 below
  // replaces it.
  e.setFigure(1);
  e.setFixed(true);
  EXPECT_EQ(e.text(), QStringLiteral("+5.0"));
  e.setValue(-3);
  EXPECT_EQ(e.text(), QStringLiteral("-3.0"));
}

// Typed "+" and "-" set the sign in front and move the caret with the text.
TEST(NumberEdit, SignKeys) {
  Edit e;
  e.setValue(12);
  e.end(false);
  QTest::keyClick(&e, '-');
  EXPECT_EQ(e.text(), QStringLiteral("-12"));
  EXPECT_EQ(e.cursorPosition(), 3);
  EXPECT_EQ(e.Value(), -12);
  // The same sign typed again takes it away, and the caret moves back with the text from 3 to 2.
  QTest::keyClick(&e, '-');
  EXPECT_EQ(e.text(), QStringLiteral("12"));
  EXPECT_EQ(e.cursorPosition(), 2);
  EXPECT_EQ(e.Value(), 12);

  // The caret stands between 1 and 2 and stays between them: position 2 while a sign is in front,
  // 1 once it is gone.
  e.setCursorPosition(1);
  QTest::keyClick(&e, '-');
  QTest::keyClick(&e, '+'); // swaps the sign, caret stays
  EXPECT_EQ(e.text(), QStringLiteral("+12"));
  EXPECT_EQ(e.cursorPosition(), 2);
  QTest::keyClick(&e, '+');
  EXPECT_EQ(e.text(), QStringLiteral("12"));
  EXPECT_EQ(e.cursorPosition(), 1);

  e.setCursorPosition(0);
  QTest::keyClick(&e, '+');
  QTest::keyClick(&e, '+'); // removing from the start never puts the caret before it
  EXPECT_EQ(e.text(), QStringLiteral("12"));

  e.selectAll(); // a selection from the start goes first
  QTest::keyClick(&e, '-');
  EXPECT_EQ(e.text(), QStringLiteral("-"));
  EXPECT_EQ(e.Value(), 0);
  QTest::keyClicks(&e, "7");
  EXPECT_EQ(e.text(), QStringLiteral("-7"));
  EXPECT_EQ(e.Value(), -7);
}

TEST(NumberEdit, RefusedKeys) {
  Edit e;
  // A new edit shows 0; it is emptied so that the text holds only what is typed.
  e.setText(QString());
  // Letters, the space and the thousands separator are dropped, "e" included, so no exponent can
  // be typed. The first point is taken, the second refused: 123.45.
  QTest::keyClicks(&e, "1a2,b 3e.4.5x");
  EXPECT_EQ(e.text(), QStringLiteral("123.45"));
  EXPECT_EQ(e.Value(), 123.45L);
  QTest::keyClick(&e, Qt::Key_Backspace);
  EXPECT_EQ(e.text(), QStringLiteral("123.4"));

  // In another locale the decimal key is its separator.
  Edit g;
  g.setLocale(german());
  g.setText(QString());
  // Here "." is the thousands separator and is refused like any other character, while "," starts
  // the decimals.
  QTest::keyClicks(&g, "1.2,5");
  EXPECT_EQ(g.text(), QStringLiteral("12,5"));
  EXPECT_EQ(g.Value(), 12.5L);

  // A read-only edit takes no key, not even a sign.
  Edit r;
  r.setValue(4);
  r.setReadOnly(true);
  QTest::keyClicks(&r, "-9");
  EXPECT_EQ(r.text(), QStringLiteral("4"));
}

TEST(NumberEdit, HexKeys) {
  Edit e;
  e.setNumberType(ntHex);
  e.setText(QString());
  // G is no hexadecimal digit, a minus needs ValidMinus, and plus and point are refused as well.
  // Typed letters keep their case, so the text is 1aF.
  QTest::keyClicks(&e, "1aG-F+.");
  EXPECT_EQ(e.text(), QStringLiteral("1aF"));
  EXPECT_EQ(e.Value(), 0x1AF);

  // Between here and the check below the text is also rewritten in capitals, 1aF becoming 1AF.
  e.setValidMinus(true);
  e.end(false);
  QTest::keyClick(&e, '-');
  EXPECT_EQ(e.text(), QStringLiteral("-1AF"));
  EXPECT_EQ(e.Value(), -0x1AF);
  QTest::keyClick(&e, '+'); // allowed only behind a "-", which it takes away
  EXPECT_EQ(e.text(), QStringLiteral("1AF"));
  QTest::keyClick(&e, '+');
  EXPECT_EQ(e.text(), QStringLiteral("1AF"));
}

TEST(NumberEdit, MaxIntLength) {
  Edit e;
  e.setMaxIntLength(3);
  e.setComma(true);
  e.setText(QString());
  QTest::keyClicks(&e, "12345"); // the fourth digit is refused
  EXPECT_EQ(e.text(), QStringLiteral("123"));
  QTest::keyClicks(&e, ".45"); // decimals are not limited
  EXPECT_EQ(e.text(), QStringLiteral("123.45"));
  // The integer part already has its three digits, so a fourth is refused in front as well.
  e.setCursorPosition(0);
  QTest::keyClick(&e, '9');
  EXPECT_EQ(e.text(), QStringLiteral("123.45"));
  QTest::keyClick(&e, '-'); // signs are not digits
  EXPECT_EQ(e.text(), QStringLiteral("-123.45"));
  e.setSelection(1, 1); // typing over a digit keeps the count
  QTest::keyClick(&e, '9');
  EXPECT_EQ(e.text(), QStringLiteral("-923.45"));
  e.setSelection(0, 1); // a lone sign is no digit to replace
  QTest::keyClick(&e, '8');
  EXPECT_EQ(e.text(), QStringLiteral("-923.45"));
  // Position 4 of -923.45 is the point. Replacing it with 8 would join both parts to 923845, six
  // integer digits where three are allowed.
  e.setSelection(4, 1); // nor is the lone separator
  QTest::keyClick(&e, '8');
  EXPECT_EQ(e.text(), QStringLiteral("-923.45"));

  // Thousands separators do not count.
  Edit w;
  w.setMaxIntLength(4);
  w.setComma(true);
  w.setText(QString());
  // Four digits are taken and shown as five characters, so the limit cannot be a plain text
  // length.
  QTest::keyClicks(&w, "123456");
  EXPECT_EQ(w.text(), QStringLiteral("1,234"));
}

// Typing with Comma regroups the integer part and keeps the caret beside the typed digit.
TEST(NumberEdit, RegroupsWhileTyping) {
  Edit e;
  e.setComma(true);
  e.setText(QString());
  QTest::keyClicks(&e, "1234567");
  EXPECT_EQ(e.text(), QStringLiteral("1,234,567"));
  // Seven digits and two separators put the caret at 9, behind the last digit.
  EXPECT_EQ(e.cursorPosition(), 9);
  EXPECT_EQ(e.Value(), 1234567);
  // Takes the 7 away; the remaining six digits need one separator, so the caret goes from 9 to 7.
  QTest::keyClick(&e, Qt::Key_Backspace);
  EXPECT_EQ(e.text(), QStringLiteral("123,456"));
  EXPECT_EQ(e.cursorPosition(), 7);
  // Between 1 and 23,456: the 9 makes 1923,456, which regroups to 1,923,456. The new separator
  // pushes the caret on to 3, still right behind the 9.
  e.setCursorPosition(1);
  QTest::keyClick(&e, '9');
  EXPECT_EQ(e.text(), QStringLiteral("1,923,456"));
  EXPECT_EQ(e.cursorPosition(), 3);
  EXPECT_EQ(e.Value(), 1923456);

  Edit figure; // the value follows the rounded text while the text keeps every digit
  figure.setFigure(1);
  figure.setRoundMode(rmRound);
  figure.setText(QString());
  QTest::keyClicks(&figure, "2.25");
  EXPECT_EQ(figure.text(), QStringLiteral("2.25"));
  EXPECT_EQ(figure.Value(), 2.3L);
}

TEST(NumberEdit, TypingHeldWithinLimits) {
  Edit e;
  e.setLimit(true);
  e.setMax(10);
  e.setMin(2);
  QSignalSpy changes(&e, &TNumberEdit::OnChange);
  // The edit shows 2, raised by setMin; selecting it lets the first key replace it.
  e.selectAll();
  QTest::keyClicks(&e, "15");
  EXPECT_EQ(e.text(), QStringLiteral("15"));
  // The text may leave the range while typing, only the value is held: 15 counts as 10, and the
  // empty text, otherwise 0, counts as 2. Correcting the text at once would stop a user on the way
  // to a longer number.
  EXPECT_EQ(e.Value(), 10);
  QTest::keyClick(&e, Qt::Key_Backspace);
  QTest::keyClick(&e, Qt::Key_Backspace);
  EXPECT_EQ(e.text(), QString());
  EXPECT_EQ(e.Value(), 2);
  // Two digits and two deletions: each change of the text signals once, whether or not the held
  // value moves.
  EXPECT_EQ(changes.count(), 4);
}

// Pastes through the real clipboard and Ctrl+V, so the edit's own key handling is part of the
// test. The clipboard is shared by the whole process, so each test fills or clears it before
// pasting.
class Paste : public ::testing::Test {
protected:
  void paste(TNumberEdit &e, const QString &clip) {
    QGuiApplication::clipboard()->setText(clip);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(Paste, FiltersCharacters) {
  Edit e;
  e.setText(QString());
  // The filter works character by character: letters go and the second point goes, but the digits
  // behind it stay, giving 12.34.
  paste(e, QStringLiteral("a1b2.3.4"));
  EXPECT_EQ(e.text(), QStringLiteral("12.34"));
  EXPECT_EQ(e.Value(), 12.34L);
  EXPECT_EQ(e.cursorPosition(), 5);

  e.setText(QString());
  // The comma is dropped, not read as a decimal, and a minus behind digits is no sign, so -15
  // remains.
  paste(e, QStringLiteral("-1,5-"));
  EXPECT_EQ(e.text(), QStringLiteral("-15"));

  e.setText(QStringLiteral("7"));
  e.setCursorPosition(0);
  paste(e, QStringLiteral("-2")); // a sign only at the start of a signless text
  EXPECT_EQ(e.text(), QStringLiteral("-27"));
  // Right behind the sign: digits may be inserted here, but a second sign may not, so +3 adds only
  // the 3.
  e.setCursorPosition(1);
  paste(e, QStringLiteral("+3"));
  EXPECT_EQ(e.text(), QStringLiteral("-327"));
  e.setCursorPosition(0);
  paste(e, QStringLiteral("5")); // nothing lands before a sign
  EXPECT_EQ(e.text(), QStringLiteral("-327"));

  // Selects 32 in -327; the pasted point is accepted because the text has none yet.
  e.setSelection(1, 2); // the selection is replaced
  paste(e, QStringLiteral("4.5"));
  EXPECT_EQ(e.text(), QStringLiteral("-4.57"));

  Edit hex;
  hex.setNumberType(ntHex);
  hex.setValidMinus(true);
  hex.setText(QString());
  // The x, the g, the point and here the sign too are left out. The case of the letters stays as
  // pasted.
  paste(hex, QStringLiteral("-0xfFg.1"));
  EXPECT_EQ(hex.text(), QStringLiteral("0fF1"));
  EXPECT_EQ(hex.Value(), 0xFF1);
}

TEST_F(Paste, RefusedWhereNothingMayChange) {
  Edit r;
  r.setValue(4);
  r.setReadOnly(true);
  paste(r, QStringLiteral("99"));
  EXPECT_EQ(r.text(), QStringLiteral("4"));

  Edit e;
  e.setValue(4);
  e.end(false);
  // An empty clipboard must leave the text as it is, not clear it.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e.text(), QStringLiteral("4"));
}

TEST_F(Paste, ContextMenuPasteIsFiltered) {
  QWidget window;
  // Adding the edit to the layout makes it a child of the window, which deletes it at the end of
  // the test.
  auto *e = new Edit;
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(e);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  e->setText(QString());
  QGuiApplication::clipboard()->setText(QStringLiteral("x9.8.7"));
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(e, &menuEvent);
  // The menu is open but does not block, so it can be looked up as the active popup.
  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction *pasteAction = nullptr;
  // Found by Qt's own translated caption. Only the start is compared, because the shortcut may
  // follow it in the text.
  for (QAction *action : menu->actions())
    if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
      pasteAction = action;
  ASSERT_NE(pasteAction, nullptr);
  pasteAction->trigger();
  // Closed before the window goes, so that no popup stays active for later tests.
  menu->close();
  EXPECT_EQ(e->text(), QStringLiteral("9.87"));
}

// Entering selects the text; leaving reformats it without a change event and leaves the
// modified flag telling whether a key was typed.
TEST(NumberEdit, FocusEnterAndExit) {
  QWidget window;
  auto *e = new Edit;
  auto *other = new Edit;
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(e);
  layout->addWidget(other);
  e->setFigure(1);
  e->setFixed(true);
  e->setValue(3);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Puts the focus elsewhere first, so that the next setFocus is a real entry. The spies come
  // after this step and do not count it.
  other->setFocus(Qt::TabFocusReason);
  QSignalSpy changes(e, &TNumberEdit::OnChange);
  QSignalSpy enters(e, &TNumberEdit::OnEnter);
  QSignalSpy exits(e, &TNumberEdit::OnExit);

  e->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(e->selectedText(), QStringLiteral("3.0"));
  EXPECT_EQ(enters.count(), 1);
  // The selected 3.0 is replaced by the first key; four keys give four changes.
  QTest::keyClicks(e, "2.25");
  EXPECT_EQ(changes.count(), 4);
  // Leaving cuts 2.25 to 2.2 with rmDown. QLineEdit clears its modified flag when text is set from
  // code, so the edit has to restore it after this rewrite.
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(e->text(), QStringLiteral("2.2"));
  EXPECT_EQ(e->Value(), 2.2L);
  EXPECT_TRUE(e->isModified());
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(exits.count(), 1);

  // Without selection on entry the caret stands behind the three characters of 2.2.
  e->setAutoSelect(false);
  e->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(e->hasSelectedText());
  EXPECT_EQ(e->cursorPosition(), 3);
  QTest::keyClick(e, '-'); // a sign is no typed key
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(e->text(), QStringLiteral("-2.2"));
  EXPECT_FALSE(e->isModified());
}

TEST(NumberEdit, LocaleChangeReformats) {
  Edit e;
  e.setComma(true);
  e.setValue(1234.5L);
  EXPECT_EQ(e.text(), QStringLiteral("1,234.5"));
  // The held value is formatted anew; reading the old text with the new separators would take
  // 1,234.5 for another number.
  e.setLocale(german());
  EXPECT_EQ(e.text(), QStringLiteral("1.234,5"));
  EXPECT_EQ(e.Value(), 1234.5L);
}

// Full-width digits, signs and 「．」, typed as keys or committed by an input method, go in as
// their ASCII forms; other full-width characters are kept out as other letters are.
TEST(NumberEdit, FullWidthDigitsAndPointAreTyped) {
  const struct {
    const char *typed;
    const char *shown;
  } cases[] = {
      {"２１．２", "21.2"}, {"－３", "-3"}, {"１２ａ３", "123"}, {"７．．５", "7.5"},
  };
  for (const auto &c : cases) {
    for (const bool inputMethod : {false, true}) {
      Edit e;
      e.setValidMinus(true);
      e.setText(QString());
      e.show();
      e.setFocus();
      const QString typed = QString::fromUtf8(c.typed);
      if (inputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(&e, &commit);
      } else {
        for (const QChar ch : typed)
          QTest::sendKeyEvent(QTest::Click, &e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
      EXPECT_EQ(e.text(), QString::fromUtf8(c.shown)) << c.typed << (inputMethod ? " (IME)" : "");
    }
  }
}
