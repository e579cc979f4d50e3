#pragma once
// Hints in two parts, "short|long": the short part is the tool tip, the long part the
// application's current hint (shown in a window's status bar). A hint without "|" is both.
#include <QString>

class QWidget;

QString shortHint(const QString &hint);
QString longHint(const QString &hint);
// Sets the widget's tool tip to the short part and its status tip to the long part.
void setHint(QWidget *widget, const QString &hint);
