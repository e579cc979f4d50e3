/*
 * Turns a cell's number into the text its format code asks for. FormatXlsxNumber picks the section
 * of the code that fits the sign of the value, tokenize cuts that section into literals and format
 * pieces, and the pieces decide whether formatDate or formatNumber builds the text; general is the
 * fallback when no usable code applies. BuiltinXlsxFormat supplies the code for workbooks that
 * give a format by id alone. Nothing is kept between calls: the tokens of one section are handed
 * along by value or reference, and the era table is constant.
 */
#include "csv/XlsxNumberFormat.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace {

// The General format, also used for a value that formatDate cannot show as a date. The size of the
// number picks one of three forms, tried in this order: whole, exponent, plain decimal.
QString general(double v) {
  // Catches negative zero as well, and keeps zero out of the exponent test below, which would take
  // it for a very small number.
  if (v == 0)
    return QStringLiteral("0");
  const double a = std::fabs(v);
  // A whole number of up to 15 digits (all a double holds exactly) is shown whole, as a column
  // wide enough shows it: a customer or phone number kept as a number keeps its digits.
  if (a < 1e15 && v == std::floor(v))
    return QString::number(qint64(v));
  // Whole numbers below 1e15 have already returned, so the upper bound meets fractions from 1e11
  // and whole numbers from 1e15. 123456789012.5 becomes "1.23457E+11".
  if (a >= 1e11 || a < 1e-9) {
    // Exponent form with six significant digits, "1.23457E+12".
    QString s = QString::number(v, 'E', 5);
    const qsizetype e = s.indexOf(u'E');
    QString mant = s.left(e), exp = s.mid(e + 1);
    // The test for a point stops the trimming at the whole digit: "1.00000" shrinks to "1.", then
    // to "1", and goes no further.
    while (mant.contains(u'.') && (mant.endsWith(u'0') || mant.endsWith(u'.')))
      mant.chop(1);
    const QChar sign = exp[0];
    exp = exp.mid(1);
    // At least two exponent digits stay, so 1e15 reads "1E+15" and 1e-10 reads "1E-10".
    while (exp.size() > 2 && exp.startsWith(u'0'))
      exp.remove(0, 1);
    return mant + u'E' + sign + exp;
  }
  // Ten significant digits at most, trailing zeros dropped.
  const int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 0;
  // The decimals are what the whole digits leave of ten: 1234.5678 has four whole digits, so six
  // decimals give "1234.567800", trimmed below to "1234.5678". Eleven whole digits would make the
  // count negative, hence the lower bound of 0. Below 1 the ten count as decimal places, leading
  // zeros included.
  QString s = QString::number(v, 'f', std::max(0, 10 - intDigits));
  // Without the test for a point, a value rounded to a whole number such as "99999999990" would
  // lose its last zero.
  while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
    s.chop(1);
  return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// Splits a format into its sections at semicolons outside quotes and brackets.
QStringList sections(QStringView code) {
  // Quotes, backslashes and brackets stay in the pieces, because tokenize needs them to tell
  // literals from format letters.
  QStringList out;
  QString cur;
  bool quoted = false;
  int bracket = 0;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    // The escaped character is copied together with its backslash, so that `\;` does not split the
    // code and `\"` does not open a quoted text.
    if (c == u'\\' && !quoted && i + 1 < code.size()) {
      cur += c;
      cur += code[++i];
      continue;
    }
    if (c == u'"')
      quoted = !quoted;
    else if (!quoted && c == u'[')
      ++bracket;
    else if (!quoted && c == u']' && bracket > 0)
      --bracket;
    if (c == u';' && !quoted && bracket == 0) {
      out << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  // The last section has no semicolon after it and is added here, even when empty. The result
  // therefore has at least one entry, which lets FormatXlsxNumber take parts[0] unchecked; "0;-0;"
  // gives three, the last one empty.
  out << cur;
  return out;
}

// One piece of a section: a literal text or a format letter run.
struct Token {
  // A piece that is not literal has at least one character, and formatDate relies on that when it
  // reads text[0]. A literal may be empty.
  bool literal;
  QString text;
};

// Tokens of a section: quoted texts, escaped characters and other characters that are not
// format letters become literals; [..] (colours, locales, conditions) is dropped, except the
// elapsed-time [h] [m] [s], which read as their letters.
std::vector<Token> tokenize(QStringView s, bool &isDate) {
  // The order of the tests below matters: exponent and AM/PM are looked for before the date
  // letters, since E and A are date letters too. `isDate` becomes true as soon as one date or time
  // piece is found, and then the whole section is treated as a date.
  std::vector<Token> out;
  isDate = false;
  // Neighbouring literals are joined into one token, so "-" followed by a quoted text is a single
  // piece.
  auto lit = [&](QString t) {
    if (!out.empty() && out.back().literal)
      out.back().text += t;
    else
      out.push_back({true, std::move(t)});
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'"') {
      // A quote that is never closed takes the rest of the section as its text; setting i to the
      // size then ends the loop.
      const qsizetype end = s.indexOf(u'"', i + 1);
      lit(s.sliced(i + 1, (end < 0 ? s.size() : end) - i - 1).toString());
      i = end < 0 ? s.size() : end;
    } else if (c == u'\\' && i + 1 < s.size()) {
      lit(QString(s[++i]));
    } else if (c == u'_' && i + 1 < s.size()) {
      // The underscore asks for a gap as wide as the character after it. That character is skipped
      // and one space stands for the gap.
      ++i;
      lit(QStringLiteral(" "));
    } else if (c == u'*' && i + 1 < s.size()) {
      ++i; // a fill character: a cell's width is no concern here
    } else if (c == u'[') {
      const qsizetype end = s.indexOf(u']', i);
      const QString inner = s.sliced(i + 1, (end < 0 ? s.size() : end) - i - 1).toString().toLower();
      // The text in brackets must be one letter repeated, such as "h" or "mm". "[Red]" fails the
      // test and leaves nothing behind.
      if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's') &&
          inner.count(inner[0]) == inner.size()) {
        out.push_back({false, inner});
        isDate = true;
      }
      i = end < 0 ? s.size() : end;
    } else if (QStringLiteral("0#?.,%").contains(c)) {
      // Each placeholder becomes a token of its own, unlike date letters, because formatNumber
      // hands out digits one placeholder at a time.
      out.push_back({false, QString(c)});
    } else if ((c == u'E' || c == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')) {
      // The sign belongs to the token: formatNumber looks at it to decide whether a positive
      // exponent gets a plus. An "e" without a sign falls through to the date letters, where it
      // means the year of an era.
      out.push_back({false, s.sliced(i, 2).toString()});
      ++i;
    } else if (s.sliced(i).startsWith(QStringLiteral("AM/PM"), Qt::CaseInsensitive)) {
      out.push_back({false, QStringLiteral("AM/PM")});
      i += 4;
      isDate = true;
    } else if (QStringLiteral("yYmMdDhHsSgGeEaA").contains(c)) {
      // A run of one letter is one token in lower case, and its length carries the meaning: "m" is
      // 5, "mm" is 05, "mmm" is May.
      const QChar lower = c.toLower();
      qsizetype j = i;
      while (j < s.size() && s[j].toLower() == lower)
        ++j;
      out.push_back({false, s.sliced(i, j - i).toString().toLower()});
      isDate = true;
      i = j - 1;
    } else if (c == u'@') {
      // the text placeholder: a number shows without it
    } else {
      lit(QString(c));
    }
  }
  return out;
}

// One era: its first day, its name in two characters, and the letter used for the short form.
struct Era {
  QDate start;
  const char16_t *name;
  char16_t letter;
};

// Newest first. formatDate takes the first entry that starts on or before the date, so a new era
// has to go at the top.
const Era Eras[] = {
    {QDate(2019, 5, 1), u"令和", u'R'},  {QDate(1989, 1, 8), u"平成", u'H'},
    {QDate(1926, 12, 25), u"昭和", u'S'}, {QDate(1912, 7, 30), u"大正", u'T'},
    {QDate(1868, 10, 23), u"明治", u'M'},
};

// Padding fills up to two digits and never cuts, so a number with three digits comes out whole.
QString twoDigits(int n, bool pad) {
  return pad ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
}

// Builds the text of a date or time from the day number: whole days count dates, the fraction is
// the time of day. The value is first split into calendar parts, then the tokens are written from
// left to right. The test is phrased as a negation so that anything outside the range goes to
// general.
QString formatDate(double value, const std::vector<Token> &tokens, bool date1904) {
  // Beyond 9999-12-31 or before the first day a spreadsheet shows no date; the number is shown.
  if (!(value >= 0 && value < 2958466))
    return general(value);
  // The time is rounded to the nearest second, since a fraction of a day is seldom exact in a
  // double: 10:30:00 may be stored a hair below and would otherwise read 10:29:59.
  qint64 days = qint64(std::floor(value));
  qint64 secs = qint64(std::llround((value - double(days)) * 86400.0));
  // Rounding can reach a full day: 0.999999 gives 86400 seconds. Without the carry the hour would
  // read 24.
  if (secs >= 86400) {
    ++days;
    secs -= 86400;
  }
  // In the 1900 system day 1 is 1900-01-01 and day 59 is 1900-02-28, counted from 1899-12-31. From
  // day 61, which is 1900-03-01, the base is a day earlier to make up for the leap day that never
  // was. In the 1904 system day 0 is 1904-01-01.
  QDate date;
  if (date1904)
    date = QDate(1904, 1, 1).addDays(days);
  else if (days >= 61)
    date = QDate(1899, 12, 30).addDays(days); // the 1900 system counts a 29 February 1900
  else
    date = QDate(1899, 12, 31).addDays(days);
  const int hour = int(secs / 3600), minute = int(secs / 60 % 60), second = int(secs % 60);
  // The whole section is searched beforehand, because the hour is normally written before the
  // AM/PM that changes it to the 12-hour clock.
  bool ampm = false;
  for (const Token &t : tokens)
    ampm = ampm || t.text == QStringLiteral("AM/PM");
  const Era *era = nullptr;
  for (const Era &e : Eras)
    if (!era && date >= e.start)
      era = &e;
  QString out;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token &t = tokens[k];
    if (t.literal) {
      out += t.text;
      continue;
    }
    const QChar f = t.text[0];
    const qsizetype n = t.text.size();
    // One or two letters give two digits, 2024 as "24"; three or more give the full year.
    if (f == u'y') {
      out += n <= 2 ? twoDigits(date.year() % 100, true) : QString::number(date.year());
    } else if (f == u'm') {
      // A minute when it follows an hour or stands before seconds, else a month.
      bool minuteHere = false;
      // Looks back past literals to the nearest format piece. In "yyyy/m/d h:mm" the first m has y
      // before it and d after it, so it is a month; the second has h before it and is a minute.
      // The index counts down inside the condition because size_t cannot go below 0.
      for (size_t b = k; b-- > 0;) {
        if (tokens[b].literal)
          continue;
        minuteHere = tokens[b].text[0] == u'h';
        break;
      }
      // Skipped when the look back has already settled it. In "mm:ss" nothing stands before the m,
      // and the s after it makes it a minute.
      for (size_t a = k + 1; !minuteHere && a < tokens.size(); ++a) {
        if (tokens[a].literal)
          continue;
        minuteHere = tokens[a].text[0] == u's';
        break;
      }
      if (t.text.startsWith(u'[')) {
        out += QString::number(days * 1440 + secs / 60);
      } else if (minuteHere) {
        out += twoDigits(minute, n >= 2);
      } else if (n >= 3) {
        // The C locale gives English names, "May" or "January", whatever language the machine is
        // set to.
        out += QLocale::c().monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      } else {
        out += twoDigits(date.month(), n == 2);
      }
    } else if (f == u'd') {
      if (n >= 3)
        out += QLocale::c().dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
      else
        out += twoDigits(date.day(), n == 2);
    } else if (f == u'a') {
      // Starts with Monday because QDate::dayOfWeek counts Monday as 1 and Sunday as 7. "aaa"
      // gives 月, "aaaa" gives 月曜日.
      static const char16_t *const Week[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
      out += QString::fromUtf16(Week[date.dayOfWeek() - 1]);
      if (n >= 4)
        out += QStringLiteral("曜日");
    } else if (f == u'h') {
      int h = hour;
      // On the 12-hour clock both midnight and noon show as 12, and 13 shows as 1.
      if (ampm)
        h = h % 12 == 0 ? 12 : h % 12;
      out += t.text.startsWith(u'[') ? QString::number(days * 24 + hour) : twoDigits(h, n >= 2);
    } else if (f == u's') {
      out += t.text.startsWith(u'[') ? QString::number(days * 86400 + secs) : twoDigits(second, n >= 2);
    } else if (t.text == QStringLiteral("AM/PM")) {
      out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    } else if (f == u'g') {
      // For a date in 2024, "g" gives R, "gg" gives 令 and "ggg" gives 令和.
      if (era)
        out += n >= 3 ? QString::fromUtf16(era->name)
                      : (n == 2 ? QString(QChar(era->name[0])) : QString(QChar(era->letter)));
    } else if (f == u'e') {
      if (era) {
        // The year in which an era starts is its year 1, so 2024 is 2024 - 2019 + 1 = 6, and 30
        // April 2019 still falls in 平成 31.
        const int y = date.year() - era->start.year() + 1;
        out += n >= 2 ? twoDigits(y, true) : QString::number(y);
      } else {
        out += QString::number(date.year());
      }
    } else if (f == u'.') {
      // A point after the seconds starts their fraction ("ss.0"), shown as whole seconds; any
      // other point is a separator ("ge.m.d").
      const bool fraction = k > 0 && !tokens[k - 1].literal && tokens[k - 1].text[0] == u's' &&
                            k + 1 < tokens.size() && tokens[k + 1].text == u"0";
      if (!fraction)
        out += u'.';
    } else if (f == u'0' || f == u'#') {
      // the digits of a fraction of seconds
    } else {
      out += t.text;
    }
  }
  return out;
}

// A comma goes before a digit when the number of digits from there to the end is a multiple of
// three: "1234567" becomes "1,234,567". Expects digits alone, with no sign or point.
QString group(const QString &digits) {
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += u',';
    out += digits[i];
  }
  return out;
}

// Lays the digits of the number over the placeholders. The pieces are measured first, the value is
// scaled and rounded to the decimals asked for, and the integer and fraction sides are then filled
// separately. The tokens are taken by value because commas are overwritten on the way.
QString formatNumber(double value, std::vector<Token> tokens) {
  // Where the decimal point stands, the placeholders on each side, grouping and scaling.
  qsizetype point = -1, exponent = -1;
  int percent = 0;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const QString &t = tokens[k].text;
    if (tokens[k].literal)
      continue;
    if (t == QStringLiteral(".") && point < 0)
      point = qsizetype(k);
    else if (t == QStringLiteral("%"))
      ++percent;
    else if (t.startsWith(u'E') || t.startsWith(u'e'))
      exponent = qsizetype(k);
  }
  auto isDigit = [](const Token &t) {
    return !t.literal && (t.text == u"0" || t.text == u"#" || t.text == u"?");
  };
  // Tokens before this index belong to the integer side. It ends at the point, else at the
  // exponent, else at the end of the section.
  const size_t intEnd = point >= 0 ? size_t(point) : (exponent >= 0 ? size_t(exponent) : tokens.size());
  // Commas: between integer placeholders they group; right after the last one they scale.
  bool grouping = false;
  int scaleDown = 0;
  {
    // The first and last placeholders have to be known before a comma can be judged, hence two
    // passes. In "#,##0" the comma lies between them and groups; in "0,," both commas come after
    // the last one, so 1234567 is divided by a million and reads "1".
    qsizetype lastDigit = -1, firstDigit = -1;
    for (size_t k = 0; k < intEnd; ++k)
      if (isDigit(tokens[k])) {
        lastDigit = qsizetype(k);
        if (firstDigit < 0)
          firstDigit = qsizetype(k);
      }
    for (size_t k = 0; k < intEnd; ++k) {
      if (tokens[k].literal || tokens[k].text != u",")
        continue;
      if (qsizetype(k) > firstDigit && qsizetype(k) < lastDigit)
        grouping = true;
      else if (qsizetype(k) > lastDigit && lastDigit >= 0)
        ++scaleDown;
      // The comma is replaced by an empty literal rather than removed, so that the positions held
      // in point, exponent and intEnd stay right.
      tokens[k] = {true, QString()};
    }
  }
  // Each percent sign multiplies by 100, so 0.05 under "0%" lays out 5. Scaling comes before
  // rounding, otherwise decimals would be cut at the wrong place.
  double v = value * std::pow(100.0, percent) / std::pow(1000.0, scaleDown);
  if (exponent >= 0) {
    int fracDigits = 0;
    for (size_t k = size_t(std::max<qsizetype>(point, 0)); point >= 0 && k < size_t(exponent); ++k)
      fracDigits += isDigit(tokens[k]);
    // The number of placeholders between the point and the exponent sets the decimals: 12345 under
    // "0.00E+00" gives "1.23E+04". The sign of the value is put back at the end.
    QString s = QString::number(std::fabs(v), 'E', fracDigits);
    const qsizetype e = s.indexOf(u'E');
    QString exp = s.mid(e + 2);
    while (exp.size() > 2 && exp.startsWith(u'0'))
      exp.remove(0, 1);
    // A negative exponent shows its minus under either form; the plus appears for "E+" and is left
    // out for "E-".
    const QString sign = s[e + 1] == u'-' ? QStringLiteral("-") : (tokens[size_t(exponent)].text.endsWith(u'+') ? QStringLiteral("+") : QString());
    return (v < 0 ? QStringLiteral("-") : QString()) + s.left(e) + u'E' + sign + exp;
  }
  int fracDigits = 0;
  if (point >= 0)
    for (size_t k = size_t(point) + 1; k < tokens.size(); ++k)
      fracDigits += isDigit(tokens[k]);
  const double a = std::fabs(v);
  // Rounding happens here, once, on the absolute value. The text is then split at the point, and
  // the steps below move digits without changing them.
  QString fixed = QString::number(a, 'f', fracDigits);
  QString intDigits = fixed.section(u'.', 0, 0);
  QString frac = fracDigits > 0 ? fixed.section(u'.', 1, 1) : QString();
  if (intDigits == u"0")
    intDigits.clear(); // a 0 placeholder puts it back; # shows none
  // The integer placeholders, right to left, take the digits right to left; the leftmost takes
  // all that are left over.
  QString intOut;
  {
    qsizetype firstDigit = -1;
    for (size_t k = 0; k < intEnd; ++k)
      if (isDigit(tokens[k])) {
        firstDigit = qsizetype(k);
        break;
      }
    qsizetype remaining = intDigits.size();
    if (grouping) {
      // With grouping the digits are written together where the first placeholder stands, and the
      // other placeholders write nothing. The 0 placeholders set the least length: 12 under
      // "0,000" is padded to "0012" and reads "0,012".
      int zeros = 0;
      for (size_t k = 0; k < intEnd; ++k)
        zeros += !tokens[k].literal && tokens[k].text == u"0";
      QString digits = intDigits;
      while (digits.size() < zeros)
        digits.prepend(u'0');
      for (size_t k = 0; k < intEnd; ++k) {
        if (tokens[k].literal)
          intOut += tokens[k].text;
        else if (qsizetype(k) == firstDigit)
          intOut += group(digits);
      }
    } else {
      QString built;
      // Filling from the right keeps literals between the digits in place. 12345 under "00-00"
      // puts 5 and 4 after the hyphen, 3 before it, and the leftmost placeholder takes the
      // remaining "12", which gives "123-45".
      for (size_t k = intEnd; k-- > 0;) {
        const Token &t = tokens[k];
        if (t.literal) {
          built.prepend(t.text);
          continue;
        }
        if (!isDigit(t)) {
          if (t.text == u"%")
            built.prepend(u'%');
          continue;
        }
        if (qsizetype(k) == firstDigit && remaining > 0) {
          built.prepend(intDigits.left(remaining));
          remaining = 0;
        } else if (remaining > 0) {
          built.prepend(intDigits[--remaining]);
        } else if (t.text == u"0") {
          built.prepend(u'0');
        } else if (t.text == u"?") {
          built.prepend(u' ');
        }
      }
      // 12.5 under ".00" thus reads "12.50", while 0.5 reads ".50" because its lone zero was
      // cleared above.
      if (firstDigit < 0 && !intDigits.isEmpty())
        built.prepend(intDigits); // a format without integer placeholders still shows them
      intOut = built;
    }
  }
  QString fracOut;
  if (point >= 0) {
    // Trailing # drop their zeros, trailing ? become blanks.
    qsizetype used = frac.size();
    {
      // places[i] is the placeholder for frac[i]; both have fracDigits entries, so the index below
      // stays in range. Trimming stops at the first digit that is not zero or at a 0 placeholder:
      // under "0.0##", 1.5 reads "1.5" and 2 reads "2.0".
      std::vector<const Token *> places;
      for (size_t k = size_t(point) + 1; k < tokens.size(); ++k)
        if (isDigit(tokens[k]))
          places.push_back(&tokens[k]);
      while (used > 0 && frac[used - 1] == u'0' && places[size_t(used - 1)]->text != u"0")
        --used;
    }
    qsizetype d = 0;
    for (size_t k = size_t(point) + 1; k < tokens.size(); ++k) {
      const Token &t = tokens[k];
      if (t.literal) {
        fracOut += t.text;
      } else if (isDigit(t)) {
        if (d < used)
          fracOut += frac[d];
        else if (t.text == u"?")
          fracOut += u' ';
        ++d;
      } else if (t.text == u"%") {
        fracOut += u'%';
      }
    }
    // The point is written even when the fraction has been trimmed away: 5 under "0.##" reads
    // "5.".
    fracOut.prepend(u'.');
  }
  // The sign depends on the digits shown, not on the value alone: -0.001 under "0.00" reads
  // "0.00". It goes before any leading literal. A value shown by a negative section arrives here
  // positive and gets no second minus.
  const bool negative = value < 0 && (intDigits.toLongLong() != 0 || frac.toLongLong() != 0);
  return (negative ? QStringLiteral("-") : QString()) + intOut + fracOut;
}

} // namespace

// The codes come back in the same notation a workbook uses for its own formats, so both take the
// same path through FormatXlsxNumber. An id without a case yields an empty code, which shows the
// number as General.
QString BuiltinXlsxFormat(int id) {
  switch (id) {
  case 1: return QStringLiteral("0");
  case 2: return QStringLiteral("0.00");
  case 3: return QStringLiteral("#,##0");
  case 4: return QStringLiteral("#,##0.00");
  // The second section carries its own escaped minus, because FormatXlsxNumber passes the absolute
  // value to it: -1234 reads "¥-1,234".
  case 5: case 7: return QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0");
  case 6: case 8: return QStringLiteral("\"¥\"#,##0;[Red]\"¥\"\\-#,##0");
  case 9: return QStringLiteral("0%");
  case 10: return QStringLiteral("0.00%");
  case 11: return QStringLiteral("0.00E+00");
  case 14: return QStringLiteral("yyyy/m/d");
  case 15: return QStringLiteral("d-mmm-yy");
  case 16: return QStringLiteral("d-mmm");
  case 17: return QStringLiteral("mmm-yy");
  case 18: return QStringLiteral("h:mm AM/PM");
  case 19: return QStringLiteral("h:mm:ss AM/PM");
  case 20: return QStringLiteral("h:mm");
  case 21: return QStringLiteral("h:mm:ss");
  case 22: return QStringLiteral("yyyy/m/d h:mm");
  // 1 May 2024 reads "R6.5.1" under this code.
  case 27: case 36: case 50: case 57: return QStringLiteral("ge.m.d");
  case 28: case 29: case 51: case 54: case 58: return QStringLiteral("ggge\"年\"m\"月\"d\"日\"");
  case 30: return QStringLiteral("m/d/yy");
  case 31: return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
  case 32: return QStringLiteral("h\"時\"mm\"分\"");
  case 33: return QStringLiteral("h\"時\"mm\"分\"ss\"秒\"");
  case 34: case 52: case 55: return QStringLiteral("yyyy\"年\"m\"月\"");
  case 35: case 53: case 56: return QStringLiteral("m\"月\"d\"日\"");
  case 37: return QStringLiteral("#,##0 ;-#,##0 ");
  case 38: return QStringLiteral("#,##0 ;[Red]-#,##0 ");
  case 39: return QStringLiteral("#,##0.00;-#,##0.00");
  case 40: return QStringLiteral("#,##0.00;[Red]-#,##0.00");
  case 45: return QStringLiteral("mm:ss");
  case 46: return QStringLiteral("[h]:mm:ss");
  case 47: return QStringLiteral("mm:ss.0");
  case 48: return QStringLiteral("##0.0E+0");
  case 49: return QStringLiteral("@");
  default: return {};
  }
}

// Chooses the section by the sign of the value, then the way of formatting by what the section
// contains.
QString FormatXlsxNumber(double value, QStringView code, bool date1904) {
  // Infinity and NaN have no digits to lay out, and the date and digit code below assumes a finite
  // number.
  if (!std::isfinite(value))
    return QStringLiteral("#NUM!");
  if (code.isEmpty() || code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0 ||
      code == u"@")
    return general(value);
  const QStringList parts = sections(code);
  QString section = parts[0];
  double shown = value;
  // With a single section, or an empty second one, the first section is used and the value keeps
  // its sign; formatNumber then writes the minus.
  if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty()) {
    section = parts[1];
    shown = -value; // the negative section writes its own sign
  } else if (value == 0 && parts.size() >= 3) {
    // An empty third section hides zeros: 0 under "0;-0;" yields an empty text.
    section = parts[2];
  }
  if (section.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
    return general(shown);
  bool isDate = false;
  std::vector<Token> tokens = tokenize(section, isDate);
  if (isDate)
    return formatDate(shown, tokens, date1904);
  // A percent sign alone does not count as a place for digits, so a section such as "%" is written
  // out as text.
  bool anyPlace = false;
  for (const Token &t : tokens)
    anyPlace = anyPlace || (!t.literal && t.text != u"%");
  if (!anyPlace) { // a section of text alone ("-" for zeros)
    QString out;
    for (const Token &t : tokens)
      out += t.text;
    return out;
  }
  return formatNumber(shown, std::move(tokens));
}
