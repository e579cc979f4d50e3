/*
 * Runs a cupsd of its own below a temporary folder and gives tests control of its queues and jobs.
 * start writes the configuration, launches the daemon, points this process's libcups at its
 * socket, waits until it answers and then adds the queues with lpadmin. Each queue prints to a
 * file, which waitForJob reads once the queue has no active job and clearOutput empties
 * beforehand. Queue changes go through the CUPS command-line tools, while job state is asked for
 * through libcups. Steps that fail leave their reason in error_, and stop, also called by the
 * destructor, ends the daemon.
 */
#include "privatecups.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>
#include <sys/stat.h>

namespace {
// Replaces an existing file. A file that cannot be opened or a short write gives false.
bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

PrivateCups::PrivateCups() : dir_(QDir::tempPath() + QStringLiteral("/zcups-XXXXXX")) {}

PrivateCups::~PrivateCups() {
  stop();
}

// addQueue makes this file the queue's device, and waitForJob and clearOutput use the same path,
// so the three must agree.
QString PrivateCups::outputPath(const QString &queue) const {
  return dir_.path() + QStringLiteral("/out/") + queue + QStringLiteral(".out");
}

bool PrivateCups::writeConfig() {
  const QString d = dir_.path();
  // mkpath creates missing parents and also succeeds when the folder exists. The daemon's log and
  // the queues' output files need these folders before they are opened.
  for (const char *sub : {"etc", "etc/ppd", "spool", "tmp", "cache", "state", "log", "out"})
    if (!QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub)))
      return false;
  // cupsd runs filters as an unprivileged user (lp when started as root), which must reach
  // the folders below the temporary one.
  chmod(QFile::encodeName(d).constData(), 0755);
  // Every operation is allowed without authentication, so lpadmin, cupsdisable and cupsenable run
  // without asking for a password.
  const QByteArray cupsd = "Listen " + QFile::encodeName(socketPath()) +
                           "\n"
                           "LogLevel debug\n"
                           "Browsing No\n"
                           "WebInterface No\n"
                           "DefaultAuthType None\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                           "    Allow all\n  </Limit>\n</Policy>\n";
  const QByteArray root = QFile::encodeName(d);
  // Spool, cache, state and logs are all placed below the temporary folder, apart from the
  // system's CUPS. FileDevice must be on, since cupsd otherwise refuses the file: devices that
  // addQueue gives its queues.
  const QByteArray files = "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " +
                           root + "/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                           "/state\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
                           "/log/error_log\nPageLog " + root + "/log/page_log\nPrintcap " + root +
                           "/state/printcap\nFileDevice Yes\n";
  return writeFile(d + QStringLiteral("/etc/cupsd.conf"), cupsd) &&
         writeFile(d + QStringLiteral("/etc/cups-files.conf"), files);
}

// Gives true only when the daemon answers and every queue was added. After a later failure the
// daemon may still be running; stop or the destructor ends it.
bool PrivateCups::start(const QList<Queue> &queues) {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return false;
  }
  if (!writeConfig()) {
    error_ = QStringLiteral("cannot write the configuration");
    return false;
  }
  const QString etc = dir_.path() + QStringLiteral("/etc");
  cupsd_ = std::make_unique<QProcess>();
  cupsd_->setProcessChannelMode(QProcess::MergedChannels);
  // The output goes to a file because nothing here reads a pipe while cupsd runs.
  cupsd_->setStandardOutputFile(dir_.path() + QStringLiteral("/log/cupsd.out"));
  // With -f cupsd stays in the foreground, so the process object keeps tracking the daemon itself:
  // the state check below and terminate in stop depend on that.
  cupsd_->start(QStringLiteral("/usr/sbin/cupsd"),
                {QStringLiteral("-f"), QStringLiteral("-c"), etc + QStringLiteral("/cupsd.conf"),
                 QStringLiteral("-s"), etc + QStringLiteral("/cups-files.conf")});
  if (!cupsd_->waitForStarted(10000)) {
    error_ = QStringLiteral("cupsd did not start: ") + cupsd_->errorString();
    return false;
  }
  // This process's libcups (and Qt's CUPS support through it) talks to the private server, and
  // reads its client files (lpoptions) from the private configuration only.
  const QByteArray sock = QFile::encodeName(socketPath());
  qputenv("CUPS_SERVER", sock);
  qputenv("CUPS_SERVERROOT", QFile::encodeName(etc));
  cupsSetServer(sock.constData());
  QElapsedTimer t;
  t.start();
  bool up = false;
  // A started process is not yet a listening one, so the socket is tried for up to 15 seconds,
  // with 50 ms between failed tries. The loop ends early if cupsd exits, for example on a bad
  // configuration. The connection only proves that the server answers and is closed at once.
  while (!up && t.elapsed() < 15000 && cupsd_->state() == QProcess::Running) {
    if (http_t *h = httpConnect2(sock.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                 1000, nullptr)) {
      httpClose(h);
      up = true;
    } else {
      QThread::msleep(50);
    }
  }
  if (!up) {
    error_ = QStringLiteral("cupsd is not answering on ") + socketPath();
    return false;
  }
  for (const Queue &q : queues)
    if (!addQueue(q))
      return false;
  return true;
}

bool PrivateCups::lpadmin(const QStringList &args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  // The -h option names the private server explicitly, so the command does not depend on the
  // environment.
  p.start(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-h"), socketPath()} + args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    error_ = QStringLiteral("lpadmin %1: %2")
                 .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
    return false;
  }
  return true;
}

// cupsdisable stops printing but the queue still accepts jobs, so they wait there until cupsenable
// releases them. That keeps a job active while its attributes are read.
bool PrivateCups::holdJobs(const QString &queue, bool hold) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(hold ? QStringLiteral("cupsdisable") : QStringLiteral("cupsenable"),
          {QStringLiteral("-h"), socketPath(), queue});
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    error_ = QString::fromLocal8Bit(p.readAll());
    return false;
  }
  return true;
}

bool PrivateCups::addQueue(const Queue &q) {
  // The position of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs,
  // while before -p it would ask for encryption.
  QStringList args{QStringLiteral("-p"), q.name, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("file://") + outputPath(q.name)};
  // A raw queue is made by giving lpadmin no PPD at all. Any other queue without its own PPD gets
  // the plain one.
  if (!q.raw) {
    const QString ppd = dir_.path() + QStringLiteral("/") + q.name + QStringLiteral(".ppd");
    if (!writeFile(ppd, q.ppd.isEmpty() ? plainPpd(q.name) : q.ppd)) {
      error_ = QStringLiteral("cannot write ") + ppd;
      return false;
    }
    args << QStringLiteral("-P") << ppd;
  }
  for (const QString &o : q.options)
    args << QStringLiteral("-o") << o;
  if (!lpadmin(args))
    return false;
  // The default is set by a second call because the queue must exist first. For other queues the
  // result is true without running lpadmin again.
  return !q.isDefault || lpadmin({QStringLiteral("-d"), q.name});
}

// Returns the bytes the queue's device received, or nothing after the timeout. Output left by an
// earlier job would be taken for the new one's, so call clearOutput before printing.
QByteArray PrivateCups::waitForJob(const QString &queue, int timeoutMs) {
  const QByteArray name = queue.toUtf8();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    QCoreApplication::processEvents();
    cups_job_t *jobs = nullptr;
    const int active =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    // The count is -1 when the request fails; it is raised to 0 for freeing, but the test below
    // still sees -1 and tries again.
    cupsFreeJobs(std::max(active, 0), jobs);
    const QFileInfo out(outputPath(queue));
    // Both conditions are needed: no job is active before one has been submitted either, and the
    // file already has bytes while a job is still being written.
    if (active == 0 && out.exists() && out.size() > 0) {
      QFile f(out.filePath());
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QThread::msleep(100);
  }
  return {};
}

// Gives the named attribute of the job with the highest id, as text. The result is empty if the
// request fails, there is no job, or that job lacks the attribute.
QString PrivateCups::lastJobAttribute(const QString &queue, const QString &name) {
  ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
  const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
  // Finished jobs are included; by default the server would list only those not yet completed.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  // cupsDoRequest frees the request itself, so only the response is deleted here.
  ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!response)
    return {};
  // Jobs come one attribute group each, their attributes in no fixed order (the job-id may
  // follow the options): the value is the newest job's, whatever the order of jobs and names.
  QString value, groupValue;
  int newest = -1, id = -1;
  const QByteArray wanted = name.toUtf8();
  // Closes one job's group. If job 5 comes before job 3, 5 > -1 stores its value and 3 > 5 leaves
  // it alone. Resetting id to -1 makes a repeated call, or a group without a job-id, change
  // nothing.
  const auto endGroup = [&] {
    if (id > newest) {
      newest = id;
      value = groupValue;
    }
    id = -1;
    groupValue.clear();
  };
  for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    const char *n = ippGetName(a);
    // Groups are divided by an attribute without a name, and the operation attributes come under
    // another group tag; both end the current job.
    if (!n || ippGetGroupTag(a) != IPP_TAG_JOB) {
      endGroup();
      continue;
    }
    if (strcmp(n, "job-id") == 0) {
      id = ippGetInteger(a, 0);
    } else if (wanted == n) {
      char buf[256];
      ippAttributeString(a, buf, sizeof buf);
      groupValue = QString::fromUtf8(buf);
    }
  }
  // No separator follows the last group, so it is closed here.
  endGroup();
  ippDelete(response);
  return value;
}

// A file that does not exist yet needs no clearing: the failed resize is ignored, and waitForJob
// treats a missing file like an empty one.
void PrivateCups::clearOutput(const QString &queue) {
  QFile::resize(outputPath(queue), 0);
}

// Asks cupsd to end and kills it only after 10 seconds. The reset makes a second call, such as the
// destructor's, return at once.
void PrivateCups::stop() {
  if (!cupsd_)
    return;
  if (cupsd_->state() != QProcess::NotRunning) {
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(10000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(5000);
    }
  }
  cupsd_.reset();
}

// Describes a 600 dpi printer with A4 and US Letter, A4 being the default, and no unprintable
// margins: each imageable area equals its paper. The "-" in the cupsFilter2 line means that no
// filter program is run for PDF data, so the device file receives PDF. There are no tray, duplex
// or custom size entries.
QByteArray PrivateCups::plainPpd(const QString &model) {
  const QByteArray m = model.toLatin1();
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PLAIN.PPD\"\n*Manufacturer: \"Test\"\n"
         "*Product: \"(" +
         m + ")\"\n*ModelName: \"" + m + "\"\n*ShortNickName: \"" + m + "\"\n*NickName: \"" + m +
         "\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
         "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
         "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
         "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"
         "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
         "*DefaultPageSize: A4\n"
         "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
         "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
         "*CloseUI: *PageSize\n"
         "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
         "*DefaultPageRegion: A4\n"
         "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
         "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
         "*CloseUI: *PageRegion\n"
         "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
         "*ImageableArea Letter/US Letter: \"0 0 612 792\"\n"
         "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"
         "*PaperDimension Letter/US Letter: \"612 792\"\n"
         "*DefaultResolution: 600dpi\n"
         "*DefaultFont: Courier\n*Font Courier: Standard \"(001.004)\" Standard ROM\n";
}
