#pragma once
// A font derived from the canvas' current one, selected for the life of the object: the given
// description with the current font's height and antialiased quality. The previous font is
// selected again afterwards, however the drawing ends.
#include "gdi/canvas.h"

class DerivedFont {
public:
  DerivedFont(gdi::Canvas &c, gdi::LogFont lf) : c_(c), saved_(c.font()) {
    lf.height = saved_.height;
    lf.quality = gdi::FontQuality::Antialiased;
    c_.setFont(lf);
  }
  ~DerivedFont() { c_.setFont(saved_); }
  DerivedFont(const DerivedFont &) = delete;
  DerivedFont &operator=(const DerivedFont &) = delete;

private:
  gdi::Canvas &c_;
  gdi::LogFont saved_;
};
