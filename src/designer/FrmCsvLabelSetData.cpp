// The designer follows the data: the mapping dialog opened from the window and its mapping taken
// back, and a CSV file that changed on disk read again.
#include "designer/FrmCsvLabelSetU.h"

#include "csv/CsvCheck.h"
#include "csv/CsvFile.h"
#include "platform/messagebox.h"
#include "settings/ItemRole.h"

#include <QEvent>
#include <QFileInfo>
#include <QTimer>

namespace {
std::function<bool(QWidget *)> &mappingOpener() {
  static std::function<bool(QWidget *)> open;
  return open;
}
} // namespace

void TFrmCsvLabelSet::setMappingOpener(std::function<bool(QWidget *owner)> open) {
  mappingOpener() = std::move(open);
}

void TFrmCsvLabelSet::bbtnMappingClick() {
  if (!mappingOpener())
    return;
  // The dialog shows (and its mapping by name writes) the layout as the window holds it; the
  // stored layout is put back afterwards, since the window saves its own on closing.
  const label::LabelLayout stored = label::storedLayout();
  label::storeLayout(windowSettings());
  const bool updated = mappingOpener()(this);
  const label::LabelLayout mapped = label::storedLayout();
  label::storeLayout(stored);
  if (!updated)
    return;
  // The 敬称 and 連名 columns the mapping by name chose are the name items' options.
  FblnCancel = true;
  for (int n = 1; n <= CardFldCount; ++n) {
    TCardFld f = pbeFld[n]->item();
    if (f.Options == mapped.Flds[n].Options)
      continue;
    f.Options = mapped.Flds[n].Options;
    putCardFld(pbeFld[n], f);
    BuildBoxFont(pbeFld[n]);
  }
  FblnCancel = false;
  ReloadRecords(FRecPos);
  recordStep();
}

bool TFrmCsvLabelSet::ReloadRecords(qint64 record) {
  TCsvLines lines;
  if (!CheckCsvSettings(this, &lines)) {
    NoteCsvFile(); // told once, not at every activation
    return false;
  }
  FCardRecord = {};
  FShownLine = -1;
  LoadCsvRecords(FstrlCsv, std::move(lines));
  FJob.mapping = label::storedMapping(
      FstrlCsv.lines().isEmpty() ? QByteArrayView() : FstrlCsv.lines().utf8Line(0));
  // Roles follow the columns as they do when the window opens.
  FblnCancel = true;
  for (int n = 1; n <= CardFldCount; ++n) {
    TCardFld f = pbeFld[n]->item();
    const TCardFld was = f;
    resolveItemRole(f, n <= CsvFldCount ? CsvFld[n] : 0,
                    n <= CsvFldCount ? FHeaderNames[n] : QString());
    if (!(f == was))
      putCardFld(pbeFld[n], f);
  }
  FblnCancel = false;
  if (CsvHead)
    FstrlCsv.removeFirst();
  FRecPos = std::clamp<qint64>(record, 0, std::max<qint64>(FstrlCsv.count() - 1, 0));
  NoteCsvFile();
  ShowFieldAttributes(FActObj);
  ShowCurrentRecord();
  UpdateRecordButtons();
  return true;
}

void TFrmCsvLabelSet::NoteCsvFile() {
  const QFileInfo info(CsvName);
  FCsvStamp = info.exists() ? info.lastModified() : QDateTime();
  FCsvSize = info.exists() ? info.size() : -1;
}

bool TFrmCsvLabelSet::CsvChangedOnDisk() const {
  const QFileInfo info(CsvName);
  return (info.exists() ? info.lastModified() : QDateTime()) != FCsvStamp ||
         (info.exists() ? info.size() : -1) != FCsvSize;
}

void TFrmCsvLabelSet::changeEvent(QEvent *event) {
  TFrmBase1::changeEvent(event);
  if (event->type() != QEvent::ActivationChange)
    return;
  // Only coming back to the window from another: the first activation follows the reading.
  if (!isActiveWindow()) {
    FWasInactive = true;
    return;
  }
  if (!FWasInactive)
    return;
  FWasInactive = false;
  // Once the activation has settled: a window that another one replaces at once asks nothing.
  QTimer::singleShot(0, this, [this] { AskReloadIfChanged(); });
}

void TFrmCsvLabelSet::AskReloadIfChanged() {
  if (!isActiveWindow() || !shown_ || FOpeningFailed || FAskingReload || !CsvChangedOnDisk())
    return;
  FAskingReload = true;
  NoteCsvFile(); // a No is not asked again until the file changes once more
  if (msgbox::show(QStringLiteral("CSVファイルが変更されました。読み込み直しますか？\r\n") + CsvName,
                   QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo,
                   this) == msgbox::Result::Yes)
    ReloadRecords(FRecPos);
  FAskingReload = false;
}
