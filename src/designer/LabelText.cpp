/*
 * Turns a record's fields into the text each label item shows and into the source of the postal
 * barcode. itemText picks the text by the item's role, adds the honorific to a name and then
 * converts digits for vertical items. barcodeSource gathers the postal code and address from the
 * items' columns. Both read the record only through the `field` callback.
 */
#include "designer/LabelText.h"

#include <algorithm>

namespace labelcheck {

namespace {

bool blank(const QString &text) {
  // True for an empty text as well, since all_of holds on an empty range.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

QString withHonorific(const QString &name, const QString &honorific) {
  if (blank(name))
    return name;
  // Returned as it is, trailing blanks included; they are cut only when an honorific follows.
  if (blank(honorific))
    return name;
  // Trailing blanks of the name would widen the gap the full-width space already makes.
  QString out = name;
  while (!out.isEmpty() && out.back().isSpace())
    out.chop(1);
  return out + QStringLiteral("　") + honorific.trimmed();
}

QString kanjiNumerals(QStringView text) {
  static constexpr QStringView Kanji = u"〇一二三四五六七八九";
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Half-width and full-width digits both index the table by their distance from zero: '7' and
    // '７' each give 七.
    if (u >= u'0' && u <= u'9')
      out += Kanji[u - u'0'];
    else if (u >= u'０' && u <= u'９')
      out += Kanji[u - u'０'];
    else if (u == u'-' || u == u'－')
      out += QChar(u'\u2015');
    else
      out += c;
  }
  return out;
}

QString itemText(const Item &item, const FieldOf &field) {
  QString text;
  switch (item.role) {
  case ItemRole::Barcode:
    // No text for a barcode; its data comes from barcodeSource.
    return {};
  case ItemRole::FixedText:
    text = item.fixedText;
    break;
  case ItemRole::Name: {
    const QString honorific = item.honorific == Honorific::FromColumn
                                  ? field(item.honorificColumn)
                                  : honorificText(item.honorific);
    text = withHonorific(field(item.column), honorific);
    break;
  }
  default:
    text = field(item.column);
    break;
  }
  // Runs last, so digits in fixed text and in an honorific are converted too.
  if (item.vertical && item.numbers == NumberStyle::Kanji)
    text = kanjiNumerals(text);
  return text;
}

BarcodeSource barcodeSource(const std::vector<Item> &items, const FieldOf &field) {
  BarcodeSource source;
  const auto postal = std::find_if(items.begin(), items.end(), [](const Item &i) {
    return i.role == ItemRole::PostalCode && i.column > 0;
  });
  // The first postal code item with a column wins; without one the code stays as BarcodeSource
  // starts it.
  if (postal != items.end())
    source.code = field(postal->column);
  // The address in the file's column order, each column once.
  std::vector<int> columns;
  for (const Item &i : items)
    if (i.role == ItemRole::Address && i.column > 0)
      columns.push_back(i.column);
  // unique drops only neighbouring repeats, so the sort must come first: 7, 5, 7 becomes 5, 7, 7
  // and then 5, 7.
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  QStringList parts;
  for (const int c : columns)
    parts << field(c).trimmed();
  source.address = parts.join(u' ');
  return source;
}

} // namespace labelcheck
