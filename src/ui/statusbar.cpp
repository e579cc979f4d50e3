/*
 * Paints a row of panels kept as a list of widths, alignments and texts. Positions are not stored:
 * panelRect adds up the widths whenever a panel is painted or its text changes, so a resize needs
 * no extra work. The text and width calls accept an index outside the list, but panelRect needs a
 * valid one.
 */
#include "ui/statusbar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PanelStatusBar::PanelStatusBar(QWidget *parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int PanelStatusBar::addPanel(int width, Qt::Alignment alignment) {
  panels_.append({width, alignment, QString()});
  // Repaints the whole bar, because the panel that was last until now loses its stretch.
  update();
  return int(panels_.size()) - 1;
}

QString PanelStatusBar::panelText(int index) const {
  return index >= 0 && index < panels_.size() ? panels_[index].text : QString();
}

void PanelStatusBar::setPanelText(int index, const QString &text) {
  if (index < 0 || index >= panels_.size() || panels_[index].text == text)
    return;
  panels_[index].text = text;
  update(panelRect(index));
}

int PanelStatusBar::panelWidth(int index) const {
  return index >= 0 && index < panels_.size() ? panels_[index].width : 0;
}

QRect PanelStatusBar::panelRect(int index) const {
  int x = 0;
  for (int i = 0; i < index; ++i)
    x += panels_[i].width;
  // With widths 80, 50, 90 and 50 in a bar of 680, the last panel starts at 220 and gets 460. In a
  // bar of 250 it keeps its 50 and runs past the edge.
  const bool last = index == panels_.size() - 1;
  const int w = last ? std::max(panels_[index].width, width() - x) : panels_[index].width;
  return QRect(x, 0, w, height());
}

QSize PanelStatusBar::sizeHint() const {
  return QSize(200, fontMetrics().height() + 6);
}

void PanelStatusBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  for (int i = 0; i < panels_.size(); ++i) {
    // The two pixels taken off the right make the gap between neighbours.
    const QRect r = panelRect(i).adjusted(0, 1, -2, -1);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = r;
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &p, this);
    // A one-pixel pen draws a pixel beyond the rectangle's width and height, hence the -1.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r.adjusted(3, 0, -3, 0), int(panels_[i].alignment | Qt::AlignVCenter),
               panels_[i].text);
  }
}
