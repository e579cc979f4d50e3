// zettora-print against inputs and faults that must not lose data, hang or fail unsaid: the
// program itself, run as a child process, for each case its exit status and the exact lines it
// writes, every file of the job byte for byte the same afterwards, and no temporary file left.
#include "spooler/devmode.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_system.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <functional>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr uid_t Nobody = 65534;

struct ChildRun {
  int status = -1;
  bool signalled = false;
  QStringList out, err;
};

// A label job on disk: the settings, the printer file (the PDF printer) and `records` records.
class Job {
public:
  QTemporaryDir root;
  QString data() const { return root.filePath(QStringLiteral("data")); }
  QString ini() const { return data() + QStringLiteral("/POSTCSV.INI"); }
  QString plv() const { return data() + QStringLiteral("/Zetrax.plv"); }
  QString csv() const { return root.filePath(QStringLiteral("list.csv")); }
  QString pdf() const { return root.filePath(QStringLiteral("labels.pdf")); }

  bool write(int records) {
    DataFolder = data() + QStringLiteral("/");
    if (!WriteDefaultSettingsFile() || !ReadSettingsFile())
      return false;
    CardFlds[1] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 20, 20, 200, true};
    QByteArray bytes;
    for (int i = 0; i < records; ++i)
      bytes += QStringLiteral("宛名%1\r\n").arg(i).toUtf8();
    CsvName = csv();
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = false;
    return SaveLabelSettings() && writeBytes(csv(), bytes) && SaveCsvSettings() &&
           writePrinterFile({});
  }

  // The printer file of the PDF printer, its stored block changed by `edit` afterwards, as a
  // file made elsewhere may hold it (loading would mend such a block, so it is set in the bytes).
  bool writePrinterFile(const std::function<void(devmode::Block &)> &edit) {
    TplSetPrinter printer;
    printer.setPrinterName(QStringLiteral("PDF"));
    if (printer.PrinterName() != QLatin1String("PDF") || !printer.SaveToFile(plv()))
      return false;
    if (!edit)
      return true;
    QByteArray bytes = readBytes(plv());
    const QByteArray name = QByteArray("P\0D\0F\0\0\0", 8);
    const qsizetype at = bytes.indexOf(name);
    if (at < 0)
      return false;
    devmode::Block block(bytes.mid(at, devmode::PublicSize));
    edit(block);
    bytes.replace(at, devmode::PublicSize, block.bytes());
    return writeBytes(plv(), bytes);
  }

  // Every regular file under the job's folder and its digest.
  QMap<QString, QByteArray> files() const {
    QMap<QString, QByteArray> all;
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo f(it.next());
      if (f.isSymLink() || !f.isFile())
        continue;
      all.insert(f.filePath(),
                 QCryptographicHash::hash(readBytes(f.filePath()), QCryptographicHash::Sha256));
    }
    return all;
  }

  QStringList temporaryFiles() const {
    QStringList found;
    QDirIterator it(root.path(), {QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      found << it.next();
    return found;
  }
};

// The program on `args`, its streams split into lines. `prepare` runs in the child before the
// program starts (limits, another user).
// A runtime folder of the child's own user, so that Qt has nothing to say about it.
QString runtimeFolder(uid_t user) {
  static QTemporaryDir mine, nobodys;
  QTemporaryDir &dir = user == Nobody ? nobodys : mine;
  const QByteArray path = QFile::encodeName(dir.path());
  ::chmod(path.constData(), 0700);
  if (user == Nobody)
    (void)::chown(path.constData(), Nobody, Nobody);
  return dir.path();
}

// The program as `user` can run it. The build tree may lie in a folder only its owner may enter
// (a clone in a fresh mktemp folder is 0700), so "nobody" runs a copy in a folder open to all.
QString programFor(uid_t user) {
  if (user != Nobody)
    return QStringLiteral(ZETTORA_PRINT_BIN);
  static QTemporaryDir open;
  static const QString copy = [] {
    const QString path = open.filePath(QStringLiteral("zettora-print"));
    ::chmod(QFile::encodeName(open.path()).constData(), 0755);
    QFile::copy(QStringLiteral(ZETTORA_PRINT_BIN), path);
    ::chmod(QFile::encodeName(path).constData(), 0755);
    return path;
  }();
  return copy;
}

void start(QProcess &p, const QStringList &args, std::function<void()> prepare = {},
           uid_t user = ::geteuid()) {
  if (prepare)
    p.setChildProcessModifier(std::move(prepare));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder(user));
  p.setProcessEnvironment(env);
  p.start(programFor(user), args);
}

ChildRun finish(QProcess &p) {
  ChildRun r;
  // A guard against a hang: the case then fails on its status instead of stalling the suite.
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
  }
  r.signalled = p.exitStatus() == QProcess::CrashExit;
  r.status = r.signalled ? -1 : p.exitCode();
  const auto lines = [](const QByteArray &b) {
    return QString::fromUtf8(b).split(u'\n', Qt::SkipEmptyParts);
  };
  r.out = lines(p.readAllStandardOutput());
  r.err = lines(p.readAllStandardError());
  return r;
}

ChildRun run(const QStringList &args, std::function<void()> prepare = {},
             uid_t user = ::geteuid()) {
  QProcess p;
  start(p, args, std::move(prepare), user);
  return finish(p);
}

QString reason(int err) {
  return QString::fromLocal8Bit(std::strerror(err));
}

const QString Failed = QStringLiteral("印刷に失敗しました。");
const QString SameFile = QStringLiteral("入力ファイルと同じです");
const QString NotRegular = QStringLiteral("通常のファイルではありません");
const QString IniFailed = QStringLiteral("INIファイルの読込に失敗しました。");
const QString PlvFailed = QStringLiteral("プリンタ設定ファイルの読込に失敗しました。");
const QStringList CsvFailed = {QStringLiteral("CSVファイルが指定されていないか存在しません。"),
                               QStringLiteral("再設定してから実行して下さい。")};

QString summary(int pages, int labels, int copies) {
  return QStringLiteral("%1 pages, %2 labels printed; %3 copies, paper A4 (210 x 297 mm).")
      .arg(pages)
      .arg(labels)
      .arg(copies);
}

bool makeFifo(const QString &path) {
  QFile::remove(path);
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool replaceByLink(const QString &path, const QString &target) {
  QFile::remove(path);
  return QFile::link(target, path);
}

struct Case {
  const char *name;
  // Changes the job and returns the arguments after --data-folder, and the lines expected on
  // the error stream (the program writes the messages with LF line ends).
  std::function<bool(Job &, QStringList &args, QStringList &err)> setup;
  int status;
  QStringList out = {}; // empty: nothing
};

QList<Case> cases() {
  const auto sameAs = [](const std::function<QString(Job &)> &target) {
    return [target](Job &j, QStringList &args, QStringList &err) {
      const QString t = target(j);
      args = {QStringLiteral("--pdf"), t};
      err = {Failed, QFileInfo(t).absoluteFilePath(), SameFile};
      return !t.isEmpty();
    };
  };
  return {
      // A print target that is a file the job reads.
      {"the CSV file", sameAs([](Job &j) { return j.csv(); }), 1},
      {"the settings file", sameAs([](Job &j) { return j.ini(); }), 1},
      {"the printer file", sameAs([](Job &j) { return j.plv(); }), 1},
      {"a link to the CSV file", sameAs([](Job &j) {
         const QString link = j.root.filePath(QStringLiteral("out.pdf"));
         return QFile::link(j.csv(), link) ? link : QString();
       }),
       1},
      {"another path to the settings file",
       sameAs([](Job &j) { return j.data() + QStringLiteral("/../data/./POSTCSV.INI"); }), 1},
      {"a second name (hard link) of the printer file", sameAs([](Job &j) {
         const QString other = j.root.filePath(QStringLiteral("printer.pdf"));
         return ::link(QFile::encodeName(j.plv()).constData(),
                       QFile::encodeName(other).constData()) == 0
                    ? other
                    : QString();
       }),
       1},

      // Settings files that are no regular files.
      {"the settings file is a pipe",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {IniFailed, j.ini() + QStringLiteral(": ") + NotRegular};
         return makeFifo(j.ini());
       },
       1},
      {"the settings file is a link to /dev/zero",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {IniFailed, j.ini() + QStringLiteral(": ") + NotRegular};
         return replaceByLink(j.ini(), QStringLiteral("/dev/zero"));
       },
       1},
      {"the settings file is a folder",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {IniFailed, j.ini() + QStringLiteral(": ") + reason(EISDIR)};
         return QFile::remove(j.ini()) && QDir().mkdir(j.ini());
       },
       1},
      {"the settings file is larger than any settings file",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {IniFailed, j.ini() + QStringLiteral(": ") + reason(EFBIG)};
         QByteArray big = readBytes(j.ini());
         big += QByteArray(8 << 20, ';');
         return writeBytes(j.ini(), big);
       },
       1},
      {"the settings file's lines end in CR alone",
       [](Job &j, QStringList &args, QStringList &) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         QByteArray bytes = readBytes(j.ini());
         bytes.replace("\r\n", "\r");
         return writeBytes(j.ini(), bytes);
       },
       0,
       {summary(1, 3, 1)}},
      {"the printer file is a pipe",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {PlvFailed, j.plv() + QStringLiteral(": ") + NotRegular};
         return makeFifo(j.plv());
       },
       1},
      {"the printer file is a link to /dev/zero",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {PlvFailed, j.plv() + QStringLiteral(": ") + NotRegular};
         return replaceByLink(j.plv(), QStringLiteral("/dev/zero"));
       },
       1},
      {"the PDF target is a pipe that nobody reads",
       [](Job &j, QStringList &args, QStringList &err) {
         const QString fifo = j.root.filePath(QStringLiteral("pipe.pdf"));
         args = {QStringLiteral("--pdf"), fifo};
         err = {Failed, fifo, reason(ENXIO)};
         return makeFifo(fifo);
       },
       1},

      // CSV files that are something else.
      {"the CSV file is a folder",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = CsvFailed + QStringList{j.csv() + QStringLiteral(": ") + reason(EISDIR)};
         return QFile::remove(j.csv()) && QDir().mkdir(j.csv());
       },
       1},
      {"the CSV file is a pipe",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = CsvFailed + QStringList{j.csv() + QStringLiteral(": ") + NotRegular};
         return makeFifo(j.csv());
       },
       1},
      {"the CSV file is a device",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = CsvFailed + QStringList{j.csv() + QStringLiteral(": ") + NotRegular};
         return replaceByLink(j.csv(), QStringLiteral("/dev/null"));
       },
       1},
      {"the CSV file is a link loop",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = CsvFailed + QStringList{j.csv() + QStringLiteral(": ") + reason(ELOOP)};
         return replaceByLink(j.csv(), j.csv());
       },
       1},

      // Stored printer settings that change the output.
      // (32767 is held to 999 as before; 999 pages are too slow a case under the sanitizers.)
      {"a stored copies count is stated",
       [](Job &j, QStringList &args, QStringList &) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         return j.writePrinterFile([](devmode::Block &b) { b.setCopies(12); });
       },
       0,
       {summary(1, 3, 12)}},
      {"a stored user paper of 1 x 1 mm",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {QStringLiteral("用紙の大きさ 1 × 1 mm は使えないので A4 で印刷します。")};
         return j.writePrinterFile([](devmode::Block &b) {
           b.setPaperSize(devmode::DMPAPER_USER);
           b.setPaperWidth(10);
           b.setPaperLength(10);
           b.setFormName(QString());
         });
       },
       0,
       {summary(1, 3, 1)}},

      // Arguments.
      {"an empty PDF file name",
       [](Job &, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), QString()};
         err = {QStringLiteral("--pdf takes the name of the file to write.")};
         return true;
       },
       2},
      {"stale temporary files of an interrupted job beside the target",
       [](Job &j, QStringList &args, QStringList &) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         return writeBytes(j.pdf() + QStringLiteral(".k3x9q.tmp"), "%PDF-1.4 cut") &&
                writeBytes(j.pdf() + QStringLiteral(".zz0.tmp"), "");
       },
       0,
       {summary(1, 3, 1)}},
  };
}

} // namespace

TEST(PrintBadInputs, EachInputGivesItsMessageAndStatusAndNoFileChanges) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    Job job;
    ASSERT_TRUE(job.write(3));
    QStringList args, err;
    ASSERT_TRUE(c.setup(job, args, err));
    const QMap<QString, QByteArray> before = job.files();
    const ChildRun r = run(QStringList{QStringLiteral("--data-folder"), job.data()} + args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, c.out);
    QMap<QString, QByteArray> after = job.files();
    // A printed job adds its PDF and nothing else; a stale file of our own is gone.
    if (c.status == 0) {
      EXPECT_TRUE(readBytes(job.pdf()).startsWith("%PDF-"));
    }
    after.remove(job.pdf());
    QMap<QString, QByteArray> kept = before;
    kept.remove(job.pdf() + QStringLiteral(".k3x9q.tmp"));
    kept.remove(job.pdf() + QStringLiteral(".zz0.tmp"));
    EXPECT_EQ(after, kept);
    EXPECT_EQ(job.temporaryFiles(), QStringList());
  }
}

TEST(PrintBadInputs, AnUnreadableSettingsFileNamesItselfAndTheReason) {
  Job job;
  ASSERT_TRUE(job.write(3));
  // Modes do not stop root: the program runs as "nobody", who may pass through the folders.
  const bool asRoot = ::geteuid() == 0;
  for (const QString &folder : {job.root.path(), job.data()})
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
  ASSERT_EQ(::chmod(QFile::encodeName(job.ini()).constData(), 0), 0);
  const QMap<QString, QByteArray> before = job.files();
  const ChildRun r = run(
      {QStringLiteral("--data-folder"), job.data(), QStringLiteral("--pdf"), job.pdf()},
      [asRoot] {
        if (asRoot) {
          (void)::setgroups(0, nullptr);
          (void)::setgid(Nobody);
          (void)::setuid(Nobody);
        }
      },
      asRoot ? Nobody : ::geteuid());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, (QStringList{IniFailed, job.ini() + QStringLiteral(": ") + reason(EACCES)}));
  EXPECT_EQ(job.files(), before);
}

TEST(PrintBadInputs, TheCheckRefusesASheetThatPrintingRefuses) {
  Job job;
  ASSERT_TRUE(job.write(3));
  // Gaps between the rows that leave labels under the smallest height.
  LabelTateSp = 500;
  ASSERT_TRUE(SaveLabelSettings());
  const QMap<QString, QByteArray> before = job.files();
  const ChildRun printed =
      run({QStringLiteral("--data-folder"), job.data(), QStringLiteral("--pdf"), job.pdf()});
  const ChildRun checked =
      run({QStringLiteral("--data-folder"), job.data(), QStringLiteral("--check")});
  EXPECT_EQ(printed.status, 1);
  EXPECT_FALSE(printed.err.isEmpty());
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.err, printed.err);
  EXPECT_EQ(checked.out, QStringList());
  EXPECT_EQ(job.files(), before);
}

// SIGXFSZ and the interrupts stop a child partway; nothing of the job may stay behind.
TEST(PrintBadInputs, AFileSizeLimitIsReportedNotAKill) {
  Job job;
  ASSERT_TRUE(job.write(40)); // 4 pages
  const QMap<QString, QByteArray> before = job.files();
  const ChildRun r =
      run({QStringLiteral("--data-folder"), job.data(), QStringLiteral("--pdf"), job.pdf()}, [] {
        // As a shell's ulimit -f leaves it: the limit, and the signal's default
        // action (which ends the process).
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      });
  EXPECT_FALSE(r.signalled);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, (QStringList{Failed, job.pdf(), reason(EFBIG)}));
  EXPECT_EQ(job.files(), before);
  EXPECT_EQ(job.temporaryFiles(), QStringList());
}

TEST(PrintBadInputs, AnInterruptedJobLeavesNoTemporaryFile) {
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    Job job;
    ASSERT_TRUE(job.write(30000)); // 2,500 pages: long enough to be stopped while it writes
    const QMap<QString, QByteArray> before = job.files();
    QProcess p;
    start(p, {QStringLiteral("--data-folder"), job.data(), QStringLiteral("--pdf"), job.pdf()});
    ASSERT_TRUE(p.waitForStarted());
    // The signal is sent once the job's temporary file exists beside the target.
    while (job.temporaryFiles().isEmpty() && !p.waitForFinished(5)) {
    }
    ASSERT_EQ(job.temporaryFiles().size(), 1) << "the job ended before it could be stopped";
    ::kill(pid_t(p.processId()), sig);
    const ChildRun r = finish(p);
    EXPECT_TRUE(r.signalled);
    EXPECT_EQ(job.temporaryFiles(), QStringList());
    EXPECT_FALSE(QFile::exists(job.pdf()));
    EXPECT_EQ(job.files(), before);
  }
}
