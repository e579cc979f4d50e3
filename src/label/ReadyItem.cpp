/*
 * Builds a ready layout's item in two stages: made() sets face, size and role, and placed() adds
 * position and length, converted from tenth-millimetres to card units.
 */
#include "label/ReadyItem.h"

#include "label/LabelGeometry.h"

namespace readyitem {

// In Windows font names, a leading "@" selects the glyphs turned for vertical writing.
QString face(bool vertical) {
  const QString mincho = QStringLiteral("ＭＳ 明朝");
  return vertical ? QStringLiteral("@") + mincho : mincho;
}

TCardFld made(int points, bool vertical, ItemRole role, bool required) {
  TCardFld f;
  f.FontName = face(vertical);
  f.FontSize = points;
  f.Tate = vertical;
  f.Visible = true;
  f.RoleSet = true;
  f.Role = role;
  f.Required = required;
  return f;
}

TCardFld placed(int left, int top, int length, int points, bool vertical, ItemRole role,
                bool required) {
  TCardFld f = made(points, vertical, role, required);
  f.Left = labelgeo::tenthMmToCard(left);
  f.Top = labelgeo::tenthMmToCard(top);
  f.Width = labelgeo::tenthMmToCard(length);
  f.Options.UprightLetters = vertical;
  return f;
}

} // namespace readyitem
