/*
 * Maps the header row of an address export to a fixed set of label columns, then builds the text
 * of such a column from one record. Header names are normalised and looked up in Synonyms;
 * RecogniseExportHeader() turns the hits into TExportColumn entries holding column indices, a
 * joiner and an honorific, and ComposeExportField() applies one entry to a record's fields. Home
 * and company addresses are rival sets: chosenSet() picks one for the whole header, and
 * UnchosenAddressColumns() lists the columns of the other by the same choice.
 */
#include "csv/ExportHeaders.h"

#include <QRegularExpression>

namespace {

const QString Wide = QStringLiteral("　");

// The values index the first dimension of Found::part, so a new one needs a row there.
enum class Set { Any, Home, Work };

// A header name that feeds part `part` of column `name` (0 whole, 1 family, 2 given).
struct Synonym {
  // Must be one of the names in Order; an entry with another name would be ignored.
  const char16_t *name;
  int part;
  Set set;
  // Compared for equality with normalised() output, so an entry with a capital letter or a
  // full-width bracket would never match.
  const char16_t *header;
};

// Written in the normalised form: half-width brackets and digits, no blanks, lower case.
const Synonym Synonyms[] = {
    {u"郵便番号", 0, Set::Home, u"郵便番号"},
    {u"郵便番号", 0, Set::Home, u"〒"},
    {u"郵便番号", 0, Set::Home, u"〒番号"},
    {u"郵便番号", 0, Set::Home, u"自宅〒"},
    {u"郵便番号", 0, Set::Home, u"自宅郵便番号"},
    {u"郵便番号", 0, Set::Home, u"郵便番号(自宅)"},
    {u"郵便番号", 0, Set::Home, u"postalcode"},
    {u"郵便番号", 0, Set::Home, u"homepostalcode"},
    {u"郵便番号", 0, Set::Home, u"address1-postalcode"},
    {u"郵便番号", 0, Set::Work, u"会社〒"},
    {u"郵便番号", 0, Set::Work, u"勤務先〒"},
    {u"郵便番号", 0, Set::Work, u"会社郵便番号"},
    {u"郵便番号", 0, Set::Work, u"勤務先郵便番号"},
    {u"郵便番号", 0, Set::Work, u"郵便番号(会社)"},
    {u"郵便番号", 0, Set::Work, u"businesspostalcode"},
    {u"住所1", 0, Set::Home, u"住所1"},
    {u"住所1", 0, Set::Home, u"住所"},
    {u"住所1", 0, Set::Home, u"自宅住所"},
    {u"住所1", 0, Set::Home, u"自宅住所1"},
    {u"住所1", 0, Set::Home, u"住所1(自宅)"},
    {u"住所1", 0, Set::Home, u"homestreet"},
    {u"住所1", 0, Set::Home, u"address1-street"},
    {u"住所1", 0, Set::Work, u"会社住所"},
    {u"住所1", 0, Set::Work, u"会社住所1"},
    {u"住所1", 0, Set::Work, u"勤務先住所"},
    {u"住所1", 0, Set::Work, u"勤務先住所1"},
    {u"住所1", 0, Set::Work, u"住所1(会社)"},
    {u"住所1", 0, Set::Work, u"businessstreet"},
    {u"住所2", 0, Set::Home, u"住所2"},
    {u"住所2", 0, Set::Home, u"自宅住所2"},
    {u"住所2", 0, Set::Home, u"住所2(自宅)"},
    {u"住所2", 0, Set::Home, u"address1-extendedaddress"},
    {u"住所2", 0, Set::Work, u"会社住所2"},
    {u"住所2", 0, Set::Work, u"勤務先住所2"},
    {u"住所2", 0, Set::Work, u"住所2(会社)"},
    {u"住所3", 0, Set::Home, u"住所3"},
    {u"住所3", 0, Set::Home, u"自宅住所3"},
    {u"住所3", 0, Set::Work, u"会社住所3"},
    {u"住所3", 0, Set::Work, u"勤務先住所3"},
    {u"氏名", 0, Set::Any, u"氏名"},
    {u"氏名", 0, Set::Any, u"名前"},
    {u"氏名", 0, Set::Any, u"宛名"},
    {u"氏名", 0, Set::Any, u"氏名(漢字)"},
    {u"氏名", 0, Set::Any, u"表示名"},
    {u"氏名", 0, Set::Any, u"name"},
    {u"氏名", 1, Set::Any, u"姓"},
    {u"氏名", 1, Set::Any, u"氏"},
    {u"氏名", 1, Set::Any, u"苗字"},
    {u"氏名", 1, Set::Any, u"名字"},
    {u"氏名", 1, Set::Any, u"姓(漢字)"},
    {u"氏名", 1, Set::Any, u"lastname"},
    {u"氏名", 1, Set::Any, u"familyname"},
    {u"氏名", 2, Set::Any, u"名"},
    {u"氏名", 2, Set::Any, u"名(漢字)"},
    {u"氏名", 2, Set::Any, u"firstname"},
    {u"氏名", 2, Set::Any, u"givenname"},
    {u"敬称", 0, Set::Any, u"敬称"},
    {u"敬称", 0, Set::Any, u"本人敬称"},
    {u"ヨミ", 0, Set::Any, u"ヨミ"},
    {u"ヨミ", 0, Set::Any, u"よみ"},
    {u"ヨミ", 0, Set::Any, u"読み"},
    {u"ヨミ", 0, Set::Any, u"ふりがな"},
    {u"ヨミ", 0, Set::Any, u"フリガナ"},
    {u"ヨミ", 0, Set::Any, u"氏名(ふりがな)"},
    {u"ヨミ", 0, Set::Any, u"氏名(フリガナ)"},
    {u"ヨミ", 0, Set::Any, u"氏名カナ"},
    {u"ヨミ", 0, Set::Any, u"yominame"},
    {u"ヨミ", 1, Set::Any, u"姓(ふりがな)"},
    {u"ヨミ", 1, Set::Any, u"姓(フリガナ)"},
    {u"ヨミ", 1, Set::Any, u"姓ふりがな"},
    {u"ヨミ", 1, Set::Any, u"姓カナ"},
    {u"ヨミ", 1, Set::Any, u"セイ"},
    {u"ヨミ", 1, Set::Any, u"phoneticlastname"},
    {u"ヨミ", 1, Set::Any, u"familynameyomi"},
    {u"ヨミ", 2, Set::Any, u"名(ふりがな)"},
    {u"ヨミ", 2, Set::Any, u"名(フリガナ)"},
    {u"ヨミ", 2, Set::Any, u"名ふりがな"},
    {u"ヨミ", 2, Set::Any, u"名カナ"},
    {u"ヨミ", 2, Set::Any, u"メイ"},
    {u"ヨミ", 2, Set::Any, u"phoneticfirstname"},
    {u"ヨミ", 2, Set::Any, u"givennameyomi"},
    {u"会社名", 0, Set::Any, u"会社名"},
    {u"会社名", 0, Set::Any, u"会社"},
    {u"会社名", 0, Set::Any, u"勤務先"},
    {u"会社名", 0, Set::Any, u"勤務先名"},
    {u"会社名", 0, Set::Any, u"company"},
    {u"会社名", 0, Set::Any, u"organization"},
    {u"会社名", 0, Set::Any, u"organizationname"},
    {u"会社名", 0, Set::Any, u"organization1-name"},
    {u"部署", 0, Set::Any, u"部署"},
    {u"部署", 0, Set::Any, u"部署名"},
    {u"部署", 0, Set::Any, u"所属"},
    {u"部署", 0, Set::Any, u"部課名"},
    {u"部署", 0, Set::Any, u"department"},
    {u"部署", 0, Set::Any, u"organizationdepartment"},
    {u"部署", 0, Set::Any, u"organization1-department"},
    {u"役職", 0, Set::Any, u"役職"},
    {u"役職", 0, Set::Any, u"役職名"},
    {u"役職", 0, Set::Any, u"肩書"},
    {u"役職", 0, Set::Any, u"肩書き"},
    {u"役職", 0, Set::Any, u"title"},
    {u"役職", 0, Set::Any, u"jobtitle"},
    {u"役職", 0, Set::Any, u"organizationtitle"},
    {u"役職", 0, Set::Any, u"organization1-title"},
};

// Also the order of the result. The first four are the address columns, which
// RecogniseExportHeader() tells apart by position (o < 4).
const char16_t *const Order[] = {u"郵便番号", u"住所1", u"住所2", u"住所3", u"氏名", u"敬称",
                                 u"ヨミ",     u"会社名", u"部署", u"役職"};

QString normalised(const QString &header) {
  // NFKC makes full-width digits and brackets half-width, and turns a full-width blank into a
  // plain one, which the next step removes. "Address 1 - Street" becomes "address1-street".
  QString s = header.normalized(QString::NormalizationForm_KC).toLower();
  s.remove(QRegularExpression(QStringLiteral("\\s")));
  return s;
}

// The joint names: 連名, 連名1 … 連名3 and their own honorifics (連名1敬称, 連名敬称1, 敬称(連名1)).
int jointNumber(const QString &h, bool &honorific) {
  static const QRegularExpression name(QStringLiteral("^連名([1-3]?)(?:\\(漢字\\))?$"));
  static const QRegularExpression title(
      QStringLiteral("^(?:連名([1-3]?)[_-]?敬称|連名敬称([1-3]?)|敬称\\(連名([1-3]?)\\)|連名([1-3]?)\\(敬称\\))$"));
  honorific = false;
  // No digit means the first: 連名 and 連名1 both give 1.
  if (const auto m = name.match(h); m.hasMatch())
    return m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
  if (const auto m = title.match(h); m.hasMatch()) {
    honorific = true;
    // One group per spelling. capturedStart() is -1 for a spelling that did not match, while a
    // matching one without a digit has an empty capture at a valid position; the captured text
    // could not tell them apart. 連名2敬称 sets group 1 and gives 2.
    for (int g = 1; g <= 4; ++g)
      if (m.capturedStart(g) >= 0)
        return m.captured(g).isEmpty() ? 1 : m.captured(g).toInt();
  }
  return 0;
}

// The set of an address column named `name` (normalised), Any for no address name.
Set addressSetOf(const QString &name) {
  for (const Synonym &s : Synonyms)
    if (s.set != Set::Any && name == QString::fromUtf16(s.header))
      return s.set;
  return Set::Any;
}

// The address set: home when any of its columns is there, else the company's.
Set chosenSet(const QStringList &names) {
  // One home column decides it: with 郵便番号 and 会社住所1 the home set wins and the company address is
  // left out. With no address column the answer is Work, which then selects nothing.
  for (const QString &n : names)
    if (addressSetOf(n) == Set::Home)
      return Set::Home;
  return Set::Work;
}

} // namespace

// The result holds 0-based positions in `header`, ascending; columns that are no address are not
// listed.
std::vector<int> UnchosenAddressColumns(const QStringList &header) {
  QStringList names;
  for (const QString &h : header)
    names << normalised(h);
  const Set chosen = chosenSet(names);
  std::vector<int> out;
  for (int c = 0; c < names.size(); ++c)
    if (const Set s = addressSetOf(names[c]); s != Set::Any && s != chosen)
      out.push_back(c);
  return out;
}

std::vector<TExportColumn> RecogniseExportHeader(const QStringList &header) {
  QStringList names;
  for (const QString &h : header)
    names << normalised(h);
  // Each column of ours: the first header column for its whole, family and given part, per set.
  struct Found {
    int part[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}; // [set][part]
  };
  std::vector<Found> found(std::size(Order));
  for (int c = 0; c < names.size(); ++c)
    for (const Synonym &s : Synonyms) {
      if (names[c] != QString::fromUtf16(s.header))
        continue;
      for (size_t o = 0; o < std::size(Order); ++o)
        if (QString::fromUtf16(Order[o]) == QString::fromUtf16(s.name)) {
          // The first of several matching columns keeps the slot. 会社住所1 at column 5 goes to
          // found[1].part[2][0]: second in Order, Set::Work, whole value.
          int &slot = found[o].part[int(s.set)][s.part];
          if (slot < 0)
            slot = c;
        }
    }
  const Set addressSet = chosenSet(names);
  std::vector<TExportColumn> out;
  for (size_t o = 0; o < std::size(Order); ++o) {
    // Address columns come from the chosen set alone, so a home postal code is not paired with a
    // company street.
    const auto &p = found[o].part[int(o < 4 ? addressSet : Set::Any)];
    TExportColumn col{QString::fromUtf16(Order[o]), {}, QString(), -1};
    // A whole-value column beats the parts: with 氏名, 姓 and 名 present, 氏名 is used by itself.
    if (p[0] >= 0) {
      col.parts = {p[0]};
    } else if (p[1] >= 0 || p[2] >= 0) {
      // Family name before given name whatever the order in the file: "First Name,Last Name" gives
      // the parts {1, 0}. One part alone is enough.
      for (int k = 1; k <= 2; ++k)
        if (p[k] >= 0)
          col.parts.push_back(p[k]);
      col.joiner = Wide;
    }
    if (!col.parts.empty())
      out.push_back(std::move(col));
  }
  int jointName[4] = {-1, -1, -1, -1}, jointTitle[4] = {-1, -1, -1, -1};
  for (int c = 0; c < names.size(); ++c) {
    bool honorific = false;
    if (const int n = jointNumber(names[c], honorific); n > 0) {
      int &slot = honorific ? jointTitle[n] : jointName[n];
      if (slot < 0)
        slot = c;
    }
  }
  // An honorific without its name yields no column, and gaps are not closed up: 連名2 alone stays
  // 連名2.
  for (int n = 1; n <= 3; ++n)
    if (jointName[n] >= 0)
      out.push_back({n == 1 ? QStringLiteral("連名") : QStringLiteral("連名%1").arg(n),
                     {jointName[n]}, QString(), jointTitle[n]});
  return out;
}

QString ComposeExportField(const TExportColumn &column, const QStringList &fields) {
  QStringList parts;
  // A record shorter than the header has no field at `c`, which counts as blank. Blank parts drop
  // out before the join, so a family name alone gets no trailing joiner.
  for (const int c : column.parts)
    if (c >= 0 && c < fields.size() && !fields[c].trimmed().isEmpty())
      parts << fields[c].trimmed();
  QString text = parts.join(column.joiner);
  // An empty name takes no honorific, so a record without a joint name gives an empty text and not
  // a lone title.
  if (column.honorific >= 0 && column.honorific < fields.size() && !text.isEmpty()) {
    const QString title = fields[column.honorific].trimmed();
    if (!title.isEmpty())
      text += Wide + title;
  }
  return text;
}
