#pragma once
// The ready layouts of address labels, 「宛名ラベル（横書き）」 and 「宛名ラベル（縦書き）」, laid out
// for the label size of the chosen sheet: inside a margin of the label, the postal code, the
// address in two lines (columns) with Fit, the company and the department, the name with 様 in a
// larger size, and, across, Japan Post's customer barcode where the label is wide enough for its
// 79.8 mm. Each item has its role, so that only the columns are to be mapped. Widget-free.
#include "label/PostcardLayout.h"

#include <QString>

#include <vector>

namespace addresslabellayout {

QString acrossName();   // 「宛名ラベル（横書き）」
QString verticalName(); // 「宛名ラベル（縦書き）」

// The margin kept inside a label of `width` x `height` tenth-millimetres, tenth-millimetres.
int margin(int width, int height);

// The items for a label of `width` x `height` tenth-millimetres (card pixels on the card of that
// size), numbered 1 郵便番号, 2 and 3 住所, 4 会社名, 5 部署, 6 氏名, 7 バーコード; an item the
// label has no room for is left out. Empty when the label cannot hold the postal code, one line
// of address and the name (the layout is then not offered for the sheet).
std::vector<postcardlayout::Item> across(int width, int height);
// The same written in columns, for labels at least 60 mm tall and 45 mm wide; empty otherwise.
std::vector<postcardlayout::Item> vertical(int width, int height);

} // namespace addresslabellayout
