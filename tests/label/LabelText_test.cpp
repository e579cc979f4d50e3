// What an item prints for a record: honorifics, fixed texts, kanji numerals, the barcode's source.
#include "label/LabelText.h"

#include <gtest/gtest.h>

#include <map>

using labelcheck::Item;

namespace {

// A record's fields by column; a column it lacks is empty.
labelcheck::FieldOf fieldsOf(const std::map<int, QString> &record) {
  return [record](int column) {
    const auto it = record.find(column);
    return it == record.end() ? QString() : it->second;
  };
}

TEST(LabelText, KanjiNumeralsArePositional) {
  struct Case {
    const char16_t *text, *kanji;
  };
  const Case cases[] = {
      {u"10", u"一〇"},          {u"3丁目30-8", u"三丁目三〇―八"},
      {u"１２－３", u"一二―三"}, {u"0123456789", u"〇一二三四五六七八九"},
      {u"ビル4F", u"ビル四F"},   {u"", u""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(labelcheck::kanjiNumerals(QStringView(c.text)), QString::fromUtf16(c.kanji))
        << QString::fromUtf16(c.text).toStdString();
}

TEST(LabelText, ItemTextByRole) {
  const std::map<int, QString> record = {{1, QStringLiteral("山田太郎")},
                                         {2, QStringLiteral("先生")},
                                         {3, QStringLiteral("  ")},
                                         {4, QStringLiteral("1-3-2")}};
  const labelcheck::FieldOf field = fieldsOf(record);
  const auto item = [](ItemRole role, int column) {
    Item it;
    it.role = role;
    it.column = column;
    return it;
  };
  struct Case {
    const char *what;
    Item item;
    QString text;
  };
  Item sama = item(ItemRole::Name, 1);
  sama.options.Honor = Honorific::Sama;
  Item onchuBlank = item(ItemRole::Name, 3);
  onchuBlank.options.Honor = Honorific::Onchu;
  Item fromColumn = item(ItemRole::Name, 1);
  fromColumn.options.Honor = Honorific::FromColumn;
  fromColumn.options.HonorificColumn = 2;
  Item fromBlankColumn = fromColumn;
  fromBlankColumn.options.HonorificColumn = 3;
  Item textWithHonorific = item(ItemRole::Text, 1);
  textWithHonorific.options.Honor = Honorific::Sama; // only a name takes one
  Item fixed = item(ItemRole::FixedText, 1);
  fixed.options.FixedText = QStringLiteral("親展");
  Item barcode = item(ItemRole::Barcode, 4);
  Item kanji = item(ItemRole::Address, 4);
  kanji.vertical = true;
  kanji.options.Numbers = NumberStyle::Kanji;
  Item kanjiAcross = kanji;
  kanjiAcross.vertical = false; // the style is for vertical items
  Item kanjiName = sama;
  kanjiName.column = 4;
  kanjiName.vertical = true;
  kanjiName.options.Numbers = NumberStyle::Kanji;
  const Case cases[] = {
      {"様", sama, QStringLiteral("山田太郎　様")},
      {"blank name, no honorific", onchuBlank, QStringLiteral("  ")},
      {"from a column", fromColumn, QStringLiteral("山田太郎　先生")},
      {"from a blank column", fromBlankColumn, QStringLiteral("山田太郎")},
      {"plain text", textWithHonorific, QStringLiteral("山田太郎")},
      {"fixed text", fixed, QStringLiteral("親展")},
      {"barcode", barcode, QString()},
      {"kanji numerals", kanji, QStringLiteral("一―三―二")},
      {"across", kanjiAcross, QStringLiteral("1-3-2")},
      {"kanji numerals with the honorific", kanjiName, QStringLiteral("一―三―二　様")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(labelcheck::itemText(c.item, field), c.text) << c.what;
}

// 英字を立てる: Latin letters full-width, a one- or two-digit number before a letter kept in
// half-width digits (for the font's one cell), the other digits as the number style writes them.
TEST(LabelText, UprightLetters) {
  const struct {
    const char16_t *text;
    NumberStyle numbers;
    const char16_t *expected;
  } cases[] = {
      {u"12F", NumberStyle::Turned, u"12Ｆ"},
      {u"12F", NumberStyle::Kanji, u"12Ｆ"},
      {u"１２Ｆ", NumberStyle::Kanji, u"12Ｆ"},
      {u"B604", NumberStyle::Turned, u"Ｂ604"},
      {u"B604", NumberStyle::Kanji, u"Ｂ六〇四"},
      {u"郵便・A&bコーポB604号", NumberStyle::Kanji, u"郵便・Ａ&ｂコーポＢ六〇四号"},
      {u"123F", NumberStyle::Kanji, u"一二三Ｆ"},
      {u"1-2-3 5F", NumberStyle::Kanji, u"一―二―三 5Ｆ"},
      {u"ＡＢＣビル", NumberStyle::Turned, u"ＡＢＣビル"},
      {u"zZ9", NumberStyle::TateChuYoko, u"ｚＺ9"},
      {u"", NumberStyle::Kanji, u""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(labelcheck::uprightLetters(c.text, c.numbers), QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.text).toStdString();
  // Only a vertical item with the option: across, and without it, the text is as before.
  const labelcheck::FieldOf field = [](int) { return QStringLiteral("B604"); };
  Item item;
  item.column = 1;
  item.options.UprightLetters = true;
  EXPECT_EQ(labelcheck::itemText(item, field), QStringLiteral("B604"));
  item.vertical = true;
  EXPECT_EQ(labelcheck::itemText(item, field), QStringLiteral("Ｂ604"));
  item.options.UprightLetters = false;
  EXPECT_EQ(labelcheck::itemText(item, field), QStringLiteral("B604"));
}

// 連名: the second line is what of the second name does not repeat the first's family name,
// moved to where the first's given name starts (the lead is that start of the first line). The
// honorific is taken off both names and stands apart, to be drawn level after the longer one.
TEST(LabelText, JointNameLines) {
  struct Case {
    const char *what;
    const char16_t *name, *joint;
    Honorific honorific;
    bool kanji;
    const char16_t *first, *second, *lead, *honor;
  };
  const Case cases[] = {
      {"same family, full-width blanks", u"山田　太郎", u"山田　花子", Honorific::Sama, false,
       u"山田　太郎", u"花子", u"山田　", u"　様"},
      {"same family, half-width blanks", u"山田 太郎", u"山田 花子", Honorific::None, false,
       u"山田 太郎", u"花子", u"山田 ", u""},
      {"a run of blanks is the gap", u"山田  　太郎", u"山田 花子", Honorific::None, false,
       u"山田  　太郎", u"花子", u"山田  　", u""},
      {"given name alone", u"山田　太郎", u"花子", Honorific::Sama, false, u"山田　太郎", u"花子",
       u"山田　", u"　様"},
      {"another family prints whole", u"山田　太郎", u"佐藤　花子", Honorific::Sama, false,
       u"山田　太郎", u"佐藤　花子", u"", u"　様"},
      {"first name without a blank", u"山田太郎", u"花子", Honorific::Sama, false, u"山田太郎",
       u"花子", u"", u"　様"},
      {"first name without a given name", u"山田　", u"花子", Honorific::None, false, u"山田　",
       u"花子", u"", u""},
      {"trailing blanks of the first name go before the honorific", u"山田　太郎　", u"花子",
       Honorific::Onchu, false, u"山田　太郎", u"花子", u"山田　", u"　御中"},
      {"blanks around the second name", u"山田　太郎", u"  花子　", Honorific::None, false,
       u"山田　太郎", u"花子", u"山田　", u""},
      {"empty second name: one line", u"山田　太郎", u"", Honorific::Sama, false, u"山田　太郎　様",
       u"", u"", u""},
      {"blank second name: one line", u"山田　太郎", u"　 ", Honorific::Sama, false,
       u"山田　太郎　様", u"", u"", u""},
      {"honorific from a column", u"山田　太郎", u"山田　花子", Honorific::FromColumn, false,
       u"山田　太郎", u"花子", u"山田　", u"　先生"},
      {"kanji numerals on both lines", u"一条 3世", u"一条 2世", Honorific::None, true,
       u"一条 三世", u"二世", u"一条 ", u""},
  };
  for (const Case &c : cases) {
    const std::map<int, QString> record = {{1, QString::fromUtf16(c.name)},
                                           {2, QString::fromUtf16(c.joint)},
                                           {3, QStringLiteral("先生")}};
    const labelcheck::FieldOf field = fieldsOf(record);
    Item item;
    item.role = ItemRole::Name;
    item.column = 1;
    item.options.JointColumn = 2;
    item.options.Honor = c.honorific;
    item.options.HonorificColumn = 3;
    item.vertical = c.kanji;
    item.options.Numbers = c.kanji ? NumberStyle::Kanji : NumberStyle::Turned;
    const labelcheck::ItemLines lines = labelcheck::itemLines(item, field);
    EXPECT_EQ(lines.first, QString::fromUtf16(c.first)) << c.what;
    EXPECT_EQ(lines.second, QString::fromUtf16(c.second)) << c.what;
    EXPECT_EQ(lines.lead, QString::fromUtf16(c.lead)) << c.what;
    EXPECT_EQ(lines.honorific, QString::fromUtf16(c.honor)) << c.what;
    EXPECT_EQ(lines.joint(), !lines.second.isEmpty()) << c.what;
    EXPECT_TRUE(lines.first.startsWith(lines.lead)) << c.what;
  }
}

// Only a 氏名 item with a 連名 column has a second line.
TEST(LabelText, NoSecondLineWithoutAJointName) {
  const labelcheck::FieldOf field = [](int col) {
    return col == 1 ? QStringLiteral("山田　太郎") : QStringLiteral("山田　花子");
  };
  Item none;
  none.role = ItemRole::Name;
  none.column = 1;
  Item text = none;
  text.role = ItemRole::Text;
  text.options.JointColumn = 2;
  for (const Item &item : {none, text}) {
    const labelcheck::ItemLines lines = labelcheck::itemLines(item, field);
    EXPECT_EQ(lines.first, QStringLiteral("山田　太郎"));
    EXPECT_FALSE(lines.joint());
    EXPECT_TRUE(lines.lead.isEmpty());
  }
}

TEST(LabelText, BarcodeSourceJoinsTheAddressInColumnOrder) {
  const std::map<int, QString> record = {{1, QStringLiteral(" 100-0013 ")},
                                         {2, QStringLiteral("郵便プラザ503室")},
                                         {3, QStringLiteral("東京都千代田区霞が関1-3-2")}};
  const labelcheck::FieldOf field = fieldsOf(record);
  std::vector<Item> items(4);
  items[0].role = ItemRole::Address;
  items[0].column = 3;
  items[1].role = ItemRole::Address;
  items[1].column = 2;
  items[2].role = ItemRole::PostalCode;
  items[2].column = 1;
  items[3].role = ItemRole::Address;
  items[3].column = 3; // the same column twice counts once
  const labelcheck::BarcodeSource s = labelcheck::barcodeSource(items, field);
  EXPECT_EQ(s.code, QStringLiteral(" 100-0013 "));
  EXPECT_EQ(s.address, QStringLiteral("郵便プラザ503室 東京都千代田区霞が関1-3-2"));
}

} // namespace

// An item that joins a second column (姓 and 名 in columns of their own): both trimmed, with a
// full-width space between, either alone when the other is blank; with 連名, the first name is
// the joined one, so the second name is placed under its given name.
TEST(LabelText, FamilyAndGivenNameColumnsJoined) {
  struct Case {
    const char *what;
    const char16_t *family, *given;
    ItemRole role;
    const char16_t *text;
  };
  const Case cases[] = {
      {"two parts", u"山田", u"太郎", ItemRole::Name, u"山田　太郎　様"},
      {"blanks around the parts", u" 山田　", u"　太郎 ", ItemRole::Name, u"山田　太郎　様"},
      {"family name alone", u"山田", u"", ItemRole::Name, u"山田　様"},
      {"given name alone", u"", u"太郎", ItemRole::Name, u"太郎　様"},
      {"both blank: no name, no honorific", u" ", u"", ItemRole::Name, u" "},
      {"a text item joins alike", u"山田", u"太郎", ItemRole::Text, u"山田　太郎"},
  };
  for (const Case &c : cases) {
    const std::map<int, QString> record = {{1, QString::fromUtf16(c.family)},
                                           {2, QString::fromUtf16(c.given)}};
    const labelcheck::FieldOf field = fieldsOf(record);
    Item item;
    item.role = c.role;
    item.column = 1;
    item.options.JoinColumn = 2;
    item.options.Honor = Honorific::Sama;
    EXPECT_EQ(labelcheck::itemText(item, field), QString::fromUtf16(c.text)) << c.what;
    item.options.JoinColumn = 0;
    EXPECT_EQ(labelcheck::columnText(item, field), QString::fromUtf16(c.family)) << c.what;
  }
  // With 連名 in column 3: its given name under 太郎.
  const labelcheck::FieldOf field = [](int col) {
    return col == 1   ? QStringLiteral("山田")
           : col == 2 ? QStringLiteral("太郎")
                      : QStringLiteral("花子");
  };
  Item item;
  item.role = ItemRole::Name;
  item.column = 1;
  item.options.JoinColumn = 2;
  item.options.JointColumn = 3;
  item.options.Honor = Honorific::Sama;
  const labelcheck::ItemLines lines = labelcheck::itemLines(item, field);
  EXPECT_EQ(lines.first, QStringLiteral("山田　太郎"));
  EXPECT_EQ(lines.lead, QStringLiteral("山田　"));
  EXPECT_EQ(lines.second, QStringLiteral("花子"));
}

// A 連名 with an honorific of its own (連名1敬称): drawn on the second line where the first's
// stands; the same as the first's, or blank, is the first's alone.
TEST(LabelText, AJointNamesOwnHonorific) {
  struct Case {
    const char *what;
    const char16_t *own; // column 4
    Honorific honorific;
    const char16_t *first, *second, *honor, *secondHonor, *secondText;
  };
  const Case cases[] = {
      {"another honorific", u"ちゃん", Honorific::Sama, u"山田　太郎", u"花子", u"　様",
       u"　ちゃん", u"花子　ちゃん"},
      {"the same honorific", u"様", Honorific::Sama, u"山田　太郎", u"花子", u"　様", u"",
       u"花子　様"},
      {"a blank cell takes the first's", u" ", Honorific::Sama, u"山田　太郎", u"花子", u"　様",
       u"", u"花子　様"},
      {"the first without an honorific", u"様", Honorific::None, u"山田　太郎", u"花子　様", u"",
       u"", u"花子　様"},
  };
  for (const Case &c : cases) {
    const std::map<int, QString> record = {{1, QStringLiteral("山田　太郎")},
                                           {2, QStringLiteral("山田　花子")},
                                           {4, QString::fromUtf16(c.own)}};
    const labelcheck::FieldOf field = fieldsOf(record);
    Item item;
    item.role = ItemRole::Name;
    item.column = 1;
    item.options.JointColumn = 2;
    item.options.JointHonorificColumn = 4;
    item.options.Honor = c.honorific;
    const labelcheck::ItemLines lines = labelcheck::itemLines(item, field);
    EXPECT_EQ(lines.first, QString::fromUtf16(c.first)) << c.what;
    EXPECT_EQ(lines.second, QString::fromUtf16(c.second)) << c.what;
    EXPECT_EQ(lines.honorific, QString::fromUtf16(c.honor)) << c.what;
    EXPECT_EQ(lines.secondHonorific, QString::fromUtf16(c.secondHonor)) << c.what;
    EXPECT_EQ(lines.secondText(), QString::fromUtf16(c.secondText)) << c.what;
  }
}
