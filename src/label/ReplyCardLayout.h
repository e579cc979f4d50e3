#pragma once
// The ready layout 「往復はがき（宛名面）」: both address halves of an unfolded 往復はがき, printed
// on its side (200 x 148 mm) in one pass. The 往信 half on the right is the ready postcard layout's
// address (the record's postal code in its boxes, address, company, department, name with 様);
// the 返信 half on the left carries the sender as fixed texts the user types over: the sender's
// code in that half's boxes, address and name, and 「行」 below the name, which the recipient
// strikes out when replying. Widget-free: the designer puts these items on its boxes.
#include "label/EnvelopeLayout.h"

namespace replycardlayout {

envelopelayout::Layout addressHalves();

} // namespace replycardlayout
