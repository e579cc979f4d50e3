#pragma once
// A small picture of the sheet for choosing the first label: the labels drawn as cells, those
// left empty before the first label grey, the first one blue. A click on a cell chooses it.
#include <QWidget>

#include <functional>

class TStartLabelPicture : public QWidget {
  Q_OBJECT
public:
  explicit TStartLabelPicture(QWidget *parent = nullptr);

  void setSheet(int cols, int rows);
  void setStart(int number); // 1-based, across then down
  int start() const { return start_; }
  // The cell under `pos` (widget pixels), 1-based; 0 outside every cell.
  int labelAt(QPoint pos) const;
  // The cell of label `number`, widget pixels.
  QRect cell(int number) const;

  std::function<void(int number)> OnChoose;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  QRect sheetRect() const;
  int cols_ = 1, rows_ = 1, start_ = 1;
};
