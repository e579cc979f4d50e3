/*
 * Turns names, integers, strings and byte blocks into a tagged little-endian byte stream and back.
 * The writer appends to one growing buffer, picking a type code from the value itself. On the
 * reading side a shared position moves forward through the input, and bytes are consumed only
 * through one bounds-checked step. A failure there or on a wrong type code sets a lasting flag, so
 * later reads fail too and a caller may test once after several reads. Values must be read in the
 * order they were written.
 */
#include "platform/componentstream.h"

#include "platform/codec.h"

#include <QtEndian>

namespace compstream {

bool Writer::writeName(const QString &name) {
  const QByteArray u = name.toUtf8();
  // Checked before anything is appended, so a refused name leaves the buffer as it was.
  if (u.size() > 255)
    return false;
  out_.append(char(u.size()));
  out_.append(u);
  return true;
}

void Writer::putU32(uint32_t v) {
  char b[4];
  qToLittleEndian<quint32>(v, b);
  out_.append(b, 4);
}

void Writer::writeInteger(int32_t value) {
  // 127 takes two bytes with its code; 200 no longer fits a signed byte and goes out as vaInt16,
  // C8 00.
  if (value >= -128 && value <= 127) {
    out_.append(char(vaInt8));
    out_.append(char(static_cast<int8_t>(value)));
  } else if (value >= -32768 && value <= 32767) {
    out_.append(char(vaInt16));
    char b[2];
    qToLittleEndian<qint16>(static_cast<int16_t>(value), b);
    out_.append(b, 2);
  } else {
    out_.append(char(vaInt32));
    putU32(static_cast<uint32_t>(value));
  }
}

void Writer::writeString(const QString &value) {
  const QByteArray u = value.toUtf8();
  // UTF-8 is used only when strictly shorter than UTF-16. "aé" is 3 bytes against 4, so
  // vaUTF8String; "é" alone is 2 against 2, so vaWString, as is an empty string with count 0.
  if (u.size() < 2 * value.size()) {
    bool high = false;
    for (char c : u)
      high = high || static_cast<unsigned char>(c) >= 128;
    if (high) {
      out_.append(char(vaUTF8String));
      putU32(u.size());
    } else if (u.size() > 255) {
      out_.append(char(vaLString));
      putU32(u.size());
    } else {
      out_.append(char(vaString));
      out_.append(char(u.size()));
    }
    out_.append(u);
    return;
  }
  out_.append(char(vaWString));
  // Counts UTF-16 units, not bytes; the reader doubles it.
  putU32(value.size());
  for (QChar c : value) {
    char b[2];
    qToLittleEndian<quint16>(c.unicode(), b);
    out_.append(b, 2);
  }
}

void Writer::writeBinary(const QByteArray &bytes) {
  out_.append(char(vaBinary));
  putU32(bytes.size());
  out_.append(bytes);
}

// Comparing with the bytes left, rather than adding to the position, cannot overflow. On failure
// neither the position nor `p` changes. `p` points into the reader's own buffer, so it must not
// outlive the reader.
bool Reader::take(qsizetype n, const char *&p) {
  if (!ok_ || n < 0 || n > in_.size() - pos_)
    return fail();
  p = in_.constData() + pos_;
  pos_ += n;
  return true;
}

bool Reader::readU8(uint8_t &v) {
  const char *p = nullptr;
  if (!take(1, p))
    return false;
  v = static_cast<uint8_t>(*p);
  return true;
}

bool Reader::readU32(uint32_t &v) {
  const char *p = nullptr;
  if (!take(4, p))
    return false;
  v = qFromLittleEndian<quint32>(p);
  return true;
}

bool Reader::readSignature() {
  const char *p = nullptr;
  if (!take(4, p))
    return false;
  return QByteArrayView(p, 4) == QByteArrayView(Signature, 4) || fail();
}

bool Reader::readName(QString &name) {
  uint8_t n = 0;
  const char *p = nullptr;
  if (!readU8(n) || !take(n, p))
    return false;
  name = QString::fromUtf8(p, n);
  return true;
}

bool Reader::peekValue(ValueType &type) {
  if (!ok_ || atEnd())
    return fail();
  type = static_cast<ValueType>(static_cast<uint8_t>(in_.at(pos_)));
  return true;
}

bool Reader::readEnd() {
  uint8_t t = 0;
  // A wrong code is consumed and fails the reader for good; use endOfList to test without that
  // risk.
  return readU8(t) && (t == vaNull || fail());
}

bool Reader::endOfList() {
  ValueType t;
  // Also false after a failure, so a loop on this must test ok() as well.
  return peekValue(t) && t == vaNull;
}

bool Reader::readListBegin() {
  uint8_t t = 0;
  return readU8(t) && (t == vaList || fail());
}

bool Reader::readInteger(int32_t &value) {
  uint8_t t = 0;
  const char *p = nullptr;
  if (!readU8(t))
    return false;
  switch (t) {
  case vaInt8:
    if (!take(1, p))
      return false;
    // The signed cast restores negatives: FF becomes -1.
    value = static_cast<int8_t>(*p);
    return true;
  case vaInt16:
    if (!take(2, p))
      return false;
    value = qFromLittleEndian<qint16>(p);
    return true;
  case vaInt32:
    if (!take(4, p))
      return false;
    value = qFromLittleEndian<qint32>(p);
    return true;
  default:
    return fail();
  }
}

bool Reader::readString(QString &value) {
  uint8_t t = 0;
  const char *p = nullptr;
  if (!readU8(t))
    return false;
  uint32_t n = 0;
  switch (t) {
  case vaString: {
    uint8_t n8 = 0;
    if (!readU8(n8) || !take(n8, p))
      return false;
    value = codec::fromCp932(QByteArrayView(p, n8));
    return true;
  }
  case vaLString:
    if (!readU32(n) || !take(qsizetype(n), p))
      return false;
    value = codec::fromCp932(QByteArrayView(p, qsizetype(n)));
    return true;
  case vaUTF8String:
    if (!readU32(n) || !take(qsizetype(n), p))
      return false;
    value = QString::fromUtf8(p, qsizetype(n));
    return true;
  case vaWString: {
    // The count is in UTF-16 units: check the doubled length without overflowing.
    if (!readU32(n) || qsizetype(n) > (in_.size() - pos_) / 2 || !take(2 * qsizetype(n), p))
      return fail();
    QString s(qsizetype(n), Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(n); ++i)
      s[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
    value = s;
    return true;
  }
  default:
    return fail();
  }
}

bool Reader::readBinary(QByteArray &bytes) {
  uint8_t t = 0;
  uint32_t n = 0;
  const char *p = nullptr;
  if (!readU8(t) || t != vaBinary || !readU32(n) || !take(qsizetype(n), p))
    return fail();
  // A copy, so the result outlives the reader.
  bytes = QByteArray(p, qsizetype(n));
  return true;
}

bool Reader::skipValue(int depth) {
  ValueType t;
  // The depth limit bounds recursion on nested lists, protecting the stack.
  if (!peekValue(t) || depth > 32)
    return fail();
  QString s;
  QByteArray b;
  int32_t i = 0;
  switch (t) {
  case vaInt8:
  case vaInt16:
  case vaInt32:
    return readInteger(i);
  case vaString:
  case vaLString:
  case vaWString:
  case vaUTF8String:
    return readString(s);
  case vaBinary:
    return readBinary(b);
  case vaList:
    readListBegin();
    // Stops at the end code or on failure; in the latter case readEnd returns false.
    while (ok_ && !endOfList())
      if (!skipValue(depth + 1))
        return false;
    return readEnd();
  default:
    return fail();
  }
}

} // namespace compstream
