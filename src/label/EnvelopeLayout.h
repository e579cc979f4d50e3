#pragma once
// The ready layouts of an envelope's address side: 「長形3号（縦書き）」, 「長形4号（縦書き）」,
// 「角形2号（縦書き）」 and 「角形2号（横書き）」. Items with their roles, as on the ready postcard
// layout, so that the user only maps the CSV columns: the postal code in the envelope's printed
// boxes, the address from below the boxes, company and department, and the name with 様, centred
// and larger. Widget-free: the designer puts these items on its boxes.
#include "label/PostcardLayout.h"
#include "label/SheetPaper.h"

#include <QString>

#include <vector>

namespace envelopelayout {

struct Layout {
  QString name; // as the designer offers it
  // Numbered as on the postcard: 1 郵便番号, 2 and 3 住所, 4 会社名 and 5 部署 (テキスト), 6 氏名;
  // 「角形2号（横書き）」 adds 7, 「請求書在中」 in red (固定文字).
  std::vector<postcardlayout::Item> items;
};

// The ready layouts of `paper`, the vertical one first; none for a paper that is no envelope.
std::vector<Layout> layouts(labelsheets::Paper paper);

// The back of the envelope, 「長形3号（差出人面）」 and so on: the sender's address and name as
// vertical fixed texts and the sender's postal code as a line of text, in the lower half and,
// on 長形 envelopes, left of the centre seam. Fixed texts print alike for every record, so the
// job, printed again after the stack is turned over, gives one back per envelope. Numbered 1
// (code), 2 (address), 3 (name); their texts are placeholders the user types over. Empty for a
// paper that is no envelope.
std::vector<Layout> senderSide(labelsheets::Paper paper);

} // namespace envelopelayout
