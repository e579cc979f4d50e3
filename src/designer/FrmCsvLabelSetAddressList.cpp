// The designer's side of the address list: opening it, showing the selected row's record on
// the card and the card's record in the list, and reading the file again after a save.
#include "csv/CsvChoice.h"
#include "designer/FrmAddressListU.h"
#include "designer/FrmCheckListU.h"
#include "designer/FrmCsvLabelSetU.h"

#include <algorithm>

void TFrmCsvLabelSet::bbtnAddressListClick() {
  if (FblnCancel)
    return;
  if (FAddressList) {
    FAddressList->raise();
    FAddressList->activateWindow();
    return;
  }
  FAddressList = new TFrmAddressList(FstrlCsv, CsvHead, CsvFsu, CsvName,
                                     CsvTicksPath(DataFolder, CsvName), FCsvSaveBack, this);
  FAddressList->setAttribute(Qt::WA_DeleteOnClose);
  if (FCheckList)
    FAddressList->setFindings(FCheckList->findings(), [this](int n) { return FJob.itemColumn(n); });
  const auto firstColumn = [&](ItemRole role) {
    for (const labelcheck::Item &item : labelJob().items())
      if (item.role == role && item.column > 0)
        return item.column;
    return 0;
  };
  FAddressList->setAddressColumns(firstColumn(ItemRole::PostalCode), firstColumn(ItemRole::Address));
  FAddressList->OnLineSelected = [this](qsizetype line) {
    labelcheck::Finding f;
    f.line = line + 1;
    ShowFinding(f);
  };
  FAddressList->OnSaved = [this] { ReloadCsvRecords(); };
  FAddressList->OnPrintSelected = [this](const std::set<qsizetype> &lines) {
    PrintSelectedLines(lines);
  };
  ShowRecordInAddressList();
  FAddressList->show();
}

void TFrmCsvLabelSet::ShowRecordInAddressList() {
  if (!FAddressList)
    return;
  const qsizetype line = FShownLine >= 0 ? FShownLine : FstrlCsv.lineOfEntry(FRecPos);
  if (line >= 0)
    FAddressList->selectLine(line);
}

void TFrmCsvLabelSet::ReloadCsvRecords() {
  const qsizetype line = FShownLine >= 0 ? FShownLine : FstrlCsv.lineOfEntry(FRecPos);
  // The list shows the records being replaced: it lets go of them first.
  if (FAddressList)
    FAddressList->model().clearSource();
  if (!LoadCsvRecords(FstrlCsv, this))
    FstrlCsv.clear();
  if (CsvHead)
    FstrlCsv.removeFirst();
  FCardRecord = {};
  FUseChosen = false;
  FChosenCsv.clear();
  ShowLineNotPrinted(-1);
  FRecPos = std::clamp<qint64>(FstrlCsv.firstEntryOfLine(std::max<qsizetype>(line, 0)), 0,
                               std::max<qint64>(FstrlCsv.count() - 1, 0));
  if (FAddressList)
    FAddressList->reload(FstrlCsv);
  ShowCurrentRecord();
  UpdateRecordButtons();
}

void TFrmCsvLabelSet::PrintSelectedLines(const std::set<qsizetype> &lines) {
  // Line numbers as --only takes them: 1-based, each its own range.
  std::vector<std::pair<qsizetype, qsizetype>> ranges;
  for (qsizetype line : lines)
    ranges.emplace_back(line + 1, line + 1);
  FOnlyLines = std::move(ranges);
  bbtnPrintClick();
  FOnlyLines.reset();
}
