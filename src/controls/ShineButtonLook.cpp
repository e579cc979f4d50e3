#include "controls/ShineButtonLook.h"

#include "controls/ShineSpdBtn.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Mixes `a` and `b`, `percent` of the way from a to b.
QColor mix(const QColor &a, const QColor &b, int percent) {
  return QColor(a.red() + (b.red() - a.red()) * percent / 100,
                a.green() + (b.green() - a.green()) * percent / 100,
                a.blue() + (b.blue() - a.blue()) * percent / 100);
}

void setGradient(TShineBtnColors &set, QColor top, QColor bottom) {
  set.setColor(top);
  set.setGradColor(bottom);
  set.setGradVertical(true);
  set.setGradation(true);
}

} // namespace

void ShineHouseColors(TShineBtnColors &Colors, TShineBtnColors &ActiveColors,
                      TShineBtnColors &PressedColors) {
  const QPalette pal = QGuiApplication::palette();
  const QColor face = pal.color(QPalette::Button), light = pal.color(QPalette::Light);
  const QColor dark = pal.color(QPalette::Shadow);
  // At rest: from nearly white at the top to a face a little deeper than the window's.
  setGradient(Colors, mix(face, light, 80), mix(face, dark, 10));
  Colors.setHighlight(light);
  Colors.setShadow(pal.color(QPalette::Mid));
  Colors.setDarkShadow(mix(face, dark, 55));
  // Hot: warm, from pale cream to amber.
  setGradient(ActiveColors, QColor(255, 250, 232), QColor(255, 214, 140));
  ActiveColors.setHighlight(QColor(255, 255, 255));
  ActiveColors.setShadow(QColor(222, 170, 80));
  ActiveColors.setDarkShadow(QColor(150, 100, 20));
  // Down: the amber deepened, the light at the bottom as in a pressed surface.
  setGradient(PressedColors, QColor(246, 190, 100), QColor(255, 236, 190));
  PressedColors.setHighlight(QColor(255, 244, 220));
  PressedColors.setShadow(QColor(190, 130, 40));
  PressedColors.setDarkShadow(QColor(150, 100, 20));
}

void ShineHouseActiveDownColors(TShineBtnColors &ActiveDownColors) {
  setGradient(ActiveDownColors, QColor(250, 200, 120), QColor(236, 160, 60));
  ActiveDownColors.setHighlight(QColor(255, 240, 210));
  ActiveDownColors.setShadow(QColor(170, 110, 30));
  ActiveDownColors.setDarkShadow(QColor(120, 75, 10));
}

namespace {

// The hot colours of a speed button follow its Down: a toggle that is down and under the mouse
// must not look like one that is up and under the mouse, and the button has one hot set for
// both. The set is swapped before a painting, only when Down has changed since the last one
// (the swap itself asks for one more painting).
class ToggleHotColors : public QObject {
public:
  explicit ToggleHotColors(TShineSpeedButton *Button) : QObject(Button), FButton(Button) {
    FHot.Assign(Button->ActiveColors());
    ShineHouseActiveDownColors(FHotDown);
    Button->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *Event) override {
    if (Event->type() == QEvent::Paint && FButton->Down() != FShownDown) {
      FShownDown = FButton->Down();
      FButton->ActiveColors().Assign(FShownDown ? FHotDown : FHot);
    }
    return false;
  }

private:
  TShineSpeedButton *FButton;
  TShineBtnColors FHot, FHotDown;
  bool FShownDown = false;
};

} // namespace

void ApplyShineLook(TShineSpeedButton *Button) {
  ShineHouseColors(Button->Colors(), Button->ActiveColors(), Button->PressedColors());
  Button->setActiveColorsEnabled(true);
  Button->setFrameType(ftEnclosedFrame);
  Button->setActiveFontColor(QGuiApplication::palette().color(QPalette::ButtonText));
  new ToggleHotColors(Button);
}

TShineButtonLook::TShineButtonLook(QAbstractButton *Button) : QObject(Button), FButton(Button) {
  const QPalette pal = QGuiApplication::palette();
  Look.DisabledHighlight = pal.color(QPalette::Light);
  Look.DisabledShadow = pal.color(QPalette::Mid);
  Look.ShineColor = QColor(255, 255, 0);
  Look.FrameType = ftEnclosedFrame;
  Look.ActiveColorsEnabled = true;
  ShineHouseColors(Colors, ActiveColors, PressedColors);
  ShineHouseActiveDownColors(ActiveDownColors);
  for (TShineBtnColors *set : {&Colors, &ActiveColors, &PressedColors, &ActiveDownColors})
    set->OnChange = [this] { FButton->update(); };
  FHotCheck.setInterval(HotCheckInterval);
  connect(&FHotCheck, &QTimer::timeout, this, &TShineButtonLook::checkHot);
  Button->setAttribute(Qt::WA_Hover);
  Button->installEventFilter(this);
  Button->update();
}

T_ShineButtonState TShineButtonLook::State() const {
  if (!FButton->isEnabled())
    return _sbsDisableUp;
  const bool hot = FHot;
  if (FButton->isDown())
    return _sbsActiveDown;
  if (FButton->isChecked())
    return hot ? _sbsActiveDown : _sbsDown;
  return hot ? _sbsActiveUp : _sbsUp;
}

TShinePaint TShineButtonLook::PaintArgs() const {
  TShinePaint p = Look;
  p.State = State();
  p.Size = FButton->size();
  p.Colors = &Colors;
  p.ActiveColors = FButton->isChecked() ? &ActiveDownColors : &ActiveColors;
  p.PressedColors = &PressedColors;
  p.Font = FButton->font();
  p.ActiveFont = FButton->font();
  const QPalette &pal = FButton->palette();
  p.FontColor = pal.color(QPalette::ButtonText);
  p.ActiveFontColor = pal.color(QPalette::ButtonText);
  p.ControlColor = pal.color(QPalette::Window);
  p.Caption = FButton->text();
  p.Glyph = ShineGlyphFromIcon(FButton->icon(), FButton->iconSize());
  return p;
}

bool TShineButtonLook::eventFilter(QObject *Watched, QEvent *Event) {
  if (Watched != FButton)
    return false;
  switch (Event->type()) {
  case QEvent::Paint: {
    if (FButton->width() <= 0 || FButton->height() <= 0)
      return true;
    QImage buffer(FButton->size(), QImage::Format_RGB32);
    {
      QPainter off(&buffer);
      ShinePaint(off, PaintArgs());
      // The keyboard focus as a dotted line inside the frame.
      if (FButton->hasFocus() && FButton->width() > 8 && FButton->height() > 8) {
        QPen pen(FButton->palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        off.setPen(pen);
        off.setBrush(Qt::NoBrush);
        off.drawRect(QRect(3, 3, FButton->width() - 7, FButton->height() - 7));
      }
    }
    QPainter(FButton).drawImage(0, 0, buffer);
    return true;
  }
  case QEvent::Enter:
  case QEvent::HoverEnter:
    setHot(true);
    return false;
  case QEvent::Leave:
  case QEvent::HoverLeave:
    setHot(false);
    return false;
  case QEvent::EnabledChange:
  case QEvent::Hide:
    setHot(false);
    return false;
  default:
    return false;
  }
}

void TShineButtonLook::setHot(bool Value) {
  if (Value)
    FHotCheck.start();
  else
    FHotCheck.stop();
  if (Value == FHot)
    return;
  FHot = Value;
  FButton->update();
}

void TShineButtonLook::checkHot() {
  if (!FButton->isVisible() || !FButton->rect().contains(FButton->mapFromGlobal(QCursor::pos())))
    setHot(false);
}

TShineButtonLook *DecorateButton(QAbstractButton *Button, TButtonLayout Layout, int Spacing) {
  auto *look = new TShineButtonLook(Button);
  look->Look.Layout = Layout;
  look->Look.Spacing = Spacing;
  return look;
}
