#pragma once
// The label's shape drawn faintly on the card, behind the item boxes: round and oval labels show
// where their edge cuts the rectangle that the items are laid out in. A rectangular label shows
// nothing, the card's own edge being its outline. A postcard or an envelope shows its printed
// postal-code boxes, which are never printed. It takes no mouse input.
#include "label/LabelSheets.h"
#include "label/PostalBoxes.h"

#include <QWidget>

class TCardShape : public QWidget {
public:
  explicit TCardShape(QWidget *card);
  labelsheets::Shape shape() const { return shape_; }
  void setShape(labelsheets::Shape shape);
  bool postBoxes() const { return postBoxes_; }
  // `form`: the boxes' form of the paper, the large one on a 定形外 envelope.
  void setPostBoxes(bool shown, postalboxes::Form form = postalboxes::Form::Standard);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  labelsheets::Shape shape_ = labelsheets::Shape::Rect;
  bool postBoxes_ = false;
  postalboxes::Form boxForm_ = postalboxes::Form::Standard;
};
