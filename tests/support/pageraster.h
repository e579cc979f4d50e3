#pragma once
// A printed PDF page as pixels, one pixel a tenth-millimetre, and where its ink lies: the
// positions of printed things measured on the page itself.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// The first page of `pdf` at 254 dots per inch in grey, written to `prefix`.png.
inline QImage rasterTenthMm(const QString &pdf, const QString &prefix) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
           QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
  if (!p.waitForFinished(120000))
    return {};
  return QImage(prefix + QStringLiteral(".png"));
}

// A pixel darker than `threshold` (0 to 255) inside the page.
inline bool inkAt(const QImage &page, int x, int y, int threshold) {
  return page.rect().contains(x, y) && qGray(page.pixel(x, y)) < threshold;
}

// The middle of the inked run nearest `at` along a row (horizontal) or a column, within `reach`;
// -1000 when there is none.
inline double inkedRunAt(const QImage &page, bool alongRow, int fixed, int at, int reach,
                         int threshold) {
  int first = -1, last = -1;
  for (int v = at - reach; v <= at + reach; ++v)
    if (alongRow ? inkAt(page, v, fixed, threshold) : inkAt(page, fixed, v, threshold)) {
      if (first < 0)
        first = v;
      last = v;
    }
  return first < 0 ? -1000 : (first + last) / 2.0;
}

// The first page of `pdf` in colour at `dpi` dots per inch, written to `prefix`.png.
inline QImage rasterColour(const QString &pdf, const QString &prefix, int dpi) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, prefix});
  if (!p.waitForFinished(120000))
    return {};
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
