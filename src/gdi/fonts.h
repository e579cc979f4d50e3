#pragma once
// Installed font families as the Windows program expects to see them.
//
// Linux has neither the Windows Japanese faces nor the "@" vertical-writing faces. The Windows
// face names stand for installed IPA faces and are listed as faces of their own, so a layout made
// on Windows keeps the name it holds; the name reaches an installed family only when the font is
// realised. Every family that supports Japanese is offered a second time as "@" + name; drawing
// with such a face writes vertically (the canvas layer turns the run, stands CJK characters
// upright and takes their column forms from the font's own vertical glyphs).
//
// Fontconfig knows a family under several names (the English one and localised ones, such as
// "IPAMincho" and "IPA明朝"). The list names each family by one of them whatever the locale:
// the English name where the font has one, else its first name.
#include <QFont>
#include <QString>
#include <QStringList>

namespace fonts {

// Maps the Windows face names and their ASCII spellings to the installed faces that stand for
// them, for code that gives Qt a face name directly. Called once at start; harmless again.
void installFaceSubstitutions();

// Outline (TrueType and OpenType) families, each under its one listed name, followed by the
// Windows face names whose stand-in is installed; with `withVertical` an "@" form follows every
// name whose family supports Japanese. Family names in order of the plain comparison; the same
// on every locale.
QStringList outlineFamilies(bool withVertical);

// True when `face` names a vertical-writing face ("@" + family).
bool isVerticalFace(const QString &face);
// The installed family to draw a face with: the name without its "@", a Windows face name
// replaced by the face that stands for it, any other name of a family by its listed name.
QString familyOf(const QString &face);
// The name under which the font list shows `face`, "@" kept: a Windows face name as it is (its
// ASCII spelling as the Japanese name), any other name of an installed family as the family's
// listed name, an unknown name as it is.
QString listedName(const QString &face);
// The installed family that stands for a Windows face name ("ＭＳ ゴシック", "MS Gothic"…),
// or an empty string when `face` is no Windows face name or the Windows face itself is installed.
QString standInFor(const QString &face);

} // namespace fonts
