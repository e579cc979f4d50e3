/*
 * Splits a CSV line into fields, for text and for UTF-8 bytes with the same code. The Get and
 * Count functions are thin wrappers that walk a BasicCsvFieldScanner from the start of the line.
 * Each next() moves the scanner's position on and sets the raw view, extent and quote flags that
 * the getters then report, so they describe a field only after next() has returned true. The views
 * point into the caller's line, which must outlive the scanner.
 */
#include "csv/CsvField.h"

#include "platform/codec.h"

#include <QStringDecoder>

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

constexpr char16_t Quote = u'"';
constexpr char16_t Comma = u',';

template <typename View> qsizetype indexOfComma(View line, qsizetype from) {
  if constexpr (std::is_same_v<View, QStringView>) {
    return line.indexOf(QChar(Comma), from);
  } else {
    const void *found = std::memchr(line.data() + from, ',', size_t(line.size() - from));
    // The offset is taken from the start of the line, not from `from`, to agree with what indexOf
    // returns.
    return found ? qsizetype(static_cast<const char *>(found) - line.data()) : -1;
  }
}

template <typename View> QString toText(View raw) {
  if constexpr (std::is_same_v<View, QStringView>)
    return raw.toString();
  else
    return CsvUtf8Text(raw);
}

template <typename View> QString fieldAt(int Column, View Line) {
  if (Column > 0) {
    BasicCsvFieldScanner<View> fields(Line);
    for (int i = 1; fields.next(); ++i)
      if (i == Column)
        return fields.text();
  }
  return QStringLiteral(" ");
}

template <typename View> int countFields(View Line) {
  BasicCsvFieldScanner<View> fields(Line);
  int n = 0;
  // The limit is tested before next(), so the count stops at the largest int instead of
  // overflowing.
  while (n < std::numeric_limits<int>::max() && fields.next())
    ++n;
  return n;
}

} // namespace

template <typename View> bool BasicCsvFieldScanner<View>::next() {
  // For `a,` the first call returns a and sets this flag at the comma; the second returns an empty
  // field at offset 2, the line's end; the third returns false.
  if (pendingEmpty_) {
    pendingEmpty_ = false;
    done_ = true;
    raw_ = line_.sliced(line_.size());
    doubled_ = false;
    begin_ = end_ = line_.size();
    quoted_ = false;
    return true;
  }
  if (done_)
    return false;
  const qsizetype n = line_.size();
  doubled_ = false;
  begin_ = pos_;
  // pos_ is inside the line here: an empty line starts out done, and reaching the end sets either
  // done_ or pendingEmpty_.
  quoted_ = line_[pos_] == Quote;
  if (quoted_) {
    const qsizetype start = pos_ + 1;
    qsizetype i = start;
    qsizetype end = n; // no closing quote: the field is the rest of the line
    qsizetype resume = n;
    while (i < n) {
      if (line_[i] != Quote) {
        ++i;
        continue;
      }
      // In `"a""b"` the quotes at 2 and 3 are a pair and are stepped over together; the one at 5
      // closes the field, so raw_ is a""b and pos_ becomes 6.
      if (i + 1 < n && line_[i + 1] == Quote) {
        doubled_ = true;
        i += 2;
        continue;
      }
      end = i;
      resume = i + 1;
      break;
    }
    raw_ = line_.sliced(start, end - start);
    pos_ = resume;
  } else {
    qsizetype comma = indexOfComma(line_, pos_);
    if (comma == -1)
      comma = n;
    raw_ = line_.sliced(pos_, comma - pos_);
    pos_ = comma;
  }
  // Taken before the comma is skipped, so the extent never includes the separator.
  end_ = pos_;
  if (pos_ >= n) {
    // When neither the end nor a comma follows a closing quote, pos_ stays put and the next field
    // begins there.
    done_ = true;
  } else if (line_[pos_] == Comma) {
    ++pos_;
    if (pos_ == n)
      pendingEmpty_ = true;
  }
  return true;
}

template <typename View> QString BasicCsvFieldScanner<View>::rawText() const {
  return toText(raw_);
}

template <typename View> QString BasicCsvFieldScanner<View>::text() const {
  if (!doubled_)
    return toText(raw_);
  // The doubled quotes collapsed in the line's own units, then decoded once.
  std::conditional_t<std::is_same_v<View, QStringView>, QString, QByteArray> value;
  value.reserve(raw_.size());
  for (qsizetype i = 0; i < raw_.size(); ++i) {
    // Quotes in raw_ come only in pairs here, since an unpaired one would have closed the field;
    // the first is kept and the second skipped.
    value.append(raw_[i]);
    if (raw_[i] == Quote && i + 1 < raw_.size() && raw_[i + 1] == Quote)
      ++i;
  }
  return toText(View(value));
}

// The member templates are defined in this file, so other files can link only against these two
// views.
template class BasicCsvFieldScanner<QStringView>;
template class BasicCsvFieldScanner<QByteArrayView>;

QString CsvUtf8Text(QByteArrayView utf8) {
  // Qt's decoder drops a leading U+FEFF unless told to convert it, hence the separate path.
  if (utf8.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(utf8);
  }
  return codec::fromUtf8(utf8);
}

QString GetCsvField(int Column, QStringView Line) {
  return fieldAt(Column, Line);
}

QString GetCsvFieldUtf8(int Column, QByteArrayView Utf8Line) {
  return fieldAt(Column, Utf8Line);
}

int CountCsvFields(QStringView Line) {
  return countFields(Line);
}

int CountCsvFieldsUtf8(QByteArrayView Utf8Line) {
  return countFields(Utf8Line);
}
