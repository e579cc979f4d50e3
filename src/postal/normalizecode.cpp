#include "postal/PostalCode.h"

#include "platform/widthforms.h"

namespace postal {

namespace {

bool postalMark(QChar c) {
  return c == u'〒' || c == u'〶';
}

// The dashes people type between the two groups of digits: ASCII and full-width hyphen-minus,
// the hyphens and dashes of Japanese input methods, the long vowel mark (full- and half-width),
// the minus sign.
bool dash(QChar c) {
  return QStringView(u"-－‐‑‒–―ーｰ−").contains(c);
}

} // namespace

QString normalizeCode(QStringView field) {
  QString digits;
  bool hyphen = false;
  for (const QChar ch : field) {
    const QChar c(widthforms::toAscii(ch.unicode()));
    if (c.isSpace())
      continue;
    if (c >= u'0' && c <= u'9') {
      if (digits.size() == 7)
        return {};
      digits += c;
    } else if (postalMark(c) && digits.isEmpty() && !hyphen) {
      continue;
    } else if (dash(c) && digits.size() == 3 && !hyphen) {
      hyphen = true;
    } else {
      return {};
    }
  }
  return digits.size() == 7 ? digits : QString();
}

} // namespace postal
