// Postcards in the designer: once はがき is chosen in the window, the ready address layout is
// offered and, accepted, put on the boxes with the roles set.
#include "designer/FrmCsvLabelSetU.h"
#include "designer/PostcardLayout.h"

#include "controls/ShineSpdBtn.h"
#include "platform/messagebox.h"

#include <QScreen>

#include <algorithm>

void TFrmCsvLabelSet::ShowWholeCard() {
  if (FSheetPaper == labelsheets::Paper::A4)
    return;
  const QSize lack(std::max(0, pnlCard->width() + 16 - pnlCardBase->width()),
                   std::max(0, pnlCard->height() + 16 - pnlCardBase->height()));
  if (!lack.isNull())
    resize((size() + lack).boundedTo(screen() ? screen()->availableSize() : size() + lack));
}

bool TFrmCsvLabelSet::OfferPostcardLayout() {
  if (FSheetPaper != labelsheets::Paper::Postcard)
    return false;
  if (msgbox::show(QStringLiteral("「%1」の配置にしますか？\r\n今の項目の配置は置き換えられます。")
                       .arg(postcardlayout::name()),
                   QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo,
                   this) != msgbox::Result::Yes)
    return false;
  ApplyPostcardLayout();
  return true;
}

void TFrmCsvLabelSet::ApplyPostcardLayout() {
  std::array<TCardFld, CardFldCount + 1> fields{};
  for (const postcardlayout::Item &item : postcardlayout::addressSide())
    fields[item.number] = item.field;
  FblnCancel = true;
  for (int n = 1; n <= CardFldCount; ++n) {
    const TCardFld &f = fields[n];
    TPaintBoxEL *box = pbeFld[n];
    if (!f.Visible) {
      box->setVisible(false);
      if (n <= CsvFldCount)
        ssbFld[n]->setDown(false);
      continue;
    }
    box->setTate(f.Tate);
    box->setBold(f.Bold);
    box->setIta(f.Italic);
    box->setFit(f.Fit);
    box->setAlignment(TAlignment::taLeftJustify);
    box->Font.faceName = f.FontName;
    box->FontSize = f.FontSize;
    box->move(f.Left, f.Top);
    if (f.Tate)
      box->resize(box->width(), f.Width);
    else
      box->resize(f.Width, box->height());
    box->Role = f.Role;
    box->Required = f.Required;
    // Chosen for the column each item reads now, as a role chosen by hand.
    box->RoleColumn = n <= CsvFldCount ? std::max(CsvFld[n], 0) : 0;
    box->PostBoxes = f.PostBoxes;
    box->setVisible(true);
    if (n <= CsvFldCount)
      ssbFld[n]->setDown(true);
    BuildBoxFont(box);
    fitBoxIntoCard(box);
  }
  FblnCancel = false;
  selectBox(FirstVisibleBox());
  ShowFieldAttributes(FActObj);
  ShowCurrentRecord();
}
