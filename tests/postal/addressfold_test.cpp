#include "postal/addressfold.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(FoldAddress, OneSpellingForTheVariants) {
  struct Case {
    const char16_t *text;
    const char16_t *folded;
  };
  const Case cases[] = {
      {u"東京都 千代田区\u3000丸の内\t1-1", u"東京都千代田区丸の内1-1"},
      {u" 東京都千代田区 ", u"東京都千代田区"},
      {u"鎌ケ谷市", u"鎌ケ谷市"},
      {u"鎌ヶ谷市", u"鎌ケ谷市"},
      {u"鎌ヵ谷市", u"鎌ケ谷市"},
      {u"鎌が谷市", u"鎌ケ谷市"},
      {u"霞ガ関", u"霞ケ関"},
      {u"山ノ内町", u"山の内町"},
      {u"丸の内", u"丸の内"},
      {u"１－２－３　ＡＢＣビル", u"1-2-3ABCビル"},
      {u"鎌ｹ谷市", u"鎌ケ谷市"},
      {u"ｶﾞｷﾞｸﾞ", u"ケギグ"}, // ガ is a ケ variant; ギ and グ stay voiced
      {u"ﾊﾟﾋﾟﾌﾞ", u"パピブ"},
      {u"ｳﾞｨﾗ", u"ヴィラ"},
      {u"ﾔﾏﾉｳﾁ", u"ヤマのウチ"},
      {u"ｯﾞ", u"ッ"}, // a sound mark no kana takes is dropped
      {u"ﾞｱ", u"ア"},
      // Numbers before 条, 丁目, 番, 号, 線, 地割 in kanji or digits alike; names keep theirs.
      {u"北六条東", u"北6条東"},
      {u"北二十九条西二丁目", u"北29条西2丁目"},
      {u"北一〇条西十丁目", u"北10条西10丁目"},
      {u"三番町五号", u"3番町5号"},
      {u"千代田区一の渡九段南三宅", u"千代田区一の渡九段南三宅"},
      {u"四十八線", u"48線"},
      {u"○", u"〇"},
      // Letters upper case, the middle dot left out (a building's name either way).
      {u"ミッドタウン・タワー", u"ミッドタウンタワー"},
      {u"ThinkPark Ｔｏｗｅｒ", u"THINKPARKTOWER"},
      {u"", u""},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(postal::foldAddress(text), QString::fromUtf16(c.folded)) << text.toStdString();
  }
}

TEST(SkipAza, LeadingAzaOnly) {
  struct Case {
    const char16_t *text;
    const char16_t *rest;
  };
  // 大手町 guards against dropping 大 alone, 上字 against dropping a 字 that is not leading.
  const Case cases[] = {
      {u"大字氷川", u"氷川"}, {u"字上野", u"上野"},   {u"氷川", u"氷川"},
      {u"大字", u""},         {u"大手町", u"大手町"}, {u"上字", u"上字"},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(postal::skipAza(text).toString(), QString::fromUtf16(c.rest)) << text.toStdString();
  }
}

} // namespace
