// Full-width and half-width forms of text, through ICU's width transliterators: the ASCII
// signs, digits and letters and their full-width forms, the space and the ideographic space,
// and katakana and half-width katakana, a voiced kana taking two half-width characters.
#include "platform/widthforms.h"
#include "preview/plPrev.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// The transliterators are built once; a failure to build one leaves the text as it is.
const icu::Transliterator *transliterator(bool toFull) {
  static const auto make = [](const char *id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status))
      t.reset();
    return t;
  };
  static const std::unique_ptr<icu::Transliterator> full = make("Halfwidth-Fullwidth");
  static const std::unique_ptr<icu::Transliterator> half = make("Fullwidth-Halfwidth");
  return toFull ? full.get() : half.get();
}

QString transliterate(const icu::Transliterator &t, QStringView s) {
  icu::UnicodeString u(reinterpret_cast<const UChar *>(s.utf16()), int32_t(s.size()));
  t.transliterate(u);
  return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

bool combiningSoundMark(QChar c) {
  return c.unicode() == 0x3099 || c.unicode() == 0x309A;
}

QString convert(const QString &S, bool toFull) {
  // An empty text needs no transliterator: building the first one loads ICU's whole registry.
  if (S.isEmpty())
    return S;
  const icu::Transliterator *t = transliterator(toFull);
  if (!t)
    return S;
  // In the full-width direction a half-width voiced mark with no kana to join comes out as the
  // combining mark, which is then written in its spacing form. Combining marks already in the
  // text are kept out of the conversion, so that they stay as they stand.
  QString out;
  out.reserve(S.size());
  qsizetype from = 0;
  for (qsizetype i = 0; i <= S.size(); ++i) {
    if (i < S.size() && !(toFull && combiningSoundMark(S[i])))
      continue;
    QString part = transliterate(*t, QStringView(S).mid(from, i - from));
    // A voiced mark standing alone: the spacing form in full width, the half-width mark in
    // half width.
    for (QChar &c : part) {
      if (toFull && combiningSoundMark(c))
        c = QChar(c.unicode() + 2); // U+3099 -> U+309B, U+309A -> U+309C
      else if (!toFull && (c.unicode() == 0x309B || c.unicode() == 0x309C))
        c = QChar(c.unicode() == 0x309B ? 0xFF9E : 0xFF9F);
    }
    out += part;
    if (i < S.size())
      out += S[i];
    from = i + 1;
  }
  return out.isEmpty() ? S : out;
}

} // namespace

QString TCustomplPrev::ToZenkaku(const QString &S) {
  return convert(S, true);
}

QString TCustomplPrev::ToHankaku(const QString &S) {
  return convert(S, false);
}

QString TCustomplPrev::AlpToHank(const QString &S) {
  QString r = S;
  for (QChar &c : r)
    c = QChar(widthforms::toAscii(c.unicode(), u'\uFF10', u'\uFF5A'));
  return r;
}
