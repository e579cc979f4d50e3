#pragma once
// A private CUPS server for end-to-end tests: its own configuration, spool and log folders in a
// temporary folder, reached through a local socket, with queues whose device writes each job to
// a file. The machine's own CUPS and its configuration are never touched.
//
// start() points this process's libcups (and so Qt's printing) at the private server through
// CUPS_SERVER and cupsSetServer; stop() (or the destructor) ends the server it started.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class PrivateCups {
public:
  struct Queue {
    QString name;
    // The queue's PPD text. Empty: a plain PDF printer (A4 and Letter, one tray). Jobs reach the
    // device file as PDF after CUPS's pdftopdf.
    QByteArray ppd;
    // No PPD at all (a raw queue). CUPS lists it but writes no file for its jobs.
    bool raw = false;
    bool isDefault = false;
    // Further "name=value" settings given to lpadmin -o.
    QStringList options;
  };

  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups &) = delete;
  PrivateCups &operator=(const PrivateCups &) = delete;

  // Starts cupsd and creates the queues; false (see error()) when something failed.
  bool start(const QList<Queue> &queues);
  void stop();
  QString error() const { return error_; }

  QString folder() const { return dir_.path(); }
  QString socketPath() const { return dir_.path() + QStringLiteral("/cups.sock"); }
  // The file the queue's device writes.
  QString outputPath(const QString &queue) const;
  // Waits until the queue has no job left to do and its file holds data, then returns the
  // file's bytes; empty after `timeoutMs` or when the job ended without output.
  QByteArray waitForJob(const QString &queue, int timeoutMs = 30000);
  // The value of attribute `name` (such as "InputSlot" or "PageSize") of the queue's most
  // recent job, as the server recorded it; empty when there is no such job or attribute.
  QString lastJobAttribute(const QString &queue, const QString &name);
  // Stops or restarts the queue's printing (cupsdisable / cupsenable): jobs sent meanwhile wait
  // with every attribute they were given.
  bool holdJobs(const QString &queue, bool hold);
  // Empties the queue's output file, so that the next waitForJob sees only the next job.
  void clearOutput(const QString &queue);

  // A plain PDF printer's PPD (A4 and Letter, no margins, 600 dpi).
  static QByteArray plainPpd(const QString &model);

private:
  bool writeConfig();
  bool addQueue(const Queue &q);
  bool lpadmin(const QStringList &args);

  QTemporaryDir dir_;
  std::unique_ptr<QProcess> cupsd_;
  QString error_;
};
