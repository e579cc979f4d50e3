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
  // `paper`: the card's paper, which gives the boxes' form (the large one on a 定形外 envelope)
  // and how many sets there are (a 往復はがき's two halves).
  void setPostBoxes(bool shown, labelsheets::Paper paper = labelsheets::Paper::Postcard);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  labelsheets::Shape shape_ = labelsheets::Shape::Rect;
  bool postBoxes_ = false;
  labelsheets::Paper paper_ = labelsheets::Paper::Postcard;
};
