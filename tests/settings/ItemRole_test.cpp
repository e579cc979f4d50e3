// Item roles: the guess from a column's header name, the 必須 default that comes with it, and
// when a stored role holds or is guessed again.
#include "settings/ItemRole.h"
#include "settings/PostComonU.h"

#include <gtest/gtest.h>

namespace {

// The guess works on parts of a header as well as on whole names, so the order of the rules
// counts. Signs of a reading or a mail address have to win over the words beside them: 氏名カナ
// contains 氏名 and "E-mail Address" contains Address, yet both are text. A shared ending is not
// enough either: 電話番号 ends like 郵便番号, and 会社名 in 名, without being a postal code or a name. Width,
// case and surrounding blanks make no difference.
TEST(ItemRole, GuessFromHeaderNames) {
  const struct {
    const char16_t *header;
    ItemRole role;
  } cases[] = {
      {u"郵便番号", ItemRole::PostalCode},
      {u"〒", ItemRole::PostalCode},
      {u"郵便", ItemRole::PostalCode},
      {u"〒番号", ItemRole::PostalCode},
      {u"送付先郵便番号", ItemRole::PostalCode},
      {u"ＺＩＰ", ItemRole::PostalCode}, // full-width letters
      {u"Zip Code", ItemRole::PostalCode},
      {u"住所", ItemRole::Address},
      {u"住所1", ItemRole::Address},
      {u"住所２", ItemRole::Address},
      {u" 住所 ", ItemRole::Address},
      {u"勤務先住所", ItemRole::Address},
      {u"都道府県", ItemRole::Address},
      {u"所在地", ItemRole::Address},
      {u"Address", ItemRole::Address},
      {u"氏名", ItemRole::Name},
      {u"名前", ItemRole::Name},
      {u"お名前", ItemRole::Name},
      {u"宛名", ItemRole::Name},
      {u"Name", ItemRole::Name},
      // Readings, mail addresses and everything else print as text.
      {u"氏名カナ", ItemRole::Text},
      {u"フリガナ", ItemRole::Text},
      {u"ﾌﾘｶﾞﾅ", ItemRole::Text}, // half-width katakana
      {u"住所（よみ）", ItemRole::Text},
      {u"メールアドレス", ItemRole::Text},
      {u"E-mail Address", ItemRole::Text},
      {u"会社名", ItemRole::Text},
      {u"電話番号", ItemRole::Text},
      {u"備考", ItemRole::Text},
      {u"", ItemRole::Text},
      {u"　", ItemRole::Text},
  };
  for (const auto &c : cases) {
    const QString header = QString::fromUtf16(c.header);
    SCOPED_TRACE(header.toStdString());
    EXPECT_EQ(guessRole(header), c.role);
  }
}

// The position in this array is the role's number, and the same number is stored as ROLE in the
// settings file, where 1 is the postal code. Moving a role would change the meaning of saved
// layouts, so a new one belongs at the end.
TEST(ItemRole, NamesAndNumbers) {
  const QString names[] = {QStringLiteral("テキスト"),   QStringLiteral("郵便番号"),
                           QStringLiteral("住所"),       QStringLiteral("氏名"),
                           QStringLiteral("バーコード"), QStringLiteral("固定文字")};
  // Stops the build when a role is added without a name here.
  static_assert(std::size(names) == ItemRoleCount);
  for (int r = 0; r < ItemRoleCount; ++r) {
    EXPECT_EQ(itemRoleName(ItemRole(r)), names[r]);
    ItemRole role = ItemRole::Text;
    EXPECT_TRUE(itemRoleFromNumber(r, role));
    EXPECT_EQ(int(role), r);
  }
  // Starts from a role other than the zero value, so a refused number that still wrote to the
  // output would show.
  ItemRole role = ItemRole::Name;
  EXPECT_FALSE(itemRoleFromNumber(-1, role));
  // The count itself is the first number past the last role.
  EXPECT_FALSE(itemRoleFromNumber(ItemRoleCount, role));
  EXPECT_EQ(role, ItemRole::Name); // untouched
  EXPECT_TRUE(requiredByDefault(ItemRole::PostalCode));
  EXPECT_TRUE(requiredByDefault(ItemRole::Name));
  EXPECT_FALSE(requiredByDefault(ItemRole::Address));
  // Barcode and fixed text do not take their content from a mapped column, which is why
  // resolveItemRole leaves them alone when the mapping changes.
  EXPECT_TRUE(readsColumn(ItemRole::Name));
  EXPECT_FALSE(readsColumn(ItemRole::Barcode));
  EXPECT_FALSE(readsColumn(ItemRole::FixedText));
}

TEST(ItemRole, HonorificsAndNumberStyles) {
  // In the order of the stored numbers, so that HONORIFIC=6 in the settings file is 列から.
  const char16_t *const names[] = {u"なし", u"様", u"御中", u"殿", u"先生", u"各位", u"列から"};
  static_assert(std::size(names) == HonorificCount);
  for (int h = 0; h < HonorificCount; ++h) {
    Honorific got = Honorific::None;
    ASSERT_TRUE(honorificFromNumber(h, got));
    EXPECT_EQ(honorificName(got), QString::fromUtf16(names[h]));
    // なし and 列から are choices in the list, not words to print; both give an empty text, and the
    // other five print their own name.
    const bool printed = got != Honorific::None && got != Honorific::FromColumn;
    EXPECT_EQ(honorificText(got), printed ? QString::fromUtf16(names[h]) : QString());
  }
  Honorific h = Honorific::Sama;
  EXPECT_FALSE(honorificFromNumber(HonorificCount, h));
  EXPECT_FALSE(honorificFromNumber(-1, h));
  EXPECT_EQ(h, Honorific::Sama);
  // Numbered like the honorifics: NUMBERSTYLE=1 in the settings file is 漢数字.
  const char16_t *const styles[] = {u"横倒し", u"漢数字", u"縦中横"};
  static_assert(std::size(styles) == NumberStyleCount);
  for (int n = 0; n < NumberStyleCount; ++n) {
    NumberStyle got = NumberStyle::Turned;
    ASSERT_TRUE(numberStyleFromNumber(n, got));
    EXPECT_EQ(numberStyleName(got), QString::fromUtf16(styles[n]));
  }
  NumberStyle st = NumberStyle::Kanji;
  EXPECT_FALSE(numberStyleFromNumber(NumberStyleCount, st));
  EXPECT_EQ(st, NumberStyle::Kanji);
  EXPECT_FALSE(requiredByDefault(ItemRole::Text));
}

// A stored role counts while the item still reads the column it was chosen for; otherwise role and
// tick are both taken anew from the header. With Name stored for column 2 and column 3 now mapped
// under 郵便番号, the result is PostalCode, required, with RoleColumn 3. With Text stored for column 3
// and the same header, Text stays, and so does its tick, although text is not required by default.
TEST(ItemRole, AStoredRoleHoldsForItsColumnOnly) {
  const struct {
    const char *what;
    bool set;
    ItemRole stored;
    bool storedRequired;
    int storedColumn;
    int column;
    const char16_t *header;
    ItemRole role;
    bool required;
    bool columnKept = false; // the stored column stays: the item reads none
  } cases[] = {
      {"none stored: guessed, with its tick", false, ItemRole::Text, false, 0, 3, u"郵便番号",
       ItemRole::PostalCode, true},
      {"none stored, optional kind", false, ItemRole::Text, false, 0, 3, u"住所2",
       ItemRole::Address, false},
      {"none stored, no header", false, ItemRole::Text, false, 0, 3, u"", ItemRole::Text, false},
      {"chosen for this column: kept", true, ItemRole::Text, true, 3, 3, u"郵便番号",
       ItemRole::Text, true},
      {"chosen for another column: guessed again", true, ItemRole::Name, false, 2, 3, u"郵便番号",
       ItemRole::PostalCode, true},
      {"no column now, none then (-1 and 0 alike)", true, ItemRole::Address, true, 0, -1, u"",
       ItemRole::Address, true},
      // A fixed text or a barcode reads no column: another column mapped to it changes nothing,
      // so its text stays what the user typed.
      {"fixed text, a column mapped to it", true, ItemRole::FixedText, false, 0, 3, u"郵便番号",
       ItemRole::FixedText, false, true},
      {"fixed text, another column mapped", true, ItemRole::FixedText, true, 2, 3, u"氏名",
       ItemRole::FixedText, true, true},
      {"barcode, another column mapped", true, ItemRole::Barcode, false, 1, 4, u"住所",
       ItemRole::Barcode, false, true},
      // A role chosen against the guess holds while its column does.
      {"chosen against the header's guess", true, ItemRole::Address, false, 2, 2, u"氏名",
       ItemRole::Address, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TCardFld f;
    f.RoleSet = c.set;
    f.Role = c.stored;
    f.Required = c.storedRequired;
    f.RoleColumn = c.storedColumn;
    // Given to every case, whatever its role, to show that resolving leaves the options as they
    // were.
    f.Options.FixedText = QStringLiteral("親展");
    resolveItemRole(f, c.column, QString::fromUtf16(c.header));
    // A guessed role is marked as set too, so the next call with the same column keeps it instead
    // of guessing again.
    EXPECT_TRUE(f.RoleSet);
    EXPECT_EQ(f.Role, c.role);
    EXPECT_EQ(f.Required, c.required);
    // No column is stored as 0, so a mapping of -1 gives 0 and compares equal to a stored 0 the
    // next time.
    EXPECT_EQ(f.RoleColumn, c.columnKept ? c.storedColumn : std::max(c.column, 0));
    EXPECT_EQ(f.Options.FixedText, QStringLiteral("親展"));
  }
}

} // namespace
