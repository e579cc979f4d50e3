#include "platform/codec.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace codec {

namespace {

class Iconv {
public:
  Iconv(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok())
      iconv_close(cd_);
  }
  Iconv(const Iconv &) = delete;
  Iconv &operator=(const Iconv &) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

private:
  iconv_t cd_;
};

// One converter each way per thread, opened once: opening one costs far more than converting a
// line, and the settings file is converted line by line. Each use starts from the initial state.
const Iconv &fromCp932Converter() {
  thread_local const Iconv cd("UTF-16LE", "CP932");
  if (cd.ok())
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  return cd;
}

const Iconv &toCp932Converter() {
  thread_local const Iconv cd("CP932", "UTF-16LE");
  if (cd.ok())
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  return cd;
}

// Length of the CP932 character starting with lead byte `b`: 2 for a double-byte lead, else 1.
int cp932CharLength(unsigned char b) {
  return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
}

} // namespace

QString fromCp932(QByteArrayView bytes) {
  QString result;
  if (bytes.isEmpty())
    return result;
  const Iconv &cd = fromCp932Converter();
  if (!cd.ok())
    return QString::fromLatin1(bytes.data(), bytes.size());
  result.reserve(bytes.size());
  QByteArray out(static_cast<qsizetype>(bytes.size()) * 4 + 16, Qt::Uninitialized);
  char *in = const_cast<char *>(bytes.data());
  size_t inLeft = static_cast<size_t>(bytes.size());
  while (inLeft > 0) {
    char *outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    size_t rc = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    const qsizetype produced = out.size() - static_cast<qsizetype>(outLeft);
    result.append(reinterpret_cast<const QChar *>(out.constData()), produced / 2);
    if (rc != static_cast<size_t>(-1))
      break;
    if (errno == E2BIG)
      continue;
    // EILSEQ or EINVAL (a cut-off character at the end): one replacement character for the
    // character's bytes as far as they are present, then go on after them.
    result.append(QChar(QChar::ReplacementCharacter));
    size_t skip = std::min<size_t>(cp932CharLength(static_cast<unsigned char>(*in)), inLeft);
    if (skip == 2 && static_cast<unsigned char>(in[1]) < 0x40)
      skip = 1; // a lead byte followed by a control or ASCII character: keep that character
    in += skip;
    inLeft -= skip;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

bool toCp932(QStringView text, QByteArray &out) {
  out.clear();
  if (text.isEmpty())
    return true;
  const Iconv &cd = toCp932Converter();
  if (!cd.ok())
    return false;
  out.resize(text.size() * 2 + 16);
  char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.data()));
  size_t inLeft = static_cast<size_t>(text.size()) * 2;
  char *outPtr = out.data();
  size_t outLeft = static_cast<size_t>(out.size());
  if (iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return false;
  if (iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
    return false;
  out.resize(out.size() - static_cast<qsizetype>(outLeft));
  return true;
}

bool isValidUtf8(QByteArrayView bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    unsigned lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
      len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0)
        lo = 0xA0;
      if (c == 0xED)
        hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0)
        lo = 0x90;
      if (c == 0xF4)
        hi = 0x8F;
    } else
      return false;
    if (i + len > n)
      return false;
    if (p[i + 1] < lo || p[i + 1] > hi)
      return false;
    for (int k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF)
        return false;
    i += len;
  }
  return true;
}

QString fromUtf8OrCp932(QByteArrayView bytes) {
  if (isValidUtf8(bytes))
    return QString::fromUtf8(bytes);
  return fromCp932(bytes);
}

} // namespace codec
