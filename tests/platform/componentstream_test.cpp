/*
 * Checks the stream format from both sides: a Writer's output is compared with literal bytes, and
 * a Reader gets those bytes back as values. A typed value starts with a code byte that names its
 * form, followed by a little-endian number or count. The Reader keeps its position and its failure
 * between calls, so a good read is followed by atEnd() and a bad one by ok(). Malformed inputs are
 * spelled out byte by byte.
 */
#include "platform/componentstream.h"

#include <gtest/gtest.h>

using namespace compstream;

namespace {
QByteArray integerBytes(int32_t v) {
  Writer w;
  w.writeInteger(v);
  return w.bytes();
}
QByteArray stringBytes(const QString &s) {
  Writer w;
  w.writeString(s);
  return w.bytes();
}
} // namespace

// Code 2 holds one signed byte, 3 two and 4 four, low byte first: 9168 is 0x23D0, so it becomes 03
// d0 23. The values on each side of a limit show where the form changes. The lengths are passed
// explicitly because some literals contain zero bytes.
TEST(ComponentStream, IntegersTakeTheSmallestForm) {
  const struct {
    int32_t value;
    QByteArray bytes;
  } cases[] = {
      {0, QByteArray("\x02\x00", 2)},
      {127, QByteArray("\x02\x7f", 2)},
      {-128, QByteArray("\x02\x80", 2)},
      {128, QByteArray("\x03\x80\x00", 3)},
      {-129, QByteArray("\x03\x7f\xff", 3)},
      {9168, QByteArray("\x03\xd0\x23", 3)},
      {32767, QByteArray("\x03\xff\x7f", 3)},
      {-32768, QByteArray("\x03\x00\x80", 3)},
      {32768, QByteArray("\x04\x00\x80\x00\x00", 5)},
      {-32769, QByteArray("\x04\xff\x7f\xff\xff", 5)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(integerBytes(c.value).toHex(), c.bytes.toHex());
    Reader r(c.bytes);
    int32_t back = 0;
    ASSERT_TRUE(r.readInteger(back));
    EXPECT_EQ(back, c.value);
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(ComponentStream, StringFormFollowsItsEncodings) {
  const QString longAscii(256, QLatin1Char('x'));
  const struct {
    QString text;
    char code;
    int countBytes; // size of the length field
  } cases[] = {
      {QStringLiteral("KONICA MINOLTA 658eSeriesPCL"), 0x06, 1},
      {QString(255, QLatin1Char('y')), 0x06, 1},
      {longAscii, 0x0C, 4},
      // Mostly ASCII with Japanese: UTF-8 is shorter than twice the UTF-16 length.
      {QStringLiteral("Canon 事務所 LBP"), 0x14, 4},
      // Only Japanese: UTF-8 (3 bytes a character) is not shorter than twice the length.
      {QStringLiteral("事務所"), 0x12, 4},
      {QString(), 0x12, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QByteArray b = stringBytes(c.text);
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b.at(0), c.code);
    // The wide form counts UTF-16 units of two bytes, the others count bytes. "Canon 事務所 LBP" has
    // 13 units but 19 UTF-8 bytes, fewer than 26, so it goes out as UTF-8.
    const qsizetype payload = c.code == 0x12 ? 2 * c.text.size() : c.text.toUtf8().size();
    EXPECT_EQ(b.size(), 1 + c.countBytes + payload);
    Reader r(b);
    QString back;
    ASSERT_TRUE(r.readString(back));
    EXPECT_EQ(back, c.text);
    EXPECT_TRUE(r.atEnd());
  }
  EXPECT_EQ(stringBytes(QString()).toHex(), QByteArray("1200000000"));
}

TEST(ComponentStream, ShortStringsFromOlderFilesReadAsCodePage932) {
  // "事務" in CP932, as a program writing ANSI strings stored it.
  Reader r(QByteArray("\x06\x04\x8e\x96\x96\xb1", 6));
  QString s;
  ASSERT_TRUE(r.readString(s));
  EXPECT_EQ(s, QStringLiteral("事務"));
}

TEST(ComponentStream, NamesAreALengthByteAndUtf8) {
  Writer w;
  ASSERT_TRUE(w.writeName(QStringLiteral("DevDataSize")));
  // The literal is split because D is a hex digit and would otherwise be taken into the \x0b
  // escape.
  EXPECT_EQ(w.bytes(), QByteArray("\x0b"
                                  "DevDataSize"));
  // One length byte cannot hold 256, so the name is refused.
  EXPECT_FALSE(w.writeName(QString(256, QLatin1Char('n'))));
}

TEST(ComponentStream, ReadsFailCleanlyOnBadInput) {
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"integer cut short", QByteArray("\x04\x01\x02", 3)},
      {"binary count past the end", QByteArray("\x0a\xff\xff\xff\x7f\x00", 6)},
      {"binary count of 4 GiB", QByteArray("\x0a\xff\xff\xff\xff", 5)},
      {"wide count past the end", QByteArray("\x12\x00\x00\x00\x40"
                                             "ab",
                                             7)},
      {"wide count odd bytes", QByteArray("\x12\x02\x00\x00\x00"
                                          "abc",
                                          8)},
      {"long string past the end", QByteArray("\x0c\x10\x00\x00\x00"
                                              "abc",
                                              8)},
      {"unknown code", QByteArray("\x07\x00", 2)},
      {"list without end", QByteArray("\x01\x02\x05", 3)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Reader r(c.bytes);
    EXPECT_FALSE(r.skipValue());
    EXPECT_FALSE(r.ok());
    QString s;
    EXPECT_FALSE(r.readString(s)); // a failed reader stays failed
  }
}

// Byte 1 opens a list, so this is 10000 lists, each inside the one before. Recursion without a
// bound could exhaust the stack before the end of the input is noticed.
TEST(ComponentStream, DeeplyNestedListsAreRefused) {
  QByteArray b(10000, '\x01');
  Reader r(b);
  EXPECT_FALSE(r.skipValue());
}

TEST(ComponentStream, MismatchedTypesFail) {
  Reader r(QByteArray("\x06\x01x", 3));
  int32_t i = 0;
  EXPECT_FALSE(r.readInteger(i));
  Reader r2(QByteArray("\x02\x01", 2));
  QByteArray b;
  EXPECT_FALSE(r2.readBinary(b));
}
