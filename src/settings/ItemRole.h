#pragma once
// What a label item holds: plain text, a postal code, an address, a name, Japan Post's customer
// barcode of the record's postal code and address, or a fixed text typed in the designer. The role
// is the one notion of "what this item is" that every feature reading the items goes by (the check
// before printing, and what later builds on it); it is stored with the item's other attributes.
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
  Barcode = 4,
  FixedText = 5,
};
inline constexpr int ItemRoleCount = 6;

// The honorific printed after a 氏名 item's name; stored as its number, so values are only ever
// appended.
enum class Honorific : int {
  None = 0,
  Sama = 1,       // 様
  Onchu = 2,      // 御中
  Dono = 3,       // 殿
  Sensei = 4,     // 先生
  Kakui = 5,      // 各位
  FromColumn = 6, // what a CSV column of the record holds
};
inline constexpr int HonorificCount = 7;
// The choice's name in the designer: "なし", "様", … "列から".
QString honorificName(Honorific h);
// The text a fixed honorific prints ("様"); empty for None and FromColumn.
QString honorificText(Honorific h);
bool honorificFromNumber(int number, Honorific &h);

// How a vertical item writes its digits: turned on their side as horizontal text is (the
// default), as kanji numerals (漢数字), or a number of one or two digits upright side by side in
// one cell of the column (縦中横; longer numbers stay turned). Stored as its number, so further
// styles are appended.
enum class NumberStyle : int { Turned = 0, Kanji = 1, TateChuYoko = 2 };
inline constexpr int NumberStyleCount = 3;
// "横倒し", "漢数字", "縦中横".
QString numberStyleName(NumberStyle s);
bool numberStyleFromNumber(int number, NumberStyle &s);

// What an item's role makes of it beyond its column: stored beside the item (each a key of its
// own), carried by the designer's box, and read by the page and the check, all as this one value,
// so that an option added here travels everywhere at once.
struct RoleOptions {
  Honorific Honor = Honorific::None; // after a 氏名 item's name
  int HonorificColumn = 0;           // 1-based CSV column of Honorific::FromColumn; 0: none
  int JointColumn = 0; // 連名: 1-based CSV column of a second name beside a 氏名 item's; 0: none
  QString FixedText{};                       // what a 固定文字 item prints on every label
  NumberStyle Numbers = NumberStyle::Turned; // digits in a vertical item
  double BarcodePoints = 10;                 // a バーコード item's point size, 8 to 11.5
  bool PostBoxes = false; // 郵便番号枠: a 郵便番号 item's digits in a postcard's printed boxes
  // The honorific of a record whose honorific column is blank (Honorific::FromColumn); none by
  // default, as files written before it print (HONORIFICBLANK).
  Honorific BlankHonor = Honorific::None;
  // 英字を立てる: a vertical item's Latin letters stand upright as full-width letters (12F as
  // 12Ｆ), and a number of one or two digits right before a letter stands in one cell (縦中横)
  // whatever the number style, as a handwritten address writes a floor or a room.
  bool UprightLetters = false;
  // 折り返し: a text longer than its box at its size breaks into a second line (a second column,
  // left of the first, when vertical) at a sensible place before Fit shrinks it; the box is two
  // lines thick.
  bool Wrap = false;
  // A further 1-based CSV column whose text follows the item's own after a full-width space: the
  // given name beside a family name in a column of its own (姓, 名), as address programs export
  // them; 0: none (JOINCOLUMN). A reader without it prints the family name alone.
  int JoinColumn = 0;
  // 連名: the 1-based CSV column of the second name's own honorific (連名1敬称), printed after
  // it instead of the first name's; 0, or a blank cell: the first name's (JOINTHONORIFICCOLUMN).
  int JointHonorificColumn = 0;
  // The colour the item's text prints in, 0xRRGGBB: black by default, as files written before it
  // print (COLOR). A 「請求書在中」 in red on an envelope is a fixed text of this colour.
  unsigned Color = 0;
  // 枠: a rectangle in the item's colour around its text, as a 「請求書在中」 is boxed (FRAME).
  bool Frame = false;

  bool operator==(const RoleOptions &) const = default;
};

// Whether a vertical item's font sets a number of one or two digits upright in one cell: the
// 縦中横 style, and the digits that 英字を立てる keeps before a letter (the other numbers are
// kanji numerals in that style, or turned).
inline bool uprightDigitCells(const RoleOptions &o) {
  return o.Numbers == NumberStyle::TateChuYoko || o.UprightLetters;
}

// The lines an item's box is thick: two for a 氏名 item with 連名 and for an item that breaks
// its text (折り返し), one otherwise.
inline int itemLineCount(ItemRole role, const RoleOptions &o) {
  return (role == ItemRole::Name && o.JointColumn > 0) || (o.Wrap && role != ItemRole::Barcode) ? 2
                                                                                                : 1;
}

// The role's name in the designer: "テキスト", "郵便番号", "住所", "氏名", "バーコード",
// "固定文字".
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
// Whether an item of `role` prints what its CSV column holds: a barcode and a fixed text do not.
bool readsColumn(ItemRole role);

// Settles the role and the 必須 tick of an item fed from CSV column `column` (0 or less: none),
// whose header name is `headerName` (empty without a header line). A role chosen for that same
// column stays; otherwise (none stored, or the item now reads another column) the role is
// guessed from the header name, with its default tick, and recorded as chosen for `column`. A
// barcode or fixed-text item keeps its role whatever column it is given.
void resolveItemRole(TCardFld &field, int column, QStringView headerName);
