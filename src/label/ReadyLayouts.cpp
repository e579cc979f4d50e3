#include "label/ReadyLayouts.h"

#include "label/AddressLabelLayout.h"
#include "label/EnvelopeLayout.h"
#include "label/PostcardLayout.h"
#include "label/ReplyCardLayout.h"
#include "label/SenderSide.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// What the items numbered as on the ready postcard layout are for: 1 郵便番号, 2 and 3 住所,
// 4 会社名, 5 部署, 6 氏名; the numbers above carry no column.
void giveItems(const std::vector<postcardlayout::Item> &items, label::LabelLayout &l,
               Ready &ready) {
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
}

// `items` on a card or an envelope of its own: the sheet `sheet` (none: the list lacks it).
bool onOwnPaper(const labelsheets::SheetSpec *sheet, const std::vector<postcardlayout::Item> &items,
                Ready &ready) {
  if (!sheet)
    return false;
  label::LabelJob job;
  job.layout = emptyLayout();
  if (!label::applySheet(job, *sheet))
    return false;
  giveItems(items, job.layout, ready);
  ready.layout = job.layout;
  return true;
}

// The envelopes' address sides and the 往復はがき's two address halves, with their papers.
std::vector<std::pair<labelsheets::Paper, envelopelayout::Layout>> paperLayouts() {
  using labelsheets::Paper;
  std::vector<std::pair<Paper, envelopelayout::Layout>> all;
  for (const Paper paper : {Paper::EnvChou3, Paper::EnvChou4, Paper::EnvKaku2})
    for (envelopelayout::Layout &layout : envelopelayout::layouts(paper))
      all.emplace_back(paper, std::move(layout));
  all.emplace_back(Paper::DoublePostcardAddress, replycardlayout::addressHalves());
  return all;
}

// The first sheet of the list on `paper`.
const labelsheets::SheetSpec *sheetOn(const QList<labelsheets::SheetSpec> &sheets,
                                      labelsheets::Paper paper) {
  const auto found = std::find_if(sheets.begin(), sheets.end(),
                                  [paper](const labelsheets::SheetSpec &s) { return s.paper == paper; });
  return found == sheets.end() ? nullptr : &*found;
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
  giveItems(items, l, ready);
  if (const labelsheets::SheetSpec *sheet = labelsheets::findByKey(sheets, l.Sheet))
    job.shape = sheet->shape;
  ready.layout = job.layout;
  return true;
}

} // namespace

QStringList names() {
  QStringList all{postcardlayout::name(), addresslabellayout::acrossName(),
                  addresslabellayout::verticalName()};
  for (const auto &[paper, layout] : paperLayouts())
    all << layout.name;
  return all;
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
  if (name == addresslabellayout::acrossName() || name == addresslabellayout::verticalName())
    return addressLabels(name == addresslabellayout::verticalName(), sheets, current, ready);
  bool built = false;
  if (name == postcardlayout::name())
    built = onOwnPaper(labelsheets::findByKey(sheets, PostcardSheet),
                       postcardlayout::addressSide(), ready);
  for (const auto &[paper, layout] : paperLayouts())
    if (layout.name == name)
      built = onOwnPaper(sheetOn(sheets, paper), layout.items, ready);
  // The sender printed on the card is the one kept in the data folder (「差出人」), never the
  // layout's placeholders; a file that cannot be read gives none, and the 「差出人」 dialog says why.
  if (built) {
    senderside::Sender sender;
    senderside::load(sender);
    senderside::giveSender(ready.layout, sender);
  }
  return built;
}

} // namespace readylayouts
