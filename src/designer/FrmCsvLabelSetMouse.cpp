// Laying out by hand: pressing selects a box, dragging its body moves it, dragging one of the two
// edges across its writing direction changes its length, and the arrow keys nudge it. Every
// change keeps the box on the card.
#include "designer/FrmCsvLabelSetU.h"

#include "ui/screencursor.h"

#include <QApplication>
#include <QTimer>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Widths of the grip bands at the resizable edges: across for a horizontal box, along for a
// vertical one; a postal box has none.
struct Zones {
  int hz, vz;
};
Zones zonesOf(const TPaintBoxEL *box) {
  if (box->Post)
    return {0, 0};
  return box->Tate() ? Zones{0, 5} : Zones{5, 0};
}

bool onLeft(const Zones &z, int x) { return x < z.hz; }
bool onRight(const Zones &z, const TPaintBoxEL *b, int x) { return b->width() - x < z.hz; }
bool onTop(const Zones &z, int y) { return y < z.vz; }
bool onBottom(const Zones &z, const TPaintBoxEL *b, int y) { return b->height() - y < z.vz; }

// Ctrl+Z takes a step back; Ctrl+Y and Ctrl+Shift+Z take it again.
Qt::KeyboardModifiers commandModifiers(const QKeyEvent &key) {
  return key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}
bool undoKey(const QKeyEvent &key) {
  return key.key() == Qt::Key_Z && commandModifiers(key) == Qt::ControlModifier;
}
bool redoKey(const QKeyEvent &key) {
  return (key.key() == Qt::Key_Y && commandModifiers(key) == Qt::ControlModifier) ||
         (key.key() == Qt::Key_Z &&
          commandModifiers(key) == (Qt::ControlModifier | Qt::ShiftModifier));
}

} // namespace

void TFrmCsvLabelSet::pbeFld1MouseDown(TPaintBoxEL *Sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                       int X, int Y) {
  CurrentPos = QPoint(X, Y);
  const Zones z = zonesOf(Sender);
  if (onLeft(z, X) || onRight(z, Sender, X))
    isHRsz = onLeft(z, X) ? 1 : 2;
  if (onTop(z, Y) || onBottom(z, Sender, Y))
    isVRsz = onTop(z, Y) ? 1 : 2;
  if (isHRsz == 0 && isVRsz == 0)
    isDrag = true;

  if (isHRsz != 0)
    setScreenCursor(Qt::SizeHorCursor);
  else if (isVRsz != 0)
    setScreenCursor(Qt::SizeVerCursor);
  else
    setScreenCursor(Qt::ClosedHandCursor);

  selectBox(Sender);
  ShowFieldAttributes(FActObj);
  BefPos = QCursor::pos();
  edtDummy->setFocus();
}

void TFrmCsvLabelSet::pbeFld1MouseMove(TPaintBoxEL *Sender, Qt::MouseButtons Buttons,
                                       Qt::KeyboardModifiers, int X, int Y) {
  const Zones z = zonesOf(Sender);
  if (!(Buttons & Qt::LeftButton)) {
    if (onLeft(z, X) || onRight(z, Sender, X))
      setScreenCursor(Qt::SizeHorCursor);
    else if (onTop(z, Y) || onBottom(z, Sender, Y))
      setScreenCursor(Qt::SizeVerCursor);
    else
      setScreenCursor(Qt::PointingHandCursor);
    return;
  }
  QPoint p(X, Y);
  int dX = 0, dY = 0, dW = 0, dH = 0;
  bool clamped = false;
  const int cardW = pnlCard->width(), cardH = pnlCard->height();

  if (isHRsz == 1) {
    dX = p.x() - CurrentPos.x();
    dW = -dX;
    if (Sender->x() + dX < 0) {
      dX = dW = 0;
      isHRsz = 0;
    }
  } else if (isHRsz == 2) {
    dW = p.x() - CurrentPos.x();
    if (Sender->x() + Sender->width() + dW > cardW) {
      dW = 0;
      QCursor::setPos(BefPos);
      isHRsz = 0;
    }
  }
  if (isVRsz == 1) {
    dY = p.y() - CurrentPos.y();
    dH = -dY;
    if (Sender->y() + dY < 0) {
      dY = dH = 0;
      isVRsz = 0;
    }
  } else if (isVRsz == 2) {
    dH = p.y() - CurrentPos.y();
    if (Sender->y() + Sender->height() + dH > cardH) {
      Sender->resize(Sender->width(), cardH - Sender->y() - 1);
      dH = 0;
      isVRsz = 0;
    }
  }
  if (isDrag) {
    dX = p.x() - CurrentPos.x();
    dY = p.y() - CurrentPos.y();
  }

  int l = Sender->x() + dX, t = Sender->y() + dY;
  int w = Sender->width() + dW, h = Sender->height() + dH;
  if (isDrag) {
    // Keep the whole box on the card: first the top (left) edge, then the bottom (right) one.
    const auto keep = [&](int &v, int extent, int card) {
      if (v < 0) {
        v = 0;
        clamped = true;
      }
      if (v + extent > card) {
        v = card - extent;
        clamped = true;
      }
    };
    keep(t, Sender->height(), cardH);
    keep(l, Sender->width(), cardW);
  }
  if (w < 2 * z.hz) {
    if (isHRsz == 2)
      p.rx() -= dW;
    else {
      p.setX(CurrentPos.x());
      l = Sender->x();
    }
    w = Sender->width();
    clamped = true;
  }
  if (h < 3 * z.vz) {
    if (isVRsz == 2)
      p.ry() -= dH;
    else {
      p.setY(CurrentPos.y());
      t = Sender->y();
    }
    h = Sender->height();
    clamped = true;
  }
  Sender->setGeometry(l, t, w, h);
  if (clamped)
    QCursor::setPos(BefPos);
  BefPos = QCursor::pos();
  if (isHRsz == 2)
    CurrentPos.setX(p.x());
  if (isVRsz == 2)
    CurrentPos.setY(p.y());
}

void TFrmCsvLabelSet::pbeFld1MouseUp(TPaintBoxEL *, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                     int) {
  isDrag = false;
  isVRsz = 0;
  isHRsz = 0;
  setScreenCursor(svCur);
  // A drag or a resize is one step, whatever number of moves it took.
  recordStep();
}

void TFrmCsvLabelSet::pbeFld1MouseLeave(TPaintBoxEL *) {
  if (!isDrag && isHRsz == 0 && isVRsz == 0)
    setScreenCursor(svCur);
}

bool TFrmCsvLabelSet::typingIn(const QWidget *focus) const {
  const auto *edit = qobject_cast<const QLineEdit *>(focus);
  return edit && edit != edtDummy && !edit->isReadOnly();
}

void TFrmCsvLabelSet::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (!FActObj)
    return;
  const int step = (Shift & Qt::ControlModifier) ? 5 : 1;
  int dx = 0, dy = 0;
  switch (Key) {
  case Qt::Key_Left:
    dx = -step;
    break;
  case Qt::Key_Right:
    dx = step;
    break;
  case Qt::Key_Up:
    dy = -step;
    break;
  case Qt::Key_Down:
    dy = step;
    break;
  default:
    return;
  }
  const QRect moved = FActObj->geometry().translated(dx, dy);
  if (moved.top() >= 0 && moved.top() + moved.height() <= pnlCard->height() && moved.left() >= 0 &&
      moved.left() + moved.width() <= pnlCard->width()) {
    FActObj->move(moved.topLeft());
    recordStep();
  }
}

bool TFrmCsvLabelSet::eventFilter(QObject *watched, QEvent *event) {
  // The figures of the selected box follow it live, whatever moved or resized it.
  if (watched == FActObj && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    ShowBoxPosition();
  // The window sees every key before the focused control; the key then goes on as usual.
  if (event->type() == QEvent::KeyPress && isActiveWindow() && watched->isWidgetType()) {
    auto *target = static_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    if (target->window() == this && (target == focus || (!focus && target == this))) {
      auto *key = static_cast<QKeyEvent *>(event);
      // An edit being typed in keeps its keys: its arrows move the caret, Ctrl+Z undoes typing;
      // once there is no typing left to undo there, Ctrl+Z undoes the layout as the button does.
      const auto *typed = qobject_cast<const QLineEdit *>(focus);
      if (typingIn(focus) && undoKey(*key) && typed && !typed->isUndoAvailable()) {
        Undo();
        return true;
      }
      if (typingIn(focus) && undoKey(*key))
        QTimer::singleShot(0, this, [this] { UpdateUndoButtons(); }); // after the edit's undo
      if (!typingIn(focus)) {
        if (undoKey(*key)) {
          Undo();
          return true;
        }
        if (redoKey(*key)) {
          Redo();
          return true;
        }
        FormKeyDown(key->key(), key->modifiers());
      }
    }
  }
  return TFrmBase1::eventFilter(watched, event);
}
