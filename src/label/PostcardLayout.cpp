#include "label/PostcardLayout.h"

#include "label/ReadyItem.h"

namespace postcardlayout {

QString name() {
  return QStringLiteral("はがき宛名（縦書き）");
}

std::vector<Item> addressSide() {
  std::vector<Item> items;
  // Over Japan Post's standard boxes (44.3 to 92.0 mm across, 12.0 mm down), where the digits
  // print.
  TCardFld code = readyitem::placed(443, 120, 477, 14, false, ItemRole::PostalCode, true);
  code.Options.PostBoxes = true;
  items.push_back({1, code});
  // The address from 26 mm down, clear of the boxes; its second line 10 mm lower. Its numbers
  // in kanji numerals, as a vertical address writes them.
  const auto kanji = [](TCardFld f) {
    f.Options.Numbers = NumberStyle::Kanji;
    return f;
  };
  // Each address column breaks into a second column (折り返し) when it is too long, before
  // Fit would shrink it: their boxes are two columns thick, the first on the right.
  const auto wrap = [](TCardFld f) {
    f.Options.Wrap = true;
    return f;
  };
  items.push_back(
      {2, wrap(kanji(readyitem::placed(850, 260, 1050, 14, true, ItemRole::Address, false)))});
  items.push_back(
      {3, wrap(kanji(readyitem::placed(760, 360, 950, 12, true, ItemRole::Address, false)))});
  items.push_back({4, readyitem::placed(660, 300, 950, 11, true, ItemRole::Text, false)});
  items.push_back({5, readyitem::placed(600, 360, 890, 10, true, ItemRole::Text, false)});
  // The name down the middle: a column of 24 points is about 8.5 mm wide.
  TCardFld name = readyitem::placed(455, 300, 1000, 24, true, ItemRole::Name, true);
  name.Options.Honor = Honorific::Sama;
  items.push_back({6, name});
  // The sender at the bottom left, clear of the name: printed cards have no boxes for the
  // sender's postal code that agree, so it is a line of text.
  const auto sender = [](TCardFld f, const QString &text) {
    f.Options.FixedText = text;
    return f;
  };
  items.push_back(
      {7, sender(wrap(kanji(readyitem::placed(230, 840, 480, 9, true, ItemRole::FixedText, false))),
                 QStringLiteral("差出人の住所"))});
  items.push_back(
      {8, sender(wrap(readyitem::placed(130, 900, 420, 11, true, ItemRole::FixedText, false)),
                 QStringLiteral("差出人の名前"))});
  items.push_back({9, sender(readyitem::placed(80, 1360, 350, 9, false, ItemRole::FixedText, false),
                             QStringLiteral("〒000-0000"))});
  return items;
}

} // namespace postcardlayout
