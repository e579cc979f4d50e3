#pragma once
// The bytes of the postal-code table file, checked once and then read in place: sorted arrays
// of codes and places over de-duplicated UTF-16 strings, as scripts/make-postal-table writes
// them (its header comment gives the layout). Nothing is copied; the bytes must outlive this.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <span>
#include <vector>

namespace postal {

class TableFile {
public:
  // A place as the file holds it: indexes, not text.
  struct PlaceRef {
    int city = 0;
    quint32 town = 0; // string id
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

  // The places of `code` (a number below 10,000,000) in the package's order: those of its
  // 5-digit prefix when the package keeps one for it, then the code's own. Appends to `out`.
  void places(quint32 code, std::vector<PlaceRef> &out) const;
  // Whether any code in the table starts with the 3 digits `area` (0 to 999).
  bool hasArea(quint32 area) const;

private:
  static PlaceRef unpack(quint32 place);

  std::span<const quint32> offsets_, prefectures_, cities_, codes_, codePlaces_, prefixes_,
      prefixPlaces_;
  const char16_t *chars_ = nullptr;
  quint32 source_ = 0;
  // Where the codes of each 3-digit area begin in codes_ (1,001 entries, the last the end): a
  // look-up searches its area's few hundred codes, not the whole table.
  std::vector<quint32> areas_;
};

} // namespace postal
