#include "label/ReadyLayouts.h"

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

} // namespace

QStringList names() {
  return {postcardlayout::name()};
}

bool isReady(const QString &name) {
  return names().contains(name);
}

bool build(const QString &name, const QList<labelsheets::SheetSpec> &sheets, Ready &ready) {
  if (name == postcardlayout::name())
    return postcard(sheets, ready);
  return false;
}

} // namespace readylayouts
