// The start label: typed into the row and column boxes, as one number 「n 枚目から」, chosen on a
// picture of the sheet, or 「続きから」 after the last job on the same sheet.
#include "designer/FrmCsvLabelSetU.h"

#include "controls/NumberEdit.h"
#include "controls/ShineButtonLook.h"
#include "designer/StartLabelPicture.h"
#include "label/NextLabel.h"
#include "label/TypedLength.h"
#include "platform/messagebox.h"
#include "ui/hints.h"

#include <QLabel>
#include <QPushButton>

// Builds the start tab's controls as children of `tab`, which owns them. Until nedtStartNo and
// picStart are set here, ShowStartLabel returns without doing anything.
void TFrmCsvLabelSet::buildStartTab(QWidget *tab) {
  auto *head = new QLabel(QStringLiteral("印刷を始めるラベル"), tab);
  head->setGeometry(10, 10, 180, 18);
  nedtStartNo = new TNumberEdit(tab);
  nedtStartNo->setObjectName(QStringLiteral("nedtStartNo"));
  nedtStartNo->setGeometry(10, 32, 44, 21);
  nedtStartNo->setValue(1);
  setHint(nedtStartNo, QStringLiteral("開始ラベル|何枚目のラベルから印刷するか（左上から横に数えて）。"
                                      "入力してEnterで変更します。"));
  auto *unit = new QLabel(QStringLiteral("枚目から"), tab);
  unit->setGeometry(58, 34, 60, 18);
  bbtnContinue = new QPushButton(QStringLiteral("続きから"), tab);
  bbtnContinue->setObjectName(QStringLiteral("bbtnContinue"));
  bbtnContinue->setGeometry(10, 62, 100, 24);
  // In a QDialog an auto-default button can be pressed by Enter, the key that takes the number
  // typed in nedtStartNo.
  bbtnContinue->setAutoDefault(false);
  DecorateButton(bbtnContinue);
  setHint(bbtnContinue, QStringLiteral("続きから|この用紙で前回印刷した次のラベルから印刷します。"));
  lblContinue = new QLabel(tab);
  lblContinue->setObjectName(QStringLiteral("lblContinue"));
  lblContinue->setGeometry(10, 90, 120, 36);
  lblContinue->setWordWrap(true);
  picStart = new TStartLabelPicture(tab);
  picStart->setObjectName(QStringLiteral("picStart"));
  picStart->setGeometry(134, 8, 132, 186);
  setHint(picStart, QStringLiteral("開始ラベル|クリックしたラベルから印刷します。"));
  picStart->OnChoose = [this](int number) { SetStartLabel(number); };
  connect(bbtnContinue, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnContinueClick);
}

// Labels count from 1, across each row and then down: row 3, column 2 on a sheet of 4 columns is
// (3 - 1) * 4 + 2 = 10. A column count below 1 is taken as 1.
int TFrmCsvLabelSet::StartLabel() const {
  return (udSRow->Position() - 1) * std::max(udLblCol->Position(), 1) + udSCol->Position();
}

// The point holds the column in x and the row in y. The edits are filled from the up-downs, so
// they show the positions actually held, not the number asked for.
void TFrmCsvLabelSet::SetStartLabel(int number) {
  const QPoint at = nextlabel::rowAndColumn(FJob, number);
  udSRow->setPosition(at.y());
  udSCol->setPosition(at.x());
  nedtSRow->setValue(udSRow->Position());
  nedtSCol->setValue(udSCol->Position());
  ShowStartLabel();
}

void TFrmCsvLabelSet::ShowStartLabel() {
  // May be called while the form is still being built, before these controls exist.
  if (!nedtStartNo || !picStart || !udSRow || !udSCol || !udLblCol || !udLblRow)
    return;
  picStart->setSheet(udLblCol->Position(), udLblRow->Position());
  picStart->setStart(StartLabel());
  // A number being typed is not overwritten while the edit has the focus; typedStartNumber writes
  // the edit itself.
  if (!nedtStartNo->hasFocus())
    nedtStartNo->setValue(StartLabel());
  // Without a data folder nothing is looked up, and the button stays disabled.
  const std::optional<int> next = DataFolder.isEmpty() ? std::nullopt : nextlabel::remembered(FJob);
  bbtnContinue->setEnabled(next.has_value());
  lblContinue->setText(next ? QStringLiteral("前回の続き: %1 枚目").arg(*next)
                            : QStringLiteral("この用紙の印刷記録はありません"));
}

// `ud` tells whether a row or a column was typed. A refused value leaves the position alone, and
// the edit gets the old one back.
void TFrmCsvLabelSet::typedStart(TUpDown *ud, const QString &text) {
  // Within the sheet's rows (columns), which the up-down's own check holds a click to.
  const int last = std::max(ud == udSRow ? udLblRow->Position() : udLblCol->Position(), 1);
  const std::optional<int> typed = labelgeo::typedWhole(text);
  if (typed && *typed >= 1 && *typed <= last)
    ud->setPosition(*typed);
  else
    msgbox::information(QStringLiteral("入力された値「%1」は使えません。\r\n1～%2 の整数を入力して下さい。")
                            .arg(text.trimmed())
                            .arg(last),
                        this);
  (ud == udSRow ? nedtSRow : nedtSCol)->setValue(ud->Position());
  ShowStartLabel();
}

void TFrmCsvLabelSet::typedStartNumber(const QString &text) {
  // The last label is columns times rows: 3 columns of 8 rows take 1 to 24.
  const int last = std::max(udLblCol->Position() * udLblRow->Position(), 1);
  const std::optional<int> typed = labelgeo::typedWhole(text);
  if (typed && *typed >= 1 && *typed <= last)
    SetStartLabel(*typed);
  else
    msgbox::information(QStringLiteral("入力された値「%1」は使えません。\r\n1～%2 の整数を入力して下さい。")
                            .arg(text.trimmed())
                            .arg(last),
                        this);
  // Needed even after SetStartLabel, since ShowStartLabel skips this edit while it has the focus;
  // it also replaces a refused number.
  nedtStartNo->setValue(StartLabel());
}

void TFrmCsvLabelSet::bbtnContinueClick() {
  if (const std::optional<int> next = nextlabel::remembered(FJob))
    SetStartLabel(*next);
}

// A failed save is only reported; the tab is refreshed from what is remembered either way.
void TFrmCsvLabelSet::RememberNextLabel() {
  const label::LabelJob job = labelJob();
  QString error;
  if (!nextlabel::remember(job, nextlabel::following(job, FstrlCsv.count()), &error))
    msgbox::warning(QStringLiteral("続きの位置を保存できませんでした。\r\n") + error, this);
  ShowStartLabel();
}
