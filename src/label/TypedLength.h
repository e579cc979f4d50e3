#pragma once
// Lengths the user types into the designer, and boxes placed by typed numbers. No window.
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace labelgeo {

// A length typed in millimetres with at most one decimal ("21.2", "-3", "+0.5", "7."), in
// tenth-millimetres; none for any other text (empty, a sign alone, two decimals, letters).
// Full-width digits, signs and 「．」 count as their ASCII forms ("２１．２").
std::optional<int> typedTenthMm(const QString &text);
// A whole number typed from 0 up ("4", "４"); none for any other text.
std::optional<int> typedWhole(const QString &text);
// `text` with full-width digits, signs and points folded to ASCII and blanks cut.
QString typedNumberText(const QString &text);

// Which figure of a box was typed.
enum class BoxFigure { Top, Left, Width, Height };

// The box `box` (card pixels) after `value` card pixels were typed for one of its figures, held
// on a card of `card` as a drag holds it: a position keeps the whole box on the card; the length
// along the writing direction (the width of a horizontal box, the height of a vertical one) stays
// at least `minLength` and ends at the card's edge. The thickness follows from the font and is
// not typed: a figure across the writing direction leaves the box as it is.
QRect typedBox(QRect box, QSize card, bool vertical, int minLength, BoxFigure figure, int value);

} // namespace labelgeo
