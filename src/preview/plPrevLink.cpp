// The preview component's link to its window (find, show, display, close, print with the
// dialog), recorded-document mode, the margin rules and the stored form data.
#include "platform/componentstream.h"
#include "platform/messagebox.h"
#include "preview/plPrev.h"
#include "preview/plPrevWindow.h"
#include "printer/plSetPrinter.h"

#include <QScopeGuard>

namespace {

// A window the component holds is on the screen; none is without the window layer.
bool isShown(QObject *w) {
  return w && prevWindows() && prevWindows()->isVisible(w);
}

bool isInteger(compstream::Reader &r) {
  compstream::ValueType t;
  return r.peekValue(t) &&
         (t == compstream::vaInt8 || t == compstream::vaInt16 || t == compstream::vaInt32);
}

bool isString(compstream::Reader &r) {
  compstream::ValueType t;
  return r.peekValue(t) && (t == compstream::vaString || t == compstream::vaLString ||
                            t == compstream::vaWString || t == compstream::vaUTF8String);
}

} // namespace

// Only windows that FindPreviewForm created itself are put in this holder; a window supplied by
// the caller is kept in FForm alone and is not deleted here. Deleting a null pointer does nothing,
// so an empty holder needs no check.
TCustomplPrev::TOwnedPrevForm::~TOwnedPrevForm() {
  delete form.data();
}

// Settles which window FForm refers to, in this order: the one named by FFormName, the one already
// in FForm, or a newly created one. The result is true once a preview window is linked to this
// component. On false, FForm may still hold a window of another class, which ShowModal then shows
// through the window layer.
bool TCustomplPrev::FindPreviewForm() {
  FAutoCreateForm = false;
  TplPrevWindows *windows = prevWindows();
  if (!FFormName.isEmpty()) {
    QObject *w = windows ? windows->findTopLevel(FFormName) : nullptr;
    if (!w)
      return false;
    if (prevWindowOf(w)) {
      // A window already assigned to FForm takes precedence over the one found by name.
      if (!FForm)
        FForm = w;
      if (TplPrevWindow *use = prevWindowOf(FForm))
        use->setplPrev(this);
      return true;
    }
    if (!FForm)
      FForm = w;
    return false;
  }
  if (FForm) {
    FFormName = FForm->objectName();
    if (TplPrevWindow *use = prevWindowOf(FForm)) {
      use->setplPrev(this);
      return true;
    }
    return false;
  }
  QObject *form = windows ? windows->createPreviewWindow() : nullptr;
  TplPrevWindow *use = prevWindowOf(form);
  if (!use) {
    delete form;
    return false;
  }
  // Ownership is recorded only after the new object has proved to be a preview window; one that is
  // not has just been deleted above.
  FOwnedForm.form = form;
  FForm = form;
  FFormName = form->objectName() + QStringLiteral("__") + objectName();
  use->setplPrev(this);
  FAutoCreateForm = true;
  return true;
}

// Shows the preview and returns when it is closed. In Acrobat output no window opens: a document
// recorded with BeginDoc is printed instead, and any other draw type does nothing.
void TCustomplPrev::ShowModal() {
  if (!fgDisplay)
    return;
  if (AcrobatOut()) {
    if (FDrawType == dtCont)
      Print();
    return;
  }
  if (isShown(FForm)) {
    msgbox::show(QStringLiteral("表示中のフォームをモーダル表示で開くことはできません(矛盾)．　　"),
                 QStringLiteral("印刷プレビュー制御コンポーネント"), msgbox::Icon::Warning,
                 msgbox::Buttons::Ok);
    return;
  }
  // While fgDisplay is false, nested calls to Show, ShowModal and Display return at once. The
  // scope guard raises it again on each way out, including an early return or an exception.
  fgDisplay = false;
  const auto guard = qScopeGuard([this] { fgDisplay = true; });
  if (FindPreviewForm()) {
    // A guarded pointer, because the window may be destroyed while it is running. It then reads as
    // null and the delete below has no effect.
    QPointer<QObject> form = FForm;
    TplPrevWindow *window = prevWindowOf(form);
    if (!window)
      return;
    // Copied before the window runs, since each call of FindPreviewForm resets FAutoCreateForm.
    const bool created = FAutoCreateForm;
    PrepareView();
    FIsPrevFormShow = true;
    window->ShowModal();
    if (created) {
      delete form.data();
      // With the generated name left in place, the next FindPreviewForm would look for the deleted
      // window by name instead of creating a new one.
      FFormName.clear();
      FIsPrevFormShow = false;
    }
  } else if (FForm && prevWindows()) {
    try {
      PrepareView();
      FIsPrevFormShow = true;
      prevWindows()->showModal(FForm);
      FViewWidth = 0;
      FViewHeight = 0;
      FIsPrevFormShow = false;
    } catch (...) {
      // A window of another class is the caller's; whatever it raises ends its showing only.
    }
  }
}

// Unlike ShowModal, this accepts a preview window that is already visible and simply shows it
// again, without PrepareView. A window created here is not deleted on return; it stays in
// FOwnedForm.
void TCustomplPrev::Show() {
  if (!fgDisplay)
    return;
  if (AcrobatOut()) {
    if (FDrawType == dtCont)
      Print();
    return;
  }
  fgDisplay = false;
  const auto guard = qScopeGuard([this] { fgDisplay = true; });
  TplPrevWindow *shown = prevWindowOf(FForm);
  if (shown && isShown(FForm)) {
    shown->Show();
  } else if (FindPreviewForm()) {
    if (TplPrevWindow *form = prevWindowOf(FForm)) {
      PrepareView();
      form->Show();
      FIsPrevFormShow = true;
    }
  }
}

// Pages count from 1 to FPageCount; a number outside that range, a hidden window or a display in
// progress gives false and leaves FPageNumber unchanged.
bool TCustomplPrev::Display(int Page) {
  if (!isShown(FForm) || !fgDisplay || Page < 1 || Page > FPageCount)
    return false;
  fgDisplay = false;
  const auto guard = qScopeGuard([this] { fgDisplay = true; });
  FPageNumber = Page;
  if (TplPrevWindow *form = prevWindowOf(FForm))
    form->DrawMetaImage();
  return true;
}

// A preview window is closed through its own close button handler, a window of another class
// through the window layer.
void TCustomplPrev::Close() {
  if (AcrobatOut() || !FForm)
    return;
  if (TplPrevWindow *form = prevWindowOf(FForm))
    form->CloseBtnClick();
  else if (prevWindows())
    prevWindows()->close(FForm);
}

void TCustomplPrev::PrintWithDialog() {
  if (TplPrevWindow *form = prevWindowOf(FForm))
    form->PrintBtnClick();
}

// Does no work here; Show and ShowModal call it just before showing and ignore the result.
bool TCustomplPrev::PrepareView() {
  return true;
}

// The flag is stored even when no preview window is linked. Only switching the image on redraws
// the current page.
void TCustomplPrev::setImageVisible(bool Value) {
  if (Value == FImageVisible)
    return;
  FImageVisible = Value;
  TplPrevWindow *form = prevWindowOf(FForm);
  if (!form)
    return;
  form->setPageImageVisible(Value, FImageShade);
  if (Value)
    Display(FPageNumber);
}

// Starts recording at page 1, dropping the pages of the previous document. NewPage stores each
// finished page and opens the next; EndDoc stores the last one and fixes the page count.
void TCustomplPrev::BeginDoc() {
  setScreenCursor(FCursor);
  PrepareOutput();
  FBtnOptions &= ~btn(boPrinterSetBtn);
  FreeMetaImages();
  FDrawType = dtCont;
  FPageNumber = 1;
  FPageCount = 1;
  FPrintFromPage = 1;
  CreateMetaCanvas(true);
  // No paper is painted: recorded pages hold only what the caller draws.
  SetCanvasMapping(FCanvas.get(), false);
}

// Only while a recorded page is open: in any other mode, or after EndDoc, there is no page to
// close and nothing to carry over.
void TCustomplPrev::NewPage() {
  if (FDrawType != dtCont || !FCanvas)
    return;
  // The drawing state belongs to the canvas about to be closed, so it is read first and set again
  // on the new one. The drawing position is not among the values carried over.
  const gdi::LogFont font = FCanvas->font();
  const QColor fontColor = FCanvas->fontColor();
  const gdi::Pen pen = FCanvas->pen();
  const gdi::Brush brush = FCanvas->brush();
  const bool transparent = FCanvas->bkTransparent();
  const QColor bkColor = FCanvas->bkColor();
  closeCanvas();
  if (MetaImageList.size() < size_t(FPageNumber))
    MetaImageList.resize(FPageNumber);
  // Page n is kept at index n - 1, so page 3 needs a list of at least three entries and goes to
  // index 2.
  MetaImageList[FPageNumber - 1] = CopyMetafile(*FMetaImage);
  ++FPageNumber;
  CreateMetaCanvas(false);
  FCanvas->setFont(font);
  FCanvas->setFontColor(fontColor);
  FCanvas->setPen(pen);
  FCanvas->setBrush(brush);
  FCanvas->setBkTransparent(transparent);
  FCanvas->setBkColor(bkColor);
  SetCanvasMapping(FCanvas.get(), false);
}

// After BeginDoc and two NewPage calls FPageNumber is 3: the last page goes to index 2, FPageCount
// and FPrintToPage become 3, and FPageNumber returns to 1 for viewing.
void TCustomplPrev::EndDoc() {
  if (FDrawType != dtCont || !FCanvas)
    return;
  closeCanvas();
  if (MetaImageList.size() < size_t(FPageNumber))
    MetaImageList.resize(FPageNumber);
  MetaImageList[FPageNumber - 1] = CopyMetafile(*FMetaImage);
  FPageCount = FPageNumber;
  FPrintToPage = FPageNumber;
  FPageNumber = 1;
  restoreScreenCursor();
}

// At run time the value is stored as given. When designing, it is also held to the printable area,
// and header and footer margins may not exceed the top and bottom margins. An unknown index
// changes nothing.
void TCustomplPrev::SetMargin(int Index, int Value) {
  if (designing)
    UpdatePaperInfo();
  int *field = nullptr;
  switch (Index) {
  case 1:
    field = &FTopMargin;
    break;
  case 2:
    field = &FBottomMargin;
    break;
  case 3:
    field = &FLeftMargin;
    break;
  case 4:
    field = &FRightMargin;
    break;
  case 5:
    field = &FHeaderMargin;
    break;
  case 6:
    field = &FFooterMargin;
    break;
  default:
    return;
  }
  if (*field == Value)
    return;
  *field = Value;
  if (!designing)
    return;
  switch (Index) {
  case 1:
    // With FTopOffset 50, a top margin of 30 becomes 50, and a header margin of 60 is then lowered
    // to 50. The order matters, as the header is limited by the corrected top margin.
    FTopMargin = std::max(FTopMargin, FTopOffset);
    FHeaderMargin = std::min(FHeaderMargin, FTopMargin);
    break;
  case 2:
    // FBottomOffset is measured from the top edge, so the unprintable strip is the difference:
    // height 2970 and offset 2900 give a least margin of 70. The right margin works the same way.
    FBottomMargin = std::max(FBottomMargin, FPaperHeight - FBottomOffset);
    FFooterMargin = std::min(FFooterMargin, FBottomMargin);
    break;
  case 3:
    FLeftMargin = std::max(FLeftMargin, FLeftOffset);
    break;
  case 4:
    FRightMargin = std::max(FRightMargin, FPaperWidth - FRightOffset);
    break;
  case 5:
    FHeaderMargin = std::min(FHeaderMargin, FTopMargin);
    break;
  case 6:
    FFooterMargin = std::min(FFooterMargin, FBottomMargin);
    break;
  }
}

void TCustomplPrev::setTopMargin(int v) {
  SetMargin(1, v);
}
void TCustomplPrev::setBottomMargin(int v) {
  SetMargin(2, v);
}
void TCustomplPrev::setLeftMargin(int v) {
  SetMargin(3, v);
}
void TCustomplPrev::setRightMargin(int v) {
  SetMargin(4, v);
}
void TCustomplPrev::setHeaderMargin(int v) {
  SetMargin(5, v);
}
void TCustomplPrev::setFooterMargin(int v) {
  SetMargin(6, v);
}

void TCustomplPrev::DefineProperties(compstream::Writer &Writer) {
  Writer.writeName(QStringLiteral("DesignPaperValue"));
  WriteDesignPaperValue(Writer);
  Writer.writeName(QStringLiteral("PrinterData"));
  WritePrinterData(Writer);
}

// The names must match those in DefineProperties. True means the name was recognised, even if its
// value was of the wrong kind and skipped; on false nothing has been read.
bool TCustomplPrev::ReadDefinedProperty(const QString &Name, compstream::Reader &Reader) {
  if (Name == QLatin1String("DesignPaperValue")) {
    ReadDesignPaperValue(Reader);
    return true;
  }
  if (Name == QLatin1String("PrinterData")) {
    ReadPrinterData(Reader);
    return true;
  }
  return false;
}

void TCustomplPrev::WriteDesignPaperValue(compstream::Writer &Writer) {
  // Refreshed from the printer settings only when there is a printer to ask: without one the
  // values stored at design time are kept, not replaced by empty ones.
  if (!FNoPrinter) {
    FPrinterName = FplSetPrinter->PrinterName();
    FPaperName = FplSetPrinter->PaperName();
    FBinName = FplSetPrinter->BinName();
    FPaperNumber = FplSetPrinter->PaperNumber();
    FOrientation = FplSetPrinter->Orientation() == poLandscape ? 1 : 0;
  }
  // The list carries no field names, so its order is the format: three strings, then ten integers,
  // exactly as ReadDesignPaperValue takes them.
  Writer.writeListBegin();
  Writer.writeString(FPrinterName);
  Writer.writeString(FPaperName);
  Writer.writeString(FBinName);
  for (int v : {FPaperWidth, FPaperHeight, FXResolution, FYResolution, FOrientation, FLeftOffset,
                FRightOffset, FTopOffset, FBottomOffset, FPaperNumber})
    Writer.writeInteger(v);
  Writer.writeEnd();
}

// Values are taken one by one; at the first one of the wrong kind the rest of the list is
// passed over and the values read so far stay.
void TCustomplPrev::ReadDesignPaperValue(compstream::Reader &Reader) {
  compstream::ValueType t;
  if (!Reader.peekValue(t))
    return;
  if (t != compstream::vaList) {
    // Skipping the value leaves the reader at the next property.
    Reader.skipValue();
    return;
  }
  Reader.readListBegin();
  QString *strings[] = {&FPrinterName, &FPaperName, &FBinName};
  int *ints[] = {&FPaperWidth, &FPaperHeight, &FXResolution, &FYResolution,  &FOrientation,
                 &FLeftOffset, &FRightOffset, &FTopOffset,   &FBottomOffset, &FPaperNumber};
  bool good = true;
  for (QString *s : strings) {
    QString v;
    if (!(good = isString(Reader) && Reader.readString(v)))
      break;
    *s = v;
  }
  // A failed string also keeps this loop from starting. If the fifth value is not an integer, the
  // names and FPaperWidth are already replaced, while FPaperHeight and the fields after it keep
  // their values.
  for (int i = 0; good && i < int(std::size(ints)); ++i) {
    int32_t v = 0;
    if (!(good = isInteger(Reader) && Reader.readInteger(v)))
      break;
    *ints[i] = v;
  }
  // The kind checks only peek, so a rejected value is still unread and is skipped here with the
  // rest. Testing ok() ends the loop when the stream itself fails.
  while (Reader.ok() && !Reader.endOfList())
    Reader.skipValue();
  if (Reader.ok())
    Reader.readEnd();
}

void TCustomplPrev::WritePrinterData(compstream::Writer &Writer) {
  Writer.writeBinary(FTempSetPrinter->SaveToStream());
}

void TCustomplPrev::ReadPrinterData(compstream::Reader &Reader) {
  compstream::ValueType t;
  if (!Reader.peekValue(t))
    return;
  if (t != compstream::vaBinary) {
    Reader.skipValue();
    return;
  }
  QByteArray bytes;
  // An empty block leaves FTempSetPrinter as it was.
  if (Reader.readBinary(bytes) && !bytes.isEmpty())
    FTempSetPrinter->LoadFromStream(bytes); // a block that does not read is ignored
}
