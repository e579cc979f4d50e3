#pragma once
// The program's decorated look: one set of colours for every window's buttons, and the same
// painting for the toolkit's own push and tool buttons (picture buttons, the preview's tool
// bar) as for the speed buttons, so that all buttons of the program look alike.
#include "controls/ShineSpdBtnPaint.h"

#include <QObject>
#include <QTimer>

class QAbstractButton;
class TShineSpeedButton;

// Paints a push or tool button as a decorated button. It lives as long as its button (a
// child of it) and replaces only the painting: clicks, focus and keys stay the button's own.
// The state follows the button: disabled, pressed or checked (hot when the mouse is over
// it), hot, or up. A checked button under the mouse takes ActiveDownColors, so that it looks
// otherwise than an unchecked one under the mouse.
class TShineButtonLook : public QObject {
public:
  explicit TShineButtonLook(QAbstractButton *Button);

  // The look's settings; state, size, caption, fonts and glyph are taken from the button at
  // each painting.
  TShinePaint Look;
  TShineBtnColors Colors;
  TShineBtnColors ActiveColors;
  TShineBtnColors PressedColors;
  TShineBtnColors ActiveDownColors;

  // The state the button is painted in now.
  T_ShineButtonState State() const;
  // The mouse is over the button: from its entering until it leaves, or until the check every
  // 200 ms finds the cursor elsewhere (a modal dialog that opened and closed meanwhile takes
  // the leaving with it).
  bool Hot() const { return FHot; }
  // The check's interval, milliseconds.
  static constexpr int HotCheckInterval = 200;
  // The values of one painting.
  TShinePaint PaintArgs() const;

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  void setHot(bool Value);
  void checkHot();

  QAbstractButton *FButton;
  bool FHot = false;
  QTimer FHotCheck;
};

// The program's colours, frame and glyph effects on three colour sets and a look: a soft
// vertical gradient at rest, a warm one while hot, a deeper one when down, an enclosed frame.
void ShineHouseColors(TShineBtnColors &Colors, TShineBtnColors &ActiveColors,
                      TShineBtnColors &PressedColors);
// The hot colours of a button that is down: the warm ones deepened, between hot and down.
void ShineHouseActiveDownColors(TShineBtnColors &ActiveDownColors);

// Gives a speed button the program's look (its behaviour settings are left as they are). A
// toggle that is down takes the hot-and-down colours as its hot ones while it stays down.
void ApplyShineLook(TShineSpeedButton *Button);

// Gives a push or tool button the program's look with the glyph placed by `Layout`, `Spacing`
// pixels from the caption. Returns the look, owned by the button.
TShineButtonLook *DecorateButton(QAbstractButton *Button, TButtonLayout Layout = blGlyphLeft,
                                 int Spacing = 4);
