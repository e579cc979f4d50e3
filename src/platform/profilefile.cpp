#include "platform/profilefile.h"

#include "platform/codec.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"

#include <QFile>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {
// A settings file is a few kilobytes; anything near this is not one.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

QString ProfileFile::decode(const QByteArray &bytes) const {
  return utf8_ ? QString::fromUtf8(bytes) : codec::fromCp932(bytes);
}

QByteArray ProfileFile::encode(const QString &text) {
  if (utf8_)
    return text.toUtf8();
  QByteArray out;
  if (codec::toCp932(text, out))
    return out;
  // No CP932 form: the whole file moves to UTF-8 so that nothing is lost.
  for (Line &line : lines_)
    line.raw = codec::fromCp932(line.raw).toUtf8();
  utf8_ = true;
  return text.toUtf8();
}

ProfileFile::Line ProfileFile::parseLine(const QByteArray &raw) const {
  Line line;
  line.raw = raw;
  const QString text = decode(raw).trimmed();
  if (text.startsWith(u'[')) {
    const qsizetype close = text.indexOf(u']');
    if (close > 0) {
      line.isSection = true;
      line.section = text.mid(1, close - 1).trimmed();
    }
    line.unreadable = !line.isSection;
    return line;
  }
  const qsizetype eq = text.indexOf(u'=');
  if (eq > 0) {
    line.key = text.left(eq).trimmed();
    line.value = text.mid(eq + 1).trimmed();
  }
  line.unreadable = line.key.isEmpty() && !text.isEmpty() && !text.startsWith(u';');
  return line;
}

bool ProfileFile::load() {
  lines_.clear();
  lastSectionLine_ = -1;
  error_.clear();
  utf8_ = false;
  nulBytes_ = 0;
  QByteArray data;
  switch (regularfile::read(path_, MaxFileSize, data, &error_)) {
  case regularfile::Result::Missing:
    return true;
  case regularfile::Result::Failed:
    return false;
  case regularfile::Result::Read:
    break;
  }
  // Pure ASCII is the same in both; only a file with UTF-8 sequences is taken as UTF-8.
  bool ascii = true;
  for (char c : data)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  utf8_ = !ascii && codec::isValidUtf8(data);
  nulBytes_ = data.count('\0');
  // Lines end in CR LF, LF, or a lone CR (as an old Macintosh editor leaves them); neither byte
  // is part of a CP932 character.
  qsizetype start = 0;
  while (start < data.size()) {
    qsizetype end = start;
    while (end < data.size() && data[end] != '\n' && data[end] != '\r')
      ++end;
    lines_.append(parseLine(data.mid(start, end - start)));
    start = end + (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
  }
  return true;
}

bool ProfileFile::save() {
  error_.clear();
  QByteArray data;
  for (const Line &line : lines_) {
    data += line.raw;
    data += "\r\n";
  }
  return safefile::write(path_, data, &error_);
}

QList<int> ProfileFile::unreadableLines() const {
  QList<int> numbers;
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].unreadable)
      numbers << i + 1;
  return numbers;
}

int ProfileFile::findSection(const QString &section) const {
  // The settings are read section by section, key after key: the section found last is mostly
  // the one asked for again.
  if (lastSectionLine_ >= 0 && lastSection_.compare(section, Qt::CaseInsensitive) == 0)
    return lastSectionLine_;
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && lines_[i].section.compare(section, Qt::CaseInsensitive) == 0) {
      lastSection_ = section;
      lastSectionLine_ = i;
      return i;
    }
  return -1;
}

int ProfileFile::findKey(int sectionLine, const QString &key) const {
  for (int i = sectionLine + 1; i < lines_.size() && !lines_[i].isSection; ++i)
    if (!lines_[i].key.isEmpty() && lines_[i].key.compare(key, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

bool ProfileFile::hasSection(const QString &section) const { return findSection(section) >= 0; }

bool ProfileFile::hasKey(const QString &section, const QString &key) const {
  const int s = findSection(section);
  return s >= 0 && findKey(s, key) >= 0;
}

QString ProfileFile::readString(const QString &section, const QString &key,
                                const QString &def) const {
  const int s = findSection(section);
  const int k = s < 0 ? -1 : findKey(s, key);
  return k < 0 ? def : lines_[k].value;
}

bool ProfileFile::parseInteger(const QString &text, int &value) {
  QString t = text.trimmed();
  bool neg = false;
  if (t.startsWith(u'-') || t.startsWith(u'+')) {
    neg = t.startsWith(u'-');
    t.remove(0, 1);
  }
  int base = 10;
  if (t.startsWith(u'$')) {
    base = 16;
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    t.remove(0, 2);
  }
  if (t.isEmpty())
    return false;
  for (QChar c : t) // toLongLong would take blanks and signs inside
    if (!(c.isDigit() && c.unicode() < 0x80) && !(base == 16 && isxdigit(c.toLatin1())))
      return false;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok, base);
  if (!ok)
    return false;
  const qlonglong s = neg ? -v : v;
  if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(s);
  return true;
}

int ProfileFile::readInteger(const QString &section, const QString &key, int def) const {
  int v = def;
  return parseInteger(readString(section, key, QString()), v) ? v : def;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

bool ProfileFile::parseFloat(const QString &text, double &value) {
  const QString t = text.trimmed();
  if (t.isEmpty())
    return false;
  // The file's own rule, not the reader's locale: the decimal separator is the point of the
  // Japanese system the file is kept for, so that a file reads the same on every machine. A
  // comma standing alone where the point would be is what a writer under a comma locale left,
  // and means the same; nothing else (no thousands separators) is a number.
  QString plain = t;
  if (!plain.contains(u'.') && plain.count(u',') == 1)
    plain.replace(u',', u'.');
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = c.toDouble(plain, &ok);
  if (!ok || !std::isfinite(v))
    return false;
  value = v;
  return true;
}

double ProfileFile::readFloat(const QString &section, const QString &key, double def) const {
  double v = def;
  return parseFloat(readString(section, key, QString()), v) ? v : def;
}

QString ProfileFile::formatFloat(double value) {
  // Fifteen digits, as the Windows program writes, when they give the value back; otherwise the
  // shortest text that does (up to 17 digits), so that a value never changes by being stored.
  // 15 digits would, for one, round the largest double up beyond the range and read back as 0.
  QString text = QString::number(value, 'g', 15);
  bool ok = false;
  if (text.toDouble(&ok) != value || !ok)
    text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  const qsizetype e = text.indexOf(u'e');
  if (e >= 0) { // "1e+20" -> "1E20", "1e-05" -> "1E-5"
    QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    text = mantissa + u'E' + QString::number(exponent);
  }
  return text; // always with a point, whatever the writer's locale (see parseFloat)
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value) {
  const QByteArray raw = encode(key + u'=' + value);
  Line line;
  line.raw = raw;
  line.key = key;
  line.value = value.trimmed();
  int s = findSection(section);
  // A line added below moves the sections after it.
  lastSectionLine_ = -1;
  if (s < 0) {
    Line head;
    head.raw = encode(u'[' + section + u']');
    head.isSection = true;
    head.section = section;
    lines_.append(head);
    lines_.append(line);
    return;
  }
  const int k = findKey(s, key);
  if (k >= 0) {
    line.key = lines_[k].key;
    lines_[k] = line;
    return;
  }
  int last = s; // after the last value line of the section, before blank lines that follow it
  for (int i = s + 1; i < lines_.size() && !lines_[i].isSection; ++i)
    if (!lines_[i].raw.trimmed().isEmpty())
      last = i;
  lines_.insert(last + 1, line);
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value) {
  writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value) {
  writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::writeFloat(const QString &section, const QString &key, double value) {
  writeString(section, key, formatFloat(value));
}
