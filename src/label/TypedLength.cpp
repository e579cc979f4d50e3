/*
 * Turns typed text into whole numbers or tenth-millimetres and fits a typed figure into a box on
 * its card. Both parsers fold the text first, so their patterns need only ASCII.
 */
#include "label/TypedLength.h"

#include <QRegularExpression>

#include <algorithm>

namespace labelgeo {

QString typedNumberText(const QString &text) {
  // Full-width digits, signs and 「．」 as an input method types them fold to their ASCII forms;
  // 「－」 and the minus sign to "-".
  QString folded = text.normalized(QString::NormalizationForm_KC).trimmed();
  // NFKC leaves U+2212 as it is, and the patterns accept only "-".
  folded.replace(QChar(0x2212), u'-');
  return folded;
}

std::optional<int> typedWhole(const QString &text) {
  // Six digits at most, so toInt cannot overflow.
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,6}$"));
  const QString folded = typedNumberText(text);
  if (!form.match(folded).hasMatch())
    return std::nullopt;
  return folded.toInt();
}

std::optional<int> typedTenthMm(const QString &text) {
  static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]{1,6})(?:\\.([0-9]?))?$"));
  const QRegularExpressionMatch m = form.match(typedNumberText(text));
  if (!m.hasMatch())
    return std::nullopt;
  // "21.2" gives 21 * 10 + 2 = 212. The sign is applied last, so "-0.5" gives -5.
  const int tenths =
      m.captured(2).toInt() * 10 + (m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
  return m.captured(1) == QLatin1String("-") ? -tenths : tenths;
}

QRect typedBox(QRect box, QSize card, bool vertical, int minLength, BoxFigure figure, int value) {
  switch (figure) {
  case BoxFigure::Top:
    // The outer max puts a box taller than the card at 0.
    box.moveTop(std::max(0, std::min(value, card.height() - box.height())));
    break;
  case BoxFigure::Left:
    box.moveLeft(std::max(0, std::min(value, card.width() - box.width())));
    break;
  case BoxFigure::Width:
    // `minLength` wins over the card's edge: with 50 left and a minimum of 80, the width is 80.
    if (!vertical)
      box.setWidth(std::max(minLength, std::min(value, card.width() - box.left())));
    break;
  case BoxFigure::Height:
    if (vertical)
      box.setHeight(std::max(minLength, std::min(value, card.height() - box.top())));
    break;
  }
  return box;
}

} // namespace labelgeo
