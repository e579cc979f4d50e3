#include "platform/codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iconv.h>
#include <iterator>
#include <mutex>
#include <vector>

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

// One converter per thread, opened once: opening one costs far more than converting a line, and
// the settings file is converted line by line. Each use starts from the initial state.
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

constexpr char16_t NoCharacter = 0xFFFF; // a noncharacter: no CP932 code maps to it

int leadRow(unsigned char b) {
  return b <= 0x9F ? b - 0x81 : b - 0xE0 + (0x9F - 0x81 + 1);
}

// Converts `in` (whole characters of `width` bytes each) through `cd` into `out`, one character
// for each; a character iconv refuses becomes NoCharacter. All in as few calls as the refused
// characters allow: a call costs far more than a character.
void learn(const Iconv &cd, const QByteArray &in, int width, char16_t *out) {
  const qsizetype count = in.size() / width;
  for (qsizetype done = 0; done < count;) {
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    char *from = const_cast<char *>(in.constData()) + done * width;
    size_t fromLeft = size_t((count - done) * width);
    char *to = reinterpret_cast<char *>(out + done);
    size_t toLeft = size_t(count - done) * sizeof(char16_t);
    const bool refused = iconv(cd.get(), &from, &fromLeft, &to, &toLeft) == size_t(-1);
    const qsizetype read = (from - in.constData()) / width - done;
    const qsizetype written = (to - reinterpret_cast<char *>(out + done)) / 2;
    if (written != read) { // not one unit per character after all: one character at a time
      for (qsizetype i = done; i < count; ++i)
        learn(cd, in.mid(i * width, width), width, out + i);
      return;
    }
    done += read;
    if (refused) {
      out[done++] = NoCharacter;
    }
  }
}

// The code page as tables, learnt from iconv's own CP932 converter: the character of every
// single byte that is no lead byte, and of every pair of a lead byte and a byte after it.
// Decoding by the tables costs a look-up per character, against tens of instructions per byte
// through iconv; a file of tens of megabytes is decoded that much faster. The pairs of a lead
// byte are learnt when a text first holds that lead byte: a settings file or an address list
// uses a few of the 60, and learning all of them would cost the program's start more than
// reading its settings.
class Cp932Table {
public:
  Cp932Table() : cd_("UTF-16LE", "CP932") {
    std::fill(std::begin(single), std::end(single), NoCharacter);
    ok = cd_.ok();
    if (!ok)
      return;
    QByteArray singles;
    for (int b = 0; b < 256; ++b)
      if (cp932CharLength(static_cast<unsigned char>(b)) == 1)
        singles.append(char(b));
    char16_t learnt[256];
    learn(cd_, singles, 1, learnt);
    for (qsizetype i = 0; i < singles.size(); ++i)
      single[static_cast<unsigned char>(singles[i])] = learnt[i];
  }

  // The characters of lead byte `lead` followed by each byte (NoCharacter where none).
  const char16_t *row(unsigned char lead) const {
    const int r = leadRow(lead);
    if (!learnt_[r].load(std::memory_order_acquire))
      learnRow(r, lead);
    return pair_[r];
  }

  char16_t single[256];
  bool ok = false;

private:
  void learnRow(int r, unsigned char lead) const {
    const std::lock_guard<std::mutex> hold(learning_);
    if (learnt_[r].load(std::memory_order_relaxed))
      return;
    std::fill(std::begin(pair_[r]), std::end(pair_[r]), NoCharacter);
    // Only bytes from 0x40 on follow a lead byte; below that a lead byte stands alone.
    QByteArray pairs;
    for (int trail = 0x40; trail < 256; ++trail)
      pairs.append(char(lead)).append(char(trail));
    learn(cd_, pairs, 2, &pair_[r][0x40]);
    learnt_[r].store(true, std::memory_order_release);
  }

  const Iconv cd_; // used under learning_ only
  mutable std::mutex learning_;
  mutable char16_t pair_[60][256];
  mutable std::atomic<bool> learnt_[60] = {};
};

const Cp932Table &cp932Table() {
  static const Cp932Table *const table = new Cp932Table;
  return *table;
}

// Decodes `bytes` by the tables, handing each UTF-16 unit to `put`. Bytes that do not form a
// character become U+FFFD: a lead byte with the byte after it, unless that byte is below 0x40
// (a control or ASCII character, kept); a lead byte cut off at the end alone.
template <typename Put> void decodeCp932(const Cp932Table &t, QByteArrayView bytes, Put &&put) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned char b = p[i];
    if (cp932CharLength(b) == 1) {
      const char16_t u = t.single[b];
      put(u == NoCharacter ? char16_t(QChar::ReplacementCharacter) : u);
      ++i;
      continue;
    }
    if (i + 1 == n) {
      put(char16_t(QChar::ReplacementCharacter));
      break;
    }
    const unsigned char trail = p[i + 1];
    const char16_t u = t.row(b)[trail];
    if (u != NoCharacter) {
      put(u);
      i += 2;
    } else {
      put(char16_t(QChar::ReplacementCharacter));
      i += trail < 0x40 ? 1 : 2;
    }
  }
}

} // namespace

QString fromCp932(QByteArrayView bytes) {
  if (bytes.isEmpty())
    return QString();
  const Cp932Table &t = cp932Table();
  if (!t.ok)
    return QString::fromLatin1(bytes.data(), bytes.size());
  QString result(bytes.size(), Qt::Uninitialized); // never more units than bytes
  char16_t *out = reinterpret_cast<char16_t *>(result.data());
  qsizetype n = 0;
  decodeCp932(t, bytes, [&](char16_t u) { out[n++] = u; });
  result.truncate(n);
  return result;
}

void cp932ToUtf8(QByteArrayView bytes, QByteArray &out) {
  const Cp932Table &t = cp932Table();
  if (!t.ok) {
    out = fromCp932(bytes).toUtf8();
    return;
  }
  out.resize(bytes.size() * 3); // a byte gives at most one BMP character: at most three bytes
  auto *o = reinterpret_cast<unsigned char *>(out.data());
  qsizetype n = 0;
  decodeCp932(t, bytes, [&](char16_t u) {
    if (u < 0x80) {
      o[n++] = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      o[n++] = static_cast<unsigned char>(0xC0 | (u >> 6));
      o[n++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    } else {
      o[n++] = static_cast<unsigned char>(0xE0 | (u >> 12));
      o[n++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      o[n++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  });
  out.resize(n);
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

QString fromUtf8(QByteArrayView bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype size = bytes.size();
  // QString::fromUtf8 drops a leading byte-order mark; it decides that case and every other.
  if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
    return QString::fromUtf8(bytes);
  QString result(size, Qt::Uninitialized); // never more units than bytes
  auto *o = reinterpret_cast<char16_t *>(result.data());
  qsizetype n = 0;
  const auto continues = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  for (qsizetype i = 0; i < size;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      o[n++] = c;
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF && i + 1 < size && continues(p[i + 1])) {
      o[n++] = char16_t((c & 0x1F) << 6 | (p[i + 1] & 0x3F));
      i += 2;
    } else if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && i + 2 < size &&
               continues(p[i + 1]) && continues(p[i + 2])) {
      o[n++] = char16_t((c & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F));
      i += 3;
    } else {
      return QString::fromUtf8(bytes); // four-byte forms, checked ranges, malformed bytes
    }
  }
  result.truncate(n);
  return result;
}

qsizetype replacementCount(QByteArrayView utf8) {
  qsizetype count = 0;
  for (const char *at = utf8.data(), *end = at + utf8.size();
       at != end &&
       (at = static_cast<const char *>(std::memchr(at, '\xEF', size_t(end - at)))) != nullptr;) {
    if (end - at >= 3 && at[1] == '\xBF' && at[2] == '\xBD') {
      ++count;
      at += 3;
    } else {
      ++at;
    }
  }
  return count;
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
