#include "postal/PostalCode.h"

#include "postal/addressfold.h"
#include "postal/tabledata.h"

#include <algorithm>

namespace postal {

namespace {

using PlaceRef = TableFile::PlaceRef;

// Japan Post gives a business its own code from 8000 up in the last four digits, in an area
// whose ordinary codes the table holds; the table itself holds addresses only.
bool mayBeBusinessCode(const TableFile &file, quint32 code) {
  return code % 10'000 >= 8'000 && file.hasArea(code / 10'000);
}

bool ownCity(std::span<const PlaceRef> places, int city) {
  return std::any_of(places.begin(), places.end(),
                     [&](const PlaceRef &p) { return p.city == city; });
}

// Whether the folded `address` starts with the place: its prefecture (which may be left out),
// then its city in one of the forms people write:
// - the full name, "西多摩郡奥多摩町", "千葉市稲毛区";
// - without the district, "奥多摩町": the code already says which district;
// - a designated city's ward written without its city, "稲毛区";
// - the designated city without its ward, "千葉市緑町": the ward may be left out only where the
//   table's name has one (a designated city's; Tokyo's special wards are cities of their own and
//   keep their 区), and only when what follows is not another ward of that city
//   (「千葉市花見川区」 names another place). A ward the table does not know after the city
//   (an older name) is taken as left out: the table may spell it differently.
// Or it starts with the place's town, the city (and the prefecture) left out, as the code
// allows; but a short town name can begin another place's name (the town 北 and 北津軽郡, 島根
// and 島根県): the town counts only when no longer name of a prefecture or city starts there.
bool startsWithPlace(const Table::Data &d, QStringView address, const PlaceRef &place) {
  const PlaceNames &names = *d.names;
  const PlaceNames::CityForms &city = names.city(place.city);
  const QString &prefecture = names.prefecture(d.table.city(place.city).prefecture);
  const QStringView rest =
      address.startsWith(prefecture) ? address.mid(prefecture.size()) : address;
  const auto startsWith = [&](const QString &form) {
    return !form.isEmpty() && rest.startsWith(form);
  };
  if (startsWith(city.full) || startsWith(city.withoutDistrict) || startsWith(city.ward))
    return true;
  if (startsWith(city.wardCity)) {
    const auto named = names.longestFormAt(rest);
    const bool anotherWard =
        !named.empty() && named.front().text.size() > city.wardCity.size() &&
        !std::any_of(named.begin(), named.end(),
                     [&](const PlaceNames::Form &f) { return f.city == place.city; });
    return !anotherWard;
  }
  const QStringView town = d.table.string(place.town);
  if (town.isEmpty())
    return false;
  const QString folded = foldAddress(town);
  const QStringView name = skipAza(folded);
  const QStringView at = skipAza(rest);
  if (!at.startsWith(name))
    return false;
  const qsizetype length = rest.size() - at.size() + name.size();
  const int otherPrefecture = rest.size() == address.size() ? names.prefectureAt(address) : -1;
  if (otherPrefecture >= 0 && names.prefecture(otherPrefecture).size() > length)
    return false;
  const auto named = names.longestFormAt(rest);
  return named.empty() || named.front().text.size() <= length;
}

// Whether the folded `address` names a place other than the code's: another prefecture, or a
// city the table knows that is none of the code's. A form that could be a town's name too
// ("奥多摩町" without its district) counts only after the code's own prefecture.
bool namesAnotherPlace(const Table::Data &d, QStringView address,
                       std::span<const PlaceRef> places) {
  const PlaceNames &names = *d.names;
  QStringView rest = address;
  const int prefecture = names.prefectureAt(address);
  if (prefecture >= 0) {
    if (!std::any_of(places.begin(), places.end(), [&](const PlaceRef &p) {
          return d.table.city(p.city).prefecture == prefecture;
        }))
      return true;
    rest = address.mid(names.prefecture(prefecture).size());
  }
  const auto named = names.longestFormAt(rest);
  if (named.empty() || std::any_of(named.begin(), named.end(), [&](const PlaceNames::Form &f) {
        return ownCity(places, f.city);
      }))
    return false;
  return prefecture >= 0 ||
         std::any_of(named.begin(), named.end(), [](const PlaceNames::Form &f) { return f.whole; });
}

QString placeText(const TableFile &file, QStringView code, const PlaceRef &place) {
  const TableFile::City city = file.city(place.city);
  return tableText(code, {file.prefecture(city.prefecture).toString(), city.name.toString(),
                          file.string(place.town).toString()});
}

} // namespace

Result check(const Table &table, QStringView codeField, QStringView address) {
  const QString code = normalizeCode(codeField);
  if (code.isEmpty())
    return {Verdict::BadFormat, {}};
  const Table::Data &d = *table.d;
  const quint32 number = code.toUInt();
  std::vector<PlaceRef> places;
  d.table.places(number, places);
  if (places.empty())
    return {mayBeBusinessCode(d.table, number) ? Verdict::Ok : Verdict::NotFound, {}};

  const QString folded = foldAddress(address);
  if (folded.isEmpty())
    return {Verdict::Ok, placeText(d.table, code, places.front())};
  for (const PlaceRef &p : places)
    if (startsWithPlace(d, folded, p))
      return {Verdict::Ok, placeText(d.table, code, p)};
  // An address that names nothing the table knows may be a spelling the table does not have
  // (older kanji, a city merged since) or a town written first: no finding, as when in doubt.
  const bool another = namesAnotherPlace(d, folded, places);
  return {another ? Verdict::Mismatch : Verdict::Ok, placeText(d.table, code, places.front())};
}

} // namespace postal
