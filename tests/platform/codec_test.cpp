#include "platform/codec.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <iconv.h>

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

namespace {

QByteArray bytesOf(std::initializer_list<unsigned> values) {
  QByteArray bytes;
  for (const unsigned v : values)
    bytes.append(char(v));
  return bytes;
}

// CP932 decoded straight through iconv, a character at a time: U+FFFD for bytes that do not form
// one (a lead byte with its next byte, unless that byte is below 0x40; a lead byte cut off at the
// end alone). The oracle the table decoder is held to.
QString cp932ByIconv(const QByteArray &bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  QString out;
  const auto isLead = [](unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  };
  for (qsizetype i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const qsizetype len = isLead(b) ? std::min<qsizetype>(2, bytes.size() - i) : 1;
    char16_t unit[4];
    char *in = const_cast<char *>(bytes.constData()) + i, *o = reinterpret_cast<char *>(unit);
    size_t inLeft = size_t(len), outLeft = sizeof unit;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0) {
      out.append(QStringView(unit, qsizetype((sizeof unit - outLeft) / 2)));
      i += len;
    } else {
      out.append(QChar(QChar::ReplacementCharacter));
      i += (len == 2 && static_cast<unsigned char>(bytes[i + 1]) >= 0x40) ? 2 : 1;
    }
  }
  iconv_close(cd);
  return out;
}

} // namespace

// Every byte and every pair of bytes, each alone and each between two ASCII letters, and a long
// run of pseudo-random bytes: the decoder gives what iconv gives, as QString and as UTF-8.
TEST(Codec, Cp932DecodesAsIconvDoes) {
  QByteArray all;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const QByteArray pair = bytesOf({a, b});
      const QString expected = cp932ByIconv(pair);
      ASSERT_EQ(codec::fromCp932(pair), expected) << pair.toHex().toStdString();
      all += 'x' + pair + 'y';
    }
    const QByteArray one(1, char(a));
    ASSERT_EQ(codec::fromCp932(one), cp932ByIconv(one)) << one.toHex().toStdString();
  }
  quint32 seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    all += char(seed >> 23);
  }
  const QString expected = cp932ByIconv(all);
  EXPECT_EQ(codec::fromCp932(all), expected);
  QByteArray utf8("left over");
  codec::cp932ToUtf8(all, utf8);
  EXPECT_EQ(utf8, expected.toUtf8());
  codec::cp932ToUtf8(QByteArray(), utf8);
  EXPECT_TRUE(utf8.isEmpty());
}

// The one-pass UTF-8 decoder gives what QString::fromUtf8 gives: every code point of the basic
// plane (surrogates and noncharacters included) between two letters, every pair of bytes, cut
// and malformed forms, a leading byte-order mark, and pseudo-random bytes.
TEST(Codec, Utf8DecodesAsQtDoes) {
  const auto same = [](const QByteArray &bytes) {
    ASSERT_EQ(codec::fromUtf8(bytes), QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
  };
  QByteArray all;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    QByteArray form;
    if (u < 0x80)
      form = QByteArray(1, char(u));
    else if (u < 0x800)
      form = bytesOf({0xC0 | u >> 6, 0x80 | (u & 0x3F)});
    else
      form = bytesOf({0xE0 | u >> 12, 0x80 | ((u >> 6) & 0x3F), 0x80 | (u & 0x3F)});
    same('a' + form + 'b');
    all += form;
  }
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b)
      same(bytesOf({a, b}));
  for (const QByteArray &odd : {QByteArray("\xE6\x9D"), QByteArray("x\xE6"), QByteArray("\xC0\xAF"),
                                QByteArray("\xE0\x80\xAF"), QByteArray("\xF0\x9F\x98\x80!"),
                                QByteArray("\xEF\xBB\xBF\xE6\x9D\xB1"), QByteArray("\xE6\xEF\xBB\xBF")})
    same(odd);
  same(all);
  quint32 seed = 777;
  QByteArray noise;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += char(seed >> 23);
  }
  same(noise);
  same(QByteArray());
}
