/*
 * Turns page drawing into pictures for the preview and into sheets on a printer, with
 * tenth-millimetres of paper as the unit. UpdatePaperInfo reads the linked printer settings and
 * derives the paper, offset and margin values that the canvas mappings rest on, so it runs before
 * a page is drawn. For a picture, CreateMetaCanvas opens a recorder and a canvas on FMetaImage,
 * SetCanvasMapping scales and clips it, and the page procedure or a recorded page draws there.
 * PrintJob instead maps a canvas on the printer's painter, draws page-procedure pages straight
 * onto it and plays recorded pages through GetMetaImage. The open canvas, the page number and the
 * printing flag are shared state, so one page is drawn at a time.
 */
#include "preview/plPrev.h"

#include "gdi/picture.h"
#include "platform/messagebox.h"
#include "platform/tempfiles.h"
#include "preview/plPrintJob.h"
#include "spooler/printerobject.h"
#include "preview/plPaperInfo.h"
#include "preview/plUnits.h"
#include "printer/plSetPrinter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

const QColor clBtnFace(0xF0, 0xF0, 0xF0);

// A function-local static is built at first use, so a factory can be installed during start-up
// whatever the order in which other static objects are built.
TCustomplPrev::PrintProgressFactory &progressFactory() {
  static TCustomplPrev::PrintProgressFactory factory;
  return factory;
}

TCustomplPrev::PrintProgressFactory &progressWindow() {
  static TCustomplPrev::PrintProgressFactory window;
  return window;
}

} // namespace

void TCustomplPrev::setPrintProgress(PrintProgressFactory factory) {
  progressFactory() = std::move(factory);
}

TCustomplPrev::PrintProgressFactory TCustomplPrev::setPrintProgressWindow(
    PrintProgressFactory window) {
  return std::exchange(progressWindow(), std::move(window));
}

std::unique_ptr<TPrintProgress> TCustomplPrev::makePrintProgress(QObject *parent, int total) {
  // An installed factory decides alone: even when it returns null, the default window below is not
  // tried.
  if (progressFactory())
    return progressFactory()(parent, total);
  // With the limit of 3, a job of 3 sheets shows nothing and one of 4 gets the window.
  if (total <= ProgressFromPages || !progressWindow())
    return nullptr;
  return progressWindow()(parent, total);
}

TCustomplPrev::TCustomplPrev(QObject *AOwner) : QObject(AOwner) {
  FTempSetPrinter = new TplSetPrinter(this);
  FTempSetPrinter->setObjectName(QStringLiteral("Default"));
  // Without a printer, the own settings object stays the link whatever is assigned later, and
  // UpdatePaperInfo leaves the paper values as they are.
  FNoPrinter = FTempSetPrinter->PrintersCount() == 0;
  if (!FNoPrinter)
    FTempSetPrinter->setPrinterName(FTempSetPrinter->printerObject()->currentDevice());
  FTitle = QStringLiteral("印刷プレビュー");
  // Two thirds of the primary screen: 1920 x 1080 gives 1280 x 720. Without a screen both sizes
  // stay 0.
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    FFormWidth = screen->geometry().width() * 2 / 3;
    FFormHeight = screen->geometry().height() * 2 / 3;
  }
  FFormColor = clBtnFace;
  if (const QCursor *c = QGuiApplication::overrideCursor())
    SaveCursor = c->shape();
  FBtnOptions = btn(boPrintBtn) | btn(boFirstPageBtn) | btn(boPriorPageBtn) | btn(boNextPageBtn) |
                btn(boLastPageBtn) | btn(boZoomDownBtn) | btn(boZoomUpBtn) | btn(boPageWholeBtn) |
                btn(boPageWidthBtn) | btn(boCloseBtn);
  FplSetPrinter = FTempSetPrinter;
  // Null selects the own settings object; the call is made for its UpdatePaperInfo, which fills in
  // the paper values before the component is first used.
  setplSetPrinter(nullptr);
}

TCustomplPrev::~TCustomplPrev() {
  // Cut first, so that a settings component destroyed from here on cannot call back into a
  // half-destroyed object.
  QObject::disconnect(linkConnection_);
  closeCanvas();
  FFormIcon = QIcon();
  FreeMetaImages();
}

int TCustomplPrev::Roundoff(double X) {
  return plunits::Roundoff(X);
}

void TCustomplPrev::setPageCount(int Value) {
  // Zero and negative counts are ignored, and a recorded document keeps its own count.
  if (Value > 0 && FDrawType != dtCont)
    FPageCount = Value;
}

void TCustomplPrev::setInversePrint(bool Value) {
  if (Value == FInversePrint)
    return;
  FInversePrint = Value;
  // The margins seen on the page change sides with the direction, so the offsets have to be worked
  // out again.
  UpdatePaperInfo();
}

double TCustomplPrev::ViewPaperRatio() const {
  // Height over width: a view of 2100 x 2970 gives about 1.414. Unless the product of the view
  // sizes is positive, the paper's ratio stands in, and a paper width of 0 gives 0 rather than a
  // division by zero.
  if (FViewWidth * FViewHeight > 0)
    return double(FViewHeight) / FViewWidth;
  return FPaperWidth ? double(FPaperHeight) / FPaperWidth : 0.0;
}

bool TCustomplPrev::AcrobatOut() const {
  return FplSetPrinter->PrinterName().toUpper().contains(QStringLiteral("ACROBAT"));
}

void TCustomplPrev::DesignedPaperSize(int W, int H) {
  // The product is taken in 64 bits so that large sizes cannot overflow to 0. A zero in either
  // size leaves the earlier pair in place. The new pair takes effect at the next UpdatePaperInfo,
  // which uses it for page-procedure documents when both sizes are positive.
  if (qint64(W) * H == 0)
    return;
  FDesignedPaperWidth = W;
  FDesignedPaperHeight = H;
}

void TCustomplPrev::setplSetPrinter(TplSetPrinter *Value) {
  // The old link is dropped before the new one is made, so the destruction of a component no
  // longer in use is not reported here. The own settings object is a child of this one and needs
  // no watching.
  QObject::disconnect(linkConnection_);
  if (!Value || FNoPrinter) {
    FplSetPrinter = FTempSetPrinter;
  } else {
    FplSetPrinter = Value;
    if (Value != FTempSetPrinter)
      linkConnection_ =
          connect(Value, &QObject::destroyed, this, [this](QObject *obj) { linkDestroyed(obj); });
  }
  // Zero makes viewSizeOrPaper take the paper size of the newly linked printer for the next page;
  // the old view size would otherwise outlive the change.
  FViewWidth = 0;
  FViewHeight = 0;
  UpdatePaperInfo();
}

void TCustomplPrev::linkDestroyed(QObject *obj) {
  // The object is already being destroyed here, so its address is compared and nothing in it is
  // called. The paper values stay those of the old link until the next UpdatePaperInfo.
  if (obj == FplSetPrinter)
    FplSetPrinter = FTempSetPrinter;
}

void TCustomplPrev::Loaded() {
  FSavePrinterNameStr = SavePrinterSetting();
}

QString TCustomplPrev::SavePrinterSetting() {
  return FplSetPrinter->SaveToText();
}

void TCustomplPrev::LoadPrinterSetting(const QString &Text) {
  FplSetPrinter->LoadFromText(Text);
}

void TCustomplPrev::UpdatePaperInfo() {
  // A designed size counts for page-procedure documents alone; passing 0 x 0 below keeps the
  // printer's own paper.
  const bool D = FDesignedPaperWidth > 0 && FDesignedPaperHeight > 0 && FDrawType == dtStat;
  if (!FNoPrinter) {
    TplSetPrinter *P = FplSetPrinter;
    PrinterPixels px;
    px.dpiX = P->XResolution();
    px.dpiY = P->YResolution();
    px.paperWidth = P->PaperWidth();
    px.paperHeight = P->PaperHeight();
    px.pageWidth = P->PageWidth();
    px.pageHeight = P->PageHeight();
    px.left = P->LeftOffset();
    px.top = P->TopOffset();
    px.right = P->RightOffset();
    px.bottom = P->BottomOffset();
    const bool landscape = D && P->printerObject()->Orientation() == poLandscape;
    const PaperInfo r = computePaperInfo(px, FInversePrint, D ? FDesignedPaperWidth : 0,
                                         D ? FDesignedPaperHeight : 0, landscape);
    FplPaperWidth = px.paperWidth;
    FplPaperHeight = px.paperHeight;
    FplPageWidth = px.pageWidth;
    FplPageHeight = px.pageHeight;
    FXResolution = px.dpiX;
    FYResolution = px.dpiY;
    PaperLO = r.paperLO;
    PaperTO = r.paperTO;
    PaperRO = r.paperRO;
    PaperBO = r.paperBO;
    FPaperWidth = r.paperWidth;
    FPaperHeight = r.paperHeight;
    FPageWidth = r.pageWidth;
    FPageHeight = r.pageHeight;
    FLeftOffset = r.leftOffset;
    FTopOffset = r.topOffset;
    FRightOffset = r.rightOffset;
    FBottomOffset = r.bottomOffset;
  }
  ScaleMode = MM_ANISOTROPIC;
  FPaperRatio = FPaperWidth ? double(FPaperHeight) / FPaperWidth : 0.0;
  // Each margin is raised to at least the unprintable strip on its side. Right and bottom offsets
  // are far edges measured from the sheet's corner, so on paper 2100 wide with a right offset of
  // 2050 the right margin becomes at least 50.
  if (designing) {
    FTopMargin = std::max(FTopMargin, FTopOffset);
    FLeftMargin = std::max(FLeftMargin, FLeftOffset);
    FRightMargin = std::max(FRightMargin, FPaperWidth - FRightOffset);
    FBottomMargin = std::max(FBottomMargin, FPaperHeight - FBottomOffset);
    // Capped after the top and bottom margins have been raised, so that the header and footer are
    // held against their final values.
    FHeaderMargin = std::min(FHeaderMargin, FTopMargin);
    FFooterMargin = std::min(FFooterMargin, FBottomMargin);
  }
}

void TCustomplPrev::PrepareOutput() {
  if (!FNoPrinter) {
    // Either the stored paper number and orientation are imposed, or a linked component is asked
    // through CallSetting. The own settings object, recognised by its name "Default", is not
    // asked.
    if (FUseOriginPaperSize) {
      FplSetPrinter->setPaperNumber(FPaperNumber);
      FplSetPrinter->setOrientation(FOrientation != 0 ? poLandscape : poPortrait);
    } else if (FplSetPrinter->objectName() != QLatin1String("Default")) {
      FplSetPrinter->CallSetting();
    }
    FSavePrinterNameStr = SavePrinterSetting();
  }
  // With a printer this is the snapshot just taken; without one it is whatever was stored earlier.
  if (!FSavePrinterNameStr.isEmpty())
    LoadPrinterSetting(FSavePrinterNameStr);
  UpdatePaperInfo();
}

void TCustomplPrev::closeCanvas() {
  // The canvas draws through the recorder's painter, so it has to go before the recorder does.
  FCanvas.reset();
  recorder_.reset();
}

// A view size of 0 (after the printer link changed or the window closed) means the paper size,
// also when an existing picture is reused: a page of no size would draw nothing.
void TCustomplPrev::viewSizeOrPaper() {
  if (FViewWidth == 0)
    FViewWidth = FPaperWidth;
  if (FViewHeight == 0)
    FViewHeight = FPaperHeight;
}

int TCustomplPrev::pageInRange(int Page) const {
  // With 5 pages, 0 gives 1 and 7 gives 5. A page count of 0 would let 0 through for a positive
  // page, so the result is not by itself a valid list index.
  return Page <= 0 ? 1 : (Page >= FPageCount ? FPageCount : Page);
}

void TCustomplPrev::CreateMetaCanvas(bool NewPicture) {
  // Any open recording is ended first, since it may still write to the picture that is replaced or
  // reused below.
  closeCanvas();
  if (NewPicture || !FMetaImage)
    FMetaImage = std::make_unique<Picture>();
  viewSizeOrPaper();
  FViewPaperRatio = ViewPaperRatio();
  // View sizes are tenth-millimetres and the picture wants hundredths: 2100 becomes 21000.
  FMetaImage->setSizeHundredthsMm(QSize(FViewWidth * 10, FViewHeight * 10));
  // An empty recording is made and ended on the sized picture, and its pixel size is read before
  // the real recorder opens. SetCanvasMapping uses MetaW and MetaH as the viewport.
  PictureRecorder(*FMetaImage).end();
  MetaW = FMetaImage->width();
  MetaH = FMetaImage->height();
  recorder_ = std::make_unique<PictureRecorder>(*FMetaImage);
  FCanvas = std::make_unique<gdi::Canvas>(recorder_->painter());
  openCanvasDefaults();
  QCoreApplication::processEvents();
}

// The font a new page canvas starts with: 10.5 points of the default face, its width set.
void TCustomplPrev::openCanvasDefaults() {
  gdi::LogFont lf;
  lf.faceName = QStringLiteral("ＭＳ Ｐゴシック");
  lf.charSet = gdi::SHIFTJIS_CHARSET;
  // A point is 1/72 inch and an inch is 254 units, so 10.5 points are about 37 units. The negative
  // sign asks for character height rather than cell height, as in a Windows LOGFONT.
  lf.height = -Roundoff(10.5 * 254 / 72);
  FCanvas->setFont(lf);
  AdjustFontWidth(FCanvas.get());
}

// Printing a page of the page procedure: the procedure draws straight onto the printer's page,
// through a canvas mapped as the page picture would be played there (1:1, turned by 180
// degrees for inverse printing) and clipped as a picture canvas is. Recording the page and
// playing it back would draw the same marks at twice the cost, and would turn shaped glyph runs
// into outlines.
void TCustomplPrev::drawPageOnPrinter(int Page, QPainter &painter) {
  // Set before the procedure runs, so that it can ask which page it is drawing. printerCanvas_
  // must already be set and mapped by SetCanvasMapping, because its mapping is copied below.
  FPageNumber = pageInRange(Page);
  viewSizeOrPaper();
  closeCanvas();
  painter.save();
  // The canvas is closed before the painter's state is restored, on a throw as well, so the page's
  // clip and mapping do not reach the next sheet.
  const auto done = qScopeGuard([&] {
    closeCanvas();
    painter.restore();
  });
  FCanvas = std::make_unique<gdi::Canvas>(&painter);
  gdi::Mapping m = printerCanvas_->mapping();
  if (FInversePrint) {
    // (x, y) of the page lands where (ViewWidth - x, ViewHeight - y) lands upright.
    m.windowOrg = QPoint(FViewWidth - m.windowOrg.x(), FViewHeight - m.windowOrg.y());
    // A negative extent runs the axis backwards from the moved origin. With a view 2100 wide and
    // no offset, the origin becomes 2100: x = 0 lands where 2100 would land upright, and x = 2100
    // where 0 would.
    m.viewportExt = QSize(-m.viewportExt.width(), -m.viewportExt.height());
  }
  FCanvas->setMapping(m);
  openCanvasDefaults();
  clipToView(FCanvas.get());
  clearBrush(FCanvas.get());
  if (FProcName)
    FProcName();
}

void TCustomplPrev::AdjustFontWidth(gdi::Canvas *ACanvas) {
  gdi::LogFont lf = ACanvas->font();
  // A width already set is kept, so repeated calls do not rescale it.
  if (lf.width != 0)
    return;
  const gdi::TextMetrics tm = ACanvas->textMetrics();
  if (tm.height == 0)
    return;
  // Scales the average character width from the cell height to the character height, in whole
  // numbers: height -37, average width 20 and cell height 40 give 37 * 20 / 40 = 18. The check
  // above keeps a zero height out of the division.
  lf.width = (-lf.height * tm.aveCharWidth) / tm.height;
  ACanvas->setFont(lf);
}

void TCustomplPrev::SetCanvasMapping(gdi::Canvas *ACanvas, bool PaintPaper) {
  gdi::Mapping m;
  // The canvas is recognised by its address, so PrintJob sets printerCanvas_ before it calls this.
  if (ACanvas == printerCanvas_) {
    m.windowExt = QSize(FPaperWidth, FPaperHeight);
    m.viewportExt = QSize(FplPaperWidth, FplPaperHeight);
    if (!FInversePrint) {
      // The printer's pixel origin is the corner of the printable area, so the sheet's corner lies
      // at minus the margins. A positive offset moves the page right and down.
      m.windowOrg = QPoint(-FPrintOffsetX, -FPrintOffsetY);
      m.viewportOrg = QPoint(-PaperLO, -PaperTO);
    } else {
      // PaperLO is now the margin on the printer's right. For a sheet of 5000 pixels with 4800
      // printable, 90 left and 110 right, 4800 + 110 - 5000 = -90, again minus the printer's left
      // margin. The offsets change sign because the page is drawn turned.
      m.windowOrg = QPoint(FPrintOffsetX, FPrintOffsetY);
      m.viewportOrg =
          QPoint(FplPageWidth + PaperLO - FplPaperWidth, FplPageHeight + PaperTO - FplPaperHeight);
    }
    ACanvas->setMapping(m);
  } else {
    m.windowExt = QSize(FViewWidth, FViewHeight);
    m.viewportExt = QSize(MetaW, MetaH);
    ACanvas->setMapping(m);
    if (PaintPaper)
      DrawPaper(ACanvas, FViewWidth, FViewHeight);
    // Clipped after the paper is painted, so the paper colour also covers the unprintable edges.
    clipToView(ACanvas);
  }
  // Comes last because DrawPaper leaves a brush of its own behind.
  clearBrush(ACanvas);
}

// With a clipped view, drawing stays inside the page's printable area.
void TCustomplPrev::clipToView(gdi::Canvas *ACanvas) {
  if (FViewClip)
    ACanvas->intersectClip(
        QRect(FLeftOffset, FTopOffset, FRightOffset - FLeftOffset, FBottomOffset - FTopOffset));
}

// A page's shapes start unfilled.
void TCustomplPrev::clearBrush(gdi::Canvas *ACanvas) {
  gdi::Brush b = ACanvas->brush();
  b.style = gdi::BrushStyle::Clear;
  ACanvas->setBrush(b);
}

void TCustomplPrev::DrawPaper(gdi::Canvas *ACanvas, int W, int H) {
  if (FPrinting)
    return;
  ACanvas->fillRect(QRect(0, 0, W, H), FPaperColor);
  if (OnNoPrintDraw)
    OnNoPrintDraw(this, FPageNumber);
  if (!FNoPrinter)
    FBinName = FplSetPrinter->BinName();
  // A tractor-feed source, its name written in full-width or half-width katakana. A name without
  // half-width katakana is looked at as it stands: widening it could not make the word appear.
  const bool halfKana = std::any_of(FBinName.cbegin(), FBinName.cend(), [](QChar c) {
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
  });
  if (!(halfKana ? ToZenkaku(FBinName) : FBinName).contains(QStringLiteral("トラクタ")))
    return;
  gdi::Pen pen = ACanvas->pen();
  pen.width = 0;
  pen.color = QColor(0xC0, 0xC0, 0xC0);
  ACanvas->setPen(pen);
  gdi::Brush brush = ACanvas->brush();
  // The end test follows the drawing, so the last pair of circles starts at or below the bottom
  // edge: with H = 2970, pairs are drawn at 40, 167 and so on to 2961, and a last one at 3088. W -
  // 80 leaves the same gap of 40 units on the right as on the left.
  for (int y = 40;; y += 127) {
    brush.color = clBtnFace;
    ACanvas->setBrush(brush);
    ACanvas->ellipse(QRect(40, y, 40, 40));
    ACanvas->ellipse(QRect(W - 80, y, 40, 40));
    if (y >= H)
      break;
  }
  pen.style = gdi::PenStyle::Dot;
  ACanvas->setPen(pen);
  ACanvas->moveTo(127, 0);
  ACanvas->lineTo(127, H);
  ACanvas->moveTo(W - 127, 0);
  ACanvas->lineTo(W - 127, H);
  brush.color = FPaperColor;
  ACanvas->setBrush(brush);
}

void TCustomplPrev::FreeMetaImages() {
  // The recorder writes into FMetaImage, so it is closed before the picture is freed.
  closeCanvas();
  if (FDrawType == dtCont)
    MetaImageList.clear();
  FMetaImage.reset();
}

std::unique_ptr<Picture> TCustomplPrev::CopyMetafile(const Picture &Source) {
  return std::make_unique<Picture>(Source);
}

void TCustomplPrev::setProcName(TPrevProc Value) {
  FProcName = std::move(Value);
  // An empty procedure is just stored; the draw type and the pictures stay as they were.
  if (!FProcName)
    return;
  PrepareOutput();
  // Called while FDrawType still holds the old type, since the type decides whether recorded pages
  // are dropped with the page picture.
  FreeMetaImages();
  MetaImageList.clear();
  FDrawType = dtStat;
  // A canvas is opened at once, so that Canvas() can be used before the first page is asked for.
  CreateMetaCanvas(true);
  SetCanvasMapping(FCanvas.get(), true);
}

// The component keeps ownership of the returned picture and reuses it: the next call draws over
// it, so a caller that needs the page longer has to copy it.
Picture *TCustomplPrev::GetMetaImage(int Page) {
  switch (FDrawType) {
  case dtNone:
    return nullptr;
  case dtStat: {
    FPageNumber = pageInRange(Page);
    closeCanvas();
    setScreenCursor(FCursor);
    UpdatePaperInfo();
    CreateMetaCanvas(false);
    SetCanvasMapping(FCanvas.get(), true);
    // The guard runs at the end of this case, before the return below, so the recording is
    // finished when the caller gets the picture, even if the procedure throws.
    const auto done = qScopeGuard([this] {
      closeCanvas();
      restoreScreenCursor();
    });
    QCoreApplication::processEvents();
    if (FProcName)
      FProcName();
    break;
  }
  case dtCont: {
    const int p = pageInRange(Page);
    CreateMetaCanvas(false);
    // The stored page is played into the separate page picture, so what OnBeforeView adds does not
    // change the recorded document.
    SetCanvasMapping(FCanvas.get(), !FPrinting);
    const auto done = qScopeGuard([this] { closeCanvas(); });
    // Pages count from 1 and the list from 0. The lower test catches a page count of 0, and a page
    // without a picture comes out blank.
    if (p >= 1 && size_t(p) <= MetaImageList.size() && MetaImageList[p - 1])
      FCanvas->drawPicture(*MetaImageList[p - 1], QPoint(0, 0), QPoint(FViewWidth, FViewHeight));
    if (OnBeforeView)
      OnBeforeView(this, p);
    break;
  }
  }
  return FMetaImage.get();
}

void TCustomplPrev::PageRange(int From, int To, int Count, int &First, int &Last) {
  // With 10 pages, 5 and 2 give 2 to 5, 0 and 0 give 1 to 10, 3 and 0 give 1 to 3, and 12 and 20
  // give page 10 alone.
  First = std::min(std::min(From, To), Count);
  Last = std::min(std::max(From, To), Count);
  if (First <= 0)
    First = 1;
  if (Last <= 0)
    Last = Count;
}

std::array<quint8, 256> &TCustomplPrev::keyboardState() {
  static std::array<quint8, 256> state{};
  return state;
}

void TCustomplPrev::Print() {
  // Memory that runs out while the pages are drawn ends the job like any failure (the document
  // is ended, its temporary file removed: see the guard in PrintJob), and is said.
  QString jobName;
  try {
    PrintJob(jobName);
  } catch (const std::bad_alloc &) {
    FLastPrintOk = false;
    tempfiles::removeTracked();
    printjob::sayOutOfMemory(jobName, FForm.data());
  }
}

void TCustomplPrev::PrintJob(QString &jobName) {
  // Cleared first and set again at the very end, so each early return counts as a print that did
  // not succeed.
  FLastPrintOk = false;
  if (!FIsPrevFormShow)
    PrepareView();
  if (FDrawType == dtNone) {
    msgbox::show(QStringLiteral("Canvasへの描画コードが見つかりません．　　"),
                 QStringLiteral("印刷プレビュー制御コンポーネント"), msgbox::Icon::Warning,
                 msgbox::Buttons::Ok);
    return;
  }
  if (FNoPrinter) {
    msgbox::show(QStringLiteral("プリンタがインストールされていないので印刷できません．　　"),
                 QStringLiteral(" 印刷"), msgbox::Icon::Information, msgbox::Buttons::Ok);
    return;
  }
  UpdatePaperInfo();
  int first = 0, last = 0;
  PageRange(FPrintFromPage, FPrintToPage, FPageCount, first, last);
  const bool acrobat = AcrobatOut();
  constexpr int VK_CONTROL = 0x11;
  if (acrobat) {
    KeyBoardState = keyboardState();
    DefaultKeyState = KeyBoardState[VK_CONTROL];
    // 129 is 0x81, the "down" and "toggled" bits of a Windows key state, so Ctrl reads as held
    // while the job runs.
    KeyBoardState[VK_CONTROL] = 129;
    keyboardState() = KeyBoardState;
  }
  // Declared before the other guards and therefore run after them: the Ctrl state is put back on
  // every way out from here, including a job that could not begin.
  const auto keys = qScopeGuard([&] {
    if (acrobat) {
      KeyBoardState[VK_CONTROL] = DefaultKeyState;
      keyboardState() = KeyBoardState;
    }
  });
  const QString title = !FTitle.isEmpty()
                            ? FTitle
                            : QGuiApplication::applicationDisplayName() + QStringLiteral("印刷");
  TPrinter *printer = FplSetPrinter->printerObject();
  QObject *parent = FForm.data();
  const auto failed = [&](const QString &where) { printjob::sayFailed(where, parent); };
  // Held by pointer: a PDF engine that runs out of memory while it ends the document stays
  // active, and a painter destroyed in that state would end it again, throwing from its
  // destructor. Such a painter is abandoned (the process is short of memory and about to say so).
  auto painterOwner = std::make_unique<QPainter>();
  // The reference stays valid when endPainter releases the pointer, because release gives up
  // ownership without deleting the painter.
  QPainter &painter = *painterOwner;
  bool outOfMemory = false;
  const auto endPainter = [&]() -> bool {
    try {
      return painter.end();
    } catch (const std::bad_alloc &) {
      outOfMemory = true;
      if (painter.isActive())
        (void)painterOwner.release();
      return false;
    }
  };
  QPrinter *const device = printjob::begin(*printer, painter, title, parent);
  // Leaves before the printing flag and the cursor have been changed, so there is nothing to undo
  // but the key state.
  if (!device)
    return;
  jobName = printer->jobName();
  // Copies the printer cannot make are painted here: collated as whole runs of the range,
  // otherwise each page as many times in a row.
  bool collate = false;
  const int copies = printer->copiesToPaint(collate);
  const int pages = last - first + 1;
  const int sheets = pages * copies;
  std::unique_ptr<TPrintProgress> progress = makePrintProgress(parent, sheets);
  FPrinting = true;
  setScreenCursor(FCursor);
  gdi::Canvas printerCanvas(&painter);
  printerCanvas_ = &printerCanvas;
  // `ended` tells the guard below whether the normal path has taken over ending the document;
  // while it is false, the guard ends the painter and finishes the job as failed.
  bool ended = false, cancelled = false;
  QString pageError;
  const auto finish = qScopeGuard([&] {
    printerCanvas.resetMapping();
    printerCanvas_ = nullptr;
    // This runs while memory that ran out unwinds the job as well: nothing may throw from here
    // (Print then removes a temporary file that is left).
    try {
      if (!ended) { // left by an error: the document is ended and its file left as it was
        endPainter();
        printer->finishJob(false);
      }
      progress.reset();
      QCoreApplication::processEvents();
    } catch (const std::bad_alloc &) {
    }
    FPrinting = false;
    restoreScreenCursor();
  });
  for (int sheet = 0; sheet < sheets; ++sheet) {
    // For pages 2 to 4 in two copies, collated sheets run 2, 3, 4, 2, 3, 4 and the others 2, 2, 3,
    // 3, 4, 4. Sheet 3 is 3 % 3 = 0, page 2, or 3 / 2 = 1, page 3.
    const int a = first + (collate ? sheet % pages : sheet / copies);
    // The page's text without ink (the columns' characters) drawn in one block at its end.
    HiddenTextPage hidden(painter);
    // Has to come before drawPageOnPrinter, which copies this mapping.
    SetCanvasMapping(&printerCanvas, false);
    Picture *picture = nullptr;
    if (FDrawType == dtStat) {
      drawPageOnPrinter(a, painter);
    } else {
      picture = GetMetaImage(a);
    }
    if (picture) {
      // For inverse printing the two corners are exchanged, which plays the picture turned by 180
      // degrees.
      if (!FInversePrint)
        printerCanvas.drawPicture(*picture, QPoint(0, 0), QPoint(FViewWidth, FViewHeight));
      else
        printerCanvas.drawPicture(*picture, QPoint(FViewWidth, FViewHeight), QPoint(0, 0));
    }
    // Closed before the page break, so that the collected text lands on the sheet it belongs to.
    hidden.close();
    QCoreApplication::processEvents();
    if (OnPrint)
      OnPrint(this, a);
    if (progress && !progress->step(sheet + 1, sheets)) {
      // A stop asked for after the last sheet is not a cancellation, since every page has been
      // sent by then.
      cancelled = sheet + 1 < sheets;
      if (cancelled)
        break;
    }
    // No break after the last sheet, which would add an empty page.
    if (sheet + 1 < sheets && !device->newPage()) {
      pageError = QStringLiteral("%1 ページ目の後で改ページできませんでした。").arg(sheet + 1);
      break;
    }
  }
  printerCanvas.resetMapping();
  printerCanvas_ = nullptr;
  // Set before endPainter, so that the guard does not end the document a second time.
  ended = true;
  progress.reset();
  // endPainter stands first so that it runs even after a failed page break; the other way round,
  // the short circuit would skip it.
  const bool endedOk = endPainter() && pageError.isEmpty();
  if (outOfMemory) { // the engine could not end the document: the job goes as by an error
    printer->finishJob(false);
    // Caught in Print, which removes the temporary file and tells the user. The guard still resets
    // the flag and the cursor on the way.
    throw std::bad_alloc();
  }
  // Fetched before finishJob closes the job. Of several failures one is shown: that of finishJob
  // first, then the write error, then the page break or the ending.
  const QString writeError = endedOk ? QString() : printer->jobWriteError();
  if (!printer->finishJob(endedOk && !cancelled)) {
    failed(printer->jobError());
    return;
  }
  if (!endedOk && !writeError.isEmpty()) {
    failed(writeError);
    return;
  }
  if (!endedOk) {
    failed(printer->currentDevice() + QStringLiteral("\r\n") +
           (pageError.isEmpty() ? QStringLiteral("出力を終了できませんでした。") : pageError));
    return;
  }
  if (cancelled) {
    msgbox::information(QStringLiteral("印刷を中止しました。"), parent);
    return;
  }
  FLastPrintOk = true;
  ++FSucceededPrints;
}

void TCustomplPrev::setScreenCursor(Qt::CursorShape shape) {
  // At most one cursor is pushed on Qt's override stack: a second call changes it in place, so a
  // single restore is enough and an extra one does nothing.
  if (cursorPushed_) {
    QGuiApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    cursorPushed_ = true;
  }
}

void TCustomplPrev::restoreScreenCursor() {
  if (!cursorPushed_)
    return;
  QGuiApplication::restoreOverrideCursor();
  cursorPushed_ = false;
}

TplPrev::TplPrev(QObject *AOwner) : TCustomplPrev(AOwner) {
  FAboutVCL = QStringLiteral("Version 9.03");
}

TplPrev::~TplPrev() = default;
