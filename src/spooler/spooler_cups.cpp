/*
 * Presents CUPS queues as printers with papers, trays, forms, device metrics and device-mode
 * blocks. A query relists the queues when the list has aged, reads a queue's PPD on first need,
 * and works on a copy of that Queue with the user forms appended. A block holds its paper, tray
 * and duplex choices twice, in public fields and as option text in the driver data, and reconcile
 * makes the two agree. Default, merged and dialog-edited blocks pass through it, so jobOptions can
 * later read the option text alone.
 */
#include "spooler/spooler_cups.h"

#include "spooler/devmode.h"
#include "spooler/driverdialog.h"
#include "spooler/spooler_pdf.h"

#include <QRegularExpression>
#include <QSize>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <cmath>
#include <map>

// The PPD functions are deprecated in favour of IPP Everywhere, but they are what describes the
// papers and trays of a driver-based queue.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace devmode;

namespace {
// Marks driver data written here; mergeDevMode refuses blocks without it. parseOptions and
// formatOptions both count on its length of 4.
constexpr char Magic[] = "ZCUP";
constexpr int CupsDriverVersion = 0x0100;

// Rounds to the nearest tenth, so whole-point sizes come out slightly off: an A4 width of 595 pt
// gives 2099, not 2100.
int ptToTenthMm(double pt) {
  return int(std::lround(pt * 254.0 / 72.0));
}

using Options = std::map<QString, QString>;

// Reads the "keyword=choice" lines after the signature. Data without the signature gives an empty
// map, and a repeated keyword keeps its last value.
Options parseOptions(const QByteArray &driverData) {
  Options r;
  if (!driverData.startsWith(Magic))
    return r;
  // The text ends at the first NUL; whatever follows it in the driver area is ignored.
  const QByteArray text = driverData.mid(4).split('\0').value(0);
  for (const QByteArray &line : text.split('\n')) {
    const int eq = line.indexOf('=');
    // Splits at the first '=', so a choice may itself contain one; lines with no '=' or an empty
    // keyword are skipped.
    if (eq > 0)
      r[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
  }
  return r;
}

QByteArray formatOptions(const Options &o) {
  QByteArray r(Magic, 4);
  for (const auto &[k, v] : o) {
    const QByteArray line = (k + QLatin1Char('=') + v + QLatin1Char('\n')).toUtf8();
    // Keeps one byte of the area free, so a NUL can still end the text for parseOptions. Options
    // are written in keyword order, so the ones sorting last are dropped first.
    if (r.size() + line.size() > CupsSpooler::DriverExtra - 1)
      break; // the rest does not fit; those options keep their queue defaults
    r.append(line);
  }
  return r;
}

// The dots per inch of a Resolution choice ("600dpi", "600x300dpi"); 0 when unreadable.
QSize parseResolution(const QString &s) {
  static const QRegularExpression re(QStringLiteral("^(\\d+)(?:x(\\d+))?dpi$"));
  const auto m = re.match(s);
  if (!m.hasMatch())
    return {};
  const int x = m.captured(1).toInt();
  // One number serves both axes: "600dpi" gives 600 by 600, "600x300dpi" gives 600 across and 300
  // down. A number too large for int becomes 0, which callers catch with isEmpty().
  return {x, m.captured(2).isEmpty() ? x : m.captured(2).toInt()};
}
} // namespace

// What one queue offers, as read from its PPD. The cached copy holds no user forms; queueOf adds
// them to the caller's copy.
struct CupsSpooler::Queue {
  struct Paper {
    SpoolPaper paper;
    QString keyword;                                 // PageSize choice; empty for a user form
    double left = 0, bottom = 0, right = 0, top = 0; // unprintable margins, points
  };
  struct Bin {
    SpoolBin bin;
    QString keyword;
  };
  QList<Paper> papers;
  QList<Bin> bins;
  QList<DriverDialogModel::Option> options; // every PPD option but PageSize and InputSlot
  // The default choice for each entry of options, and the base on which reconcile lays a block's
  // own choices.
  Options defaults;
  QString defaultPaper, defaultBin;
  // Stays at 600 by 600 unless the PPD names a readable default resolution.
  QSize dpi{600, 600};
  bool customSizes = true;
  double customMargins[4] = {0, 0, 0, 0}; // left, bottom, right, top, points
  bool color = true;
};

CupsSpooler::CupsSpooler(std::shared_ptr<FormStore> forms) : forms_(std::move(forms)) {}

namespace {
constexpr qint64 CacheMillis = 2000;
}

// Relists the queues at most once per cache period. The PPD data is dropped together with the
// list, so a changed queue is noticed after the same delay.
void CupsSpooler::refresh() {
  if (cacheAge_.isValid() && cacheAge_.elapsed() < CacheMillis)
    return;
  cacheAge_.start();
  printers_.clear();
  queues_.clear();
  default_ = -1;
  cups_dest_t *dests = nullptr;
  const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < n; ++i) {
    // Named instances share the queue of their printer, so only the plain destination is listed.
    if (dests[i].instance)
      continue;
    const char *type = cupsGetOption("printer-type", dests[i].num_options, dests[i].options);
    const char *hidden = cupsGetOption("zettora-hidden", dests[i].num_options, dests[i].options);
    const unsigned t = type ? unsigned(strtoul(type, nullptr, 10)) : 0;
    // Fax queues cannot print labels; a queue can also be hidden from this program with
    // "lpadmin -p QUEUE -o zettora-hidden-default=true".
    const bool isHidden = (t & CUPS_PRINTER_FAX) || (hidden && strcmp(hidden, "true") == 0);
    // Taken before the append, when the list's size is the position this queue is about to get.
    if (dests[i].is_default)
      default_ = int(printers_.size());
    printers_.append({QString::fromUtf8(dests[i].name), isHidden});
  }
  cupsFreeDests(n, dests);
}

QList<SpoolPrinter> CupsSpooler::printers() {
  refresh();
  return printers_;
}

int CupsSpooler::defaultPrinter() {
  refresh();
  return default_;
}

// Fills q with a private copy of the queue's data. False for an unlisted printer or one without
// papers; on true, q.papers has at least one entry, which reconcile relies on. A failed read is
// not cached, so the next call tries again.
bool CupsSpooler::queueOf(const QString &printer, Queue &q) {
  bool known = false;
  for (const SpoolPrinter &p : printers())
    known = known || p.name == printer;
  if (!known)
    return false;
  auto it = queues_.find(printer);
  if (it == queues_.end()) {
    auto read = std::make_shared<Queue>();
    if (!readQueue(printer, *read))
      return false;
    it = queues_.emplace(printer, read).first;
  }
  q = *it->second;
  if (q.customSizes) {
    // Forms are numbered after the highest paper number, and from 256 at the lowest: with PPD
    // papers at 256 and 257 the first form becomes 258. The numbers are worked out on every call,
    // so a form's number can shift when forms or papers change, while its name stays.
    int next = DMPAPER_USER;
    for (const Queue::Paper &p : q.papers)
      next = std::max(next, p.paper.number + 1);
    for (const FormStore::Form &f : forms_->forms())
      q.papers.append({{next++, f.name, f.width, f.height},
                       QString(),
                       q.customMargins[0],
                       q.customMargins[1],
                       q.customMargins[2],
                       q.customMargins[3]});
  }
  return !q.papers.isEmpty();
}

bool CupsSpooler::readQueue(const QString &printer, Queue &q) {
  q = Queue();
  const QByteArray name = printer.toUtf8();
  const char *ppdPath = cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData());
  ppd_file_t *ppd = ppdPath ? ppdOpenFile(ppdPath) : nullptr;
  // CUPS hands over a temporary copy that the caller must delete. ppdOpenFile has already loaded
  // it into memory, so it can go whether or not the opening succeeded.
  if (ppdPath)
    unlink(ppdPath);
  if (!ppd) {
    // A raw queue: the standard papers, one tray.
    for (const StandardPaper &p : standardPapers())
      q.papers.append({{p.number, QString::fromUtf8(p.name), p.width, p.height},
                       QString::fromLatin1(p.keyword)});
    q.bins.append({{DMBIN_AUTO, QStringLiteral("自動選択")}, QString()});
    q.defaultPaper = QStringLiteral("A4");
  } else {
    ppdMarkDefaults(ppd);
    q.customSizes = ppd->variable_sizes != 0;
    for (int i = 0; i < 4; ++i)
      q.customMargins[i] = ppd->custom_margins[i];
    q.color = ppd->color_device != 0;
    int next = DMPAPER_USER;
    QList<int> used;
    if (ppd_option_t *o = ppdFindOption(ppd, "PageSize")) {
      q.defaultPaper = QString::fromUtf8(o->defchoice);
      for (int i = 0; i < o->num_choices; ++i) {
        const ppd_size_t *s = ppdPageSize(ppd, o->choices[i].choice);
        if (!s || strcmp(o->choices[i].choice, "Custom") == 0)
          continue;
        const QString key = QString::fromUtf8(o->choices[i].choice);
        int w = ptToTenthMm(s->width), h = ptToTenthMm(s->length);
        const StandardPaper *sp = findStandardPaper(key, w, h);
        // The first choice matching a standard paper takes its number; a second match, such as a
        // borderless variant, gets a number from 256 up, because papers are looked up by number
        // and must not share one.
        const int number = sp && !used.contains(sp->number) ? sp->number : next++;
        used.append(number);
        // PPD sizes are whole points; a standard paper keeps its exact size.
        if (sp && sp->number == number) {
          w = sp->width;
          h = sp->height;
        }
        // The PPD gives right and top as positions measured from the left and bottom edges, so
        // they are subtracted to get margins: a width of 595 with right at 577 leaves 18 pt.
        q.papers.append({{number, QString::fromUtf8(o->choices[i].text), w, h},
                         key,
                         s->left,
                         s->bottom,
                         s->width - s->right,
                         s->length - s->top});
      }
    }
    QList<int> usedBins;
    int nextBin = DMBIN_USER;
    if (ppd_option_t *o = ppdFindOption(ppd, "InputSlot")) {
      q.defaultBin = QString::fromUtf8(o->defchoice);
      for (int i = 0; i < o->num_choices; ++i) {
        const QString key = QString::fromUtf8(o->choices[i].choice);
        const int s = standardBinNumber(key);
        // Trays follow the same rule as papers: a standard number goes to its first user, and 0
        // (no standard tray) or a repeat gets the next user number.
        const int number = s && !usedBins.contains(s) ? s : nextBin++;
        usedBins.append(number);
        q.bins.append({{number, QString::fromUtf8(o->choices[i].text)}, key});
      }
    }
    for (ppd_option_t *o = ppdFirstOption(ppd); o; o = ppdNextOption(ppd)) {
      const QString key = QString::fromUtf8(o->keyword);
      // Paper and tray travel in the block's public fields, so they stay out of the option list;
      // PageRegion is the PPD's second keyword for the paper size.
      if (key == QLatin1String("PageSize") || key == QLatin1String("PageRegion") ||
          key == QLatin1String("InputSlot") || o->num_choices <= 0)
        continue;
      DriverDialogModel::Option opt;
      opt.keyword = key;
      opt.text = QString::fromUtf8(o->text[0] ? o->text : o->keyword);
      for (int i = 0; i < o->num_choices; ++i) {
        opt.choices.append(QString::fromUtf8(o->choices[i].choice));
        opt.choiceTexts.append(QString::fromUtf8(o->choices[i].text));
        if (strcmp(o->choices[i].choice, o->defchoice) == 0)
          opt.current = i;
      }
      q.defaults[key] = opt.choices.value(opt.current);
      q.options.append(opt);
    }
    if (ppd_option_t *o = ppdFindOption(ppd, "Resolution")) {
      if (const QSize d = parseResolution(QString::fromUtf8(o->defchoice)); !d.isEmpty())
        q.dpi = d;
    } else if (ppd_attr_t *a = ppdFindAttr(ppd, "DefaultResolution", nullptr)) {
      if (const QSize d = parseResolution(QString::fromUtf8(a->value)); !d.isEmpty())
        q.dpi = d;
    }
    // Frees all the PPD's strings and sizes; everything kept in q has been copied by now.
    ppdClose(ppd);
  }
  return !q.papers.isEmpty();
}

QList<SpoolPaper> CupsSpooler::papers(const QString &printer) {
  Queue q;
  QList<SpoolPaper> r;
  if (queueOf(printer, q))
    for (const Queue::Paper &p : q.papers)
      r.append(p.paper);
  return r;
}

QList<SpoolBin> CupsSpooler::bins(const QString &printer) {
  Queue q;
  QList<SpoolBin> r;
  if (queueOf(printer, q))
    for (const Queue::Bin &b : q.bins)
      r.append(b.bin);
  return r;
}

namespace {
// The field mask of every block made here; dmDuplex is announced only when the queue has a Duplex
// option.
uint32_t cupsFields(bool duplex) {
  return DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
         DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_COLOR | DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME |
         (duplex ? DM_DUPLEX : 0);
}

// The block's public fields made to agree with the queue: papers, trays and the resolution it
// offers, the options it knows; the public fields win over the option text, as they are what
// callers change.
void reconcile(Block &b, const CupsSpooler::Queue &q) {
  // Starts from the queue's defaults and takes over only choices this queue lists, so leftovers
  // from a different or changed queue vanish.
  Options opts = q.defaults;
  for (const auto &[k, v] : parseOptions(b.driverData()))
    for (const DriverDialogModel::Option &o : q.options)
      if (o.keyword == k && o.choices.contains(v))
        opts[k] = v;

  // Tries in turn a user form by name, the paper number, the queue's default and the first paper.
  // The name goes first because a form saved as 258 may now be numbered 257.
  const CupsSpooler::Queue::Paper *chosen = nullptr;
  if (b.paperSize() >= DMPAPER_USER)
    for (const auto &p : q.papers)
      if (p.keyword.isEmpty() && p.paper.name == b.formName())
        chosen = &p;
  for (const auto &p : q.papers)
    if (!chosen && p.paper.number == b.paperSize())
      chosen = &p;
  for (const auto &p : q.papers)
    if (!chosen && p.keyword == q.defaultPaper)
      chosen = &p;
  if (!chosen)
    chosen = &q.papers.first();
  b.setPaperSize(chosen->paper.number);
  b.setPaperWidth(chosen->paper.width);
  b.setPaperLength(chosen->paper.height);
  b.setFormName(chosen->paper.name);
  // A form has no PPD keyword, so CUPS gets its size in millimetres: 1005 by 2000 tenths becomes
  // "Custom.100.5x200mm".
  opts[QStringLiteral("PageSize")] = chosen->keyword.isEmpty()
                                         ? QStringLiteral("Custom.%1x%2mm")
                                               .arg(chosen->paper.width / 10.0)
                                               .arg(chosen->paper.height / 10.0)
                                         : chosen->keyword;

  const CupsSpooler::Queue::Bin *bin = nullptr;
  for (const auto &x : q.bins)
    if (!bin && x.bin.number == b.defaultSource())
      bin = &x;
  for (const auto &x : q.bins)
    if (!bin && x.keyword == q.defaultBin)
      bin = &x;
  if (!bin && !q.bins.isEmpty())
    bin = &q.bins.first();
  b.setDefaultSource(bin ? bin->bin.number : DMBIN_AUTO);
  if (bin && !bin->keyword.isEmpty())
    opts[QStringLiteral("InputSlot")] = bin->keyword;

  bool duplex = false;
  for (const DriverDialogModel::Option &o : q.options)
    duplex = duplex || o.keyword == QLatin1String("Duplex");
  if (duplex) {
    // A valid dmDuplex wins over the option text; only a value outside the three codes, such as
    // the 0 from defaultDevMode, is filled in from the Duplex option.
    if (b.duplex() < DMDUP_SIMPLEX || b.duplex() > DMDUP_HORIZONTAL)
      b.setDuplex(opts[QStringLiteral("Duplex")] == QLatin1String("DuplexTumble") ? DMDUP_HORIZONTAL
                  : opts[QStringLiteral("Duplex")] == QLatin1String("DuplexNoTumble")
                      ? DMDUP_VERTICAL
                      : DMDUP_SIMPLEX);
    const QString want = b.duplex() == DMDUP_VERTICAL     ? QStringLiteral("DuplexNoTumble")
                         : b.duplex() == DMDUP_HORIZONTAL ? QStringLiteral("DuplexTumble")
                                                          : QStringLiteral("None");
    for (const DriverDialogModel::Option &o : q.options)
      if (o.keyword == QLatin1String("Duplex") && o.choices.contains(want))
        opts[o.keyword] = want;
  } else {
    b.setDuplex(DMDUP_SIMPLEX);
  }
  if (b.orientation() != DMORIENT_LANDSCAPE)
    b.setOrientation(DMORIENT_PORTRAIT);
  // Copies are held to 1 through 999: 0 becomes 1 and 1200 becomes 999.
  b.setCopies(std::clamp(b.copies(), 1, 999));
  b.setCollate(b.collate() == 1 ? 1 : 0);
  if (!q.color || (b.color() != DMCOLOR_COLOR && b.color() != DMCOLOR_MONOCHROME))
    b.setColor(q.color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME);
  // Here the option text decides: both quality fields are overwritten from the Resolution choice,
  // or from the queue's default when there is none.
  QSize dpi = q.dpi;
  if (const auto it = opts.find(QStringLiteral("Resolution")); it != opts.end())
    if (const QSize d = parseResolution(it->second); !d.isEmpty())
      dpi = d;
  b.setPrintQuality(dpi.width());
  b.setYResolution(dpi.height());
  b.setDriverVersion(CupsDriverVersion);
  b.setFields(cupsFields(duplex));
  // Must follow the steps above, which still change opts.
  b.setDriverData(formatOptions(opts));
}
} // namespace

QByteArray CupsSpooler::defaultDevMode(const QString &printer) {
  Queue q;
  if (!queueOf(printer, q))
    return {};
  Block b = Block::make(printer.left(FormNameChars - 1), DriverExtra);
  b.setPaperSize(0); // none: the merge takes the queue's default paper and tray
  b.setDefaultSource(0);
  // 0 is no valid duplex or colour code, so reconcile fills both in from the queue.
  b.setDuplex(0);
  b.setColor(0);
  b.setCopies(1);
  reconcile(b, q);
  return b.bytes();
}

// The sizes and the signature must match this driver's layout before any field is touched; bytes
// is assigned only once the merge is done.
bool CupsSpooler::mergeDevMode(const QString &printer, QByteArray &bytes) {
  Block b(bytes);
  if (!b.isWellFormed() || b.size() != PublicSize || b.driverExtra() != DriverExtra ||
      !b.driverData().startsWith(Magic))
    return false;
  Queue q;
  if (!queueOf(printer, q))
    return false;
  reconcile(b, q);
  bytes = b.bytes();
  return true;
}

int CupsSpooler::propertiesDialog(const QString &printer, QByteArray &bytes) {
  Queue q;
  // Merging first ensures that the paper, tray and options shown are ones the queue has. A later
  // cancel leaves this merged block in bytes.
  if (!queueOf(printer, q) || !mergeDevMode(printer, bytes))
    return -1;
  Block b(bytes);
  DriverDialogModel m;
  m.printer = printer;
  for (int i = 0; i < q.papers.size(); ++i) {
    m.papers.append(q.papers[i].paper);
    if (q.papers[i].paper.number == b.paperSize())
      m.paper = i;
  }
  for (int i = 0; i < q.bins.size(); ++i) {
    m.bins.append(q.bins[i].bin);
    if (q.bins[i].bin.number == b.defaultSource())
      m.bin = i;
  }
  m.landscape = b.orientation() == DMORIENT_LANDSCAPE;
  m.copies = b.copies();
  m.collate = b.collate() == 1;
  const Options chosen = parseOptions(b.driverData());
  m.options = q.options;
  // A choice that is not in the list gives -1 from indexOf and falls back to the first entry.
  for (DriverDialogModel::Option &o : m.options)
    if (const auto it = chosen.find(o.keyword); it != chosen.end())
      o.current = std::max(0, int(o.choices.indexOf(it->second)));
  const int r = runDriverDialog(m);
  if (r != 1)
    return r;
  Options opts = chosen;
  for (const DriverDialogModel::Option &o : m.options)
    opts[o.keyword] = o.choices.value(o.current);
  b.setDriverData(formatOptions(opts));
  if (m.paper >= 0 && m.paper < m.papers.size()) {
    b.setPaperSize(m.papers[m.paper].number);
    // Number and name must change together: reconcile looks for a user form by name first, so the
    // old name would bring the old form back.
    b.setFormName(m.papers[m.paper].name);
  }
  if (m.bin >= 0 && m.bin < m.bins.size())
    b.setDefaultSource(m.bins[m.bin].number);
  b.setOrientation(m.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
  b.setCopies(m.copies);
  b.setCollate(m.collate ? 1 : 0);
  // A duplex choice made in the dialog's option list is carried into dmDuplex.
  const QString dup = opts.count(QStringLiteral("Duplex")) ? opts[QStringLiteral("Duplex")] : "";
  // Without this, reconcile would find the earlier dmDuplex still valid and undo the dialog's
  // choice.
  b.setDuplex(dup == QLatin1String("DuplexNoTumble") ? DMDUP_VERTICAL
              : dup == QLatin1String("DuplexTumble") ? DMDUP_HORIZONTAL
                                                     : DMDUP_SIMPLEX);
  reconcile(b, q);
  bytes = b.bytes();
  return 1;
}

// The printer only decides whether a form may be added; the store is shared, so the form appears
// on every queue with custom sizes.
bool CupsSpooler::addForm(const QString &printer, const QString &name, int width, int height) {
  Queue q;
  return queueOf(printer, q) && q.customSizes && forms_->add(name, width, height);
}

bool CupsSpooler::setForm(const QString &printer, const QString &name, int width, int height) {
  Queue q;
  return queueOf(printer, q) && q.customSizes && forms_->update(name, width, height);
}

bool CupsSpooler::deleteForm(const QString &printer, const QString &name) {
  Queue q;
  return queueOf(printer, q) && forms_->remove(name);
}

// Finds the sheet by paper number, falling back to the block's own width and length with no
// margins. Margins are kept in points and turned into pixels per axis.
SpoolDeviceCaps CupsSpooler::deviceCaps(const QString &printer, const QByteArray &bytes) {
  const Block b(bytes);
  Queue q;
  if (!b.isWellFormed() || !queueOf(printer, q))
    return {};
  const Queue::Paper *paper = nullptr;
  for (const auto &p : q.papers)
    if (!paper && p.paper.number == b.paperSize())
      paper = &p;
  int w = paper ? paper->paper.width : b.paperWidth();
  int h = paper ? paper->paper.height : b.paperLength();
  double l = paper ? paper->left : 0, bo = paper ? paper->bottom : 0;
  double r = paper ? paper->right : 0, t = paper ? paper->top : 0;
  if (b.orientation() == DMORIENT_LANDSCAPE) {
    // Turned a quarter counter-clockwise: the portrait left edge becomes the bottom.
    std::swap(w, h);
    const double ol = l, ob = bo, orr = r, ot = t;
    l = ot;
    t = orr;
    r = ob;
    bo = ol;
  }
  SpoolDeviceCaps c;
  c.dpiX = b.printQuality() > 0 ? b.printQuality() : q.dpi.width();
  c.dpiY = b.yResolution() > 0 ? b.yResolution() : q.dpi.height();
  // Width and height are already swapped for landscape, while dpiX stays the horizontal and dpiY
  // the vertical resolution.
  c.physicalWidth = tenthMmToPixels(w, c.dpiX);
  c.physicalHeight = tenthMmToPixels(h, c.dpiY);
  auto px = [](double pt, int dpi) { return int(std::lround(pt * dpi / 72.0)); };
  c.offsetX = px(l, c.dpiX);
  c.offsetY = px(t, c.dpiY);
  // Both side margins come off the sheet: 18 pt at 600 dpi is 150 pixels, so two such margins take
  // 300.
  c.printableWidth = c.physicalWidth - c.offsetX - px(r, c.dpiX);
  c.printableHeight = c.physicalHeight - c.offsetY - px(bo, c.dpiY);
  c.bitsPerPixel = b.color() == DMCOLOR_COLOR ? 24 : 1;
  return c;
}

// Reads only the option text, so an edited public field shows here only after mergeDevMode has
// carried it over. Orientation and copies are not added from their fields.
QList<std::pair<QString, QString>> CupsSpooler::jobOptions(const QString &,
                                                           const QByteArray &bytes) {
  QList<std::pair<QString, QString>> r;
  for (const auto &[k, v] : parseOptions(Block(bytes).driverData()))
    r.append({k, v});
  return r;
}

// Reports the latest CUPS call on this thread, so ask before making another one. Empty when that
// call succeeded, which covers every status up to the last of the OK codes.
QString lastCupsRefusal() {
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
    return {};
  const char *reason = cupsLastErrorString();
  // CUPS may have no message of its own; the standard text for the status code then stands in.
  return reason && *reason ? QString::fromUtf8(reason)
                           : QString::fromLatin1(ippErrorString(cupsLastError()));
}
