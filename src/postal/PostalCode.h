#pragma once
// Japan Post's postal-code table and the checks made with it: whether a postal code is well
// formed, whether it exists, and whether an address starts with the place the code stands for.
// Widget-free (Qt Core only). The table is a data file of the program (datafiles::path), loaded
// once on first use and shared by every user of it (the check before printing, the customer
// barcode's address split, …).
#include <QString>
#include <QStringView>

#include <vector>

namespace postal {

// The 7 digits of a postal code as typed in a CSV field: "〒", blanks (half- and full-width) and
// one hyphen ("-", "－", "‐", "ー" between the 3rd and 4th digit) removed, full-width digits made
// half-width. Empty when what remains is not exactly 7 digits.
QString normalizeCode(QStringView field);

// One place a code stands for, as the table writes it.
struct Place {
  QString prefecture; // "東京都"
  QString city;       // "千代田区", "札幌市中央区", "西多摩郡奥多摩町"
  QString town;       // "丸の内"; empty for a code that stands for a whole city
};

class Table {
public:
  // The shared table, loaded on first use. nullptr when the data file cannot be read, with
  // "path: reason" in `error`.
  static const Table *shared(QString *error = nullptr);

  // Every place the 7-digit `code` stands for (a code may cover several towns); empty when the
  // code is not in the table.
  std::vector<Place> find(QStringView code) const;

  struct Data;
  ~Table();

private:
  Table();
  Data *d;
};

enum class Verdict {
  Ok,
  BadFormat, // not 7 digits: 「郵便番号の形式が不正です」
  NotFound,  // well formed, not in the table: 「郵便番号が存在しません」
  Mismatch,  // the address does not start with the code's place: 「郵便番号と住所が一致しません」
};

struct Result {
  Verdict verdict = Verdict::Ok;
  // What the table has for the code, e.g. "100-0005 東京都千代田区丸の内"; empty for BadFormat
  // and NotFound.
  QString tableText;
};

// Checks a postal-code field and, when `address` is not empty, that the address starts with the
// code's prefecture and city (the prefecture or a 郡 may be left out, and the usual spelling
// variants are allowed). When in doubt the address is taken as matching: a false alarm costs
// the user more than a missed one.
Result check(const Table &table, QStringView codeField, QStringView address);

} // namespace postal
