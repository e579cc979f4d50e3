#pragma once
// Character spacing and line fitting, without windows: the advances of every character of a
// text from one layout of the whole text, and the fitting of the start of a text to a width
// (break rules, kerning between ASCII characters, justification and alignment).
//
// Characters are UTF-16 code units throughout; a character outside the basic plane counts as
// two, its advance carried by the first unit.
#include "gdi/logfont.h"

#include <QString>
#include <QVector>

// The advance of each character of a line: the distance from the start of character j to the
// start of character j + 1.
using TDXArray = QVector<qint32>;

enum TFormatOption { foJustify, foEven, foRight, foCenter, foKerning };
using TFormatOptions = unsigned; // bit n = option n
inline constexpr TFormatOptions fo(TFormatOption o) {
  return 1u << o;
}

// U+0020 and the ideographic space U+3000.
bool IsSpaceChar(QChar c);
// A space, or any character from U+0100 on (so every CJK character is a break opportunity).
bool IsBreakChar(QChar c);

// One layout of a whole text in a realised font, read out per character: measuring a text this
// way costs one shaping however many characters are asked for. A vertical-writing face takes
// each character's advance along the column from the font, as the canvas draws a column.
// Advances are in the font's logical units.
class TTextRun {
public:
  TTextRun(const gdi::RealizedFont &font, const QString &text, bool kerning = false);

  int size() const { return int(advances_.size()); }
  double width() const { return width_; }
  // The advance of character i; the second unit of a surrogate pair has 0.
  double advance(int i) const { return advances_[i]; }
  // As the canvas reports the width of that character alone: rounded to whole units.
  int roundedAdvance(int i) const;

private:
  QVector<double> advances_;
  double width_ = 0;
};

// Where each character of Text starts, as UTF-16 indexes: a surrogate pair is one character.
QVector<int> CharacterStarts(const QString &Text);

// Where each of the characters of a line spread or squeezed over Span starts, from 0. Each
// character steps by its own advance as drawn (whole units) and an equal share of what the
// advances leave of Span; the units that the division leaves over go one each to the first gaps.
// The steps and the share come from the same advances, so the last character ends exactly at
// Span whatever its face's proportions. At least two advances.
QVector<int> JustifiedStarts(const QVector<int> &Advances, int Span);

// Fits the start of Text to MaxWidth. Font is the font to measure with, Resolution the output
// device's pixels per inch; MaxWidth and FontHeight share one unit u. Count characters are set
// on this line with the advances DX, shifted by Offset from the left edge (both in units of
// u x Resolution / 1440); Rest is the text for the following lines. Every call with a text
// sets at least one character, so a caller looping until Rest is empty always ends.
void MakeDXArray(const QString &Text, const gdi::LogFont &Font, int Resolution, QString &Rest,
                 TDXArray &DX, int &Count, int &Offset, TFormatOptions Options, int MaxWidth,
                 int FontHeight);
