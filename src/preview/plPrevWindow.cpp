/*
 * Reads and swaps one process-wide pointer through a reference both functions share.
 */
#include "preview/plPrevWindow.h"

#include <utility>

namespace {
TplPrevWindows *&windowsSlot() {
  // Constant-initialised, so it is valid even during static construction.
  static TplPrevWindows *windows = nullptr;
  return windows;
}
} // namespace

TplPrevWindows *prevWindows() {
  return windowsSlot();
}

TplPrevWindows *setPrevWindows(TplPrevWindows *windows) {
  return std::exchange(windowsSlot(), windows);
}
