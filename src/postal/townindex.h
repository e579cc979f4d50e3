#pragma once
// The towns of each city as addresses write them (folded like an address, a leading 大字 or 字
// left out), and the high-rises that have codes of their own, so that the check can tell which
// town, building and floor an address names and which codes the table gives them. A city's
// towns are folded the first time it is asked for: a check touches few of the 1,900 cities.
#include "postal/tablefile.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <mutex>
#include <vector>

namespace postal {

class TownIndex {
public:
  explicit TownIndex(const TableFile &file);

  struct Match {
    QString name;                 // the town's folded name; empty when none matched
    qsizetype length = 0;         // how much of the address it took
    std::vector<quint32> entries; // the address codes of that town, ascending
  };
  // The longest town of `city` that the folded `rest` (an address after its city) starts with.
  Match townAt(int city, QStringView rest) const;

  // How much of the folded `rest` the folded town name `town` takes, a 大字 or 字 written in
  // the one and not the other allowed, and a name that ends in a digit not followed by another
  // (北1 is not the start of 北12); -1 when `rest` does not start with it.
  static qsizetype townLength(QStringView rest, QStringView town);

  // A high-rise of `city` in the town `townName` (folded) whose name the folded `text` holds,
  // and the floor written after the name: >0 a floor, 0 the basement, -1 none written. The
  // building is -1 when `text` names none.
  struct BuildingAt {
    int building = -1;
    int floor = -1;
  };
  BuildingAt buildingIn(int city, QStringView townName, QStringView text) const;

  // The code of `building` for `floor` (0: the basement or an unknown floor); when the table
  // has no code for that floor, the building's code for an unknown floor. -1 for none.
  qint64 buildingEntry(int building, int floor) const;

  // The entries of `city` that stand for the whole city (no town).
  std::vector<quint32> wholeCity(int city) const;
  // Whether the table names any town of `city`.
  bool hasTowns(int city) const;

private:
  struct Town {
    QString key;  // what is searched: the name, or the name without an inner 字 or 大字
    QString name; // the town's folded name
    quint32 entry;
  };
  struct Building {
    QString name; // folded, without its town
    QString town; // folded
    int index;
  };
  struct CityTowns {
    std::vector<Town> towns; // by key
    qsizetype longest = 0;   // the longest key
    std::vector<Building> buildings;
    std::vector<quint32> whole;
  };
  const CityTowns &city(int index) const;
  // The towns whose key `s` starts with, appended to `out`.
  static void keysAt(const CityTowns &c, QStringView s, std::vector<const Town *> &out);

  const TableFile &file_;
  std::vector<quint32> cityStart_, cityEntries_;             // the entries of each city
  std::vector<std::vector<std::pair<int, quint32>>> floors_; // per building: floor, entry
  std::unique_ptr<std::once_flag[]> once_;
  mutable std::vector<CityTowns> cities_;
};

} // namespace postal
