#pragma once
// The paper a sheet is: A4, which every label sheet is, or a Japanese postcard, which is one
// label filling the card. Its size replaces A4's in the sheet arithmetic, its paper number is
// given to the printer, and a portrait postcard has the postal-code boxes printed on it.
//
// Widget-free (Qt Core only).
#include <QSize>
#include <QString>

namespace labelsheets {

// Stored by keyword ("A4", "postcard", "double_postcard"), so the order may change.
enum class Paper { A4, Postcard, DoublePostcard };

// Tenth-millimetres, width x height, upright: A4 2100 x 2970, はがき 1000 x 1480, 往復はがき
// 1480 x 2000.
QSize paperSize(Paper paper);
// The name shown: "A4", "はがき", "往復はがき".
QString paperName(Paper paper);
// The keyword of the sheet file and the settings file.
QString paperKeyword(Paper paper);
// The paper a keyword stands for; an empty keyword is A4. False for any other text.
bool paperFromKeyword(const QString &keyword, Paper &paper);
// The printer's paper number (DMPAPER_*): A4 9, はがき 43, 往復はがき 82 (148 x 200 mm, upright).
int paperNumber(Paper paper);

// True when the paper is a card with the postal-code boxes upright at its top right, where
// Japan Post's standard places them (postalboxes::standardBoxes).
bool hasPostalBoxes(Paper paper);

} // namespace labelsheets
