// Values typed in millimetres: the sheet's margins and gaps, the print offsets, and the position
// and size of the selected box. A typed value goes the way a click goes (the geometry handler
// with its minimum check, the offset's limits, the card's edges for a box); a value refused, out
// of range or not a number puts the previous one back, and so does Escape.
#include "designer/FrmCsvLabelSetU.h"

#include "controls/NumberEdit.h"
#include "controls/TypedEntry.h"
#include "label/LabelGeometry.h"
#include "label/LabelPlacement.h"
#include "label/TypedLength.h"
#include "platform/messagebox.h"

#include <QLocale>

namespace {

QString millimetres(int tenths) {
  return QLocale::c().toString(tenths / 10.0, 'f', 1);
}

} // namespace

bool TFrmCsvLabelSet::typedInRange(const QString &text, int min, int max, int &tenths) {
  const std::optional<int> typed = labelgeo::typedTenthMm(text);
  if (typed && *typed >= min && *typed <= max) {
    tenths = *typed;
    return true;
  }
  msgbox::information(QStringLiteral("入力された値「%1」は使えません。\r\n"
                                     "%2～%3 ㎜の範囲で、小数第1位までの数値を入力して下さい。")
                          .arg(text.trimmed(), millimetres(min), millimetres(max)),
                      this);
  return false;
}

void TFrmCsvLabelSet::typedGeometry(TUpDown *ud, const QString &text) {
  const QString name = QStringLiteral("nedt") + ud->objectName().mid(2);
  auto *edit = findChild<TNumberEdit *>(name);
  int tenths = 0;
  // Through the up-down's own change, so that the geometry handler checks it (and says why it
  // refuses) as it checks a click.
  if (typedInRange(text, ud->Min(), ud->Max(), tenths))
    ud->setPosition(tenths);
  if (edit)
    edit->setValue(ud->Position() / 10.0L);
  recordStep();
}

void TFrmCsvLabelSet::typedOffset(TNumberEdit *edit, const QString &text) {
  int tenths = 0;
  if (typedInRange(text, -100, 100, tenths))
    putOffset(edit, tenths / 10.0L);
  else
    restoreOffset(edit);
  recordStep();
}

void TFrmCsvLabelSet::restoreOffset(TNumberEdit *edit) {
  // The offset as the last step left it; the edit's own value follows the typing.
  const TLabelSettings &applied = FHistory.current();
  putOffset(edit, edit == nedtOfsetX ? applied.PaperLeft : applied.PaperTop);
}

void TFrmCsvLabelSet::makeTypeable() {
  for (TUpDown *ud : {udLblUpSp, udLblBotSp, udLblLefSp, udLblRigSp, udLblTateSp, udLblYokoSp}) {
    auto *edit = findChild<TNumberEdit *>(QStringLiteral("nedt") + ud->objectName().mid(2));
    edit->setReadOnly(false);
    TTypedEntry::attach(
        edit, [this, ud](const QString &text) { typedGeometry(ud, text); },
        [edit, ud] { edit->setValue(ud->Position() / 10.0L); });
  }
  // The start label's boxes: typing works as clicking does.
  for (TUpDown *ud : {udSRow, udSCol}) {
    auto *edit = ud == udSRow ? nedtSRow : nedtSCol;
    edit->setReadOnly(false);
    TTypedEntry::attach(
        edit, [this, ud](const QString &text) { typedStart(ud, text); },
        [edit, ud] { edit->setValue(ud->Position()); });
  }
  nedtStartNo->setReadOnly(false);
  TTypedEntry::attach(
      nedtStartNo, [this](const QString &text) { typedStartNumber(text); },
      [this] { ShowStartLabel(); });
  for (TNumberEdit *edit : {nedtOfsetX, nedtOfsetY}) {
    edit->setReadOnly(false);
    TTypedEntry::attach(
        edit, [this, edit](const QString &text) { typedOffset(edit, text); },
        [this, edit] { restoreOffset(edit); });
  }
  const std::pair<TNumberEdit *, labelgeo::BoxFigure> figures[] = {
      {nedtFldTop, labelgeo::BoxFigure::Top},
      {nedtFldLeft, labelgeo::BoxFigure::Left},
      {nedtFldWidth, labelgeo::BoxFigure::Width},
      {nedtFldHeight, labelgeo::BoxFigure::Height},
  };
  for (const auto &[edit, figure] : figures)
    TTypedEntry::attach(
        edit, [this, figure](const QString &text) { typedBoxFigure(figure, text); },
        [this] { ShowBoxPosition(); });
  // What the undo button shows follows the typing in any of them.
  for (TNumberEdit *edit : findChildren<TNumberEdit *>())
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateUndoButtons(); });
}

void TFrmCsvLabelSet::ShowBoxPosition() {
  TNumberEdit *const edits[] = {nedtFldTop, nedtFldLeft, nedtFldWidth, nedtFldHeight};
  TPaintBoxEL *box = FActObj;
  for (TNumberEdit *e : edits)
    e->setEnabled(box != nullptr);
  if (!box) {
    for (TNumberEdit *e : edits)
      e->setText(QString());
    return;
  }
  // As printing places the box: its right and bottom edges belong to it.
  const labelgeo::ItemBox printed =
      labelgeo::printedItemBox(box->x(), box->y(), box->width(), box->height());
  nedtFldTop->setValue(printed.top / 10.0L);
  nedtFldLeft->setValue(printed.left / 10.0L);
  nedtFldWidth->setValue(printed.width / 10.0L);
  nedtFldHeight->setValue(printed.height / 10.0L);
  // Only the length along the writing direction is the user's; the thickness follows the font.
  nedtFldWidth->setReadOnly(box->Tate() || box->Post);
  nedtFldHeight->setReadOnly(!box->Tate() || box->Post);
}

void TFrmCsvLabelSet::typedBoxFigure(labelgeo::BoxFigure figure, const QString &text) {
  TPaintBoxEL *box = FActObj;
  const std::optional<int> typed = labelgeo::typedTenthMm(text);
  if (!box || !typed) {
    if (box)
      msgbox::information(QStringLiteral("入力された値「%1」は使えません。\r\n"
                                         "小数第1位までの数値（㎜）を入力して下さい。")
                              .arg(text.trimmed()),
                          this);
    ShowBoxPosition();
    return;
  }
  // The inverse of the printed box: a length prints one tenth longer than its pixels give.
  const bool length = figure == labelgeo::BoxFigure::Width || figure == labelgeo::BoxFigure::Height;
  const int pixels = labelgeo::tenthMmToCard(std::max(0, length ? *typed - 1 : *typed));
  const int minLength = box->Tate() ? 15 : 10; // as a resize by hand stops
  box->setGeometry(
      labelgeo::typedBox(box->geometry(), pnlCard->size(), box->Tate(), minLength, figure, pixels));
  ShowBoxPosition();
  recordStep();
}
