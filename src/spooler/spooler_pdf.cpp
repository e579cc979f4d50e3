/*
 * Implements a printer whose output is PDF, with the standard papers, the forms of a shared
 * FormStore and one automatic tray. A block from defaultDevMode is the public part alone, and
 * mergeDevMode turns a stored or edited block into one with a usable paper, fixed resolution and
 * copies in range. The properties dialog merges before it opens and again after it is accepted, so
 * that both the dialog and the caller work with settled values. Papers that had to be replaced
 * leave a note in a list shared by the whole process, which takePaperFallbacks hands over.
 */
#include "spooler/spooler_pdf.h"

#include "spooler/devmode.h"
#include "spooler/driverdialog.h"

#include <QSize>

#include <cmath>
#include <utility>

using namespace devmode;

namespace {
// DM_DUPLEX is left out, so the simplex value in the default block is not announced as a setting.
// Each successful merge writes exactly this set, whatever flags came in.
constexpr uint32_t PdfFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH |
                               DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR |
                               DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME;
constexpr int PdfDriverVersion = 0x0100;
} // namespace

namespace {
// A function-local static, so every PdfSpooler adds to the same list and it exists from first use.
QStringList &paperFallbacks() {
  static QStringList notes;
  return notes;
}
} // namespace

// Both limits are included: 10 mm to 1000 mm a side. FormStore accepts smaller and larger forms,
// so a listed form can still fail this test.
bool sensiblePaper(int width, int height) {
  return width >= 100 && height >= 100 && width <= 10000 && height <= 10000;
}

// Empties the list as it returns it, so a note is handed over once.
QStringList PdfSpooler::takePaperFallbacks() {
  return std::exchange(paperFallbacks(), {});
}

int tenthMmToPixels(int tenthMm, int dpi) {
  return int(std::lround(tenthMm * double(dpi) / 254.0));
}

// A listed paper's size wins over the lengths in the block, which count only when both are
// positive. Without either the result is 0 × 0, not the invalid size of an empty QSize.
QSize blockPaperSize(const QByteArray &bytes, const QList<SpoolPaper> &papers) {
  const Block b(bytes);
  for (const SpoolPaper &p : papers)
    if (p.number == b.paperSize())
      return {p.width, p.height};
  if (b.paperWidth() > 0 && b.paperLength() > 0)
    return {b.paperWidth(), b.paperLength()};
  return {0, 0};
}

PdfSpooler::PdfSpooler(std::shared_ptr<FormStore> forms) : forms_(std::move(forms)) {}

QList<SpoolPaper> PdfSpooler::papers(const QString &printer) {
  if (!isMe(printer))
    return {};
  QList<SpoolPaper> r;
  for (const StandardPaper &p : standardPapers())
    r.append({p.number, QString::fromUtf8(p.name), p.width, p.height});
  // The store is asked on each call, so a form's number is its current position there and moves
  // down when an earlier one is removed.
  const QList<FormStore::Form> fs = forms_->forms();
  for (int i = 0; i < fs.size(); ++i)
    r.append({DMPAPER_USER + i, fs[i].name, fs[i].width, fs[i].height});
  return r;
}

QList<SpoolBin> PdfSpooler::bins(const QString &printer) {
  if (!isMe(printer))
    return {};
  return {{DMBIN_AUTO, QStringLiteral("自動選択")}};
}

QByteArray PdfSpooler::defaultDevMode(const QString &printer) {
  if (!isMe(printer))
    return {};
  Block b = Block::make(printer, 0);
  b.setDriverVersion(PdfDriverVersion);
  b.setFields(PdfFields);
  b.setOrientation(DMORIENT_PORTRAIT);
  b.setPaperSize(DMPAPER_A4);
  b.setPaperWidth(2100);
  b.setPaperLength(2970);
  b.setCopies(1);
  b.setDefaultSource(DMBIN_AUTO);
  b.setPrintQuality(Dpi);
  b.setYResolution(Dpi);
  b.setColor(DMCOLOR_COLOR);
  b.setDuplex(DMDUP_SIMPLEX);
  b.setFormName(QStringLiteral("A4"));
  return b.bytes();
}

// The bytes are replaced only on success; a refused block stays as it was.
bool PdfSpooler::mergeDevMode(const QString &printer, QByteArray &bytes) {
  Block b(bytes);
  if (!isMe(printer) || !b.isWellFormed() || b.size() != PublicSize || b.driverExtra() != 0)
    return false;
  const QList<SpoolPaper> ps = papers(printer);
  // Points into ps, which must stay unchanged until the last use of chosen.
  const SpoolPaper *chosen = nullptr;
  // A user form is known by its name, since its number moves when other forms are deleted.
  if (b.paperSize() >= DMPAPER_USER)
    for (const SpoolPaper &p : ps)
      if (p.number >= DMPAPER_USER && p.name == b.formName())
        chosen = &p;
  // The number decides only when no form matched by name. A form that moved from DMPAPER_USER + 1
  // to DMPAPER_USER is thus still found, and gets its new number below.
  for (const SpoolPaper &p : ps)
    if (!chosen && p.number == b.paperSize())
      chosen = &p;
  if (chosen && !sensiblePaper(chosen->width, chosen->height))
    chosen = nullptr;
  if (!chosen && b.paperSize() >= DMPAPER_USER &&
      !sensiblePaper(b.paperWidth(), b.paperLength())) {
    // A size no sheet of labels comes on (a slip in a stored file) would otherwise become
    // whatever paper the PDF writer takes for it, unseen: A4 is used, and the job says so.
    const QString note = QStringLiteral("用紙の大きさ %1 × %2 mm は使えないので A4 で印刷します。")
                             .arg(b.paperWidth() / 10.0)
                             .arg(b.paperLength() / 10.0);
    // The same block may be merged several times before the notes are taken; the note is listed
    // once.
    if (!paperFallbacks().contains(note))
      paperFallbacks().append(note);
    // This number no longer passes the DMPAPER_USER test below, so the default branch also
    // replaces the bad lengths and the form name.
    b.setPaperSize(DMPAPER_A4);
  }
  if (chosen) {
    // Size and name come from the list along with the number, so a form resized since the block
    // was stored takes effect here.
    b.setPaperSize(chosen->number);
    b.setPaperWidth(chosen->width);
    b.setPaperLength(chosen->height);
    // A free size survives only under DMPAPER_USER itself with both sides in range, for example
    // 900 × 550; other unmatched papers become the default A4.
    b.setFormName(chosen->name);
  } else if (!(b.paperSize() == DMPAPER_USER && sensiblePaper(b.paperWidth(), b.paperLength()))) {
    const Block d(defaultDevMode(printer));
    b.setPaperSize(d.paperSize());
    b.setPaperWidth(d.paperWidth());
    b.setPaperLength(d.paperLength());
    b.setFormName(d.formName());
  }
  b.setDefaultSource(DMBIN_AUTO);
  if (b.orientation() != DMORIENT_LANDSCAPE)
    b.setOrientation(DMORIENT_PORTRAIT);
  // 0 copies become 1 and 1000 become 999.
  b.setCopies(std::clamp(b.copies(), 1, 999));
  b.setCollate(b.collate() == 1 ? 1 : 0);
  b.setPrintQuality(Dpi);
  b.setYResolution(Dpi);
  b.setDriverVersion(PdfDriverVersion);
  b.setFields(PdfFields);
  bytes = b.bytes();
  return true;
}

int PdfSpooler::propertiesDialog(const QString &printer, QByteArray &bytes) {
  // This first merge already writes to bytes, so they hold the settled values even if the user
  // then cancels.
  if (!isMe(printer) || !mergeDevMode(printer, bytes))
    return -1;
  Block b(bytes);
  DriverDialogModel m;
  m.printer = printer;
  m.papers = papers(printer);
  // A free size matches no entry, and m.paper then keeps its initial value.
  for (int i = 0; i < m.papers.size(); ++i)
    if (m.papers[i].number == b.paperSize())
      m.paper = i;
  m.bins = bins(printer);
  m.landscape = b.orientation() == DMORIENT_LANDSCAPE;
  m.copies = b.copies();
  m.collate = b.collate() == 1;
  const int r = runDriverDialog(m);
  if (r != 1)
    return r;
  if (m.paper >= 0 && m.paper < m.papers.size()) {
    // Number and name must change together, since the merge below looks a user form up by name
    // first. That merge also fills in the matching width and length.
    b.setPaperSize(m.papers[m.paper].number);
    b.setFormName(m.papers[m.paper].name);
  }
  b.setOrientation(m.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  b.setCopies(m.copies);
  b.setCollate(m.collate ? 1 : 0);
  bytes = b.bytes();
  return mergeDevMode(printer, bytes) ? 1 : -1;
}

bool PdfSpooler::addForm(const QString &printer, const QString &name, int width, int height) {
  return isMe(printer) && forms_->add(name, width, height);
}

bool PdfSpooler::setForm(const QString &printer, const QString &name, int width, int height) {
  return isMe(printer) && forms_->update(name, width, height);
}

bool PdfSpooler::deleteForm(const QString &printer, const QString &name) {
  return isMe(printer) && forms_->remove(name);
}

SpoolDeviceCaps PdfSpooler::deviceCaps(const QString &printer, const QByteArray &bytes) {
  const Block b(bytes);
  if (!isMe(printer) || !b.isWellFormed())
    return {};
  QSize s = blockPaperSize(bytes, papers(printer));
  // Turned before the conversion: landscape A4 is measured as 2970 × 2100.
  if (b.orientation() == DMORIENT_LANDSCAPE)
    s.transpose();
  SpoolDeviceCaps c;
  c.dpiX = c.dpiY = Dpi;
  // The PDF page has no unprintable margin, so the printable area equals the whole sheet.
  c.physicalWidth = c.printableWidth = tenthMmToPixels(s.width(), Dpi);
  c.physicalHeight = c.printableHeight = tenthMmToPixels(s.height(), Dpi);
  c.bitsPerPixel = b.color() == DMCOLOR_COLOR ? 24 : 1;
  return c;
}
