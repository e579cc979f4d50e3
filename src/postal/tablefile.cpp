/*
 * Reads a postal-code table in place: open() checks the buffer once and points spans at its
 * sections, and the lookups then index those spans without checking again. So open() must have
 * returned true before they are called, and the bytes must stay in place, unchanged, for as long
 * as the object or a view it returned is used. A lookup starts in places(), which turns a code
 * into entry numbers; an entry number then leads to its kind, floor, business or 丁目 note.
 */
#include "postal/tablefile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace postal {

namespace {

// The arrays are read in place as the host's numbers: the file is little-endian.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the table file is read in place, little-endian");

constexpr char Magic[8] = {'Z', 'T', 'P', 'O', 'S', 'T', 'A', 'L'};
constexpr quint32 FormatVersion = 3;
// The 8 bytes of Magic and the 13 header fields of 4 bytes each: 8 + 52 = 60.
constexpr qint64 HeaderSize = 60;
constexpr int TownBits = 20;
constexpr quint32 CodeLimit = 10'000'000;
constexpr quint32 Areas = 1'000;
constexpr quint32 AreaSize = 10'000; // codes in a 3-digit area
constexpr quint32 KindFloor = 1;
constexpr quint32 KindBusiness = 2;
constexpr quint32 EveryChome = 0xffff; // the last 丁目 of a note that says only 丁目

// The order is the file's own: field f lies at byte 8 + 4 × f, so Size, the eleventh, is at 48.
// Moving a name changes what is read.
enum HeaderField {
  Version,
  Strings,
  Units,
  Prefectures,
  Cities,
  Entries,
  Specials,
  Buildings,
  Businesses,
  Source,
  Size,
  ChomeEntries,
  ChomeRanges
};

// Takes `count` numbers from `at`, when they fit before `end`.
bool take(const uchar *&at, const uchar *end, quint64 count, std::span<const quint32> &out) {
  // The bytes left are divided, not `count` multiplied, so a huge count cannot overflow and pass.
  if (count > quint64(end - at) / 4)
    return false;
  out = {reinterpret_cast<const quint32 *>(at), size_t(count)};
  at += count * 4;
  return true;
}

// Equal neighbours pass, since several entries may share one code; where a list must not repeat,
// open() also looks for adjacent equals.
bool ascending(std::span<const quint32> values, quint32 limit) {
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] >= limit || (i > 0 && values[i] < values[i - 1]))
      return false;
  return true;
}

} // namespace

bool TableFile::open(const uchar *bytes, qint64 size, QString *reason) {
  const auto fail = [&](const char *why) {
    if (reason)
      *reason = QString::fromLatin1(why);
    return false;
  };
  if (size < HeaderSize || std::memcmp(bytes, Magic, sizeof Magic) != 0)
    return fail("not a postal-code table");
  // The spans read 4-byte numbers straight from the buffer. The header's 60 bytes keep that
  // alignment, and the 2-byte characters come last so that they cannot upset it.
  if (reinterpret_cast<quintptr>(bytes) % 4 != 0)
    return fail("the table is not aligned in memory");
  const auto header = [&](HeaderField f) { return qFromLittleEndian<quint32>(bytes + 8 + 4 * f); };
  if (header(Version) != FormatVersion)
    return fail("unknown table version");
  if (header(Size) != quint64(size))
    return fail("the table is truncated or has bytes beyond its end");

  // The sections follow one another without a directory, so the order of the take() calls is the
  // layout. Strings have one offset more than their count, because each string ends where the next
  // begins.
  const uchar *at = bytes + HeaderSize;
  const uchar *end = bytes + size;
  const quint64 stringCount = header(Strings);
  if (!take(at, end, stringCount + 1, offsets_) ||
      !take(at, end, header(Prefectures), prefectures_) ||
      !take(at, end, quint64(header(Cities)) * 2, cities_) ||
      !take(at, end, header(Entries), codes_) || !take(at, end, header(Entries), codePlaces_) ||
      !take(at, end, header(Specials), specials_) || !take(at, end, header(Specials), kinds_) ||
      !take(at, end, quint64(header(Buildings)) * 3, buildings_) ||
      !take(at, end, quint64(header(Businesses)) * 2, businesses_) ||
      !take(at, end, header(ChomeEntries), chomeEntries_) ||
      !take(at, end, quint64(header(ChomeEntries)) + 1, chomeStarts_) ||
      !take(at, end, header(ChomeRanges), chomeRanges_) ||
      quint64(end - at) != quint64(header(Units)) * 2)
    return fail("the table's sections do not fill the file");
  chars_ = reinterpret_cast<const char16_t *>(at);

  // Rising offsets from 0 to the number of character units keep each string inside chars_; the
  // checks below rely on this when they measure names.
  if (offsets_.front() != 0 || offsets_.back() != header(Units) ||
      !std::is_sorted(offsets_.begin(), offsets_.end()))
    return fail("bad string offsets");
  source_ = header(Source);
  if (source_ >= stringCount || std::any_of(prefectures_.begin(), prefectures_.end(),
                                            [&](quint32 s) { return s >= stringCount; }))
    return fail("bad string id");
  // A city is a name and a packed number: prefecture in the low byte, then two lengths within the
  // name, the top byte zero. 0x00060312 is prefecture 18 with lengths 3 and 6.
  for (size_t i = 0; i < cities_.size(); i += 2) {
    const quint32 name = cities_[i];
    const quint32 packed = cities_[i + 1];
    const quint32 length = name < stringCount ? offsets_[name + 1] - offsets_[name] : 0;
    if (name >= stringCount || (packed & 0xff) >= prefectures_.size() ||
        (packed >> 8 & 0xff) > length || (packed >> 16 & 0xff) > length || packed >> 24 != 0)
      return fail("bad city");
  }
  if (!ascending(codes_, CodeLimit))
    return fail("the codes are not in order");
  // A place holds the city above the low 20 bits and the town's string id in them: 0x00500007 is
  // city 5, string 7.
  const auto badPlace = [&](quint32 p) {
    return int(p >> TownBits) >= cityCount() || (p & ((1u << TownBits) - 1)) >= stringCount;
  };
  if (std::any_of(codePlaces_.begin(), codePlaces_.end(), badPlace))
    return fail("bad place");
  const auto badString = [&](quint32 s) { return s >= stringCount; };
  if (std::any_of(buildings_.begin(), buildings_.end(), badString) ||
      std::any_of(businesses_.begin(), businesses_.end(), badString))
    return fail("bad string id");
  if (!ascending(specials_, quint32(codes_.size())) ||
      std::adjacent_find(specials_.begin(), specials_.end()) != specials_.end())
    return fail("bad entry kind");
  // The top two bits are the kind. 0 is refused here because kindValue() returns 0 for an entry
  // that is not listed, which means a plain address.
  for (const quint32 k : kinds_) {
    const quint32 kind = k >> 30;
    if (kind == 0 || (kind == KindFloor && (k & 0xffff) >= buildings_.size() / 3) ||
        (kind == KindBusiness && (k & 0x3fffffff) >= businesses_.size() / 2) || kind > KindBusiness)
      return fail("bad entry kind");
  }
  // Each noted entry an address's, its ranges in order and apart; the starts end at the ranges'
  // end.
  if (!ascending(chomeEntries_, quint32(codes_.size())) ||
      std::adjacent_find(chomeEntries_.begin(), chomeEntries_.end()) != chomeEntries_.end() ||
      std::any_of(chomeEntries_.begin(), chomeEntries_.end(),
                  [&](quint32 e) { return kindValue(e) != 0; }))
    return fail("bad entry with a chome note");
  if (chomeStarts_.front() != 0 || chomeStarts_.back() != chomeRanges_.size() ||
      !std::is_sorted(chomeStarts_.begin(), chomeStarts_.end()))
    return fail("bad chome ranges");
  for (size_t i = 0; i + 1 < chomeStarts_.size(); ++i)
    for (quint32 r = chomeStarts_[i]; r < chomeStarts_[i + 1]; ++r) {
      // A range packs its first 丁目 in the high 16 bits and its last in the low ones. After 1–3 the
      // next may start at 5, but not at 4: touching ranges must be written as one.
      const quint32 first = chomeRanges_[r] >> 16, last = chomeRanges_[r] & 0xffff;
      if (first == 0 || first > last ||
          (r > chomeStarts_[i] && first <= (chomeRanges_[r - 1] & 0xffff) + 1))
        return fail("bad chome ranges");
    }
  // areas_[a] becomes the first entry whose code is at least a × 10000, found in one pass as `i`
  // never goes back. The extra slot at the end gives area 999 its end too.
  areas_.assign(Areas + 1, 0);
  for (quint32 area = 0, i = 0; area <= Areas; ++area) {
    while (i < codes_.size() && codes_[i] / AreaSize < area)
      ++i;
    areas_[area] = i;
  }
  return true;
}

QStringView TableFile::string(quint32 id) const {
  return {chars_ + offsets_[id], qsizetype(offsets_[id + 1] - offsets_[id])};
}

TableFile::City TableFile::city(int index) const {
  const quint32 packed = cities_[size_t(index) * 2 + 1];
  return {string(cities_[size_t(index) * 2]), int(packed & 0xff), qsizetype(packed >> 8 & 0xff),
          qsizetype(packed >> 16 & 0xff)};
}

TableFile::PlaceRef TableFile::place(quint32 entry) const {
  const quint32 p = codePlaces_[entry];
  return {int(p >> TownBits), p & ((1u << TownBits) - 1), entry};
}

// A binary search, which needs specials_ ascending without repeats; kinds_ runs parallel to it.
quint32 TableFile::kindValue(quint32 entry) const {
  const auto s = std::lower_bound(specials_.begin(), specials_.end(), entry);
  return s != specials_.end() && *s == entry ? kinds_[size_t(s - specials_.begin())] : 0;
}

TableFile::Kind TableFile::kind(quint32 entry) const {
  switch (kindValue(entry) >> 30) {
  case KindFloor:
    return Kind::Floor;
  case KindBusiness:
    return Kind::Business;
  default:
    return Kind::Address;
  }
}

// Meaningful only for a Floor entry: for other kinds the low bits are no building index.
int TableFile::buildingOf(quint32 entry) const {
  return int(kindValue(entry) & 0xffff);
}

// A building takes three string ids in a row; the floor number sits in the 14 bits between the
// building index and the kind.
TableFile::Floor TableFile::floor(quint32 entry) const {
  const quint32 k = kindValue(entry);
  const size_t b = size_t(k & 0xffff) * 3;
  return {string(buildings_[b]), string(buildings_[b + 1]), string(buildings_[b + 2]),
          int(k >> 16 & 0x3fff)};
}

TableFile::Business TableFile::business(quint32 entry) const {
  const size_t b = size_t(kindValue(entry) & 0x3fffffff) * 2;
  return {string(businesses_[b]), string(businesses_[b + 1])};
}

TableFile::Chome TableFile::chome(quint32 entry) const {
  const auto e = std::lower_bound(chomeEntries_.begin(), chomeEntries_.end(), entry);
  if (e == chomeEntries_.end() || *e != entry)
    return {};
  // The entry's position in chomeEntries_ also picks its pair of starts. A listed entry with no
  // ranges has a note that could not be read, unlike an entry not listed at all.
  const size_t i = size_t(e - chomeEntries_.begin());
  const auto ranges = chomeRanges_.subspan(chomeStarts_[i], chomeStarts_[i + 1] - chomeStarts_[i]);
  return {ranges.empty() ? Chome::Note::Unreadable : Chome::Note::Ranges, ranges};
}

// Both ends count: 0x00010003 holds 1, 2 and 3.
bool TableFile::Chome::holds(int chome) const {
  return chome > 0 && std::any_of(ranges.begin(), ranges.end(), [&](quint32 r) {
           return quint32(chome) >= r >> 16 && quint32(chome) <= (r & 0xffff);
         });
}

bool TableFile::Chome::every() const {
  return ranges.size() == 1 && (ranges.front() & 0xffff) == EveryChome;
}

// Appends to `out` without clearing it, in table order. The limit check keeps area + 1 within
// areas_; code 1234567 is searched only between areas_[123] and areas_[124], and its entries lie
// side by side.
void TableFile::places(quint32 code, std::vector<PlaceRef> &out) const {
  if (code >= CodeLimit)
    return;
  const quint32 area = code / AreaSize;
  const auto end = codes_.begin() + areas_[area + 1];
  auto c = std::lower_bound(codes_.begin() + areas_[area], end, code);
  for (; c != end && *c == code; ++c)
    out.push_back(place(quint32(c - codes_.begin())));
}

} // namespace postal
