#pragma once
// The area beside the designer's tools that shows the card: the card widget (pnlCard with its
// item boxes) embedded in a graphics view and shown at a zoom. The zoom is the view's transform
// alone: the card and its boxes keep their size and places in card pixels at true scale, so the
// items they write stay those units whatever the zoom; a mouse step on the card at 200 % reaches
// the boxes as half as many card pixels. A card smaller than the area lies in its middle on whole
// pixels; a larger one scrolls. The zoom is never stored: every opening shows 100 %.
#include <QGraphicsView>

#include <functional>

class QGraphicsProxyWidget;

class TCardView : public QGraphicsView {
  Q_OBJECT
public:
  // Shows `card`, a widget without a parent, which the view's scene takes over.
  TCardView(QWidget *card, QWidget *parent);

  // The zoom the card is shown at: 1 is true scale.
  double zoom() const { return zoom_; }
  // Shows the card at `zoom` (held to MinZoom .. MaxZoom) and leaves the fit.
  void setZoom(double zoom);
  // While on, the zoom follows the area so that the whole card shows with a small margin.
  bool fitWhole() const { return fit_; }
  void setFitWhole(bool on);
  // The zoom at which the whole card fits the area as it is now.
  double wholeCardZoom() const;
  // The card's rectangle in the viewport's pixels.
  QRect cardOnViewport() const;
  // Places the card again after it or the area changed size.
  void placeCard();

  // Ctrl and the wheel ask for the next zoom up (+1) or down (-1); the designer's list of zooms
  // answers.
  std::function<void(int step)> OnZoomStep;

  static constexpr double MinZoom = 0.25;
  static constexpr double MaxZoom = 4.0;
  static constexpr int Margin = 8; // viewport pixels around a card that scrolls or fits

protected:
  void resizeEvent(QResizeEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void showAt(double zoom);
  QSize areaWithoutBars() const;
  QWidget *card_;
  QGraphicsProxyWidget *proxy_ = nullptr;
  double zoom_ = 1.0;
  bool fit_ = false;
  bool placing_ = false;
};
