#pragma once
// The program's own speed button: a push button, an independent toggle, or one member of a group
// of mutually exclusive buttons, with a "hot" look while the mouse is over it.
//
// Groups: buttons of one parent with the same positive GroupIndex. Down can only be latched in
// a group; with AllowAllUp every member may be up, without it exactly one stays down once one
// went down (a down member goes up only when another goes down). AllowAllUp written on one member
// spreads to the whole group. Every change of the visual state goes through set_ButtonState, so
// On_ButtonStateChange sees each one. How a state is painted lives in ShineSpdBtnPaint.cpp.
#include "controls/ShineSpdBtnPaint.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

enum TShiftFlag {
  ssShift = 0x1,
  ssAlt = 0x2,
  ssCtrl = 0x4,
  ssLeft = 0x8,
  ssRight = 0x10,
  ssMiddle = 0x20
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// The keys and mouse buttons held at this moment.
TShiftState CurrentShiftState();

class QAction;

class TShineSpeedButton : public QWidget {
  Q_OBJECT
  // The order in which a stored layout sets them: GroupIndex before Down.
  Q_PROPERTY(int GroupIndex READ GroupIndex WRITE setGroupIndex)
  Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
  Q_PROPERTY(bool Down READ Down WRITE setDown)
  Q_PROPERTY(bool ClickDownHook READ ClickDownHook WRITE setClickDownHook)
  Q_PROPERTY(bool AccelCharDown READ AccelCharDown WRITE setAccelCharDown)
  Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE setAllowAllUp)
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
  explicit TShineSpeedButton(QWidget *parent = nullptr);
  ~TShineSpeedButton() override;

  int GroupIndex() const { return FGroupIndex; }
  void setGroupIndex(int Value);
  bool Down() const { return FDown; }
  void setDown(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void setAllowAllUp(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void setShowAccelChar(bool Value);
  bool ClickDownHook() const { return FClickDownHook; }
  void setClickDownHook(bool Value);
  bool AccelCharDown() const { return FAccelCharDown; }
  void setAccelCharDown(bool Value);
  QString Caption() const { return FCaption; }
  void setCaption(const QString &Value);
  int Tag() const { return FTag; }
  void setTag(int Value) { FTag = Value; }
  // The button's own Enabled, as set on it (a disabled parent does not change it).
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

  bool MouseInControl() const { return FMouseInControl; }
  bool Dragging() const { return FDragging; }
  void setDragging(bool Value);
  T_ShineButtonState _ButtonState() const { return F_ButtonState; }
  void set_ButtonState(T_ShineButtonState Value);
  // Writes the state and repaints at once, when it differs.
  void _ButtonStateActiveChange(T_ShineButtonState NewState);

  // Painting settings, read only by the painting.
  // The picture as kept: 32 bits with the alpha cleared, or 1 bit (ShineGlyphFrom). A null
  // image empties it.
  QImage Glyph() const { return FGlyph; }
  void setGlyph(const QImage &Value);
  Qt::Alignment Alignment() const { return FAlignment; }
  void setAlignment(Qt::Alignment Value) { setPaintField(FAlignment, Value); }
  int AlMargin() const { return FAlMargin; }
  void setAlMargin(int Value) { setPaintField(FAlMargin, Value); }
  TFrameType FrameType() const { return FFrameType; }
  void setFrameType(TFrameType Value) { setPaintField(FFrameType, Value); }
  TButtonLayout Layout() const { return FLayout; }
  void setLayout(TButtonLayout Value) { setPaintField(FLayout, Value); }
  int Margin() const { return FMargin; }
  void setMargin(int Value) { setPaintField(FMargin, Value); }
  int Spacing() const { return FSpacing; }
  void setSpacing(int Value) { setPaintField(FSpacing, Value); }
  bool Transparent() const { return FTransparent; }
  void setTransparent(bool Value);
  bool ActiveFrame() const { return FActiveFrame; }
  void setActiveFrame(bool Value) { setPaintField(FActiveFrame, Value); }
  bool UpFrame() const { return FUpFrame; }
  void setUpFrame(bool Value) { setPaintField(FUpFrame, Value); }
  bool DownFrame() const { return FDownFrame; }
  void setDownFrame(bool Value) { setPaintField(FDownFrame, Value); }
  TActiveImageType ActiveImage() const { return FActiveImage; }
  void setActiveImage(TActiveImageType Value) { setPaintField(FActiveImage, Value); }
  TDecorationImageType UpImage() const { return FUpImage; }
  void setUpImage(TDecorationImageType Value) { setPaintField(FUpImage, Value); }
  TDecorationImageType DownImage() const { return FDownImage; }
  void setDownImage(TDecorationImageType Value) { setPaintField(FDownImage, Value); }
  TDecorationImageType DisabledImage() const { return FDisabledImage; }
  void setDisabledImage(TDecorationImageType Value) { setPaintField(FDisabledImage, Value); }
  QColor DisabledShadow() const { return FDisabledShadow; }
  void setDisabledShadow(const QColor &Value) { setPaintField(FDisabledShadow, Value); }
  QColor DisabledHighlight() const { return FDisabledHighlight; }
  void setDisabledHighlight(const QColor &Value) { setPaintField(FDisabledHighlight, Value); }
  QColor ShineColor() const { return FShineColor; }
  void setShineColor(const QColor &Value) { setPaintField(FShineColor, Value); }
  QColor FontHighlight() const { return FFontHighlight; }
  // An invalid colour is clNone. These two repaint even when unchanged.
  void setFontHighlight(const QColor &Value);
  QColor FontShadow() const { return FFontShadow; }
  void setFontShadow(const QColor &Value);
  bool ActiveColorsEnabled() const { return FActiveColorsEnabled; }
  void setActiveColorsEnabled(bool Value) { setPaintField(FActiveColorsEnabled, Value); }
  // The button's own colour sets; writing one copies the values into the own set (Assign).
  TShineBtnColors &Colors() { return FColors; }
  const TShineBtnColors &Colors() const { return FColors; }
  void setColors(const TShineBtnColors &Value) { FColors.Assign(Value); }
  TShineBtnColors &ActiveColors() { return FActiveColors; }
  const TShineBtnColors &ActiveColors() const { return FActiveColors; }
  void setActiveColors(const TShineBtnColors &Value) { FActiveColors.Assign(Value); }
  TShineBtnColors &PressedColors() { return FPressedColors; }
  const TShineBtnColors &PressedColors() const { return FPressedColors; }
  void setPressedColors(const TShineBtnColors &Value) { FPressedColors.Assign(Value); }
  // The caption font when not hot is the widget's font; this one is used while hot. Until it is
  // written it is the button's own font, so that the hot caption keeps the face and size the
  // window gave the button.
  QFont ActiveFont() const { return FActiveFontSet ? FActiveFont : font(); }
  void setActiveFont(const QFont &Value);
  QColor FontColor() const { return FFontColor; }
  void setFontColor(const QColor &Value) { setPaintField(FFontColor, Value); }
  QColor ActiveFontColor() const { return FActiveFontColor; }
  void setActiveFontColor(const QColor &Value) { setPaintField(FActiveFontColor, Value); }

  // The linked action: its text, enabled state, hint and icon are taken over when it changes,
  // and a click without an OnClick handler triggers it.
  QAction *Action() const { return FAction; }
  void setAction(QAction *Value);
  // Down follows the linked action's checked state.
  bool ActionCheckedDown() const { return FActionCheckedDown; }
  void setActionCheckedDown(bool Value);

  // Raises the click: with ClickDownHook the pressed look is shown while OnClick runs.
  virtual void Click();
  // The accelerator: true (handled) when `Key` is the caption's accelerator character and the
  // button may take it; it then toggles Down when AccelCharDown and clicks.
  bool DialogChar(QChar Key);
  // The enter and leave handling (X, Y in client coordinates); overridable.
  virtual void MouseEnter(TShiftState Shift, int X, int Y);
  virtual void MouseLeave(TShiftState Shift, int X, int Y);

signals:
  void OnClick();
  void OnDblClick();
  void OnMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
  void OnMouseMove(TShiftState Shift, int X, int Y);
  void OnMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
  void OnMouseEnter(TShiftState Shift, int X, int Y);
  void OnMouseLeave(TShiftState Shift, int X, int Y);
  void On_ButtonStateChange();

protected:
  // Called when the linked action changes; overridable.
  virtual void ActionChange(QAction *Sender, bool CheckDefaults);
  bool event(QEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void enterEvent(QEnterEvent *e) override;
  void leaveEvent(QEvent *e) override;
  void changeEvent(QEvent *e) override;

private:
  void NotifyGroup(int Index);
  // A group member's notification that it went down or changed AllowAllUp.
  void ButtonPressed(int Index, TShineSpeedButton *Sender);
  void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
  void MouseUp(int X, int Y);
  void CheckMouseInControl();
  void CMMouseEnter();
  void CMMouseLeave();
  void ActiveButtonTimerTimer();
  void updateAccelerator();
  // The values the painting reads, for the current state.
  TShinePaint paintArgs() const;
  template <typename T> void setPaintField(T &field, const T &value) {
    if (field == value)
      return;
    field = value;
    update();
  }

  bool FShowAccelChar = true;
  Qt::Alignment FAlignment = Qt::AlignCenter;
  int FAlMargin = -1;
  bool FDown = false;
  bool FActionCheckedDown = false;
  bool FClickDownHook = false;
  bool FAccelCharDown = false;
  TFrameType FFrameType = ftNormalFrame;
  bool FAllowAllUp = false;
  int FGroupIndex = 0;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FTransparent = false;
  bool FActiveFrame = true;
  bool FUpFrame = true;
  bool FDownFrame = true;
  TActiveImageType FActiveImage = aiFrameLight;
  TDecorationImageType FUpImage = diDefault;
  TDecorationImageType FDownImage = diDefault;
  TDecorationImageType FDisabledImage = diDefault;
  QColor FDisabledShadow;
  QColor FDisabledHighlight;
  TShineBtnColors FColors;
  TShineBtnColors FActiveColors;
  bool FActiveColorsEnabled = false;
  TShineBtnColors FPressedColors;
  QColor FShineColor = QColor(Qt::yellow);
  QColor FFontColor;
  QColor FFontHighlight; // invalid = none
  QColor FFontShadow;    // invalid = none
  QFont FActiveFont;
  bool FActiveFontSet = false;
  QColor FActiveFontColor;
  QImage FGlyph;
  QString FCaption;
  int FTag = 0;
  bool FMouseInControl = false;
  bool FDragging = false;
  T_ShineButtonState F_ButtonState = _sbsUp;
  QTimer FActiveButtonTimer;
  bool FEnabledSeen = true; // the own Enabled as last handled
  int FAccelShortcut = 0;
  QPointer<QAction> FAction;
  QMetaObject::Connection FActionLink;
};
