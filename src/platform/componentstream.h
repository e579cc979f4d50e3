#pragma once
// The component stream: the binary layout in which a component and its stored values are
// written ("TPF0", class name, component name, properties, end codes). Each value starts with
// a one-byte type code; numbers are little-endian.
//
// The reader never trusts a count or length: every read checks it against the bytes left, so
// a truncated or forged stream fails cleanly without a large allocation. A failed read makes
// the reader fail for good (ok() false); callers test ok() or the results.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace compstream {

enum ValueType : uint8_t {
  vaNull = 0x00, // end of a list, of the properties, of the children
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaString = 0x06, // length byte, single-byte characters
  vaBinary = 0x0A,
  vaLString = 0x0C, // 32-bit length, single-byte characters
  vaWString = 0x12, // 32-bit count of UTF-16 units, UTF-16LE
  vaUTF8String = 0x14,
};

inline constexpr char Signature[] = "TPF0";

class Writer {
public:
  void writeSignature() { out_.append(Signature, 4); }
  // A name: one length byte and UTF-8, no type code. False when longer than 255 bytes.
  bool writeName(const QString &name);
  // The smallest of $02, $03, $04 that holds the value.
  void writeInteger(int32_t value);
  // $06, $0C, $14 or $12 by the string-form rules.
  void writeString(const QString &value);
  void writeBinary(const QByteArray &bytes);
  void writeListBegin() { out_.append(char(vaList)); }
  void writeEnd() { out_.append(char(vaNull)); }

  const QByteArray &bytes() const { return out_; }

private:
  void putU32(uint32_t v);
  QByteArray out_;
};

class Reader {
public:
  explicit Reader(const QByteArray &bytes) : in_(bytes) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ >= in_.size(); }
  qsizetype position() const { return pos_; }

  bool readSignature();
  bool readName(QString &name);
  // The type code of the next value, without consuming it; fails at the end of the stream.
  bool peekValue(ValueType &type);
  // Consumes an end code; false if the next value is something else.
  bool readEnd();
  bool endOfList(); // true (without consuming) when the next value is an end code
  bool readListBegin();
  bool readInteger(int32_t &value);
  // Any of the four string forms; $06 and $0C bytes are decoded as code page 932, the ANSI
  // code page of the program that wrote the older files.
  bool readString(QString &value);
  bool readBinary(QByteArray &bytes);
  // Skips one value of any known type, lists included (nesting is bounded).
  bool skipValue(int depth = 0);

private:
  bool fail() { return ok_ = false; }
  bool take(qsizetype n, const char *&p);
  bool readU8(uint8_t &v);
  bool readU32(uint32_t &v);

  const QByteArray in_;
  qsizetype pos_ = 0;
  bool ok_ = true;
};

} // namespace compstream
