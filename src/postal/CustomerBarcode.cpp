#include "postal/CustomerBarcode.h"

#include "postal/PostalCode.h"
#include "postal/addressfold.h"
#include "postal/kanjinumerals.h"

namespace postal {

namespace {

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}
bool isLetter(QChar c) {
  return c >= u'A' && c <= u'Z';
}

bool markerAt(QStringView s) {
  for (const QStringView m : {u"丁目", u"丁", u"番地", u"番", u"号", u"地割", u"線", u"の", u"ノ"})
    if (s.startsWith(m))
      return true;
  return false;
}

// Letters and digits half-width, the dashes people type for a hyphen one hyphen, the signs
// that do not count removed, kanji numerals before a marker arabic.
QString cleaned(QStringView rest) {
  const QString wide = rest.toString().normalized(QString::NormalizationForm_KC).toUpper();
  QString s;
  for (const QChar c : wide) {
    if (QStringView(u"&/・.").contains(c))
      continue;
    s += QStringView(u"‐‑‒–—―−ー").contains(c) ? QChar(u'-') : c;
  }
  QString out;
  for (qsizetype i = 0; i < s.size();) {
    if (!isKanjiNumeral(s[i])) {
      out += s[i++];
      continue;
    }
    qsizetype end = i;
    while (end < s.size() && isKanjiNumeral(s[end]))
      ++end;
    const QStringView run = QStringView(s).mid(i, end - i);
    out += markerAt(QStringView(s).mid(end)) ? kanjiToArabic(run) : run.toString();
    i = end;
  }
  return out;
}

} // namespace

QString addressNumber(QStringView rest) {
  const QString s = cleaned(rest);
  QString raw;
  for (qsizetype i = 0; i < s.size();) {
    const QChar c = s[i];
    if (isDigit(c) || c == u'-') {
      raw += c;
      ++i;
    } else if (isLetter(c)) {
      qsizetype end = i;
      while (end < s.size() && isLetter(s[end]))
        ++end;
      const bool floor = c == u'F' && i > 0 && isDigit(s[i - 1]);
      raw += end - i == 1 && !floor ? c : QChar(u'-');
      i = end;
    } else {
      raw += u'-';
      ++i;
    }
  }
  // No hyphen twice, then none beside a letter, then none at either end.
  QString single;
  for (const QChar c : raw)
    if (c != u'-' || single.isEmpty() || single.back() != u'-')
      single += c;
  QString out;
  for (qsizetype i = 0; i < single.size(); ++i) {
    const bool besideLetter =
        (i > 0 && isLetter(single[i - 1])) || (i + 1 < single.size() && isLetter(single[i + 1]));
    if (single[i] != u'-' || !besideLetter)
      out += single[i];
  }
  while (out.startsWith(u'-'))
    out.remove(0, 1);
  while (out.endsWith(u'-'))
    out.chop(1);
  return out;
}

namespace {

// How far the folded `address` starts with the code's prefecture and city, in the forms an
// address writes them: the prefecture may be left out, a city in a 郡 may be written without
// it, a designated city's ward with or without its city.
qsizetype placeLength(QStringView address, const Place &place) {
  qsizetype at = 0;
  const QString prefecture = foldAddress(place.prefecture);
  if (!prefecture.isEmpty() && address.startsWith(prefecture))
    at = prefecture.size();
  const QString city = foldAddress(place.city);
  std::vector<QString> forms{city};
  if (const qsizetype gun = city.indexOf(u'郡'); gun > 0)
    forms.push_back(city.mid(gun + 1));
  if (const qsizetype shi = city.indexOf(u'市'); shi > 0 && shi + 1 < city.size()) {
    forms.push_back(city.mid(shi + 1));  // the ward alone
    forms.push_back(city.left(shi + 1)); // the city without its ward
  }
  const QStringView rest = address.mid(at);
  for (const QString &form : forms)
    if (!form.isEmpty() && rest.startsWith(form))
      return at + form.size();
  return at;
}

// The length of `address` whose folded form is `folded` characters long: where a cut in the
// folded address falls in the address as written.
qsizetype writtenLength(QStringView address, qsizetype folded) {
  for (qsizetype i = 0; i <= address.size(); ++i)
    if (foldAddress(address.left(i)).size() >= folded)
      return i;
  return address.size();
}

} // namespace

bool splitAddress(const Table &table, QStringView code, QStringView address, QString &rest) {
  const QString folded = foldAddress(address);
  for (const Place &place : table.find(code)) {
    const QString townFolded = foldAddress(place.town);
    const QStringView town = skipAza(townFolded);
    if (town.isEmpty())
      continue;
    const qsizetype from = placeLength(folded, place);
    const qsizetype at = folded.indexOf(town, from);
    if (at < 0)
      continue;
    rest = address.mid(writtenLength(address, at + town.size())).toString();
    return true;
  }
  return false;
}

std::vector<int> barcodeSymbols(QStringView code, QStringView number) {
  if (code.size() != 7 || !std::all_of(code.begin(), code.end(), isDigit))
    return {};
  std::vector<int> symbols;
  for (const QChar c : code)
    symbols.push_back(c.unicode() - u'0');
  for (const QChar c : number) {
    if (isDigit(c)) {
      symbols.push_back(c.unicode() - u'0');
    } else if (c == u'-') {
      symbols.push_back(Hyphen);
    } else if (isLetter(c)) {
      const int n = c.unicode() - u'A';
      symbols.push_back(CC1 + n / 10);
      symbols.push_back(n % 10);
    } else {
      return {};
    }
  }
  symbols.resize(DataSymbols, CC4);
  symbols.push_back(checkDigit(symbols));
  return symbols;
}

int checkDigit(const std::vector<int> &dataSymbols) {
  int sum = 0;
  for (size_t i = 0; i < dataSymbols.size() && i < size_t(DataSymbols); ++i)
    sum += dataSymbols[i];
  return (19 - sum % 19) % 19;
}

std::vector<Bar> barcodeBars(const std::vector<int> &symbols) {
  // Each symbol's three bars: 1 long, 2 ascender, 3 descender, 4 timing.
  static constexpr const char *Patterns[19] = {
      "144", "114", "132", "312", "123", "141", "321", "213", "231", "411", // 0-9
      "414",                                                                // hyphen
      "324", "342", "234", "432", "243", "423", "441", "111",               // CC1-CC8
  };
  if (symbols.size() != size_t(DataSymbols + 1))
    return {};
  std::string pattern = "13"; // start
  for (const int s : symbols) {
    if (s < 0 || s > CC8)
      return {};
    pattern += Patterns[s];
  }
  pattern += "31"; // stop
  std::vector<Bar> bars;
  for (const char c : pattern)
    bars.push_back(Bar(c - '1'));
  return bars;
}

std::vector<int> customerBarcode(const Table &table, QStringView codeField, QStringView address) {
  const QString code = normalizeCode(codeField);
  if (code.isEmpty())
    return {};
  // A business's or PO box's own code is its address: Japan Post's manual has the code alone,
  // the 13 places of the address number filled with CC4.
  if (table.isBusinessCode(code))
    return barcodeSymbols(code, {});
  QString rest;
  if (!splitAddress(table, code, address, rest))
    return {};
  return barcodeSymbols(code, addressNumber(rest));
}

BarSpan barSpan(Bar bar) {
  switch (bar) {
  case Bar::Long:
    return {0, 1};
  case Bar::Ascender:
    return {0, 2.0 / 3};
  case Bar::Descender:
    return {1.0 / 3, 1};
  case Bar::Timing:
    break;
  }
  return {1.0 / 3, 2.0 / 3};
}

} // namespace postal
