#pragma once
// Copies of installed faces whose glyphs stand for no character.
//
// A PDF writer learns the text behind each glyph it embeds from the face's character map, read
// backwards. A glyph drawn in its place by a substitution (the vertical forms of ー「」、。 and
// the small kana) has no character there, and one that does (an ideograph standing upright in a
// column) is read as a line of its own, across the column. A column therefore draws its glyphs
// with a copy of the face that maps no character at all, and carries its text separately, in
// reading order (see Canvas). The copy has the same glyphs, outlines and metrics under a family
// name of its own; it is registered with the application's font database for the process, so
// that a PDF writer embeds it as a font (a face that is not in the database is written as
// outlines, glyph by glyph).
#include <QRawFont>
#include <QString>

namespace fonts {

// The copy of `raw`'s face at `raw`'s pixel size, made and registered the first time a face is
// asked for; an invalid font when the copy cannot be made (the caller then draws with `raw`).
QRawFont glyphsOnlyFace(const QRawFont &raw);

// True when `family` names one of these copies: they are no face a user chooses.
bool isGlyphsOnlyFamily(const QString &family);

} // namespace fonts
