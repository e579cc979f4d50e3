// The preview window's printing and copying: the print button, the printer set-up, the page and
// screen copies to the clipboard and the screen hard copy.
#include "platform/messagebox.h"
#include "ui/screencursor.h"
#include "previewform/PLPREVFRM.h"
#include "preview/plPrev.h"
#include "preview/plPrintJob.h"
#include "printer/plSetPrinter.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QSvgGenerator>
#include <QToolButton>

#include <cmath>

namespace {

// The page as the clipboard holds it: SVG for programs that take vector pictures, with a
// bitmap at screen resolution for those that only take images. `w` x `h` tenth-millimetres.
QMimeData *pageMimeData(const Picture &page, int w, int h) {
  auto *mime = new QMimeData;
  if (w <= 0 || h <= 0)
    return mime;
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  QSvgGenerator gen;
  gen.setOutputDevice(&svg);
  gen.setResolution(254); // one unit a tenth-millimetre, so the SVG has the paper's size
  gen.setSize(QSize(w, h));
  gen.setViewBox(QRect(0, 0, w, h));
  {
    QPainter p(&gen);
    page.play(p, QRectF(0, 0, w, h));
  }
  mime->setData(QStringLiteral("image/svg+xml"), svg.data());
  QImage img(std::max(1, w * 96 / 254), std::max(1, h * 96 / 254), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    page.play(p, QRectF(img.rect()));
  }
  mime->setImageData(img);
  return mime;
}

} // namespace

void TplPrevForm::PrintBtnClick() {
  Busy busy(this);
  if (!FPrev)
    return;
  bool CanPrint = !FPrev->NoPrinter();
  if (FPrev->OnPrintButtonClick) {
    FPrev->OnPrintButtonClick(this, CanPrint);
    if (!CanPrint)
      return;
  }
  if (FPrev->NoPrinter()) {
    msgbox::show(QStringLiteral("プリンタがインストールされていないので印刷できません．　　"),
                 QStringLiteral("　印刷"), msgbox::Icon::Information, msgbox::Buttons::Ok, this);
    return;
  }
  const int page = FPrev->PageNumber();
  FPrev->setPrintFromPage(0);
  FPrev->setPrintToPage(0);
  PrintDialog1.PageNumsAllowed = true;
  PrintDialog1.FromPage = page;
  PrintDialog1.ToPage = page;
  PrintDialog1.MinPage = 1;
  PrintDialog1.MaxPage = FPrev->PageCount();
  if (!PrintDialog1.Execute(this, FPrev->plSetPrinter()->printerObject()))
    return;
  SetButtonEnabled(PrintBtn, false);
  repaint();
  QPointer<TplPrevForm> self(this);
  QPointer<TCustomplPrev> prev(FPrev);
  // The printer chosen in the dialog lasts for this print only: the snapshot comes back after.
  const auto restore = qScopeGuard([&] {
    if (!prev)
      return;
    prev->LoadPrinterSetting(prev->FSavePrinterNameStr);
    prev->setPageNumber(page);
    if (self)
      DrawMetaImage();
    setScreenCursor(Qt::ArrowCursor);
    if (self)
      repaint();
  });
  try {
    FPrev->plSetPrinter()->GetPrinterInfo(false);
    // The copies and file chosen in the dialog hold for this print; the snapshot put back
    // afterwards drops them again.
    FPrev->plSetPrinter()->printerObject()->setJobCopies(PrintDialog1.Copies, PrintDialog1.Collate);
    FPrev->plSetPrinter()->printerObject()->setJobFile(PrintDialog1.FileName);
    switch (PrintDialog1.PrintRange) {
    case TPrintDialog::prAllPages:
      FPrev->setPrintFromPage(PrintDialog1.MinPage);
      FPrev->setPrintToPage(PrintDialog1.MaxPage);
      break;
    case TPrintDialog::prPageNums:
      FPrev->setPrintFromPage(PrintDialog1.FromPage);
      FPrev->setPrintToPage(PrintDialog1.ToPage);
      break;
    case TPrintDialog::prSelection:
      break;
    }
    FPrev->Print();
  } catch (...) {
    // A failed print ends quietly; the restore above still runs.
  }
}

void TplPrevForm::PrinterSetBtnClick(QObject *Sender) {
  Busy busy(this);
  if (!FPrev)
    return;
  if (FPrev->NoPrinter()) {
    msgbox::show(QStringLiteral("プリンタがインストールされていないので設定できません．　　"),
                 QStringLiteral("　プリンタと用紙の設定"), msgbox::Icon::Information,
                 msgbox::Buttons::Ok, this);
    return;
  }
  TplSetPrinter *settings = FPrev->plSetPrinter();
  if (Sender && !settings->ShowSetupDialog())
    return;
  SetButtonEnabled(PrinterSetBtn, false);
  QPointer<TplPrevForm> self(this);
  const auto refit = qScopeGuard([&] {
    if (!self)
      return;
    PageWholeBtnClick();
    setUpdatesEnabled(true);
  });
  try {
    settings->GetPrinterInfo(false);
    FPrev->FSavePrinterNameStr = FPrev->SavePrinterSetting();
    FPrev->UpdatePaperInfo();
    FPrev->setViewWidth(FPrev->PaperWidth());
    FPrev->setViewHeight(FPrev->PaperHeight());
    if (FPrev->OnPrinterSetupDialog)
      FPrev->OnPrinterSetupDialog(this);
    setUpdatesEnabled(false);
    DrawMetaImage();
  } catch (...) {
    // The window is re-fitted and redrawn regardless; nothing crosses the button's slot.
  }
}

void TplPrevForm::ActionPageCopyExecute() {
  Busy busy(this);
  if (!FPrev || !FPrev->FMetaImage)
    return;
  const Picture *page = FPrev->GetMetaImage(FPrev->PageNumber());
  if (!page)
    return;
  QClipboard *clip = QApplication::clipboard();
  clip->clear();
  clip->setMimeData(pageMimeData(*page, FPrev->ViewWidth(), FPrev->ViewHeight()));
  QCoreApplication::processEvents();
}

QImage TplPrevForm::windowImage() {
  return grab().toImage();
}

// The window's own image stands for the screen copy of the active window: the platform grabs
// the window rather than pressing keys that some desktops do not pass on.
void TplPrevForm::ActionDispCopyExecute() {
  Busy busy(this);
  QApplication::clipboard()->setImage(windowImage());
  QCoreApplication::processEvents();
}

void TplPrevForm::ActionHardCopyExecute() {
  Busy busy(this);
  if (!FPrev)
    return;
  const QImage bitmap = windowImage();
  QApplication::clipboard()->setImage(bitmap);
  QCoreApplication::processEvents();
  const double ratio = bitmap.width() > 0 ? double(bitmap.height()) / bitmap.width() : 0.0;
  QPointer<TplPrevForm> self(this);
  QPointer<TCustomplPrev> prev(FPrev);
  const auto restore = qScopeGuard([&] {
    if (!prev)
      return;
    prev->LoadPrinterSetting(prev->FSavePrinterNameStr);
    if (self)
      DrawMetaImage();
    QCoreApplication::processEvents();
  });
  TplSetPrinter *settings = FPrev->plSetPrinter();
  if (!PrintDialog1.Execute(this, settings->printerObject()))
    return;
  settings->GetPrinterInfo(false);
  if (FPrev->AcrobatOut())
    return;
  TPrinter *printer = settings->printerObject();
  printer->setJobFile(PrintDialog1.FileName);
  const auto failed = [this](const QString &where) { printjob::sayFailed(where, this); };
  QPainter painter;
  QPrinter *const device = printjob::begin(*printer, painter, FPrev->Title(), this);
  if (!device)
    return;
  const int pageWidth = device->width();
  const int margin = pageWidth / 10;
  const int top = margin / 2;
  const int width = pageWidth - 2 * margin;
  const int height = int(std::nearbyint(width * ratio));
  painter.drawImage(QRect(margin, top, width, height), bitmap);
  QCoreApplication::processEvents();
  const bool ended = painter.end();
  if (!printer->finishJob(ended))
    failed(printer->jobError());
  else if (!ended)
    failed(printer->currentDevice() + QStringLiteral("\r\n出力を終了できませんでした。"));
}
