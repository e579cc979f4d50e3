/*
 * Turns an item's settings and one record's fields into the strings that print. Field text comes
 * in through columnText, a name gains its honorific, and numerals comes last, so digits and
 * letters are converted over the finished line. itemLines starts from itemText and, for a name
 * with a second name beside it, rebuilds the line in parts so that both honorifics can be aligned.
 * barcodeSource stops at columnText, because the barcode needs the digits as the record holds
 * them. Nothing is kept between calls; the result depends on the item and the field function
 * alone.
 */
#include "label/LabelText.h"

#include <QStringList>

#include <algorithm>

namespace labelcheck {

namespace {

// True for empty text as well, since all_of holds over an empty range; the callers rely on that to
// treat an empty cell like one of spaces.
bool blank(const QString &text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The blanks a name's family and given names are written apart with.
bool nameBlank(QChar c) {
  return c == u' ' || c == u'\u3000';
}

// A name split after its family name and the blanks that follow it: `given` is where the given
// name starts, 0 when there is none to be found (no blank between two parts).
struct NameParts {
  QString family;
  qsizetype given = 0;
};

// "山田 太郎" gives the family 山田 and given 3. With no second part both members stay empty, so such a
// name never matches the family of a name that was split.
NameParts nameParts(const QString &name) {
  qsizetype i = 0;
  while (i < name.size() && nameBlank(name[i])) // leading blanks belong to no part
    ++i;
  const qsizetype familyStart = i;
  while (i < name.size() && !nameBlank(name[i]))
    ++i;
  const qsizetype familyEnd = i;
  while (i < name.size() && nameBlank(name[i]))
    ++i;
  if (familyEnd == familyStart || i >= name.size())
    return {};
  return {name.mid(familyStart, familyEnd - familyStart), i};
}

// A blank honorific cell takes the item's honorific for blanks (様 in 「列:敬称（空欄は様）」).
QString honorificOf(const Item &item, const FieldOf &field) {
  if (item.options.Honor != Honorific::FromColumn)
    return honorificText(item.options.Honor);
  const QString text = field(item.options.HonorificColumn);
  // The cell's text goes back untrimmed; withHonorific and itemLines trim it before adding their
  // own full-width space.
  return blank(text) ? honorificText(item.options.BlankHonor) : text;
}

// The 連名's own honorific: its column's text, or the first name's for none or a blank cell.
QString jointHonorificOf(const Item &item, const FieldOf &field, const QString &first) {
  if (item.options.JointHonorificColumn <= 0)
    return first;
  const QString text = field(item.options.JointHonorificColumn);
  // Trimmed like the honorific itemLines passes in as `first`, so that comparing the two finds a
  // real difference and not a stray blank.
  return blank(text) ? first : text.trimmed();
}

QString numerals(const Item &item, const QString &text) {
  if (!item.vertical)
    return text;
  // uprightLetters does the kanji digits itself. Running kanjiNumerals before it would turn the 12
  // of 12F into 一二 and leave no digits to keep half-width.
  if (item.options.UprightLetters)
    return uprightLetters(text, item.options.Numbers);
  return item.options.Numbers == NumberStyle::Kanji ? kanjiNumerals(text) : text;
}

bool halfLetter(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool fullLetter(QChar c) {
  return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}
bool anyDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

} // namespace

QString withHonorific(const QString &name, const QString &honorific) {
  if (blank(name))
    return name;
  if (blank(honorific))
    return name;
  // Trailing blanks of the name would widen the gap the full-width space already makes.
  QString out = name;
  while (!out.isEmpty() && out.back().isSpace())
    out.chop(1);
  return out + QStringLiteral("　") + honorific.trimmed();
}

QString kanjiNumerals(QStringView text) {
  // Indexed by the digit's value, so the order from 〇 to 九 matters. Each character gives exactly
  // one, which wrapLines needs when it cuts the printed text at places found in the field's own
  // text.
  static constexpr QStringView Kanji = u"〇一二三四五六七八九";
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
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

QString uprightLetters(QStringView text, NumberStyle numbers) {
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (anyDigit(c)) {
      // The whole run is measured before choosing: 123F has three digits, so its last two must not
      // be taken for a short number before a letter.
      qsizetype end = i;
      while (end < text.size() && anyDigit(text[end]))
        ++end;
      const QStringView number = text.mid(i, end - i);
      const bool beforeLetter =
          end < text.size() && (halfLetter(text[end]) || fullLetter(text[end]));
      if (number.size() <= 2 && beforeLetter) {
        for (const QChar d : number)
          out += d.unicode() >= u'０' ? QChar(u'0' + (d.unicode() - u'０')) : d;
      } else if (numbers == NumberStyle::Kanji) {
        out += kanjiNumerals(number);
      } else {
        out += number;
      }
      i = end;
      continue;
    }
    // The full-width letters keep the ASCII order and spacing, so one offset from A serves lower
    // case too.
    if (halfLetter(c))
      out += QChar(c.unicode() - u'A' + u'Ａ');
    else if (numbers == NumberStyle::Kanji && (c == u'-' || c == u'－'))
      out += kanjiNumerals(text.mid(i, 1));
    else
      out += c;
    ++i;
  }
  return out;
}

QString columnText(const Item &item, const FieldOf &field) {
  const QString own = field(item.column);
  if (item.options.JoinColumn <= 0)
    return own;
  const QString more = field(item.options.JoinColumn);
  if (blank(more))
    return own;
  if (blank(own))
    return more.trimmed();
  return own.trimmed() + QStringLiteral("　") + more.trimmed();
}

QString itemText(const Item &item, const FieldOf &field) {
  QString text;
  switch (item.role) {
  case ItemRole::Barcode:
    return {};
  case ItemRole::FixedText:
    text = item.options.FixedText;
    break;
  case ItemRole::Name:
    text = withHonorific(columnText(item, field), honorificOf(item, field));
    break;
  default:
    text = columnText(item, field);
    break;
  }
  return numerals(item, text);
}

ItemLines itemLines(const Item &item, const FieldOf &field) {
  ItemLines lines;
  lines.first = itemText(item, field);
  if (item.role != ItemRole::Name || item.options.JointColumn <= 0)
    return lines;
  const QString joint = field(item.options.JointColumn).trimmed();
  if (blank(joint))
    return lines;
  // Read again without the honorific, which itemText has already put into `first`.
  const QString name = columnText(item, field);
  const NameParts first = nameParts(name);
  const NameParts second = nameParts(joint);
  QString shown = joint;
  qsizetype lead = first.given;
  if (second.given > 0) {
    if (second.family == first.family)
      shown = joint.mid(second.given);
    else
      lead = 0; // another family: the whole name, from the line's start
  }
  // A lead that is not empty ends in a blank, so the cut never splits a run of digits and the part
  // converts just as it does within the full line.
  lines.lead = numerals(item, name.left(lead));
  const QString honorific = honorificOf(item, field).trimmed();
  const QString own = jointHonorificOf(item, field, honorific);
  // Without a first name or a shared honorific there is nothing to align: the first line stays as
  // itemText made it, and the second carries its own honorific within its text.
  if (blank(name) || blank(honorific)) {
    lines.second = numerals(item, withHonorific(shown, own));
    return lines;
  }
  // Both names bare: the honorific is placed after the longer of them, on both lines.
  QString bare = name;
  while (!bare.isEmpty() && bare.back().isSpace())
    bare.chop(1);
  lines.first = numerals(item, bare);
  lines.second = numerals(item, shown);
  lines.honorific = numerals(item, QStringLiteral("　") + honorific);
  // Left empty when both are the same, which honorificOfSecond reads as using the shared one.
  if (!blank(own) && own != honorific)
    lines.secondHonorific = numerals(item, QStringLiteral("　") + own);
  return lines;
}

BarcodeSource barcodeSource(const std::vector<Item> &items, const FieldOf &field) {
  BarcodeSource source;
  const auto postal = std::find_if(items.begin(), items.end(), [](const Item &i) {
    return i.role == ItemRole::PostalCode && i.column > 0;
  });
  if (postal != items.end())
    source.code = columnText(*postal, field);
  // The address in the file's column order, each column once.
  std::vector<const Item *> address;
  for (const Item &i : items)
    if (i.role == ItemRole::Address && i.column > 0)
      address.push_back(&i);
  // Sorting brings equal columns together, as unique needs; being stable, it keeps the item listed
  // first when two read the same column.
  std::stable_sort(address.begin(), address.end(),
                   [](const Item *a, const Item *b) { return a->column < b->column; });
  address.erase(std::unique(address.begin(), address.end(),
                            [](const Item *a, const Item *b) { return a->column == b->column; }),
                address.end());
  QStringList parts;
  for (const Item *i : address)
    parts << columnText(*i, field).trimmed();
  source.address = parts.join(u' ');
  return source;
}

} // namespace labelcheck
