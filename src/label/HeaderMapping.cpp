#include "label/HeaderMapping.h"

#include "csv/CsvField.h"
#include "csv/ExportHeaders.h"
#include "label/CardItem.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

namespace headermapping {

namespace {

// Compatibility forms folded, blanks of either width dropped, case ignored.
QString folded(QStringView name) {
  QString h = name.toString().normalized(QString::NormalizationForm_KC).toLower();
  // A byte-order mark before a file's first name is no part of it.
  h.removeIf([](QChar c) { return c.isSpace() || c == QChar(0xFEFF); });
  return h;
}

bool containsAny(const QString &s, std::initializer_list<const char16_t *> words) {
  return std::any_of(words.begin(), words.end(),
                     [&s](const char16_t *w) { return s.contains(QStringView(w)); });
}

// A value of the data rather than a name: a postal code, a telephone number, a number, a date.
bool looksLikeValue(const QString &field) {
  static const QRegularExpression value(QStringLiteral("^[0-9０-９〒\\-－ー().／/:＋+ ]+$"));
  return !field.isEmpty() && value.match(field).hasMatch();
}

int headerNames(const QStringList &fields) {
  return int(std::count_if(fields.begin(), fields.end(),
                           [](const QString &f) { return classify(f) != Column::None; }));
}

} // namespace

Column classify(QStringView headerName) {
  const QString h = folded(headerName);
  if (h.isEmpty())
    return Column::None;
  if (containsAny(h, {u"カナ", u"かな", u"フリガナ", u"ふりがな", u"ヨミ", u"よみ", u"読み",
                      u"kana", u"reading"}))
    return Column::None;
  if (containsAny(h, {u"敬称", u"honorific"}))
    return Column::Honorific;
  if (containsAny(h, {u"連名", u"joint"}))
    return Column::Joint;
  if (containsAny(h, {u"郵便", u"〒", u"郵番", u"zip", u"postal", u"postcode"}))
    return Column::PostalCode;
  if (containsAny(h, {u"住所", u"所在地", u"番地", u"建物", u"都道府県", u"市区町村"}) ||
      (h.contains(u"address") && !h.contains(u"mail")))
    return Column::Address;
  if (containsAny(h, {u"会社", u"勤務先", u"法人名", u"団体名", u"company", u"organization"}))
    return Column::Company;
  if (containsAny(h, {u"部署", u"所属", u"department"}))
    return Column::Department;
  if (containsAny(h, {u"役職", u"肩書", u"title"}))
    return Column::Title;
  if (containsAny(h, {u"氏名", u"名前", u"宛名", u"fullname", u"full_name"}) || h == u"姓名" ||
      h == u"name")
    return Column::Name;
  return Column::None;
}

QString columnName(Column c) {
  switch (c) {
  case Column::None:
    return {};
  case Column::PostalCode:
    return QStringLiteral("郵便番号");
  case Column::Address:
    return QStringLiteral("住所");
  case Column::Name:
    return QStringLiteral("氏名");
  case Column::Joint:
    return QStringLiteral("連名");
  case Column::Honorific:
    return QStringLiteral("敬称");
  case Column::Company:
    return QStringLiteral("会社名");
  case Column::Department:
    return QStringLiteral("部署");
  case Column::Title:
    return QStringLiteral("役職");
  }
  return {};
}

bool looksLikeHeader(const QStringList &first, const QStringList &second) {
  if (headerNames(first) == 0)
    return false;
  if (std::any_of(first.begin(), first.end(), looksLikeValue))
    return false;
  // Two header lines in a row would be a list of names, not a header over data.
  return second.isEmpty() || headerNames(second) < headerNames(first);
}

ItemKinds kindsOf(const label::LabelJob &job) {
  ItemKinds s{};
  for (int n = 1; n <= CsvFldCount; ++n) {
    const TCardFld &f = job.layout.Flds[n];
    if (!f.Visible) {
      s[n] = Column::None;
      continue;
    }
    switch (f.Role) {
    case ItemRole::PostalCode:
      s[n] = Column::PostalCode;
      break;
    case ItemRole::Address:
      s[n] = Column::Address;
      break;
    case ItemRole::Name:
      s[n] = Column::Name;
      break;
    case ItemRole::Text: {
      const Column c = classify(job.mapping.headerNames[n]);
      s[n] = c == Column::Company || c == Column::Department || c == Column::Title ? c
                                                                                     : Column::None;
      break;
    }
    default:
      s[n] = Column::None;
    }
  }
  return s;
}

namespace {

// The columns of each kind in header order (1-based), as the names classify them, with what the
// address programs' export names say put first: their home address set rather than the
// company's, their 敬称 rather than a 連名's own, their 姓 and 名 as the name's parts.
struct HeaderColumns {
  std::array<std::vector<int>, 9> of; // by Column
  int joinColumn = 0;                 // 名 after 姓, for a layout with one 氏名 item
  int jointHonorific = 0;             // the 連名's own 敬称 (連名1敬称)
};

HeaderColumns headerColumns(const QStringList &names, int nameItems) {
  HeaderColumns h;
  for (int c = 0; c < names.size(); ++c)
    h.of[size_t(classify(names[c]))].push_back(c + 1);
  const std::vector<TExportColumn> export_ = RecogniseExportHeader(names);
  const auto found = [&export_](const char16_t *name) -> const TExportColumn * {
    for (const TExportColumn &e : export_)
      if (e.name == QStringView(name))
        return &e;
    return nullptr;
  };
  // The one address set the export names choose: the home's 〒 and 住所 over the company's,
  // with the export names no plain name has (Home Street) among them.
  const auto add = [&h](Column kind, const TExportColumn *e) {
    auto &list = h.of[size_t(kind)];
    if (e && std::find(list.begin(), list.end(), e->parts.front() + 1) == list.end()) {
      list.push_back(e->parts.front() + 1);
      std::sort(list.begin(), list.end());
    }
  };
  add(Column::PostalCode, found(u"郵便番号"));
  for (const char16_t *part : {u"住所1", u"住所2", u"住所3"})
    add(Column::Address, found(part));
  for (const int c : UnchosenAddressColumns(names))
    for (const Column kind : {Column::PostalCode, Column::Address}) {
      auto &list = h.of[size_t(kind)];
      list.erase(std::remove(list.begin(), list.end(), c + 1), list.end());
    }
  if (const TExportColumn *name = found(u"氏名"); name && h.of[size_t(Column::Name)].empty()) {
    // 姓 and 名 in columns of their own: one 氏名 item reads both, joined; two read one each.
    h.of[size_t(Column::Name)].clear();
    for (const int part : name->parts)
      h.of[size_t(Column::Name)].push_back(part + 1);
    if (nameItems == 1 && name->parts.size() == 2) {
      h.of[size_t(Column::Name)].resize(1);
      h.joinColumn = name->parts[1] + 1;
    }
  }
  // A 連名's own 敬称 is no honorific of the first name.
  std::vector<int> jointTitles;
  for (const TExportColumn &e : export_)
    if (e.name.startsWith(u"連名") && e.honorific >= 0)
      jointTitles.push_back(e.honorific + 1);
  auto &titles = h.of[size_t(Column::Honorific)];
  titles.erase(std::remove_if(titles.begin(), titles.end(),
                              [&](int c) {
                                return std::find(jointTitles.begin(), jointTitles.end(), c) !=
                                       jointTitles.end();
                              }),
               titles.end());
  if (const TExportColumn *joint = found(u"連名")) {
    h.of[size_t(Column::Joint)] = {joint->parts.front() + 1};
    h.jointHonorific = joint->honorific + 1;
  }
  return h;
}

} // namespace

int mapByHeader(label::LabelJob &job, const ItemKinds &kinds, const QStringList &names) {
  const int nameItems = int(std::count(kinds.begin() + 1, kinds.end(), Column::Name));
  const HeaderColumns header = headerColumns(names, nameItems);
  const auto nthColumn = [&header](Column kind, int k) {
    const std::vector<int> &columns = header.of[size_t(kind)];
    return k < int(columns.size()) ? columns[size_t(k)] : 0;
  };
  label::Mapping &m = job.mapping;
  int given = 0, firstName = 0;
  std::array<int, 9> seen{};
  for (int n = 1; n <= CsvFldCount; ++n) {
    const Column kind = kinds[n];
    int column = 0;
    if (kind != Column::None)
      column = nthColumn(kind, seen[int(kind)]++);
    m.fields[n] = column > 0 ? column : -1;
    m.headerNames[n] = column > 0 ? names[column - 1].trimmed() : QString();
    TCardFld &f = job.layout.Flds[n];
    // Only the name reads a second column, and only the one the names gave it.
    f.Options.JoinColumn = kind == Column::Name && column > 0 ? header.joinColumn : 0;
    if (column > 0) {
      ++given;
      // The item's role was chosen for this column: the guess from the name must not undo it.
      if (f.RoleSet)
        f.RoleColumn = column;
    }
    if (kind == Column::Name && firstName == 0)
      firstName = n;
  }
  m.header = true;
  if (firstName > 0) {
    TCardFld &name = job.layout.Flds[firstName];
    RoleOptions &o = name.Options;
    if (const int joint = nthColumn(Column::Joint, 0); joint > 0) {
      // A vertical name grows to the left for the second column, as the designer's choice of
      // 連名 grows it, so that the first name stays where it was.
      const int was = carditem::thickness(name);
      o.JointColumn = joint;
      o.JointHonorificColumn = header.jointHonorific;
      if (name.Tate)
        name.Left = std::max(0, name.Left - (carditem::thickness(name) - was));
    }
    if (const int honorific = nthColumn(Column::Honorific, 0); honorific > 0) {
      if (o.Honor != Honorific::FromColumn)
        o.BlankHonor = o.Honor == Honorific::None ? Honorific::Sama : o.Honor;
      o.Honor = Honorific::FromColumn;
      o.HonorificColumn = honorific;
    }
  }
  return given;
}

bool giveKindsInFileOrder(label::LabelJob &job, ItemKinds &kinds, const QStringList &names) {
  if (std::any_of(kinds.begin() + 1, kinds.end(), [](Column c) { return c != Column::None; }))
    return false;
  // One name item: a 姓 and a 名 column become one name (the 名 joined by mapByHeader).
  const HeaderColumns header = headerColumns(names, 1);
  std::vector<std::pair<int, Column>> columns; // (column, what it holds), in the file's order
  for (const Column kind : {Column::PostalCode, Column::Address, Column::Name, Column::Company,
                            Column::Department, Column::Title})
    for (const int c : header.of[size_t(kind)])
      columns.emplace_back(c, kind);
  std::sort(columns.begin(), columns.end());
  const auto roleFor = [](Column kind) {
    switch (kind) {
    case Column::PostalCode:
      return ItemRole::PostalCode;
    case Column::Address:
      return ItemRole::Address;
    case Column::Name:
      return ItemRole::Name;
    default:
      return ItemRole::Text;
    }
  };
  // A fresh layout shows no item yet: its items take the columns all the same, for the ready
  // layout the user chooses next to place by what they are.
  const auto &flds = job.layout.Flds;
  const bool anyShown = std::any_of(flds.begin() + 1, flds.begin() + CsvFldCount + 1,
                                    [](const TCardFld &f) { return f.Visible; });
  const auto takes = [anyShown](const TCardFld &f) {
    // A barcode or a fixed text the user placed keeps its role and reads no column.
    return (f.Visible || !anyShown) && !(f.RoleSet && !readsColumn(f.Role));
  };
  int n = 1;
  bool given = false;
  for (const auto &[column, kind] : columns) {
    while (n <= CsvFldCount && !takes(flds[n]))
      ++n;
    if (n > CsvFldCount)
      break;
    TCardFld &f = job.layout.Flds[n];
    f.Role = roleFor(kind);
    f.Required = requiredByDefault(f.Role);
    f.RoleSet = true;
    f.RoleColumn = column;
    kinds[n++] = kind;
    given = true;
  }
  return given;
}

QStringList lineFields(QByteArrayView utf8Line) {
  QStringList fields;
  const int count = CountCsvFieldsUtf8(utf8Line);
  for (int c = 1; c <= count; ++c)
    fields << GetCsvFieldUtf8(c, utf8Line).trimmed();
  return fields;
}

} // namespace headermapping
