#pragma once
// Full-width forms of the ASCII characters (U+FF01 to U+FF5E), as Japanese input methods and
// spreadsheets write digits, signs and letters: each stands a fixed 0xFEE0 above its ASCII
// character, so the mapping needs no locale table and keeps the text's length.

namespace widthforms {

inline constexpr char16_t FullWidthFirst = u'\uFF01'; // ！
inline constexpr char16_t FullWidthLast = u'\uFF5E';  // ～
inline constexpr char16_t FullWidthOffset = 0xFEE0;

// The ASCII character of a full-width form between `first` and `last`; any other as it is.
constexpr char16_t toAscii(char16_t c, char16_t first = FullWidthFirst,
                           char16_t last = FullWidthLast) {
  return c >= first && c <= last ? char16_t(c - FullWidthOffset) : c;
}

} // namespace widthforms
