#include "label/AddressLabelLayout.h"

#include "label/CardItem.h"
#include "label/LabelGeometry.h"
#include "label/ReadyItem.h"

#include <algorithm>
#include <array>

namespace addresslabellayout {

namespace {

// The address's point sizes tried, largest first; the smaller texts and the name follow from it.
constexpr std::array AddressPoints{14, 12, 11, 10, 9, 8};

int smallPoints(int address) {
  return address >= 12 ? address - 2 : std::max(6, address - 1);
}
int namePoints(int address) {
  // About half as large again, as the offered sizes give it.
  const int wanted = address * 3 / 2;
  for (const QString &s : carditem::offeredPointSizes())
    if (s.toInt() >= wanted)
      return std::min(s.toInt(), 24);
  return 24;
}

// The rows of an across layout, top to bottom, at an address size of `points`.
struct Row {
  int number;
  TCardFld field;
};

std::vector<Row> acrossRows(int points, bool company, bool barcode) {
  const int small = smallPoints(points);
  std::vector<Row> rows;
  rows.push_back({1, readyitem::made(small, false, ItemRole::PostalCode, true)});
  TCardFld address = readyitem::made(points, false, ItemRole::Address, false);
  address.Fit = true;
  rows.push_back({2, address});
  rows.push_back({3, address});
  if (company) {
    TCardFld text = readyitem::made(small, false, ItemRole::Text, false);
    text.Fit = true;
    rows.push_back({4, text});
    rows.push_back({5, text});
  }
  TCardFld name = readyitem::made(namePoints(points), false, ItemRole::Name, true);
  name.Fit = true;
  name.Alignment = 1;
  name.Options.Honor = Honorific::Sama;
  rows.push_back({6, name});
  if (barcode)
    rows.push_back({7, readyitem::made(small, false, ItemRole::Barcode, false)});
  return rows;
}

// The room a row takes down the label: with `joint`, the name two lines, the second for a 連名
// the mapping may give it (the vertical layout keeps a column beside the name for the same).
int rowRoom(const Row &r, bool joint) {
  return carditem::thickness(r.field) * (joint && r.field.Role == ItemRole::Name ? 2 : 1);
}

int rowsHeight(const std::vector<Row> &rows, bool joint) {
  int h = 0;
  for (const Row &r : rows)
    h += rowRoom(r, joint);
  return h;
}

} // namespace

QString acrossName() {
  return QStringLiteral("宛名ラベル（横書き）");
}
QString verticalName() {
  return QStringLiteral("宛名ラベル（縦書き）");
}

int margin(int width, int height) {
  return std::clamp(std::min(width, height) / 15, 15, 30);
}

std::vector<postcardlayout::Item> across(int width, int height) {
  const int m = labelgeo::tenthMmToCard(margin(width, height));
  const int innerW = labelgeo::tenthMmToCard(width) - 2 * m;
  const int innerH = labelgeo::tenthMmToCard(height) - 2 * m;
  const TCardFld bars = readyitem::made(10, false, ItemRole::Barcode, false);
  const bool barcodeWide =
      innerW >= int(std::ceil(carditem::barcodeSize(bars.Options).width())) + 1;
  // The largest address size at which the rows fit, with as many of the rows as fit; room for
  // a 連名 line under the name first, so that a second name never lies over the barcode, and
  // without it on labels too small for it.
  for (const bool joint : {true, false})
    for (const bool company : {true, false})
      for (const bool barcode : {barcodeWide, false})
        for (const int points : AddressPoints) {
          const std::vector<Row> rows = acrossRows(points, company, barcode);
          const int used = rowsHeight(rows, joint);
          if (used > innerH || innerW <= 0)
            continue;
          // What is left goes between the rows, the most before the name.
          const int gaps = int(rows.size()) - 1 + 2;
          const int gap =
              std::min((innerH - used) / std::max(gaps, 1), labelgeo::tenthMmToCard(30));
          std::vector<postcardlayout::Item> items;
          int top = m;
          for (const Row &r : rows) {
            TCardFld f = r.field;
            if (r.number == 6)
              top += 2 * gap;
            f.Left = m;
            f.Top = top;
            f.Width = r.number == 1 ? innerW / 2 : innerW;
            if (r.number == 7)
              f.Width = int(std::ceil(carditem::barcodeSize(f.Options).width())) + 1;
            top += rowRoom({r.number, f}, joint) + gap;
            items.push_back({r.number, f});
          }
          return items;
        }
  return {};
}

std::vector<postcardlayout::Item> vertical(int width, int height) {
  if (height < 600 || width < 450)
    return {};
  const int m = labelgeo::tenthMmToCard(margin(width, height));
  const int innerW = labelgeo::tenthMmToCard(width) - 2 * m;
  const int innerH = labelgeo::tenthMmToCard(height) - 2 * m;
  for (const int points : AddressPoints) {
    const int small = smallPoints(points);
    TCardFld code = readyitem::made(small, false, ItemRole::PostalCode, true);
    const int codeH = carditem::thickness(code);
    TCardFld address = readyitem::made(points, true, ItemRole::Address, false);
    address.Fit = true;
    address.Options.Numbers = NumberStyle::Kanji;
    TCardFld text = readyitem::made(small, true, ItemRole::Text, false);
    text.Fit = true;
    TCardFld name = readyitem::made(namePoints(points), true, ItemRole::Name, true);
    name.Fit = true;
    name.Options.Honor = Honorific::Sama;
    const int a = carditem::thickness(address), t = carditem::thickness(text),
              n = carditem::thickness(name);
    // Right to left: two address columns, company, department, the name with a column's room
    // beside it for 連名.
    const int used = 2 * a + 2 * t + 2 * n;
    const int length = innerH - codeH - labelgeo::tenthMmToCard(30);
    if (used > innerW || length <= 0)
      continue;
    const int gap = (innerW - used) / 6;
    std::vector<postcardlayout::Item> items;
    code.Left = m + innerW / 2;
    code.Top = m;
    code.Width = innerW - innerW / 2;
    items.push_back({1, code});
    const int top = m + codeH + labelgeo::tenthMmToCard(30);
    int right = m + innerW;
    const auto column = [&](int number, TCardFld f, int thickness, int drop) {
      right -= thickness;
      f.Left = right;
      f.Top = top + drop;
      f.Width = length - drop;
      right -= gap;
      items.push_back({number, f});
    };
    column(2, address, a, 0);
    column(3, address, a, length / 8);
    column(4, text, t, length / 6);
    column(5, text, t, length / 5);
    right -= n / 2; // the name stands in the middle of what is left, room for 連名 at its left
    column(6, name, n, 0);
    return items;
  }
  return {};
}

} // namespace addresslabellayout
