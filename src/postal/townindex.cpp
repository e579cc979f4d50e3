/*
 * Sorts the entries of a postal table by city, then folds a city's town and building names on the
 * first question about it and keeps them. Town look-ups take candidates from a sorted key list and
 * measure each against the address as written. The folded name that townAt finds is what
 * buildingIn expects as its town, and the building and floor found there lead through
 * buildingEntry to a table entry. The table is held by reference, so it must outlive the index.
 */
#include "postal/townindex.h"

#include "postal/addressfold.h"

#include <algorithm>

namespace postal {

namespace {

// ASCII digits only, where QChar::isDigit would also take full-width and other scripts' digits.
bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

QString foldedTown(QStringView town) {
  const QString folded = foldAddress(town);
  return skipAza(folded).toString();
}

// The floor written at the start of the folded `s`: "23階", "23F", a basement "B1", "地下1階"
// (0), after a blank's worth of signs; -1 when none is.
int floorAt(QStringView s) {
  qsizetype i = 0;
  while (i < s.size() && QStringView(u"-、,()（）").contains(s[i])) {
    // A part of the building in brackets before the floor: ミッドランドスクエア（高層棟）10階.
    if (s[i] == u'（' || s[i] == u'(') {
      const qsizetype close = s.indexOf(s[i] == u'（' ? u'）' : u')', i);
      // For （高層棟）10階 the closing bracket is at 4, so reading goes on at 5 and gives 10. Without a
      // digit right after it, only the opening bracket is skipped.
      if (close > i && close - i <= 12 && close + 1 < s.size() && isDigit(s[close + 1])) {
        i = close + 1;
        break;
      }
    }
    ++i;
  }
  bool basement = false;
  if (s.mid(i).startsWith(u"地下")) {
    basement = true;
    i += 2;
  } else if (i < s.size() && s[i] == u'B') {
    basement = true;
    ++i;
  }
  qsizetype end = i;
  while (end < s.size() && isDigit(s[end]))
    ++end;
  // A bare B or 地下 without a number is no floor, and four digits at most keep toInt in range.
  if (end == i || end - i > 4)
    return -1;
  const int n = s.mid(i, end - i).toInt();
  if (basement)
    return 0;
  // The unit is required above ground: a plain 101 may be a room number and gives -1.
  if (end < s.size() && (s[end] == u'階' || s[end] == u'F'))
    return n;
  return -1;
}

} // namespace

TownIndex::TownIndex(const TableFile &file) : file_(file) {
  const int cities = file.cityCount();
  cityStart_.assign(size_t(cities) + 1, 0);
  const int entries = file.entryCount();
  // Each city is counted one slot to the right, so that the running sum below turns counts into
  // starts: counts 2, 0, 3 become 0, 2, 2, 5, and city 1 is the empty range 2 to 2.
  for (int e = 0; e < entries; ++e)
    ++cityStart_[size_t(file.place(quint32(e)).city) + 1];
  for (size_t c = 1; c < cityStart_.size(); ++c)
    cityStart_[c] += cityStart_[c - 1];
  cityEntries_.resize(size_t(entries));
  // Separate write positions leave cityStart_ intact; entries stay ascending within each city.
  std::vector<quint32> at(cityStart_.begin(), cityStart_.end() - 1);
  for (int e = 0; e < entries; ++e)
    cityEntries_[at[size_t(file.place(quint32(e)).city)]++] = quint32(e);
  floors_.resize(size_t(file.buildingCount()));
  for (const quint32 e : file.specialEntries())
    if (file.kind(e) == TableFile::Kind::Floor)
      floors_[size_t(file.buildingOf(e))].emplace_back(file.floor(e).floor, e);
  // A once_flag can be neither copied nor moved, hence the plain array. cities_ gets its final
  // size here, so references handed out by city() stay valid.
  once_ = std::make_unique<std::once_flag[]>(size_t(cities));
  cities_.resize(size_t(cities));
}

const TownIndex::CityTowns &TownIndex::city(int index) const {
  // Threads asking for the same city wait for one to fill it; other cities are not held up.
  std::call_once(once_[size_t(index)], [&] {
    CityTowns &c = cities_[size_t(index)];
    std::vector<bool> seen(floors_.size(), false);
    for (quint32 i = cityStart_[size_t(index)]; i < cityStart_[size_t(index) + 1]; ++i) {
      const quint32 e = cityEntries_[i];
      switch (file_.kind(e)) {
      case TableFile::Kind::Address:
        if (file_.string(file_.place(e).town).isEmpty())
          c.whole.push_back(e);
        else {
          QString name = foldedTown(file_.string(file_.place(e).town));
          // A name with 字 is listed under two keys, so one entry can be found twice; townAt
          // removes the repeats.
          if (name.contains(u'字'))
            c.towns.push_back({withoutAza(name), name, e});
          c.towns.push_back({name, name, e});
        }
        break;
      case TableFile::Kind::Floor: {
        const int b = file_.buildingOf(e);
        // A building has an entry for each floor with a code, but its name is needed only once.
        if (!seen[size_t(b)]) {
          seen[size_t(b)] = true;
          const TableFile::Floor f = file_.floor(e);
          c.buildings.push_back({foldAddress(f.building), foldedTown(f.town), b});
        }
        break;
      }
      case TableFile::Kind::Business:
        break;
      }
    }
    // keysAt searches by halving and depends on this order.
    std::stable_sort(c.towns.begin(), c.towns.end(),
                     [](const Town &a, const Town &b) { return a.key < b.key; });
    for (const Town &t : c.towns)
      c.longest = std::max(c.longest, t.key.size());
  });
  return cities_[size_t(index)];
}

qsizetype TownIndex::townLength(QStringView rest, QStringView town) {
  const QStringView r = skipAza(rest);
  qsizetype i = 0, j = 0;
  while (j < town.size()) {
    // Equal characters go first, so a 字 in both is taken as a match. For 美郷字中筋1 and 美郷中筋, the 字 is
    // stepped over in the address and the result is 5.
    if (i < r.size() && r[i] == town[j]) {
      ++i;
      ++j;
    } else if (r.mid(i).startsWith(u"大字")) {
      i += 2;
    } else if (i < r.size() && r[i] == u'字') {
      ++i;
    } else if (town.mid(j).startsWith(u"大字")) {
      j += 2;
    } else if (town[j] == u'字') {
      ++j;
    } else {
      return -1;
    }
  }
  if (!town.isEmpty() && isDigit(town.back()) && i < r.size() && isDigit(r[i]))
    return -1;
  // The 大字 or 字 dropped from the front counts too, so the length applies to `rest` itself.
  return rest.size() - r.size() + i;
}

void TownIndex::keysAt(const CityTowns &c, QStringView s, std::vector<const Town *> &out) {
  // The keys that start with the first n characters of `s` lie together in the sorted list,
  // the one equal to them (if any) first: one character more narrows the range.
  auto from = c.towns.begin();
  auto to = c.towns.end();
  for (qsizetype n = 1; n <= std::min(c.longest, s.size()); ++n) {
    const QStringView start = s.first(n);
    from = std::lower_bound(from, to, start,
                            [](const Town &t, QStringView v) { return QStringView(t.key) < v; });
    // Smaller keys are already gone, so startsWith holds for a run at the front and fails after
    // it, as partition_point needs.
    to = std::partition_point(from, to, [&](const Town &t) { return t.key.startsWith(start); });
    if (from == to)
      break;
    for (auto t = from; t != to && t->key.size() == n; ++t)
      out.push_back(&*t);
  }
}

TownIndex::Match TownIndex::townAt(int cityIndex, QStringView rest) const {
  Match m;
  const CityTowns &c = city(cityIndex);
  const QStringView r = skipAza(rest);
  if (r.isEmpty())
    return m;
  // The towns the address starts with as written, or without its inner 字 (美郷字中筋 for the
  // table's 美郷中筋) or the table's (the table's key has none); each then measured on the
  // address as written.
  std::vector<const Town *> found;
  keysAt(c, r, found);
  if (r.contains(u'字'))
    keysAt(c, withoutAza(r), found);
  for (const Town *t : found) {
    if (t->name.size() < m.name.size() || t->name == m.name)
      continue;
    // Keys match by prefix alone: 北1 is a candidate for 北12, and is refused here.
    const qsizetype length = townLength(rest, t->name);
    if (length >= 0) {
      m.name = t->name;
      m.length = length;
    }
  }
  // Several entries can share the winning name, so they are gathered once it is settled.
  for (const Town *t : found)
    if (!m.name.isEmpty() && t->name == m.name)
      m.entries.push_back(t->entry);
  // Breaking ties by index puts repeats side by side, which unique needs.
  std::sort(m.entries.begin(), m.entries.end(), [&](quint32 a, quint32 b) {
    return file_.code(a) != file_.code(b) ? file_.code(a) < file_.code(b) : a < b;
  });
  m.entries.erase(std::unique(m.entries.begin(), m.entries.end()), m.entries.end());
  return m;
}

TownIndex::BuildingAt TownIndex::buildingIn(int cityIndex, QStringView townName,
                                            QStringView text) const {
  BuildingAt found;
  qsizetype longest = 0;
  for (const Building &b : city(cityIndex).buildings) {
    // The longest name wins, so a building whose name lies inside another's does not hide it.
    // Starting from 0 also passes over empty names.
    if (b.town != townName || b.name.size() <= longest)
      continue;
    const qsizetype at = text.indexOf(b.name);
    if (at < 0)
      continue;
    longest = b.name.size();
    found = {b.index, floorAt(text.mid(at + b.name.size()))};
  }
  return found;
}

qint64 TownIndex::buildingEntry(int building, int floor) const {
  if (building < 0 || size_t(building) >= floors_.size())
    return -1;
  qint64 base = -1;
  for (const auto &[f, e] : floors_[size_t(building)]) {
    if (f == floor)
      return e;
    // Kept as the fallback: with floors 0, 1 and 2 listed, asking for 40, or for -1 when none was
    // written, gives the entry of 0.
    if (f == 0)
      base = e;
  }
  return base;
}

std::vector<quint32> TownIndex::wholeCity(int cityIndex) const {
  return city(cityIndex).whole;
}

bool TownIndex::hasTowns(int cityIndex) const {
  return !city(cityIndex).towns.empty();
}

} // namespace postal
