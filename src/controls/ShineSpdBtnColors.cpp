#include "controls/ShineSpdBtnColors.h"

#include <QGuiApplication>
#include <QPalette>

TShineBtnColors::TShineBtnColors() {
  const QPalette palette = QGuiApplication::palette();
  FColor = palette.color(QPalette::Button);
  FHighlight = palette.color(QPalette::Light);
  FShadow = palette.color(QPalette::Mid);
  FDarkShadow = palette.color(QPalette::Shadow);
  FGradColor = QColor(Qt::blue);
}

void TShineBtnColors::Assign(const TShineBtnColors &other) {
  FColor = other.FColor;
  FHighlight = other.FHighlight;
  FShadow = other.FShadow;
  FDarkShadow = other.FDarkShadow;
  FGradColor = other.FGradColor;
  FGradVertical = other.FGradVertical;
  FGradation = other.FGradation;
  if (OnChange)
    OnChange();
}
