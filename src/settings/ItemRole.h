#pragma once
// What a label item holds: plain text, a postal code, an address or a name. The role is the one
// notion of "what this item is" that every feature reading the items goes by (the check before
// printing, and what later builds on it); it is stored with the item's other attributes.
//
// Widget-free (Qt Core only).
#include <QString>
#include <QStringView>

struct TCardFld;

// Stored as its number, so values are only ever appended.
enum class ItemRole : int {
  Text = 0,
  PostalCode = 1,
  Address = 2,
  Name = 3,
};
inline constexpr int ItemRoleCount = 4;

// The role's name in the designer: "テキスト", "郵便番号", "住所", "氏名".
QString itemRoleName(ItemRole role);
// The role a stored number stands for; false for a number no role has.
bool itemRoleFromNumber(int number, ItemRole &role);

// The role a CSV column's header name suggests: 郵便番号 for "郵便番号", "〒…", "郵便…", 住所 for
// "住所…" and the parts of an address, 氏名 for "氏名", "名前", "宛名"; テキスト for anything else,
// and for readings (カナ, フリガナ, よみ), which print as they stand. Full-width letters and blanks
// do not matter.
ItemRole guessRole(QStringView headerName);
// Whether an item given `role` by a guess is a required one: a label without the postal code or
// the name is of no use, every other item may be empty.
bool requiredByDefault(ItemRole role);

// Settles the role and the 必須 tick of an item fed from CSV column `column` (0 or less: none),
// whose header name is `headerName` (empty without a header line). A role chosen for that same
// column stays; otherwise (none stored, or the item now reads another column) the role is
// guessed from the header name, with its default tick, and recorded as chosen for `column`.
void resolveItemRole(TCardFld &field, int column, QStringView headerName);
