#pragma once
// The check's items as the label tests make them: in IPAGothic, whose full-width characters are
// one em each (35 tenth-millimetres at 10 points), so that what fits a box is worked by hand.
#include "label/LabelItem.h"

#include <QString>

// Item `number` called `caption`, reading `column`, for `role`, at `points` in a box `width` x
// `height` tenth-millimetres at the label's top-left corner.
inline labelcheck::Item ipaItem(int number, const QString &caption, int column, ItemRole role,
                                int points, int width, int height) {
  labelcheck::Item it;
  it.number = number;
  it.caption = caption;
  it.column = column;
  it.face = QStringLiteral("IPAGothic");
  it.points = points;
  it.width = width;
  it.height = height;
  it.role = role;
  return it;
}
