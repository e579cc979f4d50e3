#pragma once
// The text of the column characters in a PDF that Qt has written (see fonts::textFace).
//
// Qt writes each embedded font's text map ("ToUnicode") from the font's character map read
// backwards, one basic-plane code per glyph. For the text copies of faces, the characters those
// codes stood for when they were drawn are known (fonts::textMapCorrections()); the maps of
// those fonts are written anew with them, as an incremental update appended to the file: the
// bytes Qt wrote stay as they are, and every PDF reader takes the newer objects.
#include "gdi/glyphface.h"

#include <QByteArray>
#include <QString>

namespace pdftext {

// The bytes to append to `pdf` (a whole file as Qt writes it) that replace the text maps of the
// fonts named in `corrections` by maps giving the corrected characters; empty when no such font's
// map changes, or the file is not laid out as Qt lays it out (then it is left as it is).
QByteArray textMapUpdate(const QByteArray &pdf, const fonts::TextMapCorrections &corrections);

// Appends textMapUpdate() of the file at `path`, with the characters noted so far. False, with
// the system's reason in `error`, when the file cannot be read or the update not written; the
// file then keeps the length it had.
bool rewriteTextMaps(const QString &path, QString *error);

} // namespace pdftext
