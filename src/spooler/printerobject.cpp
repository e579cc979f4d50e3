#include "spooler/printerobject.h"

#include "spooler/devmode.h"
#include "gdi/pdftextmap.h"
#include "platform/profilefile.h"
#include "platform/samefile.h"
#include "spooler/spooler_cups.h"
#include "spooler/spooler_system.h"
#include "platform/tempfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
TPrinter::PdfPathAsker &pdfAsker() {
  static TPrinter::PdfPathAsker asker;
  return asker;
}

TPrinter::PdfPathAsker &pdfWindow() {
  static TPrinter::PdfPathAsker window;
  return window;
}

// The print engine key under which Qt's CUPS support takes extra job options as name/value
// pairs (QPrintEngine's CUPS options key; not in the public header).
const auto PPK_CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString &pdfFolderFile() {
  static QString path;
  return path;
}

const QString PdfSection = QStringLiteral("PRINT");
const QString PdfFolderKey = QStringLiteral("PdfFolder");
const QString PdfFileKey = QStringLiteral("PdfFile");

// The PDF printer's question for its file: the asker's answer, else the installed save dialog's.
// A program without windows has nobody to ask: the job is cancelled, which is said on the error
// stream.
QString askPdfFile(const QString &title) {
  if (pdfAsker())
    return pdfAsker()(title);
  if (pdfWindow())
    return pdfWindow()(title);
  const QByteArray line =
      (title + QStringLiteral(": PDF ファイルの保存先を尋ねられません。\n")).toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  return QString();
}
} // namespace

void TPrinter::setPdfFolderFile(const QString &profilePath) {
  pdfFolderFile() = profilePath;
}

QString TPrinter::nextPdfName(const QString &lastName) {
  const QFileInfo last(lastName);
  const QString base = last.completeBaseName();
  qsizetype digits = 0;
  while (digits < base.size() && base[base.size() - 1 - digits].isDigit() &&
         base[base.size() - 1 - digits].unicode() < 0x80)
    ++digits;
  // Enough for any count of monthly files; a longer run is no counter but, say, a date.
  if (digits == 0 || digits > 9)
    return lastName;
  const qsizetype start = base.size() - digits;
  const qint64 next = base.mid(start).toLongLong() + 1;
  const QString number = QString::number(next).rightJustified(digits, u'0');
  const QString suffix = last.suffix().isEmpty() ? QString() : QStringLiteral(".") + last.suffix();
  return base.left(start) + number + suffix;
}

QString TPrinter::pdfStartPath(const QString &title) {
  QString folder, lastName;
  if (!pdfFolderFile().isEmpty()) {
    ProfileFile ini(pdfFolderFile());
    if (ini.load()) {
      folder = ini.readString(PdfSection, PdfFolderKey, QString());
      lastName = QFileInfo(ini.readString(PdfSection, PdfFileKey, QString())).fileName();
    }
  }
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    lastName.clear(); // a name from a folder that is gone says nothing about this one
  }
  const QString name = lastName.isEmpty() ? title + QStringLiteral(".pdf") : nextPdfName(lastName);
  return QDir(folder).filePath(name);
}

bool TPrinter::rememberPdfFolder(const QString &pdfPath) {
  // The program's settings file is written at start-up; no other file is made for this.
  if (pdfFolderFile().isEmpty() || !QFileInfo::exists(pdfFolderFile()))
    return false;
  ProfileFile ini(pdfFolderFile());
  if (!ini.load())
    return false;
  const QFileInfo pdf(pdfPath);
  ini.writeString(PdfSection, PdfFolderKey, pdf.absolutePath());
  ini.writeString(PdfSection, PdfFileKey, pdf.fileName());
  return ini.save();
}

TPrinter::TPrinter(std::shared_ptr<Spooler> spooler) : spooler_(std::move(spooler)) {
  selectDefault();
}

TPrinter::~TPrinter() = default;

void TPrinter::setSpooler(std::shared_ptr<Spooler> spooler) {
  spooler_ = std::move(spooler);
  selectDefault();
}

QStringList TPrinter::Printers() const {
  QStringList names;
  for (const SpoolPrinter &p : spooler_->printers())
    names.append(p.name);
  return names;
}

int TPrinter::PrinterIndex() {
  if (device_.isEmpty())
    return -1;
  return int(Printers().indexOf(device_));
}

void TPrinter::selectDefault() {
  const QStringList names = Printers();
  const int d = spooler_->defaultPrinter();
  SetPrinter(d >= 0 && d < names.size() ? names[d] : QString(), {}, {}, nullptr);
}

void TPrinter::SetPrinterIndex(int index) {
  const QStringList names = Printers();
  if (index < 0 || index >= names.size()) {
    selectDefault();
    return;
  }
  SetPrinter(names[index], {}, {}, nullptr);
}

void TPrinter::GetPrinter(QString &device, QString &driver, QString &port, DevModeHandle &handle) {
  device = device_;
  driver.clear();
  port.clear();
  handle = device_.isEmpty() ? nullptr : &block_;
}

void TPrinter::SetPrinter(const QString &device, const QString &, const QString &,
                          DevModeHandle handle) {
  if (device.isEmpty() || !Printers().contains(device)) {
    device_.clear();
    block_.clear();
    return;
  }
  // Handing back our own block keeps it; a foreign one is copied in.
  const QByteArray block = handle ? *handle : spooler_->defaultDevMode(device);
  device_ = device;
  block_ = block;
}

DeviceCaps TPrinter::GetDeviceCaps() {
  if (device_.isEmpty())
    return {};
  const SpoolDeviceCaps c = spooler_->deviceCaps(device_, block_);
  return {c.dpiX,    c.dpiY,           c.physicalWidth,   c.physicalHeight, c.offsetX,
          c.offsetY, c.printableWidth, c.printableHeight, c.bitsPerPixel};
}

TPrinterOrientation TPrinter::Orientation() const {
  return devmode::Block(block_).orientation() == devmode::DMORIENT_LANDSCAPE ? poLandscape
                                                                             : poPortrait;
}

QPrinter *TPrinter::qprinter() {
  if (!qprinter_)
    qprinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter &q = *qprinter_;
  if (device_.isEmpty())
    return &q;
  const bool cups = spooler_->output(device_) == SpoolOutput::Cups;
  // A queue's job goes to the queue: the file of an earlier PDF job would otherwise stay the
  // output, and a job after it fail or overwrite that file.
  if (cups)
    q.setOutputFileName(QString());
  q.setOutputFormat(cups ? QPrinter::NativeFormat : QPrinter::PdfFormat);
  if (cups)
    q.setPrinterName(device_);
  const DeviceCaps c = GetDeviceCaps();
  const devmode::Block b(block_);
  if (c.LogPixelsX > 0 && c.LogPixelsY > 0) {
    q.setResolution(c.LogPixelsX);
    const bool landscape = Orientation() == poLandscape;
    const double mmX = 25.4 / c.LogPixelsX, mmY = 25.4 / c.LogPixelsY;
    QSizeF sheet(c.PhysicalWidth * mmX, c.PhysicalHeight * mmY);
    if (landscape)
      sheet.transpose();
    const QMarginsF margins(c.PhysicalOffsetX * mmX, c.PhysicalOffsetY * mmY,
                            (c.PhysicalWidth - c.PhysicalOffsetX - c.HorzRes) * mmX,
                            (c.PhysicalHeight - c.PhysicalOffsetY - c.VertRes) * mmY);
    const QPageSize size(sheet, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    q.setFullPage(false);
    q.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                margins, QPageLayout::Millimeter));
  }
  // The PDF printer's copies are painted by the job itself (copiesToPaint).
  q.setCopyCount(cups ? std::max(1, b.copies()) : 1);
  q.setCollateCopies(b.collate() == 1);
  q.setColorMode(b.color() == devmode::DMCOLOR_COLOR ? QPrinter::Color : QPrinter::GrayScale);
  q.setDuplex(b.duplex() == devmode::DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
              : b.duplex() == devmode::DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                        : QPrinter::DuplexNone);
  if (cups) {
    QStringList options;
    for (const auto &[name, value] : spooler_->jobOptions(device_, block_))
      options << name << value;
    q.printEngine()->setProperty(PPK_CupsOptions, options);
  }
  return &q;
}

namespace {
QString systemReason(int err) {
  return QString::fromLocal8Bit(std::strerror(err));
}

// True when `file` holds a whole PDF: its header, and at its end the cross-reference offset
// pointing at the cross-reference table and the end mark. A PDF engine does not report failed
// writes, so a file cut short by a full disk is told by its missing end.
bool isWholePdf(QFile &file) {
  const qint64 size = file.size();
  if (size < 64 || !file.seek(0) || file.read(5) != "%PDF-")
    return false;
  if (!file.seek(size - 64))
    return false;
  const QByteArray tail = file.read(64).trimmed();
  if (!tail.endsWith("%%EOF"))
    return false;
  const qsizetype at = tail.lastIndexOf("startxref");
  if (at < 0)
    return false;
  bool ok = false;
  const qint64 xref = tail.mid(at + 9).split('%').value(0).trimmed().toLongLong(&ok);
  return ok && xref > 0 && xref < size && file.seek(xref) && file.read(4) == "xref";
}

// A new empty file named after `base` with a random part, tracked as a temporary file; its
// name, or empty with errno set.
QString createBeside(const QString &base) {
  QByteArray name;
  const int fd = tempfiles::create(QFile::encodeName(base), name);
  if (fd < 0)
    return {};
  ::close(fd);
  return QFile::decodeName(name);
}

// Flushes `path` to disk and gives it the permissions of `like` when that exists; errno on
// failure.
bool syncFile(const QString &path, const QString &like) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat old;
  bool ok = true;
  if (::stat(QFile::encodeName(like).constData(), &old) == 0)
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd) == 0;
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

// Makes a rename in `folder` last; a file system that cannot sync a folder says EINVAL.
bool syncFolder(const QString &folder) {
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0)
    return false;
  const bool ok = ::fsync(dir) == 0 || errno == EINVAL;
  const int err = errno;
  ::close(dir);
  errno = err;
  return ok;
}
// Why the file `path` takes no more bytes, heard from one more write at its end; empty when it
// takes them. Only for a job's own temporary file, which a failed job throws away.
QString probeWrite(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  int err = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::write(fd, "\n", 1) != 1)
      err = errno == 0 ? EIO : errno;
    ::close(fd);
  }
  return err == 0 ? QString() : systemReason(err);
}
} // namespace

bool TPrinter::prepareJob(const QString &title, const QString &pdfPath) {
  jobError_.clear();
  if (!jobTemp_.isEmpty()) {
    QFile::remove(jobTemp_);
    tempfiles::forget(QFile::encodeName(jobTemp_));
  }
  jobTemp_.clear();
  jobTarget_.clear();
  jobPath_.clear();
  jobOut_.reset();
  jobQueue_.clear();
  const QString dialogFile = std::exchange(jobFile_, QString());
  const int dialogCopies = std::exchange(jobCopies_, 0);
  QPrinter *q = qprinter();
  paintCopies_ = 1;
  paintCollate_ = false;
  if (device_.isEmpty())
    return false;
  q->setDocName(title);
  const devmode::Block b(block_);
  const int copies = std::clamp(dialogCopies > 0 ? dialogCopies : b.copies(), 1, 999);
  const bool collate = dialogCopies > 0 ? jobCollate_ : b.collate() == 1;
  if (spooler_->output(device_) == SpoolOutput::Cups) {
    jobQueue_ = device_;
    q->setCopyCount(copies);
    q->setCollateCopies(collate);
    // A queue removed since the printer was chosen would swallow the job without a word.
    if (!Printers().contains(device_)) {
      jobError_ = device_ + QStringLiteral("\r\nプリンタが見つかりません。");
      return false;
    }
    return true;
  }
  QString path = !pdfPath.isEmpty() ? pdfPath : dialogFile;
  // A file chosen in the print dialog is kept for the next dialog as the save dialog's is.
  if (pdfPath.isEmpty() && !dialogFile.isEmpty())
    rememberPdfFolder(dialogFile);
  if (path.isEmpty())
    path = askPdfFile(title);
  if (path.isEmpty())
    return false;
  if (!samefile::firstSame(path, jobInputs_).isEmpty()) {
    jobError_ = path + QStringLiteral("\r\n入力ファイルと同じです");
    return false;
  }
  paintCopies_ = copies;
  paintCollate_ = collate;
  // Everything that can refuse the job is tried now, so that a folder without write rights is
  // said before any page is drawn.
  // A link is followed to what it names: a link to a device or a pipe is written into like the
  // device itself, never replaced by a plain file. A dangling link names the file to make.
  const QFileInfo named(path);
  QString resolved = named.absoluteFilePath();
  if (named.isSymLink()) {
    const QString canonical = named.canonicalFilePath();
    resolved = !canonical.isEmpty()               ? canonical
               : !named.symLinkTarget().isEmpty() ? named.symLinkTarget()
                                                  : resolved;
  }
  QString temp;
  struct stat st;
  const bool present = ::stat(QFile::encodeName(resolved).constData(), &st) == 0;
  if (present && !S_ISREG(st.st_mode)) {
    // A device or a pipe is written in place, since replacing it would put a plain file where
    // the device was; the PDF goes there from a temporary file once it is whole.
    // Opened without waiting: a pipe that no program reads would hold the job forever
    // (ENXIO says so at once); the writes after it wait as usual.
    const int fd = ::open(QFile::encodeName(resolved).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      jobError_ = path + QStringLiteral("\r\n") + systemReason(errno);
      return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto out = std::make_unique<QFile>();
    if (!out->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      jobError_ = path + QStringLiteral("\r\n") + out->errorString();
      return false;
    }
    temp = createBeside(QDir::tempPath() + QStringLiteral("/zettora"));
    if (temp.isEmpty()) {
      jobError_ = path + QStringLiteral("\r\n") + QDir::tempPath() + QStringLiteral(": ") +
                  systemReason(errno);
      return false;
    }
    jobOut_ = std::move(out);
  } else {
    // A regular file (or a link to one: the file it names is replaced, the link stays) is
    // replaced by a new file written beside it.
    const QString real = resolved;
    // The system's own answer: a read-only file system says so (EROFS), not "no rights".
    if (present && ::access(QFile::encodeName(real).constData(), W_OK) != 0) {
      jobError_ = path + QStringLiteral("\r\n") + systemReason(errno);
      return false;
    }
    tempfiles::removeStale(real);
    temp = createBeside(real);
    if (temp.isEmpty()) {
      jobError_ = path + QStringLiteral("\r\n") + systemReason(errno);
      return false;
    }
    jobTarget_ = real;
  }
  q->setOutputFileName(temp);
  jobTemp_ = temp;
  jobPath_ = path;
  return true;
}

QString TPrinter::jobWriteError() const {
  if (jobTemp_.isEmpty())
    return {};
  const QString reason = probeWrite(jobTemp_);
  return reason.isEmpty() ? QString() : jobPath_ + QStringLiteral("\r\n") + reason;
}

bool TPrinter::finishJob(bool complete) {
  const QString temp = std::exchange(jobTemp_, QString());
  const QString target = std::exchange(jobTarget_, QString());
  const QString shown = std::exchange(jobPath_, QString());
  std::unique_ptr<QFileDevice> out = std::move(jobOut_);
  jobError_.clear();
  // A printer still active (its painter abandoned when memory ran out) keeps its file name.
  if (qprinter_ && qprinter_->printerState() != QPrinter::Active)
    qprinter_->setOutputFileName(QString());
  const QString queue = std::exchange(jobQueue_, QString());
  if (temp.isEmpty()) {
    // A CUPS job: Qt's engine handed it to the queue when the painter ended, without a word on
    // the answer; the answer is the last one this thread's CUPS connection received.
    if (!complete || queue.isEmpty())
      return true;
    const QString refusal = lastCupsRefusal();
    if (refusal.isEmpty())
      return true;
    jobError_ = queue + QStringLiteral("\r\n") + refusal;
    return false;
  }
  // The written file goes in every case but a successful rename.
  auto removeTemp = qScopeGuard([&] { QFile::remove(temp); });
  const auto untrack = qScopeGuard([&] { tempfiles::forget(QFile::encodeName(temp)); });
  if (!complete)
    return true;
  {
    QFile pdf(temp);
    if (!pdf.open(QIODevice::ReadOnly) || !isWholePdf(pdf)) {
      // The system's reason when the file takes no more bytes (a full disk, a size limit);
      // otherwise the file that was left unfinished.
      const QString reason = probeWrite(temp);
      jobError_ =
          shown + QStringLiteral("\r\n") +
          (!reason.isEmpty()
               ? reason
               : QStringLiteral("一時ファイル %1 に PDF を書き切れませんでした。").arg(temp));
      return false;
    }
    // The column characters that Qt's text maps cannot give are put in.
    if (QString reason; !pdftext::rewriteTextMaps(temp, &reason)) {
      jobError_ = shown + QStringLiteral("\r\n") + reason;
      return false;
    }
    if (out) {
      pdf.close();
      if (!pdf.open(QIODevice::ReadOnly)) {
        jobError_ = shown + QStringLiteral("\r\n") + pdf.errorString();
        return false;
      }
      bool written = true;
      while (written && !pdf.atEnd()) {
        const QByteArray chunk = pdf.read(1 << 20);
        written = !chunk.isEmpty() && out->write(chunk) == chunk.size();
      }
      if (written && out->error() == QFileDevice::NoError &&
          (out->close(), out->error() == QFileDevice::NoError))
        return true;
      jobError_ = shown + QStringLiteral("\r\n") + out->errorString();
      return false;
    }
  }
  // Flushed to disk before the rename: a rename of a file whose last bytes fail to reach the
  // disk would put a cut-off file where the old one was.
  // What stands at the target now must still be a regular file or nothing: a pipe or a device
  // put there while the job ran is not replaced.
  struct stat now;
  if (::lstat(QFile::encodeName(target).constData(), &now) == 0 && !S_ISREG(now.st_mode)) {
    jobError_ = shown + QStringLiteral("\r\n") + QStringLiteral("通常のファイルではありません");
    return false;
  }
  if (!syncFile(temp, target) ||
      ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
    jobError_ = shown + QStringLiteral("\r\n") + systemReason(errno);
    return false;
  }
  removeTemp.dismiss();
  if (!syncFolder(QFileInfo(target).absolutePath())) {
    jobError_ = shown + QStringLiteral("\r\n") + systemReason(errno);
    return false;
  }
  return true;
}

void TPrinter::setPdfPathAsker(PdfPathAsker asker) {
  pdfAsker() = std::move(asker);
}

TPrinter::PdfPathAsker TPrinter::setPdfPathWindow(PdfPathAsker window) {
  return std::exchange(pdfWindow(), std::move(window));
}

namespace {
// Never destroyed: its QPrinter must not outlive Qt's print support, which goes with the
// application object, and the process ends right after that.
TPrinter *&globalPrinter() {
  static TPrinter *printer = nullptr;
  return printer;
}
} // namespace

TPrinter *Printer() {
  if (!globalPrinter())
    globalPrinter() = new TPrinter(makeSystemSpooler());
  return globalPrinter();
}

void SetPrinterSpooler(std::shared_ptr<Spooler> spooler) {
  if (!globalPrinter())
    globalPrinter() = new TPrinter(std::move(spooler));
  else
    globalPrinter()->setSpooler(std::move(spooler));
}
