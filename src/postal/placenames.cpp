/*
 * Builds a sorted list of the folded forms of the table's city names and finds in it the longest
 * one that starts an address. The constructor reads the prefectures and cities from the table file
 * once; look-ups then use the lists made there. Positions in prefectures_ and cities_ are the
 * file's own indexes, so the city number in a Form can be handed back to the table.
 */
#include "postal/placenames.h"

#include "postal/addressfold.h"

#include <algorithm>

namespace postal {

PlaceNames::PlaceNames(const TableFile &file) {
  for (int i = 0; i < file.prefectureCount(); ++i)
    prefectures_.push_back(foldAddress(file.prefecture(i)));
  for (int i = 0; i < file.cityCount(); ++i) {
    const TableFile::City c = file.city(i);
    CityForms f;
    f.full = foldAddress(c.name);
    forms_.push_back({f.full, i, true});
    if (c.districtLength > 0) {
      f.withoutDistrict = foldAddress(c.name.mid(c.districtLength));
      forms_.push_back({f.withoutDistrict, i, false});
    }
    if (c.wardCityLength > 0) {
      f.wardCity = foldAddress(c.name.first(c.wardCityLength));
      f.ward = foldAddress(c.name.mid(c.wardCityLength));
      forms_.push_back({f.wardCity, i, true});
      forms_.push_back({f.ward, i, false});
    }
    cities_.push_back(std::move(f));
  }
  // longestFormAt narrows its range by binary search and needs this order. Cities that share a
  // form, such as a ward name found in two cities, end up side by side and come back as one span.
  std::sort(forms_.begin(), forms_.end(), [](const Form &a, const Form &b) {
    return a.text != b.text ? a.text < b.text : a.city < b.city;
  });
  for (const Form &f : forms_)
    longest_ = std::max(longest_, f.text.size());
}

int PlaceNames::prefectureAt(QStringView address) const {
  for (size_t i = 0; i < prefectures_.size(); ++i)
    if (address.startsWith(prefectures_[i]))
      return int(i);
  return -1;
}

std::span<const PlaceNames::Form> PlaceNames::longestFormAt(QStringView address) const {
  // The forms that start with the address's first n characters lie together in the sorted
  // list, the one equal to them (if any) first: one character more narrows the range.
  const auto less = [](const Form &f, QStringView s) { return QStringView(f.text) < s; };
  auto from = forms_.begin();
  auto to = forms_.end();
  std::span<const Form> found;
  for (qsizetype n = 1; n <= std::min(longest_, address.size()); ++n) {
    const QStringView start = address.first(n);
    from = std::lower_bound(from, to, start, less);
    to = std::partition_point(from, to, [&](const Form &f) { return f.text.startsWith(start); });
    if (from == to)
      break;
    auto equal = from;
    while (equal != to && equal->text.size() == n)
      ++equal;
    // A longer match replaces a shorter one: for an address beginning 千葉市稲毛区, 千葉市 is found at n =
    // 3 and gives way to the full name at n = 6.
    if (equal != from)
      found = {from, equal};
  }
  return found;
}

} // namespace postal
