#pragma once
// Kanji numerals in an address, as the barcode's address number and the comparison of towns
// read them.
#include <QChar>
#include <QString>
#include <QStringView>

namespace postal {

// 〇 to 九, 十, 百 or 千.
bool isKanjiNumeral(QChar c);

// A run of kanji numerals as arabic digits: with 十, 百 or 千 as the number is spoken (二十九 →
// 29, 十 → 10), without them digit by digit (一〇 → 10).
QString kanjiToArabic(QStringView run);

} // namespace postal
