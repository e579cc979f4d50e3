#pragma once
// The built-in "PDF" printer: the standard paper sizes with their DMPAPER numbers and the
// user's forms (256 and up), one automatic tray, 600 dots per inch, no unprintable margin.
// A job writes a PDF file (see TPrinter::prepareJob).
#include "spooler/spooler.h"
#include "spooler/spooler_forms.h"

#include <QSize>
#include <QStringList>

#include <memory>

class PdfSpooler : public Spooler {
public:
  static constexpr char Name[] = "PDF";
  static constexpr int Dpi = 600;

  explicit PdfSpooler(std::shared_ptr<FormStore> forms);

  QList<SpoolPrinter> printers() override { return {{QString::fromLatin1(Name), false}}; }
  int defaultPrinter() override { return 0; }
  QList<SpoolPaper> papers(const QString &printer) override;
  QList<SpoolBin> bins(const QString &printer) override;
  QByteArray defaultDevMode(const QString &printer) override;
  bool mergeDevMode(const QString &printer, QByteArray &block) override;
  int propertiesDialog(const QString &printer, QByteArray &block) override;
  bool addForm(const QString &printer, const QString &name, int width, int height) override;
  bool setForm(const QString &printer, const QString &name, int width, int height) override;
  bool deleteForm(const QString &printer, const QString &name) override;
  SpoolDeviceCaps deviceCaps(const QString &printer, const QByteArray &block) override;
  // One line for each paper size (under 10 mm or over 1,000 mm a side) that a block brought
  // and that was replaced by A4, since the last call; for a job to tell its user.
  static QStringList takePaperFallbacks();
  SpoolOutput output(const QString &) override { return SpoolOutput::PdfFile; }
  QList<std::pair<QString, QString>> jobOptions(const QString &, const QByteArray &) override {
    return {};
  }

private:
  bool isMe(const QString &printer) const { return printer == QLatin1String(Name); }
  std::shared_ptr<FormStore> forms_;
};

// Paper size (portrait, tenths of a millimetre) that a merged block stands for among `papers`,
// falling back to dmPaperWidth x dmPaperLength; {0, 0} when unknown.
QSize blockPaperSize(const QByteArray &block, const QList<SpoolPaper> &papers);
// True for a paper some printer could take: 10 mm to 1,000 mm a side (tenths of a millimetre).
bool sensiblePaper(int width, int height);
// Device pixels for a length in tenths of a millimetre at `dpi`, rounded to nearest.
int tenthMmToPixels(int tenthMm, int dpi);
