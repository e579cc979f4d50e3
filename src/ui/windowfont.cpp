/*
 * Builds the window font, keeping the Windows name when standInFor returns an empty string.
 */
#include "ui/windowfont.h"

#include "gdi/fonts.h"

QFont windowFont() {
  const QString face = QStringLiteral("ＭＳ Ｐゴシック");
  const QString standIn = fonts::standInFor(face);
  QFont f(standIn.isEmpty() ? face : standIn);
  f.setPixelSize(12);
  return f;
}
