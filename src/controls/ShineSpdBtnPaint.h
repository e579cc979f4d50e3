#pragma once
// How the decorated button paints a state: background (flat or a two-colour gradient), glyph
// with its per-state effect, caption with optional shadow and highlight, and the frame. The
// painting reads only the values gathered in TShinePaint, so that the speed button and the
// decoration of the toolkit's own buttons (ShineButtonLook.h) paint alike.
#include "controls/ShineSpdBtnColors.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

enum T_ShineButtonState { _sbsActiveDown, _sbsDown, _sbsActiveUp, _sbsUp, _sbsDisableUp, _sbsMax };

enum TFrameType { ftFlatFrame, ftNormalFrame, ftEnclosedFrame };
enum TActiveImageType {
  aiNoLight,
  aiXorLight,
  aiHalfLight,
  aiQuaterLight,
  aiAddLight,
  aiFrameLight,
  aiFrameLight2,
  aiMaskLight
};
enum TDecorationImageType {
  diDefault,
  diGrayscale,
  diAlphaHalfTrans,
  diAlphaQuaterTrans,
  diMaskTrans
};
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Everything one painting reads. An invalid QColor stands for clNone.
struct TShinePaint {
  T_ShineButtonState State = _sbsUp;
  QSize Size;
  bool Transparent = false;
  TFrameType FrameType = ftNormalFrame;
  bool ActiveFrame = true;
  bool UpFrame = true;
  bool DownFrame = true;
  TActiveImageType ActiveImage = aiFrameLight;
  TDecorationImageType UpImage = diDefault;
  TDecorationImageType DownImage = diDefault;
  TDecorationImageType DisabledImage = diDefault;
  QColor DisabledHighlight;
  QColor DisabledShadow;
  const TShineBtnColors *Colors = nullptr;
  const TShineBtnColors *ActiveColors = nullptr;
  const TShineBtnColors *PressedColors = nullptr;
  bool ActiveColorsEnabled = false;
  QColor ShineColor;
  QFont Font;
  QColor FontColor;
  QFont ActiveFont;
  QColor ActiveFontColor;
  QColor FontHighlight;
  QColor FontShadow;
  // A 32-bit picture (top byte ignored) or a 1-bit one; null when there is none.
  QImage Glyph;
  // The colour a 1-bit glyph's set bits take: the control colour inherited from the parent.
  QColor ControlColor;
  QString Caption;
  bool ShowAccelChar = true;
  Qt::Alignment Alignment = Qt::AlignHCenter;
  int AlMargin = -1;
  TButtonLayout Layout = blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;
};

// Paints at (0, 0) of `Canvas`: background (unless Transparent), glyph and caption, frame.
void ShinePaint(QPainter &Canvas, const TShinePaint &Look);

// The glyph as the button keeps it: a 1-bit picture unchanged, anything else as 32 bits per
// pixel with the top byte (alpha) cleared, so that a picture's colours count and not its
// transparency. The bottom-left pixel's colour is the glyph's key (background) colour.
QImage ShineGlyphFrom(const QImage &Picture);

// An icon's picture as a glyph: its transparent parts become fuchsia, which the bottom-left pixel
// makes the key colour, so that they stay transparent on the button.
QImage ShineGlyphFromIcon(const QIcon &Icon, QSize Size);
