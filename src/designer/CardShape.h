#pragma once
// The label's shape drawn faintly on the card, behind the item boxes: round and oval labels show
// where their edge cuts the rectangle that the items are laid out in. A rectangular label shows
// nothing, the card's own edge being its outline. A postcard shows its printed postal-code
// boxes, which are never printed. It takes no mouse input.
#include "label/LabelSheets.h"

#include <QWidget>

class TCardShape : public QWidget {
public:
  explicit TCardShape(QWidget *card);
  labelsheets::Shape shape() const { return shape_; }
  void setShape(labelsheets::Shape shape);
  bool postBoxes() const { return postBoxes_; }
  void setPostBoxes(bool shown);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  labelsheets::Shape shape_ = labelsheets::Shape::Rect;
  bool postBoxes_ = false;
};
