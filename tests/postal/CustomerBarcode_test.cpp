#include "postal/CustomerBarcode.h"
#include "postal/PostalCode.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>

namespace {

using namespace postal;

// Symbols written as Japan Post's manual writes them: digits, "-", and "C1".."C8" for the control
// codes, separated by nothing: "2630023" "3-30-8-403" "C4C4C4" "5".
std::vector<int> parseSymbols(const std::string &text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 'C')
      out.push_back(CC1 - 1 + (text[++i] - '0'));
    else if (text[i] == '-')
      out.push_back(Hyphen);
    else
      out.push_back(text[i] - '0');
  }
  return out;
}

const Table &table() {
  QString error;
  const Table *t = Table::shared(&error);
  if (!t)
    ADD_FAILURE() << error.toStdString();
  return *t;
}

struct NumberCase {
  const char16_t *rest;
  const char16_t *number;
};

TEST(CustomerBarcode, AddressNumberRules) {
  const NumberCase cases[] = {
      // Japan Post's worked examples, the town name cut off.
      {u"1丁目3番2号 郵便プラザ503室", u"1-3-2-503"},
      {u"3丁目30-8 郵便ビル403号", u"3-30-8-403"},
      {u" 南田茂木 添60-1", u"60-1"},
      {u" 東3丁目-20-5 郵便・A&bコーポB604号", u"3-20-5B604"},
      // Letters upper case; a single letter keeps its place without hyphens beside it.
      {u"2-5-b 101", u"2-5B101"},
      {u"1-2 a棟", u"1-2A"},
      // "&", "/", "・", "." removed, not made hyphens.
      {u"1-2 A/B", u"1-2"},
      {u"1.2", u"12"},
      // Kanji numerals before the markers become arabic, positionally or spoken.
      {u"十一丁目", u"11"},
      {u"二十三番地五号", u"23-5"},
      {u"三丁目一〇番", u"3-10"},
      {u"百二番", u"102"},
      {u"四地割十線", u"4-10"},
      {u"一の二番", u"1-2"},
      // Only before a marker: the last numeral stays a word.
      {u"一の二", u"1"},
      {u"五ノ六号", u"5-6"},
      // Kanji numerals before anything else stay kanji, so a hyphen.
      {u"三軒家5", u"5"},
      // Floors: 「F」 and 「階」 after a number.
      {u"1-2 5F", u"1-2-5"},
      {u"1-2 12階3号室", u"1-2-12-3"},
      // Two letters or more are a word: one hyphen.
      {u"1-2 ABCビル3F", u"1-2-3"},
      // Full-width digits, letters and the dashes people type.
      {u"１２－３４", u"12-34"},
      {u"1ー2‐3−4", u"1-2-3-4"},
      {u"ｂ１", u"B1"},
      // Nothing but words: no number.
      {u"郵便ビル", u""},
      {u"", u""},
      // Repeated hyphens collapse, leading and trailing ones go.
      {u"--1--2--", u"1-2"},
  };
  for (const NumberCase &c : cases)
    EXPECT_EQ(addressNumber(QStringView(c.rest)), QString::fromUtf16(c.number))
        << QString::fromUtf16(c.rest).toStdString();
}

struct SplitCase {
  const char16_t *code;
  const char16_t *address;
  const char16_t *rest; // nullptr: no barcode
};

TEST(CustomerBarcode, SplitsAfterTheTownName) {
  const SplitCase cases[] = {
      {u"1000013", u"東京都千代田区霞が関1丁目3番2号 郵便プラザ503室",
       u"1丁目3番2号 郵便プラザ503室"},
      // The spelling variants of the town name and the prefecture left out.
      {u"1000013", u"千代田区霞ヶ関1-3-2", u"1-3-2"},
      {u"1000013", u"千代田区霞ケ関1-3-2", u"1-3-2"},
      {u"2630023", u"千葉市稲毛区緑町3丁目30-8 郵便ビル403号", u"3丁目30-8 郵便ビル403号"},
      // A designated city's ward written without its city.
      {u"2630023", u"稲毛区緑町3-30-8", u"3-30-8"},
      {u"0140113", u"秋田県大仙市堀見内 南田茂木 添60-1", u" 南田茂木 添60-1"},
      {u"2730102", u"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号",
       u" 東3丁目-20-5 郵便・A&bコーポB604号"},
      {u"2730102", u"千葉県鎌ヶ谷市右京塚東3-20-5", u"東3-20-5"},
      // 大字 or 字 before the town name.
      {u"0140113", u"秋田県大仙市大字堀見内60-1", u"60-1"},
      {u"0140113", u"秋田県大仙市字堀見内60-1", u"60-1"},
      // No town name of the code in the address.
      {u"1000013", u"東京都千代田区丸の内1-1", nullptr},
      // A code that stands for a whole city: no town to split at.
      {u"1000000", u"東京都千代田区霞が関1-3-2", nullptr},
      // A code not in the table.
      {u"0000000", u"東京都千代田区霞が関1-3-2", nullptr},
  };
  for (const SplitCase &c : cases) {
    QString rest;
    const bool split = splitAddress(table(), QStringView(c.code), QStringView(c.address), rest);
    EXPECT_EQ(split, c.rest != nullptr) << QString::fromUtf16(c.address).toStdString();
    if (c.rest && split) {
      EXPECT_EQ(rest, QString::fromUtf16(c.rest)) << QString::fromUtf16(c.address).toStdString();
    }
  }
}

struct DataCase {
  const char16_t *code;
  const char16_t *address;
  std::string symbols; // data and check digit; empty: no barcode
};

TEST(CustomerBarcode, SymbolsOfJapanPostsExamples) {
  const DataCase cases[] = {
      {u"100-0013", u"東京都千代田区霞が関1丁目3番2号 郵便プラザ503室",
       "10000131-3-2-503C4C4C4C49"},
      {u"263-0023", u"千葉市稲毛区緑町3丁目30-8 郵便ビル403号", "26300233-30-8-403C4C4C45"},
      {u"014-0113", u"秋田県大仙市堀見内 南田茂木 添60-1", "014011360-1C4C4C4C4C4C4C4C4C4C8"},
      {u"273-0102", u"千葉県鎌ケ谷市右京塚 東3丁目-20-5 郵便・A&bコーポB604号",
       "27301023-20-5C11604C4C40"},
      {u"〒１００－００１３", u"千代田区丸の内1-1", ""},
  };
  for (const DataCase &c : cases) {
    const std::vector<int> got =
        customerBarcode(table(), QStringView(c.code), QStringView(c.address));
    EXPECT_EQ(got, parseSymbols(c.symbols)) << QString::fromUtf16(c.address).toStdString();
  }
}

// Japan Post's manual, 大口事業所、私書箱の個別番号の場合: the code alone, the 13 places of the
// address number filled with CC4, whatever the address says (the code is the address).
TEST(CustomerBarcode, BusinessCodeIsTheCodeAloneWithCC4) {
  std::string fill;
  for (int i = 0; i < 13; ++i)
    fill += "C4";
  const DataCase cases[] = {
      // 1+0+0+8+7+9+2 + 13×14 = 209 = 11×19: check digit 0.
      {u"100-8792", u"東京都千代田区大手町2-3-1 日本郵便株式会社", "1008792" + fill + "0"},
      {u"100-8792", u"", "1008792" + fill + "0"},
      // 1+0+0+8+1+1+1 + 182 = 194: 19 - 194 mod 19 = 15, CC5.
      {u"100-8111", u"東京都千代田区千代田1-1", "1008111" + fill + "C5"},
      // A PO box's own code: 17 + 182 = 199, 19 - 9 = 10, the hyphen.
      {u"〒001-8521", u"北海道札幌市北区北10条西1丁目12-3", "0018521" + fill + "-"},
      // An address code keeps its address number.
      {u"100-0013", u"東京都千代田区霞が関1丁目3番2号", "10000131-3-2C4C4C4C4C4C4C4C49"},
  };
  for (const DataCase &c : cases) {
    EXPECT_EQ(customerBarcode(table(), QStringView(c.code), QStringView(c.address)),
              parseSymbols(c.symbols))
        << QString::fromUtf16(c.code).toStdString();
  }
}

TEST(CustomerBarcode, CutsAtTwentySymbolsAndFillsWithCC4) {
  struct Case {
    const char16_t *number;
    std::string data; // the 20 data symbols
  };
  const Case cases[] = {
      {u"", "1234567C4C4C4C4C4C4C4C4C4C4C4C4C4"},
      {u"1-2", "12345671-2C4C4C4C4C4C4C4C4C4C4"},
      // 13 symbols after the code: exactly 20.
      {u"123456789-123", "1234567123456789-123"},
      // Longer: cut.
      {u"123456789-12345", "1234567123456789-123"},
      // A letter whose pair starts at the 20th symbol keeps its control code alone.
      {u"123456789-12Z", "1234567123456789-12C3"},
      // A letter that fits whole.
      {u"123456789-1Z", "1234567123456789-1C35"},
      // K-T and U-Z.
      {u"KTUZ", "1234567C20C29C30C35C4C4C4C4C4"},
  };
  for (const Case &c : cases) {
    std::vector<int> want = parseSymbols(c.data);
    ASSERT_EQ(want.size(), size_t(DataSymbols)) << c.data;
    want.push_back(checkDigit(want));
    EXPECT_EQ(barcodeSymbols(u"1234567", QStringView(c.number)), want) << c.data;
  }
  // Not a barcode's data.
  EXPECT_TRUE(barcodeSymbols(u"123456", u"1").empty());
  EXPECT_TRUE(barcodeSymbols(u"1234567", u"1a").empty());
  EXPECT_TRUE(barcodeSymbols(u"123456x", u"").empty());
}

TEST(CustomerBarcode, CheckDigit) {
  struct Case {
    std::string data;
    int check;
  };
  const Case cases[] = {
      {"26300233-30-8-403C4C4C4", 5},
      {"014011360-1C4C4C4C4C4C4C4C4C4", CC8},
      // Sum a multiple of 19: check 0.
      {"00000000000000000000", 0},
      {"99100000000000000000", 0},
      // Sum 1 short of a multiple: 1; 10 short: the hyphen's value.
      {"10000000000000000000", 18},
      {"90000000000000000000", 10},
  };
  for (const Case &c : cases) {
    std::vector<int> data = parseSymbols(c.data);
    data.resize(DataSymbols);
    EXPECT_EQ(checkDigit(data), c.check) << c.data;
  }
}

// libzint's bars for `data` (a code and an address number it accepts): "1" long, "2" ascender,
// "3" descender, "4" timing.
std::string zintBars(const std::string &data) {
  std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
  s->symbology = BARCODE_JAPANPOST;
  const int error = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.data()),
                                    int(data.size()));
  if (error >= ZINT_ERROR) {
    ADD_FAILURE() << data << ": " << s->errtxt;
    return {};
  }
  const auto set = [&](int row, int col) {
    return (s->encoded_data[row][col >> 3] >> (col & 7)) & 1;
  };
  std::string bars;
  for (int col = 0; col < s->width; ++col) {
    const bool top = set(0, col), middle = set(1, col), bottom = set(2, col);
    if (!middle)
      continue;
    bars += top && bottom ? '1' : top ? '2' : bottom ? '3' : '4';
  }
  return bars;
}

std::string ourBars(const std::vector<int> &symbols) {
  std::string out;
  for (const Bar b : barcodeBars(symbols))
    out += char('1' + int(b));
  return out;
}

TEST(CustomerBarcode, BarsAreLibzintsForEverySymbol) {
  // Every digit, the hyphen and CC1-CC4 in the data, and every value as the check digit: the
  // number is stepped until each of the 19 check values has come up.
  std::vector<bool> seen(19, false);
  std::vector<std::string> numbers = {"0123456789-", "ABKLUZ", "3-30-8-403", "9"};
  for (int n = 0; n < 400; ++n)
    numbers.push_back(std::to_string(n));
  for (const std::string &number : numbers) {
    const std::vector<int> symbols = barcodeSymbols(u"2630023", QString::fromStdString(number));
    ASSERT_EQ(symbols.size(), size_t(DataSymbols + 1));
    seen[size_t(symbols.back())] = true;
    const std::string ours = ourBars(symbols);
    EXPECT_EQ(ours.size(), size_t(BarCount));
    EXPECT_EQ(ours, zintBars("2630023" + number)) << number;
  }
  for (int v = 0; v < 19; ++v)
    EXPECT_TRUE(seen[size_t(v)]) << "check value " << v << " never came up";
}

TEST(CustomerBarcode, BarsOfAWrongSymbolCount) {
  EXPECT_TRUE(barcodeBars({1, 2, 3}).empty());
  std::vector<int> bad(DataSymbols + 1, 0);
  bad[3] = 19;
  EXPECT_TRUE(barcodeBars(bad).empty());
}

TEST(CustomerBarcode, SizesAtAPointSize) {
  const BarcodeSize ten{10};
  EXPECT_DOUBLE_EQ(ten.longBar(), 3.6);
  EXPECT_DOUBLE_EQ(ten.timingBar(), 1.2);
  EXPECT_DOUBLE_EQ(ten.pitch(), 1.2);
  EXPECT_DOUBLE_EQ(ten.barWidth(), 0.6);
  EXPECT_DOUBLE_EQ(ten.length(), 66 * 1.2 + 0.6);
  const BarcodeSize eight{8};
  EXPECT_DOUBLE_EQ(eight.longBar(), 3.6 * 0.8);
  EXPECT_DOUBLE_EQ(eight.pitch(), 1.2 * 0.8);
}

} // namespace
