#include "label/LabelWrap.h"

#include "gdi/canvas.h"
#include "gdi/logfont.h"
#include "label/LabelCheck.h"
#include "preview/plUnits.h"

#include <QImage>
#include <QPainter>

namespace labelcheck {

namespace {

bool blank(QChar c) {
  return c == u' ' || c == u'\u3000';
}

bool digit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

bool hyphen(QChar c) {
  return c == u'-' || c == u'－' || c == u'‐' || c == u'−' || c == u'―';
}

// What follows the digits of an address number: 1丁目2番地3号.
bool numberMark(QChar c) {
  return c == u'丁' || c == u'目' || c == u'番' || c == u'地' || c == u'号';
}

} // namespace

std::vector<BreakPlace> breakPlaces(QStringView text) {
  std::vector<BreakPlace> places;
  // A blank between two parts: the first run of blanks after some text.
  qsizetype b = 0;
  while (b < text.size() && blank(text[b]))
    ++b;
  for (qsizetype i = b; i < text.size(); ++i) {
    if (!blank(text[i]))
      continue;
    qsizetype end = i;
    while (end < text.size() && blank(text[end]))
      ++end;
    if (end < text.size())
      places.push_back({i, end});
    break;
  }
  // The end of the first address number: from its first digit on, digits, hyphens and marks.
  qsizetype i = 0;
  while (i < text.size() && !digit(text[i]))
    ++i;
  if (i > 0 && i < text.size()) {
    qsizetype end = i;
    while (end < text.size() && (digit(text[end]) || hyphen(text[end]) || numberMark(text[end])))
      ++end;
    // A hyphen at the end belongs to what follows (1-2-3-ビル is rare; 1-2-3 ビル is above).
    while (end > i && hyphen(text[end - 1]))
      --end;
    qsizetype next = end;
    while (next < text.size() && blank(text[next]))
      ++next;
    if (next < text.size()) {
      const BreakPlace p{end, next};
      if (std::find(places.begin(), places.end(), p) == places.end())
        places.push_back(p);
    }
  }
  return places;
}

ItemLines wrapLines(gdi::Canvas &canvas, const Item &item, const FieldOf &field,
                    const ItemLines &lines) {
  if (!item.options.Wrap || lines.joint() || item.role == ItemRole::Barcode ||
      lines.first.isEmpty())
    return lines;
  Item own = item;
  own.fit = false; // broken at the item's own size; Fit shrinks what is still too long
  itemPrintFont(canvas, own, lines.first);
  const int room = item.room();
  const QString &text = lines.first;
  if (textLength(canvas, text) <= room)
    return lines;
  const auto broken = [&](qsizetype length, qsizetype start) {
    ItemLines two;
    two.first = text.left(length);
    two.second = text.mid(start);
    return two;
  };
  // The places are read from the field's own text: the printed one keeps its characters'
  // places (kanji numerals and upright letters are one for one), and a town's kanji numerals
  // (三田, 九段) are no address number.
  const QString raw =
      item.role == ItemRole::FixedText ? item.options.FixedText : columnText(item, field);
  const QStringView source = raw.size() <= text.size() ? QStringView(raw) : QStringView(text);
  for (const BreakPlace &p : breakPlaces(source))
    if (textLength(canvas, text.left(p.firstLength)) <= room)
      return broken(p.firstLength, p.secondStart);
  // No such place fits: after as many characters as fit (a pair of surrogates kept whole).
  qsizetype fit = 0;
  for (qsizetype k = 1; k < text.size(); ++k) {
    if (text[k].isLowSurrogate())
      continue;
    if (textLength(canvas, text.left(k)) > room)
      break;
    fit = k;
  }
  if (fit == 0)
    return lines;
  return broken(fit, fit);
}

gdi::LogFont pageCanvasFont() {
  gdi::LogFont base;
  base.faceName = QStringLiteral("ＭＳ Ｐゴシック");
  base.charSet = gdi::SHIFTJIS_CHARSET;
  base.height = plunits::pointsToFontHeight(10.5);
  return base;
}

ItemLines wrapLines(const Item &item, const FieldOf &field, const ItemLines &lines) {
  if (!item.options.Wrap || lines.joint())
    return lines;
  // The check's own page canvas.
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  canvas.setFont(pageCanvasFont());
  return wrapLines(canvas, item, field, lines);
}

} // namespace labelcheck
