/*
 * Splits a hint at its first bar, so later bars stay in the long part: "a|b|c" gives "a" and
 * "b|c".
 */
#include "ui/hints.h"

#include <QWidget>

QString shortHint(const QString &hint) {
  const qsizetype bar = hint.indexOf(u'|');
  return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString &hint) {
  const qsizetype bar = hint.indexOf(u'|');
  return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QWidget *widget, const QString &hint) {
  widget->setToolTip(shortHint(hint));
  widget->setStatusTip(longHint(hint));
}
