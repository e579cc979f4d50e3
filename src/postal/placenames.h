#pragma once
// The table's prefecture and city names as addresses write them: folded like an address
// (foldAddress) and in every form an address may start with, so that the check can tell whether
// an address names the code's place, another known place, or nothing it knows.
#include "postal/tablefile.h"

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

namespace postal {

class PlaceNames {
public:
  explicit PlaceNames(const TableFile &file);

  // A city's forms, folded; empty where the city has no such form.
  struct CityForms {
    QString full;            // "西多摩郡奥多摩町", "千葉市稲毛区", "千代田区"
    QString withoutDistrict; // "奥多摩町" of "西多摩郡奥多摩町"
    QString wardCity;        // "千葉市" of "千葉市稲毛区"
    QString ward;            // "稲毛区" of "千葉市稲毛区"
  };
  const CityForms &city(int index) const { return cities_[size_t(index)]; }
  const QString &prefecture(int index) const { return prefectures_[size_t(index)]; }

  // The prefecture whose name starts `address`, or -1.
  int prefectureAt(QStringView address) const;

  struct Form {
    QString text;
    int city = 0;
    // A city's full name or its designated city's name. A form without the district or the
    // designated city ("奥多摩町", "北区") may also be the start of a town's name elsewhere.
    bool whole = true;
  };
  // Every city named by the longest form that starts `address`; empty when no form does.
  std::span<const Form> longestFormAt(QStringView address) const;

private:
  std::vector<QString> prefectures_;
  std::vector<CityForms> cities_;
  std::vector<Form> forms_; // by text
  qsizetype longest_ = 0;
};

} // namespace postal
