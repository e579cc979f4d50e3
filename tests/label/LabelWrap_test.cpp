// 折り返し: where a text breaks, and that it breaks only when it is longer than its box at the
// item's own size, the first line fitting, before Fit shrinks what is left too long.
#include "csv/CsvFile.h"
#include "label/LabelCheck.h"
#include "label/LabelWrap.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using labelcheck::BreakPlace;
using labelcheck::Item;

TEST(LabelWrap, BreakPlaces) {
  const struct {
    const char16_t *text;
    std::vector<BreakPlace> places;
  } cases[] = {
      // The blank first, then the end of the address number.
      {u"霞が関1-3-2 郵便ビル12F", {{8, 9}, {8, 9}}},
      {u"霞が関1-3-2　　郵便ビル", {{8, 10}}},
      {u"霞が関1-3-2郵便ビル", {{8, 8}}},
      {u"丸の内1丁目2番地3号丸の内ビル", {{11, 11}}},
      {u"一番町3-ビル", {{4, 4}}}, // a hyphen after the number goes with what follows
      {u"霞が関1-3-2", {}},        // nothing after the number
      {u"郵便ビル", {}},
      {u" 郵便ビル", {}}, // a leading blank is no break
      {u"12F", {}},       // a number first: no town before it
      {u"", {}},
  };
  for (const auto &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    std::vector<BreakPlace> expected;
    for (const BreakPlace &p : c.places)
      if (std::find(expected.begin(), expected.end(), p) == expected.end())
        expected.push_back(p);
    EXPECT_EQ(labelcheck::breakPlaces(text), expected) << text.toStdString();
  }
}

namespace {

// A vertical item of 10 points of IPAGothic: 35 tenth-millimetres a full-width character; a
// column of 350 holds 10 of them.
Item column() {
  Item it;
  it.column = 1;
  it.face = QStringLiteral("@IPAGothic");
  it.points = 10;
  it.vertical = true;
  it.width = 80;
  it.height = 350;
  it.role = ItemRole::Address;
  it.options.Wrap = true;
  return it;
}

} // namespace

TEST(LabelWrap, ALongTextBreaksWhereItShould) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  gdi::Canvas canvas(&painter);
  const struct {
    const char *what;
    const char16_t *field;
    bool wrap, kanji, fit;
    const char16_t *first, *second;
  } cases[] = {
      {"short: one column", u"霞が関１－３－２", true, false, false, u"霞が関１－３－２", u""},
      {"at the blank", u"東京都千代田区霞が関 郵便ビル", true, false, false,
       u"東京都千代田区霞が関", u"郵便ビル"},
      {"after the number", u"霞が関１－３－２郵便ビル", true, false, false, u"霞が関１－３－２",
       u"郵便ビル"},
      // 三 of the town is no address number: the field's digits say where the number is.
      {"kanji numerals break at the field's number", u"三番町１－３－２郵便ビル", true, true, false,
       u"三番町一―三―二", u"郵便ビル"},
      {"a first part too long: after ten characters", u"東京都千代田区霞が関一丁目三番", true,
       false, false, u"東京都千代田区霞が関", u"一丁目三番"},
      {"without the option: as ever", u"東京都千代田区霞が関 郵便ビル", false, false, false,
       u"東京都千代田区霞が関 郵便ビル", u""},
      // Broken first: the two columns then fit at the item's size, Fit has nothing to do.
      {"with Fit, broken before it shrinks", u"東京都千代田区霞が関 郵便ビル", true, false, true,
       u"東京都千代田区霞が関", u"郵便ビル"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Item item = column();
    item.options.Wrap = c.wrap;
    item.fit = c.fit;
    if (c.kanji)
      item.options.Numbers = NumberStyle::Kanji;
    const QString field = QString::fromUtf16(c.field);
    const labelcheck::FieldOf of = [&](int) { return field; };
    const labelcheck::ItemLines lines =
        labelcheck::wrapLines(canvas, item, of, labelcheck::itemLines(item, of));
    EXPECT_EQ(lines.first, QString::fromUtf16(c.first));
    EXPECT_EQ(lines.second, QString::fromUtf16(c.second));
    EXPECT_TRUE(lines.lead.isEmpty());
    // The same without a canvas of the caller's, as the designer's card asks.
    const labelcheck::ItemLines own =
        labelcheck::wrapLines(item, of, labelcheck::itemLines(item, of));
    EXPECT_EQ(own.first, lines.first);
    EXPECT_EQ(own.second, lines.second);
    if (c.fit)
      EXPECT_EQ(labelcheck::itemPrintFont(canvas, item, lines), 10);
  }
}

// The check measures the broken block: the address that overflowed one column fits in two.
TEST(LabelWrap, TheCheckMeasuresTheBrokenText) {
  Item item = column();
  item.number = 1;
  item.caption = QStringLiteral("住所");
  TCsvLines lines;
  lines.setText(QStringLiteral("東京都千代田区霞が関 郵便ビル\n"));
  for (const bool wrap : {true, false}) {
    SCOPED_TRACE(wrap);
    item.options.Wrap = wrap;
    labelcheck::Checker checker({item}, {0, false, 6});
    std::vector<labelcheck::Finding> got;
    ASSERT_TRUE(checker.run(lines, got));
    if (wrap) {
      EXPECT_TRUE(got.empty());
    } else {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].problem, labelcheck::Problem::Overflow);
    }
  }
}
