#pragma once
// Japan Post's customer barcode (カスタマバーコード): which part of an address it encodes, the
// symbols it is made of, and its bars at Japan Post's sizes. Widget-free (Qt Core only): the
// page procedure and the card draw the bars this gives, the check before printing asks whether a
// record has a barcode at all.
//
// The symbols' bars are our own table, not an encoder's output: an encoder refuses data longer
// than 20 symbols where Japan Post cuts it, even through a letter's pair of symbols. The table is
// tested bar for bar against libzint's JAPANPOST encoder.
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace postal {

class Table;

// The address number of the part of an address after its town name (住所B), by Japan Post's
// rules: letters upper case; "&", "/", "・", "." removed; kanji numerals directly before 丁目, 丁,
// 番地, 番, 号, 地割, 線, の, ノ made arabic (十一 → 11, 一〇 → 10); digits, hyphens and single
// letters kept, every other run of characters (those markers, 「F」 or 「階」 of a floor, kanji,
// kana, blanks, two letters or more) one hyphen; no hyphen twice, none beside a letter, none at
// either end. "3丁目30-8 郵便ビル403号" → "3-30-8-403".
QString addressNumber(QStringView rest);

// The part of `address` after the town name (住所A) that the table gives for the 7-digit `code`,
// a 大字 or 字 before the name and the spelling variants (ケ/ヶ, が) allowed. False when the code
// is not in the table, stands for a whole city (no town name), or no town of it is found in the
// address: such an address gets no barcode.
bool splitAddress(const Table &table, QStringView code, QStringView address, QString &rest);

// Symbol values: 0-9 the digits, 10 the hyphen, 11-18 the control codes CC1-CC8.
inline constexpr int Hyphen = 10;
inline constexpr int CC1 = 11;
inline constexpr int CC4 = 14;
inline constexpr int CC8 = 18;
inline constexpr int DataSymbols = 20;

// The 20 data symbols and the check digit: the 7 digits of `code`, then `number` with each letter
// as two symbols (A-J: CC1 and 0-9, K-T: CC2 and 0-9, U-Z: CC3 and 0-5), cut after 20 symbols (a
// letter cut in half keeps its control code), filled to 20 with CC4. Empty when `code` is not 7
// digits or `number` holds anything but digits, hyphens and A-Z.
std::vector<int> barcodeSymbols(QStringView code, QStringView number);

// (19 - sum mod 19) mod 19 over the 20 data symbols.
int checkDigit(const std::vector<int> &dataSymbols);

// The kinds of bar, top to bottom: a long bar spans the whole height, an ascender its upper two
// thirds, a descender its lower two thirds, a timing bar the middle third.
enum class Bar : char { Long, Ascender, Descender, Timing };

// The bars of a whole barcode for 21 symbols (data and check digit): the start code, three bars
// per symbol and the stop code, 67 bars. Empty for any other count or an unknown value.
std::vector<Bar> barcodeBars(const std::vector<int> &symbols);
inline constexpr int BarCount = 67;

// The symbols of the barcode for a postal code field and an address (the texts of the 住所 items,
// joined), empty when there is none: a code not of 7 digits, or an address that does not split.
// A business's or PO box's own code (大口事業所、私書箱の個別番号) needs no address: its barcode
// is the code alone, the 13 places of the address number filled with CC4.
std::vector<int> customerBarcode(const Table &table, QStringView codeField, QStringView address);

// Japan Post's sizes at point size `points` (8 to 11.5), in millimetres.
struct BarcodeSize {
  double points = 10;
  double longBar() const { return 3.6 * points / 10; }
  double timingBar() const { return 1.2 * points / 10; }
  double pitch() const { return 1.2 * points / 10; }
  double barWidth() const { return 0.6 * points / 10; }
  // From the left edge of the first bar to the right edge of the last.
  double length() const { return pitch() * (BarCount - 1) + barWidth(); }
};
inline constexpr double MinBarcodePoints = 8;
inline constexpr double MaxBarcodePoints = 11.5;
inline constexpr double DefaultBarcodePoints = 10;

// One bar's top and bottom, as fractions of the long bar's height.
struct BarSpan {
  double top, bottom;
};
BarSpan barSpan(Bar bar);

} // namespace postal
