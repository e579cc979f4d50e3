// Printing the records on sheets of labels: the job set up on the preview component and the
// page procedure that draws one sheet, both for the preview and for the printer.
#include "label/CardItem.h"
#include "designer/FrmCheckListU.h"
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelCheck.h"
#include "label/LabelGeometry.h"
#include "label/LabelPlacement.h"
#include "label/LabelText.h"
#include "label/LabelPrinting.h"

#include "controls/NumberEdit.h"
#include "csv/CsvChoice.h"
#include "csv/CsvField.h"
#include "csv/CsvHistory.h"
#include "designer/FrmAddressListU.h"
#include "platform/messagebox.h"
#include "spooler/printerobject.h"
#include "postal/PostalCode.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"

#include <QDate>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <climits>

// Printing runs through a chain of gates in bbtnPrintClick: the check over the lines held, the
// choice of records, the user's confirmation, then the preview, which calls back for each page to
// be drawn. The job is built afresh by labelJob() wherever it is needed, so the check and the page
// renderer work from the same mapping and sheet. ChoosePrintRecords must run before
// PrepareLabelJob, since it settles which records are handed to the preview. After a successful
// print the sent marks go into the CSV file, and the check's findings lead back to the record and
// box they concern.
labelgeo::Sheet TFrmCsvLabelSet::liveSheet() const {
  return labelJob().sheet();
}

// FJob is copied and its whole mapping replaced by the stored one. The header names are taken out
// first and put back afterwards, because the assignment would otherwise overwrite them with
// whatever the stored mapping carries.
label::LabelJob TFrmCsvLabelSet::labelJob() const {
  label::LabelJob job = FJob;
  const std::array<QString, CsvFldCount + 1> names = job.mapping.headerNames;
  job.mapping = label::storedMapping();
  job.mapping.headerNames = names;
  return job;
}

// Makes a new renderer from the job as it stands now, so later changes in the window do not reach
// a preview already prepared. The outline print uses the same FRenderer and plPrev1, so each print
// has to prepare its own job first. The page procedure is set only when preparing succeeded, while
// the paper information is refreshed either way.
bool TFrmCsvLabelSet::PrepareLabelJob() {
  FRenderer = std::make_shared<label::PageRenderer>(labelJob());
  const bool prepared = label::prepareLabelJob(*plPrev1, FRenderer, PrintRecords(), {}, this);
  ShowPaperInfo();
  if (prepared)
    plPrev1->setProcName([this] { DrawLabelPage(); });
  return prepared;
}

// Each step may end the print, and nothing reaches the preview until all have passed. A copies
// count over the limit stops it outright; other findings only offer the list, and answering No
// goes on to print.
void TFrmCsvLabelSet::bbtnPrintClick() {
  if (!label::hasLabels(FstrlCsv, labelJob(), this))
    return;
  if (!SheetHoldsLabels())
    return;
  // Sheets cost money: records that would not print as laid out are offered first.
  std::vector<labelcheck::Finding> findings;
  if (!RunLabelCheck(findings))
    return;
  // A record the check refuses outright (a copies count such as 30000 for 3) is not printed:
  // the list shows where it is.
  const qsizetype refused =
      std::count_if(findings.begin(), findings.end(), [](const labelcheck::Finding &f) {
        return f.problem == labelcheck::Problem::CopiesTooMany;
      });
  if (refused > 0) {
    msgbox::warning(QStringLiteral("部数が多すぎるため印刷できません。\r\n"
                                   "%1 件の行の部数が %2 部を超えています。一覧を表示します。")
                        .arg(refused)
                        .arg(labelcheck::MaxSensibleCopies),
                    this);
    ShowCheckList(std::move(findings));
    return;
  }
  if (!findings.empty() &&
      msgbox::show(QStringLiteral("印刷前チェックで %1 件の問題が見つかりました。\r\n"
                                  "（%2）\r\n"
                                  "一覧を表示しますか？（いいえで印刷に進みます）")
                       .arg(findings.size())
                       .arg(labelcheck::countsText(findings)),
                   QString(), msgbox::Icon::Warning, msgbox::Buttons::YesNo,
                   this) == msgbox::Result::Yes) {
    ShowCheckList(std::move(findings));
    return;
  }
  const std::optional<CsvChoice> choice = ChoosePrintRecords();
  if (!choice)
    return;
  const QString leftOut = CsvLeftOutText(*choice);
  if (msgbox::show(barcodeDiscountNote(FBarcodePieces) +
                       (leftOut.isEmpty() ? QString() : leftOut + QStringLiteral("\r\n")) +
                       QStringLiteral("印刷します。\r\nよろしいですか？"),
                   QString(), msgbox::Icon::Information, msgbox::Buttons::YesNo,
                   this) != msgbox::Result::Yes)
    return;
  if (!PrepareLabelJob())
    return;
  // The preview returns nothing about printing, so its counter is compared before and after. If it
  // stood at 2 and is still 2, the preview was closed without a successful print, and neither the
  // next label nor the sent marks are touched.
  const int printed = plPrev1->SucceededPrints();
  plPrev1->ShowModal();
  if (plPrev1->SucceededPrints() > printed) {
    RememberNextLabel();
    if (CsvHead)
      MarkSentHistory(QDate::currentDate().year());
  }
}

// Returns true only when the marks were saved and the records read again. Nothing is written
// before the user confirms and the file is found to be identical to the lines held in memory.
bool TFrmCsvLabelSet::MarkSentHistory(int year) {
  const QString column = CsvSentColumnName(year);
  const auto refuse = [this](const QString &reason) {
    msgbox::warning(CsvSaveFailedText() + QStringLiteral("\r\n") + CsvName +
                        QStringLiteral(": ") + reason,
                    this);
    return false;
  };
  if (!CsvHead)
    return refuse(QStringLiteral("見出し行がないため「%1」の列を作れません").arg(column));
  const TCsvRecordList &printed = PrintRecords();
  // A set, because a record with several copies has several entries: 3 labels from one line give
  // one mark and count as 1 in the question.
  std::set<qsizetype> lines;
  for (qint64 i = 0; i < printed.count(); ++i)
    lines.insert(printed.lineOfEntry(i));
  if (lines.empty())
    return false;
  if (msgbox::show(QStringLiteral("印刷は正しくできましたか？\r\n"
                                  "印刷した %1 件の「%2」に「○」を付けて保存しますか？")
                       .arg(lines.size())
                       .arg(column),
                   QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo,
                   this) != msgbox::Result::Yes)
    return false;
  // Unsaved corrections in the list would be lost when the file is read again.
  if (FAddressList && FAddressList->model().isModified())
    return refuse(QStringLiteral("住所録の変更を先に保存して下さい"));
  TCsvOriginal original;
  QString error;
  if (!original.read(CsvName, error))
    return refuse(error);
  // The records printed are the lines as the designer read them: a file changed since then
  // would get its marks on other records.
  const TCsvLines &held = FstrlCsv.lines();
  // The counts are compared first, so the loop never asks the file for a line it does not have,
  // and it stops at the first difference.
  bool same = original.count() == held.count();
  for (qsizetype i = 0; same && i < held.count(); ++i)
    same = original.line(i) == held.line(i);
  if (!same)
    return refuse(QStringLiteral("ファイルは読み込んだ後に変更されています"));
  std::vector<CsvLineEdit> edits;
  if (!CsvHistoryEdits(original, column, lines, edits, error))
    return refuse(error);
  const CsvSaveResult r = FCsvSaveBack.save(original, edits);
  if (!r.ok) {
    msgbox::warning(r.message, this);
    return false;
  }
  // The saved file now differs from the lines in memory by its new marks. Without reading it
  // again, the next comparison above would take the file for changed and refuse.
  ReloadCsvRecords();
  return true;
}

// Returns nullopt only when records were there to choose from but none is left to print; the
// caller then stops. With a total of 0 it returns the choice and leaves FUseChosen false and
// FChosenCsv empty.
std::optional<CsvChoice> TFrmCsvLabelSet::ChoosePrintRecords() {
  FUseChosen = false;
  FChosenCsv.clear();
  std::set<QByteArray> unticked;
  QString error;
  // Ticks that cannot be read leave every record ticked; the user is told.
  if (!ReadCsvTicks(CsvTicksPath(DataFolder, CsvName), unticked, error))
    msgbox::warning(QStringLiteral("印刷するデータの設定を読み込めませんでした。\r\n") + error,
                    this);
  CsvChoice choice = ChooseCsvLines(FstrlCsv.lines(), CsvHead, FOnlyLines, unticked);
  if (choice.total() == 0)
    return choice;
  // The list is built from all lines with the left out ones named, and the copies column applied.
  // The header's entry is then dropped so that it does not print as a label.
  FChosenCsv.build(FstrlCsv.lines(), CsvHead, CsvFsu, choice.leftOut);
  if (CsvHead)
    FChosenCsv.removeFirst();
  FUseChosen = true;
  if (FChosenCsv.isEmpty()) {
    msgbox::information(CsvLeftOutText(choice) + QStringLiteral("\r\n印刷するデータがありません。"),
                        this);
    FUseChosen = false;
    return std::nullopt;
  }
  return choice;
}

void TFrmCsvLabelSet::DrawLabelPage() {
  // A page printing the card's record takes its fields from the card, decoded once.
  FRenderer->drawLabelPage(*plPrev1, PrintRecords(),
                           [this](qint64, QByteArrayView record, int column) {
                             return RecordColumn(record, column);
                           });
}

// Items numbered above CsvFldCount are not read from the CSV file, so their column is given as 0.
labelcheck::Item TFrmCsvLabelSet::itemLayout(int item) const {
  const TPaintBoxEL *box = pbeFld[item];
  return carditem::printedItem(item, box->item(), box->geometry(),
                               item <= CsvFldCount ? CsvFld[item] : 0, itemName(item));
}

std::vector<labelcheck::Item> TFrmCsvLabelSet::checkItems() const {
  return labelJob().items();
}

labelcheck::Options TFrmCsvLabelSet::checkOptions() const {
  return labelJob().checkOptions();
}

// False means the user cancelled. The partial findings are then dropped and the barcode count set
// to 0, so callers never act on half a check.
bool TFrmCsvLabelSet::RunLabelCheck(std::vector<labelcheck::Finding> &findings) {
  findings.clear();
  const std::vector<labelcheck::Item> items = checkItems();
  labelcheck::Options options = checkOptions();
  options.postal = labelcheck::postalTableFor(items, this);
  labelcheck::Checker checker(items, options);
  const TCsvLines &lines = FstrlCsv.lines();
  QProgressDialog progress(QStringLiteral("印刷前チェック中です..."), QStringLiteral("中止"), 0,
                           int(std::min<qsizetype>(lines.count(), INT_MAX)), this);
  progress.setWindowTitle(QStringLiteral("印刷前チェック"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(CheckProgressDelay);
  // By default the dialog resets and hides itself on reaching its maximum; here it stays until
  // this method returns.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(0); // the clock for the delay starts here
  const bool done = checker.run(lines, findings, [&progress](qsizetype at, qsizetype) {
    // For a modal dialog setValue also processes events, which is how a click on the cancel button
    // is noticed while the check runs. Returning false ends the run.
    progress.setValue(int(std::min<qsizetype>(at, INT_MAX)));
    return !progress.wasCanceled();
  });
  if (!done)
    findings.clear();
  FBarcodePieces = done ? checker.barcodePieces() : 0;
  return done;
}

// Gives an empty string for 0 or fewer pieces, so the caller can put it before its question
// unconditionally. The English locale groups the digits, 12345 becoming 12,345.
QString TFrmCsvLabelSet::barcodeDiscountNote(qint64 pieces) {
  if (pieces <= 0)
    return {};
  // Information only: whether a posting qualifies is for the sender and the post office.
  return QStringLiteral("カスタマバーコード付きの郵便物は %1 通です。\r\n"
                        "バーコード割引には、形と重さが同じ郵便物を一度に 1,000 通以上"
                        "差し出す必要があります。日本郵便が発行したはがき（印刷された"
                        "年賀はがきを含む）は割引の対象になりません。\r\n\r\n")
      .arg(QLocale(QLocale::English).toString(pieces));
}

void TFrmCsvLabelSet::bbtnCheckClick() {
  if (FblnCancel)
    return;
  std::vector<labelcheck::Finding> findings;
  if (RunLabelCheck(findings))
    ShowCheckList(std::move(findings));
}

void TFrmCsvLabelSet::ShowCheckList(std::vector<labelcheck::Finding> findings) {
  delete FCheckList;
  FCheckList = new TFrmCheckList(std::move(findings), this);
  FCheckList->setAttribute(Qt::WA_DeleteOnClose);
  FCheckList->OnJump = [this](const labelcheck::Finding &f) { ShowFinding(f); };
  FCheckList->OnAddressList = [this] { bbtnAddressListClick(); };
  // The findings were moved into the list window above, so they are read back from it; the
  // parameter no longer holds them.
  if (FAddressList)
    FAddressList->setFindings(FCheckList->findings(), [this](int n) { return FJob.itemColumn(n); });
  FCheckList->placeBeside(this, pnlCardBase);
  FCheckList->show();
}

bool TFrmCsvLabelSet::ShowFinding(const labelcheck::Finding &finding) {
  const qsizetype line = finding.line - 1;
  if (line < (CsvHead ? 1 : 0) || line >= FstrlCsv.lines().count())
    return false;
  const qint64 entry = FstrlCsv.firstEntryOfLine(line);
  if (entry >= 0) {
    FRecPos = entry;
    ShowLineNotPrinted(-1);
  } else {
    // A record whose copies are 0 or fewer has no label to browse to: the card shows it all the
    // same, with a note, until the next browse, which goes on from where its label would be.
    qint64 next = -1;
    for (qsizetype l = line + 1; next < 0 && l < FstrlCsv.lines().count(); ++l)
      next = FstrlCsv.firstEntryOfLine(l);
    // When no later line has a label either, the position is one past the last entry.
    FRecPos = next >= 0 ? next : FstrlCsv.count();
    ShowLineNotPrinted(line);
  }
  ShowCurrentRecord();
  UpdateRecordButtons();
  // A finding without a valid item number, or on a hidden box, still shows its record but leaves
  // the selection as it was.
  if (finding.itemNumber >= 1 && finding.itemNumber <= CardFldCount &&
      pbeFld[finding.itemNumber]->isVisibleTo(pnlCard)) {
    selectBox(pbeFld[finding.itemNumber]);
    ShowFieldAttributes(FActObj);
  }
  return true;
}
