#pragma once
// The preview component: pages drawn in tenth-millimetres of paper, held as vector pictures,
// shown by the preview window and printed 1:1 on the printer of a printer settings component.
//
// Pages come from a page procedure (page-procedure mode, dtStat: one page picture, drawn anew
// whenever a page is needed) or are recorded up front (recorded-document mode, dtCont, added
// with the preview window). The drawing vocabulary works on the recording canvas, which exists
// only while a page is drawn. Property reads are the functions named after the property;
// writes are setX(value).
#include "gdi/canvas.h"
#include "gdi/picture.h"
#include "preview/TextUtils.h"
#include "preview/plPictFile.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TplSetPrinter;
namespace compstream {
class Reader;
class Writer;
} // namespace compstream

enum TplPrevZoomType { ztWholePage, ztPageWidth, ztOther };
enum TplPrevDrawType { dtCont, dtStat, dtNone };
enum TplPrevBtnOption {
  boPrintBtn, boPrinterSetBtn, boFirstPageBtn, boPriorPageBtn, boNextPageBtn, boLastPageBtn,
  boZoomDownBtn, boZoomUpBtn, boPageWholeBtn, boPageWidthBtn, boHelpBtn, boInfoBtn, boCloseBtn
};
using TplPrevBtnOptions = unsigned; // bit n = option n
enum TplPrevFormWindowState { fwNormal, fwMaximized, fwMinimized, fwWorkArea, fwFullScreen };
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

using TPrevProc = std::function<void()>;
using TplPrevPageEvent = std::function<void(QObject *Sender, int Page)>;
using TplPrintButtonEvent = std::function<void(QObject *Sender, bool &CanPrint)>;
using TNotifyEvent = std::function<void(QObject *Sender)>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The sign of life of a print under way. step is told after each sheet sent; false asks the job
// to stop at that page boundary.
class TPrintProgress {
public:
  virtual ~TPrintProgress() = default;
  virtual bool step(int done, int total) = 0;
};

inline constexpr TplPrevBtnOptions btn(TplPrevBtnOption o) { return 1u << o; }

class TCustomplPrev : public QObject {
public:
  explicit TCustomplPrev(QObject *AOwner = nullptr);
  ~TCustomplPrev() override;

  // Component state and properties.
  QString AboutVCL() const { return FAboutVCL; }
  TplSetPrinter *plSetPrinter() const { return FplSetPrinter; }
  void setplSetPrinter(TplSetPrinter *Value);
  int LeftMargin() const { return FLeftMargin; }
  int TopMargin() const { return FTopMargin; }
  int RightMargin() const { return FRightMargin; }
  int BottomMargin() const { return FBottomMargin; }
  int HeaderMargin() const { return FHeaderMargin; }
  int FooterMargin() const { return FFooterMargin; }
  // Margin writes: while designing they are clamped to the printable area (SetMargin).
  void setLeftMargin(int v);
  void setTopMargin(int v);
  void setRightMargin(int v);
  void setBottomMargin(int v);
  void setHeaderMargin(int v);
  void setFooterMargin(int v);
  // Index 1 top, 2 bottom, 3 left, 4 right, 5 header, 6 footer.
  void SetMargin(int Index, int Value);
  int PageCount() const { return FPageCount; }
  void setPageCount(int Value);
  int PageNumber() const { return FPageNumber; }
  void setPageNumber(int Value) { FPageNumber = Value; }
  TplPrevBtnOptions BtnOptions() const { return FBtnOptions; }
  void setBtnOptions(TplPrevBtnOptions v) { FBtnOptions = v; }
  QString Title() const { return FTitle; }
  void setTitle(const QString &v) { FTitle = v; }
  Qt::CursorShape Cursor() const { return FCursor; }
  void setCursor(Qt::CursorShape v) { FCursor = v; }
  QColor PaperColor() const { return FPaperColor; }
  void setPaperColor(const QColor &v) { FPaperColor = v; }
  bool ViewClip() const { return FViewClip; }
  void setViewClip(bool v) { FViewClip = v; }
  int PrintOffsetX() const { return FPrintOffsetX; }
  int PrintOffsetY() const { return FPrintOffsetY; }
  void setPrintOffsetX(int v) { FPrintOffsetX = v; }
  void setPrintOffsetY(int v) { FPrintOffsetY = v; }
  TplPrevZoomType ZoomType() const { return FZoomtype; }
  void setZoomType(TplPrevZoomType v) { FZoomtype = v; }
  bool InversePrint() const { return FInversePrint; }
  void setInversePrint(bool Value);
  bool ImageDrag() const { return FImageDrag; }
  void setImageDrag(bool v) { FImageDrag = v; }
  bool ImageShade() const { return FImageShade; }
  void setImageShade(bool v) { FImageShade = v; }
  bool ImageVisible() const { return FImageVisible; }
  // Shows or hides the page picture of the window (and shows the page again).
  void setImageVisible(bool Value);
  QColor FormColor() const { return FFormColor; }
  void setFormColor(const QColor &v) { FFormColor = v; }
  const QIcon &FormIcon() const { return FFormIcon; }
  void setFormIcon(const QIcon *Value) { FFormIcon = Value ? *Value : QIcon(); }
  // The preview window in use (a window: the component holds it as an object, see
  // plPrevWindow.h) and the window settings it applies when linked.
  QObject *Form() const { return FForm; }
  void setForm(QObject *v) { FForm = v; }
  QString FormName() const { return FFormName; }
  void setFormName(const QString &v) { FFormName = v; }
  QObject *FormParent() const { return FFormParent; }
  void setFormParent(QObject *v) { FFormParent = v; }
  int FormLeft() const { return FFormLeft; }
  int FormTop() const { return FFormTop; }
  int FormWidth() const { return FFormWidth; }
  int FormHeight() const { return FFormHeight; }
  void setFormLeft(int v) { FFormLeft = v; }
  void setFormTop(int v) { FFormTop = v; }
  void setFormWidth(int v) { FFormWidth = v; }
  void setFormHeight(int v) { FFormHeight = v; }
  TplPrevFormWindowState FormWindowState() const { return FFormWindowState; }
  void setFormWindowState(TplPrevFormWindowState v) { FFormWindowState = v; }
  unsigned FormBorderIcons() const { return FFormBorderIcons; }
  void setFormBorderIcons(unsigned v) { FFormBorderIcons = v; }
  TFormBorderStyle FormBorderStyle() const { return FFormBorderStyle; }
  void setFormBorderStyle(TFormBorderStyle v) { FFormBorderStyle = v; }
  TPosition FormPosition() const { return FFormPosition; }
  void setFormPosition(TPosition v) { FFormPosition = v; }
  bool FormCanMove() const { return FFormCanMove; }
  void setFormCanMove(bool v) { FFormCanMove = v; }
  bool FormCanResize() const { return FFormCanResize; }
  void setFormCanResize(bool v) { FFormCanResize = v; }
  bool FormStatusBar() const { return FFormStatusBar; }
  void setFormStatusBar(bool v) { FFormStatusBar = v; }
  bool FormIconBar() const { return FFormIconBar; }
  void setFormIconBar(bool v) { FFormIconBar = v; }
  QString StatusBarText() const { return FStatusBarText; }
  void setStatusBarText(const QString &v) { FStatusBarText = v; }

  gdi::Canvas *Canvas() const { return FCanvas.get(); }
  bool AcrobatOut() const;
  const TPrevProc &ProcName() const { return FProcName; }
  void setProcName(TPrevProc Value);
  TplPrevDrawType DrawType() const { return FDrawType; }
  double ViewPaperRatio() const;
  double PaperRatio() const { return FPaperRatio; }
  int PrintFromPage() const { return FPrintFromPage; }
  int PrintToPage() const { return FPrintToPage; }
  void setPrintFromPage(int v) { FPrintFromPage = v; }
  void setPrintToPage(int v) { FPrintToPage = v; }
  bool UseOriginPaperSize() const { return FUseOriginPaperSize; }
  void setUseOriginPaperSize(bool v) { FUseOriginPaperSize = v; }
  int PaperWidth() const { return FPaperWidth; }
  int PaperHeight() const { return FPaperHeight; }
  int PageWidth() const { return FPageWidth; }
  int PageHeight() const { return FPageHeight; }
  int ViewWidth() const { return FViewWidth; }
  int ViewHeight() const { return FViewHeight; }
  void setViewWidth(int v) { if (v >= 0) FViewWidth = v; }
  void setViewHeight(int v) { if (v >= 0) FViewHeight = v; }
  int TopOffset() const { return FTopOffset; }
  int BottomOffset() const { return FBottomOffset; }
  int RightOffset() const { return FRightOffset; }
  int LeftOffset() const { return FLeftOffset; }
  bool Printing() const { return FPrinting; }
  bool NoPrinter() const { return FNoPrinter; }
  // Set while the window holding the component is being designed (margin rules apply).
  bool designing = false;
  // Whether the box texts (TextRect…) take "&" as a prefix mark, as the platform's box drawing
  // does (the default). A caller drawing a record's own text turns it off, so that every "&"
  // prints as it stands.
  bool TextPrefix() const { return FTextPrefix; }
  void setTextPrefix(bool v) { FTextPrefix = v; }

  // Events.
  TNotifyEvent OnFormShow, OnFormDestroy;
  // The window's close: the handler may change what closing does (hide by default).
  std::function<void(QObject *Sender, TCloseAction &Action)> OnFormClose;
  TplPrevPageEvent OnAfterView, OnResize;
  std::function<void(QObject *Sender, bool &CanClose)> OnFormCloseQuery;
  TplPrevPageEvent OnPrint, OnNoPrintDraw, OnBeforeView;
  TNotifyEvent OnPrinterSetupDialog;
  TplPrintButtonEvent OnPrintButtonClick;

  // Pages, preview and printing. ShowModal, Show, Display and Close drive the preview window
  // (found, adopted or created by FindPreviewForm); to an "ACROBAT" printer ShowModal and Show
  // print a recorded document directly instead. None of them runs inside another.
  virtual void BeginDoc();
  virtual void NewPage();
  virtual void EndDoc();
  virtual void ShowModal();
  virtual void Show();
  virtual void Print();
  virtual bool PrepareView();
  virtual void PrintWithDialog();
  virtual bool Display(int Page);
  virtual Picture *GetMetaImage(int Page);
  virtual void Close();
  // Finds the window named FormName, adopts the window set in Form, or creates one.
  bool FindPreviewForm();

  // Stored form data, always written: "DesignPaperValue" (the 13 paper values) and
  // "PrinterData" (the own printer settings as a component stream). Reading ignores errors.
  void DefineProperties(compstream::Writer &Writer);
  // Reads the stored value named Name; false when the name is not one of the two.
  bool ReadDefinedProperty(const QString &Name, compstream::Reader &Reader);
  void WriteDesignPaperValue(compstream::Writer &Writer);
  void ReadDesignPaperValue(compstream::Reader &Reader);
  void WritePrinterData(compstream::Writer &Writer);
  void ReadPrinterData(compstream::Reader &Reader);

  void DesignedPaperSize(int W, int H);
  static int Roundoff(double X);
  // The pages Print sends: the range put in order and cut to Count; 0 at either end stands
  // for the first or the last page.
  static void PageRange(int From, int To, int Count, int &First, int &Last);
  // True when the last Print sent its pages to the printer.
  bool LastPrintSucceeded() const { return FLastPrintOk; }
  // How many prints have succeeded since the component was made: a caller tells from it whether
  // a print succeeded while the preview window was open.
  int SucceededPrints() const { return FSucceededPrints; }

  // The progress a print shows: by default the installed progress window (a dialog with a
  // cancel button, previewform/plPrintProgress.h) for jobs of more than ProgressFromPages
  // sheets, nothing otherwise or when none is installed (a program without windows). A factory
  // set here (the command line, tests) decides instead; it may return nothing. An empty factory
  // puts the default back. `parent` is the preview window in use, or null.
  static constexpr int ProgressFromPages = 3;
  using PrintProgressFactory =
      std::function<std::unique_ptr<TPrintProgress>(QObject *parent, int total)>;
  static void setPrintProgress(PrintProgressFactory factory);
  // The window layer's progress dialog, for the default above; empty for none. Returns the
  // one installed before.
  static PrintProgressFactory setPrintProgressWindow(PrintProgressFactory window);
  static std::unique_ptr<TPrintProgress> makePrintProgress(QObject *parent, int total);

  QString SavePrinterSetting();
  void LoadPrinterSetting(const QString &Text);
  void UpdatePaperInfo();
  void CreateMetaCanvas(bool NewPicture);
  void SetCanvasMapping(gdi::Canvas *ACanvas, bool PaintPaper);
  void DrawPaper(gdi::Canvas *ACanvas, int W, int H);
  void FreeMetaImages();
  static std::unique_ptr<Picture> CopyMetafile(const Picture &Source);
  void AdjustFontWidth(gdi::Canvas *ACanvas);
  // After the window description has been loaded: a fresh printer snapshot.
  void Loaded();

  // Drawing: font, pen and brush state.
  void FontSize(double S);
  void FontHeight(int V);
  void FontName(const QString &V);
  void FontColor(const QColor &V);
  void FontStyle(TFontStyles V);
  void FontCharset(int V);
  void FontAssign(const gdi::LogFont &V, const QColor &Color);
  void PenColor(const QColor &V);
  void LineColor(const QColor &V) { PenColor(V); }
  void PenStyle(gdi::PenStyle V);
  void LineStyle(gdi::PenStyle V) { PenStyle(V); }
  void PenWidth(int V);
  void LineWidth(int V) { PenWidth(V); }
  void BrushColor(const QColor &V);
  void BrushStyle(gdi::BrushStyle V);

  // Lines and shapes.
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Line(int X1, int X2, int Y1, int Y2);
  void RectLine(int X1, int X2, int Y1, int Y2);
  void Rectangle(int X1, int X2, int Y1, int Y2);
  void FillRect(int X1, int X2, int Y1, int Y2);
  void FrameRect(int X1, int X2, int Y1, int Y2);
  void Circle(int X, int Y, int D);
  void Ellipse(int X, int Y, int DX, int DY);

  // Text at a point: the top-left corner, or the anchor named by the two letters (horizontal
  // Left/Centre/Right of the text, vertical Top/Centre/Bottom of the "Hg" cell).
  void TextOut(int X1, int Y1, const QString &Text) { TextOutLT(X1, Y1, Text); }
  void TextOutLT(int X1, int Y1, const QString &Text);
  void TextOutCT(int X1, int Y1, const QString &Text);
  void TextOutRT(int X1, int Y1, const QString &Text);
  void TextOutLC(int X1, int Y1, const QString &Text);
  void TextOutCC(int X1, int Y1, const QString &Text);
  void TextOutRC(int X1, int Y1, const QString &Text);
  void TextOutLB(int X1, int Y1, const QString &Text);
  void TextOutCB(int X1, int Y1, const QString &Text);
  void TextOutRB(int X1, int Y1, const QString &Text);

  // Text in a box, single line, clipped to the box.
  void TextRectLT(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectCT(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectRT(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectLC(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectCC(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectRC(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectLB(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectCB(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectRB(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectLCEx(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectCCEx(int X1, int X2, int Y1, int Y2, const QString &Text);
  void TextRectJust(int X1, int X2, int Y1, int Y2, const QString &Text);

  // One column written downward from Y1 to Y2 with its left edge at X.
  void TextRectTateL(int X, int Y1, int Y2, const QString &Text);
  void TextRectTateC(int X, int Y1, int Y2, const QString &Text);
  void TextRectTateR(int X, int Y1, int Y2, const QString &Text);

  // Upside-down text in the box (X, Y1)-(X2, Y2), clipped to it: from X, centred, or up to X2;
  // it reads upright when the sheet is turned around.
  void TextRectTurnL(int X, int X2, int Y1, int Y2, const QString &Text);
  void TextRectTurnC(int X, int X2, int Y1, int Y2, const QString &Text);
  void TextRectTurnR(int X, int X2, int Y1, int Y2, const QString &Text);
  // One vertical column from Y1 to Y2, spread or squeezed to that height and centred between X1
  // and X2, in the vertical-writing form of the current face.
  void TextRectJustTate(int X1, int X2, int Y1, int Y2, const QString &Text);
  // Text set right-aligned into Cnt equal cells across the box (the boxes of a form); a text
  // longer than Cnt starts in the first cell and runs on beyond X2. Nothing is drawn when Cnt
  // is not positive.
  void TextRectFit(int X1, int X2, int Y1, int Y2, int Cnt, const QString &Text);
  // Text with its origin at (X, Y), turned R degrees counter-clockwise, at V percent of its
  // normal character width.
  void TextSpecial(int X, int Y, int R, int V, const QString &Text);

  // Full-width and half-width forms. ToZenkaku and ToHankaku cover the ASCII signs, digits and
  // letters, the space and katakana (a voiced kana is two half-width characters); the result
  // may differ in length. AlpToHank makes only U+FF10-U+FF5A ASCII and keeps the length.
  static QString ToZenkaku(const QString &S);
  static QString ToHankaku(const QString &S);
  static QString AlpToHank(const QString &S);

  // Pictures (plPictFile.h), in page units. A file or resource that cannot be loaded is said
  // in a warning box with the file and the reason; nothing is drawn and false is returned.
  // DrawPict draws one picture pixel per page unit; the stretching forms fit the picture into
  // the box (X1, Y1)-(X2, Y2): filling it when IsFit, else keeping its proportions, centred.
  bool DrawPict(int X1, int Y1, const QString &FileName);
  bool StretchDrawPict(int X1, int X2, int Y1, int Y2, bool IsFit, const QString &FileName);
  // The caller keeps the picture; nothing is drawn for none or an empty one.
  void StretchDrawPict2(int X1, int X2, int Y1, int Y2, bool IsFit, const TPicture *plPict);
  // FileName names a JPEG resource of the program (":/JPEG/<FileName>").
  bool StretchRDrawPict(int X1, int X2, int Y1, int Y2, bool IsFit, const QString &FileName);
  // ARect: left, top, and the width and height (right - left, bottom - top; negative turns the
  // picture over). A bitmap is copied pixel by pixel; while printing it goes straight to the
  // printer's page, under what the page picture then draws.
  void StretchDrawBitmap(const QRect &ARect, const QImage *Pict);
  void StretchDrawMetaFile(const QRect &ARect, const Picture *Pict);
  // The rectangle a picture of PictW x PictH pixels is drawn into (as ARect above).
  static QRect FitPictRect(int X1, int X2, int Y1, int Y2, bool IsFit, int PictW, int PictH);

  // A seven-digit postal code with its boxes, measured from the paper's top-right corner:
  // ZipOut the small boxes, ZipOutEx the large ones. The boxes are drawn on the preview (light
  // red) and, only when PrtOut, on paper (red); the digits always. The offsets apply only
  // while printing; DispOffsetY moves the boxes down on both.
  void ZipOut(const QString &Zip, int OffsetX, int OffsetY, bool PrtOut, int DispOffsetY);
  void ZipOutEx(const QString &Zip, int OffsetX, int OffsetY, bool PrtOut, int DispOffsetY);
  // The seven boxes ZipOut draws on a portrait page `ViewWidth` wide, left to right, in page
  // units from the page's top-left corner: where a postcard has its postal-code boxes printed.
  static QList<QRect> ZipBoxes(int ViewWidth);

  // Text flow with the line-breaking rules (plTextFlow.h). TextOutFile flows a text file
  // (read as the CSV files are) from Yt between Xl and Xr down to the bottom margin and returns
  // the y below the last line; a file that cannot be read, or that is not text, is said in a
  // warning box and Yt is returned. StringListOut flows the lines of SL into (Xl, Yt)-(Xr, Yb),
  // removing what it sets from SL.
  int TextOutFile(int Yt, int Xl, int Xr, int RowH, const QString &FileName);
  int StringListOut(QStringList &SL, TFormatOptions Options, int Xl, int Xr, int Yt, int Yb,
                    int RowH, int KinsokuCnt);
  static QString PushOutLineEnd(const QString &S, int &Count, int Cnt);
  static QString PullInLineStart(const QString &S, int &Count, int Cnt);

  // Process-wide keyboard state stand-in used while printing to an "ACROBAT" printer.
  static std::array<quint8, 256> &keyboardState();

protected:
  int FDesignedPaperWidth = 0;
  int FDesignedPaperHeight = 0;

private:
  enum class TateAlign { L, C, R };
  void PrepareOutput();
  // Print's job; `jobName` is what it writes to (for the message when memory runs out).
  void PrintJob(QString &jobName);
  void textOutAt(int X, int Y, const QString &Text);
  void textRect(int X1, int X2, int Y1, int Y2, const QString &Text, unsigned flags);
  void textRectTate(int X, int Y1, int Y2, const QString &Text, TateAlign align);
  void textRectTurn(int X, int X2, int Y1, int Y2, const QString &Text, TateAlign align);
  void closeCanvas();
  void drawFitted(const QRect &R, const TPicture &Pict);
  void zipOut(const QString &Zip, int OffsetX, int OffsetY, bool PrtOut, int DispOffsetY,
              bool large);
  void openCanvasDefaults();
  void viewSizeOrPaper();
  void clipToView(gdi::Canvas *ACanvas);
  static void clearBrush(gdi::Canvas *ACanvas);
  // `Page` held within 1 .. the page count.
  int pageInRange(int Page) const;
  void drawPageOnPrinter(int Page, QPainter &painter);
  void setScreenCursor(Qt::CursorShape shape);
  void restoreScreenCursor();
  void linkDestroyed(QObject *obj);

public:
  // Fields, in the component's declaration order.
  QString FAboutVCL;
  bool FNoPrinter = false;
  bool FUseOriginPaperSize = false;
  TplSetPrinter *FTempSetPrinter = nullptr;
  QString FPrinterName, FPaperName, FBinName;
  int FOrientation = 0;
  int FPaperNumber = 0;
  TplSetPrinter *FplSetPrinter = nullptr;
  QString FSavePrinterNameStr;
  int PaperLO = 0, PaperTO = 0, PaperRO = 0, PaperBO = 0;
  TplPrevBtnOptions FBtnOptions = 0;
  std::unique_ptr<Picture> FMetaImage;
  std::vector<std::unique_ptr<Picture>> MetaImageList;
  std::unique_ptr<gdi::Canvas> FCanvas;
  int MetaW = 0, MetaH = 0;
  bool fgDisplay = true;
  TPrevProc FProcName;
  Qt::CursorShape FCursor = Qt::WaitCursor;
  QString FTitle;
  Qt::CursorShape SaveCursor = Qt::ArrowCursor;
  std::array<quint8, 256> KeyBoardState{};
  quint8 DefaultKeyState = 0;
  bool FAutoCreateForm = false;
  bool FIsPrevFormShow = false;
  QPointer<QObject> FForm;
  QString FFormName;
  QPointer<QObject> FFormParent;
  int FFormLeft = 20, FFormTop = 20, FFormWidth = 0, FFormHeight = 0;
  TplPrevFormWindowState FFormWindowState = fwNormal;
  QIcon FFormIcon;
  unsigned FFormBorderIcons = biSystemMenu | biMinimize | biMaximize;
  TFormBorderStyle FFormBorderStyle = bsSizeable;
  TPosition FFormPosition = poDefaultPosOnly;
  bool FFormCanMove = true, FFormCanResize = true;
  bool FFormStatusBar = true;
  QString FStatusBarText;
  bool FFormIconBar = true;
  QColor FFormColor;
  TplPrevDrawType FDrawType = dtNone;
  QColor FPaperColor = Qt::white;
  TplPrevZoomType FZoomtype = ztWholePage;
  int FplPaperWidth = 0, FplPaperHeight = 0;
  int FplPageWidth = 0, FplPageHeight = 0;
  int FXResolution = 0, FYResolution = 0;
  int FPaperWidth = 0, FPageWidth = 0, FPageHeight = 0, FPaperHeight = 0;
  int FTopOffset = 0, FBottomOffset = 0, FLeftOffset = 0, FRightOffset = 0;
  int FPrintOffsetX = 0, FPrintOffsetY = 0;
  int FPrintFromPage = 0, FPrintToPage = 0;
  double FPaperRatio = 0;
  double FViewPaperRatio = 0;
  int FViewWidth = 0, FViewHeight = 0;
  bool FViewClip = true;
  int FPageCount = 1, FPageNumber = 1;
  bool FImageDrag = true, FImageVisible = true, FImageShade = true;
  bool FInversePrint = false;
  int ScaleMode = 0;
  bool FPrinting = false;
  bool FTextPrefix = true;
  int FLeftMargin = 0, FTopMargin = 0, FRightMargin = 0, FBottomMargin = 0;
  int FHeaderMargin = 0, FFooterMargin = 0;

private:
  std::unique_ptr<PictureRecorder> recorder_;
  gdi::Canvas *printerCanvas_ = nullptr; // the printer's canvas while Print runs
  bool FLastPrintOk = false;
  int FSucceededPrints = 0;
  bool cursorPushed_ = false;
  QMetaObject::Connection linkConnection_;
  // The preview window the component created for itself goes with the component (last here,
  // so it goes while the rest of the component is still whole).
  struct TOwnedPrevForm {
    QPointer<QObject> form;
    ~TOwnedPrevForm();
  };
  TOwnedPrevForm FOwnedForm;
};

class TplPrev : public TCustomplPrev {
public:
  explicit TplPrev(QObject *AOwner = nullptr);
  ~TplPrev() override;
  void BeginDoc() override { TCustomplPrev::BeginDoc(); }
  void NewPage() override { TCustomplPrev::NewPage(); }
  void EndDoc() override { TCustomplPrev::EndDoc(); }
  void ShowModal() override { TCustomplPrev::ShowModal(); }
  void Show() override { TCustomplPrev::Show(); }
  void Print() override { TCustomplPrev::Print(); }
};

// The anisotropic mapping mode, the one mode every canvas of the component uses.
inline constexpr int MM_ANISOTROPIC = 8;
