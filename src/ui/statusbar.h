#pragma once
// A status bar of fixed-width panels, each with its own text and alignment; the last panel
// takes the rest of the bar.
#include <QList>
#include <QWidget>

class PanelStatusBar : public QWidget {
  Q_OBJECT
public:
  explicit PanelStatusBar(QWidget *parent = nullptr);

  int addPanel(int width, Qt::Alignment alignment = Qt::AlignLeft);
  int panelCount() const { return int(panels_.size()); }
  QString panelText(int index) const;
  void setPanelText(int index, const QString &text);
  int panelWidth(int index) const;
  // The panel's rectangle in the bar, the last one stretched to the bar's right edge.
  QRect panelRect(int index) const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  struct Panel {
    int width;
    Qt::Alignment alignment;
    QString text;
  };
  QList<Panel> panels_;
};
