#pragma once
// A record's customer barcode as the label prints it: the bars of the 郵便番号 item's code and
// the 住所 items' address, the same on the card, in the preview and on paper.
#include "label/LabelItem.h"
#include "postal/CustomerBarcode.h"

#include <vector>

namespace postal {
class Table;
}

namespace label {

// The postal table when a barcode item is among `items`; none otherwise, or when it cannot be
// read (the check before printing says so).
const postal::Table *barcodeTable(const std::vector<labelcheck::Item> &items);

// The bars of the record's customer barcode; none without a table or a barcode for it.
std::vector<postal::Bar> recordBars(const std::vector<labelcheck::Item> &items,
                                    const labelcheck::FieldOf &field, const postal::Table *table);

} // namespace label
