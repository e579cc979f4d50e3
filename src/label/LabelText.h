#pragma once
// What an item prints for a record, beyond its column's text: the honorific after a name, the
// fixed text typed in the designer, kanji numerals in a vertical item, and the postal code and
// address a customer barcode is made of. The page procedure, the card and the check before
// printing all take an item's text from here, so that what is measured is what prints.
//
// Widget-free (Qt Core only).
#include "label/LabelItem.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace labelcheck {

// `name` and the honorific after a full-width space; `name` alone when the honorific is empty
// or blank, nothing when the name is blank.
QString withHonorific(const QString &name, const QString &honorific);

// The digits of `text` as kanji numerals written digit by digit (10 → 一〇), and the hyphens
// ("-", "－") as a bar along the column, as a vertical address writes them. The bar is 「―」
// (U+2015), which the vertical forms of a face stand along the column; 「｜」 would be turned
// across it by those same forms and read as the numeral 一.
QString kanjiNumerals(QStringView text);

// `text` as a vertical address writes it by hand: half-width Latin letters as full-width ones,
// which stand upright in a column (B604 as Ｂ604); the digits of a number of one or two digits
// right before a letter kept half-width (full-width ones made half-width), for the font to set
// in one cell (12F as 12Ｆ); then, in the 漢数字 style, every other digit as a kanji numeral.
QString uprightLetters(QStringView text, NumberStyle numbers);

// The text of the column `item` reads: the field as it stands, or, for an item that joins a
// further column (RoleOptions::JoinColumn, a given name beside a family name), the two fields
// trimmed and joined by a full-width space, either alone when the other is blank.
QString columnText(const Item &item, const FieldOf &field);

// The text item `item` prints for the record: a fixed text's own text, a name with its
// honorific, the column's text otherwise; in a vertical item of the 漢数字 style with kanji
// numerals. A barcode prints no text.
QString itemText(const Item &item, const FieldOf &field);

// What a 氏名 item with 連名 prints: its own name as the first line, the second name as the
// second, moved along the line by the length `lead` takes in the print font. The second name
// shares the first's family name: when it repeats that family name only its given name prints,
// under the first's given name; a given name alone prints there too; another family name prints
// whole from the line's start. The honorific stands once more on each line, all at one place
// after the longer name, as an address program aligns them: `honorific` (a full-width space and
// the honorific) is drawn on both lines from the end of the longer one; a 連名 with an honorific
// of its own (連名1敬称) has it in `secondHonorific`, drawn on the second line at that same place.
// One line (no 連名) holds its honorific in `first`, and `honorific` is empty.
struct ItemLines {
  QString first;
  QString second;    // empty: one line
  QString lead;      // a start of `first`: where the second line starts
  QString honorific; // 連名 only: after both names, aligned; empty: none
  QString secondHonorific; // 連名 only: the second line's own, when it differs; empty: `honorific`
  bool joint() const { return !second.isEmpty(); }
  // What stands after the second line's name.
  const QString &honorificOfSecond() const {
    return secondHonorific.isEmpty() ? honorific : secondHonorific;
  }
  // A line as it reads, honorific and all, for a finding's text.
  QString firstText() const { return first + honorific; }
  QString secondText() const { return second + honorificOfSecond(); }
};

// The lines `item` prints for the record: itemText() alone, and for a 氏名 item with a 連名
// column whose field is not blank, that field as the second line, with the same honorific and
// numerals, the honorifics aligned.
ItemLines itemLines(const Item &item, const FieldOf &field);

// The postal code and the address (the 住所 items' texts in column order, joined by a blank) a
// record's customer barcode is made of; the first 郵便番号 item's code.
struct BarcodeSource {
  QString code;
  QString address;
};
BarcodeSource barcodeSource(const std::vector<Item> &items, const FieldOf &field);

} // namespace labelcheck
