// zettora-print against inputs and faults that must not lose data, hang or fail unsaid: the
// program itself, run as a child process, for each case its exit status and the exact lines it
// writes, every file of the job byte for byte the same afterwards, and no temporary file left.
#include "spooler/devmode.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_system.h"
#include "printer/plSetPrinter.h"
#include "label/LabelSheets.h"
#include "label/SettingsDamage.h"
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
#include <sys/sysmacros.h>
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

  // The user's own sheets beside the settings.
  QString userSheets() const { return data() + QStringLiteral("/SHEETS.CSV"); }

  // A copy of the program beside its own data files (bin/ and share/zettora/, as the package
  // lays them out), for cases that change the program's sheet list or postal table.
  QTemporaryDir installed;
  QString program() const { return installed.filePath(QStringLiteral("bin/zettora-print")); }
  QString programData(const char *name) const {
    return installed.filePath(QStringLiteral("share/zettora/")) + QLatin1String(name);
  }
  bool install() {
    const QString share = installed.filePath(QStringLiteral("share/zettora"));
    if (!QDir().mkpath(installed.filePath(QStringLiteral("bin"))) || !QDir().mkpath(share) ||
        !QFile::copy(QStringLiteral(ZETTORA_PRINT_BIN), program()))
      return false;
    for (const char *name : {"sheets.csv", "postalcodes.bin"})
      if (!QFile::copy(QStringLiteral(ZETTORA_DATA_DIR "/") + QLatin1String(name),
                       programData(name)))
        return false;
    return true;
  }

  // Item 2 becomes a customer barcode below the name: a job that needs the postal table.
  bool addBarcode() {
    CardFlds[2] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 100, 20, 330, true};
    CardFlds[2].RoleSet = true;
    CardFlds[2].Role = ItemRole::Barcode;
    return SaveLabelSettings();
  }

  // Every regular file under the job's folder and its digest.
  QMap<QString, QByteArray> files() const {
    QMap<QString, QByteArray> all = filesUnder(root.path());
    if (QFile::exists(program()))
      all.insert(filesUnder(installed.filePath(QStringLiteral("share"))));
    return all;
  }

  static QMap<QString, QByteArray> filesUnder(const QString &folder) {
    QMap<QString, QByteArray> all;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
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
           uid_t user = ::geteuid(), const QString &program = {}) {
  if (prepare)
    p.setChildProcessModifier(std::move(prepare));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder(user));
  p.setProcessEnvironment(env);
  p.start(program.isEmpty() ? programFor(user) : program, args);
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

ChildRun run(const QStringList &args, std::function<void()> prepare = {}, uid_t user = ::geteuid(),
             const QString &program = {}) {
  QProcess p;
  start(p, args, std::move(prepare), user, program);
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
  // Runs the job's own copy of the program (Job::install), whose data files the case changes.
  bool installed = false;
  // Files the run makes besides the PDF (each must be a regular file afterwards), and a last
  // look at what the run left (links, devices, pipes, which files() does not hash).
  std::function<QStringList(Job &)> made = {};
  std::function<void(Job &)> verify = {};
};

// The stat of `path` itself (a link is not followed).
struct stat linkStat(const QString &path) {
  struct stat st = {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// A device to print into. Run as root, a fault that replaced the device would replace the
// system's own /dev/null: root gets a null device of the job's own (the same device numbers,
// made once in the job's folder); anyone else cannot replace /dev/null, so it is used.
QString nullDevice(Job &j) {
  if (::geteuid() != 0)
    return QStringLiteral("/dev/null");
  const QString own = j.root.filePath(QStringLiteral("null"));
  if (!QFileInfo::exists(own))
    ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3));
  return own;
}

// The CSV file's records with their copies in column 2.
bool writeCopies(Job &j, const QByteArray &lines) {
  CsvFsu = 2;
  return writeBytes(j.csv(), lines) && SaveCsvSettings();
}

// The user's sheets file holding `sheets`.
bool writeUserSheets(Job &j, const QList<labelsheets::SheetSpec> &sheets) {
  return writeBytes(j.userSheets(), labelsheets::formatSheets(sheets));
}

labelsheets::SheetSpec userSheet(const QString &name, int cols, int rows) {
  labelsheets::SheetSpec s;
  s.maker = QString::fromLatin1(labelsheets::UserMaker);
  s.makerJa = labelsheets::userMakerName();
  s.product = name;
  s.cols = cols;
  s.rows = rows;
  s.top = s.bottom = 100;
  s.left = s.right = 80;
  s.labelWidthMm = 96.0;
  s.labelHeightMm = 46.2;
  s.status = labelsheets::Status::User;
  return s;
}

const QString NoTableForBarcode =
    QStringLiteral("郵便番号簿を読み込めないため、バーコードを印刷できません。");
const QString NoTableForCheck =
    QStringLiteral("郵便番号簿を読み込めませんでした。郵便番号は照合されません。");
const QString SheetListFailed = QStringLiteral("用紙データの読込に失敗しました。");
const QString UserSheetsFailed = QStringLiteral("登録用紙の読込に失敗しました。");

QList<Case> cases() {
  const auto sameAs = [](const std::function<QString(Job &)> &target) {
    return [target](Job &j, QStringList &args, QStringList &err) {
      const QString t = target(j);
      args = {QStringLiteral("--pdf"), t};
      err = {Failed, QFileInfo(t).absoluteFilePath(), SameFile};
      return !t.isEmpty();
    };
  };
  const auto pdfJob = [](Job &j, QStringList &args) {
    args = {QStringLiteral("--pdf"), j.pdf()};
    return true;
  };
  // A barcode job whose postal table `damage` spoils, printed or checked: refused either way,
  // with the table's file and the reason.
  const auto brokenTable = [pdfJob](bool checking,
                                    const std::function<bool(const QString &)> &damage,
                                    const QString &reason) {
    return [=](Job &j, QStringList &args, QStringList &err) {
      const QString table = j.programData("postalcodes.bin");
      if (checking)
        args = {QStringLiteral("--check")};
      else
        pdfJob(j, args);
      err = {checking ? NoTableForCheck : NoTableForBarcode, table + QStringLiteral(": ") + reason};
      return j.addBarcode() && damage(table);
    };
  };
  const auto removed = [](const QString &t) { return QFile::remove(t); };
  const auto emptied = [](const QString &t) { return writeBytes(t, QByteArray()); };
  const auto cut = [](const QString &t) {
    const QByteArray b = readBytes(t);
    return writeBytes(t, b.left(b.size() / 2));
  };
  const auto lengthened = [](const QString &t) { return writeBytes(t, readBytes(t) + "junk"); };
  const auto recounted = [](const QString &t) {
    QByteArray b = readBytes(t);
    b[12] = char(b[12] ^ 0x40); // the number of strings in the header
    return writeBytes(t, b);
  };
  const auto foldered = [](const QString &t) { return QFile::remove(t) && QDir().mkdir(t); };
  const auto piped = [](const QString &t) { return makeFifo(t); };
  const auto zeroed = [](const QString &t) {
    return replaceByLink(t, QStringLiteral("/dev/zero"));
  };
  const QString truncated = QStringLiteral("the table is truncated or has bytes beyond its end");
  QStringList noBars;
  for (int line = 1; line <= 3; ++line)
    noBars << QStringLiteral("%1\t項目２\tバーコードを作れません\t　").arg(line);
  return {
      // Copies that no mailing asks for are refused as the check refuses them, not printed.
      {"a record of 2147483647 copies",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {QStringLiteral("部数が多すぎるため印刷できません。"),
                j.csv() + QStringLiteral(": 2 行目の部数 2147483647（10000 部まで）")};
         return writeCopies(j, "宛名0,1\r\n宛名1,2147483647\r\n宛名2,3\r\n");
       },
       1},
      {"copies that add up past 32 bits",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {QStringLiteral("部数が多すぎるため印刷できません。"),
                j.csv() + QStringLiteral(": 1 行目の部数 2000000000（10000 部まで）、ほか 1 行")};
         return writeCopies(j, "宛名0,2000000000\r\n宛名1,2000000000\r\n");
       },
       1},
      {"copies within the limit that need more pages than a job can number",
       [](Job &j, QStringList &args, QStringList &err) {
         // One label a sheet: 214,749 records of 10,000 copies are 2^31 + 6,353 pages.
         LabelCol = LabelRow = 1;
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {QStringLiteral("ページ数が多すぎるため印刷できません。"),
                j.csv() + QStringLiteral(": 2147490000 枚のラベル")};
         QByteArray lines;
         for (int i = 0; i < 214749; ++i)
           lines += "宛名,10000\r\n";
         return SaveLabelSettings() && writeCopies(j, lines);
       },
       1},
      {"every record's copies are 0 or fewer",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         err = {QStringLiteral("印刷するラベルがありません。"),
                j.csv() + QStringLiteral(": 部数の列（2 列目）がどの行も 0 以下です")};
         return writeCopies(j, "宛名0,0\r\n宛名1,-3\r\n");
       },
       1},

      // The user's sheets file and the program's sheet list that are no regular files of a
      // sensible size: named with the reason; the job prints without them.
      {"the user's sheets file is a pipe",
       [pdfJob](Job &j, QStringList &args, QStringList &err) {
         err = {UserSheetsFailed, j.userSheets() + QStringLiteral(": ") + NotRegular};
         return pdfJob(j, args) && makeFifo(j.userSheets());
       },
       0,
       {summary(1, 3, 1)}},
      {"the user's sheets file is a link to /dev/zero",
       [pdfJob](Job &j, QStringList &args, QStringList &err) {
         err = {UserSheetsFailed, j.userSheets() + QStringLiteral(": ") + NotRegular};
         return pdfJob(j, args) && replaceByLink(j.userSheets(), QStringLiteral("/dev/zero"));
       },
       0,
       {summary(1, 3, 1)}},
      {"the user's sheets file is a pipe, checked",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--check")};
         err = {UserSheetsFailed, j.userSheets() + QStringLiteral(": ") + NotRegular};
         return makeFifo(j.userSheets());
       },
       0},
      {"the user's sheets file is a pipe, listed",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--list-sheets")};
         err = {UserSheetsFailed, j.userSheets() + QStringLiteral(": ") + NotRegular};
         return makeFifo(j.userSheets());
       },
       1},
      {"the user's sheets file is larger than any list of sheets",
       [pdfJob](Job &j, QStringList &args, QStringList &err) {
         err = {UserSheetsFailed, j.userSheets() + QStringLiteral(": ") + reason(EFBIG)};
         return pdfJob(j, args) && writeBytes(j.userSheets(), labelsheets::formatSheets({}) +
                                                                  QByteArray(8 << 20, '#'));
       },
       0,
       {summary(1, 3, 1)}},
      {"the program's sheet list is a pipe",
       [pdfJob](Job &j, QStringList &args, QStringList &err) {
         err = {SheetListFailed, j.programData("sheets.csv") + QStringLiteral(": ") + NotRegular};
         return pdfJob(j, args) && makeFifo(j.programData("sheets.csv"));
       },
       0,
       {summary(1, 3, 1)},
       true},
      {"the program's sheet list is a link to /dev/zero, listed",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--list-sheets")};
         err = {SheetListFailed, j.programData("sheets.csv") + QStringLiteral(": ") + NotRegular};
         return replaceByLink(j.programData("sheets.csv"), QStringLiteral("/dev/zero"));
       },
       1,
       {},
       true},

      // A user's sheet that the designer would refuse is left out, and said.
      {"a user's sheet of 2147483647 rows",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf(), QStringLiteral("--sheet"),
                 QStringLiteral("absurd")};
         err = {QStringLiteral("登録用紙に使えない用紙があるため、一覧から除きました。"),
                j.userSheets() +
                    QStringLiteral(
                        ": 「absurd」 2 列 × 2147483647 行は範囲外です（列 1〜8、行 1〜14）"),
                QStringLiteral("品番「absurd」の用紙は見つかりません。")};
         return writeUserSheets(j, {userSheet(QStringLiteral("absurd"), 2, 2147483647),
                                    userSheet(QStringLiteral("sound"), 2, 6)});
       },
       1},
      {"a user's sheet whose labels are below the smallest",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf(), QStringLiteral("--sheet"),
                 QStringLiteral("sound")};
         labelsheets::SheetSpec tiny = userSheet(QStringLiteral("tiny"), 8, 14);
         tiny.top = tiny.bottom = 500;
         tiny.vgap = 120;
         err = {QStringLiteral("登録用紙に使えない用紙があるため、一覧から除きました。"),
                j.userSheets() +
                    QStringLiteral(": 「tiny」 ラベル高 2.9 ㎜、ラベル幅 24.3 ㎜（最小 5.0 ㎜）")};
         return writeUserSheets(j, {tiny, userSheet(QStringLiteral("sound"), 2, 6)});
       },
       0,
       {summary(1, 3, 1)}},

      // A job with a customer barcode needs the postal table: without it, nothing is printed.
      {"a barcode job with its table",
       [pdfJob](Job &j, QStringList &args, QStringList &) {
         return pdfJob(j, args) && j.addBarcode();
       },
       0,
       {summary(1, 3, 1)},
       true},
      {"a barcode job, the table missing",
       brokenTable(false, removed, reason(ENOENT)),
       1,
       {},
       true},
      {"a barcode job, the table empty",
       brokenTable(false, emptied, QStringLiteral("not a postal-code table")),
       1,
       {},
       true},
      {"a barcode job, the table cut", brokenTable(false, cut, truncated), 1, {}, true},
      {"a barcode job, the table with bytes after its end",
       brokenTable(false, lengthened, truncated),
       1,
       {},
       true},
      {"a barcode job, the table's counts damaged",
       brokenTable(false, recounted, QStringLiteral("the table's sections do not fill the file")),
       1,
       {},
       true},
      {"a barcode job, the table a folder",
       brokenTable(false, foldered, reason(EISDIR)),
       1,
       {},
       true},
      {"a barcode job, the table a pipe", brokenTable(false, piped, NotRegular), 1, {}, true},
      {"a barcode job, the table a link to /dev/zero",
       brokenTable(false, zeroed, NotRegular),
       1,
       {},
       true},
      // The check goes on without the table (every label lacks its bars) and fails.
      {"a barcode job's check, the table cut", brokenTable(true, cut, truncated), 1, noBars, true},
      {"a barcode job's check, the table a pipe", brokenTable(true, piped, NotRegular), 1, noBars,
       true},

      // Files the job reads beyond the CSV file and the settings are no print target either.
      {"the user's sheets file", sameAs([](Job &j) {
         return writeUserSheets(j, {userSheet(QStringLiteral("sound"), 2, 6)}) ? j.userSheets()
                                                                               : QString();
       }),
       1},
      {"the program's sheet list",
       sameAs([](Job &j) { return j.programData("sheets.csv"); }),
       1,
       {},
       true},
      {"the program's postal table",
       sameAs([](Job &j) { return j.programData("postalcodes.bin"); }),
       1,
       {},
       true},
      {"the settings file, for the outline page",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--outline"), QStringLiteral("--pdf"), j.ini()};
         err = {Failed, j.ini(), SameFile};
         return true;
       },
       1},

      // A print target that is a link to a pipe or a device: written in place, never replaced.
      {"the PDF target is a link to a pipe that nobody reads",
       [](Job &j, QStringList &args, QStringList &err) {
         const QString fifo = j.root.filePath(QStringLiteral("pipe"));
         const QString link = j.root.filePath(QStringLiteral("link.pdf"));
         args = {QStringLiteral("--pdf"), link};
         err = {Failed, link, reason(ENXIO)};
         return makeFifo(fifo) && QFile::link(fifo, link);
       },
       1,
       {},
       false,
       {},
       [](Job &j) {
         EXPECT_TRUE(S_ISFIFO(linkStat(j.root.filePath(QStringLiteral("pipe"))).st_mode));
         EXPECT_TRUE(S_ISLNK(linkStat(j.root.filePath(QStringLiteral("link.pdf"))).st_mode));
       }},
      {"the PDF target is a link to a device",
       [](Job &j, QStringList &args, QStringList &) {
         const QString link = j.root.filePath(QStringLiteral("null.pdf"));
         args = {QStringLiteral("--pdf"), link};
         return QFile::link(nullDevice(j), link);
       },
       0,
       {summary(1, 3, 1)},
       false,
       {},
       [](Job &j) {
         EXPECT_TRUE(S_ISCHR(linkStat(nullDevice(j)).st_mode));
         EXPECT_TRUE(S_ISLNK(linkStat(j.root.filePath(QStringLiteral("null.pdf"))).st_mode));
       }},

      // A damaged settings file's copy replaces a link at the copy's name, never its target.
      {"the settings file's backup name is a link to a file of the user's",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         QByteArray bytes = readBytes(j.ini());
         bytes.replace("COL=2", "COL=99");
         err = {settingsdamage::settingsFileText(), j.ini(),
                QStringLiteral("[LABEL] COL=99: 範囲外の値"),
                QStringLiteral("元のファイルを %1.bak に残しました。").arg(j.ini())};
         return writeBytes(j.ini(), bytes) &&
                writeBytes(j.root.filePath(QStringLiteral("mine.txt")), "the user's own") &&
                QFile::link(j.root.filePath(QStringLiteral("mine.txt")),
                            j.ini() + QStringLiteral(".bak"));
       },
       0,
       {summary(1, 3, 1)},
       false,
       [](Job &j) { return QStringList{j.ini() + QStringLiteral(".bak")}; },
       [](Job &j) { EXPECT_EQ(readBytes(j.ini() + QStringLiteral(".bak")), readBytes(j.ini())); }},
      // A role option that names nothing is reset, and said.
      {"an honorific beyond the list",
       [](Job &j, QStringList &args, QStringList &err) {
         args = {QStringLiteral("--pdf"), j.pdf()};
         QByteArray bytes = readBytes(j.ini());
         bytes.replace("[LABELFLD1]\r\n", "[LABELFLD1]\r\nHONORIFIC=7\r\n");
         err = {settingsdamage::settingsFileText(), j.ini(),
                QStringLiteral("[LABELFLD1] HONORIFIC=7: 範囲外の値"),
                QStringLiteral("元のファイルを %1.bak に残しました。").arg(j.ini())};
         return writeBytes(j.ini(), bytes);
       },
       0,
       {summary(1, 3, 1)},
       false,
       [](Job &j) { return QStringList{j.ini() + QStringLiteral(".bak")}; }},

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
    if (c.installed)
      ASSERT_TRUE(job.install());
    QStringList args, err;
    ASSERT_TRUE(c.setup(job, args, err));
    const QMap<QString, QByteArray> before = job.files();
    const ChildRun r = run(QStringList{QStringLiteral("--data-folder"), job.data()} + args, {},
                           ::geteuid(), c.installed ? job.program() : QString());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, c.out);
    QMap<QString, QByteArray> after = job.files();
    if (c.made)
      for (const QString &f : c.made(job)) {
        EXPECT_TRUE(S_ISREG(linkStat(f).st_mode)) << f.toStdString();
        after.remove(f);
      }
    if (c.verify)
      c.verify(job);
    // A printed job adds its PDF and nothing else; a stale file of our own is gone.
    if (c.status == 0 && args.contains(job.pdf())) {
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

// Memory that runs out mid-job: said with the file, exit 1, and no temporary file left. Under
// AddressSanitizer the limit cannot be set (its shadow memory alone exceeds it) and its
// allocator ends the program on a failed allocation instead of throwing; the page procedure's
// handling is tested there through a page that throws (PrintE2E.MemoryRunningOut…).
TEST(PrintBadInputs, MemoryThatRunsOutIsSaidAndLeavesNoTemporaryFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit does not apply under AddressSanitizer";
#else
  // Where memory runs out depends on the libraries' sizes: a range of limits from where the
  // program can just start to where a small job fits. At each the job prints or is refused with
  // the message, never a crash; at least one is refused while the PDF is being written.
  int refused = 0;
  for (rlim_t megabytes = 100; megabytes <= 150; megabytes += 10) {
    SCOPED_TRACE(megabytes);
    Job job;
    ASSERT_TRUE(job.write(40));
    const QMap<QString, QByteArray> before = job.files();
    const ChildRun r =
        run({QStringLiteral("--data-folder"), job.data(), QStringLiteral("--pdf"), job.pdf()},
            [megabytes] {
              struct rlimit limit = {megabytes << 20, megabytes << 20};
              ::setrlimit(RLIMIT_AS, &limit);
            });
    EXPECT_FALSE(r.signalled);
    if (r.status == 0) {
      EXPECT_EQ(r.out, QStringList{summary(4, 40, 1)});
    } else {
      EXPECT_EQ(r.status, 1);
      if (r.err == QStringList{QStringLiteral("メモリが足りません。"),
                               job.pdf() + QStringLiteral(": ") + reason(ENOMEM)})
        ++refused;
      EXPECT_FALSE(QFile::exists(job.pdf()));
    }
    QMap<QString, QByteArray> after = job.files();
    after.remove(job.pdf());
    EXPECT_EQ(after, before);
    EXPECT_EQ(job.temporaryFiles(), QStringList());
  }
  EXPECT_GT(refused, 0);
#endif
}
