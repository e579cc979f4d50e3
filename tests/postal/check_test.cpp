#include "postal/PostalCode.h"
#include "support/tempdir.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using postal::Verdict;

const char *name(Verdict v) {
  switch (v) {
  case Verdict::Ok:
    return "Ok";
  case Verdict::BadFormat:
    return "BadFormat";
  case Verdict::NotFound:
    return "NotFound";
  case Verdict::Mismatch:
    return "Mismatch";
  }
  return "?";
}

// A row's code and address, as a failure names the row.
std::string rowName(const char16_t *code, const char16_t *address) {
  return QString::fromUtf16(code).toStdString() + " " + QString::fromUtf16(address).toStdString();
}

struct Case {
  const char16_t *code;
  const char16_t *address;
  Verdict verdict;
  const char16_t *tableText;
};

// Each row: the code field and the address as a CSV gives them, the verdict and what the table
// has for the code. Codes and places are as the package gives them (see sample.tsv).
const Case Cases[] = {
    // The code's forms.
    {u"100-0005", u"東京都千代田区丸の内1-1-1", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"1000005", u"東京都千代田区丸の内1-1-1", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"〒100-0005", u"東京都千代田区丸の内1-1-1", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"〒１００－０００５", u"東京都千代田区丸の内1-1-1", Verdict::Ok,
     u"100-0005 東京都千代田区丸の内"},
    {u" １００ー０００５ ", u"", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"100-000", u"東京都千代田区丸の内1-1-1", Verdict::BadFormat, u""},
    {u"100000", u"東京都千代田区丸の内1-1-1", Verdict::BadFormat, u""},
    {u"10000051", u"東京都千代田区丸の内1-1-1", Verdict::BadFormat, u""},
    {u"1000-005", u"", Verdict::BadFormat, u""},
    {u"100-0005-", u"", Verdict::BadFormat, u""},
    {u"東京都", u"", Verdict::BadFormat, u""},
    // Well formed, not in the table.
    {u"100-0099", u"東京都千代田区丸の内1-1-1", Verdict::NotFound, u""},
    {u"000-0000", u"", Verdict::NotFound, u""},
    {u"100-7999", u"東京都千代田区", Verdict::NotFound, u""},
    {u"000-8000", u"", Verdict::NotFound, u""}, // no area 000: no business there either
    // A business's own code (宮内庁) is in the table with the business's address; one that is not
    // is no code, whatever its digits.
    {u"100-8111", u"東京都千代田区千代田1-1", Verdict::Ok,
     u"100-8111 東京都千代田区千代田１－１ 宮内庁"},
    {u"100-8111", u"大阪府大阪市北区梅田1-1", Verdict::Mismatch,
     u"100-8111 東京都千代田区千代田１－１ 宮内庁"},
    {u"100-9999", u"", Verdict::NotFound, u""},
    // Blanks, full-width forms and the prefecture left out.
    {u"100-0013", u"東京都千代田区霞が関1-2-3", Verdict::Ok, u"100-0013 東京都千代田区霞が関"},
    {u"100-0013", u" 東京都　千代田区 霞が関1-2-3", Verdict::Ok, u"100-0013 東京都千代田区霞が関"},
    {u"100-0013", u"千代田区霞が関１－２－３", Verdict::Ok, u"100-0013 東京都千代田区霞が関"},
    {u"100-0013", u"千代田区霞ヶ関1-2-3", Verdict::Ok, u"100-0013 東京都千代田区霞が関"},
    // The town written first, prefecture and city left out, as the code allows.
    {u"100-0013", u"霞ガ関1-2-3", Verdict::Ok, u"100-0013 東京都千代田区霞が関"},
    {u"100-0005", u"丸ノ内1-1-1", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"121-0815", u"島根3-1", Verdict::Ok, u"121-0815 東京都足立区島根"},
    {u"010-0441", u"北1-2", Verdict::Ok, u"010-0441 秋田県南秋田郡大潟村北"},
    // A town whose name begins with, or is, another city's name (埼玉県坂戸市, 東京都大島町).
    {u"299-0262", u"坂戸市場123", Verdict::Ok, u"299-0262 千葉県袖ケ浦市坂戸市場"},
    {u"373-0055", u"大島町1-2", Verdict::Ok, u"373-0055 群馬県太田市大島町"},
    // ... unless a longer name of another place starts the address.
    {u"121-0815", u"島根県出雲市今市町", Verdict::Mismatch, u"121-0815 東京都足立区島根"},
    {u"010-0441", u"北津軽郡中泊町小泊", Verdict::Mismatch, u"010-0441 秋田県南秋田郡大潟村北"},
    // Another prefecture, another city of the same prefecture.
    {u"100-0005", u"大阪府大阪市北区梅田1-1", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"神奈川県横浜市中区", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"東京都港区芝公園4-2-8", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"港区芝公園4-2-8", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"横浜市中区山下町1", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    // ケ/ヶ/が and ノ/の, half-width kana.
    {u"273-0102", u"千葉県鎌ケ谷市右京塚1-1", Verdict::Ok, u"273-0102 千葉県鎌ケ谷市右京塚"},
    {u"273-0102", u"千葉県鎌ヶ谷市右京塚1-1", Verdict::Ok, u"273-0102 千葉県鎌ケ谷市右京塚"},
    {u"273-0102", u"鎌が谷市右京塚1-1", Verdict::Ok, u"273-0102 千葉県鎌ケ谷市右京塚"},
    {u"273-0102", u"千葉県鎌ｹ谷市右京塚1-1", Verdict::Ok, u"273-0102 千葉県鎌ケ谷市右京塚"},
    {u"381-0400", u"長野県下高井郡山の内町", Verdict::Ok, u"381-0400 長野県下高井郡山ノ内町"},
    {u"381-0400", u"山の内町夜間瀬", Verdict::Ok, u"381-0400 長野県下高井郡山ノ内町"},
    // The variants also tell which of a code's places is written, and that another is.
    {u"315-0000", u"茨城県かすみヶうら市", Verdict::Ok, u"315-0000 茨城県かすみがうら市"},
    {u"100-0005", u"鎌ヶ谷市右京塚", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"鎌ｹ谷市右京塚", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"下高井郡山の内町", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
    // A district (郡) written or left out; another town of the district.
    {u"198-0212", u"東京都西多摩郡奥多摩町氷川1", Verdict::Ok,
     u"198-0212 東京都西多摩郡奥多摩町氷川"},
    {u"198-0212", u"東京都奥多摩町氷川1", Verdict::Ok, u"198-0212 東京都西多摩郡奥多摩町氷川"},
    {u"198-0212", u"奥多摩町大字氷川1", Verdict::Ok, u"198-0212 東京都西多摩郡奥多摩町氷川"},
    {u"198-0212", u"大字氷川1", Verdict::Ok, u"198-0212 東京都西多摩郡奥多摩町氷川"},
    {u"198-0000", u"東京都奥多摩町", Verdict::Ok, u"198-0000 東京都西多摩郡奥多摩町"},
    {u"198-0212", u"東京都西多摩郡檜原村", Verdict::Mismatch,
     u"198-0212 東京都西多摩郡奥多摩町氷川"},
    {u"198-0212", u"東京都檜原村", Verdict::Mismatch, u"198-0212 東京都西多摩郡奥多摩町氷川"},
    // A designated city's ward: written, left out (the table's name has one), written without
    // its city; another ward of the same city; a city without wards written with the
    // designated city.
    {u"263-0023", u"千葉県千葉市稲毛区緑町1-1", Verdict::Ok, u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"263-0023", u"千葉市稲毛区緑町1-1", Verdict::Ok, u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"263-0023", u"千葉県千葉市緑町1-1", Verdict::Ok, u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"263-0023", u"稲毛区緑町1-1", Verdict::Ok, u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"263-0023", u"千葉県千葉市花見川区幕張町", Verdict::Mismatch,
     u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"263-0023", u"千葉市緑区あすみが丘", Verdict::Mismatch, u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"263-0023", u"千葉県船橋市本町", Verdict::Mismatch, u"263-0023 千葉県千葉市稲毛区緑町"},
    {u"273-0102", u"千葉県千葉市右京塚1-1", Verdict::Mismatch, u"273-0102 千葉県鎌ケ谷市右京塚"},
    // A ward the table does not know (Hamamatsu's before 2024): the table may spell it
    // differently, no finding.
    {u"430-0933", u"静岡県浜松市中区鍛冶町100", Verdict::Ok, u"430-0933 静岡県浜松市中央区鍛冶町"},
    // A code for the whole city; a code for several cities, one of them written (the text then
    // gives that one), none of them written (the first).
    {u"060-0000", u"北海道札幌市中央区北1条西2丁目", Verdict::Ok, u"060-0000 北海道札幌市中央区"},
    {u"004-0000", u"札幌市清田区平岡", Verdict::Ok, u"004-0000 北海道札幌市清田区"},
    {u"004-0000", u"北海道札幌市厚別区", Verdict::Ok, u"004-0000 北海道札幌市厚別区"},
    {u"004-0000", u"清田区平岡", Verdict::Ok, u"004-0000 北海道札幌市清田区"},
    {u"004-0000", u"北海道札幌市中央区", Verdict::Mismatch, u"004-0000 北海道札幌市厚別区"},
    {u"498-0000", u"三重県桑名郡木曽岬町", Verdict::Ok, u"498-0000 三重県桑名郡木曽岬町"},
    {u"498-0000", u"愛知県弥富市", Verdict::Ok, u"498-0000 愛知県弥富市"},
    {u"498-0000", u"岐阜県岐阜市", Verdict::Mismatch, u"498-0000 愛知県弥富市"},
    // A high-rise's floor.
    {u"100-6001", u"東京都千代田区霞が関3-2-5", Verdict::Ok,
     u"100-6001 東京都千代田区霞が関霞が関ビル１階"},
    // When in doubt, no finding: too short to tell, a name the table does not have, a
    // district's town name without its prefecture (it could be a town's name here).
    {u"100-0005", u"東京", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"東京都", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"東京都千代田", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"株式会社サンプル 総務部", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"奥多摩町氷川1", Verdict::Ok, u"100-0005 東京都千代田区丸の内"},
    {u"100-0005", u"東京都奥多摩町氷川1", Verdict::Mismatch, u"100-0005 東京都千代田区丸の内"},
};

TEST(PostalCheck, Findings) {
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  ASSERT_NE(table, nullptr) << error.toStdString();
  for (const Case &c : Cases) {
    const postal::Result r = postal::check(*table, c.code, c.address);
    const std::string row = rowName(c.code, c.address);
    EXPECT_STREQ(name(r.verdict), name(c.verdict)) << row;
    EXPECT_EQ(r.tableText, QString::fromUtf16(c.tableText)) << row;
  }
}

// The town, the floor and the business's address decide, and a wrong or unknown code gets the
// codes the table gives the address. Each row: code, address, verdict, the proposed codes (none
// where the address names no town the table has, or the code is right).
struct TownCase {
  const char16_t *code;
  const char16_t *address;
  Verdict verdict;
  std::vector<QString> proposals;
};

// Every row's verdict and proposals, the row named on a failure.
void expectTownCases(const std::vector<TownCase> &cases) {
  const postal::Table *table = postal::Table::shared();
  ASSERT_NE(table, nullptr);
  for (const TownCase &c : cases) {
    const postal::Result r = postal::check(*table, c.code, c.address);
    const std::string row = rowName(c.code, c.address);
    EXPECT_STREQ(name(r.verdict), name(c.verdict)) << row;
    EXPECT_EQ(QStringList(r.proposals.begin(), r.proposals.end()).join(u','),
              QStringList(c.proposals.begin(), c.proposals.end()).join(u','))
        << row;
  }
}

const std::vector<TownCase> &townCases() {
  using V = std::vector<QString>;
  static const std::vector<TownCase> cases = {
      // Transposed digits inside one ward: another town of the same city.
      {u"220-0021", u"神奈川県横浜市西区みなとみらい2-3-1", Verdict::Mismatch, V{"2200012"}},
      {u"220-0012", u"神奈川県横浜市西区みなとみらい2-3-1", Verdict::Ok, V{}},
      {u"220-0012", u"横浜市西区桜木町1-1", Verdict::Mismatch, V{"2200021"}},
      {u"100-0005", u"東京都千代田区永田町1-7-1", Verdict::Mismatch, V{"1000014"}},
      {u"100-0005", u"千代田区永田町1-7-1", Verdict::Mismatch, V{"1000014"}},
      {u"100-0014", u"東京都千代田区永田町1-7-1", Verdict::Ok, V{}},
      {u"100-0014", u"永田町1-7-1", Verdict::Ok, V{}},
      // A town of the code's city the table does not list: no telling.
      {u"100-0005", u"東京都千代田区丸ノ内南口1", Verdict::Ok, V{}},
      {u"100-0005", u"東京都千代田区あいうえお町1", Verdict::Ok, V{}},
      // A town Japan Post splits by 丁目 (北六条東 1-7丁目 and 8-20丁目, 北十条西 1-4丁目 and
      // 5-11丁目), its name in kanji or in digits: the 丁目 written tells the code; a wrong code
      // gets the 丁目's, or the town's codes where no 丁目 is written.
      {u"060-0906", u"北海道札幌市東区北六条東3丁目", Verdict::Ok, V{}},
      {u"065-0006", u"札幌市東区北6条東10丁目", Verdict::Ok, V{}},
      {u"060-0905", u"札幌市東区北6条東3丁目", Verdict::Mismatch, V{"0600906"}},
      {u"060-0905", u"札幌市東区北六条東", Verdict::Mismatch, V{"0600906", "0650006"}},
      {u"001-0010", u"札幌市北区北一〇条西3丁目", Verdict::Ok, V{}},
      {u"001-0010", u"札幌市北区北一〇条西5丁目", Verdict::Mismatch, V{"0600810"}},
      {u"060-0810", u"札幌市北区北十条西5丁目", Verdict::Ok, V{}},
      {u"060-0810", u"札幌市北区北十条西1丁目", Verdict::Mismatch, V{"0010010"}},
      {u"001-0011", u"札幌市北区北10条西", Verdict::Mismatch, V{"0010010", "0600810"}},
      // Spellings of one town: 大字/字, ケ/ヶ/が, kanji numerals.
      {u"198-0212", u"東京都西多摩郡奥多摩町字氷川1", Verdict::Ok, V{}},
      {u"100-0013", u"東京都千代田区霞ケ関1-1", Verdict::Ok, V{}},
      {u"100-0013", u"東京都千代田区霞ヶ関1-1", Verdict::Ok, V{}},
      {u"100-0014", u"東京都千代田区霞ヶ関1-1", Verdict::Mismatch, V{"1000013"}},
      // A high-rise's floors: the floor decides where the address names the building and a
      // floor; the building's code where it names no floor; the town's code is not the
      // building's.
      {u"100-6023", u"東京都千代田区霞が関3-2-5 霞が関ビル23階", Verdict::Ok, V{}},
      {u"100-6023", u"千代田区霞が関3-2-5 霞が関ビル 23F", Verdict::Ok, V{}},
      {u"100-6032", u"東京都千代田区霞が関3-2-5 霞が関ビル23階", Verdict::Mismatch, V{"1006023"}},
      {u"100-6023", u"東京都千代田区霞が関3-2-5 霞ヶ関ビル二十三階", Verdict::Ok, V{}},
      {u"100-6023", u"東京都千代田区霞が関3-2-5", Verdict::Ok, V{}},
      {u"100-6023", u"東京都千代田区霞が関3-2-5 霞が関ビル", Verdict::Ok, V{}},
      {u"100-6090", u"東京都千代田区霞が関3-2-5 霞が関ビル地下1階", Verdict::Ok, V{}},
      {u"100-6001", u"東京都千代田区霞が関3-2-5 霞が関ビルB1", Verdict::Mismatch, V{"1006090"}},
      {u"100-0013", u"東京都千代田区霞が関3-2-5 霞が関ビル23階", Verdict::Mismatch, V{"1006023"}},
      {u"100-0013", u"東京都千代田区霞が関3-2-5 霞が関ビル", Verdict::Mismatch, V{"1006090"}},
      {u"170-6045", u"東京都豊島区東池袋3-1-1 サンシャイン60 45階", Verdict::Ok, V{}},
      {u"170-6054", u"東京都豊島区東池袋3-1-1 サンシャイン60 45階", Verdict::Mismatch,
       V{"1706045"}},
      {u"170-0013", u"東京都豊島区東池袋3-1-1 サンシャイン60 45F", Verdict::Mismatch, V{"1706045"}},
      // Business and PO-box codes by their address: town and address number.
      {u"100-8111", u"東京都千代田区千代田1-1 宮内庁", Verdict::Ok, V{}},
      {u"100-8111", u"千代田区千代田１－１", Verdict::Ok, V{}},
      {u"100-8111", u"東京都千代田区千代田", Verdict::Ok, V{}},
      {u"100-8111", u"東京都千代田区千代田2-5", Verdict::Mismatch, V{"1000001"}},
      {u"100-8111", u"東京都千代田区丸の内1-1", Verdict::Mismatch, V{"1000005"}},
      {u"100-8792", u"東京都千代田区大手町2-3-1 日本郵便株式会社", Verdict::Ok, V{}},
      {u"100-8792", u"東京都千代田区大手町二丁目3番1号", Verdict::Ok, V{}},
      {u"100-8994", u"東京都千代田区丸の内2丁目7-2", Verdict::Ok, V{}},
      {u"001-8521", u"北海道札幌市北区北10条西1丁目12-3 創生ビル1F", Verdict::Ok, V{}},
      {u"001-8521", u"北海道札幌市北区北10条西2丁目12-3", Verdict::Mismatch, V{"0010010"}},
      {u"001-8521", u"北海道札幌市北区北10条西6丁目", Verdict::Mismatch, V{"0600810"}},
      // City halls' and a prefecture's own codes, their addresses as letters write them.
      {u"060-8588", u"北海道札幌市中央区北3条西6丁目", Verdict::Ok, V{}},
      {u"980-8671", u"宮城県仙台市青葉区国分町三丁目7番1号", Verdict::Ok, V{}},
      {u"163-8001", u"東京都新宿区西新宿2-8-1 東京都庁第一本庁舎", Verdict::Ok, V{}},
      {u"604-8571", u"京都府京都市中京区寺町通御池上る上本能寺前町488", Verdict::Ok, V{}},
      {u"460-8508", u"愛知県名古屋市中区三の丸3-1-1", Verdict::Ok, V{}},
      {u"530-8201", u"大阪府大阪市北区中之島1-3-20", Verdict::Ok, V{}},
      {u"530-8201", u"大阪府大阪市北区梅田1-3-20", Verdict::Mismatch, V{"5300001"}},
      {u"163-8001", u"東京都新宿区西新宿2-4-1", Verdict::Mismatch, V{"1600023"}},
      // Codes of 8xxx and 9xxx that Japan Post gives nobody; another unknown code. The address's
      // town gives the proposal, an address of no known town none.
      {u"157-9240", u"東京都世田谷区成城1-1", Verdict::NotFound, V{"1570066"}},
      {u"100-8798", u"東京都千代田区大手町2-3-1", Verdict::NotFound, V{"1000004"}},
      {u"100-0099", u"東京都千代田区丸の内1-1-1", Verdict::NotFound, V{"1000005"}},
      {u"100-0099", u"千代田区丸の内1-1-1", Verdict::NotFound, V{"1000005"}},
      {u"100-0099", u"丸の内1-1-1", Verdict::NotFound, V{}},
      {u"100-0099", u"株式会社サンプル 総務部", Verdict::NotFound, V{}},
      {u"100-0099", u"東京都千代田区あいうえお町1", Verdict::NotFound, V{}},
      // Another city: the address's own town's code; a village with one code for all of it.
      {u"100-0005", u"神奈川県横浜市西区みなとみらい2-3-1", Verdict::Mismatch, V{"2200012"}},
      {u"100-0005", u"東京都利島村248", Verdict::Mismatch, V{"1000301"}},
      // An address led to its town by streets (Kyoto's 上る, 下ル): the town is not compared.
      {u"604-8006", u"京都府京都市中京区河原町通三条上る下丸屋町1", Verdict::Ok, V{}},
      {u"604-8004", u"京都市中京区三条通河原町東入ル中島町", Verdict::Ok, V{}},
      // A code of the whole city (以下に掲載がない場合) is taken for any town of it.
      {u"060-0000", u"北海道札幌市中央区北1条西2丁目", Verdict::Ok, V{}},
  };
  return cases;
}

TEST(PostalCheck, TownsFloorsBusinessesAndProposals) {
  expectTownCases(townCases());
}

// Towns that Japan Post splits by 丁目, as its notes on the codes say: the 丁目 written (３丁目,
// 三丁目, 3-1-2) decides; without one any code of the town is right. Each row: code, address,
// verdict, the proposed codes.
const std::vector<TownCase> &chomeCases() {
  using V = std::vector<QString>;
  static const std::vector<TownCase> cases = {
      // 北六条東: 1-7丁目 060-0906, 8-20丁目 065-0006.
      {u"060-0906", u"北海道札幌市東区北六条東３丁目", Verdict::Ok, V{}},
      {u"065-0006", u"北海道札幌市東区北六条東３丁目", Verdict::Mismatch, V{"0600906"}},
      {u"065-0006", u"札幌市東区北六条東９丁目", Verdict::Ok, V{}},
      {u"060-0906", u"札幌市東区北六条東九丁目", Verdict::Mismatch, V{"0650006"}},
      {u"060-0906", u"札幌市東区北6条東7-1", Verdict::Ok, V{}},
      {u"060-0906", u"札幌市東区北6条東8-1", Verdict::Mismatch, V{"0650006"}},
      {u"065-0006", u"札幌市東区北六条東", Verdict::Ok, V{}},
      {u"060-0906", u"札幌市東区北六条東", Verdict::Ok, V{}},
      // A 丁目 that no code's note names: no telling.
      {u"060-0906", u"札幌市東区北六条東25丁目", Verdict::Ok, V{}},
      // 一ツ橋: 1丁目 100-0003, 2丁目 101-0003.
      {u"100-0003", u"東京都千代田区一ツ橋２丁目", Verdict::Mismatch, V{"1010003"}},
      {u"101-0003", u"東京都千代田区一ツ橋二丁目1番1号", Verdict::Ok, V{}},
      {u"100-0003", u"東京都千代田区一ツ橋1-1-1", Verdict::Ok, V{}},
      {u"101-0003", u"千代田区一ツ橋1-1-1", Verdict::Mismatch, V{"1000003"}},
      {u"100-0003", u"東京都千代田区一ツ橋", Verdict::Ok, V{}},
      {u"101-0003", u"東京都千代田区一ツ橋", Verdict::Ok, V{}},
      // Another town's code, or none: the proposal is the 丁目's code, or the town's codes.
      {u"100-0005", u"東京都千代田区一ツ橋2-1-1", Verdict::Mismatch, V{"1010003"}},
      {u"100-0005", u"東京都千代田区一ツ橋", Verdict::Mismatch, V{"1000003", "1010003"}},
      {u"100-0099", u"東京都千代田区一ツ橋1丁目", Verdict::NotFound, V{"1000003"}},
      // 芝: 1-3丁目 105-0014, 4丁目 and 5丁目 108-0014.
      {u"105-0014", u"東京都港区芝２丁目", Verdict::Ok, V{}},
      {u"108-0014", u"東京都港区芝２丁目", Verdict::Mismatch, V{"1050014"}},
      {u"108-0014", u"東京都港区芝四丁目", Verdict::Ok, V{}},
      {u"105-0014", u"港区芝5-1-1", Verdict::Mismatch, V{"1080014"}},
      {u"105-0014", u"東京都港区芝", Verdict::Ok, V{}},
      {u"108-0014", u"東京都港区芝", Verdict::Ok, V{}},
      // 吉田町: 1-6丁目 474-0048, the rest (その他) 474-0041.
      {u"474-0048", u"愛知県大府市吉田町3丁目", Verdict::Ok, V{}},
      {u"474-0041", u"愛知県大府市吉田町3丁目", Verdict::Mismatch, V{"4740048"}},
      {u"474-0048", u"愛知県大府市吉田町7丁目", Verdict::Mismatch, V{"4740041"}},
      {u"474-0041", u"愛知県大府市吉田町", Verdict::Ok, V{}},
      // 豊田: its 丁目 191-0053 (the note says only 丁目), its 大字 191-0051; "3-1-2" may be a
      // 番地 of the 大字 there.
      {u"191-0053", u"東京都日野市豊田3丁目", Verdict::Ok, V{}},
      {u"191-0051", u"東京都日野市豊田3丁目", Verdict::Mismatch, V{"1910053"}},
      {u"191-0051", u"東京都日野市豊田3-1-2", Verdict::Ok, V{}},
      {u"191-0051", u"東京都日野市豊田123", Verdict::Ok, V{}},
      // A note on 丁目 not read (江戸川 1-3丁目 and 4丁目1-14番 132-0013, the rest 134-0013): no
      // finding either way.
      {u"134-0013", u"東京都江戸川区江戸川2丁目", Verdict::Ok, V{}},
      {u"132-0013", u"東京都江戸川区江戸川6丁目", Verdict::Ok, V{}},
      {u"100-0005", u"東京都江戸川区江戸川2丁目", Verdict::Mismatch, V{"1320013", "1340013"}},
  };
  return cases;
}

TEST(PostalCheck, TownsSplitByChome) {
  expectTownCases(chomeCases());
}

TEST(PostalCheck, ProposalText) {
  EXPECT_EQ(postal::proposalText({}), QString());
  EXPECT_EQ(postal::proposalText({QStringLiteral("2200012")}),
            QStringLiteral("正しい郵便番号の候補: 220-0012"));
  EXPECT_EQ(postal::proposalText({QStringLiteral("0600906"), QStringLiteral("0650006")}),
            QStringLiteral("正しい郵便番号の候補: 060-0906、065-0006"));
}

struct SamplePlace {
  QString code;
  postal::Place place;
};

std::vector<SamplePlace> samplePlaces() {
  std::vector<SamplePlace> list;
  QFile file(QStringLiteral(ZETTORA_TEST_DATA "/sample.tsv"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(u'\t');
    if (f.size() == 6 || f.size() == 7)
      list.push_back({f[0], {f[1], f[2], f[3], f[4], f[5], f.value(6)}});
  }
  return list;
}

// Every place of the sample, its address written in the ways people write it, is no finding
// and gives that place's text; written with a place of another prefecture, it is a mismatch
// (unless the code stands for a place there too).
TEST(PostalCheck, SampleAddressesInTheirForms) {
  const postal::Table *table = postal::Table::shared();
  ASSERT_NE(table, nullptr);
  const std::vector<SamplePlace> sample = samplePlaces();
  ASSERT_FALSE(sample.empty());
  for (size_t i = 0; i < sample.size(); ++i) {
    const auto &[code, p] = sample[i];
    const QString district = p.city.contains(u'郡') ? p.city.section(u'郡', 1) : QString();
    QString variant = p.prefecture + p.city + p.town;
    variant.replace(u'ケ', u'ヶ').replace(u'ノ', u'の');
    // A business's address is its own number; any other is another address, in the first 丁目
    // the code covers where Japan Post's note says.
    const bool business = !p.business.isEmpty();
    const bool ranged = !p.chome.isEmpty() && p.chome != u'*' && p.chome != u'?';
    const QString chome =
        ranged ? p.chome.section(u',', 0, 0).section(u'-', 0, 0) : QStringLiteral("1");
    QString wideChome = chome;
    for (QChar &c : wideChome)
      c = QChar(c.unicode() - u'0' + u'０');
    const QString number = business ? p.number : chome + QStringLiteral("-2-3");
    const QString wide = business ? p.number : wideChome + QStringLiteral("－２");
    const QString forms[] = {
        p.prefecture + p.city + p.town + number,
        p.city + p.town + wide + (business ? u' ' + p.business : QString()),
        p.prefecture + u' ' + p.city + u'\u3000' + p.town,
        variant,
        p.prefecture + p.city + QStringLiteral("大字") + p.town,
        district.isEmpty() ? QString() : p.prefecture + district + p.town,
        district.isEmpty() ? QString() : district + p.town,
        p.town.isEmpty() ? QString() : p.town + (business ? p.number : QStringLiteral("12")),
    };
    const QString text = postal::tableText(code, p);
    const auto places = table->find(code);
    const bool single = places.size() == 1;
    for (const QString &address : forms) {
      if (address.isEmpty())
        continue;
      const postal::Result r = postal::check(*table, code, address);
      EXPECT_STREQ(name(r.verdict), "Ok") << code.toStdString() << " " << address.toStdString();
      if (single) {
        EXPECT_EQ(r.tableText, text) << code.toStdString() << " " << address.toStdString();
      }
    }

    const SamplePlace &other = sample[(i * 7919 + 101) % sample.size()];
    if (std::none_of(places.begin(), places.end(), [&](const postal::Place &q) {
          return q.prefecture == other.place.prefecture;
        })) {
      const QString address = other.place.prefecture + other.place.city + other.place.town;
      EXPECT_STREQ(name(postal::check(*table, code, address).verdict), "Mismatch")
          << code.toStdString() << " " << address.toStdString();
    }
  }
}

} // namespace
