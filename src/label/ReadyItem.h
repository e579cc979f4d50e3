#pragma once
// The items of the ready layouts (postcard, envelopes, reply card, address labels) as they are
// made: one face, placed in tenth-millimetres from the paper's top-left corner.
#include "settings/PostComonU.h"

#include <QString>

namespace readyitem {

// The face the ready layouts write in, ＭＳ 明朝, in its "@" form for a vertical item.
QString face(bool vertical);

// An item of `role` at `points` in the face, not yet placed, its role chosen (and ticked 必須
// when `required`).
TCardFld made(int points, bool vertical, ItemRole role, bool required);

// An item of `role` at (left, top) tenth-millimetres, `length` along its writing direction, at
// `points`, its role chosen (and ticked 必須 when `required`); a vertical item writes in the "@"
// face with its Latin letters upright (英字を立てる), as a handwritten address writes 12Ｆ.
TCardFld placed(int left, int top, int length, int points, bool vertical, ItemRole role,
                bool required);

} // namespace readyitem
