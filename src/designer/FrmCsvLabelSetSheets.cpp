// The sheet list of the designer: choosing a sheet by maker and product number (or by typing
// its number) sets the whole sheet geometry at once; changing a value by hand afterwards leaves
// 「ユーザー設定」. The user's own sheets are kept in the data folder.
#include "designer/CardShape.h"
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelGeometry.h"
#include "label/LabelPrinting.h"
#include "label/LabelSheets.h"
#include "label/SettingsDamage.h"

#include "controls/NumberEdit.h"
#include "platform/messagebox.h"
#include "printer/plSetPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

QString userSettingText() {
  return QStringLiteral("ユーザー設定");
}

} // namespace

void TFrmCsvLabelSet::loadSheetList() {
  QString error;
  FSheets = labelsheets::programSheets(&error);
  if (!error.isEmpty())
    msgbox::warning(QStringLiteral("用紙データの読込に失敗しました。\r\n") + error, this);
  QList<labelsheets::SheetSpec> own;
  const QString ownPath = labelsheets::userSheetsPath(DataFolder);
  if (!labelsheets::loadUserSheets(ownPath, own, &error))
    msgbox::warning(QStringLiteral("登録用紙の読込に失敗しました。\r\n") + error, this);
  // Sheets the designer would refuse are left out, said once a run: the window lists its sheets
  // at every opening.
  if (const QStringList refused = labelsheets::leaveOutUnusable(own, ownPath);
      !refused.isEmpty() && settingsdamage::firstTelling(ownPath))
    msgbox::warning(labelsheets::unusableSheetsText(refused), this);
  for (labelsheets::SheetSpec &s : own) {
    // Whatever the file says, the user's sheets are listed as theirs.
    s.maker = QString::fromLatin1(labelsheets::UserMaker);
    s.makerJa = labelsheets::userMakerName();
    FSheets << s;
  }

  const bool was = FblnCancel;
  FblnCancel = true;
  cmbSheetMaker->clear();
  cmbSheetMaker->addItem(userSettingText(), QString());
  for (const labelsheets::SheetSpec &s : std::as_const(FSheets))
    if (cmbSheetMaker->findData(s.maker) < 0)
      cmbSheetMaker->addItem(s.makerJa, s.maker);
  FblnCancel = was;
}

void TFrmCsvLabelSet::restoreSheetChoice() {
  // A sheet is still chosen only while the geometry is its: the file may have been saved by a
  // program that changed the values and kept the key it does not know.
  FSheetKey.clear();
  FSheetShape = labelsheets::Shape::Rect;
  // The sheet's geometry is held to the ranges before comparing because ApplySheet sets the held
  // values; a sheet with a margin below zero would otherwise not be recognised.
  if (const labelsheets::SheetSpec *s = labelsheets::findByKey(FSheets, LabelSheet);
      s && labelgeo::heldToRanges(s->geometry()) == liveSheet()) {
    FSheetKey = s->key();
    FSheetShape = s->shape;
  }
  showSheetChoice();
}

void TFrmCsvLabelSet::fillSheetNumbers(const QString &maker) {
  cmbSheetNo->clear();
  for (const labelsheets::SheetSpec &s : std::as_const(FSheets)) {
    if (maker.isEmpty() || s.maker != maker)
      continue;
    // The mark follows a space, where cmbSheetNoTyped cuts the text: "123 未確認" is read back as
    // "123". The key is kept as the entry's data, so choosing from the list does not depend on the
    // text.
    QString text = s.product;
    if (s.status == labelsheets::Status::Unverified)
      text += QStringLiteral(" 未確認");
    cmbSheetNo->addItem(text, s.key());
    const int at = cmbSheetNo->count() - 1;
    QString tip = labelsheets::layoutText(s);
    if (!s.sameLayout.isEmpty())
      tip += QStringLiteral("\n同じ配置: ") + s.sameLayout.join(QStringLiteral(", "));
    cmbSheetNo->setItemData(at, tip, Qt::ToolTipRole);
  }
}

void TFrmCsvLabelSet::showSheetChoice() {
  const labelsheets::SheetSpec *chosen = labelsheets::findByKey(FSheets, FSheetKey);
  const QString maker = chosen ? chosen->maker : QString();
  cmbSheetMaker->setCurrentIndex(std::max(0, cmbSheetMaker->findData(maker)));
  fillSheetNumbers(maker);
  cmbSheetNo->setCurrentIndex(chosen ? cmbSheetNo->findData(FSheetKey) : -1);
  if (!chosen)
    cmbSheetNo->setEditText(QString());
  lblSheetStatus->setText(chosen && chosen->status == labelsheets::Status::Unverified
                              ? QStringLiteral("未確認")
                              : QString());
  ShowPostBoxChoice();
  shpCard->setShape(FSheetShape);
}

void TFrmCsvLabelSet::ShowPostBoxChoice() {
  // Only envelopes are sold without printed boxes; the choice stays with the layout meanwhile.
  if (cbNoPostBoxes) {
    const QSignalBlocker block(cbNoPostBoxes);
    cbNoPostBoxes->setEnabled(labelsheets::isEnvelope(FSheetPaper));
    cbNoPostBoxes->setChecked(FJob.layout.NoPostBox);
  }
  shpCard->setPostBoxes(FJob.showsPostalBoxes(), FSheetPaper);
}

void TFrmCsvLabelSet::cbNoPostBoxesClick() {
  if (FblnCancel)
    return;
  FJob.layout.NoPostBox = cbNoPostBoxes->isChecked();
  ShowPostBoxChoice();
  recordStep();
}

bool TFrmCsvLabelSet::ApplySheet(const labelsheets::SheetSpec &sheet) {
  // A margin the sheet states below zero only makes its rounded label size add up; held to the
  // up-down's range, it gives the same label size.
  const labelgeo::Sheet g = labelgeo::heldToRanges(sheet.geometry());
  // One change of the whole sheet: its values one by one could pass through sheets that are
  // refused on the way.
  if (!acceptGeometry(g)) {
    showSheetChoice();
    return false;
  }
  FblnCancel = true;
  const auto put = [](TNumberEdit *edit, TUpDown *ud, int value, bool millimetres) {
    ud->setPosition(value);
    edit->setValue(millimetres ? value / 10.0L : value);
  };
  put(nedtLblCol, udLblCol, g.cols, false);
  put(nedtLblRow, udLblRow, g.rows, false);
  put(nedtLblUpSp, udLblUpSp, g.top, true);
  put(nedtLblBotSp, udLblBotSp, g.bottom, true);
  put(nedtLblLefSp, udLblLefSp, g.left, true);
  put(nedtLblRigSp, udLblRigSp, g.right, true);
  put(nedtLblTateSp, udLblTateSp, g.vgap, true);
  put(nedtLblYokoSp, udLblYokoSp, g.hgap, true);
  FblnCancel = false;
  limitStart(udSRow, nedtSRow, g.rows);
  limitStart(udSCol, nedtSCol, g.cols);
  FSheetKey = sheet.key();
  FSheetShape = sheet.shape;
  const labelsheets::Paper was = FSheetPaper;
  setSheetPaper(sheet.paper);
  showSheetChoice();
  if (was != FSheetPaper)
    SheetPaperChanged();
  return true;
}

bool TFrmCsvLabelSet::GiveSheetPaper() {
  const bool given = label::giveSheetPaper(*plSetLabel, FSheetPaper, this);
  ShowPaperInfo();
  return given;
}

void TFrmCsvLabelSet::cmbSheetMakerChange(int index) {
  if (FblnCancel)
    return;
  const QString maker = cmbSheetMaker->itemData(index).toString();
  if (maker.isEmpty()) {
    // The values as they are set, without a sheet.
    FSheetKey.clear();
    FSheetShape = labelsheets::Shape::Rect;
    showSheetChoice();
    recordStep();
    return;
  }
  fillSheetNumbers(maker);
  // Choosing a maker applies nothing yet: FSheetKey and the geometry stay until a number is picked
  // or typed.
  cmbSheetNo->setCurrentIndex(-1);
  cmbSheetNo->setEditText(QString());
  cmbSheetNo->setFocus();
}

void TFrmCsvLabelSet::cmbSheetNoChange(int index) {
  if (FblnCancel)
    return;
  // An index of -1, as when the selection is cleared, has no data and gives an empty key, so it
  // ends below.
  const QString key = cmbSheetNo->itemData(index).toString();
  // The edit's Enter also chooses an entry it names: that choice is made once.
  if (key.isEmpty() || key == FSheetKey)
    return;
  if (const labelsheets::SheetSpec *s = labelsheets::findByKey(FSheets, key); s && ApplySheet(*s))
    OfferPostcardLayout();
  recordStep();
}

void TFrmCsvLabelSet::cmbSheetNoTyped() {
  if (FblnCancel)
    return;
  // An entry's text may carry the mark 「未確認」 after the number.
  const QString typed = cmbSheetNo->currentText().section(u' ', 0, 0).trimmed();
  if (typed.isEmpty())
    return;
  const labelsheets::SheetSpec *chosen = labelsheets::findByKey(FSheets, FSheetKey);
  // Both pointers lead into FSheets, so equal pointers mean the same sheet. The test of s matters
  // when no sheet is chosen: an unknown number would otherwise equal the null choice and go
  // unreported.
  const labelsheets::SheetSpec *s =
      labelsheets::findByNumber(FSheets, typed, cmbSheetMaker->currentData().toString());
  if (s && s == chosen)
    return;
  if (ChooseSheetNumber(typed))
    OfferPostcardLayout();
  recordStep();
}

// Returns true only when the sheet was found and applied; callers offer the postcard layout on
// that. An unknown number is reported and the typed text replaced by the present choice.
bool TFrmCsvLabelSet::ChooseSheetNumber(const QString &number) {
  const labelsheets::SheetSpec *s =
      labelsheets::findByNumber(FSheets, number, cmbSheetMaker->currentData().toString());
  if (!s) {
    msgbox::information(QStringLiteral("品番「%1」の用紙は見つかりません。").arg(number), this);
    showSheetChoice();
    return false;
  }
  return ApplySheet(*s);
}

void TFrmCsvLabelSet::bbtnSheetAddClick() {
  if (FblnCancel)
    return;
  const labelsheets::SheetSpec *chosen = labelsheets::findByKey(FSheets, FSheetKey);
  QInputDialog ask(this);
  ask.setWindowTitle(QStringLiteral("用紙の登録"));
  ask.setLabelText(QStringLiteral("今の設定を登録する名前を入力して下さい。"));
  // Only a sheet of the user's own offers its name, so accepting it unchanged leads to the
  // question about replacing that sheet.
  ask.setTextValue(chosen && chosen->status == labelsheets::Status::User ? chosen->product
                                                                         : QString());
  if (ask.exec() != QDialog::Accepted)
    return;
  const QString name = ask.textValue().trimmed();
  if (name.isEmpty())
    return;

  const QString path = labelsheets::userSheetsPath(DataFolder);
  QList<labelsheets::SheetSpec> own;
  QString error;
  // The file is written back whole, so a failed read has to stop here: saving would replace the
  // sheets in it with this one alone.
  if (!labelsheets::loadUserSheets(path, own, &error)) {
    msgbox::warning(QStringLiteral("用紙の登録に失敗しました。\r\n") + error, this);
    return;
  }
  labelsheets::SheetSpec s;
  s.maker = QString::fromLatin1(labelsheets::UserMaker);
  s.makerJa = labelsheets::userMakerName();
  s.product = name;
  s.shape = FSheetShape;
  const labelgeo::Sheet g = liveSheet();
  s.cols = g.cols;
  s.rows = g.rows;
  s.top = g.top;
  s.bottom = g.bottom;
  s.left = g.left;
  s.right = g.right;
  s.vgap = g.vgap;
  s.hgap = g.hgap;
  // The label size is held in tenths and stored in millimetres, 864 as 86.4, while the margins and
  // gaps above stay in tenths.
  s.labelWidthMm = LblWidth / 10.0;
  s.labelHeightMm = LblHeight / 10.0;
  // The corner radius is not among the live values, so it is carried over from the chosen sheet,
  // or is 0 without one.
  s.cornerRadiusMm = chosen ? chosen->cornerRadiusMm : 0;
  s.status = labelsheets::Status::User;
  s.paper = FSheetPaper;

  // Only the user's sheets are searched, so a name equal to a program sheet's product raises no
  // question. A replaced sheet keeps its place in the list.
  qsizetype at = -1;
  for (qsizetype i = 0; i < own.size(); ++i)
    if (own[i].product == name)
      at = i;
  if (at >= 0 &&
      msgbox::show(QStringLiteral("「%1」はもう登録されています。\r\n置き換えますか？").arg(name),
                   QString(), msgbox::Icon::Information, msgbox::Buttons::YesNo,
                   this) != msgbox::Result::Yes)
    return;
  if (at >= 0)
    own[at] = s;
  else
    own << s;
  if (!labelsheets::saveUserSheets(path, own, &error)) {
    msgbox::warning(QStringLiteral("用紙の登録に失敗しました。\r\n") + error, this);
    return;
  }
  // The list is read again from the saved file before the new key is set, so that showSheetChoice
  // can find the sheet under it.
  loadSheetList();
  FSheetKey = s.key();
  showSheetChoice();
  recordStep();
}
