#pragma once
// Installed font families as the Windows program expects to see them.
//
// Linux has neither the Windows Japanese faces nor the "@" vertical-writing faces. The Windows
// face names are substituted to the installed IPA faces, and every family that supports Japanese
// is offered a second time as "@" + name; drawing with such a face writes vertically (the canvas
// layer turns the run and stands CJK characters upright).
#include <QFont>
#include <QString>
#include <QStringList>

namespace fonts {

// Maps "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝" and their ASCII spellings
// to the IPA faces. Called once at start; harmless to call again.
void installFaceSubstitutions();

// Outline (TrueType/OpenType) families of the screen, in the font database's order, with an
// "@" form after each family that supports Japanese when `withVertical`.
QStringList outlineFamilies(bool withVertical);

// True when `face` names a vertical-writing face ("@" + family).
bool isVerticalFace(const QString &face);
// The family to draw a face with: the name without its "@".
QString familyOf(const QString &face);

} // namespace fonts
