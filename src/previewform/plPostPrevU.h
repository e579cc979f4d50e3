#pragma once
// A preview window class of its own name and caption, otherwise the preview window unchanged.
#include "previewform/PLPREVFRM.h"

class TplPostPrev : public TplPrevForm {
  Q_OBJECT
public:
  explicit TplPostPrev(QWidget *parent = nullptr);
};
