#include "label/ReplyCardLayout.h"

#include "label/LabelGeometry.h"
#include "label/ReadyItem.h"

namespace replycardlayout {

namespace {

constexpr int HalfWidth = 1000; // tenth-millimetres: each half is a card 100 x 148 mm

// A fixed text at (left, top) tenth-millimetres from the card's top-left corner, `length` along
// its writing direction, vertical in the "@" face with its letters upright.
TCardFld fixed(int left, int top, int length, int points, bool vertical, const QString &text) {
  TCardFld f = readyitem::placed(left, top, length, points, vertical, ItemRole::FixedText, false);
  f.Options.FixedText = text;
  return f;
}

} // namespace

envelopelayout::Layout addressHalves() {
  envelopelayout::Layout layout{QStringLiteral("往復はがき（宛名面）"), {}};
  // The 往信 half: the postcard's address items, moved onto the right half.
  for (postcardlayout::Item item : postcardlayout::addressSide()) {
    if (item.number > 6)
      continue; // the postcard's sender goes on the 返信 half instead
    item.field.Left = labelgeo::tenthMmToCard(labelgeo::cardToTenthMm(item.field.Left) + HalfWidth);
    layout.items.push_back(item);
  }
  // The 返信 half: the sender's code over the half's standard boxes (44.3 to 92.0 mm across,
  // 12.0 mm down), where its digits print.
  TCardFld code = fixed(443, 120, 477, 14, false, QStringLiteral("000-0000"));
  code.Options.PostBoxes = true;
  layout.items.push_back({7, code});
  TCardFld address = fixed(850, 260, 1050, 14, true, QStringLiteral("差出人の住所"));
  address.Options.Wrap = true;
  address.Options.Numbers = NumberStyle::Kanji;
  layout.items.push_back({8, address});
  // The name down the middle, 「行」 at the foot of its column.
  layout.items.push_back({9, fixed(455, 300, 800, 24, true, QStringLiteral("差出人の名前"))});
  layout.items.push_back({10, fixed(455, 1150, 100, 24, true, QStringLiteral("行"))});
  return layout;
}

} // namespace replycardlayout
