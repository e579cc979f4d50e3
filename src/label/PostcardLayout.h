#pragma once
// The ready layout of a postcard's address side, 「はがき宛名（縦書き）」: the items of a card
// 100 x 148 mm as Japanese address sides are written, each with its role, so that the user only
// maps the CSV columns. Widget-free: the designer puts these items on its boxes.
#include "settings/PostComonU.h"

#include <QString>

#include <vector>

namespace postcardlayout {

// The layout's name, as the designer offers it.
QString name();

// One item of the layout: its number (1..15) and its settings on the card (card pixels).
struct Item {
  int number = 0;
  TCardFld field;
};

// The items, top right to bottom left:
//   1 郵便番号 in the card's printed boxes;
//   2 住所 (住所1), vertical in the right column from just below the boxes;
//   3 住所 (住所2), vertical beside it, starting lower;
//   4 会社名 and 5 部署 (テキスト), vertical between the address and the name;
//   6 氏名, vertical and large in the middle of the card, with 様;
//   7 to 9 the sender (固定文字): address and name vertical at the bottom left, the postal code
//   as text below them. Their texts are placeholders the user types over.
// Every other item is hidden.
std::vector<Item> addressSide();

} // namespace postcardlayout
