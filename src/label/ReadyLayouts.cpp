#include "label/ReadyLayouts.h"

#include "label/AddressLabelLayout.h"
#include "label/PostcardLayout.h"

namespace readylayouts {

namespace {

const QString PostcardSheet = QStringLiteral("Japan Post/はがき");

// An item as the default settings file holds it, reading no column: hidden, ＭＳ ゴシック 11 points at (10n, 10n).
TCardFld hiddenItem(int n) {
  TCardFld f;
  f.FontName = QStringLiteral("ＭＳ ゴシック");
  f.FontSize = 11;
  f.Top = f.Left = n * 10;
  f.Width = 80;
  // Settled as an opened layout settles it, so that the layout opens again unchanged.
  f.RoleSet = true;
  return f;
}

label::LabelLayout emptyLayout() {
  label::LabelLayout l;
  for (int n = 1; n <= CardFldCount; ++n)
    l.Flds[n] = hiddenItem(n);
  return l;
}

bool postcard(const QList<labelsheets::SheetSpec> &sheets, Ready &ready) {
  const labelsheets::SheetSpec *sheet = labelsheets::findByKey(sheets, PostcardSheet);
  if (!sheet)
    return false;
  label::LabelJob job;
  job.layout = emptyLayout();
  if (!label::applySheet(job, *sheet))
    return false;
  using headermapping::Column;
  ready.kinds.fill(Column::None);
  const Column itemKind[] = {Column::None,    Column::PostalCode, Column::Address,
                          Column::Address, Column::Company,    Column::Department,
                          Column::Name};
  for (const postcardlayout::Item &item : postcardlayout::addressSide()) {
    job.layout.Flds[item.number] = item.field;
    if (item.number <= 6)
      ready.kinds[item.number] = itemKind[item.number];
  }
  ready.layout = job.layout;
  return true;
}

// An address label layout on the sheet of `current`.
bool addressLabels(bool vertical, const QList<labelsheets::SheetSpec> &sheets,
                   const label::LabelLayout &current, Ready &ready) {
  label::LabelJob job;
  job.layout = emptyLayout();
  label::LabelLayout &l = job.layout;
  l.Col = current.Col;
  l.Row = current.Row;
  l.TopSp = current.TopSp;
  l.BotSp = current.BotSp;
  l.LefSp = current.LefSp;
  l.RigSp = current.RigSp;
  l.TateSp = current.TateSp;
  l.YokoSp = current.YokoSp;
  l.Sheet = current.Sheet;
  l.Paper = current.Paper;
  l.PaperLeft = current.PaperLeft;
  l.PaperTop = current.PaperTop;
  // Labels on a card are the postcard layout's; labels too small for the minimum are none.
  if (job.paper() != labelsheets::Paper::A4 || !job.holdsLabels())
    return false;
  const std::vector<postcardlayout::Item> items =
      vertical ? addresslabellayout::vertical(job.labelWidth(), job.labelHeight())
               : addresslabellayout::across(job.labelWidth(), job.labelHeight());
  if (items.empty())
    return false;
  using headermapping::Column;
  ready.kinds.fill(Column::None);
  const Column itemKind[] = {Column::None,    Column::PostalCode, Column::Address,
                             Column::Address, Column::Company,    Column::Department,
                             Column::Name};
  for (const postcardlayout::Item &item : items) {
    l.Flds[item.number] = item.field;
    if (item.number <= 6)
      ready.kinds[item.number] = itemKind[item.number];
  }
  if (const labelsheets::SheetSpec *sheet = labelsheets::findByKey(sheets, l.Sheet))
    job.shape = sheet->shape;
  ready.layout = job.layout;
  return true;
}

} // namespace

QStringList names() {
  return {postcardlayout::name(), addresslabellayout::acrossName(),
          addresslabellayout::verticalName()};
}

QStringList offered(const QList<labelsheets::SheetSpec> &sheets, const label::LabelLayout &current) {
  QStringList found;
  for (const QString &name : names()) {
    Ready ready;
    if (build(name, sheets, current, ready))
      found << name;
  }
  return found;
}

bool isReady(const QString &name) {
  return names().contains(name);
}

bool build(const QString &name, const QList<labelsheets::SheetSpec> &sheets,
           const label::LabelLayout &current, Ready &ready) {
  if (name == postcardlayout::name())
    return postcard(sheets, ready);
  if (name == addresslabellayout::acrossName() || name == addresslabellayout::verticalName())
    return addressLabels(name == addresslabellayout::verticalName(), sheets, current, ready);
  return false;
}

} // namespace readylayouts
