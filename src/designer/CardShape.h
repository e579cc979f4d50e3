#pragma once
// The label's shape drawn faintly on the card, behind the item boxes: round and oval labels show
// where their edge cuts the rectangle that the items are laid out in. A rectangular label shows
// nothing, the card's own edge being its outline. It takes no mouse input.
#include "designer/LabelSheets.h"

#include <QWidget>

class TCardShape : public QWidget {
public:
  explicit TCardShape(QWidget *card);
  labelsheets::Shape shape() const { return shape_; }
  void setShape(labelsheets::Shape shape);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  labelsheets::Shape shape_ = labelsheets::Shape::Rect;
};
