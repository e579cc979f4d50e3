/*
 * Answers spooler calls from a list of scripted printers and one list of user forms that all of
 * them share. The methods that take a printer name look it up first and give an empty or failing
 * result when it is not listed. A block starts in defaultDevMode, is brought into line with its
 * printer by mergeDevMode and is measured by deviceCaps; the last two look paper numbers up in
 * papers(). Form numbers come from list positions and are worked out afresh on each call.
 */
#include "spooler/spooler_fake.h"

#include <cmath>

using namespace devmode;

namespace {
// A tenth of a millimetre is 1/254 inch, so 2100 at 600 dpi gives 4960.6 and rounds to 4961
// pixels.
int toPixels(int tenthMm, int dpi) {
  return int(std::lround(tenthMm * double(dpi) / 254.0));
}
} // namespace

// The pointer leads into list itself, so it must not be kept across a change to list.
FakePrinter *FakeSpooler::find(const QString &name) {
  for (FakePrinter &p : list)
    if (p.name == name)
      return &p;
  return nullptr;
}

int FakeSpooler::formIndex(const QString &name) const {
  for (int i = 0; i < forms.size(); ++i)
    if (forms[i].name == name)
      return i;
  return -1;
}

QList<SpoolPrinter> FakeSpooler::printers() {
  QList<SpoolPrinter> r;
  for (const FakePrinter &p : list)
    r.append({p.name, p.hidden});
  return r;
}

int FakeSpooler::defaultPrinter() {
  return defaultIndex >= 0 && defaultIndex < list.size() ? defaultIndex : (list.isEmpty() ? -1 : 0);
}

QList<SpoolPaper> FakeSpooler::papers(const QString &printer) {
  const FakePrinter *p = find(printer);
  if (!p)
    return {};
  QList<SpoolPaper> r = p->papers;
  // With two forms numbered 512 and 513, deleting the first makes the second 512.
  if (p->takesForms)
    for (int i = 0; i < forms.size(); ++i)
      r.append({512 + i, forms[i].name, forms[i].width, forms[i].height});
  return r;
}

QList<SpoolBin> FakeSpooler::bins(const QString &printer) {
  const FakePrinter *p = find(printer);
  return p ? p->bins : QList<SpoolBin>();
}

QByteArray FakeSpooler::defaultDevMode(const QString &printer) {
  const FakePrinter *p = find(printer);
  if (!p)
    return {};
  Block b = Block::make(printer, p->driverExtra);
  b.setDriverVersion(p->driverVersion);
  b.setFields(p->fields);
  b.setOrientation(DMORIENT_PORTRAIT);
  b.setPaperSize(p->defaultPaper);
  b.setCopies(1);
  b.setDefaultSource(p->defaultBin);
  b.setPrintQuality(p->dpiX);
  b.setYResolution(p->dpiY);
  b.setColor(DMCOLOR_COLOR);
  b.setDuplex(DMDUP_SIMPLEX);
  QByteArray extra(p->driverExtra, '\0');
  // The bytes count up from 0xA0; mergeDevMode compares the first two to tell whether a block
  // belongs to this driver.
  for (int i = 0; i < extra.size(); ++i)
    extra[i] = char(0xA0 + i);
  b.setDriverData(extra);
  return b.bytes();
}

// The caller's block is assigned only at the end, so a refused merge leaves it as it was.
bool FakeSpooler::mergeDevMode(const QString &printer, QByteArray &block) {
  ++merges;
  const FakePrinter *p = find(printer);
  Block b(block);
  if (!p || p->failMerge || !b.isWellFormed() || b.driverExtra() != p->driverExtra)
    return false;
  // The driver recognises its own private bytes by their first two.
  const QByteArray own = Block(defaultDevMode(printer)).driverData();
  if (b.driverData().left(2) != own.left(2))
    return false;
  const QList<SpoolPaper> ps = papers(printer);
  // An explicit size (both size flags and both lengths) overrides the paper number.
  const bool explicitSize =
      b.has(DM_PAPERLENGTH) && b.has(DM_PAPERWIDTH) && b.paperWidth() > 0 && b.paperLength() > 0;
  // On the default paper list, 1820 × 2570 turns the number into 13 even if the block said 9. A
  // size that matches no paper leaves the number alone, to be judged by the check below.
  if (explicitSize)
    for (const SpoolPaper &sp : ps)
      if (sp.width == b.paperWidth() && sp.height == b.paperLength())
        b.setPaperSize(sp.number);
  bool paperKnown = false;
  for (const SpoolPaper &sp : ps)
    paperKnown = paperKnown || sp.number == b.paperSize();
  if (b.paperSize() == DMPAPER_USER && formIndex(b.formName()) >= 0 && p->takesForms) {
    b.setPaperSize(512 + formIndex(b.formName()));
    paperKnown = true;
  }
  if (!paperKnown)
    b.setPaperSize(p->defaultPaper);
  bool binKnown = false;
  for (const SpoolBin &sb : p->bins)
    binKnown = binKnown || sb.number == b.defaultSource();
  if (!binKnown)
    b.setDefaultSource(p->defaultBin);
  if (b.orientation() != DMORIENT_PORTRAIT && b.orientation() != DMORIENT_LANDSCAPE)
    b.setOrientation(DMORIENT_PORTRAIT);
  if (b.copies() < 1)
    b.setCopies(1);
  // The printer's flags all come on except the two for length and width, which stay only if the
  // block had them. Adding them here could turn a choice by number into an explicit size at the
  // next merge.
  b.setFields(p->fields & (b.fields() | ~(DM_PAPERLENGTH | DM_PAPERWIDTH)));
  block = b.bytes();
  return true;
}

int FakeSpooler::propertiesDialog(const QString &printer, QByteArray &block) {
  FakePrinter *p = find(printer);
  if (!p)
    return -1;
  // A printer without a scripted dialog answers as if the user had cancelled.
  if (!p->dialog)
    return 2;
  Block b(block);
  const int r = p->dialog(b);
  if (r == 1)
    block = b.bytes();
  return r;
}

bool FakeSpooler::addForm(const QString &printer, const QString &name, int width, int height) {
  const FakePrinter *p = find(printer);
  if (!p || formIndex(name) >= 0)
    return false;
  // Sizes round to the nearest multiple, halves up for an even step: with 10, 1004 becomes 1000
  // and 1005 becomes 1010. The lower bound of 1 prevents a division by zero.
  const int r = std::max(1, p->formRounding);
  forms.append({0, name, (width + r / 2) / r * r, (height + r / 2) / r * r});
  return true;
}

bool FakeSpooler::setForm(const QString &printer, const QString &name, int width, int height) {
  const FakePrinter *p = find(printer);
  const int i = formIndex(name);
  if (!p || i < 0)
    return false;
  const int r = std::max(1, p->formRounding);
  // Changed in place, so the form keeps its position and therefore its number.
  forms[i].width = (width + r / 2) / r * r;
  forms[i].height = (height + r / 2) / r * r;
  return true;
}

bool FakeSpooler::deleteForm(const QString &printer, const QString &name) {
  const int i = formIndex(name);
  if (!find(printer) || i < 0)
    return false;
  forms.removeAt(i);
  return true;
}

SpoolDeviceCaps FakeSpooler::deviceCaps(const QString &printer, const QByteArray &block) {
  const FakePrinter *p = find(printer);
  const Block b(block);
  if (!p || !b.isWellFormed())
    return {};
  int w = 0, h = 0;
  for (const SpoolPaper &sp : papers(printer))
    if (sp.number == b.paperSize()) {
      w = sp.width;
      h = sp.height;
    }
  // The block's own lengths count only when its number led to no listed paper.
  if (w == 0 && b.has(DM_PAPERLENGTH | DM_PAPERWIDTH)) {
    w = b.paperWidth();
    h = b.paperLength();
  }
  if (b.orientation() == DMORIENT_LANDSCAPE)
    std::swap(w, h);
  SpoolDeviceCaps c;
  c.dpiX = p->dpiX;
  c.dpiY = p->dpiY;
  c.physicalWidth = toPixels(w, p->dpiX);
  c.physicalHeight = toPixels(h, p->dpiY);
  c.offsetX = toPixels(p->margin, p->dpiX);
  c.offsetY = toPixels(p->margin, p->dpiY);
  // The margin comes off both sides: A4 at 600 dpi with margin 42 is 4961 - 2 * 99 = 4763 pixels
  // wide.
  c.printableWidth = c.physicalWidth - 2 * c.offsetX;
  c.printableHeight = c.physicalHeight - 2 * c.offsetY;
  c.bitsPerPixel = p->bitsPerPixel;
  return c;
}
