#pragma once
// The device-mode block: the public DEVMODEW layout (220 bytes, little-endian, field offsets as
// published) followed by dmDriverExtra bytes that belong to the driver. Stored files carry the
// whole block, so the layout is kept byte for byte; the block is handled as bytes and read or
// written through the accessors below, never cast to a struct.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace devmode {

inline constexpr int PublicSize = 220; // dmSize of the public part (DM_SPECVERSION 0x0401)
inline constexpr int SpecVersion = 0x0401;
inline constexpr int FormNameChars = 32; // dmFormName, including the terminating NUL

// dmFields flags.
inline constexpr uint32_t DM_ORIENTATION = 0x00000001;
inline constexpr uint32_t DM_PAPERSIZE = 0x00000002;
inline constexpr uint32_t DM_PAPERLENGTH = 0x00000004;
inline constexpr uint32_t DM_PAPERWIDTH = 0x00000008;
inline constexpr uint32_t DM_SCALE = 0x00000010;
inline constexpr uint32_t DM_COPIES = 0x00000100;
inline constexpr uint32_t DM_DEFAULTSOURCE = 0x00000200;
inline constexpr uint32_t DM_PRINTQUALITY = 0x00000400;
inline constexpr uint32_t DM_COLOR = 0x00000800;
inline constexpr uint32_t DM_DUPLEX = 0x00001000;
inline constexpr uint32_t DM_YRESOLUTION = 0x00002000;
inline constexpr uint32_t DM_COLLATE = 0x00008000;
inline constexpr uint32_t DM_FORMNAME = 0x00010000;

inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;
inline constexpr int DMCOLOR_MONOCHROME = 1;
inline constexpr int DMCOLOR_COLOR = 2;
inline constexpr int DMDUP_SIMPLEX = 1;
inline constexpr int DMDUP_VERTICAL = 2;
inline constexpr int DMDUP_HORIZONTAL = 3;

// Paper and tray codes: the standard ones for known sizes and trays, 256 and up for the rest.
inline constexpr int DMPAPER_LETTER = 1;
inline constexpr int DMPAPER_A4 = 9;
inline constexpr int DMPAPER_USER = 256;
inline constexpr int DMBIN_UPPER = 1;
inline constexpr int DMBIN_LOWER = 2;
inline constexpr int DMBIN_MIDDLE = 3;
inline constexpr int DMBIN_MANUAL = 4;
inline constexpr int DMBIN_ENVELOPE = 5;
inline constexpr int DMBIN_AUTO = 7;
inline constexpr int DMBIN_TRACTOR = 8;
inline constexpr int DMBIN_LARGECAPACITY = 11;
inline constexpr int DMBIN_CASSETTE = 14;
inline constexpr int DMBIN_USER = 256;

// A standard paper size: its DMPAPER code, the PPD/PWG keyword, a display name, and the portrait
// size in tenths of a millimetre.
struct StandardPaper {
  int number;
  const char *keyword;
  const char *name;
  int width;
  int height;
};
const QList<StandardPaper> &standardPapers();
// The standard size whose keyword equals `keyword` (case-insensitive), or whose size is within
// 1 mm of width x height when the keyword is unknown; nullptr if none.
const StandardPaper *findStandardPaper(const QString &keyword, int width = 0, int height = 0);
const StandardPaper *standardPaperByNumber(int number);

// The DMBIN code for a tray keyword (PPD InputSlot / IPP media-source), or 0 if not standard.
int standardBinNumber(const QString &keyword);

// Read and write access to a block held as bytes. Reads outside the block give 0 and writes
// outside it are dropped, so a short block never reads past its end.
class Block {
public:
  Block() = default;
  explicit Block(QByteArray bytes) : bytes_(std::move(bytes)) {}

  // A fresh block: public part with dmSize, dmSpecVersion and the device name filled, followed
  // by `driverExtra` zero bytes.
  static Block make(const QString &deviceName, int driverExtra);

  QByteArray &bytes() { return bytes_; }
  const QByteArray &bytes() const { return bytes_; }
  // The public part is complete and dmSize + dmDriverExtra equals the block's length.
  bool isWellFormed() const;

  QString deviceName() const { return wideText(0, FormNameChars); }
  void setDeviceName(const QString &s) { setWideText(0, FormNameChars, s); }
  int specVersion() const { return u16(64); }
  int driverVersion() const { return u16(66); }
  void setDriverVersion(int v) { setU16(66, v); }
  int size() const { return u16(68); }
  int driverExtra() const { return u16(70); }
  uint32_t fields() const { return u32(72); }
  void setFields(uint32_t f) { setU32(72, f); }
  bool has(uint32_t flag) const { return (fields() & flag) != 0; }
  int orientation() const { return s16(76); }
  void setOrientation(int v) { setU16(76, v); }
  int paperSize() const { return s16(78); }
  void setPaperSize(int v) { setU16(78, v); }
  int paperLength() const { return s16(80); }
  void setPaperLength(int v) { setU16(80, v); }
  int paperWidth() const { return s16(82); }
  void setPaperWidth(int v) { setU16(82, v); }
  int scale() const { return s16(84); }
  int copies() const { return s16(86); }
  void setCopies(int v) { setU16(86, v); }
  int defaultSource() const { return s16(88); }
  void setDefaultSource(int v) { setU16(88, v); }
  int printQuality() const { return s16(90); }
  void setPrintQuality(int v) { setU16(90, v); }
  int color() const { return s16(92); }
  void setColor(int v) { setU16(92, v); }
  int duplex() const { return s16(94); }
  void setDuplex(int v) { setU16(94, v); }
  int yResolution() const { return s16(96); }
  void setYResolution(int v) { setU16(96, v); }
  int collate() const { return s16(100); }
  void setCollate(int v) { setU16(100, v); }
  QString formName() const { return wideText(102, FormNameChars); }
  // Cut to 31 UTF-16 units so that the terminator always fits.
  void setFormName(const QString &s) { setWideText(102, FormNameChars, s); }

  // The driver-private bytes after the public part.
  QByteArray driverData() const;
  void setDriverData(const QByteArray &data); // keeps dmDriverExtra, pads or cuts to it

private:
  int u16(int off) const;
  int s16(int off) const { return static_cast<int16_t>(u16(off)); }
  uint32_t u32(int off) const;
  void setU16(int off, int v);
  void setU32(int off, uint32_t v);
  QString wideText(int off, int chars) const;
  void setWideText(int off, int chars, const QString &s);

  QByteArray bytes_;
};

} // namespace devmode
