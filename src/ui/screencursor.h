#pragma once
// The application-wide cursor: one shape that applies wherever the mouse is, until it is set
// back. The arrow stands for "no application-wide cursor" (each widget's own shows).
#include <Qt>

Qt::CursorShape screenCursor();
void setScreenCursor(Qt::CursorShape shape);
