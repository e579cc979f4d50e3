#include "platform/codec.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

TEST(Codec, Cp932RoundTripOfJapaneseText) {
  const QString text = QStringLiteral("ＭＳ ゴシック 東京都千代田区１－２ ｱｲｳ ①");
  QByteArray bytes;
  ASSERT_TRUE(codec::toCp932(text, bytes));
  EXPECT_EQ(bytes.left(4), QByteArray("\x82\x6c\x82\x72")); // "ＭＳ" in Shift-JIS
  EXPECT_EQ(codec::fromCp932(bytes), text);
}

TEST(Codec, InvalidCp932BytesBecomeReplacementCharacters) {
  struct Case {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {QByteArray("a\x82"), QStringLiteral("a\uFFFD")},             // lead byte cut off at the end
      {QByteArray("\x82\x0a" "b"), QStringLiteral("\uFFFD\nb")},    // lead byte before a line end
      {QByteArray("\xa0z"), QStringLiteral("\uFFFDz")},             // byte with no character
      {QByteArray("\x88\x9fx"), QStringLiteral("\u4e9cx")},         // 亜 stays whole
  };
  for (const Case &c : cases)
    EXPECT_EQ(codec::fromCp932(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(Codec, TextWithoutCp932FormIsRefused) {
  QByteArray bytes;
  EXPECT_FALSE(codec::toCp932(QStringLiteral("données"), bytes));
  EXPECT_TRUE(codec::toCp932(QString(), bytes));
  EXPECT_TRUE(bytes.isEmpty());
}

TEST(Codec, Utf8Validation) {
  EXPECT_TRUE(codec::isValidUtf8("plain ascii"));
  EXPECT_TRUE(codec::isValidUtf8(QStringLiteral("東京").toUtf8()));
  EXPECT_FALSE(codec::isValidUtf8("\x93\x8c\x8b\x9e"));    // 東京 in Shift-JIS
  EXPECT_FALSE(codec::isValidUtf8("\xc0\xaf"));            // overlong
  EXPECT_FALSE(codec::isValidUtf8("\xed\xa0\x80"));        // surrogate
  EXPECT_FALSE(codec::isValidUtf8("\xe6\x9d"));            // cut off
  EXPECT_EQ(codec::fromUtf8OrCp932("\x93\x8c\x8b\x9e"), QStringLiteral("東京"));
  EXPECT_EQ(codec::fromUtf8OrCp932(QStringLiteral("東京").toUtf8()), QStringLiteral("東京"));
}
