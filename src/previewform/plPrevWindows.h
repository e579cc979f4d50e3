#pragma once
// The preview component's windows (preview/plPrevWindow.h) on Qt Widgets: top-level widgets
// found by object name, TplPrevForm made as the preview window, a window shown modally by
// showWidgetModal and closed by its close().
#include "preview/plPrevWindow.h"

class TplPrevFormWindows : public TplPrevWindows {
public:
  QObject *findTopLevel(const QString &name) override;
  QObject *createPreviewWindow() override;
  bool isVisible(QObject *window) override;
  void showModal(QObject *window) override;
  void close(QObject *window) override;
};

// Makes a TplPrevFormWindows the windows of every preview component.
void installPreviewWindows();
