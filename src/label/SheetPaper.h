#pragma once
// The paper a sheet is: A4, which every label sheet is, or a Japanese postcard or envelope, which
// is one label filling the card or the envelope. Its size replaces A4's in the sheet arithmetic,
// its paper number is given to the printer, and a portrait postcard has the postal-code boxes
// printed on it.
//
// Widget-free (Qt Core only).
#include <QSize>
#include <QString>

namespace labelsheets {

// Stored by keyword ("A4", "postcard", "double_postcard", "chou3", "chou4", "kaku2"), so the
// order may change. Envelopes stand upright with the flap at the top, as they are addressed in
// Japan; the way a printer needs them fed is the printer's own setting.
// DoublePostcardAddress is the unfolded 往復はがき turned on its side, 200 x 148 mm, for printing
// both address halves (100 x 148 mm each, upright) on one pass: 往信 on the right, 返信 on the
// left, as Japan Post prints the card.
enum class Paper {
  A4,
  Postcard,
  DoublePostcard,
  EnvChou3,
  EnvChou4,
  EnvKaku2,
  DoublePostcardAddress
};

// Every paper, in the order a list shows them.
inline constexpr Paper AllPapers[] = {
    Paper::A4,       Paper::Postcard, Paper::DoublePostcard,       Paper::EnvChou3,
    Paper::EnvChou4, Paper::EnvKaku2, Paper::DoublePostcardAddress};

// Tenth-millimetres, width x height, upright: A4 2100 x 2970, はがき 1000 x 1480, 往復はがき
// 1480 x 2000 (on its side for the address halves: 2000 x 1480), 長形3号 1200 x 2350, 長形4号
// 900 x 2050, 角形2号 2400 x 3320.
QSize paperSize(Paper paper);
// The name shown: "A4", "はがき", "往復はがき", "長形 3 号", "長形 4 号", "角形 2 号".
QString paperName(Paper paper);
// The keyword of the sheet file and the settings file.
QString paperKeyword(Paper paper);
// The paper a keyword stands for; an empty keyword is A4. False for any other text.
bool paperFromKeyword(const QString &keyword, Paper &paper);
// The printer's paper number (DMPAPER_*): A4 9, はがき 43, 往復はがき 82 (148 x 200 mm, upright),
// 長形3号 73, 長形4号 74, 角形2号 71, 往復はがき on its side 69 (CUPS's DoublePostcard).
int paperNumber(Paper paper);

// True when the paper is a card or an envelope with the postal-code boxes upright at its top
// right, where Japan Post's standard places them (postalboxes::boxes): はがき and the 定形
// envelopes 長形3号 and 長形4号 in the standard form, 角形2号 (定形外) in the large one; the
// 往復はがき's address halves each have the standard boxes (postalboxes::boxCorners).
bool hasPostalBoxes(Paper paper);

// True for the envelopes 長形3号, 長形4号 and 角形2号: some are sold without printed boxes.
bool isEnvelope(Paper paper);

} // namespace labelsheets
