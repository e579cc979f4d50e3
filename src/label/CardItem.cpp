/*
 * Works out an item's font, thickness and box in card pixels, then fills the check's record with
 * the box converted for print. thickness() measures the font cardFont() describes, or the bars for
 * a barcode, and cardBox() expects such a thickness from its caller. Width is the length along the
 * writing direction, so for a Tate item it runs down the card.
 */
#include "label/CardItem.h"

#include "label/BarcodePaint.h"
#include "label/LabelPlacement.h"
#include "postal/CustomerBarcode.h"

#include <algorithm>
#include <cmath>

namespace carditem {

const QStringList &offeredPointSizes() {
  // Keep these ascending: heldOnCard() takes the first and last as its limits.
  static const QStringList sizes{"6",  "8",  "9",  "10", "11", "12", "14", "16",
                                 "18", "20", "22", "24", "26", "28", "36", "40"};
  return sizes;
}

int cardFontHeight(int points) {
  // 12 points give -16, and 10 points give 13.33, rounded to -13.
  return -int(std::lround(points * 96.0 / 72.0));
}

gdi::LogFont cardFont(const TCardFld &f) {
  gdi::LogFont lf;
  lf.faceName = f.FontName;
  lf.height = cardFontHeight(f.FontSize);
  lf.charSet = gdi::SHIFTJIS_CHARSET;
  lf.weight = f.Bold ? gdi::FW_BOLD : 0;
  lf.italic = f.Italic;
  // Tenths of a degree counterclockwise: 270 degrees makes the line run down.
  lf.escapement = lf.orientation = f.Tate ? 2700 : 0;
  lf.uprightDigits = f.Tate && uprightDigitCells(f.Options);
  return lf;
}

QSizeF barcodeSize(const RoleOptions &options) {
  const postal::BarcodeSize size{options.BarcodePoints};
  return {size.length() * CardPixelsPerMm, size.longBar() * CardPixelsPerMm};
}

int thickness(const TCardFld &f) {
  if (f.Role == ItemRole::Barcode)
    return int(std::ceil(barcodeSize(f.Options).height())) + 1;
  const int lines = itemLineCount(f.Role, f.Options);
  return gdi::RealizedFont(cardFont(f)).metrics().height * lines;
}

TCardFld heldOnCard(TCardFld f, QSize card) {
  f.Left = std::clamp(f.Left, 0, card.width());
  f.Top = std::clamp(f.Top, 0, card.height());
  f.Width = std::clamp(f.Width, 0, f.Tate ? card.height() : card.width());
  const QStringList &sizes = offeredPointSizes();
  // Only the ends are enforced: 13 stays 13, while 50 becomes 40.
  f.FontSize = std::clamp(f.FontSize, sizes.first().toInt(), sizes.last().toInt());
  return f;
}

QRect cardBox(const TCardFld &f, int thicknessPixels) {
  return f.Tate ? QRect(f.Left, f.Top, thicknessPixels, f.Width)
                : QRect(f.Left, f.Top, f.Width, thicknessPixels);
}

QRect fitOnCard(QRect r, QSize card) {
  // Shrinking comes before moving, so the new top cannot be negative. On a card 100 high, a box 30
  // high at 80 moves to 70.
  if (card.height() < r.height())
    r.setHeight(card.height());
  if (r.top() + r.height() > card.height())
    r.moveTop(card.height() - r.height());
  if (card.width() < r.width())
    r.setWidth(card.width());
  if (r.left() + r.width() > card.width())
    r.moveLeft(card.width() - r.width());
  return r;
}

labelcheck::Item printedItem(int number, const TCardFld &f, const QRect &cardRect, int column,
                             const QString &caption) {
  labelcheck::Item it;
  it.number = number;
  it.caption = caption;
  it.column = column;
  it.face = f.FontName;
  it.points = f.FontSize;
  it.bold = f.Bold;
  it.italic = f.Italic;
  it.vertical = f.Tate;
  it.fit = f.Fit;
  it.alignment = f.Alignment;
  it.role = f.Role;
  it.required = f.Required;
  it.options = f.Options;
  // The position comes from cardRect; f.Left, f.Top and f.Width are not read here.
  const labelgeo::ItemBox printed =
      labelgeo::printedItemBox(cardRect.x(), cardRect.y(), cardRect.width(), cardRect.height());
  it.top = printed.top;
  it.left = printed.left;
  it.height = printed.height;
  it.width = printed.width;
  return it;
}

} // namespace carditem
