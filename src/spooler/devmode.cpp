/*
 * Maps paper and tray keywords to device-mode codes through fixed tables, and builds, checks and
 * edits the device-mode block as raw bytes. The block's typed accessors all end in the
 * bounds-checked 16- and 32-bit helpers here, which convert to and from little-endian. The
 * driver's bytes are reached only after the stored sizes are found to agree with the real length.
 */
#include "spooler/devmode.h"

#include <QtEndian>

#include <cstdlib>

namespace devmode {

const QList<StandardPaper> &standardPapers() {
  // Built once and never changed, so pointers handed out by the lookups stay valid. Numbers are
  // not in ascending order (82 stands before 74), so a lookup has to scan.
  static const QList<StandardPaper> papers = {
      {1, "Letter", "レター", 2159, 2794},
      {3, "Tabloid", "タブロイド", 2794, 4318},
      {5, "Legal", "リーガル", 2159, 3556},
      {6, "Statement", "ステートメント", 1397, 2159},
      {7, "Executive", "エグゼクティブ", 1842, 2667},
      {8, "A3", "A3", 2970, 4200},
      {9, "A4", "A4", 2100, 2970},
      {11, "A5", "A5", 1480, 2100},
      {12, "B4", "B4 (JIS)", 2570, 3640},
      {13, "B5", "B5 (JIS)", 1820, 2570},
      {14, "Folio", "フォリオ", 2159, 3302},
      {20, "Env10", "封筒 #10", 1048, 2413},
      {27, "EnvDL", "封筒 DL", 1100, 2200},
      {28, "EnvC5", "封筒 C5", 1620, 2290},
      {30, "EnvC4", "封筒 C4", 2290, 3240},
      {31, "EnvC6", "封筒 C6", 1140, 1620},
      {34, "EnvISOB5", "封筒 B5", 1760, 2500},
      {37, "EnvMonarch", "封筒 Monarch", 984, 1905},
      {43, "Postcard", "はがき", 1000, 1480},
      {66, "A2", "A2", 4200, 5940},
      {69, "DoublePostcard", "往復はがき（横）", 2000, 1480},
      {70, "A6", "A6", 1050, 1480},
      {71, "EnvKaku2", "角形 2 号", 2400, 3320},
      {73, "EnvChou3", "長形 3 号", 1200, 2350},
      {82, "DoublePostcardRotated", "往復はがき", 1480, 2000},
      {74, "EnvChou4", "長形 4 号", 900, 2050},
      {88, "B6", "B6 (JIS)", 1280, 1820},
  };
  return papers;
}

const StandardPaper *findStandardPaper(const QString &keyword, int width, int height) {
  // The keyword is tried against the whole table first, so a known keyword wins even when the
  // given size disagrees with it.
  for (const StandardPaper &p : standardPapers())
    if (keyword.compare(QLatin1String(p.keyword), Qt::CaseInsensitive) == 0)
      return &p;
  if (width <= 0 || height <= 0)
    return nullptr;
  // Width and height are compared without swapping: 1005 x 1475 finds Postcard (1000 x 1480), 1475
  // x 1005 finds nothing.
  for (const StandardPaper &p : standardPapers())
    if (std::abs(p.width - width) <= 10 && std::abs(p.height - height) <= 10)
      return &p;
  return nullptr;
}

const StandardPaper *standardPaperByNumber(int number) {
  for (const StandardPaper &p : standardPapers())
    if (p.number == number)
      return &p;
  return nullptr;
}

// The whole keyword must match, ignoring case: "Tray-1" gives 1, "tray3" gives 0.
int standardBinNumber(const QString &keyword) {
  static const struct {
    const char *keyword;
    int number;
  } bins[] = {
      {"auto", DMBIN_AUTO},
      {"autoselect", DMBIN_AUTO},
      {"default", DMBIN_AUTO},
      {"upper", DMBIN_UPPER},
      {"top", DMBIN_UPPER},
      {"main", DMBIN_UPPER},
      {"tray1", DMBIN_UPPER},
      {"tray-1", DMBIN_UPPER},
      {"lower", DMBIN_LOWER},
      {"bottom", DMBIN_LOWER},
      {"tray2", DMBIN_LOWER},
      {"tray-2", DMBIN_LOWER},
      {"middle", DMBIN_MIDDLE},
      {"manual", DMBIN_MANUAL},
      {"manualfeed", DMBIN_MANUAL},
      {"envelope", DMBIN_ENVELOPE},
      {"tractor", DMBIN_TRACTOR},
      {"largecapacity", DMBIN_LARGECAPACITY},
      {"large-capacity", DMBIN_LARGECAPACITY},
      {"cassette", DMBIN_CASSETTE},
  };
  for (const auto &b : bins)
    if (keyword.compare(QLatin1String(b.keyword), Qt::CaseInsensitive) == 0)
      return b.number;
  return 0;
}

Block Block::make(const QString &deviceName, int driverExtra) {
  // The bytes must exist before the setters run, since writes outside the block are dropped.
  Block b(QByteArray(PublicSize + driverExtra, '\0'));
  b.setDeviceName(deviceName);
  b.setU16(64, SpecVersion);
  b.setU16(68, PublicSize);
  b.setU16(70, driverExtra);
  return b;
}

bool Block::isWellFormed() const {
  // With dmSize 220 and 100 driver bytes the block must be exactly 320 bytes long.
  return bytes_.size() >= PublicSize && size() >= PublicSize &&
         size() + driverExtra() == bytes_.size();
}

QByteArray Block::driverData() const {
  if (!isWellFormed())
    return {};
  // Starts at the stored dmSize, which may be larger than PublicSize.
  return bytes_.mid(size(), driverExtra());
}

void Block::setDriverData(const QByteArray &data) {
  if (!isWellFormed())
    return;
  // Cutting first keeps the padding count from going negative; the replacement has the old length,
  // so the block stays well formed. With 8 driver bytes, 3 given bytes gain 5 zeros and 12 lose 4.
  QByteArray d = data.left(driverExtra());
  d.append(QByteArray(driverExtra() - d.size(), '\0'));
  bytes_.replace(size(), driverExtra(), d);
}

int Block::u16(int off) const {
  if (off < 0 || off + 2 > bytes_.size())
    return 0;
  return qFromLittleEndian<quint16>(bytes_.constData() + off);
}

uint32_t Block::u32(int off) const {
  if (off < 0 || off + 4 > bytes_.size())
    return 0;
  return qFromLittleEndian<quint32>(bytes_.constData() + off);
}

void Block::setU16(int off, int v) {
  if (off < 0 || off + 2 > bytes_.size())
    return;
  // Keeps the low 16 bits, so -1 is stored as 0xFFFF and the signed getters give -1 again.
  qToLittleEndian<quint16>(static_cast<quint16>(v), bytes_.data() + off);
}

void Block::setU32(int off, uint32_t v) {
  if (off < 0 || off + 4 > bytes_.size())
    return;
  qToLittleEndian<quint32>(v, bytes_.data() + off);
}

// Ends at the first NUL or after `chars` units; a block that stops short reads as 0 and ends the
// text too.
QString Block::wideText(int off, int chars) const {
  QString s;
  for (int i = 0; i < chars; ++i) {
    const int u = u16(off + 2 * i);
    if (u == 0)
      break;
    s.append(QChar(static_cast<char16_t>(u)));
  }
  return s;
}

void Block::setWideText(int off, int chars, const QString &s) {
  const QString cut = s.left(chars - 1);
  // Zeros fill the rest of the field, so no tail of a longer earlier name remains.
  for (int i = 0; i < chars; ++i)
    setU16(off + 2 * i, i < cut.size() ? cut.at(i).unicode() : 0);
}

} // namespace devmode
