// The postal-code table and its check on random input.
//
// Byte 0 even: the rest is a code field and an address (UTF-8, split at the first tab), checked
// against the shipped table. The verdict must agree with the code's normalising and the table's
// look-up, the table text must begin with the code, a missing address can be no mismatch, and a
// proposal is another code of the table, for a wrong or unknown code only.
// Folding an address twice gives what folding it once gives.
//
// Byte 0 odd: bytes 1-4 an offset into the shipped table file, the rest written over the file
// there (the file cut where it ends when byte 0 & 2). A file the reader takes must then answer
// every look-up within its bytes (AddressSanitizer watches the reads).
#include "platform/datafiles.h"
#include "postal/PostalCode.h"
#include "postal/addressfold.h"
#include "postal/tablefile.h"

#include <QCoreApplication>
#include <QFile>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

namespace {

const postal::Table *table;
QByteArray shipped;

void checkField(const QString &field, const QString &address) {
  const postal::Result r = (postal::check)(*table, field, address);
  const QString code = postal::normalizeCode(field);
  check((r.verdict == postal::Verdict::BadFormat) == code.isEmpty());
  if (code.isEmpty())
    return;
  const auto places = table->find(code);
  if (places.empty())
    check(r.verdict == postal::Verdict::NotFound || r.verdict == postal::Verdict::Ok);
  else
    check(r.verdict != postal::Verdict::NotFound);
  check(places.empty() == r.tableText.isEmpty());
  // A proposal is a code of the table, and only a wrong or unknown code has one.
  for (const QString &p : r.proposals)
    check(!table->find(p).empty() && p != code);
  if (r.verdict == postal::Verdict::Ok || r.verdict == postal::Verdict::BadFormat)
    check(r.proposals.empty());
  if (!places.empty())
    check(r.tableText.startsWith(code.first(3) + u'-' + code.mid(3) + u' '));
  const QString folded = postal::foldAddress(address);
  if (folded.isEmpty())
    check(r.verdict != postal::Verdict::Mismatch);
  check(postal::foldAddress(folded) == folded);
}

// Reads every character of `s`, for AddressSanitizer to see.
void touch(QStringView s) {
  volatile char16_t sink = 0;
  for (const QChar c : s)
    sink = sink ^ c.unicode();
}

void readDamaged(const uint8_t *data, size_t size) {
  if (size < 5)
    return;
  QByteArray bytes = shipped;
  const quint32 at =
      (data[1] | data[2] << 8 | data[3] << 16 | quint32(data[4]) << 24) % quint32(bytes.size());
  const QByteArray patch(reinterpret_cast<const char *>(data + 5), qsizetype(size - 5));
  bytes.replace(at, std::min(patch.size(), bytes.size() - at), patch);
  if (data[0] & 2)
    bytes.truncate(at + patch.size());
  postal::TableFile file;
  if (!file.open(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), nullptr))
    return;
  for (int i = 0; i < file.prefectureCount(); ++i)
    touch(file.prefecture(i));
  for (int i = 0; i < file.cityCount(); ++i)
    touch(file.city(i).name);
  touch(file.source());
  std::vector<postal::TableFile::PlaceRef> places;
  for (quint32 code = 0; code < 10'000'000; code += 997)
    file.places(code, places);
  for (const auto &p : places) {
    check(p.city < file.cityCount());
    touch(file.string(p.town));
  }
  for (const quint32 e : file.specialEntries()) {
    check(e < quint32(file.entryCount()));
    if (file.kind(e) == postal::TableFile::Kind::Floor) {
      const postal::TableFile::Floor f = file.floor(e);
      touch(f.building);
      touch(f.whole);
      touch(f.town);
    } else if (file.kind(e) == postal::TableFile::Kind::Business) {
      touch(file.business(e).number);
      touch(file.business(e).name);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  static QCoreApplication app(*argc, *argv);
  QString error;
  table = postal::Table::shared(&error);
  QFile file(datafiles::path(QStringLiteral("postalcodes.bin")));
  if (!table || !file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::abort();
  }
  shipped = file.readAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1)
    return 0;
  if (data[0] & 1) {
    readDamaged(data, size);
    return 0;
  }
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
  const qsizetype tab = text.indexOf(u'\t');
  checkField(text.left(tab), tab < 0 ? QString() : text.mid(tab + 1));
  return 0;
}
