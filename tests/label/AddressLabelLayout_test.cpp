// The ready address labels across: a name that the mapping gives a 連名 takes its second line in
// room of its own, clear of the barcode below it, wherever the label has that room.
#include "label/AddressLabelLayout.h"
#include "label/CardItem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(AddressLabelLayout, TheNameHasRoomForAJointNameAboveTheBarcode) {
  // Label sizes in tenth-millimetres: 28919 (86.4 x 42.3 mm), a 2 x 7 label, a postcard-sized one.
  for (const auto [width, height] :
       {std::pair{864, 423}, std::pair{990, 381}, std::pair{1000, 1480}}) {
    SCOPED_TRACE(width);
    const std::vector<postcardlayout::Item> items = addresslabellayout::across(width, height);
    const auto of = [&](ItemRole role) {
      return std::find_if(items.begin(), items.end(),
                          [&](const postcardlayout::Item &i) { return i.field.Role == role; });
    };
    const auto name = of(ItemRole::Name), bars = of(ItemRole::Barcode);
    ASSERT_NE(name, items.end());
    ASSERT_NE(bars, items.end()); // wide enough for the bars' 79.8 mm
    TCardFld joint = name->field;
    joint.Options.JointColumn = 5;
    EXPECT_GE(bars->field.Top, name->field.Top + carditem::thickness(joint));
  }
}

} // namespace
