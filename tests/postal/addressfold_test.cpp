/*
 * Runs literal inputs through two text steps for addresses. foldAddress brings blanks, character
 * widths and kana variants to one spelling, and skipAza drops a leading 大字 or 字. Neither test
 * loads the postal table.
 */
#include "postal/addressfold.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(FoldAddress, OneSpellingForTheVariants) {
  struct Case {
    const char16_t *text;
    const char16_t *folded;
  };
  // The folded form can differ from every usual spelling: 山ノ内町 gives 山の内町, so compare folded text
  // only with folded text.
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
      {u"", u""},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    // EXPECT lets later rows run after a failure; the streamed input names the failing row.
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
