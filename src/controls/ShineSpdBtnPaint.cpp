// A plain flat look for every state: background of the state's colour set, a raised frame when
// hot, a sunken one when down, glyph beside the caption, greyed when disabled.
#include "controls/ShineSpdBtn.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace {

const TShineBtnColors &colorsFor(const TShineSpeedButton &b) {
  switch (b._ButtonState()) {
  case _sbsActiveDown:
    return b.ActiveColorsEnabled() ? b.ActiveColors() : b.PressedColors();
  case _sbsDown:
    return b.PressedColors();
  case _sbsActiveUp:
    return b.ActiveColorsEnabled() ? b.ActiveColors() : b.Colors();
  default:
    return b.Colors();
  }
}

void drawFrame(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
  p.setPen(topLeft);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(bottomRight);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void PaintShineSpeedButton(QPainter &Canvas, const TShineSpeedButton &Button) {
  const T_ShineButtonState state = Button._ButtonState();
  const bool down = state == _sbsActiveDown || state == _sbsDown;
  const bool hot = state == _sbsActiveDown || state == _sbsActiveUp;
  const bool disabled = state == _sbsDisableUp || !Button.isEnabled();
  const TShineBtnColors &colors = colorsFor(Button);
  const QRect r = Button.rect();
  if (!Button.Transparent())
    Canvas.fillRect(r, colors.Color());
  const QRect frame = r.adjusted(0, 0, -1, -1);
  if (down && Button.DownFrame())
    drawFrame(Canvas, frame, colors.Shadow(), colors.Highlight());
  else if (hot && Button.ActiveFrame())
    drawFrame(Canvas, frame, colors.Highlight(), colors.Shadow());

  const QFont font = hot ? Button.ActiveFont() : Button.font();
  Canvas.setFont(font);
  // With ShowAccelChar the "&" is hidden and its character underlined; without, it is shown.
  QString caption = Button.Caption();
  QString measured = caption;
  if (Button.ShowAccelChar())
    measured.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  else
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
  const QFontMetrics fm(font);
  const int textWidth = measured.isEmpty() ? 0 : fm.horizontalAdvance(measured);
  const QPixmap glyph = Button.Glyph();
  const int glyphWidth = glyph.isNull() ? 0 : glyph.width() / glyph.devicePixelRatio();
  const int gap = glyphWidth > 0 && textWidth > 0 ? Button.Spacing() : 0;
  const int total = glyphWidth + gap + textWidth;
  const int shift = down ? 1 : 0;
  int x = (r.width() - total) / 2 + shift;
  if (!glyph.isNull()) {
    const int glyphHeight = glyph.height() / glyph.devicePixelRatio();
    QPixmap shown = glyph;
    if (disabled)
      shown = Button.style()->generatedIconPixmap(QIcon::Disabled, glyph, nullptr);
    Canvas.drawPixmap(x, (r.height() - glyphHeight) / 2 + shift, shown);
    x += glyphWidth + gap;
  }
  if (textWidth > 0) {
    Canvas.setPen(disabled ? Button.DisabledShadow()
                           : (hot ? Button.ActiveFontColor() : Button.FontColor()));
    Canvas.drawText(QRect(x, shift, textWidth + 1, r.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
  }
}
