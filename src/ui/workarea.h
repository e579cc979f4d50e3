#pragma once
// Keeping a top-level window's frame, title bar included, on the screen's work area. A window
// placed by its client area (as Qt's setGeometry does) at the work area's top-left corner has
// its title bar above the screen under a window manager that puts a frame around it; the frame
// is known only once the window manager has framed the window, so the correction is made then.
#include <functional>

class QWidget;

namespace workarea {

enum class Fit {
  OnScreen, // moved, never resized, so that the title bar lies inside the work area
  Fill,     // frame and all fill the work area
};

// Watches `window` while it lives: each time it is shown as a top-level window, as soon as its
// frame is known, it is placed as `fit` (asked then) says. Nothing happens where windows have no
// frame, as on the offscreen platform.
void keepOnWorkArea(QWidget *window, std::function<Fit()> fit);

} // namespace workarea
