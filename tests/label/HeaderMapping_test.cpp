// Mapping by name: header lines as spreadsheets and address programs write them, whether each is
// taken for a header, and which column each item of the ready postcard layout then reads.
#include "label/HeaderMapping.h"
#include "label/ReadyLayouts.h"

#include <gtest/gtest.h>

namespace {

QStringList split(const char *line) {
  return line[0] ? QString::fromUtf8(line).split(u',') : QStringList();
}

} // namespace

// The first line's fields and the line below them: a header, or data.
TEST(HeaderMapping, FirstLineIsTakenForAHeaderOnlyWhenItHoldsNames) {
  struct Case {
    const char *first, *second;
    bool header;
  } cases[] = {
      // A spreadsheet's list, as typed in Excel.
      {"郵便番号,住所1,住所2,氏名,連名,敬称", "100-0005,東京都千代田区丸の内1-1,,山田　太郎,,", true},
      // An address program's export: readings, a home prefix, 連名 beside the name.
      {"氏名,フリガナ,自宅〒,自宅住所1,自宅住所2,連名1,敬称", "山田　太郎,ヤマダ　タロウ,1000005,東京都,,花子,様", true},
      // Japan Post's card-design kit: company, department and title beside the name.
      {"氏名,氏名カナ,郵便番号,住所1,住所2,会社名,部署名,役職名",
       "山田　太郎,ヤマダタロウ,100-0005,東京都千代田区,,山田商事,総務部,部長", true},
      // English names, with a byte-order mark before the first.
      {"\xEF\xBB\xBFName,Zip,Address,Company", "Taro Yamada,100-0005,Tokyo,ACME", true},
      // Full-width letters and blanks do not matter.
      {"〒 番号,ご住所,お名前", "100-0005,東京都,山田", true},
      // Data in the first line: no header, though a name field is there.
      {"100-0005,東京都千代田区,山田　太郎", "530-0001,大阪府大阪市,佐藤　一郎", false},
      // Words no role has.
      {"A,B,C", "1,2,3", false},
      // A postal code among names: the line is data that happens to read 氏名.
      {"氏名,100-0005,住所", "", false},
      // A header with nothing below it still is one.
      {"郵便番号,住所,氏名", "", true},
      // Two lines of names: a list of header words, not a header over data.
      {"郵便番号,住所,氏名", "郵便番号,住所,氏名", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(headermapping::looksLikeHeader(split(c.first), split(c.second)), c.header)
        << c.first << " / " << c.second;
}

TEST(HeaderMapping, NamesStandForWhatTheColumnHolds) {
  using headermapping::Column;
  struct Case {
    const char *name;
    Column column;
  } cases[] = {
      {"郵便番号", Column::PostalCode}, {"〒", Column::PostalCode},     {"自宅〒", Column::PostalCode},
      {"住所1", Column::Address},       {"住所２", Column::Address},     {"番地", Column::Address},
      {"建物", Column::Address},        {"建物名", Column::Address},     {"氏名", Column::Name},
      {"名前", Column::Name},           {"宛名", Column::Name},          {"Name", Column::Name},
      {"連名", Column::Joint},          {"連名1", Column::Joint},        {"敬称", Column::Honorific},
      {"会社名", Column::Company},      {"勤務先", Column::Company},     {"部署", Column::Department},
      {"部署名", Column::Department},   {"役職", Column::Title},         {"役職名", Column::Title},
      {"氏名カナ", Column::None},       {"フリガナ", Column::None},      {"よみ", Column::None},
      {"メールアドレス", Column::None}, {"電話番号", Column::None},      {"", Column::None},
      {"E-mail Address", Column::None}, {"Address", Column::Address},    {"メモ", Column::None},
  };
  for (const Case &c : cases)
    EXPECT_EQ(headermapping::classify(QString::fromUtf8(c.name)), c.column) << c.name;
}

// The ready postcard layout mapped from each header: the columns of 郵便番号, 住所 (first and
// second line), 会社名, 部署 and 氏名 (items 1 to 6; 0 for none), the 連名 column and the
// honorific's column of the name.
TEST(HeaderMapping, ReadyPostcardItemsGetTheirColumnsByName) {
  readylayouts::Ready ready;
  ASSERT_TRUE(readylayouts::build(QStringLiteral("はがき宛名（縦書き）"),
                                  labelsheets::programSheets(), {}, ready));
  struct Case {
    const char *header;
    std::array<int, 6> items; // items 1..6
    int joint, honorific;
  } cases[] = {
      {"郵便番号,住所1,住所2,氏名,連名,敬称", {1, 2, 3, 0, 0, 4}, 5, 6},
      {"氏名,フリガナ,自宅〒,自宅住所1,自宅住所2,連名1,敬称", {3, 4, 5, 0, 0, 1}, 6, 7},
      {"氏名,氏名カナ,郵便番号,住所1,住所2,会社名,部署名,役職名", {3, 4, 5, 6, 7, 1}, 0, 0},
      // One address column: the second line reads none.
      {"宛名,〒,住所", {2, 3, 0, 0, 0, 1}, 0, 0},
      // A third address column has no item of its own.
      {"郵便番号,住所1,住所2,住所3,氏名", {1, 2, 3, 0, 0, 5}, 0, 0},
  };
  for (const Case &c : cases) {
    label::LabelJob job;
    job.layout = ready.layout;
    const int given = headermapping::mapByHeader(job, ready.kinds, split(c.header));
    int expectedGiven = 0;
    for (int n = 1; n <= 6; ++n) {
      const int want = c.items[n - 1];
      expectedGiven += want > 0;
      EXPECT_EQ(job.mapping.fields[n], want > 0 ? want : -1) << c.header << " item " << n;
    }
    EXPECT_EQ(given, expectedGiven) << c.header;
    EXPECT_TRUE(job.mapping.header);
    const RoleOptions &name = job.layout.Flds[6].Options;
    EXPECT_EQ(name.JointColumn, c.joint) << c.header;
    if (c.honorific > 0) {
      EXPECT_EQ(name.Honor, Honorific::FromColumn) << c.header;
      EXPECT_EQ(name.HonorificColumn, c.honorific) << c.header;
      // The layout's 様 for the blank cells: 「列:敬称（空欄は様）」.
      EXPECT_EQ(name.BlankHonor, Honorific::Sama) << c.header;
    } else {
      EXPECT_EQ(name.Honor, Honorific::Sama) << c.header;
    }
    // The roles stay as the layout chose them, now for the columns given.
    for (int n = 1; n <= 6; ++n)
      if (job.mapping.fields[n] > 0)
        EXPECT_EQ(job.layout.Flds[n].RoleColumn, job.mapping.fields[n]) << c.header << " " << n;
  }
}

// Another layout's items are what their roles and their columns' names say.
TEST(HeaderMapping, AnyLayoutsItemsAreWhatTheirRolesAndNamesSay) {
  label::LabelJob job;
  const ItemRole roles[] = {ItemRole::Name, ItemRole::Text, ItemRole::Address,
                            ItemRole::PostalCode, ItemRole::Text};
  const char *names[] = {"氏名", "会社名", "住所", "〒", "メモ"};
  for (int n = 1; n <= 5; ++n) {
    job.layout.Flds[n].Visible = true;
    job.layout.Flds[n].RoleSet = true;
    job.layout.Flds[n].Role = roles[n - 1];
    job.mapping.headerNames[n] = QString::fromUtf8(names[n - 1]);
  }
  job.layout.Flds[6].Visible = false;
  job.layout.Flds[6].Role = ItemRole::Name;
  using headermapping::Column;
  const headermapping::ItemKinds kinds = headermapping::kindsOf(job);
  const Column expected[] = {Column::Name, Column::Company, Column::Address, Column::PostalCode,
                             Column::None, Column::None};
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(kinds[n], expected[n - 1]) << n;
  headermapping::mapByHeader(job, kinds, split("会社,郵便番号,住所,氏名,備考"));
  const int fields[] = {4, 1, 3, 2, -1, -1};
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(job.mapping.fields[n], fields[n - 1]) << n;
}

// The header lines of the address programs' and phones' exports on the ready postcard layout:
// the columns of 郵便番号, 住所 (two lines), 会社名, 部署 and 氏名 (items 1 to 6; 0 for none),
// the given-name column the name joins after its family name, the 連名 with its own 敬称, and
// the name's honorific column (never a 連名's own).
TEST(HeaderMapping, ExportHeadersOfAddressProgramsAndPhonesMapTheirNameParts) {
  readylayouts::Ready ready;
  ASSERT_TRUE(readylayouts::build(QStringLiteral("はがき宛名（縦書き）"),
                                  labelsheets::programSheets(), {}, ready));
  struct Case {
    const char *header;
    std::array<int, 6> items; // items 1..6
    int join, joint, jointHonorific, honorific;
  } cases[] = {
      // Japan Post's card-design kit: family and given names apart, readings beside them, the
      // joint names each with a 敬称 of its own after the address.
      {"姓,名,姓（ふりがな）,名（ふりがな）,敬称,郵便番号,住所1,住所2,会社名,部署名,役職名,"
       "連名1,連名1敬称,連名2,連名2敬称,連名3,連名3敬称,メモ",
       {6, 7, 8, 9, 10, 1},
       2,
       12,
       13,
       5},
      // A Windows address program: home and company address sets, the home one taken; the
      // company's 〒 first in the line.
      {"会社〒,会社住所1,会社住所2,姓,名,フリガナ,自宅〒,自宅住所1,自宅住所2,会社名,部署,"
       "役職,敬称,連名1,敬称(連名1),連名2,敬称(連名2)",
       {7, 8, 9, 10, 11, 4},
       5,
       14,
       15,
       13},
      // The same program with only a company address: that set is the one there is.
      {"氏名,フリガナ,会社〒,会社住所1,会社住所2,会社名,敬称,連名1,連名1敬称",
       {3, 4, 5, 6, 0, 1},
       0,
       8,
       9,
       7},
      // A phone's address book exported as CSV, in English.
      {"Last Name,First Name,Phonetic Last Name,Phonetic First Name,Organization,Department,"
       "Home Postal Code,Home Street,E-mail Address",
       {7, 8, 0, 5, 6, 1},
       2,
       0,
       0,
       0},
      // A phone's export in Japanese: 姓 and 名 with readings, one address line.
      {"姓,名,姓フリガナ,名フリガナ,電話番号,メールアドレス,郵便番号,住所",
       {7, 8, 0, 0, 0, 1},
       2,
       0,
       0,
       0},
      // A whole name beside its parts: the whole name is taken, nothing joined.
      {"氏名,姓,名,郵便番号,住所", {4, 5, 0, 0, 0, 1}, 0, 0, 0, 0},
      // A 連名 whose 敬称 column is named before it (敬称 of the name follows).
      {"氏名,連名,連名敬称,敬称,〒,住所", {5, 6, 0, 0, 0, 1}, 0, 2, 3, 4},
  };
  for (const Case &c : cases) {
    label::LabelJob job;
    job.layout = ready.layout;
    headermapping::mapByHeader(job, ready.kinds, split(c.header));
    for (int n = 1; n <= 6; ++n) {
      const int want = c.items[n - 1];
      EXPECT_EQ(job.mapping.fields[n], want > 0 ? want : -1) << c.header << " item " << n;
    }
    const RoleOptions &name = job.layout.Flds[6].Options;
    EXPECT_EQ(name.JoinColumn, c.join) << c.header;
    EXPECT_EQ(name.JointColumn, c.joint) << c.header;
    EXPECT_EQ(name.JointHonorificColumn, c.jointHonorific) << c.header;
    EXPECT_EQ(name.HonorificColumn, c.honorific) << c.header;
    EXPECT_EQ(name.Honor, c.honorific > 0 ? Honorific::FromColumn : Honorific::Sama) << c.header;
    // Only the name joins a second column.
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(job.layout.Flds[n].Options.JoinColumn, 0) << c.header << " item " << n;
  }
}

// Two 氏名 items: the family name goes to the first and the given name to the second, nothing
// joined; a mapping by name again over a layout joined before clears the stale join.
TEST(HeaderMapping, TwoNameItemsTakeTheFamilyAndTheGivenNameEach) {
  label::LabelJob job;
  for (int n = 1; n <= 3; ++n) {
    job.layout.Flds[n].Visible = true;
    job.layout.Flds[n].RoleSet = true;
    job.layout.Flds[n].Role = n == 3 ? ItemRole::Address : ItemRole::Name;
    job.layout.Flds[n].Options.JoinColumn = 9;
  }
  const headermapping::ItemKinds kinds = headermapping::kindsOf(job);
  headermapping::mapByHeader(job, kinds, split("住所,姓,名"));
  EXPECT_EQ(job.mapping.fields[1], 2);
  EXPECT_EQ(job.mapping.fields[2], 3);
  EXPECT_EQ(job.mapping.fields[3], 1);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(job.layout.Flds[n].Options.JoinColumn, 0) << n;
}

// Items that say nothing of what they are for take the named columns in the file's order (a
// 姓 and a 名 as one name, the company as テキスト); a layout with one item of a kind is mapped by
// its kinds alone, and a barcode placed by the user keeps its role.
TEST(HeaderMapping, ItemsWithoutKindsTakeTheNamedColumnsInTheFilesOrder) {
  using headermapping::Column;
  label::LabelJob job;
  for (int n = 1; n <= 6; ++n)
    job.layout.Flds[n].Visible = true;
  job.layout.Flds[2].RoleSet = true;
  job.layout.Flds[2].Role = ItemRole::Barcode;
  headermapping::ItemKinds kinds = headermapping::kindsOf(job);
  const QStringList names = split("姓,名,自宅〒,自宅住所1,会社名,メモ");
  ASSERT_TRUE(headermapping::giveKindsInFileOrder(job, kinds, names));
  const Column expected[] = {Column::Name, Column::None,    Column::PostalCode,
                             Column::Address, Column::Company, Column::None};
  const ItemRole roles[] = {ItemRole::Name, ItemRole::Barcode, ItemRole::PostalCode,
                            ItemRole::Address, ItemRole::Text, ItemRole::Text};
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(kinds[n], expected[n - 1]) << n;
    EXPECT_EQ(job.layout.Flds[n].Role, roles[n - 1]) << n;
  }
  EXPECT_GT(headermapping::mapByHeader(job, kinds, names), 0);
  const int fields[] = {1, -1, 3, 4, 5, -1};
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(job.mapping.fields[n], fields[n - 1]) << n;
  EXPECT_EQ(job.layout.Flds[1].Options.JoinColumn, 2);

  // Once an item has a kind, the kinds stand as they are.
  headermapping::ItemKinds again = kinds;
  EXPECT_FALSE(headermapping::giveKindsInFileOrder(job, again, names));
  EXPECT_EQ(again, kinds);
}
