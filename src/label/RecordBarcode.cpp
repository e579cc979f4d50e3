/*
 * Produces a record's barcode bars in two steps: barcodeTable() decides whether a postal table is
 * needed, and recordBars() turns the record's code and address into bars with it.
 */
#include "label/RecordBarcode.h"

#include "label/LabelText.h"
#include "postal/PostalCode.h"

#include <algorithm>

namespace label {

const postal::Table *barcodeTable(const std::vector<labelcheck::Item> &items) {
  const bool barcodes = std::any_of(items.begin(), items.end(), [](const labelcheck::Item &i) {
    return i.role == ItemRole::Barcode;
  });
  return barcodes ? postal::Table::shared() : nullptr;
}

std::vector<postal::Bar> recordBars(const std::vector<labelcheck::Item> &items,
                                    const labelcheck::FieldOf &field, const postal::Table *table) {
  // A null from barcodeTable() can be passed straight in.
  if (!table)
    return {};
  const labelcheck::BarcodeSource source = labelcheck::barcodeSource(items, field);
  return postal::barcodeBars(postal::customerBarcode(*table, source.code, source.address));
}

} // namespace label
