/*
 * Sets the object name under which TplPrevFormWindows::findTopLevel can find this window.
 */
#include "previewform/plPostPrevU.h"

TplPostPrev::TplPostPrev(QWidget *parent) : TplPrevForm(parent) {
  setObjectName(QStringLiteral("plPostPrev"));
  setWindowTitle(QStringLiteral("plPostPrev"));
}
