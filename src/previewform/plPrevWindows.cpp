/*
 * Carries out the preview component's window requests on Qt widgets, through one shared adapter.
 * Windows travel as QObject pointers, so isVisible, showModal and close cast back and quietly pass
 * over null or a non-widget.
 */
#include "previewform/plPrevWindows.h"

#include "previewform/PLPREVFRM.h"

#include <QApplication>

QObject *TplPrevFormWindows::findTopLevel(const QString &name) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
      return w;
  return nullptr;
}

QObject *TplPrevFormWindows::createPreviewWindow() {
  return new TplPrevForm;
}

bool TplPrevFormWindows::isVisible(QObject *window) {
  const QWidget *w = qobject_cast<QWidget *>(window);
  return w && w->isVisible();
}

void TplPrevFormWindows::showModal(QObject *window) {
  if (QWidget *w = qobject_cast<QWidget *>(window))
    showWidgetModal(w);
}

void TplPrevFormWindows::close(QObject *window) {
  if (QWidget *w = qobject_cast<QWidget *>(window))
    w->close();
}

void installPreviewWindows() {
  // Static, so the address handed over stays valid after this function returns.
  static TplPrevFormWindows windows;
  setPrevWindows(&windows);
}
