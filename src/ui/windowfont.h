#pragma once
// The font of the program's windows: ＭＳ Ｐゴシック at 12 pixels, as the Windows program's forms
// have it.
#include <QFont>

// Where the Windows face is not installed, the font names the installed face that stands for it
// (fonts::standInFor) rather than the Windows name: Qt then finds the family at once, where a
// missing name first costs it a search of every installed font for fallbacks, before the first
// window can paint its captions. The captions look the same either way, since the substitution
// reaches the same face.
QFont windowFont();
