#include "postal/PostalCode.h"

#include "postal/addressfold.h"
#include "postal/tabledata.h"

#include <algorithm>

namespace postal {

namespace {

using PlaceRef = TableFile::PlaceRef;
using Kind = TableFile::Kind;

bool ownCity(std::span<const PlaceRef> places, int city) {
  return std::any_of(places.begin(), places.end(),
                     [&](const PlaceRef &p) { return p.city == city; });
}

// How much of the folded `address` its prefecture (which may be left out) and the city `city`
// take, in one of the forms people write:
// - the full name, "西多摩郡奥多摩町", "千葉市稲毛区";
// - without the district, "奥多摩町": the code already says which district;
// - a designated city's ward written without its city, "稲毛区";
// - the designated city without its ward, "千葉市緑町": the ward may be left out only where the
//   table's name has one (a designated city's; Tokyo's special wards are cities of their own and
//   keep their 区), and only when what follows is not another ward of that city
//   (「千葉市花見川区」 names another place). A ward the table does not know after the city
//   (an older name) is taken as left out: the table may spell it differently, and the town
//   that follows is then not compared.
// -1 when the address does not start with the city. `townKnown` is false for the last case.
qsizetype cityLength(const Table::Data &d, QStringView address, int cityIndex,
                     bool *townKnown = nullptr) {
  const PlaceNames &names = *d.names;
  const PlaceNames::CityForms &city = names.city(cityIndex);
  const QString &prefecture = names.prefecture(d.table.city(cityIndex).prefecture);
  const qsizetype from = address.startsWith(prefecture) ? prefecture.size() : 0;
  const QStringView rest = address.mid(from);
  if (townKnown)
    *townKnown = true;
  for (const QString *form : {&city.full, &city.withoutDistrict, &city.ward})
    if (!form->isEmpty() && rest.startsWith(*form))
      return from + form->size();
  if (!city.wardCity.isEmpty() && rest.startsWith(city.wardCity)) {
    const auto named = names.longestFormAt(rest);
    const bool anotherWard =
        !named.empty() && named.front().text.size() > city.wardCity.size() &&
        !std::any_of(named.begin(), named.end(),
                     [&](const PlaceNames::Form &f) { return f.city == cityIndex; });
    if (anotherWard)
      return -1;
    if (townKnown)
      *townKnown = !named.empty() && named.front().text.size() == city.wardCity.size();
    return from + city.wardCity.size();
  }
  return -1;
}

// Whether the folded `address` starts with the town `town` (folded), the city and the prefecture
// left out as the code allows; but a short town name can begin another place's name (the town 北
// and 北津軽郡, 島根 and 島根県): the town counts only when no longer name of a prefecture or
// city starts there. The length it takes, or -1.
qsizetype townFirstLength(const Table::Data &d, QStringView address, QStringView town) {
  if (town.isEmpty())
    return -1;
  const qsizetype length = TownIndex::townLength(address, town);
  if (length < 0)
    return -1;
  const PlaceNames &names = *d.names;
  const int otherPrefecture = names.prefectureAt(address);
  if (otherPrefecture >= 0 && names.prefecture(otherPrefecture).size() > length)
    return -1;
  const auto named = names.longestFormAt(address);
  return named.empty() || named.front().text.size() <= length ? length : -1;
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

// The dashes that join the numbers of an address number ("2-1-1"; a full-width one is folded
// to "-" already).
bool isDash(QChar c) {
  return QStringView(u"-－‐−―ー").contains(c);
}

// The digits at `i` of `s` as a number (held below a million, as no address number is that
// long), `i` moved past them.
int numberAt(QStringView s, qsizetype &i) {
  int n = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && n < 100000)
    n = n * 10 + (s[i++].unicode() - u'0');
  return n;
}

// The numbers that begin an address number: "２丁目１番１号" and "2-1-1 創成ビル3F" both 2, 1,
// 1; what follows the first word that is not a number or its marker (a building, a floor, a
// room) is not read. Folded text.
std::vector<int> streetNumbers(QStringView folded) {
  std::vector<int> numbers;
  qsizetype i = 0;
  while (i < folded.size()) {
    const QChar c = folded[i];
    if (c >= u'0' && c <= u'9') {
      numbers.push_back(numberAt(folded, i));
      continue;
    }
    if (numbers.empty())
      break;
    if (isDash(c)) {
      ++i;
      continue;
    }
    bool marker = false;
    for (const QStringView m : {u"丁目", u"番地", u"番", u"号", u"の"})
      if (folded.mid(i).startsWith(m)) {
        i += m.size();
        marker = true;
        break;
      }
    if (!marker)
      break;
  }
  return numbers;
}

// The 丁目 the folded `after` (an address after its town) starts with: "3丁目" (三丁目 is folded
// so), "3丁", or the first number of "3-1-2", which `dashed` tells; 0 where it writes none.
int writtenChome(QStringView after, bool *dashed) {
  qsizetype i = 0;
  const int n = numberAt(after, i);
  if (i == 0 || i == after.size())
    return 0;
  *dashed = false;
  if (after[i] == u'丁')
    return n;
  if (isDash(after[i]) && i + 1 < after.size() && after[i + 1] >= u'0' && after[i + 1] <= u'9') {
    *dashed = true;
    return n;
  }
  return 0;
}

// The codes among a town's address codes `entries` that the 丁目 written in `after` fits, as
// Japan Post's notes on the town's codes say: those whose note names it; where none does, those
// whose note says nothing of 丁目 (the rest of the town), when some code has a note. All of
// `entries` where nothing tells them apart: no 丁目 written, a note not read, or "3-1-2" in a
// town with a code for other than numbered 丁目 (there "3" may be a 番地).
std::vector<quint32> chomeFits(const TableFile &file, const std::vector<quint32> &entries,
                               QStringView after) {
  using Note = TableFile::Chome::Note;
  bool dashed = false;
  const int chome = entries.size() > 1 ? writtenChome(after, &dashed) : 0;
  if (chome <= 0)
    return entries;
  std::vector<quint32> holding, rest;
  bool noted = false;
  for (const quint32 e : entries) {
    const TableFile::Chome c = file.chome(e);
    if (c.note == Note::Unreadable || (dashed && (c.note == Note::None || c.every())))
      return entries;
    if (c.note == Note::None) {
      rest.push_back(e);
      continue;
    }
    noted = true;
    if (c.holds(chome))
      holding.push_back(e);
  }
  if (!holding.empty())
    return holding;
  return noted && !rest.empty() ? rest : entries;
}

// The address codes the table gives the town `m` of `city` (those of the 丁目 that `after`, the
// address after the town, writes), or its building's code when `after` names a high-rise of it
// and its floor.
std::vector<quint32> townCodes(const Table::Data &d, int city, const TownIndex::Match &m,
                               QStringView after) {
  const TownIndex::BuildingAt b = d.towns->buildingIn(city, m.name, after);
  if (b.building >= 0) {
    const qint64 e = d.towns->buildingEntry(b.building, std::max(b.floor, 0));
    if (e >= 0)
      return {quint32(e)};
  }
  return chomeFits(d.table, m.entries, after);
}

// Whether the folded address after its city leads to its town by streets, as Kyoto's do
// (河原町通三条上る下丸屋町: a street, 通, then which way from a crossing): its town is not where
// the town stands elsewhere. A town's own name may hold such a word (大野見下ル川), not after 通.
bool byStreets(QStringView rest) {
  const qsizetype street = rest.indexOf(u'通');
  if (street < 0)
    return false;
  const QStringView after = rest.mid(street + 1);
  for (const QStringView w : {u"上る", u"下る", u"入る", u"上ル", u"下ル", u"入ル", u"入"})
    if (after.contains(w))
      return true;
  return false;
}

enum class Fit { Yes, Doubt, No, Elsewhere };

struct PlaceFit {
  Fit fit = Fit::Elsewhere;
  std::vector<quint32> proposals; // for No: the entries the address's town has
};

// How the folded `address` fits the place `p` of the code.
PlaceFit fitPlace(const Table::Data &d, QStringView address, const PlaceRef &p) {
  const TableFile &file = d.table;
  const Kind kind = file.kind(p.entry);
  const QString town =
      foldAddress(kind == Kind::Floor ? file.floor(p.entry).town : file.string(p.town));
  const QStringView townName = skipAza(town);
  bool townKnown = true;
  const qsizetype city = cityLength(d, address, p.city, &townKnown);
  qsizetype townEnd = -1;
  TownIndex::Match m;
  if (city < 0) {
    // The city left out: the address must start with the code's own town.
    townEnd = townFirstLength(d, address, townName);
    if (townEnd < 0)
      return {};
    m = d.towns->townAt(p.city, townName);
    if (m.name != townName) {
      m.name = townName.toString();
      m.entries.clear();
    }
  } else {
    if (townName.isEmpty() || !townKnown)
      return {Fit::Yes, {}}; // a code of the whole city (以下に掲載がない場合), or a ward unread
    const QStringView rest = address.mid(city);
    if (byStreets(rest))
      return {Fit::Doubt, {}};
    m = d.towns->townAt(p.city, rest);
    if (m.name.isEmpty()) {
      // A town the table does not list (an older name, a spelling of its own): no telling,
      // unless it is the code's own (a business's town may have no address code).
      townEnd = TownIndex::townLength(rest, townName);
      if (townEnd < 0)
        return {Fit::Doubt, {}};
      townEnd += city;
      m.name = townName.toString();
    } else if (const QString found = withoutAza(m.name), own = withoutAza(townName); found != own) {
      // The code may name a part of the town the address writes whole (角館町古城山 for 角館町),
      // or the whole of a town whose parts have codes of their own (a business in 美郷 at
      // 字中筋, which has its own code as 美郷中筋). 大字 and 字 inside a name count for
      // nothing: the business table writes 南陽町大字西福田 where the other has 南陽町西福田.
      if (kind == Kind::Business && found.startsWith(own)) {
        townEnd = city + TownIndex::townLength(rest, townName);
        m = d.towns->townAt(p.city, townName);
      } else if (own.startsWith(found) || found.startsWith(own)) {
        return {Fit::Doubt, {}};
      } else {
        return {Fit::No, townCodes(d, p.city, m, rest.mid(m.length))};
      }
    } else {
      townEnd = city + m.length;
    }
  }
  const QStringView after = address.mid(townEnd);
  switch (kind) {
  case Kind::Floor: {
    // The floor decides where the address names the building and a floor.
    // Another high-rise of the town named has that building's code.
    const int own = file.buildingOf(p.entry);
    const TownIndex::BuildingAt b = d.towns->buildingIn(p.city, m.name, after);
    if (b.building < 0 ||
        (b.building == own && (b.floor < 0 || b.floor == file.floor(p.entry).floor)))
      return {Fit::Yes, {}};
    const qint64 e = d.towns->buildingEntry(b.building, std::max(b.floor, 0));
    if (e < 0 || quint32(e) == p.entry)
      return {Fit::Yes, {}};
    return {Fit::No, {quint32(e)}};
  }
  case Kind::Business: {
    // A business's code is its address's: the address number decides where both have one.
    const std::vector<int> own = streetNumbers(foldAddress(file.business(p.entry).number));
    const std::vector<int> written = streetNumbers(after);
    const size_t n = std::min(own.size(), written.size());
    if (std::equal(own.begin(), own.begin() + qsizetype(n), written.begin()))
      return {Fit::Yes, {}};
    return {Fit::No, chomeFits(file, m.entries, after)};
  }
  case Kind::Address:
    break;
  }
  // An address in a high-rise of the town has the building's code, not the town's.
  const TownIndex::BuildingAt b = d.towns->buildingIn(p.city, m.name, after);
  if (b.building >= 0) {
    const qint64 e = d.towns->buildingEntry(b.building, std::max(b.floor, 0));
    if (e >= 0)
      return {Fit::No, {quint32(e)}};
  }
  // A town Japan Post splits by 丁目: the code of the 丁目 written.
  const auto has = [](const std::vector<quint32> &v, quint32 e) {
    return std::find(v.begin(), v.end(), e) != v.end();
  };
  if (has(m.entries, p.entry)) {
    std::vector<quint32> fits = chomeFits(file, m.entries, after);
    if (!has(fits, p.entry))
      return {Fit::No, std::move(fits)};
  }
  return {Fit::Yes, {}};
}

// The codes the table gives the folded `address` by what it names itself: its city (after its
// prefecture, when written), then a town of that city the table lists; a city without towns
// has its one code. Empty when the address names no such place.
std::vector<quint32> proposalsFor(const Table::Data &d, QStringView address) {
  const PlaceNames &names = *d.names;
  const int prefecture = names.prefectureAt(address);
  const QStringView rest =
      prefecture >= 0 ? address.mid(names.prefecture(prefecture).size()) : address;
  std::vector<quint32> out;
  for (const PlaceNames::Form &f : names.longestFormAt(rest)) {
    if (prefecture >= 0 && d.table.city(f.city).prefecture != prefecture)
      continue;
    bool townKnown = true;
    const qsizetype city = cityLength(d, address, f.city, &townKnown);
    if (city < 0 || !townKnown || byStreets(address.mid(city)))
      continue;
    const TownIndex::Match m = d.towns->townAt(f.city, address.mid(city));
    if (!m.name.isEmpty()) {
      const std::vector<quint32> codes = townCodes(d, f.city, m, address.mid(city + m.length));
      out.insert(out.end(), codes.begin(), codes.end());
    } else if (!d.towns->hasTowns(f.city)) {
      const std::vector<quint32> whole = d.towns->wholeCity(f.city);
      out.insert(out.end(), whole.begin(), whole.end());
    }
  }
  return out;
}

// The entries' codes as 7 digits, ascending, each once, `except` left out.
std::vector<QString> codesOf(const TableFile &file, const std::vector<quint32> &entries,
                             quint32 except) {
  std::vector<quint32> codes;
  for (const quint32 e : entries)
    if (file.code(e) != except)
      codes.push_back(file.code(e));
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  std::vector<QString> out;
  for (const quint32 c : codes)
    out.push_back(QStringLiteral("%1").arg(c, 7, 10, QLatin1Char('0')));
  return out;
}

QString placeText(const TableFile &file, QStringView code, const PlaceRef &place) {
  return tableText(code, placeOf(file, place));
}

} // namespace

Result check(const Table &table, QStringView codeField, QStringView address) {
  const QString code = normalizeCode(codeField);
  if (code.isEmpty())
    return {Verdict::BadFormat, {}, {}};
  const Table::Data &d = *table.d;
  const quint32 number = code.toUInt();
  std::vector<PlaceRef> places;
  d.table.places(number, places);
  const QString folded = foldAddress(address);
  if (places.empty())
    return {Verdict::NotFound, {}, codesOf(d.table, proposalsFor(d, folded), number)};

  if (folded.isEmpty())
    return {Verdict::Ok, placeText(d.table, code, places.front()), {}};
  const PlaceRef *wrongTown = nullptr;
  std::vector<quint32> proposals;
  for (const PlaceRef &p : places) {
    PlaceFit fit = fitPlace(d, folded, p);
    if (fit.fit == Fit::Yes || fit.fit == Fit::Doubt)
      return {Verdict::Ok, placeText(d.table, code, p), {}};
    if (fit.fit == Fit::No && !wrongTown) {
      wrongTown = &p;
      proposals = std::move(fit.proposals);
    }
  }
  if (wrongTown)
    return {Verdict::Mismatch, placeText(d.table, code, *wrongTown),
            codesOf(d.table, proposals, number)};
  // An address that names nothing the table knows may be a spelling the table does not have
  // (older kanji, a city merged since) or a town written first: no finding, as when in doubt.
  if (!namesAnotherPlace(d, folded, places))
    return {Verdict::Ok, placeText(d.table, code, places.front()), {}};
  return {Verdict::Mismatch, placeText(d.table, code, places.front()),
          codesOf(d.table, proposalsFor(d, folded), number)};
}

} // namespace postal
