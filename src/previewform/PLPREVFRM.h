#pragma once
// The preview window: shows one page of a preview component at a time, stretched to its zoom
// inside a scrolling area with a frame and a shadow, pages through the pages, zooms, copies
// and prints. The component creates the window, links itself through setplPrev and shows it;
// the window never records pages itself, it asks the component for its current page.
#include "preview/plPrev.h"
#include "preview/plPrevWindow.h"
#include "previewform/plPrintDialog.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class QSpinBox;
class QToolButton;
class PanelStatusBar;
class TPrevImage;
class TPrevScrollBox;
class TPrevShape;

namespace Ui {
class TplPrevForm;
}

// Runs `w` modally: shown application-modal, and the call returns once it is hidden or gone.
void showWidgetModal(QWidget *w);

class TplPrevForm : public QWidget, public TplPrevWindow {
  Q_OBJECT
  Q_INTERFACES(TplPrevWindow)
public:
  explicit TplPrevForm(QWidget *parent = nullptr);
  ~TplPrevForm() override;

  TCustomplPrev *plPrev() const { return FPrev; }
  // Links the component (ignored for null) and, while the window is hidden, applies its window
  // settings.
  void setplPrev(TCustomplPrev *Value) override;

  void Show() override;
  // Shows the window modally and returns its modal result (0 unless a handler set one).
  int ShowModal() override;
  int ModalResult = 0;
  // Shows the component's current page, re-enables the buttons by page and writes the status.
  void DrawMetaImage() override;
  // Image1 and its frame Shape1, with its shadow Shape2 when `shade`, shown; or all hidden.
  void setPageImageVisible(bool visible, bool shade) override;

  // Handlers, callable as the buttons and menu items call them.
  void PrintBtnClick() override;
  void PrinterSetBtnClick(QObject *Sender);
  void FirstPageBtnClick();
  void PriorPageBtnClick();
  void NextPageBtnClick();
  void LastPageBtnClick();
  void ZoomDownBtnClick();
  void ZoomUpBtnClick();
  void PageWholeBtnClick();
  void PageWidthBtnClick();
  void CloseBtnClick() override;
  void ActionPageCopyExecute();
  void ActionDispCopyExecute();
  void ActionHardCopyExecute();
  // Wheel turn over the scroll area: always handled.
  bool ScrollBox1MouseWheel(int WheelDelta);
  // Wheel turn with Ctrl held: zooms a step per notch, as far as the zoom buttons allow.
  bool ScrollBox1ZoomWheel(int WheelDelta);
  // Zooms up (steps > 0) or down that many steps, each as its button does while it is usable.
  void ZoomStep(int steps);
  // Shows page `page`, held to the pages there are (the page box's typed number).
  void GoToPage(int page);
  // The keys of the window: Page Up and Page Down scroll the page and then turn it, Home and
  // End go to the first and last page, + and - (also with Ctrl) zoom, Escape closes; each only
  // as far as the
  // button that does the same is shown and enabled. True when the key was taken.
  bool PreviewKeyDown(int Key, Qt::KeyboardModifiers Shift);

  // Status panel 2: "n / m 頁" and the zoom in percent, 100 % being the page at the designer's
  // card scale of 96 pixels per inch. Empty while no page is shown.
  void ShowPagePosition();
  int ZoomPercent() const;
  static constexpr int PagePanel = 2;

  // Controls, reachable by name as on the stored layout.
  QWidget *CoolBar1 = nullptr;
  QWidget *DisplayPanel = nullptr;
  TPrevScrollBox *ScrollBox1 = nullptr;
  TPrevShape *Shape2 = nullptr;
  TPrevImage *Image1 = nullptr;
  TPrevShape *Shape1 = nullptr;
  PanelStatusBar *StatusBar = nullptr;
  // The number of the page shown, typeable: Enter goes to the page typed. It sits after the
  // tool bar's buttons, so theirs stay where they are.
  QSpinBox *PageNumberEdit = nullptr;
  QToolButton *PrintBtn = nullptr, *PrinterSetBtn = nullptr, *FirstPageBtn = nullptr,
              *PriorPageBtn = nullptr, *NextPageBtn = nullptr, *LastPageBtn = nullptr,
              *ZoomDownBtn = nullptr, *ZoomUpBtn = nullptr, *PageWholeBtn = nullptr,
              *PageWidthBtn = nullptr, *HelpBtn = nullptr, *InfoBtn = nullptr, *CloseBtn = nullptr;
  TPrintDialog PrintDialog1;
  QMenu *PopupMenu1 = nullptr;
  QAction *ActionPageCopy = nullptr, *ActionDispCopy = nullptr, *ActionHardCopy = nullptr,
          *ActionCancel = nullptr;

  // The window's state.
  QPointer<TCustomplPrev> FPrev;
  bool fgView = false;
  bool fgStart = false;
  int ImgTop = 0, ImgLeft = 0, ImgWidth = 0, ImgHeight = 0;
  int MouseDownX = 0, MouseDownY = 0;
  bool ImageDragFlag = false;
  int wheelZoomRest_ = 0; // the part of a wheel notch turned with Ctrl, not yet a zoom step

  // The buttons in tool bar order, with the option that shows each.
  struct ButtonSlot {
    QToolButton *button;
    int option;
  };
  const std::vector<ButtonSlot> &buttons() const { return buttons_; }

  // Screen size the zoom-up limit is taken from (the primary screen unless set).
  QSize screenSize() const;
  void setScreenSizeForTest(QSize s) { screenOverride_ = s; }

  // The image of the window as the screen copy takes it.
  QImage windowImage();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FormCreate();
  void FormResize();
  bool FormCloseQuery();
  void FormClose(TCloseAction &Action);
  void FormDestroy();
  void ApplyFormSettings();
  void ArrangeButtons();
  void SetButtonEnabled(QToolButton *button, bool on);
  void StartView();
  void PlaceImageFrame();
  // Places the page picture (and keeps ImgLeft..ImgHeight in step).
  void setImageBounds(const QRect &bounds);
  // Frames the placed picture and lets pending messages run; false when they closed the window.
  bool showPlacedImage();
  // After a fit both zoom directions are open again while the page is shown.
  void enableZoomAfterFit();
  void Image1MouseDown(Qt::MouseButton button, QPoint p);
  void Image1DragOver(QPoint p);
  void Image1DragDrop(QPoint p);
  void moveImageBy(QPoint d);
  void wireButtons();

  // Keeps the window alive while its own code runs: a free requested meanwhile (a close from
  // an event handled while pending messages run) waits until the outermost of them returns.
  struct Busy {
    TplPrevForm *f;
    explicit Busy(TplPrevForm *form) : f(form) { ++f->busy_; }
    ~Busy();
  };
  friend struct Busy;
  int busy_ = 0;
  bool freePending_ = false;

  Ui::TplPrevForm *ui;
  std::vector<ButtonSlot> buttons_;
  QSize screenOverride_;
  QPoint anchoredPos_;
  bool placing_ = false;
  bool anchored_ = false;
  bool destroyed_ = false;
  std::function<void()> quitModal_;
};
