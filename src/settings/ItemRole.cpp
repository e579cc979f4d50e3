/*
 * Converts stored numbers to the label item enums, gives those enums their Japanese wording, and
 * guesses an item's role from a CSV header. The number converters report failure and leave their
 * output untouched, so the fallback is the caller's choice. resolveItemRole joins the role
 * helpers: readsColumn and the recorded column decide whether the present role stays; if not,
 * guessRole and requiredByDefault refill the TCardFld it was handed.
 */
#include "settings/ItemRole.h"

#include "settings/PostComonU.h"

#include <algorithm>

QString itemRoleName(ItemRole role) {
  switch (role) {
  case ItemRole::Text:
    return QStringLiteral("テキスト");
  case ItemRole::PostalCode:
    return QStringLiteral("郵便番号");
  case ItemRole::Address:
    return QStringLiteral("住所");
  case ItemRole::Name:
    return QStringLiteral("氏名");
  case ItemRole::Barcode:
    return QStringLiteral("バーコード");
  case ItemRole::FixedText:
    return QStringLiteral("固定文字");
  }
  return {};
}

bool itemRoleFromNumber(int number, ItemRole &role) {
  // 5 gives FixedText; 6 and -1 are refused. ReadSettingsFile passes -1 when the ROLE key is
  // absent, so RoleSet becomes false and the Text it set beforehand remains.
  if (number < 0 || number >= ItemRoleCount)
    return false;
  role = ItemRole(number);
  return true;
}

QString honorificName(Honorific h) {
  switch (h) {
  case Honorific::None:
    return QStringLiteral("なし");
  case Honorific::FromColumn:
    return QStringLiteral("列から");
  default:
    return honorificText(h);
  }
}

QString honorificText(Honorific h) {
  switch (h) {
  case Honorific::Sama:
    return QStringLiteral("様");
  case Honorific::Onchu:
    return QStringLiteral("御中");
  case Honorific::Dono:
    return QStringLiteral("殿");
  case Honorific::Sensei:
    return QStringLiteral("先生");
  case Honorific::Kakui:
    return QStringLiteral("各位");
  case Honorific::None:
  case Honorific::FromColumn:
    break;
  }
  return {};
}

bool honorificFromNumber(int number, Honorific &h) {
  if (number < 0 || number >= HonorificCount)
    return false;
  h = Honorific(number);
  return true;
}

QString numberStyleName(NumberStyle s) {
  switch (s) {
  case NumberStyle::Turned:
    return QStringLiteral("横倒し");
  case NumberStyle::Kanji:
    return QStringLiteral("漢数字");
  case NumberStyle::TateChuYoko:
    return QStringLiteral("縦中横");
  }
  return {};
}

bool numberStyleFromNumber(int number, NumberStyle &s) {
  // The count has to grow with the enum: with 3 styles, a newly appended number 3 would be refused
  // here and read back as the default.
  if (number < 0 || number >= NumberStyleCount)
    return false;
  s = NumberStyle(number);
  return true;
}

namespace {

bool containsAny(const QString &s, std::initializer_list<const char16_t *> words) {
  return std::any_of(words.begin(), words.end(),
                     [&s](const char16_t *w) { return s.contains(QStringView(w)); });
}

bool isAny(const QString &s, std::initializer_list<const char16_t *> words) {
  return std::any_of(words.begin(), words.end(),
                     [&s](const char16_t *w) { return s == QStringView(w); });
}

} // namespace

ItemRole guessRole(QStringView headerName) {
  // Compatibility forms folded (full-width letters and digits, half-width katakana), blanks of
  // either width dropped, case ignored.
  QString h = headerName.toString().normalized(QString::NormalizationForm_KC).toLower();
  h.removeIf([](QChar c) { return c.isSpace(); });
  if (h.isEmpty())
    return ItemRole::Text;
  // A reading column holds kana: checked as an address it would never match, and a name role
  // would later give it an honorific.
  if (containsAny(h, {u"カナ", u"かな", u"フリガナ", u"ふりがな", u"ヨミ", u"よみ", u"読み",
                      u"kana", u"reading"}))
    return ItemRole::Text;
  // Tested ahead of the address words, so a header holding both, such as "郵便番号・住所", becomes
  // PostalCode.
  if (containsAny(h, {u"郵便", u"〒", u"郵番", u"zip", u"postal", u"postcode"}))
    return ItemRole::PostalCode;
  // "メールアドレス" and "e-mail address" are no postal address.
  if (containsAny(h, {u"住所", u"所在地", u"都道府県", u"市区町村", u"番地"}) ||
      (h.contains(u"address") && !h.contains(u"mail")))
    return ItemRole::Address;
  // A bare "name" must be the whole header: "filename" stays Text, while "Full Name" has already
  // become "fullname" and matches.
  if (containsAny(h, {u"氏名", u"名前", u"宛名", u"fullname", u"full_name"}) ||
      isAny(h, {u"姓名", u"name"}))
    return ItemRole::Name;
  return ItemRole::Text;
}

bool requiredByDefault(ItemRole role) {
  return role == ItemRole::PostalCode || role == ItemRole::Name;
}

bool readsColumn(ItemRole role) {
  return role != ItemRole::Barcode && role != ItemRole::FixedText;
}

void resolveItemRole(TCardFld &field, int column, QStringView headerName) {
  // 0 and negative columns count as the same "none", so going from 0 to -1 causes no new guess.
  const int col = std::max(column, 0);
  // A barcode or a fixed text reads no column: another column mapped to the item changes nothing.
  if (field.RoleSet && (field.RoleColumn == col || !readsColumn(field.Role)))
    return;
  // A Name item recorded for column 3 and now given column 5 headed "住所" becomes Address, not
  // required, with RoleColumn 5. Required is worked out from the new Role, so it must follow that
  // assignment; the earlier tick is lost.
  field.RoleSet = true;
  field.Role = guessRole(headerName);
  field.Required = requiredByDefault(field.Role);
  field.RoleColumn = col;
}
