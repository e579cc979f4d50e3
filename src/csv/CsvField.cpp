#include "csv/CsvField.h"

#include <limits>

namespace {
constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Comma = QLatin1Char(',');
} // namespace

bool CsvFieldScanner::next() {
  if (pendingEmpty_) {
    pendingEmpty_ = false;
    done_ = true;
    raw_ = line_.sliced(line_.size());
    doubled_ = false;
    return true;
  }
  if (done_)
    return false;
  const qsizetype n = line_.size();
  doubled_ = false;
  if (line_[pos_] == Quote) {
    const qsizetype start = pos_ + 1;
    qsizetype i = start;
    qsizetype end = n; // no closing quote: the field is the rest of the line
    qsizetype resume = n;
    while (i < n) {
      if (line_[i] != Quote) {
        ++i;
        continue;
      }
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
    qsizetype comma = line_.indexOf(Comma, pos_);
    if (comma == -1)
      comma = n;
    raw_ = line_.sliced(pos_, comma - pos_);
    pos_ = comma;
  }
  if (pos_ >= n) {
    done_ = true;
  } else if (line_[pos_] == Comma) {
    ++pos_;
    if (pos_ == n)
      pendingEmpty_ = true;
  }
  return true;
}

QString CsvFieldScanner::text() const {
  if (!doubled_)
    return raw_.toString();
  QString value;
  value.reserve(raw_.size());
  for (qsizetype i = 0; i < raw_.size(); ++i) {
    value.append(raw_[i]);
    if (raw_[i] == Quote && i + 1 < raw_.size() && raw_[i + 1] == Quote)
      ++i;
  }
  return value;
}

QString GetCsvField(int Column, QStringView Line) {
  if (Column > 0) {
    CsvFieldScanner fields(Line);
    for (int i = 1; fields.next(); ++i)
      if (i == Column)
        return fields.text();
  }
  return QStringLiteral(" ");
}

int CountCsvFields(QStringView Line) {
  CsvFieldScanner fields(Line);
  int n = 0;
  while (n < std::numeric_limits<int>::max() && fields.next())
    ++n;
  return n;
}
