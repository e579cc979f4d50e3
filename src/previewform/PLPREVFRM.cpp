/*
 * Runs the preview window around a linked TCustomplPrev: it shows the current page as a picture,
 * fits, zooms, scrolls and drags it, turns pages and closes down. Showing the window leads through
 * showEvent to StartView, which sizes the picture with one of the fit handlers and then fills it
 * in DrawMetaImage; page buttons set the page number and draw again. The settings, page number and
 * zoom type live in the component reached through FPrev, which is null until FormCreate or
 * setplPrev links one. Several steps handle pending events midway, so a close can happen inside
 * them; Busy counters hold back a deferred delete and QPointer checks stop work on a window that
 * has gone.
 */
#include "previewform/PLPREVFRM.h"

#include "controls/ShineButtonLook.h"
#include "ui/hints.h"
#include "ui/screencursor.h"
#include "ui/statusbar.h"
#include "ui/workarea.h"
#include "preview/plPrev.h"
#include "previewform/plPrevParts.h"
#include "previewform/plPrevZoom.h"
#include "printer/plSetPrinter.h"
#include "ui_PLPREVFRM.h"
#include "ui/windowfont.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {

// Doubles as a marker: ApplyFormSettings replaces the viewport's colour only while it still equals
// this one.
const QColor clBtnFace(0xF0, 0xF0, 0xF0);
const QColor ShadowColor(116, 116, 116); // 7631988

// Ends a modal run when the watched window is hidden or destroyed.
class ModalWatcher : public QObject {
public:
  // The watcher installs itself, so it must live as long as the run; it does not own the loop.
  ModalWatcher(QWidget *w, QEventLoop *loop) : loop_(loop) { w->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *e) override {
    // Closing a window hides it, so this covers a close as well as a plain hide. Returning false
    // below lets the window handle the event as usual.
    if (e->type() == QEvent::Hide)
      loop_->quit();
    return false;
  }

private:
  QEventLoop *loop_;
};

// Matched to the buttons by position alone: entry i belongs to buttons_[i], so a button added or
// moved in one table must be added or moved in the other.
struct ButtonSpec {
  const char *hint;
  QStyle::StandardPixmap glyph;
};

// Hints and glyphs in tool bar order (the captions and widths are in the stored layout).
const ButtonSpec Specs[] = {
    {"印刷", QStyle::SP_DialogSaveButton},
    {"プリンタと用紙の設定保存", QStyle::SP_FileDialogDetailedView},
    {"先頭頁", QStyle::SP_MediaSkipBackward},
    {"前頁", QStyle::SP_ArrowLeft},
    {"次頁", QStyle::SP_ArrowRight},
    {"最終頁", QStyle::SP_MediaSkipForward},
    {"縮小", QStyle::SP_ArrowDown},
    {"拡大", QStyle::SP_ArrowUp},
    {"全体表示", QStyle::SP_TitleBarNormalButton},
    {"横幅基準表示", QStyle::SP_TitleBarMaxButton},
    {"ヘルプ", QStyle::SP_DialogHelpButton},
    {"バージョン情報", QStyle::SP_MessageBoxInformation},
    {"閉じる", QStyle::SP_DialogCloseButton},
};

} // namespace

// Shows the window and blocks in a local event loop until it is hidden or destroyed. The guard is
// needed because handlers run during the wait may delete the window, after which only the guard
// may be asked about it.
void showWidgetModal(QWidget *w) {
  QPointer<QWidget> guard(w);
  QEventLoop loop;
  ModalWatcher watcher(w, &loop);
  QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
  // A handler run by show() may already have hidden or destroyed the window. Its quit() came
  // before the loop ran and would have no effect, so entering the loop then would wait for an
  // event that is already past.
  if (guard && guard->isVisible())
    loop.exec(QEventLoop::DialogExec);
  if (guard) {
    guard->removeEventFilter(&watcher);
    // The window goes back to non-modal only when hidden, since a change of modality takes effect
    // at the next show. A later plain show then does not block the other windows.
    if (!guard->isVisible())
      guard->setWindowModality(Qt::NonModal);
  }
}

// The order matters at the end: the buttons are connected, and FormCreate comes last because it
// may apply a component's settings, which use the widgets, the button table and the page number
// box made before it.
TplPrevForm::TplPrevForm(QWidget *parent) : QWidget(parent), ui(new Ui::TplPrevForm) {
  ui->setupUi(this);
  setObjectName(QStringLiteral("plPrevForm"));
  CoolBar1 = ui->CoolBar1;
  DisplayPanel = ui->DisplayPanel;
  ScrollBox1 = ui->ScrollBox1;
  StatusBar = ui->StatusBar;
  // This order is the order on the tool bar: ArrangeButtons walks it from left to right, and the
  // hints and glyphs are looked up by the same index.
  buttons_ = {{ui->PrintBtn, boPrintBtn},         {ui->PrinterSetBtn, boPrinterSetBtn},
              {ui->FirstPageBtn, boFirstPageBtn}, {ui->PriorPageBtn, boPriorPageBtn},
              {ui->NextPageBtn, boNextPageBtn},   {ui->LastPageBtn, boLastPageBtn},
              {ui->ZoomDownBtn, boZoomDownBtn},   {ui->ZoomUpBtn, boZoomUpBtn},
              {ui->PageWholeBtn, boPageWholeBtn}, {ui->PageWidthBtn, boPageWidthBtn},
              {ui->HelpBtn, boHelpBtn},           {ui->InfoBtn, boInfoBtn},
              {ui->CloseBtn, boCloseBtn}};
  PrintBtn = ui->PrintBtn;
  PrinterSetBtn = ui->PrinterSetBtn;
  FirstPageBtn = ui->FirstPageBtn;
  PriorPageBtn = ui->PriorPageBtn;
  NextPageBtn = ui->NextPageBtn;
  LastPageBtn = ui->LastPageBtn;
  ZoomDownBtn = ui->ZoomDownBtn;
  ZoomUpBtn = ui->ZoomUpBtn;
  PageWholeBtn = ui->PageWholeBtn;
  PageWidthBtn = ui->PageWidthBtn;
  HelpBtn = ui->HelpBtn;
  InfoBtn = ui->InfoBtn;
  CloseBtn = ui->CloseBtn;

  const QFont font = windowFont();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    QToolButton *b = buttons_[i].button;
    b->setFont(font);
    b->setIcon(style()->standardIcon(Specs[i].glyph));
    DecorateButton(b, blGlyphTop, 2); // glyph above the caption, 2 pixels apart
    setHint(b, QString::fromUtf8(Specs[i].hint));
  }

  // Behind the picture the shadow, in front of it the frame.
  QWidget *content = ScrollBox1->content();
  // Sibling widgets stack in the order they are created, so shadow, picture and frame must be made
  // in this sequence.
  Shape2 = new TPrevShape(TPrevShape::Fill, content);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setBrushColor(ShadowColor);
  Shape2->hide();
  Image1 = new TPrevImage(content);
  Image1->setObjectName(QStringLiteral("Image1"));
  Shape1 = new TPrevShape(TPrevShape::Frame, content);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->hide();
  ScrollBox1->setScrollBarsVisible(true, true);
  QPalette pal = ScrollBox1->viewport()->palette();
  pal.setColor(QPalette::Window, clBtnFace);
  ScrollBox1->viewport()->setPalette(pal);
  ScrollBox1->viewport()->setAutoFillBackground(true);
  ScrollBox1->OnMouseWheel = [this](int delta) { return ScrollBox1MouseWheel(delta); };
  ScrollBox1->OnZoomWheel = [this](int delta) { return ScrollBox1ZoomWheel(delta); };
  // The work area is the frame's: a window filling it keeps its title bar on the screen.
  workarea::keepOnWorkArea(this, [this] {
    // FPrev is tested at the time of the call, because the window exists before a component is
    // linked.
    return FPrev && FPrev->FFormWindowState == fwWorkArea ? workarea::Fit::Fill
                                                         : workarea::Fit::OnScreen;
  });

  PageNumberEdit = new QSpinBox(CoolBar1);
  PageNumberEdit->setObjectName(QStringLiteral("PageNumberEdit"));
  PageNumberEdit->setFont(font);
  // Set before the connection below: a spin box starts at 0, so this range moves its value to 1
  // and emits valueChanged, which would otherwise call GoToPage during construction.
  PageNumberEdit->setRange(1, 1);
  PageNumberEdit->setSuffix(QStringLiteral(" 頁"));
  PageNumberEdit->setKeyboardTracking(false); // the page changes on Enter, not per digit
  PageNumberEdit->setAlignment(Qt::AlignRight);
  PageNumberEdit->setEnabled(false);
  setHint(PageNumberEdit, QStringLiteral("頁番号を入力して Enter で移動します。"));
  connect(PageNumberEdit, &QSpinBox::valueChanged, this, [this](int page) { GoToPage(page); });
  Image1->OnMouseDown = [this](Qt::MouseButton b, QPoint p) { Image1MouseDown(b, p); };
  Image1->OnMouseMove = [this](QPoint p) {
    if (ImageDragFlag)
      Image1DragOver(p);
  };
  // Only the left button ends a drag; releasing the right one after opening the menu leaves the
  // picture alone.
  Image1->OnMouseUp = [this](Qt::MouseButton b, QPoint p) {
    if (b == Qt::LeftButton)
      Image1DragDrop(p);
  };

  StatusBar->addPanel(300);
  StatusBar->addPanel(50);
  StatusBar->addPanel(150); // the page and the zoom
  // The scroll area has the focus and would take the paging keys for scrolling alone.
  ScrollBox1->installEventFilter(this);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  ActionPageCopy = PopupMenu1->addAction(QStringLiteral("現在の頁をコピー"));
  ActionDispCopy = PopupMenu1->addAction(QStringLiteral("画面をコピー"));
  ActionHardCopy = PopupMenu1->addAction(QStringLiteral("画面ハードコピー"));
  // Has no action connected, so choosing it merely closes the menu.
  ActionCancel = PopupMenu1->addAction(QStringLiteral("キャンセル"));
  connect(ActionPageCopy, &QAction::triggered, this, [this] { ActionPageCopyExecute(); });
  connect(ActionDispCopy, &QAction::triggered, this, [this] { ActionDispCopyExecute(); });
  connect(ActionHardCopy, &QAction::triggered, this, [this] { ActionHardCopyExecute(); });

  // Until the component's settings are applied the window has the system menu only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumSize(350, 350);
  ScrollBox1->setFocus();
  wireButtons();
  FormCreate();
}

// Busy sections nest, for example a resize that runs a fit handler. Only when the outermost one
// ends is a held-back delete asked for again, and deleteLater leaves the window alive until
// control is back in the event loop.
TplPrevForm::Busy::~Busy() {
  if (--f->busy_ == 0 && f->freePending_) {
    f->freePending_ = false;
    f->deleteLater();
  }
}

// Swallows a deferred delete while a busy section is on the stack, because that section still uses
// the members once its nested event handling returns. The request is kept in freePending_ for the
// last Busy to repeat.
bool TplPrevForm::event(QEvent *event) {
  if (event->type() == QEvent::DeferredDelete && busy_ > 0) {
    freePending_ = true;
    return true;
  }
  return QWidget::event(event);
}

// The destroy handler runs first, while the child widgets still exist. Deleting ui frees only the
// holder of pointers; the widgets themselves are children of the window and go with it.
TplPrevForm::~TplPrevForm() {
  FormDestroy();
  delete ui;
}

void TplPrevForm::wireButtons() {
  connect(PrintBtn, &QToolButton::clicked, this, [this] { PrintBtnClick(); });
  connect(PrinterSetBtn, &QToolButton::clicked, this,
          [this] { PrinterSetBtnClick(PrinterSetBtn); });
  connect(FirstPageBtn, &QToolButton::clicked, this, [this] { FirstPageBtnClick(); });
  connect(PriorPageBtn, &QToolButton::clicked, this, [this] { PriorPageBtnClick(); });
  connect(NextPageBtn, &QToolButton::clicked, this, [this] { NextPageBtnClick(); });
  connect(LastPageBtn, &QToolButton::clicked, this, [this] { LastPageBtnClick(); });
  connect(ZoomDownBtn, &QToolButton::clicked, this, [this] { ZoomDownBtnClick(); });
  connect(ZoomUpBtn, &QToolButton::clicked, this, [this] { ZoomUpBtnClick(); });
  connect(PageWholeBtn, &QToolButton::clicked, this, [this] { PageWholeBtnClick(); });
  connect(PageWidthBtn, &QToolButton::clicked, this, [this] { PageWidthBtnClick(); });
  connect(CloseBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });
}

// Starts with Close as the only enabled button; the paging, zoom and print buttons come on in
// DrawMetaImage once there is a page.
void TplPrevForm::FormCreate() {
  for (const ButtonSlot &s : buttons_)
    SetButtonEnabled(s.button, false);
  SetButtonEnabled(CloseBtn, true);
  Image1->hide();
  FPrev = nullptr;
  fgView = false;
  // A window designed with its own preview component links it at once.
  TCustomplPrev *own = nullptr;
  // The cast is assigned on each pass, so own ends as the first matching child, or null when the
  // last child does not match either.
  for (QObject *child : children())
    if ((own = dynamic_cast<TCustomplPrev *>(child)))
      break;
  if (own) {
    FPrev = own;
    FPrev->FFormName = objectName();
    FPrev->FForm = this;
    FPrev->PrepareView();
    ApplyFormSettings();
  }
}

void TplPrevForm::FormDestroy() {
  if (FPrev && FPrev->OnFormDestroy)
    FPrev->OnFormDestroy(this);
}

// A null Value is ignored and the present link stays. Settings are not applied to a visible
// window, because setWindowFlags hides a window whose flags it changes.
void TplPrevForm::setplPrev(TCustomplPrev *Value) {
  if (!Value)
    return;
  FPrev = Value;
  FPrev->FForm = this;
  if (!isVisible())
    ApplyFormSettings();
}

// Gives the whole screen, not the work area, as the limit for zooming up. A valid screenOverride_
// takes precedence, and 800 x 600 stands in when there is no screen.
QSize TplPrevForm::screenSize() const {
  if (screenOverride_.isValid())
    return screenOverride_;
  const QScreen *s = QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize(800, 600);
}

void TplPrevForm::ApplyFormSettings() {
  if (!FPrev)
    return;
  // Keeps moveEvent from undoing the moves made here while the window may not be moved by the
  // user.
  placing_ = true;
  const QScreen *screen = QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  if (FPrev->Title().isEmpty())
    FPrev->setTitle(QStringLiteral("印刷プレビュー"));
  setWindowTitle(FPrev->Title());

  const unsigned icons = FPrev->FFormBorderIcons;
  TFormBorderStyle style = FPrev->FFormBorderStyle;
  // A full-screen window is treated as single-bordered, which also makes it fall under the fixed
  // size at the end of this method.
  if (FPrev->FFormWindowState == fwFullScreen)
    style = bsSingle;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // Replaces the flags rather than adding to them, so the title bar hint is gone for a borderless
  // window.
  if (style == bsNone)
    flags = Qt::Window | Qt::FramelessWindowHint;
  if (style == bsToolWindow || style == bsSizeToolWin)
    flags |= Qt::Tool;
  if (icons & biSystemMenu)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (icons & biMinimize)
    flags |= Qt::WindowMinimizeButtonHint;
  if (icons & biMaximize)
    flags |= Qt::WindowMaximizeButtonHint;
  if (icons & biHelp)
    flags |= Qt::WindowContextHelpButtonHint;
  setWindowFlags(flags);

  StatusBar->setVisible(FPrev->FFormStatusBar);
  CoolBar1->setVisible(FPrev->FFormIconBar);
  setWindowIcon(FPrev->FFormIcon);
  // Lifts a fixed size left by an earlier call, which would otherwise hold the resize below.
  // Smaller stored sizes come out as 350.
  setMinimumSize(350, 350);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(FPrev->FFormWidth, FPrev->FFormHeight);
  move(FPrev->FFormLeft, FPrev->FFormTop);

  QPalette pal = ScrollBox1->viewport()->palette();
  // A background that has been changed from the default by other means is kept.
  if (pal.color(QPalette::Window) == clBtnFace) {
    pal.setColor(QPalette::Window, FPrev->FFormColor);
    ScrollBox1->viewport()->setPalette(pal);
  }

  switch (FPrev->FFormWindowState) {
  case fwWorkArea:
    setGeometry(work);
    break;
  case fwFullScreen:
    setGeometry(screen ? screen->geometry() : work);
    break;
  case fwMinimized:
    setWindowState(Qt::WindowMinimized);
    break;
  case fwMaximized:
    setWindowState(Qt::WindowMaximized);
    break;
  case fwNormal:
    if (FPrev->FFormPosition == poScreenCenter) {
      const QRect all = screen ? screen->geometry() : work;
      // Centres the client area: on a 1920 x 1080 screen at the origin the centre is (959, 539),
      // that of an 800 x 600 window (399, 299), so it moves to (560, 240).
      move(all.center() - rect().center());
    } else if (FPrev->FFormPosition != poDesigned) {
      // The platform places the window, as it chooses a default position.
      setAttribute(Qt::WA_Moved, false);
    }
    break;
  }
  // A window that may not be resized keeps the size it has now.
  const bool sizeable = style == bsSizeable || style == bsSizeToolWin || style == bsNone;
  // bsNone counts as sizeable, so a borderless window is fixed only when FFormCanResize is false.
  // This has to follow the placing above, as it freezes whatever size that produced.
  if (!FPrev->FFormCanResize || !sizeable)
    setFixedSize(size());
  ArrangeButtons();
  placing_ = false;
}

// Packs the chosen buttons to the left without gaps for the hidden ones. FPrev must be linked,
// which ApplyFormSettings has checked.
void TplPrevForm::ArrangeButtons() {
  int x = 2; // PrintBtn's stored left edge
  for (const ButtonSlot &s : buttons_) {
    bool on = (FPrev->BtnOptions() & btn(TplPrevBtnOption(s.option))) != 0;
    if (s.button == PrinterSetBtn)
      on = on && FPrev->DrawType() != dtCont;
    s.button->setHidden(!on);
    if (!on)
      continue;
    s.button->move(x, s.button->y());
    // One pixel separates neighbours: a button 40 wide at 2 puts the next at 43.
    x += s.button->width() + 1;
  }
  const QToolButton *first = buttons_.front().button;
  // The box follows the last shown button and is centred on the height of the first, whose
  // position counts even when it is hidden: a 40-pixel button gives an offset of (40 - 24) / 2 =
  // 8.
  PageNumberEdit->setGeometry(x + 8, first->y() + (first->height() - 24) / 2, 72, 24);
}

void TplPrevForm::SetButtonEnabled(QToolButton *button, bool on) {
  button->setEnabled(on);
}

void TplPrevForm::Show() {
  QWidget *host = FPrev ? qobject_cast<QWidget *>(FPrev->FFormParent.data()) : nullptr;
  // Done once only: after the first embedding the window has a parent. Reparenting hides a widget,
  // so the show has to come afterwards.
  if (host && !parentWidget()) {
    // Embedded in the component's parent control, filling it.
    setParent(host, Qt::Widget);
    setGeometry(host->rect());
  }
  QWidget::show();
  raise();
  activateWindow();
}

int TplPrevForm::ShowModal() {
  // Cleared first, so that the result of an earlier run is not returned when nothing sets one this
  // time.
  ModalResult = 0;
  showWidgetModal(this);
  return ModalResult;
}

void TplPrevForm::showEvent(QShowEvent *event) {
  Busy busy(this);
  QWidget::showEvent(event);
  // A spontaneous event comes from the window system, as when a minimized window is restored; the
  // view is already running then and must not start over.
  if (event->spontaneous())
    return;
  ImageDragFlag = false;
  if (!FPrev) {
    fgView = true;
    return;
  }
  if (FPrev->OnFormShow)
    FPrev->OnFormShow(this);
  // Taken after OnFormShow, so a position set by the handler is the one the window is held to.
  anchoredPos_ = pos();
  anchored_ = true;
  // The handler may have hidden or closed the window, in which case no view is started.
  if (isVisible())
    StartView();
}

// Without the anchor a hidden window can be moved freely; the next show takes a new one.
void TplPrevForm::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  anchored_ = false;
}

// Moving back raises another move event, but pos() then equals anchoredPos_, so the correction
// does not repeat.
void TplPrevForm::moveEvent(QMoveEvent *event) {
  QWidget::moveEvent(event);
  // A window that may not be moved goes back to where it was shown.
  if (FPrev && !FPrev->FFormCanMove && anchored_ && !placing_ && isVisible() &&
      pos() != anchoredPos_)
    move(anchoredPos_);
}

// Sizes the picture before drawing it, by calling the same handlers as the two fit buttons. With
// dtNone there is nothing to draw and only the window is repainted.
void TplPrevForm::StartView() {
  fgView = true;
  setWindowTitle(FPrev->Title());
  if (FPrev->DrawType() != dtNone) {
    // Stays set through the first fit, the first drawing and the events handled after them.
    fgStart = true;
    ScrollBox1->setAutoScroll(true);
    ScrollBox1->setScrollMargin(10);
    Image1->setVisible(FPrev->ImageVisible());
    if (FPrev->ZoomType() == ztPageWidth)
      PageWidthBtnClick();
    else
      PageWholeBtnClick();
    DrawMetaImage();
    QPointer<TplPrevForm> self(this);
    QCoreApplication::processEvents();
    if (!self)
      return;
    fgStart = false;
  }
  repaint();
}

void TplPrevForm::setPageImageVisible(bool visible, bool shade) {
  if (visible) {
    Image1->show();
    Shape1->show();
    if (shade)
      Shape2->show();
  } else {
    Image1->hide();
    Shape1->hide();
    Shape2->hide();
  }
}

// Shows the current page and brings buttons and status bar into line with it. Events are handled
// twice on the way, so the window and the link are tested again after each round. A picture hidden
// on purpose ends the call at once.
void TplPrevForm::DrawMetaImage() {
  Busy busy(this);
  if (!FPrev || Image1->isHidden())
    return;
  QPointer<TplPrevForm> self(this);
  QCoreApplication::processEvents();
  // A close handled meanwhile has emptied the window and reset the view: nothing to draw.
  if (!self || !FPrev || !isVisible())
    return;
  // The page number is read only now, so a page change made by the events just handled is the one
  // drawn.
  Image1->setPicture(FPrev->GetMetaImage(FPrev->PageNumber()));
  Shape1->show();
  Shape2->setVisible(FPrev->ImageShade());
  PlaceImageFrame();
  if (FPrev->OnAfterView)
    FPrev->OnAfterView(this, FPrev->PageNumber());
  QCoreApplication::processEvents();
  if (!self || !FPrev)
    return;
  const int page = FPrev->PageNumber(), count = FPrev->PageCount();
  for (QToolButton *b :
       {PrintBtn, PrinterSetBtn, PageWholeBtn, PageWidthBtn, ZoomDownBtn, ZoomUpBtn})
    SetButtonEnabled(b, page > 0);
  // On page 1 of 3 only next and last are enabled, on page 3 only first and prior, and with a
  // single page none of the four. This also restores the buttons the page handlers switched off.
  SetButtonEnabled(FirstPageBtn, page > 1);
  SetButtonEnabled(PriorPageBtn, page > 1);
  SetButtonEnabled(NextPageBtn, page < count);
  SetButtonEnabled(LastPageBtn, page < count);
  const QString paper = FPrev->NoPrinter() ? FPrev->FPaperName : FPrev->plSetPrinter()->PaperName();
  StatusBar->setPanelText(0, QStringLiteral("  ") + paper);
  // An empty text leaves the panel with what it showed before.
  if (!FPrev->FStatusBarText.isEmpty())
    StatusBar->setPanelText(1, FPrev->FStatusBarText);
  ShowPagePosition();
}

// Derives shadow and frame from where the picture really is, so it must run after each change of
// its bounds. OnResize is therefore also called when a page is drawn, not just when the size
// changes.
void TplPrevForm::PlaceImageFrame() {
  if (Image1->isHidden())
    return;
  const QRect b = Image1->geometry();
  // A picture 100 wide at 10 covers 10 to 109 and its shadow 12 to 113, so 4 pixels show at the
  // right, and likewise at the bottom.
  Shape2->setGeometry(b.left() + 2, b.top() + 2, b.width() + 2, b.height() + 2);
  Shape1->setPenColor(Qt::black);
  Shape1->setGeometry(b.left() - 1, b.top() - 1, b.width() + 1, b.height() + 1);
  ScrollBox1->updateRange();
  ShowPagePosition();
  if (FPrev && FPrev->OnResize)
    FPrev->OnResize(this, FPrev->PageNumber());
}

// Records the bounds as it applies them, because the zoom steps compute the next size from the Img
// fields.
void TplPrevForm::setImageBounds(const QRect &bounds) {
  ImgLeft = bounds.left();
  ImgTop = bounds.top();
  ImgWidth = bounds.width();
  ImgHeight = bounds.height();
  ScrollBox1->setChildBounds(Image1, bounds);
}

// Returns false when the window was destroyed while events were handled; the caller must then
// return without touching a member. FPrev may also have changed, so the fit handlers test it
// again.
bool TplPrevForm::showPlacedImage() {
  PlaceImageFrame();
  // Pending messages may close and free the window meanwhile.
  QPointer<TplPrevForm> self(this);
  QCoreApplication::processEvents();
  return bool(self);
}

void TplPrevForm::enableZoomAfterFit() {
  if (FPrev->ImageVisible()) {
    SetButtonEnabled(ZoomDownBtn, true);
    SetButtonEnabled(ZoomUpBtn, true);
  }
}

void TplPrevForm::PageWholeBtnClick() {
  Busy busy(this);
  if (!FPrev)
    return;
  // Recorded so that FormResize repeats this fit whenever the window changes size.
  FPrev->setZoomType(ztWholePage);
  // The whole page needs no scrolling, so the bars go and the fit uses the full size of the scroll
  // box.
  ScrollBox1->setScrollBarsVisible(false, false);
  setImageBounds(prevzoom::wholePageFit(ScrollBox1->size(), FPrev->ViewPaperRatio()));
  if (showPlacedImage() && FPrev)
    enableZoomAfterFit();
}

void TplPrevForm::PageWidthBtnClick() {
  Busy busy(this);
  if (!FPrev)
    return;
  FPrev->setZoomType(ztPageWidth);
  ScrollBox1->setScrollBarsVisible(true, true);
  // Back to the origin first, so that the new bounds are not set against an old scroll position.
  ScrollBox1->horizontalScrollBar()->setValue(0);
  ScrollBox1->verticalScrollBar()->setValue(0);
  const double R = FPrev->ViewPaperRatio();
  for (int pass = 0; pass < 2; ++pass) {
    setImageBounds(prevzoom::pageWidthFit(ScrollBox1->viewport()->width(), R));
    // The scroll area shows or hides its bars on a posted call: let it, so that the second
    // pass sees the client width the tall picture has left.
    QCoreApplication::sendPostedEvents(ScrollBox1, QEvent::MetaCall);
  }
  if (showPlacedImage() && FPrev)
    enableZoomAfterFit();
}

void TplPrevForm::ZoomDownBtnClick() {
  Busy busy(this);
  if (!FPrev)
    return;
  // Marks a free zoom, which FormResize leaves at its size.
  FPrev->setZoomType(ztOther);
  ScrollBox1->setScrollBarsVisible(true, true);
  // The limit shows only on the click that can go no further: that click changes nothing but the
  // buttons.
  if (prevzoom::canZoomDown(Image1->width())) {
    ImgWidth = prevzoom::zoomDownWidth(ImgWidth);
    // The height is worked out from the new width and the paper ratio instead of being scaled
    // itself, so repeated steps keep the paper's proportions.
    ImgHeight = prevzoom::heightFor(ImgWidth, FPrev->ViewPaperRatio());
    setImageBounds(QRect(ImgLeft, ImgTop, ImgWidth, ImgHeight));
    if (!showPlacedImage())
      return;
    SetButtonEnabled(ZoomDownBtn, true);
    SetButtonEnabled(ZoomUpBtn, true);
  } else {
    SetButtonEnabled(ZoomDownBtn, false);
    SetButtonEnabled(ZoomUpBtn, true);
  }
}

void TplPrevForm::ZoomUpBtnClick() {
  Busy busy(this);
  if (!FPrev)
    return;
  FPrev->setZoomType(ztOther);
  ScrollBox1->setScrollBarsVisible(true, true);
  if (prevzoom::canZoomUp(Image1->size(), screenSize())) {
    // Reads the picture's present place, which dragging may have changed without updating the Img
    // fields, so that it grows from where it is.
    const QRect now = ScrollBox1->childBounds(Image1);
    ImgLeft = now.left();
    ImgTop = now.top();
    ImgWidth = prevzoom::zoomUpWidth(ImgWidth);
    ImgHeight = prevzoom::heightFor(ImgWidth, FPrev->ViewPaperRatio());
    setImageBounds(QRect(ImgLeft, ImgTop, ImgWidth, ImgHeight));
    if (!showPlacedImage())
      return;
  } else {
    SetButtonEnabled(ZoomUpBtn, false);
  }
  SetButtonEnabled(ZoomDownBtn, true);
}

void TplPrevForm::resizeEvent(QResizeEvent *event) {
  Busy busy(this);
  QWidget::resizeEvent(event);
  FormResize();
}

// Ignores the resizes that come before the view has started, when there is no picture to fit.
void TplPrevForm::FormResize() {
  if (!FPrev || !fgView)
    return;
  if (FPrev->ZoomType() == ztWholePage)
    PageWholeBtnClick();
  else if (FPrev->ZoomType() == ztPageWidth)
    PageWidthBtnClick();
}

bool TplPrevForm::ScrollBox1MouseWheel(int WheelDelta) {
  QScrollBar *bar = ScrollBox1->verticalScrollBar();
  // The scroll bar holds the value within its range, so turning the wheel past an end stops there.
  bar->setValue(prevzoom::wheelScrollPosition(bar->value(), WheelDelta));
  return true;
}

void TplPrevForm::Image1MouseDown(Qt::MouseButton button, QPoint p) {
  // The press point is in the picture's own coordinates, as the mapping for the menu shows, and is
  // what a drag measures from.
  MouseDownX = p.x();
  MouseDownY = p.y();
  if (button == Qt::RightButton) {
    const bool printer = FPrev && !FPrev->NoPrinter();
    ActionDispCopy->setEnabled(printer);
    ActionHardCopy->setEnabled(printer);
    // popup() returns at once; the chosen action arrives later through its signal.
    PopupMenu1->popup(Image1->mapToGlobal(p));
    return;
  }
  if (button != Qt::LeftButton || !FPrev)
    return;
  if (FPrev->ImageDrag() && FPrev->ImageVisible()) {
    ScrollBox1->setScrollBarsVisible(true, true);
    ScrollBox1->setAutoScroll(true);
    ImageDragFlag = true;
  }
}

// The three move by the same amount, so shadow and frame keep their offsets without being placed
// anew.
void TplPrevForm::moveImageBy(QPoint d) {
  ScrollBox1->moveChildBy(Image1, d);
  ScrollBox1->moveChildBy(Shape1, d);
  ScrollBox1->moveChildBy(Shape2, d);
  ScrollBox1->updateRange();
  ScrollBox1->viewport()->update();
}

// The press point is not updated, because p is relative to a picture that moves along: pressed at
// 50 and now at 53, it moves by 3, after which the resting pointer reads 50 again and gives 0.
void TplPrevForm::Image1DragOver(QPoint p) {
  if (!ImageDragFlag)
    return;
  moveImageBy(QPoint(p.x() - MouseDownX, p.y() - MouseDownY));
}

void TplPrevForm::Image1DragDrop(QPoint p) {
  if (!ImageDragFlag)
    return;
  moveImageBy(QPoint(p.x() - MouseDownX, p.y() - MouseDownY));
  ImageDragFlag = false;
}

void TplPrevForm::FirstPageBtnClick() {
  if (!FPrev || FPrev->PageNumber() == 1)
    return;
  // Switched off before drawing, because DrawMetaImage handles pending events and a second click
  // would start another page change inside this one.
  SetButtonEnabled(FirstPageBtn, false);
  SetButtonEnabled(PriorPageBtn, false);
  FPrev->setPageNumber(1);
  DrawMetaImage();
}

void TplPrevForm::PriorPageBtnClick() {
  if (!FPrev || FPrev->PageNumber() == 1)
    return;
  SetButtonEnabled(PriorPageBtn, false);
  FPrev->setPageNumber(FPrev->PageNumber() - 1);
  DrawMetaImage();
}

void TplPrevForm::NextPageBtnClick() {
  // Also does nothing when number and count are both 0.
  if (!FPrev || FPrev->PageNumber() == FPrev->PageCount())
    return;
  SetButtonEnabled(NextPageBtn, false);
  FPrev->setPageNumber(FPrev->PageNumber() + 1);
  DrawMetaImage();
}

void TplPrevForm::LastPageBtnClick() {
  if (!FPrev || FPrev->PageNumber() == FPrev->PageCount())
    return;
  SetButtonEnabled(LastPageBtn, false);
  SetButtonEnabled(NextPageBtn, false);
  FPrev->setPageNumber(FPrev->PageCount());
  DrawMetaImage();
}

void TplPrevForm::CloseBtnClick() {
  close();
}

// Asks first, then lets FormClose change the action from the default of hiding. An ignored event
// keeps the window open; with caFree the delete is deferred, as this handler is still running on
// the object.
void TplPrevForm::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  TCloseAction action = caHide;
  FormClose(action);
  switch (action) {
  case caNone:
    event->ignore();
    break;
  case caMinimize:
    event->ignore();
    showMinimized();
    break;
  case caFree:
    event->accept();
    deleteLater();
    break;
  case caHide:
    event->accept();
    break;
  }
}

// A handler may refuse by clearing CanClose. The view size is reset only once the close is agreed,
// so a refused close leaves the view as it was.
bool TplPrevForm::FormCloseQuery() {
  if (!FPrev)
    return true;
  bool CanClose = true;
  if (FPrev->OnFormCloseQuery)
    FPrev->OnFormCloseQuery(this, CanClose);
  if (CanClose) {
    FPrev->setViewWidth(0);
    FPrev->setViewHeight(0);
  }
  return CanClose;
}

void TplPrevForm::FormClose(TCloseAction &Action) {
  if (!FPrev)
    return;
  // The handler runs while the picture is still in place; the view is emptied only after it.
  if (FPrev->OnFormClose)
    FPrev->OnFormClose(this, Action);
  Shape1->hide();
  Shape2->hide();
  Image1->setPicture(nullptr);
  FPrev->FIsPrevFormShow = false;
  if (FPrev->FAutoCreateForm) {
    // A window the component made for itself goes once closed; the next show makes a new one.
    FPrev->FForm = nullptr;
    FPrev->FFormName.clear();
    // Overrides whatever the handler chose. The component's pointer to this window is cleared
    // above, before closeEvent schedules the delete.
    Action = caFree;
  }
}
