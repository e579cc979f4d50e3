#include "postal/addressfold.h"

#include "platform/widthforms.h"
#include "postal/kanjinumerals.h"

#include <algorithm>

namespace postal {

namespace {

// U+FF61 to U+FF9D, the half-width katakana and signs, as their full-width forms.
constexpr char16_t HalfWidthFirst = u'\uFF61';
constexpr char16_t HalfWidthLast = u'\uFF9D';
constexpr char16_t HalfWidthVoiced = u'\uFF9E';     // ﾞ
constexpr char16_t HalfWidthSemiVoiced = u'\uFF9F'; // ﾟ
constexpr char16_t FullWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン";
static_assert(sizeof FullWidthKana / sizeof(char16_t) - 1 == HalfWidthLast - HalfWidthFirst + 1);

// The kana whose voiced form is the next character, and whose semi-voiced form the one after.
bool voicable(char16_t c) {
  return QStringView(u"カキクケコサシスセソタチツテトハヒフヘホ").contains(QChar(c));
}
bool semiVoicable(char16_t c) {
  return QStringView(u"ハヒフヘホ").contains(QChar(c));
}

char16_t variant(char16_t c) {
  switch (c) {
  case u'ヶ':
  case u'ヵ':
  case u'が':
  case u'ガ':
    return u'ケ';
  case u'ノ':
    return u'の';
  case u'○':
    return u'〇';
  default:
    return c;
  }
}

// The words that follow a number in an address: 北六条, 二丁目, 三番, 四号, 五線, 六地割.
bool numberMarkerAt(QStringView s) {
  for (const QStringView m : {u"条", u"丁", u"番", u"号", u"線", u"地割"})
    if (s.startsWith(m))
      return true;
  return false;
}

// The blanks (Unicode's space separators and the ASCII controls that act as blanks); none lies
// above the ideographic space, so the kanji and kana of an address need no table look-up.
bool blank(QChar c) {
  return c.unicode() <= u'\u3000' && c.isSpace();
}

} // namespace

QString foldAddress(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    if (blank(ch))
      continue;
    char16_t c = widthforms::toAscii(ch.unicode());
    if (c >= HalfWidthFirst && c <= HalfWidthLast) {
      c = FullWidthKana[c - HalfWidthFirst];
    } else if (c == HalfWidthVoiced || c == HalfWidthSemiVoiced) {
      // The sound mark follows its kana as a character of its own; the kana takes it. The kana
      // is folded already, so カ stands for its own ケ only when it was not a ケ variant.
      const char16_t base = out.isEmpty() ? 0 : out.back().unicode();
      if (c == HalfWidthVoiced && base == u'ウ')
        out.back() = u'ヴ';
      else if (c == HalfWidthVoiced && voicable(base))
        out.back() = variant(char16_t(base + 1));
      else if (c == HalfWidthSemiVoiced && semiVoicable(base))
        out.back() = char16_t(base + 2);
      continue;
    }
    if (c == u'・')
      continue;
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - u'a' + u'A');
    out += QChar(variant(c));
  }
  // The numbers of an address are written in kanji or in digits alike (北六条東, 北6条東; 一〇丁目,
  // 十丁目): before a marker of a number, both as digits. Elsewhere a numeral is part of a name
  // (千代田, 一の渡, 三田) and stays.
  if (std::none_of(out.begin(), out.end(), isKanjiNumeral))
    return out;
  QString numbers;
  numbers.reserve(out.size());
  for (qsizetype i = 0; i < out.size();) {
    if (!isKanjiNumeral(out[i])) {
      numbers += out[i++];
      continue;
    }
    qsizetype end = i;
    while (end < out.size() && isKanjiNumeral(out[end]))
      ++end;
    const QStringView run = QStringView(out).mid(i, end - i);
    if (numberMarkerAt(QStringView(out).mid(end)))
      numbers += kanjiToArabic(run);
    else
      numbers += run;
    i = end;
  }
  return numbers;
}

QStringView skipAza(QStringView folded) {
  if (folded.startsWith(u"大字"))
    return folded.mid(2);
  if (folded.startsWith(u'字'))
    return folded.mid(1);
  return folded;
}

QString withoutAza(QStringView folded) {
  QString out = folded.toString();
  out.remove(QStringLiteral("大字"));
  out.remove(u'字');
  return out;
}

} // namespace postal
