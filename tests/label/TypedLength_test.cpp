/*
 * Checks how typed text becomes a figure and how that figure then changes an item's box on the
 * card. Text is parsed to tenths of a millimetre or to a whole number, and text that does not fit
 * yields no value instead of a guess. A box figure is applied to one side or edge and held so that
 * the box stays on the card.
 */
#include "label/TypedLength.h"

#include <gtest/gtest.h>

using labelgeo::BoxFigure;

// An empty optional means refused. A second decimal is refused, not rounded, so 1.25 gives
// nothing; a trailing point is accepted (7. is 70) but a leading one is not.
TEST(TypedLength, MillimetresWithOneDecimal) {
  const struct {
    const char *text;
    std::optional<int> tenths;
  } cases[] = {
      {"21.2", 212}, {"0", 0},      {"7.", 70},    {" 3.5 ", 35}, {"+0.5", 5}, {"-3.4", -34},
      {"-0", 0},     {"50.0", 500}, {"1.25", {}},  {"", {}},      {"-", {}},   {".5", {}},
      {"1,5", {}},   {"abc", {}},   {"1.2.3", {}}, {"1e3", {}},   {"--1", {}}, {"1234567", {}},
      // As an input method types them: full-width digits, 「．」, signs and a full-width blank.
      {"２１．２", 212}, {"－３．４", -34}, {"＋０．５", 5}, {"　７　", 70}, {"１．２５", {}},
      {"２１。２", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(labelgeo::typedTenthMm(QString::fromUtf8(c.text)), c.tenths) << c.text;
}

TEST(TypedLength, WholeNumbers) {
  const struct {
    const char *text;
    std::optional<int> value;
  } cases[] = {
      {"4", 4}, {"１２", 12}, {" 3 ", 3}, {"0", 0}, {"", {}}, {"-1", {}}, {"1.5", {}}, {"a", {}},
      {"1234567", {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(labelgeo::typedWhole(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TypedLength, TypedFiguresAreHeldOnTheCardAsADragHoldsThem) {
  // The limits follow from these sizes: Left 300 is held to 367 - 100 = 267, Width 400 to 367 - 40
  // = 327, and the vertical box's Height 170 to 175 - 10 = 165.
  const QSize card(367, 175);
  const QRect h(40, 20, 100, 17);  // a horizontal box
  const QRect v(200, 10, 17, 100); // a vertical one
  const struct {
    QRect box;
    bool vertical;
    BoxFigure figure;
    int value;
    QRect expected;
  } cases[] = {
      {h, false, BoxFigure::Top, 50, {40, 50, 100, 17}},
      {h, false, BoxFigure::Top, -4, {40, 0, 100, 17}},
      {h, false, BoxFigure::Top, 170, {40, 175 - 17, 100, 17}},
      {h, false, BoxFigure::Left, 300, {267, 20, 100, 17}},
      {h, false, BoxFigure::Width, 150, {40, 20, 150, 17}},
      {h, false, BoxFigure::Width, 400, {40, 20, 327, 17}}, // ends at the card's edge
      {h, false, BoxFigure::Width, 3, {40, 20, 10, 17}},    // the shortest a resize leaves
      {h, false, BoxFigure::Height, 40, h},                 // the thickness is the font's
      {v, true, BoxFigure::Height, 160, {200, 10, 17, 160}},
      {v, true, BoxFigure::Height, 170, {200, 10, 17, 165}}, // ends at the card's bottom
      {v, true, BoxFigure::Height, 5, {200, 10, 17, 15}},
      {v, true, BoxFigure::Width, 40, v},
      {v, true, BoxFigure::Left, -1, {0, 10, 17, 100}},
  };
  for (const auto &c : cases) {
    // The shortest length is passed in and differs by direction, 15 for a vertical box and 10 for
    // a horizontal one, which is why Height 5 gives 15 and Width 3 gives 10.
    const QRect got =
        labelgeo::typedBox(c.box, card, c.vertical, c.vertical ? 15 : 10, c.figure, c.value);
    EXPECT_EQ(got, c.expected) << int(c.figure) << " " << c.value;
  }
}
