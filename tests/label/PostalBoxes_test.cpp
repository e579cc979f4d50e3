// Japan Post's standard postal-code boxes of a postcard, against the manual's figures.
#include "label/PostalBoxes.h"

#include <gtest/gtest.h>

// On a 100 mm card the boxes' centres lie 47.15, 54.15, 61.15, 68.75, 75.55, 82.35 and 89.15 mm
// across and 16.0 mm down; each box is 5.7 x 8.0 mm; the seven span 47.7 mm and end 8.0 mm from
// the right edge, 12.0 mm from the top. A card elsewhere on the page moves them with its corner.
TEST(PostalBoxes, TheStandardBoxesOfACard) {
  const double centres[] = {471.5, 541.5, 611.5, 687.5, 755.5, 823.5, 891.5};
  for (const QPoint corner : {QPoint(1000, 0), QPoint(1150, -20)}) {
    SCOPED_TRACE(corner.x());
    const auto boxes = postalboxes::standardBoxes(corner);
    const int dx = corner.x() - 1000, dy = corner.y();
    for (int k = 0; k < postalboxes::BoxCount; ++k) {
      SCOPED_TRACE(k);
      const QRect &b = boxes[size_t(k)];
      EXPECT_EQ(b.width(), 57);
      EXPECT_EQ(b.height(), 80);
      EXPECT_DOUBLE_EQ(b.left() + b.width() / 2.0, centres[k] + dx);
      EXPECT_DOUBLE_EQ(b.top() + b.height() / 2.0, 160 + dy);
    }
    EXPECT_EQ(boxes[6].left() + boxes[6].width(), corner.x() - 80);
    EXPECT_EQ(boxes[6].left() + boxes[6].width() - boxes[0].left(), 477);
  }
}

// The large form of 定形外 envelopes (角形2号), on a 240 mm envelope: boxes 10.5 x 13.8 mm, 18.0 mm
// below the top edge, the last ending 18.0 mm from the right edge; 1.5 mm apart within a group,
// 2.5 mm between the groups, 83.5 mm for the seven. The 長形 envelopes take the standard form.
TEST(PostalBoxes, TheLargeBoxesOfAnEnvelope) {
  using postalboxes::Form;
  const int lefts[] = {1385, 1505, 1625, 1755, 1875, 1995, 2115};
  const auto boxes = postalboxes::boxes(QPoint(2400, 0), Form::Large);
  for (int k = 0; k < postalboxes::BoxCount; ++k) {
    SCOPED_TRACE(k);
    const QRect &b = boxes[size_t(k)];
    EXPECT_EQ(b.left(), lefts[k]);
    EXPECT_EQ(b.top(), 180);
    EXPECT_EQ(b.width(), 105);
    EXPECT_EQ(b.height(), 138);
  }
  EXPECT_EQ(boxes[6].left() + boxes[6].width(), 2400 - 180);
  EXPECT_EQ(boxes[6].left() + boxes[6].width() - boxes[0].left(), 835);
  EXPECT_EQ(postalboxes::formOf(labelsheets::Paper::EnvKaku2), Form::Large);
  for (const labelsheets::Paper p :
       {labelsheets::Paper::Postcard, labelsheets::Paper::EnvChou3, labelsheets::Paper::EnvChou4})
    EXPECT_EQ(postalboxes::formOf(p), Form::Standard);
}

TEST(PostalBoxes, TheDigitsOfACode) {
  const struct {
    const char *code, *digits;
  } cases[] = {
      {"123-4567", "1234567"},
      {"〒１２３－４５６７", "1234567"},
      {"123", "123"},
      {"123456789", "1234567"},
      {"", ""},
      {"ａｂ1", "1"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(postalboxes::boxDigits(QString::fromUtf8(c.code)), QString::fromUtf8(c.digits))
        << c.code;
}
