/*
 * Decides whether a label job can go to the printer and, if so, sets it up on the preview
 * component. prepareLabelJob asks about records, copies and the barcode table before it touches
 * the printer, then gives the printer its paper and sets the input files, title, page count and
 * page procedure. prepareOutlineJob takes the same path without the questions about records. Each
 * refusal shows its own warning and returns false, so a caller need not add one. sheetHoldsLabels
 * is not asked by either preparation; it is a separate question for the caller.
 */
#include "label/LabelPrinting.h"

#include "csv/CsvRecords.h"
#include "label/LabelCheck.h"
#include "label/LabelSheets.h"
#include "label/SettingsDamage.h"
#include "platform/componentstream.h"
#include "platform/datafiles.h"
#include "platform/messagebox.h"
#include "postal/PostalCode.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"
#include "spooler/devmode.h"
#include "spooler/printerobject.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <climits>

namespace label {

QByteArray designedPrinterData() {
  using namespace devmode;
  const QString printer = QStringLiteral("KONICA MINOLTA 658eSeriesPCL");
  constexpr int BlockSize = 9168; // the public part and that driver's own data
  // Block::make is given the size of the driver's own data alone, so the public part is taken off
  // the total.
  Block b = Block::make(printer, BlockSize - PublicSize);
  // In a DEVMODE a member counts only when its bit is set here, so a value added below needs its
  // DM_ flag as well.
  b.setFields(DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
              DM_DEFAULTSOURCE | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLLATE);
  b.setOrientation(DMORIENT_PORTRAIT);
  b.setPaperSize(DMPAPER_A4);
  // Length and width are in tenth-millimetres: 2970 by 2100 is A4, 297 by 210 mm.
  b.setPaperLength(2970);
  b.setPaperWidth(2100);
  b.setCopies(1);
  b.setDefaultSource(DMBIN_AUTO);
  b.setPrintQuality(600);
  b.setYResolution(600);
  compstream::Writer w;
  // The stream's order is fixed: signature, class name, component name, then each property as a
  // name followed by its value.
  w.writeSignature();
  w.writeName(QStringLiteral("TplSetPrinter"));
  w.writeName(QStringLiteral("plSetLabel"));
  w.writeName(QStringLiteral("PrinterName"));
  w.writeString(printer);
  w.writeName(QStringLiteral("Left"));
  w.writeInteger(45);
  w.writeName(QStringLiteral("Top"));
  w.writeInteger(36);
  w.writeName(QStringLiteral("DevDataSize"));
  w.writeInteger(BlockSize);
  w.writeName(QStringLiteral("ADevData"));
  w.writeBinary(b.bytes());
  w.writeName(QStringLiteral("DesignValue"));
  // The values in this list carry no names, so a reader can tell them apart only by their order.
  w.writeListBegin();
  w.writeString(printer);
  w.writeInteger(0);        // portrait
  w.writeString(QString()); // paper name
  w.writeInteger(DMPAPER_A4);
  w.writeInteger(DMBIN_AUTO);
  w.writeInteger(0); // driver version
  w.writeEnd();
  // Two ends are needed: the first closes the properties, the second the list of child components,
  // which is empty.
  w.writeEnd(); // properties
  w.writeEnd(); // children
  return w.bytes();
}

QString printerFilePath() {
  return DataFolder + QStringLiteral("Zetrax.plv");
}

void openPrinter(TplSetPrinter &printer, QObject *parent) {
  const QString file = printerFilePath();
  if (QFileInfo::exists(file)) {
    printer.LoadFromFile(file);
    // Told once a run: the file stays as it is until the next printer choice writes it.
    if (!printer.LoadProblems.isEmpty() && settingsdamage::firstTelling(file))
      msgbox::warning(settingsdamage::report(file, settingsdamage::printerFileText(),
                                             printer.LoadProblems),
                      parent);
  } else {
    printer.GetPrinterInfo(true);
    // Set after the default printer's settings are taken, since those may be landscape.
    printer.setOrientation(poPortrait);
  }
}

bool giveSheetPaper(TplSetPrinter &printer, labelsheets::Paper paper, QObject *parent) {
  if (paper == labelsheets::Paper::A4)
    return true;
  const int number = labelsheets::paperNumber(paper);
  // A printer that already has the paper upright is left untouched.
  if (printer.PaperNumber() == number && printer.Orientation() == poPortrait)
    return true;
  if (printer.SetPaperNumber(quint16(number)) && printer.SetOrientation(poPortrait))
    return true;
  // Paper sizes are tenth-millimetres and the division is whole, so 1480 is shown as 148.
  msgbox::warning(QStringLiteral("プリンタに用紙「%1」を設定できませんでした。\r\n")
                          .arg(labelsheets::paperName(paper)) +
                      printer.PrinterName() +
                      QStringLiteral(": この用紙（%1 × %2 ㎜、縦）を使えません。")
                          .arg(labelsheets::paperSize(paper).width() / 10)
                          .arg(labelsheets::paperSize(paper).height() / 10),
                  parent);
  return false;
}

bool sheetHoldsLabels(const LabelJob &job, QObject *parent) {
  if (job.holdsLabels())
    return true;
  const int h = job.labelHeight(), w = job.labelWidth();
  // The C locale keeps a decimal point whatever the user's settings: 85 is shown as 8.5. A size of
  // zero or less is shown as it is.
  const QLocale c = QLocale::c();
  msgbox::warning(QStringLiteral("ラベルの配置が用紙に収まらないため印刷できません。\r\n"
                                 "再設定してから実行して下さい。\r\n") +
                      SettingsFilePath() +
                      QStringLiteral(": ラベル高 %1 ㎜、ラベル幅 %2 ㎜（最小 %3 ㎜）")
                          .arg(c.toString(h / 10.0, 'f', 1), c.toString(w / 10.0, 'f', 1),
                               c.toString(labelgeo::MinLabelLength / 10.0, 'f', 1)),
                  parent);
  return false;
}

QStringList jobInputFiles() {
  // The paths are listed without a look at whether the files exist, and CsvName is taken as it
  // stands at the time of the call.
  return {CsvName,
          SettingsFilePath(),
          printerFilePath(),
          labelsheets::userSheetsPath(DataFolder),
          datafiles::path(QStringLiteral("sheets.csv")),
          postal::Table::sharedPath()};
}

namespace {
// The first data line of the file (0-based, the header line counted).
qsizetype firstDataLine(const TCsvRecordList &records, const LabelJob &job) {
  return job.mapping.header && !records.lines().isEmpty() ? 1 : 0;
}
} // namespace

bool hasLabels(const TCsvRecordList &records, const LabelJob &job, QObject *parent) {
  if (!records.isEmpty())
    return true;
  const int column = job.mapping.copiesColumn;
  if (column > 0 && records.lines().count() > firstDataLine(records, job)) {
    msgbox::warning(QStringLiteral("印刷するラベルがありません。\r\n") + CsvName +
                        QStringLiteral(": 部数の列（%1 列目）がどの行も 0 以下です").arg(column),
                    parent);
    return false;
  }
  msgbox::warning(QStringLiteral("CSVデータが空です。"), parent);
  return false;
}

bool copiesWithinRange(const TCsvRecordList &records, const LabelJob &job, QObject *parent) {
  const int column = job.mapping.copiesColumn;
  // The file's lines are walked, not the records, so that each line is looked at once and its
  // place in the file can be named.
  const TCsvLines &lines = records.lines();
  qsizetype first = -1, more = 0;
  QString copies;
  if (column > 0)
    for (qsizetype i = firstDataLine(records, job); i < lines.count(); ++i) {
      const CsvCopiesField f = CsvRecordCopies(lines.utf8Line(i), column);
      if (f.copies <= labelcheck::MaxSensibleCopies)
        continue;
      if (first < 0) {
        first = i;
        copies = f.raw;
      } else {
        ++more;
      }
    }
  if (first >= 0) {
    msgbox::warning(QStringLiteral("部数が多すぎるため印刷できません。\r\n") + CsvName +
                        QStringLiteral(": %1 行目の部数 %2（%3 部まで）%4")
                            .arg(first + 1)
                            .arg(copies.trimmed())
                            .arg(labelcheck::MaxSensibleCopies)
                            .arg(more > 0 ? QStringLiteral("、ほか %1 行").arg(more) : QString()),
                    parent);
    return false;
  }
  // Each record within the limit, a file of very many of them can still ask for more pages
  // than the preview can number: said, not cut to the largest count.
  if (job.pageCount(records.count()) > INT_MAX) {
    msgbox::warning(QStringLiteral("ページ数が多すぎるため印刷できません。\r\n") + CsvName +
                        QStringLiteral(": %1 枚のラベル").arg(records.count()),
                    parent);
    return false;
  }
  return true;
}

bool barcodeTableReadable(const LabelJob &job, QObject *parent) {
  const std::vector<labelcheck::Item> items = job.items();
  // items() holds visible items only, so a hidden barcode does not make the job depend on the
  // postal table.
  if (std::none_of(items.begin(), items.end(),
                   [](const labelcheck::Item &i) { return i.role == ItemRole::Barcode; }))
    return true;
  QString error;
  if (postal::Table::shared(&error))
    return true;
  msgbox::warning(QStringLiteral("郵便番号簿を読み込めないため、バーコードを印刷できません。\r\n") +
                      error,
                  parent);
  return false;
}

bool prepareLabelJob(TCustomplPrev &prev, std::shared_ptr<const PageRenderer> renderer,
                     const TCsvRecordList &records, RecordColumn column, QObject *parent) {
  const LabelJob &job = renderer->job();
  // The tests stop at the first refusal, so one warning appears at most, and the printer is still
  // as it was.
  if (!hasLabels(records, job, parent) || !copiesWithinRange(records, job, parent) ||
      !barcodeTableReadable(job, parent))
    return false;
  TplSetPrinter &printer = *prev.plSetPrinter();
  if (!giveSheetPaper(printer, job.paper(), parent))
    return false;
  // The job reads these; a PDF written over one of them would destroy what it prints from.
  printer.printerObject()->setJobInputs(jobInputFiles());
  prev.setTitle(QStringLiteral("Zettora"));
  // copiesWithinRange has already refused a larger count; the bound keeps the conversion to int
  // within range.
  prev.setPageCount(int(std::min<long long>(renderer->job().pageCount(records.count()), INT_MAX)));
  // The procedure shares ownership of the renderer but holds prev and records by reference, so the
  // caller must keep both alive for as long as pages may be drawn. Several pages use the same
  // column function, so it is moved into the procedure once and kept there.
  prev.setProcName([&prev, renderer, &records, column = std::move(column)] {
    renderer->drawLabelPage(prev, records, column);
  });
  prev.setFormWindowState(fwWorkArea);
  return true;
}

bool prepareOutlineJob(TCustomplPrev &prev, std::shared_ptr<const PageRenderer> renderer,
                       QObject *parent) {
  if (!giveSheetPaper(*prev.plSetPrinter(), renderer->job().paper(), parent))
    return false;
  // The outline takes the same list as the label job, the CSV file included, though its procedure
  // is given no records.
  prev.plSetPrinter()->printerObject()->setJobInputs(jobInputFiles());
  prev.setTitle(QStringLiteral("位置確認印刷"));
  prev.setPageCount(1);
  prev.setProcName([&prev, renderer] { renderer->drawOutlinePage(prev); });
  prev.setFormWindowState(fwWorkArea);
  return true;
}

} // namespace label
