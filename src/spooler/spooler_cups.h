#pragma once
// The CUPS queues of the server libcups talks to (CUPS_SERVER or cupsSetServer): papers and
// trays from the queue's PPD (PageSize, InputSlot), or the standard papers and one automatic
// tray for a raw queue without one; user forms as custom page sizes on queues that take them.
//
// A queue's block is the public part followed by a fixed 1024 bytes of driver data: "ZCUP" and
// the queue's chosen options as "Option=Choice" lines, NUL-padded. The size is the same for
// every queue so that a block stored for a queue still fits it after the PPD changes.
#include "spooler/spooler.h"
#include "spooler/spooler_forms.h"

#include <QElapsedTimer>

#include <map>
#include <memory>

class CupsSpooler : public Spooler {
public:
  static constexpr int DriverExtra = 1024;

  explicit CupsSpooler(std::shared_ptr<FormStore> forms);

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
  SpoolOutput output(const QString &) override { return SpoolOutput::Cups; }
  QList<std::pair<QString, QString>> jobOptions(const QString &printer,
                                                const QByteArray &block) override;

  struct Queue; // what the queue offers, read from its PPD

private:
  bool queueOf(const QString &printer, Queue &q);
  bool readQueue(const QString &printer, Queue &q);
  void refresh();

  std::shared_ptr<FormStore> forms_;
  // What the server said, kept for a moment: the printer settings ask for the same queue many
  // times within one operation, and each answer is a request to the server.
  QElapsedTimer cacheAge_;
  QList<SpoolPrinter> printers_;
  int default_ = -1;
  std::map<QString, std::shared_ptr<Queue>> queues_;
};

// The reason CUPS gave for refusing the last request of this thread (a job not accepted, a
// queue that is gone); empty when the last request succeeded.
QString lastCupsRefusal();
