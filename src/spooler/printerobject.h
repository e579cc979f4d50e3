#pragma once
// The process's printer object: the current printer out of the spooler's list, its device-mode
// block and its device metrics, and a QPrinter configured to match for painting pages.
//
// The block is held here and lent out: GetPrinter hands a handle to it, the caller edits the
// bytes in place and hands the handle back with SetPrinter, which makes the edited block
// current. SetPrinter without a handle fetches the driver's default block.
#include "spooler/spooler.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QFileDevice;

enum TPrinterOrientation { poPortrait, poLandscape };

// A device-mode handle: the printer object's block, valid until the next SetPrinter or printer
// change. nullptr stands for "no handle".
using DevModeHandle = QByteArray *;

// Device capabilities of the current printer with its current block (GetDeviceCaps).
struct DeviceCaps {
  int LogPixelsX = 0;      // LOGPIXELSX
  int LogPixelsY = 0;      // LOGPIXELSY
  int PhysicalWidth = 0;   // PHYSICALWIDTH
  int PhysicalHeight = 0;  // PHYSICALHEIGHT
  int PhysicalOffsetX = 0; // PHYSICALOFFSETX
  int PhysicalOffsetY = 0; // PHYSICALOFFSETY
  int HorzRes = 0;         // HORZRES
  int VertRes = 0;         // VERTRES
  int BitsPerPixel = 0;    // BITSPIXEL x PLANES
};

class TPrinter {
public:
  explicit TPrinter(std::shared_ptr<Spooler> spooler);
  ~TPrinter();
  TPrinter(const TPrinter &) = delete;
  TPrinter &operator=(const TPrinter &) = delete;

  Spooler &spooler() { return *spooler_; }
  // Replaces the spooler and selects its default printer.
  void setSpooler(std::shared_ptr<Spooler> spooler);

  // One entry per enumerated printer (hidden ones included), in enumeration order.
  QStringList Printers() const;
  // Position of the current printer in Printers(); -1 when there is none.
  int PrinterIndex();
  // -1 (or any position outside the list) selects the system's default printer, with the
  // driver's default block.
  void SetPrinterIndex(int index);

  // The current printer. Driver and port are empty on this platform.
  void GetPrinter(QString &device, QString &driver, QString &port, DevModeHandle &handle);
  // Makes `device` current with the block of `handle`, or the driver's default block without a
  // handle. An unknown device leaves the printer object without a printer.
  void SetPrinter(const QString &device, const QString &driver, const QString &port,
                  DevModeHandle handle);

  // The current printer's name; empty without printer.
  QString currentDevice() const { return device_; }
  // The device metrics of the current printer with its current block.
  DeviceCaps GetDeviceCaps();
  // Orientation of the current block (portrait when the block has none).
  TPrinterOrientation Orientation() const;

  // A QPrinter for the current printer and block, configured so that painting at (0, 0) lands
  // on the top-left corner of the printable area, one unit per device pixel, like a printer
  // device context. Owned by this object; reconfigured on every call. A QPrinter has one
  // resolution: on a printer with unequal resolutions it paints at LogPixelsX on both axes,
  // so vertical lengths must be scaled by LogPixelsX / LogPixelsY.
  QPrinter *qprinter();
  // Prepares a job: for the PDF printer `pdfPath` names the file, or, when it is empty, the
  // file named in the print dialog (setJobFile), or else the file is asked for with a save
  // dialog. CUPS queues ignore it. False when the user cancels (jobError() empty) or when the
  // target cannot take the job (jobError() says why).
  bool prepareJob(const QString &title, const QString &pdfPath = QString());
  // Ends a job prepared by prepareJob, after the painter has ended. With `complete` the pages go
  // to their target: a PDF is first written whole to a new file beside the chosen one, checked,
  // flushed to disk and only then renamed over it, so that a disk that fills is caught and the
  // old file stays until the new one is whole (a device or a pipe as target is written in place,
  // from a temporary file). Without it (a cancelled or failed job) the chosen file is left as it
  // was before the job: a new file is not created. False with jobError() set when the pages did
  // not arrive.
  bool finishJob(bool complete);
  // Why the last prepareJob or finishJob failed: the file or queue on the first line, the
  // system's reason on the second; empty after success or a cancel.
  QString jobError() const { return jobError_; }
  // What the running job writes to as a message names it: the PDF file as given, or the queue;
  // the device's name when no job runs.
  QString jobName() const {
    return !jobPath_.isEmpty() ? jobPath_ : !jobQueue_.isEmpty() ? jobQueue_ : device_;
  }
  // For a PDF job that stopped part-way (before finishJob): the file and the system's reason why
  // its pages stopped being written ("file\r\nreason", the reason heard from one more write,
  // since the PDF engine keeps its own to itself); empty when the file still takes bytes or the
  // job goes to a queue.
  QString jobWriteError() const;

  // The choices of the print dialog for the next job (prepareJob takes them over and clears
  // them): the PDF file (empty: ask when the job starts) and the copies with their collation
  // (0 copies: those of the current block).
  void setJobFile(const QString &path) { jobFile_ = path; }
  void setJobCopies(int copies, bool collate) {
    jobCopies_ = copies;
    jobCollate_ = collate;
  }
  // The files the jobs read (the records, the settings, the printer file): prepareJob refuses a
  // PDF target that is one of them under any name ("入力ファイルと同じです"), since replacing it
  // would lose the very data the job prints. Kept until replaced.
  void setJobInputs(const QStringList &files) { jobInputs_ = files; }
  // For the job prepared: how many times the program itself must paint the pages and in which
  // order. The PDF printer has no spooler to make copies; a CUPS queue makes them itself (1).
  int copiesToPaint(bool &collate) const {
    collate = paintCollate_;
    return paintCopies_;
  }

  // The PDF printer's save dialog starts in the folder of the last PDF chosen, kept in the
  // profile file set here (section "PRINT", key "PdfFolder"), or in the user's documents folder
  // when none is kept or the kept one is gone. Without a file nothing is kept.
  static void setPdfFolderFile(const QString &profilePath);
  // Where the save dialog starts for a job of `title`: the kept folder and the name that follows
  // the last one (nextPdfName), or "title.pdf" when no name is kept.
  static QString pdfStartPath(const QString &title);
  // The name offered after `lastName`: its trailing number counted up with its width kept
  // ("宛名09.pdf" -> "宛名10.pdf", "list-2.pdf" -> "list-3.pdf"); a name without one as it is.
  static QString nextPdfName(const QString &lastName);
  // Keeps the folder and name of a chosen PDF (key "PdfFile") for the next save dialog; false
  // when they cannot be kept.
  static bool rememberPdfFolder(const QString &pdfPath);

  // Seam for the PDF printer's save dialog: receives the job title, returns the chosen path or
  // an empty string for cancel. An empty function restores the installed dialog.
  using PdfPathAsker = std::function<QString(const QString &title)>;
  static void setPdfPathAsker(PdfPathAsker asker);
  // The save dialog itself, installed by the program's window layer (ui/pdfpath_window.h); it
  // starts at pdfStartPath and keeps the folder chosen. Without asker and dialog (a program
  // without windows) a job with no file named is cancelled, with a line on the error stream.
  // Returns the dialog installed before.
  static PdfPathAsker setPdfPathWindow(PdfPathAsker window);

private:
  void selectDefault();

  std::shared_ptr<Spooler> spooler_;
  QString device_;
  QByteArray block_;
  std::unique_ptr<QPrinter> qprinter_;
  // The job under way: the file the PDF engine writes and the chosen file it goes to. A regular
  // target is replaced by renaming the written file over it (jobOut_ stays empty); a device is
  // written through jobOut_.
  QString jobTemp_;
  QString jobTarget_;
  QString jobPath_; // the file as chosen, for the messages
  std::unique_ptr<QFileDevice> jobOut_;
  QString jobQueue_; // the CUPS queue of the job under way
  QString jobFile_;
  int jobCopies_ = 0;
  QStringList jobInputs_;
  bool jobCollate_ = false;
  int paintCopies_ = 1;
  bool paintCollate_ = false;
  QString jobError_;
};

// The process-wide printer object (the platform's `Printer`), over the system spooler (CUPS
// queues, then the built-in PDF printer) unless a test has given it another spooler.
TPrinter *Printer();
// Gives the process-wide printer object another spooler (tests: the fake, or the system
// spooler once a private CUPS runs), before or after its first use; selects its default.
void SetPrinterSpooler(std::shared_ptr<Spooler> spooler);
