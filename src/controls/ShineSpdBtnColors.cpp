/*
 * Fills a colour set from the application's palette and copies the values of one set to another,
 * after which the receiving set's OnChange, when there is one, lets its owner redraw.
 */
#include "controls/ShineSpdBtnColors.h"

#include <QGuiApplication>
#include <QPalette>

TShineBtnColors::TShineBtnColors() {
  const QPalette palette = QGuiApplication::palette();
  FColor = palette.color(QPalette::Button);
  FHighlight = palette.color(QPalette::Light);
  FShadow = palette.color(QPalette::Mid);
  FDarkShadow = palette.color(QPalette::Shadow);
  FGradColor = QColor(0, 0, 255);
}

// OnChange is not copied, so the target keeps its own owner's callback.
void TShineBtnColors::copyValuesTo(TShineBtnColors &Dest) const {
  Dest.FColor = FColor;
  Dest.FHighlight = FHighlight;
  Dest.FShadow = FShadow;
  Dest.FDarkShadow = FDarkShadow;
  Dest.FGradColor = FGradColor;
  Dest.FGradVertical = FGradVertical;
  Dest.FGradation = FGradation;
}

void TShineBtnColors::Assign(const TShineBtnColors &Source) {
  Source.copyValuesTo(*this);
  if (OnChange)
    OnChange();
}

void TShineBtnColors::AssignTo(TShineBtnColors &Dest) const {
  copyValuesTo(Dest);
  if (Dest.OnChange)
    Dest.OnChange();
}
