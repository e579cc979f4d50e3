#pragma once
// The words of a PDF file with their boxes, as poppler's `pdftotext -bbox` reports them: the
// one reader of printed output for the end-to-end tests. Lengths are tenth-millimetres from the
// top-left corner of each page.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

struct PdfWord {
  int page = 0; // 1-based
  QString text;
  QRectF box;
};

struct PdfText {
  bool ok = false;
  QString error; // why the file could not be read: pdftotext's own message or exit status
  QList<QSizeF> pages;
  QList<PdfWord> words;

  // The first word with this text; nullptr when there is none.
  const PdfWord *find(const QString &text) const;
};

// Runs pdftotext on pages `first` to `last` (0: from the first, to the last page). A run that
// does not start, does not end or ends with a non-zero status gives ok == false.
PdfText readPdfText(const QString &pdf, int first = 0, int last = 0);
