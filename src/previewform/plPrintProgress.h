#pragma once
// The progress of a long print in a window: page n of m, with a button that stops the job at
// the next page boundary. The preview component shows it through its progress seam
// (TCustomplPrev::setPrintProgressWindow) for jobs of more than ProgressFromPages sheets.
#include "preview/plPrev.h"

#include <memory>

class QObject;

// A progress dialog over `parent` (a window, or null) for a job of `total` sheets.
std::unique_ptr<TPrintProgress> makePrintProgressDialog(QObject *parent, int total);

// Makes makePrintProgressDialog the preview component's progress window.
void installPrintProgressDialog();
