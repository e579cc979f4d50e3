#pragma once
// Text conversions between bytes on disk and QString: code page 932 (Shift-JIS as Windows
// writes it) as iconv converts it, and strict UTF-8. Files written by the Windows program carry
// CP932; files written on Linux are usually UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace codec {

// Decodes CP932 bytes. Bytes that do not form a character become U+FFFD; never fails.
QString fromCp932(QByteArrayView bytes);
// The same, as UTF-8 into `out` (replacing what it held).
void cp932ToUtf8(QByteArrayView bytes, QByteArray &out);

// Encodes to CP932. Returns false (and leaves `out` unspecified) when a character has no CP932
// form.
bool toCp932(QStringView text, QByteArray &out);

// As QString::fromUtf8, in one pass for the common characters: ASCII and the two- and three-byte
// forms outside the ranges that need checking (kana, ideographs, full-width forms). Anything else
// is left to QString::fromUtf8, which gives the result.
QString fromUtf8(QByteArrayView bytes);

// How many U+FFFD (the bytes EF BF BD) `utf8` holds; found by their first byte with memchr, as a
// text may be tens of megabytes.
qsizetype replacementCount(QByteArrayView utf8);

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(QByteArrayView bytes);

// Decodes bytes without a byte-order mark: as UTF-8 when they are valid UTF-8, else as CP932.
QString fromUtf8OrCp932(QByteArrayView bytes);

} // namespace codec
