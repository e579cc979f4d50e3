// Pictures on the page: picture files, the program's JPEG resources and picture objects, drawn
// at their natural size or fitted into a box.
#include "platform/messagebox.h"
#include "preview/plPrev.h"
#include "preview/plUnits.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>

namespace {

void sayNotLoaded(const QString &what, const QString &name, const QString &reason) {
  msgbox::warning(what + QStringLiteral("\r\n") + name + QStringLiteral("\r\n") + reason);
}

const QString fileFailed = QStringLiteral("画像ファイルを読み込めませんでした。");
const QString resourceFailed = QStringLiteral("画像リソースを読み込めませんでした。");

QPoint farCorner(const QRect &r) {
  return QPoint(r.x() + r.width(), r.y() + r.height());
}

} // namespace

// Keeping the proportions, the picture takes the box's full height when it is relatively
// taller than the box, else its full width, and is centred along the other axis.
QRect TCustomplPrev::FitPictRect(int X1, int X2, int Y1, int Y2, bool IsFit, int PictW, int PictH) {
  if (IsFit || PictW <= 0 || PictH <= 0)
    return QRect(X1, Y1, X2 - X1, Y2 - Y1);
  const double Ratio = double(PictH) / PictW;
  const double dx = double(X2) - X1, dy = double(Y2) - Y1;
  const double BoxRatio = std::abs(dy / dx);
  if (Ratio >= BoxRatio) {
    const int NewW = plunits::Roundoff(std::abs(dy) / Ratio);
    const int Left = int(std::ceil((double(X1) + X2) / 2 - NewW / 2.0));
    return QRect(Left, Y1, NewW, Y2 - Y1);
  }
  // Also for a box of no width (BoxRatio infinite or undefined): the picture then has no height.
  const int NewH = plunits::Roundoff(std::abs(dx) * Ratio);
  const int Top = int(std::ceil((double(Y1) + Y2) / 2 - NewH / 2.0));
  return QRect(X1, Top, X2 - X1, NewH);
}

void TCustomplPrev::drawFitted(const QRect &R, const TPicture &Pict) {
  FCanvas->setBkTransparent(true);
  switch (Pict.Kind()) {
  case TPicture::pkBitmap:
    StretchDrawBitmap(R, &Pict.Image());
    break;
  case TPicture::pkMetafile:
    StretchDrawMetaFile(R, Pict.Metafile());
    break;
  case TPicture::pkGraphic:
    FCanvas->stretchImage(Pict.Image(), R.topLeft(), farCorner(R), true);
    break;
  case TPicture::pkNone:
    break;
  }
  QCoreApplication::processEvents();
}

bool TCustomplPrev::DrawPict(int X1, int Y1, const QString &FileName) {
  TPicture pict;
  QString error;
  if (!LoadPictFile(FileName, pict, error)) {
    sayNotLoaded(fileFailed, FileName, error);
    return false;
  }
  FCanvas->setBkTransparent(true);
  const QRect R(X1, Y1, pict.Width(), pict.Height());
  if (pict.Kind() == TPicture::pkMetafile)
    FCanvas->drawPicture(*pict.Metafile(), R.topLeft(), farCorner(R));
  else
    FCanvas->stretchImage(pict.Image(), R.topLeft(), farCorner(R),
                          pict.Kind() != TPicture::pkBitmap);
  QCoreApplication::processEvents();
  return true;
}

bool TCustomplPrev::StretchDrawPict(int X1, int X2, int Y1, int Y2, bool IsFit,
                                    const QString &FileName) {
  TPicture pict;
  QCoreApplication::processEvents();
  QString error;
  if (!LoadPictFile(FileName, pict, error)) {
    sayNotLoaded(fileFailed, FileName, error);
    return false;
  }
  QCoreApplication::processEvents();
  drawFitted(FitPictRect(X1, X2, Y1, Y2, IsFit, pict.Width(), pict.Height()), pict);
  return true;
}

void TCustomplPrev::StretchDrawPict2(int X1, int X2, int Y1, int Y2, bool IsFit,
                                     const TPicture *plPict) {
  if (!plPict || plPict->Empty())
    return;
  drawFitted(FitPictRect(X1, X2, Y1, Y2, IsFit, plPict->Width(), plPict->Height()), *plPict);
}

bool TCustomplPrev::StretchRDrawPict(int X1, int X2, int Y1, int Y2, bool IsFit,
                                     const QString &FileName) {
  TPicture pict;
  QCoreApplication::processEvents();
  QString error;
  if (!LoadJpegResource(FileName, pict, error)) {
    sayNotLoaded(resourceFailed, FileName, error);
    return false;
  }
  QCoreApplication::processEvents();
  drawFitted(FitPictRect(X1, X2, Y1, Y2, IsFit, pict.Width(), pict.Height()), pict);
  return true;
}

// While printing, the bitmap goes to the printer's page itself rather than into the page
// picture, which the printer then draws on top of it. An inverse print turns the page picture
// by 180 degrees as it draws it; the bitmap is turned the same way, or it would land on the
// other end of the sheet from the rest of its page.
void TCustomplPrev::StretchDrawBitmap(const QRect &ARect, const QImage *Pict) {
  if (!Pict || Pict->isNull())
    return;
  QPoint from = ARect.topLeft(), to = farCorner(ARect);
  gdi::Canvas *target = FCanvas.get();
  if (FPrinting && printerCanvas_) {
    target = printerCanvas_;
    if (FInversePrint) {
      from = QPoint(FViewWidth - from.x(), FViewHeight - from.y());
      to = QPoint(FViewWidth - to.x(), FViewHeight - to.y());
    }
  }
  if (target)
    target->stretchImage(*Pict, from, to, false);
}

void TCustomplPrev::StretchDrawMetaFile(const QRect &ARect, const Picture *Pict) {
  if (!Pict)
    return;
  FCanvas->drawPicture(*Pict, ARect.topLeft(), farCorner(ARect));
}
