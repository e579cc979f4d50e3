// Postcards in the designer: once はがき is chosen in the window, the ready address layout is
// offered and, accepted, put on the boxes with the roles set.
#include "designer/CardView.h"
#include "designer/FrmCsvLabelSetU.h"
#include "label/EnvelopeLayout.h"
#include "label/PostcardLayout.h"
#include "label/ReplyCardLayout.h"

#include "controls/ShineSpdBtn.h"
#include "platform/messagebox.h"
#include "printer/plSetPrinter.h"

#include <QScreen>

#include <algorithm>

void TFrmCsvLabelSet::SheetPaperChanged() {
  // Back from a postcard, the labels go on A4 again; an A4 sheet otherwise leaves the printer's
  // paper as the user set it.
  if (FSheetPaper == labelsheets::Paper::A4)
    plSetLabel->SetPaperNumber(quint16(labelsheets::paperNumber(FSheetPaper)));
  else
    GiveSheetPaper();
  ShowPaperInfo();
  ShowWholeCard();
}

void TFrmCsvLabelSet::ShowWholeCard() {
  if (FSheetPaper == labelsheets::Paper::A4)
    return;
  const QSize room = scbCard->size();
  const QSize lack(std::max(0, pnlCard->width() + 2 * TCardView::Margin - room.width()),
                   std::max(0, pnlCard->height() + 2 * TCardView::Margin - room.height()));
  if (!lack.isNull())
    resize((size() + lack).boundedTo(screen() ? screen()->availableSize() : size() + lack));
}

bool TFrmCsvLabelSet::OfferPostcardLayout() {
  std::vector<envelopelayout::Layout> offered = envelopelayout::layouts(FSheetPaper);
  for (const envelopelayout::Layout &back : envelopelayout::senderSide(FSheetPaper))
    offered.push_back(back);
  if (FSheetPaper == labelsheets::Paper::Postcard)
    offered.push_back({postcardlayout::name(), postcardlayout::addressSide()});
  if (FSheetPaper == labelsheets::Paper::DoublePostcardAddress)
    offered.push_back(replycardlayout::addressHalves());
  for (const envelopelayout::Layout &layout : offered)
    if (msgbox::show(
            QStringLiteral("「%1」の配置にしますか？\r\n今の項目の配置は置き換えられます。")
                .arg(layout.name),
            QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo,
            this) == msgbox::Result::Yes) {
      ApplyPostcardLayout(layout.items);
      return true;
    }
  return false;
}

void TFrmCsvLabelSet::ApplyPostcardLayout(const std::vector<postcardlayout::Item> &items) {
  std::array<TCardFld, CardFldCount + 1> fields{};
  for (const postcardlayout::Item &item : items)
    fields[item.number] = item.field;
  FblnCancel = true;
  for (int n = 1; n <= CardFldCount; ++n) {
    TCardFld f = fields[n];
    // Chosen for the column each item reads now, as a role chosen by hand.
    f.RoleColumn = n <= CsvFldCount ? std::max(CsvFld[n], 0) : 0;
    TPaintBoxEL *box = pbeFld[n];
    if (!f.Visible) {
      box->setVisible(false); // the item keeps what it had, hidden
    } else {
      putCardFld(box, f);
      BuildBoxFont(box);
      fitBoxIntoCard(box);
    }
    if (n <= CsvFldCount)
      ssbFld[n]->setDown(f.Visible);
  }
  FblnCancel = false;
  selectBox(FirstVisibleBox());
  ShowFieldAttributes(FActObj);
  ShowCurrentRecord();
}
