#pragma once
// The bytes of the postal-code table file, checked once and then read in place: sorted arrays
// of codes, places and what each entry is (an address, a high-rise's floor, a business's own
// code), the 丁目 an address code covers where Japan Post's note says, over de-duplicated UTF-16
// strings, as scripts/make-postal-table writes them (its header comment gives the layout).
// Nothing is copied; the bytes must outlive this.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <span>
#include <vector>

namespace postal {

class TableFile {
public:
  // A place as the file holds it: indexes, not text.
  enum class Kind : quint8 { Address, Floor, Business };
  struct PlaceRef {
    int city = 0;
    quint32 town = 0;  // string id: the town as the package writes it
    quint32 entry = 0; // index of the entry (its code, kind and details)
  };
  // A high-rise's floor: the building and the floor (0: its code for the basement or an
  // unknown floor).
  struct Floor {
    QStringView building; // "霞が関ビル"
    QStringView whole; // the package's text for the building as a whole: "霞が関霞が関ビル"
    QStringView town;  // the town it stands in: "霞が関"
    int floor = 0;
  };
  // A business's or PO box's own code: its address number and its name, as written.
  struct Business {
    QStringView number; // "１丁目１"
    QStringView name;   // "宮内庁"
  };
  // The 丁目 of its town an address entry covers, as Japan Post's note on the town says
  // (北六条東（１〜７丁目）): None where the note says nothing of 丁目 (or none is known),
  // Unreadable where it does in a form not read (４丁目１〜１４番): no telling by 丁目 there.
  struct Chome {
    enum class Note : quint8 { None, Ranges, Unreadable };
    Note note = Note::None;
    std::span<const quint32> ranges; // first << 16 | last, ascending
    // Whether the note names `chome`.
    bool holds(int chome) const;
    // Whether the note says only 丁目: every 丁目 of the town, whatever its number.
    bool every() const;
  };
  struct City {
    QStringView name;
    int prefecture = 0;
    qsizetype districtLength = 0; // "西多摩郡" of "西多摩郡奥多摩町"
    qsizetype wardCityLength = 0; // "札幌市" of "札幌市中央区"
  };

  // Takes `bytes` as the table when every count, offset and index in them is sound; otherwise
  // false with the reason in `reason`.
  bool open(const uchar *bytes, qint64 size, QString *reason);

  QStringView string(quint32 id) const;
  QStringView source() const { return string(source_); }
  int prefectureCount() const { return int(prefectures_.size()); }
  QStringView prefecture(int index) const { return string(prefectures_[size_t(index)]); }
  int cityCount() const { return int(cities_.size() / 2); }
  City city(int index) const;

  // The places of `code` (a number below 10,000,000) in the package's order. Appends to `out`.
  void places(quint32 code, std::vector<PlaceRef> &out) const;

  int entryCount() const { return int(codes_.size()); }
  quint32 code(quint32 entry) const { return codes_[entry]; }
  PlaceRef place(quint32 entry) const;
  Kind kind(quint32 entry) const;
  Floor floor(quint32 entry) const;       // for a Floor entry
  Business business(quint32 entry) const; // for a Business entry
  Chome chome(quint32 entry) const;
  int buildingCount() const { return int(buildings_.size() / 3); }
  // The building index of a Floor entry.
  int buildingOf(quint32 entry) const;
  // The entries that are not plain addresses (floors, businesses), ascending.
  std::span<const quint32> specialEntries() const { return specials_; }

private:
  // What an entry is, when not a plain address.
  quint32 kindValue(quint32 entry) const;

  std::span<const quint32> offsets_, prefectures_, cities_, codes_, codePlaces_, specials_, kinds_,
      buildings_, businesses_, chomeEntries_, chomeStarts_, chomeRanges_;
  const char16_t *chars_ = nullptr;
  quint32 source_ = 0;
  // Where the codes of each 3-digit area begin in codes_ (1,001 entries, the last the end): a
  // look-up searches its area's few hundred codes, not the whole table.
  std::vector<quint32> areas_;
};

} // namespace postal
