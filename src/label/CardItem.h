#pragma once
// One stored item (TCardFld) as the card lays it out and the page prints it: its font on the
// card, the thickness that font gives its box, and the box in tenth-millimetres. The designer's
// boxes and the label job both take an item's size from here, so the card and the print agree.
#include "gdi/logfont.h"
#include "label/LabelCheck.h"
#include "settings/PostComonU.h"

#include <QSize>
#include <QStringList>

namespace carditem {

// The font sizes the designer offers, in points, smallest first; a stored size is held within
// the first and the last.
const QStringList &offeredPointSizes();

// Font height in card pixels for a size in points: the card is 96 pixels per inch, and a
// negative height asks for the character height, as a point size does.
int cardFontHeight(int points);

// The item's font on the card: its face, the character height of its size, bold, italic, turned
// for vertical writing, upright digits for a vertical 縦中横 item.
gdi::LogFont cardFont(const TCardFld &f);

// Card pixels across the item's line: the cell height of its font, twice for a name with 連名; a
// barcode's box is as thick as its long bars.
int thickness(const TCardFld &f);

// The length and height of a barcode item's bars in card pixels, at its point size.
QSizeF barcodeSize(const RoleOptions &options);

// `f` with its position and length held on a card of `card` pixels and its font size within the
// offered sizes, as the designer takes a stored item when it opens.
TCardFld heldOnCard(TCardFld f, QSize card);

// The box of `f` on the card (card pixels): left, top, and the length along its line as width
// (height for a vertical item), the thickness across.
QRect cardBox(const TCardFld &f, int thicknessPixels);

// `box` (card pixels) shortened to the card where it is longer or thicker than the card, and
// pulled back onto it where it reaches beyond the card's right or bottom edge.
QRect fitOnCard(QRect box, QSize card);

// Item `number` of the layout as it prints, its box taken from `cardRect` (card pixels):
// `column` is the CSV column it reads (0: none), `caption` its name in the check's list.
labelcheck::Item printedItem(int number, const TCardFld &f, const QRect &cardRect, int column,
                             const QString &caption);

} // namespace carditem
