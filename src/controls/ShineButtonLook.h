#pragma once
// The program's decorated look: one set of colours for every window's buttons, and the same
// painting for the toolkit's own push and tool buttons (picture buttons, the preview's tool
// bar) as for the speed buttons, so that all buttons of the program look alike.
#include "controls/ShineSpdBtnPaint.h"

#include <QObject>

class QAbstractButton;
class TShineSpeedButton;

// Paints a push or tool button as a decorated button. It lives as long as its button (a
// child of it) and replaces only the painting: clicks, focus and keys stay the button's own.
// The state follows the button: disabled, pressed or checked (hot when the mouse is over
// it), hot, or up.
class TShineButtonLook : public QObject {
public:
  explicit TShineButtonLook(QAbstractButton *Button);

  // The look's settings; state, size, caption, fonts and glyph are taken from the button at
  // each painting.
  TShinePaint Look;
  TShineBtnColors Colors;
  TShineBtnColors ActiveColors;
  TShineBtnColors PressedColors;

  // The state the button is painted in now.
  T_ShineButtonState State() const;
  // The values of one painting.
  TShinePaint PaintArgs() const;

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  QAbstractButton *FButton;
};

// The program's colours, frame and glyph effects on three colour sets and a look: a soft
// vertical gradient at rest, a warm one while hot, a deeper one when down, an enclosed frame.
void ShineHouseColors(TShineBtnColors &Colors, TShineBtnColors &ActiveColors,
                      TShineBtnColors &PressedColors);

// Gives a speed button the program's look (its behaviour settings are left as they are).
void ApplyShineLook(TShineSpeedButton *Button);

// Gives a push or tool button the program's look with the glyph placed by `Layout`, `Spacing`
// pixels from the caption. Returns the look, owned by the button.
TShineButtonLook *DecorateButton(QAbstractButton *Button, TButtonLayout Layout = blGlyphLeft,
                                 int Spacing = 4);
