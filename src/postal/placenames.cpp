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
  struct ByText {
    bool operator()(const Form &f, QStringView s) const { return QStringView(f.text) < s; }
    bool operator()(QStringView s, const Form &f) const { return s < QStringView(f.text); }
  };
  for (qsizetype n = std::min(longest_, address.size()); n > 0; --n) {
    const auto [from, to] =
        std::equal_range(forms_.begin(), forms_.end(), address.first(n), ByText{});
    if (from != to)
      return {from, to};
  }
  return {};
}

} // namespace postal
