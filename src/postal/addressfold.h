#pragma once
// Addresses as they are compared with the table's names: one spelling for what people write in
// several ways, so that a plain prefix comparison finds the place.
#include <QString>
#include <QStringView>

namespace postal {

// `text` with every blank removed (an address keeps its place whether written "東京都 千代田区"
// or "東京都千代田区"), full-width letters and digits half-width, half-width katakana full-width,
// and the spelling variants made one: ケ, ヶ, ヵ, が and ガ (鎌ケ谷, 鎌ヶ谷, 霞が関, 霞ガ関) as ケ,
// ノ as の; letters upper case, 「・」 left out (ミッドタウン・タワー), ○ as 〇, and kanji numerals
// before 条, 丁, 番, 号, 線 or 地割 as digits (北六条東 as 北6条東, 二十九条 and 二九条 as 29条).
// Applied alike to the address and to the table's names.
QString foldAddress(QStringView text);

// `folded` without a leading 大字 or 字, which a town name may carry or leave out.
QStringView skipAza(QStringView folded);

// `folded` without any 大字 or 字: "南陽町大字西福田" as "南陽町西福田", as Japan Post writes the
// one town in its two tables.
QString withoutAza(QStringView folded);

} // namespace postal
