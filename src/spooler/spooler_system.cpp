#include "spooler/spooler_system.h"

#include "spooler/spooler_cups.h"
#include "spooler/spooler_pdf.h"

namespace {

// CUPS queues first, then the PDF printer; each call goes to the spooler that owns the name.
class SystemSpooler : public Spooler {
public:
  explicit SystemSpooler(const QString &formsPath) {
    auto forms =
        std::make_shared<FormStore>(formsPath.isEmpty() ? FormStore::defaultPath() : formsPath);
    cups_ = std::make_unique<CupsSpooler>(forms);
    pdf_ = std::make_unique<PdfSpooler>(forms);
  }

  QList<SpoolPrinter> printers() override {
    QList<SpoolPrinter> r = cups_->printers();
    r.append(pdf_->printers());
    return r;
  }
  int defaultPrinter() override {
    const QList<SpoolPrinter> queues = cups_->printers();
    const int d = cups_->defaultPrinter();
    return d >= 0 ? d : int(queues.size());
  }
  QList<SpoolPaper> papers(const QString &p) override { return of(p).papers(p); }
  QList<SpoolBin> bins(const QString &p) override { return of(p).bins(p); }
  QByteArray defaultDevMode(const QString &p) override { return of(p).defaultDevMode(p); }
  bool mergeDevMode(const QString &p, QByteArray &b) override { return of(p).mergeDevMode(p, b); }
  int propertiesDialog(const QString &p, QByteArray &b) override {
    return of(p).propertiesDialog(p, b);
  }
  bool addForm(const QString &p, const QString &n, int w, int h) override {
    return of(p).addForm(p, n, w, h);
  }
  bool setForm(const QString &p, const QString &n, int w, int h) override {
    return of(p).setForm(p, n, w, h);
  }
  bool deleteForm(const QString &p, const QString &n) override { return of(p).deleteForm(p, n); }
  SpoolDeviceCaps deviceCaps(const QString &p, const QByteArray &b) override {
    return of(p).deviceCaps(p, b);
  }
  SpoolOutput output(const QString &p) override { return of(p).output(p); }
  QList<std::pair<QString, QString>> jobOptions(const QString &p, const QByteArray &b) override {
    return of(p).jobOptions(p, b);
  }

private:
  // A CUPS queue named "PDF" would shadow the built-in printer; the queue wins, as it is listed
  // first. Any other name is CUPS's too: a queue removed since it was chosen is still a queue,
  // whose job fails and says so, never a PDF file asked for in its place.
  Spooler &of(const QString &printer) {
    for (const SpoolPrinter &q : cups_->printers())
      if (q.name == printer)
        return *cups_;
    if (printer == QLatin1String(PdfSpooler::Name))
      return *pdf_;
    return *cups_;
  }

  std::unique_ptr<CupsSpooler> cups_;
  std::unique_ptr<PdfSpooler> pdf_;
};

} // namespace

std::shared_ptr<Spooler> makeSystemSpooler(const QString &formsPath) {
  return std::make_shared<SystemSpooler>(formsPath);
}
