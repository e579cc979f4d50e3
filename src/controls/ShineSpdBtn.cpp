/*
 * Runs a hand-painted button as a small state machine: mouse, shortcut, action and enable changes
 * set F_ButtonState, and paintEvent hands it with the settings to ShinePaint. FDown is the latch,
 * FDragging a left press in progress and FMouseInControl the hot flag; the state is stored beside
 * them, so code that changes one must set the state too. A click runs through MouseDown, MouseUp
 * and Click, then checks again where the cursor is. Groups have no common object: a change is sent
 * to the siblings, which adjust themselves.
 */
#include "controls/ShineSpdBtn.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

// The keys are queried from the system, not taken from the last event, because the timer and the
// cursor check have no mouse event at hand.
TShiftState CurrentShiftState() {
  TShiftState shift;
  const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  if (keys & Qt::ShiftModifier)
    shift |= ssShift;
  if (keys & Qt::AltModifier)
    shift |= ssAlt;
  if (keys & Qt::ControlModifier)
    shift |= ssCtrl;
  if (buttons & Qt::LeftButton)
    shift |= ssLeft;
  if (buttons & Qt::RightButton)
    shift |= ssRight;
  if (buttons & Qt::MiddleButton)
    shift |= ssMiddle;
  return shift;
}

namespace {

TShiftState shiftOf(const QMouseEvent *e) {
  TShiftState shift;
  if (e->modifiers() & Qt::ShiftModifier)
    shift |= ssShift;
  if (e->modifiers() & Qt::AltModifier)
    shift |= ssAlt;
  if (e->modifiers() & Qt::ControlModifier)
    shift |= ssCtrl;
  if (e->buttons() & Qt::LeftButton)
    shift |= ssLeft;
  if (e->buttons() & Qt::RightButton)
    shift |= ssRight;
  if (e->buttons() & Qt::MiddleButton)
    shift |= ssMiddle;
  return shift;
}

// The character after the caption's accelerator mark ("&&" is a literal ampersand), or none.
QChar accelChar(const QString &caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&'))
      continue;
    if (caption[i + 1] != QLatin1Char('&'))
      return caption[i + 1];
    // Skips the second mark of a pair so that it can't start a new one: in "A&&B&C" the pair is at
    // index 1, the scan resumes at B, and index 4 gives C.
    ++i;
  }
  return QChar();
}

} // namespace

TShineSpeedButton::TShineSpeedButton(QWidget *parent) : QWidget(parent) {
  resize(25, 25);
  setMouseTracking(true);
  // Promises Qt that a paint covers the whole widget, so no background is drawn first;
  // setTransparent keeps this in step with FTransparent.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QPalette palette = QGuiApplication::palette();
  FDisabledHighlight = palette.color(QPalette::Light);
  FDisabledShadow = palette.color(QPalette::Mid);
  FFontColor = palette.color(QPalette::ButtonText);
  FActiveFontColor = palette.color(QPalette::Highlight);
  FActiveColors.setColor(palette.color(QPalette::HighlightedText));
  FPressedColors.setColor(palette.color(QPalette::Light));
  for (TShineBtnColors *set : {&FColors, &FActiveColors, &FPressedColors})
    set->OnChange = [this] { update(); };
  FActiveButtonTimer.setInterval(200);
  connect(&FActiveButtonTimer, &QTimer::timeout, this, &TShineSpeedButton::ActiveButtonTimerTimer);
}

TShineSpeedButton::~TShineSpeedButton() {
  FActiveButtonTimer.stop();
}

// Stores and reports the state but draws nothing, so the caller must follow with update or
// repaint. Equal values are dropped without a signal.
void TShineSpeedButton::set_ButtonState(T_ShineButtonState Value) {
  if (F_ButtonState == Value)
    return;
  F_ButtonState = Value;
  emit On_ButtonStateChange();
}

void TShineSpeedButton::_ButtonStateActiveChange(T_ShineButtonState NewState) {
  if (NewState == F_ButtonState)
    return;
  set_ButtonState(NewState);
  repaint();
}

void TShineSpeedButton::setDown(bool Value) {
  if (Value == FDown || FGroupIndex == 0)
    return;
  if (FAllowAllUp) {
    // Written before the siblings are told, because ButtonPressed reads it from the sender: going
    // down here raises a sibling that was down, even with AllowAllUp.
    FDown = Value;
    NotifyGroup(FGroupIndex);
    set_ButtonState(FDown ? _sbsDown : _sbsUp);
    repaint();
    return;
  }
  if (FDown)
    return; // a radio member goes up only when another one goes down
  FDown = true;
  NotifyGroup(FGroupIndex);
  set_ButtonState(_sbsDown);
  repaint();
}

// NotifyGroup stores the new index. Joining notifies the new group as well, so a button that is
// down raises the member that was down there and brings its own AllowAllUp along.
void TShineSpeedButton::setGroupIndex(int Value) {
  if (Value != FGroupIndex)
    NotifyGroup(Value);
}

void TShineSpeedButton::setAllowAllUp(bool Value) {
  if (Value == FAllowAllUp)
    return;
  FAllowAllUp = Value;
  NotifyGroup(FGroupIndex);
}

void TShineSpeedButton::setShowAccelChar(bool Value) {
  if (Value == FShowAccelChar)
    return;
  FShowAccelChar = Value;
  update();
}

void TShineSpeedButton::setClickDownHook(bool Value) {
  if (Value == FClickDownHook)
    return;
  FClickDownHook = Value;
  update();
}

void TShineSpeedButton::setAccelCharDown(bool Value) {
  if (Value == FAccelCharDown)
    return;
  FAccelCharDown = Value;
  update();
}

void TShineSpeedButton::setCaption(const QString &Value) {
  if (Value == FCaption)
    return;
  FCaption = Value;
  updateAccelerator();
  update();
}

void TShineSpeedButton::setGlyph(const QImage &Value) {
  FGlyph = ShineGlyphFrom(Value);
  update();
}

void TShineSpeedButton::setFontHighlight(const QColor &Value) {
  FFontHighlight = Value;
  update();
}

void TShineSpeedButton::setFontShadow(const QColor &Value) {
  FFontShadow = Value;
  update();
}

void TShineSpeedButton::setTransparent(bool Value) {
  if (Value == FTransparent)
    return;
  FTransparent = Value;
  setAttribute(Qt::WA_OpaquePaintEvent, !Value);
  update();
}

void TShineSpeedButton::setActiveFont(const QFont &Value) {
  FActiveFont = Value;
  FActiveFontSet = true;
  update();
}

void TShineSpeedButton::setDragging(bool Value) {
  if (Value == FDragging || !Enabled())
    return;
  FDragging = Value;
  set_ButtonState(Value && FMouseInControl ? _sbsActiveDown : _sbsUp);
  repaint();
}

// Qt has no platform speed button to carry the notification, so the button sends it to its
// siblings itself, with itself as the sender; the receiving rules are those of the group.
void TShineSpeedButton::NotifyGroup(int Index) {
  FGroupIndex = Index;
  QWidget *parent = parentWidget();
  if (Index == 0 || !parent)
    return;
  // Only direct children of the same parent are reached, so equal indexes in different panels form
  // separate groups. The list includes this button, which ButtonPressed skips.
  const QList<TShineSpeedButton *> siblings =
      parent->findChildren<TShineSpeedButton *>(Qt::FindDirectChildrenOnly);
  for (TShineSpeedButton *sibling : siblings)
    sibling->ButtonPressed(Index, this);
}

void TShineSpeedButton::ButtonPressed(int Index, TShineSpeedButton *Sender) {
  if (FGroupIndex <= 0 || FGroupIndex != Index || !Sender || Sender == this)
    return;
  if (Sender->FDown && FDown) {
    FDown = false;
    set_ButtonState(_sbsUp);
    update();
  }
  // Written to the field, not through setAllowAllUp, which would make each receiver notify the
  // group again.
  FAllowAllUp = Sender->FAllowAllUp;
}

void TShineSpeedButton::setAction(QAction *Value) {
  if (Value == FAction)
    return;
  // Without this, changes of the former action would still refresh the button. A null action
  // leaves caption and glyph as they were.
  disconnect(FActionLink);
  FAction = Value;
  if (!Value)
    return;
  FActionLink = connect(Value, &QAction::changed, this, [this] { ActionChange(FAction, false); });
  ActionChange(Value, true);
}

void TShineSpeedButton::setActionCheckedDown(bool Value) {
  if (Value == FActionCheckedDown)
    return;
  FActionCheckedDown = Value;
  if (Value && FAction)
    setDown(FAction->isChecked());
}

// With CheckDefaults, a button captioned "Save" keeps that text when linked to an action named
// "Open"; the action's next change comes without it and replaces the text.
void TShineSpeedButton::ActionChange(QAction *Sender, bool CheckDefaults) {
  if (!Sender)
    return;
  // What every control takes from its action; with CheckDefaults only over default values.
  if (!CheckDefaults || FCaption.isEmpty())
    setCaption(Sender->text());
  if (!CheckDefaults || Enabled())
    setEnabled(Sender->isEnabled());
  if (!CheckDefaults || toolTip().isEmpty())
    setToolTip(Sender->toolTip());
  // The action's picture becomes the glyph of a button that has none.
  if (FGlyph.isNull() && !Sender->icon().isNull()) {
    const QList<QSize> sizes = Sender->icon().availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.constFirst();
    setGlyph(ShineGlyphFromIcon(Sender->icon(), size));
  }
  // Comes last because a change of the enabled state above runs changeEvent, which clears FDown; a
  // checked action then latches the button again.
  if (FActionCheckedDown)
    setDown(Sender->isChecked());
}

void TShineSpeedButton::Click() {
  const T_ShineButtonState saved = F_ButtonState;
  if (FClickDownHook) {
    set_ButtonState(_sbsActiveDown);
    // Painted at once, not scheduled, since the handler may run long before the next paint event
    // gets its turn.
    repaint();
  }
  const QPointer<TShineSpeedButton> alive(this);
  // The click handler when there is one, else the linked action.
  if (isSignalConnected(QMetaMethod::fromSignal(&TShineSpeedButton::OnClick)) || !FAction)
    emit OnClick();
  else
    FAction->trigger();
  if (!alive)
    return; // the handler closed and freed the window holding the button
  if (FClickDownHook) {
    set_ButtonState(saved);
    repaint();
  }
}

bool TShineSpeedButton::DialogChar(QChar Key) {
  const QChar accel = accelChar(FCaption);
  // Letters match in either case. With ShowAccelChar off the key is refused here, although
  // updateAccelerator has grabbed the shortcut all the same.
  if (!FShowAccelChar || accel.isNull() || accel.toUpper() != Key.toUpper() || !Enabled() ||
      !isVisible() || !parentWidget() || !parentWidget()->isVisible())
    return false;
  if (FAccelCharDown)
    setDown(!FDown);
  Click();
  return true;
}

// The accelerator reaches the button as Alt plus the character, the platform's mnemonic key.
void TShineSpeedButton::updateAccelerator() {
  // Gives back the old grab first, or Alt with the former letter would stay reserved for this
  // button. Zero means no grab.
  if (FAccelShortcut != 0)
    releaseShortcut(FAccelShortcut);
  FAccelShortcut = 0;
  const QChar accel = accelChar(FCaption);
  if (!accel.isNull())
    FAccelShortcut = grabShortcut(QKeySequence(Qt::ALT | QKeySequence(accel)[0].key()));
}

bool TShineSpeedButton::event(QEvent *e) {
  if (e->type() == QEvent::Shortcut) {
    auto *shortcut = static_cast<QShortcutEvent *>(e);
    if (shortcut->shortcutId() == FAccelShortcut) {
      DialogChar(accelChar(FCaption));
      return true;
    }
  }
  return QWidget::event(e);
}

void TShineSpeedButton::paintEvent(QPaintEvent *) {
  // Applied again at painting, so that a state written meanwhile, as by setDown on a disabled
  // button, gives way to the disabled look.
  if (!Enabled()) {
    set_ButtonState(_sbsDisableUp);
    FDragging = false;
  }
  if (width() <= 0 || height() <= 0)
    return;
  const TShinePaint look = paintArgs();
  if (FTransparent) {
    QPainter canvas(this);
    ShinePaint(canvas, look);
    return;
  }
  // Drawn off screen and copied in one piece, so that the button never flickers through its
  // background while the glyph and frame are drawn.
  QImage buffer(size(), QImage::Format_RGB32);
  {
    // The block ends this painter before the image is read below. A new QImage has undefined
    // pixels, so ShinePaint has to fill all of it.
    QPainter off(&buffer);
    ShinePaint(off, look);
  }
  QPainter(this).drawImage(0, 0, buffer);
}

TShinePaint TShineSpeedButton::paintArgs() const {
  TShinePaint p;
  p.State = F_ButtonState;
  p.Size = size();
  p.Transparent = FTransparent;
  p.FrameType = FFrameType;
  p.ActiveFrame = FActiveFrame;
  p.UpFrame = FUpFrame;
  p.DownFrame = FDownFrame;
  p.ActiveImage = FActiveImage;
  p.UpImage = FUpImage;
  p.DownImage = FDownImage;
  p.DisabledImage = FDisabledImage;
  p.DisabledHighlight = FDisabledHighlight;
  p.DisabledShadow = FDisabledShadow;
  // The three sets are passed by address, not copied, so the result must not outlive the button.
  p.Colors = &FColors;
  p.ActiveColors = &FActiveColors;
  p.PressedColors = &FPressedColors;
  p.ActiveColorsEnabled = FActiveColorsEnabled;
  p.ShineColor = FShineColor;
  p.Font = font();
  p.FontColor = FFontColor;
  p.ActiveFont = ActiveFont();
  p.ActiveFontColor = FActiveFontColor;
  p.FontHighlight = FFontHighlight;
  p.FontShadow = FFontShadow;
  p.Glyph = FGlyph;
  // The control colour follows the parent, as the button has no background of its own.
  p.ControlColor = palette().color(QPalette::Window);
  p.Caption = FCaption;
  p.ShowAccelChar = FShowAccelChar;
  p.Alignment = FAlignment;
  p.AlMargin = FAlMargin;
  p.Layout = FLayout;
  p.Margin = FMargin;
  p.Spacing = FSpacing;
  return p;
}

void TShineSpeedButton::mousePressEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  emit OnMouseDown(e->button(), shiftOf(e), p.x(), p.y());
  MouseDown(e->button(), shiftOf(e), p.x(), p.y());
}

void TShineSpeedButton::MouseDown(Qt::MouseButton Button, TShiftState, int, int) {
  if (Button != Qt::LeftButton || !Enabled())
    return;
  set_ButtonState(_sbsActiveDown);
  if (!FDown)
    update();
  FDragging = true;
}

void TShineSpeedButton::mouseDoubleClickEvent(QMouseEvent *e) {
  // Qt sends this event in place of the second press, so it must start a drag too, or the second
  // release would give no click. OnDblClick thus precedes that click.
  mousePressEvent(e);
  if (F_ButtonState == _sbsActiveDown || F_ButtonState == _sbsDown)
    emit OnDblClick();
}

void TShineSpeedButton::mouseMoveEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  emit OnMouseMove(shiftOf(e), p.x(), p.y());
  if (FDragging) {
    // The first column and row count as outside here, unlike the release test.
    T_ShineButtonState state;
    // In a 25 by 25 button, 1 to 24 is inside. Dragging off shows the resting look and coming back
    // the pressed one; FDown is untouched.
    if (p.x() > 0 && p.x() < width() && p.y() > 0 && p.y() < height())
      state = _sbsActiveDown;
    else
      state = FDown ? _sbsDown : _sbsUp;
    if (state != F_ButtonState) {
      set_ButtonState(state);
      update();
    }
  } else if (!FMouseInControl) {
    // Catches up on an entry that MouseEnter turned down, for instance because a mouse button was
    // held when the cursor came in.
    CheckMouseInControl();
  }
}

void TShineSpeedButton::mouseReleaseEvent(QMouseEvent *e) {
  const QPoint p = e->position().toPoint();
  emit OnMouseUp(e->button(), shiftOf(e), p.x(), p.y());
  if (FDragging)
    MouseUp(p.x(), p.y());
}

void TShineSpeedButton::MouseUp(int X, int Y) {
  const bool inside = X >= 0 && X < width() && Y >= 0 && Y < height();
  // A plain button goes back to rest with its hot flag cleared; CheckMouseInControl below makes it
  // hot again if the cursor is still over it.
  if (FGroupIndex == 0) {
    set_ButtonState(_sbsUp);
    FMouseInControl = false;
    FDown = false;
    if (inside)
      repaint();
  } else if (inside) {
    // For a down member without AllowAllUp this changes nothing: it keeps _sbsActiveDown from the
    // press, and the click is still raised.
    setDown(!FDown);
    if (FDown)
      repaint();
  } else {
    // Active states, because CheckMouseInControl then leads to MouseLeave, which turns
    // _sbsActiveDown into _sbsDown and _sbsActiveUp into _sbsUp.
    set_ButtonState(FDown ? _sbsActiveDown : _sbsActiveUp);
    repaint();
  }
  // Must precede the check at the end, as MouseLeave changes nothing during a drag. Click may free
  // the button, hence the guard.
  FDragging = false;
  const QPointer<TShineSpeedButton> alive(this);
  if (inside)
    Click();
  if (alive)
    CheckMouseInControl();
}

void TShineSpeedButton::CheckMouseInControl() {
  if (!Enabled())
    return;
  // widgetAt finds the topmost widget, so a button covered by a window its click opened counts as
  // left.
  const bool over = QApplication::widgetAt(QCursor::pos()) == this;
  // The opposite first, so that the enter or leave handling below takes effect either way.
  FMouseInControl = !over;
  if (over)
    CMMouseEnter();
  else
    CMMouseLeave();
}

void TShineSpeedButton::CMMouseEnter() {
  const QPoint p = mapFromGlobal(QCursor::pos());
  MouseEnter(CurrentShiftState(), p.x(), p.y());
}

void TShineSpeedButton::CMMouseLeave() {
  const QPoint p = mapFromGlobal(QCursor::pos());
  MouseLeave(CurrentShiftState(), p.x(), p.y());
}

void TShineSpeedButton::enterEvent(QEnterEvent *) {
  CMMouseEnter();
}
void TShineSpeedButton::leaveEvent(QEvent *) {
  CMMouseLeave();
}

void TShineSpeedButton::MouseEnter(TShiftState Shift, int X, int Y) {
  // Sent before the tests, so it also reports entries that are turned down and those repeated by
  // CheckMouseInControl after a click.
  emit OnMouseEnter(Shift, X, Y);
  if (FMouseInControl || !Enabled() || QWidget::mouseGrabber() ||
      QGuiApplication::mouseButtons() != Qt::NoButton)
    return;
  FMouseInControl = true;
  if (F_ButtonState == _sbsUp)
    set_ButtonState(_sbsActiveUp);
  else if (F_ButtonState == _sbsDown)
    set_ButtonState(_sbsActiveDown);
  repaint();
  FActiveButtonTimer.start();
}

void TShineSpeedButton::MouseLeave(TShiftState Shift, int X, int Y) {
  emit OnMouseLeave(Shift, X, Y);
  // During a drag the hot flag stays: mouseMoveEvent chooses the look and MouseUp settles the
  // rest.
  if (!FMouseInControl || !Enabled() || FDragging)
    return;
  FActiveButtonTimer.stop();
  FMouseInControl = false;
  if (F_ButtonState == _sbsActiveUp)
    set_ButtonState(_sbsUp);
  else if (F_ButtonState == _sbsActiveDown)
    set_ButtonState(_sbsDown);
  repaint();
}

// Ends the hot look when the cursor left without a leave notification (a fast move onto
// another window).
void TShineSpeedButton::ActiveButtonTimerTimer() {
  // A timer stopped by a drag starts again when MouseUp's cursor check finds the mouse still over
  // the button.
  if (!FMouseInControl || !Enabled() || FDragging) {
    FActiveButtonTimer.stop();
    return;
  }
  const QPoint p = mapFromGlobal(QCursor::pos());
  if (rect().contains(p))
    return;
  MouseLeave(CurrentShiftState(), p.x(), p.y());
}

void TShineSpeedButton::changeEvent(QEvent *e) {
  QWidget::changeEvent(e);
  switch (e->type()) {
  case QEvent::EnabledChange:
    // Only the button's own Enabled counts; a parent being disabled leaves it as it is.
    if (Enabled() != FEnabledSeen) {
      FEnabledSeen = Enabled();
      // Cleared directly, since setDown(false) is refused by a down member without AllowAllUp.
      // Enabling therefore starts from an unlatched button.
      FDown = false;
      set_ButtonState(FEnabledSeen ? _sbsUp : _sbsDisableUp);
    }
    update();
    break;
  case QEvent::FontChange:
  case QEvent::PaletteChange:
    update();
    break;
  default:
    break;
  }
}
