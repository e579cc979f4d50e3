#include "postal/PostalCode.h"

#include "platform/datafiles.h"
#include "platform/regularfile.h"
#include "postal/tabledata.h"

#include <QStringList>

#include <unistd.h>

namespace postal {

namespace {

const QString FileName = QStringLiteral("postalcodes.bin");
// The table is some 2 MB; a file far beyond that is no table (a link to /dev/zero reports no
// size and would be read without end).
constexpr qint64 MaxTableBytes = 256 << 20;

// The 7-digit code as a number; -1 when `code` is not 7 ASCII digits.
qint64 codeNumber(QStringView code) {
  if (code.size() != 7)
    return -1;
  qint64 n = 0;
  for (const QChar c : code) {
    if (c < u'0' || c > u'9')
      return -1;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

// A code of 7 digits as people write it, "100-0005"; any other as it is.
QString shownCode(QStringView code) {
  if (code.size() != 7)
    return code.toString();
  QString text;
  return text.append(code.first(3)).append(u'-').append(code.mid(3));
}

// An entry's 丁目 as Place::chome writes them.
QString chomeText(const TableFile::Chome &c) {
  using Note = TableFile::Chome::Note;
  if (c.note == Note::None)
    return {};
  if (c.note == Note::Unreadable)
    return QStringLiteral("?");
  if (c.every())
    return QStringLiteral("*");
  QStringList parts;
  for (const quint32 r : c.ranges) {
    const quint32 first = r >> 16, last = r & 0xffff;
    parts << (first == last ? QString::number(first)
                            : QString::number(first) + u'-' + QString::number(last));
  }
  return parts.join(u',');
}

} // namespace

Table::Table(Data *data) : d(data) {}

Table::~Table() {
  delete d;
}

std::unique_ptr<const Table> Table::open(const QString &path, QString *error) {
  auto data = std::make_unique<Data>();
  const auto fail = [&](const QString &reason) {
    if (error)
      *error = path + QStringLiteral(": ") + reason;
    return nullptr;
  };
  // Only a regular file, opened without waiting: a pipe with no writer would hold the program.
  QString why;
  qint64 size = 0;
  const int fd = regularfile::open(path, MaxTableBytes, size, &why);
  if (fd < 0) {
    if (error)
      *error = why;
    return nullptr;
  }
  if (!data->file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return fail(data->file.errorString());
  }
  // Mapped, the file costs no copy and its pages are shared with every other process that runs
  // the program; a file system that cannot map gets one read of the whole file.
  const uchar *bytes = size > 0 ? data->file.map(0, size) : nullptr;
  if (!bytes) {
    data->bytes = data->file.readAll();
    if (data->bytes.size() != size)
      return fail(data->file.errorString());
    bytes = reinterpret_cast<const uchar *>(data->bytes.constData());
    data->file.close();
  }
  QString reason;
  if (!data->table.open(bytes, size, &reason))
    return fail(reason);
  data->names.emplace(data->table);
  data->towns.emplace(data->table);
  return std::unique_ptr<const Table>(new Table(data.release()));
}

QString Table::sharedPath() {
  return datafiles::path(FileName);
}

const Table *Table::shared(QString *error) {
  // Loaded on the first call (the program starts without it); a file that cannot be read is
  // tried once, and its reason given to every caller.
  struct Loaded {
    std::unique_ptr<const Table> table;
    QString error;
  };
  static const Loaded loaded = [] {
    Loaded l;
    const QString path = datafiles::path(FileName);
    if (path.isEmpty())
      l.error = FileName + QStringLiteral(": the program's data folder is missing");
    else
      l.table = open(path, &l.error);
    return l;
  }();
  if (!loaded.table && error)
    *error = loaded.error;
  return loaded.table.get();
}

QString Table::source() const {
  return d->table.source().toString();
}

std::vector<Place> Table::find(QStringView code) const {
  std::vector<Place> places;
  const qint64 n = codeNumber(code);
  if (n < 0)
    return places;
  std::vector<TableFile::PlaceRef> refs;
  d->table.places(quint32(n), refs);
  for (const TableFile::PlaceRef &r : refs)
    places.push_back(placeOf(d->table, r));
  return places;
}

bool Table::isBusinessCode(QStringView code) const {
  const qint64 n = codeNumber(code);
  if (n < 0)
    return false;
  std::vector<TableFile::PlaceRef> refs;
  d->table.places(quint32(n), refs);
  return !refs.empty() && d->table.kind(refs.front().entry) == TableFile::Kind::Business;
}

Place placeOf(const TableFile &file, const TableFile::PlaceRef &r) {
  const TableFile::City c = file.city(r.city);
  Place p{file.prefecture(c.prefecture).toString(),
          c.name.toString(),
          file.string(r.town).toString(),
          {},
          {},
          chomeText(file.chome(r.entry))};
  if (file.kind(r.entry) == TableFile::Kind::Business) {
    const TableFile::Business b = file.business(r.entry);
    p.number = b.number.toString();
    p.business = b.name.toString();
  }
  return p;
}

QString tableText(QStringView code, const Place &place) {
  QString text = shownCode(code);
  text.append(u' ').append(place.prefecture).append(place.city).append(place.town);
  text.append(place.number);
  if (!place.business.isEmpty())
    text.append(u' ').append(place.business);
  return text;
}

QString proposalText(const std::vector<QString> &codes) {
  if (codes.empty())
    return {};
  QStringList shown;
  for (const QString &c : codes)
    shown << shownCode(c);
  return QStringLiteral("正しい郵便番号の候補: ") + shown.join(u'、');
}

} // namespace postal
