/*
 * Keeps the chosen printer as a device name plus a DEVMODE block and turns the two into a
 * configured QPrinter. Selection goes through SetPrinter(), which sets or clears name and block
 * together; capabilities, orientation and job settings are then read from that pair on demand.
 * prepareJob() calls qprinter() to apply the settings, then names the document and, for PDF
 * output, the file. One process-wide object is reached through Printer().
 */
#include "platform/printerobject.h"

#include "platform/devmode.h"
#include "platform/spooler_system.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>

namespace {
TPrinter::PdfPathAsker &pdfAsker() {
  static TPrinter::PdfPathAsker asker;
  return asker;
}

// The print engine key under which Qt's CUPS support takes extra job options as name/value
// pairs (QPrintEngine's CUPS options key; not in the public header).
const auto PPK_CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

// The spooler must not be null: selectDefault() uses it at once.
TPrinter::TPrinter(std::shared_ptr<Spooler> spooler) : spooler_(std::move(spooler)) {
  selectDefault();
}

TPrinter::~TPrinter() = default;

// The old name and block came from the previous spooler, so the selection starts again from the
// new one's default.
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

// Looked up by name on each call, so the index follows the spooler's current list; -1 when nothing
// is selected or the printer is no longer listed.
int TPrinter::PrinterIndex() {
  if (device_.isEmpty())
    return -1;
  return int(Printers().indexOf(device_));
}

void TPrinter::selectDefault() {
  const QStringList names = Printers();
  const int d = spooler_->defaultPrinter();
  // An index outside the list becomes an empty name, which makes SetPrinter() clear the selection.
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

// The handle points at this object's own block, not a copy: writing through it changes the
// settings that later calls read.
void TPrinter::GetPrinter(QString &device, QString &driver, QString &port, DevModeHandle &handle) {
  device = device_;
  driver.clear();
  port.clear();
  handle = device_.isEmpty() ? nullptr : &block_;
}

// Driver and port are ignored. An empty or unlisted device leaves no printer selected, and a null
// handle means the spooler's default settings for the device.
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

// Reuses one QPrinter, owned by this object, and applies the current block to it again on each
// call. With no printer selected it is returned without being configured.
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
    // Dots become millimetres: at 600 dpi, 4960 dots are 4960 * 25.4 / 600 = 209.97 mm, which the
    // fuzzy match below can still take for A4's 210 mm.
    QSizeF sheet(c.PhysicalWidth * mmX, c.PhysicalHeight * mmY);
    // QPageLayout expects the upright sheet and turns it itself, so a landscape 297 x 210 is
    // handed over as 210 x 297.
    if (landscape)
      sheet.transpose();
    // The right and bottom margins are what remains after offset and printable area: 4960 - 100 -
    // 4760 leaves 100 dots on the right.
    const QMarginsF margins(c.PhysicalOffsetX * mmX, c.PhysicalOffsetY * mmY,
                            (c.PhysicalWidth - c.PhysicalOffsetX - c.HorzRes) * mmX,
                            (c.PhysicalHeight - c.PhysicalOffsetY - c.VertRes) * mmY);
    const QPageSize size(sheet, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    q.setFullPage(false);
    q.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                margins, QPageLayout::Millimeter));
  }
  // A block that gives no positive copy count still prints one copy.
  q.setCopyCount(std::max(1, b.copies()));
  q.setCollateCopies(b.collate() == 1);
  q.setColorMode(b.color() == devmode::DMCOLOR_COLOR ? QPrinter::Color : QPrinter::GrayScale);
  q.setDuplex(b.duplex() == devmode::DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
              : b.duplex() == devmode::DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                        : QPrinter::DuplexNone);
  if (cups) {
    QStringList options;
    // Name and value go in as neighbouring entries of one flat list, so they must be added in
    // pairs.
    for (const auto &[name, value] : spooler_->jobOptions(device_, block_))
      options << name << value;
    q.printEngine()->setProperty(PPK_CupsOptions, options);
  }
  return &q;
}

// Returns false when no printer is selected or no PDF path was given, and the job must then not
// start. A CUPS queue needs no path and ignores pdfPath.
bool TPrinter::prepareJob(const QString &title, const QString &pdfPath) {
  QPrinter *q = qprinter();
  if (device_.isEmpty())
    return false;
  q->setDocName(title);
  if (spooler_->output(device_) == SpoolOutput::Cups)
    return true;
  QString path = pdfPath;
  if (path.isEmpty()) {
    // The asker replaces the file dialog and, like it, cancels the job by returning an empty path.
    if (pdfAsker())
      path = pdfAsker()(title);
    else
      path = QFileDialog::getSaveFileName(nullptr, QStringLiteral("PDF ファイルとして保存"),
                                          title + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF ファイル (*.pdf)"));
  }
  if (path.isEmpty())
    return false;
  q->setOutputFileName(path);
  return true;
}

void TPrinter::setPdfPathAsker(PdfPathAsker asker) {
  pdfAsker() = std::move(asker);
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

// Called before the first Printer(), this keeps the system spooler from being made. Later calls
// keep the same object, so pointers from Printer() stay valid, but its selection returns to the
// new spooler's default.
void SetPrinterSpooler(std::shared_ptr<Spooler> spooler) {
  if (!globalPrinter())
    globalPrinter() = new TPrinter(std::move(spooler));
  else
    globalPrinter()->setSpooler(std::move(spooler));
}
