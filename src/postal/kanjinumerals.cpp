/*
 * Tells which characters are kanji numerals and turns a run of them into arabic digits, copied one
 * by one or summed by units; the run must hold only characters isKanjiNumeral accepts.
 */
#include "postal/kanjinumerals.h"

#include <algorithm>

namespace postal {

namespace {

int kanjiDigit(QChar c) {
  static constexpr QStringView digits = u"〇一二三四五六七八九";
  return int(digits.indexOf(c));
}

int kanjiUnit(QChar c) {
  switch (c.unicode()) {
  case u'十':
    return 10;
  case u'百':
    return 100;
  case u'千':
    return 1000;
  default:
    return 0;
  }
}

} // namespace

bool isKanjiNumeral(QChar c) {
  return kanjiDigit(c) >= 0 || kanjiUnit(c) > 0;
}

QString kanjiToArabic(QStringView run) {
  if (std::none_of(run.begin(), run.end(), [](QChar c) { return kanjiUnit(c) > 0; })) {
    QString out;
    for (const QChar c : run)
      out += QChar(u'0' + kanjiDigit(c));
    return out;
  }
  // `digit` is -1 while none waits for a unit: 十 alone adds 1 × 10; 二百五 adds 2 × 100, then the
  // waiting 5, giving 205.
  int total = 0, digit = -1;
  for (const QChar c : run) {
    if (const int unit = kanjiUnit(c)) {
      total += (digit < 0 ? 1 : digit) * unit;
      digit = -1;
    } else {
      digit = kanjiDigit(c);
    }
  }
  return QString::number(total + std::max(digit, 0));
}

} // namespace postal
