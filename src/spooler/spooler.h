#pragma once
// The print spooler as the printer settings see it: the printers, each printer's papers and
// trays, its device-mode block (default, merged and validated, edited in its properties
// dialog), its paper forms and the device metrics that a block gives. Implemented over CUPS,
// by the built-in PDF printer, and by a scripted fake for tests.
//
// A block is a device-mode block (devmode.h). Paper and tray numbers are DMPAPER_* / DMBIN_*
// codes for known sizes and trays and 256 and up for the others.
#include <QByteArray>
#include <QList>
#include <QString>

struct SpoolPrinter {
  QString name;
  bool hidden = false;
};

struct SpoolPaper {
  int number = 0;
  QString name;
  int width = 0; // portrait, tenths of a millimetre
  int height = 0;
};

struct SpoolBin {
  int number = 0;
  QString name;
};

// What a printer's device context reports for a block; lengths in device pixels.
struct SpoolDeviceCaps {
  int dpiX = 0;
  int dpiY = 0;
  int physicalWidth = 0; // whole sheet, in the block's orientation
  int physicalHeight = 0;
  int offsetX = 0; // printable area from the sheet's top-left corner
  int offsetY = 0;
  int printableWidth = 0;
  int printableHeight = 0;
  int bitsPerPixel = 1; // bits per pixel x planes
};

// How a job for the printer leaves the process.
enum class SpoolOutput {
  Cups,    // to the CUPS queue of the printer's name
  PdfFile, // to a PDF file named when the job starts
};

class Spooler {
public:
  virtual ~Spooler() = default;

  // Every printer, hidden ones included, in enumeration order.
  virtual QList<SpoolPrinter> printers() = 0;
  // Position of the system's default printer in printers(), -1 when there is no printer.
  virtual int defaultPrinter() = 0;

  // The driver's papers and trays in driver order; empty for an unknown printer.
  virtual QList<SpoolPaper> papers(const QString &printer) = 0;
  virtual QList<SpoolBin> bins(const QString &printer) = 0;

  // The driver's default block; empty for an unknown printer.
  virtual QByteArray defaultDevMode(const QString &printer) = 0;
  // Merges and validates `block` in place against the printer's choices: values the printer
  // does not offer are replaced by its defaults. False (block unchanged) when the block is not
  // one of this printer's driver or the printer is unknown.
  virtual bool mergeDevMode(const QString &printer, QByteArray &block) = 0;
  // The driver's properties dialog on `block`: 1 accepted (block updated), 2 cancelled, -1 error.
  virtual int propertiesDialog(const QString &printer, QByteArray &block) = 0;

  // User paper forms, sizes in tenths of a millimetre. A form is listed among the papers of
  // every printer that takes custom sizes.
  virtual bool addForm(const QString &printer, const QString &name, int width, int height) = 0;
  virtual bool setForm(const QString &printer, const QString &name, int width, int height) = 0;
  virtual bool deleteForm(const QString &printer, const QString &name) = 0;

  // Device metrics of the printer with `block` as its device mode; all 0 for an unknown one.
  virtual SpoolDeviceCaps deviceCaps(const QString &printer, const QByteArray &block) = 0;

  virtual SpoolOutput output(const QString &printer) = 0;
  // Options for the job as CUPS name/value pairs (media, InputSlot, sides...); empty for PDF.
  virtual QList<std::pair<QString, QString>> jobOptions(const QString &printer,
                                                        const QByteArray &block) = 0;
};
