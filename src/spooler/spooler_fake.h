#pragma once
// An in-memory spooler with scripted printers, for tests of everything that works through the
// spooler. Each printer's driver behaves like a plain Windows driver: its block is the public
// part plus `driverExtra` bytes, the merge replaces papers and trays it does not list by its
// defaults, and user forms are listed among its papers.
#include "spooler/devmode.h"
#include "spooler/spooler.h"

#include <functional>

struct FakePrinter {
  QString name;
  bool hidden = false;
  QList<SpoolPaper> papers = {{9, "A4", 2100, 2970}, {13, "B5 (JIS)", 1820, 2570}};
  QList<SpoolBin> bins = {{7, "自動選択"}, {1, "トレイ 1"}};
  int driverExtra = 16;
  int driverVersion = 0x0300;
  uint32_t fields = devmode::DM_ORIENTATION | devmode::DM_PAPERSIZE | devmode::DM_PAPERLENGTH |
                    devmode::DM_PAPERWIDTH | devmode::DM_COPIES | devmode::DM_DEFAULTSOURCE |
                    devmode::DM_COLOR | devmode::DM_DUPLEX | devmode::DM_COLLATE |
                    devmode::DM_FORMNAME;
  int defaultPaper = 9;
  int defaultBin = 7;
  int dpiX = 600;
  int dpiY = 600;
  int margin = 42; // printable-area margin on every side, tenths of a millimetre
  int bitsPerPixel = 24;
  bool takesForms = true; // user forms are listed among the papers
  int formRounding = 1;   // the driver rounds a form's sizes to multiples of this (tenth-mm)
  bool failMerge = false; // every merge fails, as with a broken driver
  // The properties dialog: edits the block and returns 1 (accepted) or 2 (cancelled).
  std::function<int(devmode::Block &)> dialog;
};

class FakeSpooler : public Spooler {
public:
  FakeSpooler(QList<FakePrinter> printers = {}, int defaultIndex = 0)
      : list(std::move(printers)), defaultIndex(defaultIndex) {}

  QList<FakePrinter> list;
  int defaultIndex;        // -1: no default printer
  QList<SpoolPaper> forms; // user forms, numbered 512 and up in this order
  int merges = 0;          // merges run, failed ones included

  FakePrinter *find(const QString &name);

  QList<SpoolPrinter> printers() override;
  int defaultPrinter() override;
  QList<SpoolPaper> papers(const QString &printer) override;
  QList<SpoolBin> bins(const QString &printer) override;
  QByteArray defaultDevMode(const QString &printer) override;
  bool mergeDevMode(const QString &printer, QByteArray &block) override;
  int propertiesDialog(const QString &printer, QByteArray &block) override;
  bool addForm(const QString &printer, const QString &name, int width, int height) override;
  bool setForm(const QString &printer, const QString &name, int width, int height) override;
  bool deleteForm(const QString &printer, const QString &name) override;
  SpoolDeviceCaps deviceCaps(const QString &printer, const QByteArray &block) override;
  SpoolOutput output(const QString &) override { return SpoolOutput::PdfFile; }
  QList<std::pair<QString, QString>> jobOptions(const QString &, const QByteArray &) override {
    return {};
  }

private:
  int formIndex(const QString &name) const;
};
