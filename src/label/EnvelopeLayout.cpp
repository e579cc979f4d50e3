#include "label/EnvelopeLayout.h"

#include "label/LabelGeometry.h"
#include "label/ReadyItem.h"

#include <algorithm>

namespace envelopelayout {

namespace {

// An item at (left, top) tenth-millimetres from the envelope's top-left corner, `length` along
// its writing direction; vertical items write in the "@" form of the face, their Latin letters
// upright and their numbers in kanji numerals, as a vertical address is written. Address items
// break into a second column (折り返し) before Fit would shrink them.
TCardFld item(int left, int top, int length, int points, bool vertical, ItemRole role,
              bool required) {
  TCardFld f = readyitem::placed(left, top, length, points, vertical, role, required);
  if (role == ItemRole::Address) {
    f.Options.Wrap = true;
    if (vertical)
      f.Options.Numbers = NumberStyle::Kanji;
  }
  if (role == ItemRole::Name)
    f.Options.Honor = Honorific::Sama;
  return f;
}

// The postal code over the printed boxes, where its digits print: `left` and `length` the
// boxes' span, `top` their top edge.
TCardFld code(int left, int top, int length, int points) {
  TCardFld f = item(left, top, length, points, false, ItemRole::PostalCode, true);
  f.Options.PostBoxes = true;
  return f;
}

// Lengths in tenth-millimetres of a vertical address side: the columns' left edges (address,
// its second line, company, department, name), where they start down the envelope, their
// lengths, and their sizes in points.
struct Vertical {
  int addressLeft, address2Left, companyLeft, departmentLeft, nameLeft;
  int addressTop, address2Top, companyTop, nameTop;
  int addressLength, address2Length, companyLength, nameLength;
  int addressPoints, address2Points, companyPoints, departmentPoints, namePoints;
};

std::vector<postcardlayout::Item> vertical(const TCardFld &postalCode, const Vertical &v) {
  return {{1, postalCode},
          {2, item(v.addressLeft, v.addressTop, v.addressLength, v.addressPoints, true,
                   ItemRole::Address, false)},
          {3, item(v.address2Left, v.address2Top, v.address2Length, v.address2Points, true,
                   ItemRole::Address, false)},
          {4, item(v.companyLeft, v.companyTop, v.companyLength, v.companyPoints, true,
                   ItemRole::Text, false)},
          {5, item(v.departmentLeft, v.companyTop + 50, v.companyLength - 50, v.departmentPoints,
                   true, ItemRole::Text, false)},
          {6, item(v.nameLeft, v.nameTop, v.nameLength, v.namePoints, true, ItemRole::Name, true)}};
}

// 長形3号, 120 x 235 mm: the standard boxes span 64.3 to 112.0 mm across and end 20.0 mm down;
// the address starts 30 mm down in the right column, the name (28 points, a column about
// 10 mm wide) down the middle.
Layout chou3() {
  return {QStringLiteral("長形3号（縦書き）"),
          vertical(code(643, 120, 477, 14), {1000, 880, 780, 720, 541, 300, 400, 450, 450, 1700,
                                             1600, 1500, 1600, 16, 14, 13, 12, 28})};
}

// 長形4号, 90 x 205 mm: the same boxes span 34.3 to 82.0 mm across; smaller sizes for the
// narrower envelope.
Layout chou4() {
  return {QStringLiteral("長形4号（縦書き）"),
          vertical(code(343, 120, 477, 14), {730, 640, 570, 510, 400, 300, 400, 450, 450, 1450,
                                             1350, 1300, 1350, 14, 12, 11, 10, 24})};
}

// What an envelope says it holds (「請求書在中」), as a fixed text in red in a red frame, as such
// a note is printed or stamped; the user types another text over it or leaves the item out.
TCardFld inRed(TCardFld f, const QString &text) {
  f.Options.FixedText = text;
  f.Options.Color = 0xFF0000;
  f.Options.Frame = true;
  return f;
}

// 角形2号, 240 x 332 mm: the large boxes span 138.5 to 222.0 mm across and end 31.8 mm down.
TCardFld kaku2Code() {
  return code(1385, 180, 835, 24);
}

Layout kaku2Vertical() {
  return {QStringLiteral("角形2号（縦書き）"),
          vertical(kaku2Code(), {2050, 1900, 1760, 1660, 1116, 450, 600, 650, 650, 2500, 2350, 2200,
                                 2300, 20, 18, 18, 16, 40})};
}

// For business documents: the address at the top left below the boxes' depth, then company,
// department and the name with 様, larger, each a line across; 「請求書在中」 in red at the
// bottom left (item 7).
Layout kaku2Horizontal() {
  return {QStringLiteral("角形2号（横書き）"),
          {{1, kaku2Code()},
           {2, item(250, 450, 1900, 16, false, ItemRole::Address, false)},
           {3, item(350, 580, 1800, 14, false, ItemRole::Address, false)},
           {4, item(350, 750, 1800, 16, false, ItemRole::Text, false)},
           {5, item(350, 860, 1800, 14, false, ItemRole::Text, false)},
           {6, item(450, 1000, 1700, 26, false, ItemRole::Name, true)},
           {7, inRed(item(250, 2850, 800, 20, false, ItemRole::FixedText, false),
                     QStringLiteral("請求書在中"))}}};
}

// The sender on the back of an envelope `width` x `height`: the columns end 15 mm above the
// bottom edge, the code as a line below them; all left of the middle.
Layout sender(const QString &name, int width, int height, int points) {
  const auto fixed = [](TCardFld f, const QString &text) {
    f.Role = ItemRole::FixedText;
    f.Options.FixedText = text;
    return f;
  };
  const int middle = width / 2, half = height / 2;
  TCardFld address =
      item(middle - 150, half + 100, half - 400, points, true, ItemRole::Address, false);
  TCardFld person =
      item(middle - 300, half + 250, half - 550, points + 3, true, ItemRole::Text, false);
  const int codeLeft = std::max(50, middle - 420);
  TCardFld code = item(codeLeft, height - 220, middle - 50 - codeLeft, points - 1, false,
                       ItemRole::Text, false);
  return {name,
          {{1, fixed(code, QStringLiteral("〒000-0000"))},
           {2, fixed(address, QStringLiteral("差出人の住所"))},
           {3, fixed(person, QStringLiteral("差出人の名前"))}}};
}

} // namespace

std::vector<Layout> senderSide(labelsheets::Paper paper) {
  switch (paper) {
  case labelsheets::Paper::EnvChou3:
    return {sender(QStringLiteral("長形3号（差出人面）"), 1200, 2350, 11)};
  case labelsheets::Paper::EnvChou4:
    return {sender(QStringLiteral("長形4号（差出人面）"), 900, 2050, 10)};
  case labelsheets::Paper::EnvKaku2:
    return {sender(QStringLiteral("角形2号（差出人面）"), 2400, 3320, 14)};
  case labelsheets::Paper::A4:
  case labelsheets::Paper::Postcard:
  case labelsheets::Paper::DoublePostcard:
  case labelsheets::Paper::DoublePostcardAddress:
    break;
  }
  return {};
}

std::vector<Layout> layouts(labelsheets::Paper paper) {
  switch (paper) {
  case labelsheets::Paper::EnvChou3:
    return {chou3()};
  case labelsheets::Paper::EnvChou4:
    return {chou4()};
  case labelsheets::Paper::EnvKaku2:
    return {kaku2Vertical(), kaku2Horizontal()};
  case labelsheets::Paper::A4:
  case labelsheets::Paper::Postcard:
  case labelsheets::Paper::DoublePostcard:
  case labelsheets::Paper::DoublePostcardAddress:
    break;
  }
  return {};
}

} // namespace envelopelayout
