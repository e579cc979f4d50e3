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
#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace fonts {

// The copy of `raw`'s face at `raw`'s pixel size, made and registered the first time a face is
// asked for; an invalid font when the copy cannot be made (the caller then draws with `raw`).
QRawFont glyphsOnlyFace(const QRawFont &raw);

// The copy of `raw`'s face that a column's characters are drawn with where no ink shows, and a
// line's glyphs that the face's own map gives as another character (a text copy): the same
// glyphs, a character map that reaches every one of them. A PDF writer
// reads each glyph's text from that map backwards and knows only the first code point of the
// basic plane that reaches a glyph: a glyph shared by several characters (～ and 〜) reads as the
// first of them, and one that only a character beyond the basic plane reaches (𠮷) as nothing.
// The text copy's map gives each glyph a code of its own (private-use ones, then other code
// points the face leaves free, for the glyphs no basic-plane character reaches), and
// textGlyph() notes which character each code stood for;
// rewriteTextMaps() (pdftextmap.h) puts those characters into a written PDF. Invalid when the
// copy cannot be made.
QRawFont textFace(const QRawFont &raw);
// The glyph of `character` (one character or a surrogate pair) of `face`, to be drawn from
// `text`, the face's textFace(): noted as that character for the PDF written next. 0 when
// `face` has no glyph of its own for it.
quint32 textGlyph(const QRawFont &face, const QRawFont &text, QStringView character);
// Notes `characters` as drawn by `glyphs` (one per character or surrogate pair) of `text`, a
// text copy, as textGlyph() does; true when one of them needed a note (its glyph reads as
// another character in the face's own map, so the text copy must draw it).
bool noteText(const QRawFont &text, const quint32 *glyphs, QStringView characters);

// Every glyph's first basic-plane code point in `face`'s own map (0: none): what a PDF writer
// reads for the glyph. Learnt once per face from its map, with no copy made; kept for the
// process.
const std::vector<quint16> &firstCodes(const QRawFont &face);
// True when a character of `characters`, drawn by `glyphs` (one per character) of a face whose
// firstCodes() are `firstCodes`, would read as another character in a PDF written from the
// face's own map (a glyph shared with an earlier code point, a surrogate pair): only such a
// text needs the text copy.
bool readsAsOther(const std::vector<quint16> &firstCodes, const quint32 *glyphs,
                  QStringView characters);

// The installed font file (and the face's index in it) that `raw` was loaded from, found
// through fontconfig by its family and recognised by its header table; an empty path when
// none is found (a face registered from memory).
std::pair<QString, int> installedFile(const QRawFont &raw);

// By a text copy's PostScript name: the characters that codes of its glyphs stood for.
using TextMapCorrections = QHash<QByteArray, QHash<quint16, QString>>;
TextMapCorrections textMapCorrections();

// True when `family` names one of these copies: they are no face a user chooses.
bool isGlyphsOnlyFamily(const QString &family);

} // namespace fonts
