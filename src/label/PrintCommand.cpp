#include "label/PrintCommand.h"

#include "csv/CsvCheck.h"
#include "csv/CsvChoice.h"
#include "csv/CsvFileBlocks.h"
#include "csv/CsvRecords.h"
#include "label/LabelCheck.h"
#include "label/LabelJob.h"
#include "label/LabelPlacement.h"
#include "label/LabelPrinting.h"
#include "label/LabelSheets.h"
#include "label/PrintSources.h"
#include "label/SenderSide.h"
#include "label/SettingsDamage.h"
#include "platform/messagebox.h"
#include "spooler/printerobject.h"
#include "platform/regularfile.h"
#include "platform/tempfiles.h"
#include "preview/plPrintJob.h"
#include "spooler/spooler_pdf.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <malloc.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char Usage[] =
    "Prints the labels of the stored layout and CSV file without opening a window.\n"
    "The settings (POSTCSV.INI) and the printer choice (Zetrax.plv) are read from the data\n"
    "folder exactly as the designer reads them; nothing is written back.\n";

// Message boxes go to the error stream while the command runs.
class MessagesToStream {
public:
  explicit MessagesToStream(QTextStream &err) {
    msgbox::setHandler([&err](const msgbox::Shown &box) {
      QString text = box.text;
      err << text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
      return box.buttons == msgbox::Buttons::Ok ? msgbox::Result::Ok : msgbox::Result::No;
    });
  }
  ~MessagesToStream() { msgbox::setHandler({}); }
};

// Moves the stored choice of paper and orientation onto the built-in PDF printer.
bool switchToPdfPrinter(TplSetPrinter &printer) {
  const int paper = printer.PaperNumber();
  const QString paperName = printer.PaperName();
  const TPrinterOrientation orientation = printer.Orientation();
  printer.setPrinterName(QString::fromLatin1(PdfSpooler::Name));
  if (printer.PrinterName() != QLatin1String(PdfSpooler::Name))
    return false;
  if (!printer.SetPaperNumber(quint16(paper)))
    printer.SetPaperName(paperName);
  printer.SetOrientation(orientation);
  return true;
}

// Pages done so far, on one line of the terminal that is rewritten after every page.
class TerminalProgress : public TPrintProgress {
public:
  explicit TerminalProgress(QTextStream &err) : err_(err) {}
  ~TerminalProgress() override { err_ << Qt::endl; }
  bool step(int done, int total) override {
    err_ << QStringLiteral("\r%1 / %2 ページ").arg(done).arg(total) << Qt::flush;
    return true;
  }

private:
  QTextStream &err_;
};

// While the command runs: progress on the error stream when it is a terminal, else none.
class ProgressToStream {
public:
  explicit ProgressToStream(QTextStream &err) {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    TCustomplPrev::setPrintProgress(
        [&err, terminal](QObject *, int total) -> std::unique_ptr<TPrintProgress> {
          if (!terminal || total <= TCustomplPrev::ProgressFromPages)
            return nullptr;
          return std::make_unique<TerminalProgress>(err);
        });
  }
  ~ProgressToStream() { TCustomplPrev::setPrintProgress({}); }
};

// One line a sheet, tab-separated: maker, product number, layout, status; the program's sheets
// first, then the user's own.
int listKnownSheets(QTextStream &out) {
  QString error;
  QList<labelsheets::SheetSpec> sheets = labelsheets::programSheets(&error);
  if (!error.isEmpty()) {
    msgbox::warning(QStringLiteral("用紙データの読込に失敗しました。\r\n") + error);
    return 1;
  }
  QList<labelsheets::SheetSpec> own;
  const QString ownPath = labelsheets::userSheetsPath(DataFolder);
  if (!labelsheets::loadUserSheets(ownPath, own, &error)) {
    msgbox::warning(QStringLiteral("登録用紙の読込に失敗しました。\r\n") + error);
    return 1;
  }
  if (const QStringList refused = labelsheets::leaveOutUnusable(own, ownPath); !refused.isEmpty())
    msgbox::warning(labelsheets::unusableSheetsText(refused));
  for (labelsheets::SheetSpec &s : own)
    s.makerJa = labelsheets::userMakerName();
  for (const labelsheets::SheetSpec &s : sheets + own)
    out << s.makerJa << '\t' << s.product << '\t' << labelsheets::layoutText(s) << '\t'
        << labelsheets::statusText(s.status) << '\n';
  out.flush();
  return 0;
}

// The sheets a stored choice or --sheet may name: the program's, then the user's own, as the
// designer lists them. A list that cannot be read is said and left out.
QList<labelsheets::SheetSpec> knownSheets() {
  QString error;
  QList<labelsheets::SheetSpec> sheets = labelsheets::programSheets(&error);
  if (!error.isEmpty())
    msgbox::warning(QStringLiteral("用紙データの読込に失敗しました。\r\n") + error);
  QList<labelsheets::SheetSpec> own;
  const QString ownPath = labelsheets::userSheetsPath(DataFolder);
  if (!labelsheets::loadUserSheets(ownPath, own, &error))
    msgbox::warning(QStringLiteral("登録用紙の読込に失敗しました。\r\n") + error);
  if (const QStringList refused = labelsheets::leaveOutUnusable(own, ownPath); !refused.isEmpty())
    msgbox::warning(labelsheets::unusableSheetsText(refused));
  for (labelsheets::SheetSpec &s : own) {
    s.maker = QString::fromLatin1(labelsheets::UserMaker);
    s.makerJa = labelsheets::userMakerName();
    sheets << s;
  }
  return sheets;
}

// The geometry of the sheet sold under `number` on the job, as choosing it in the designer sets
// it (a sheet of the chosen sheet's maker first); false after the designer's message.
bool chooseSheetNumber(label::LabelJob &job, const QList<labelsheets::SheetSpec> &sheets,
                       const QString &number, TplSetPrinter &printer) {
  const labelsheets::SheetSpec *chosen = labelsheets::findByKey(sheets, job.layout.Sheet);
  const labelsheets::SheetSpec *s =
      labelsheets::findByNumber(sheets, number, chosen ? chosen->maker : QString());
  if (!s) {
    msgbox::information(QStringLiteral("品番「%1」の用紙は見つかりません。").arg(number));
    return false;
  }
  const labelsheets::Paper was = job.paper();
  if (!label::applySheet(job, *s)) {
    msgbox::information(QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。"));
    return false;
  }
  // Back from a postcard, the labels go on A4 again.
  if (was != job.paper() && job.paper() == labelsheets::Paper::A4)
    printer.SetPaperNumber(quint16(labelsheets::paperNumber(job.paper())));
  return true;
}

// The job's envelopes' backs in place of the job: the stored sender on the envelope's 差出人面,
// the same records. False after the message: the sender cannot be read or is not stored, or the
// paper is no envelope.
bool takeSenderSide(label::LabelJob &job) {
  senderside::Sender sender;
  QString error;
  if (!senderside::load(sender, &error)) {
    msgbox::warning(senderside::unreadableText() + QStringLiteral("\r\n") + error);
    return false;
  }
  if (sender.empty()) {
    msgbox::warning(senderside::noSenderText() + QStringLiteral("\r\n") + senderside::path());
    return false;
  }
  if (!senderside::job(job, sender, job)) {
    msgbox::warning(senderside::notEnvelopeText() + QStringLiteral("\r\n") +
                    labelsheets::paperName(job.paper()));
    return false;
  }
  return true;
}

bool selectQueue(TplSetPrinter &printer, const QString &name) {
  if (!printer.printerObject()->Printers().contains(name, Qt::CaseInsensitive))
    return false;
  printer.setPrinterName(name);
  return printer.PrinterName().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace {
int runJob(const QStringList &arguments, QTextStream &out, QTextStream &err, QString &jobFile);
} // namespace

int runPrintCommand(const QStringList &arguments, QTextStream &out, QTextStream &err) {
  // The job's file as a message would name it: the settings first, then the CSV file, then the
  // PDF being written.
  QString jobFile;
  try {
    return runJob(arguments, out, err, jobFile);
  } catch (const std::bad_alloc &) {
    // What the job held is freed by now; a temporary file it was writing goes with it.
    tempfiles::removeTracked();
    TPrinter::setPdfPathAsker({});
    err << QString(printjob::outOfMemoryText(jobFile.isEmpty() ? SettingsFilePath() : jobFile))
               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        << Qt::endl;
    return 1;
  } catch (const CsvFileChanged &changed) {
    // The records are read from the file as the pages need them: a file changed meanwhile
    // would print other records than those checked. The job's file goes.
    tempfiles::removeTracked();
    TPrinter::setPdfPathAsker({});
    err << QString(changed.message()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        << Qt::endl;
    return 1;
  }
}

namespace {

int runJob(const QStringList &arguments, QTextStream &out, QTextStream &err, QString &jobFile) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromLatin1(Usage));
  parser.addHelpOption();
  const QCommandLineOption dataFolder(QStringLiteral("data-folder"),
                                      QStringLiteral("Folder of POSTCSV.INI and Zetrax.plv "
                                                     "(default ~/.config/ZETRAX)."),
                                      QStringLiteral("DIR"));
  const QCommandLineOption pdf(QStringLiteral("pdf"),
                               QStringLiteral("Print through the built-in PDF printer to FILE, "
                                              "with the stored paper and orientation."),
                               QStringLiteral("FILE"));
  const QCommandLineOption queue(QStringLiteral("printer"),
                                 QStringLiteral("Print to this printer with the stored settings."),
                                 QStringLiteral("NAME"));
  const QCommandLineOption startRow(QStringLiteral("start-row"),
                                    QStringLiteral("Row of the first label (default 1)."),
                                    QStringLiteral("R"), QStringLiteral("1"));
  const QCommandLineOption startCol(QStringLiteral("start-col"),
                                    QStringLiteral("Column of the first label (default 1)."),
                                    QStringLiteral("C"), QStringLiteral("1"));
  const QCommandLineOption check(
      QStringLiteral("check"),
      QStringLiteral("Check every record against the layout instead of printing: one line per "
                     "finding (line, item, problem, text), exit status 3 when there are any."));
  const QCommandLineOption outline(
      QStringLiteral("outline"),
      QStringLiteral("Print one page of label outlines with a cross at each label's corners, "
                     "offsets applied, to hold against a sheet (no CSV file needed)."));
  const QCommandLineOption sheet(QStringLiteral("sheet"),
                                 QStringLiteral("Print with the geometry of the sheet sold under "
                                                "this product number, without storing it."),
                                 QStringLiteral("NUMBER"));
  const QCommandLineOption listSheets(
      QStringLiteral("list-sheets"),
      QStringLiteral("List the known sheets (maker, number, layout, status) and print nothing."));
  parser.addOptions({dataFolder, pdf, queue, startRow, startCol, check});
  parser.addOptions({outline, sheet, listSheets});
  const QCommandLineOption csvFile(
      QStringLiteral("csv"),
      QStringLiteral("Print this CSV file instead of the stored one, its columns found by their "
                     "header names."),
      QStringLiteral("FILE"));
  const QCommandLineOption layoutName(
      QStringLiteral("layout"),
      QStringLiteral("Print with this named or ready layout instead of the current one; with "
                     "--csv no POSTCSV.INI is needed."),
      QStringLiteral("NAME"));
  parser.addOptions({csvFile, layoutName});
  const QCommandLineOption only(
      QStringLiteral("only"),
      QStringLiteral("Print only the records on these lines of the file, e.g. 2-40,57 (the "
                     "header line counted). Records unticked in the address list and those "
                     "with a 喪中 or 欠礼 cell are left out as well."),
      QStringLiteral("LINES"));
  parser.addOption(only);
  const QCommandLineOption senderSide(
      QStringLiteral("sender-side"),
      QStringLiteral("Print the backs of the job's envelopes instead: the sender kept in the data "
                     "folder (SENDER.INI, set in the designer's 「差出人」) on the envelope's "
                     "差出人面, one back for every envelope the job prints."));
  parser.addOption(senderSide);
  if (!parser.parse(arguments)) {
    err << parser.errorText() << Qt::endl;
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    out << parser.helpText();
    return 0;
  }
  const bool checking = parser.isSet(check);
  const bool outlining = parser.isSet(outline);
  if (parser.isSet(senderSide) && (checking || outlining)) {
    err << "--sender-side prints the backs: give it without --check or --outline." << Qt::endl;
    return 2;
  }
  if (outlining && checking) {
    err << "--outline and --check do not go together." << Qt::endl;
    return 2;
  }
  if (checking && (parser.isSet(pdf) || parser.isSet(queue))) {
    err << "--check prints nothing: give it without --pdf or --printer." << Qt::endl;
    return 2;
  }
  if (!checking && !parser.isSet(listSheets) && parser.isSet(pdf) == parser.isSet(queue)) {
    err << "Give either --pdf FILE or --printer NAME." << Qt::endl;
    return 2;
  }
  if (parser.isSet(pdf) && parser.value(pdf).isEmpty()) {
    err << "--pdf takes the name of the file to write." << Qt::endl;
    return 2;
  }
  using LineRanges = std::vector<std::pair<qsizetype, qsizetype>>;
  const std::optional<LineRanges> onlyLines =
      parser.isSet(only) ? ParseLineRanges(parser.value(only)) : std::nullopt;
  if (parser.isSet(only) && !onlyLines) {
    err << "--only takes line numbers from 1 and ranges such as 2-40,57." << Qt::endl;
    return 2;
  }
  bool rowOk = false, colOk = false;
  const int row = parser.value(startRow).toInt(&rowOk);
  const int col = parser.value(startCol).toInt(&colOk);
  if (!rowOk || !colOk || row < 1 || col < 1) {
    err << "--start-row and --start-col take whole numbers from 1." << Qt::endl;
    return 2;
  }

  DataFolder =
      parser.isSet(dataFolder) ? parser.value(dataFolder) : DataFolderFor(GetAppDataFolder());
  if (!DataFolder.endsWith(u'/'))
    DataFolder += u'/';

  jobFile = SettingsFilePath();
  MessagesToStream messages(err);
  if (parser.isSet(listSheets))
    return listKnownSheets(out);
  ProgressToStream progress(err);
  // A missing settings file would be created by the reading; the command writes nothing.
  // stat's own reason tells a link loop or a folder without rights from a missing file.
  struct stat settings;
  const bool present = ::stat(QFile::encodeName(SettingsFilePath()).constData(), &settings) == 0;
  const int absent = present ? 0 : errno;
  // A named or ready layout with its own file needs nothing of POSTCSV.INI.
  const bool ownSources = parser.isSet(csvFile) && parser.isSet(layoutName);
  if ((present || !ownSources) && (!present || !ReadSettingsFile())) {
    const QString why = present ? SettingsFileError()
                                : SettingsFilePath() + QStringLiteral(": ") + qt_error_string(absent);
    msgbox::warning(QStringLiteral("INIファイルの読込に失敗しました。\r\n") + why);
    return 1;
  }
  // A damaged file is read as far as it goes, as the window does; the same words go to standard
  // error and the job goes on.
  const QString damaged = present ? settingsdamage::settingsFileReport() : QString();
  if (!damaged.isEmpty())
    msgbox::warning(damaged);
  // The designer ignores a printer file it cannot read and takes the default printer; a job
  // without a window would then print on other paper unseen, so it stops and says why.
  QByteArray stored;
  QString storedError;
  if (regularfile::read(DataFolder + QStringLiteral("Zetrax.plv"), TplSetPrinter::FileSizeLimit,
                        stored, &storedError) == regularfile::Result::Failed) {
    msgbox::warning(QStringLiteral("プリンタ設定ファイルの読込に失敗しました。\r\n") + storedError);
    return 1;
  }
  // Another layout or CSV file, put where the stored ones were; nothing is written back.
  if ((parser.isSet(csvFile) || parser.isSet(layoutName)) &&
      !printsources::take(parser.value(layoutName), parser.value(csvFile), parser.value(sheet),
                          knownSheets()))
    return 1;
  // The outline page prints no record: it needs no CSV file.
  TCsvLines lines;
  if (!outlining) {
    jobFile = CsvName;
    // Read as the job goes through them: the memory a job takes does not grow with its file.
    if (!CheckCsvSettings(nullptr, &lines, true))
      return 1;
  }

  // The job as the designer opens it: the records without the header line, the stored layout
  // held to the designer's ranges, the roles of items without one guessed from the header.
  // The records the address list would print: its ticks, the 喪中 rule and --only's lines.
  CsvChoice choice;
  if (!outlining && !checking) {
    std::set<QByteArray> unticked;
    QString ticksError;
    if (!ReadCsvTicks(CsvTicksPath(DataFolder, CsvName), unticked, ticksError)) {
      msgbox::warning(QStringLiteral("印刷するデータの設定を読み込めませんでした。\r\n") +
                      ticksError);
      return 1;
    }
    choice = ChooseCsvLines(lines, CsvHead, onlyLines, unticked);
  }
  TCsvRecordList records;
  records.build(std::move(lines), CsvHead, CsvFsu, std::move(choice.leftOut));
  const QByteArrayView header =
      records.lines().isEmpty() ? QByteArrayView() : records.lines().utf8Line(0);
  const QList<labelsheets::SheetSpec> sheets = knownSheets();
  label::LabelJob job = label::openedJob(header, sheets);
  // The designer's opening says so, as it would of the change, when the stored sheet gives labels
  // below the smallest size; the refusal to print follows.
  if (!job.holdsLabels())
    msgbox::information(QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。"));
  if (CsvHead)
    records.removeFirst();
  TplSetPrinter printer;
  printer.LoadFromStream(label::designedPrinterData());
  label::openPrinter(printer);
  if (parser.isSet(sheet) && !chooseSheetNumber(job, sheets, parser.value(sheet), printer))
    return 1;
  // A sheet that printing refuses is refused by the check too: a check that passed would
  // promise a print that cannot happen.
  if (!label::sheetHoldsLabels(job))
    return 1;
  if (parser.isSet(senderSide) && !takeSenderSide(job))
    return 1;
  if (checking) {
    const std::vector<labelcheck::Item> items = job.items();
    labelcheck::Options options = job.checkOptions();
    // The labels the records take start where this print would start them.
    if (labelgeo::startOnSheet(options.sheet, row, col))
      options.skipped = labelgeo::skippedLabels(options.sheet, row, col);
    bool noTable = false;
    options.postal = labelcheck::postalTableFor(items, nullptr, &noTable);
    labelcheck::Checker checker(items, options);
    std::vector<labelcheck::Finding> findings;
    checker.run(records.lines(), findings);
    for (const labelcheck::Finding &f : findings)
      out << labelcheck::findingLine(f) << '\n';
    out.flush();
    // Without the table the check is not whole: a failure, whatever else it found.
    return noTable ? 1 : findings.empty() ? 0 : 3;
  }
  const labelgeo::Sheet grid = job.sheet();
  if (!labelgeo::startOnSheet(grid, row, col)) {
    err << QStringLiteral("印刷開始位置（%1 行 %2 列）はラベルの配置（%3 行 × %4 列）の外です。")
               .arg(row)
               .arg(col)
               .arg(grid.rows)
               .arg(grid.cols)
        << Qt::endl;
    return 1;
  }
  job.startRow = row;
  job.startCol = col;


  if (parser.isSet(pdf)) {
    if (!switchToPdfPrinter(printer)) {
      err << "The built-in PDF printer is not available." << Qt::endl;
      return 1;
    }
    const QString file = QFileInfo(parser.value(pdf)).absoluteFilePath();
    TPrinter::setPdfPathAsker([file](const QString &) { return file; });
    jobFile = file;
  } else if (!selectQueue(printer, parser.value(queue))) {
    err << QStringLiteral("プリンタ「%1」が見つかりません。").arg(parser.value(queue)) << Qt::endl;
    return 1;
  }

  // The PDF writer takes and frees its page buffers (several hundred kilobytes) page after page;
  // glibc would hand that memory back to the system and fault it in again every page.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  TplPrev prev;
  prev.setplSetPrinter(&printer);
  const auto renderer = std::make_shared<const label::PageRenderer>(std::move(job));
  if (!(outlining ? label::prepareOutlineJob(prev, renderer)
                  : label::prepareLabelJob(prev, renderer, records)))
    return 1;
  if (choice.total() > 0)
    err << CsvLeftOutText(choice) << Qt::endl;
  for (const QString &note : PdfSpooler::takePaperFallbacks())
    err << note << Qt::endl;
  // The freed memory the pages leave between what they keep is handed back now and then: kept,
  // it would add up over thousands of pages.
  prev.OnPrint = [](QObject *, int page) {
    if (page % 256 == 0)
      malloc_trim(0);
  };
  prev.Print();
  TPrinter::setPdfPathAsker({});
  if (!prev.LastPrintSucceeded())
    return 1;
  if (outlining) {
    out << QStringLiteral("1 page of label outlines printed.") << Qt::endl;
    return 0;
  }
  const qint64 labels = records.count();
  // The stored settings may carry copies and a paper the user never sees here; the summary
  // states both, so that 999 copies or another paper do not come as a surprise.
  const int copies = std::clamp(printer.Copies(), 1, 999);
  const int dpi = std::max(printer.XResolution(), 1);
  out << QStringLiteral("%1 pages, %2 labels printed; %3 copies, paper %4 (%5 x %6 mm).")
             .arg(prev.PageCount())
             .arg(labels)
             .arg(copies)
             .arg(printer.PaperName())
             .arg(std::lround(printer.PaperWidth() * 25.4 / dpi))
             .arg(std::lround(printer.PaperHeight() * 25.4 / dpi))
      << Qt::endl;
  return 0;
}

} // namespace
