/*
 * Treats Qt's stack of override cursors as one current shape: a new shape replaces the top entry
 * or pushes the first, and the arrow empties the stack.
 */
#include "ui/screencursor.h"

#include <QApplication>
#include <QCursor>

Qt::CursorShape screenCursor() {
  const QCursor *c = QApplication::overrideCursor();
  return c ? c->shape() : Qt::ArrowCursor;
}

void setScreenCursor(Qt::CursorShape shape) {
  const bool overridden = QApplication::overrideCursor() != nullptr;
  if (shape == Qt::ArrowCursor) {
    while (QApplication::overrideCursor())
      QApplication::restoreOverrideCursor();
  } else if (overridden) {
    QApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QApplication::setOverrideCursor(QCursor(shape));
  }
}
