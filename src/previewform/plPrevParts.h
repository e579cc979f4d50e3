#pragma once
// The parts of the preview window's display: a scroll area whose children are placed by their
// bounds relative to the visible area (as the window's fit and zoom arithmetic expects), the
// page picture stretched to its bounds, and the plain rectangles used as frame and shadow.
#include "gdi/picture.h"

#include <QScrollArea>
#include <QWidget>

#include <functional>

// Children live on the content widget; the content grows to hold them plus a margin while
// automatic scrolling is on and the scroll bar of that axis is shown.
class TPrevScrollBox : public QScrollArea {
  Q_OBJECT
public:
  explicit TPrevScrollBox(QWidget *parent = nullptr);

  QWidget *content() const { return widget(); }

  // Bounds of a child of the content, relative to the visible area's top-left corner.
  QRect childBounds(const QWidget *child) const;
  void setChildBounds(QWidget *child, const QRect &visible);
  void moveChildBy(QWidget *child, QPoint delta);

  bool horzVisible() const { return horzVisible_; }
  bool vertVisible() const { return vertVisible_; }
  void setScrollBarsVisible(bool horz, bool vert);
  void setScrollMargin(int m) { margin_ = m; }
  void setAutoScroll(bool on) { autoScroll_ = on; }
  bool autoScroll() const { return autoScroll_; }
  // Recomputes the content size from the visible children.
  void updateRange();

  // Wheel turns over the area and its children; returns true when handled.
  std::function<bool(int delta)> OnMouseWheel;
  // Wheel turns with Ctrl held; returns true when handled.
  std::function<bool(int delta)> OnZoomWheel;

protected:
  void wheelEvent(QWheelEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QPoint offset() const;
  bool horzVisible_ = true, vertVisible_ = true;
  bool autoScroll_ = false;
  int margin_ = 0;
};

// The page picture, stretched to the widget's bounds; mouse presses, moves and releases are
// reported in the widget's own coordinates.
class TPrevImage : public QWidget {
  Q_OBJECT
public:
  explicit TPrevImage(QWidget *parent = nullptr);
  const Picture &picture() const { return picture_; }
  bool hasPicture() const { return hasPicture_; }
  void setPicture(const Picture *p);

  std::function<void(Qt::MouseButton, QPoint)> OnMouseDown, OnMouseUp;
  std::function<void(QPoint)> OnMouseMove;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  Picture picture_;
  bool hasPicture_ = false;
};

// A rectangle: an outline in the pen colour (a frame, no fill) or a fill in the brush colour
// (no outline). Transparent for the mouse, like a disabled shape.
class TPrevShape : public QWidget {
  Q_OBJECT
public:
  enum Kind { Frame, Fill };
  TPrevShape(Kind kind, QWidget *parent = nullptr);
  QColor penColor() const { return pen_; }
  void setPenColor(const QColor &c);
  QColor brushColor() const { return brush_; }
  void setBrushColor(const QColor &c);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Kind kind_;
  QColor pen_ = Qt::black;
  QColor brush_ = Qt::white;
};
