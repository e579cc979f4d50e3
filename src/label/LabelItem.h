#pragma once
// One item of the label as it prints, the unit the text composition, the check before printing
// and the page procedure all take: its CSV column, its font, its alignment and its box.
#include "settings/ItemRole.h"

#include <QString>

#include <functional>

namespace labelcheck {

// A record's field by 1-based column (empty for none).
using FieldOf = std::function<QString(int column)>;

// One item of the card as it prints: its CSV column, its font and its box in tenth-millimetres
// (the box's right and bottom edges included, as the page procedure draws it).
struct Item {
  int number = 0;  // 1-based item number
  QString caption; // the item's name in the list, e.g. "項目１"
  int column = 0;  // 1-based CSV column; 0 or less: none
  QString face;
  int points = 10;
  bool bold = false;
  bool italic = false;
  bool vertical = false;
  bool fit = false;
  int alignment = 0; // along its line: 0 from the start, 1 centred, 2 to the end (TCardFld's)
  int left = 0, top = 0, width = 0, height = 0;
  ItemRole role = ItemRole::Text;
  bool required = false; // an empty field is a finding (other items may be empty)
  RoleOptions options;   // its role's options, as the designer's box holds them
  // The length the text may take: the box's width, or its height for a vertical column.
  int room() const { return vertical ? height : width; }
};

} // namespace labelcheck
