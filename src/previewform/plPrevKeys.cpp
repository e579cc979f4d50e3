// The preview window's keys and its page and zoom indicator.
#include "previewform/PLPREVFRM.h"

#include "ui/statusbar.h"
#include "previewform/plPrevParts.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The keys do what a button does only where the button may be used: shown by the component's
// options and enabled (the page buttons are disabled while a page is being drawn, so a held
// key cannot turn two pages at once).
bool usable(const QToolButton *b) {
  return !b->isHidden() && b->isEnabled();
}

// Pixels per inch at which a page shows at 100 %: the scale of the designer's card.
constexpr double FullScaleDpi = 96.0;

} // namespace

int TplPrevForm::ZoomPercent() const {
  if (!FPrev || FPrev->PaperWidth() <= 0)
    return 0;
  const double fullWidth = FPrev->PaperWidth() / 254.0 * FullScaleDpi; // tenth-mm to pixels
  return int(std::lround(Image1->width() * 100.0 / fullWidth));
}

void TplPrevForm::ShowPagePosition() {
  if (!FPrev || Image1->isHidden() || FPrev->PageNumber() <= 0) {
    StatusBar->setPanelText(PagePanel, QString());
    PageNumberEdit->setEnabled(false);
    return;
  }
  {
    const QSignalBlocker quiet(PageNumberEdit);
    PageNumberEdit->setRange(1, std::max(1, FPrev->PageCount()));
    PageNumberEdit->setValue(FPrev->PageNumber());
    PageNumberEdit->setEnabled(FPrev->PageCount() > 1);
  }
  StatusBar->setPanelText(PagePanel, QStringLiteral("  %1 / %2 頁　%3%")
                                         .arg(FPrev->PageNumber())
                                         .arg(FPrev->PageCount())
                                         .arg(ZoomPercent()));
}

bool TplPrevForm::PreviewKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (!FPrev)
    return false;
  // Ctrl with plus or minus zooms as every document viewer does; plus is also taken from the
  // unshifted key it shares ("=" on US keyboards, ";" on Japanese ones).
  if ((Shift & Qt::ControlModifier) && !(Shift & Qt::AltModifier)) {
    if (Key == Qt::Key_Plus || Key == Qt::Key_Equal || Key == Qt::Key_Semicolon)
      return ZoomStep(1), true;
    if (Key == Qt::Key_Minus)
      return ZoomStep(-1), true;
  }
  // Other Alt and Ctrl combinations stay the platform's (menus, mnemonics, shortcuts).
  if (Shift & (Qt::AltModifier | Qt::ControlModifier))
    return false;
  QScrollBar *bar = ScrollBox1->verticalScrollBar();
  const bool scrolls = bar->isVisible() && bar->maximum() > bar->minimum();
  switch (Key) {
  case Qt::Key_PageDown:
    // Down the page first when it is taller than the view, then on to the next one, from its top.
    if (scrolls && bar->value() < bar->maximum()) {
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (usable(NextPageBtn)) {
      NextPageBtnClick();
      bar->setValue(bar->minimum());
    }
    return true;
  case Qt::Key_PageUp:
    if (scrolls && bar->value() > bar->minimum()) {
      bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    } else if (usable(PriorPageBtn)) {
      PriorPageBtnClick();
      bar->setValue(bar->maximum()); // the page before ends where reading goes on upwards
    }
    return true;
  case Qt::Key_Home:
    if (usable(FirstPageBtn))
      FirstPageBtnClick();
    bar->setValue(bar->minimum());
    return true;
  case Qt::Key_End:
    if (usable(LastPageBtn))
      LastPageBtnClick();
    bar->setValue(bar->minimum());
    return true;
  case Qt::Key_Plus:
    ZoomStep(1);
    return true;
  case Qt::Key_Minus:
    ZoomStep(-1);
    return true;
  case Qt::Key_Escape:
    if (usable(CloseBtn))
      CloseBtnClick();
    return true;
  default:
    return false;
  }
}

void TplPrevForm::keyPressEvent(QKeyEvent *event) {
  if (PreviewKeyDown(event->key(), event->modifiers()))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}

bool TplPrevForm::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ScrollBox1 && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (PreviewKeyDown(key->key(), key->modifiers()))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TplPrevForm::ZoomStep(int steps) {
  for (; steps > 0 && usable(ZoomUpBtn); --steps)
    ZoomUpBtnClick();
  for (; steps < 0 && usable(ZoomDownBtn); ++steps)
    ZoomDownBtnClick();
}

bool TplPrevForm::ScrollBox1ZoomWheel(int WheelDelta) {
  // A notch of an ordinary wheel is 120; finer wheels and touch pads send parts of one, which
  // add up until they make a step.
  wheelZoomRest_ += WheelDelta;
  const int steps = wheelZoomRest_ / 120;
  wheelZoomRest_ -= steps * 120;
  ZoomStep(steps);
  return true;
}

void TplPrevForm::GoToPage(int page) {
  if (!FPrev || Image1->isHidden() || FPrev->PageCount() <= 0)
    return;
  page = std::clamp(page, 1, FPrev->PageCount());
  if (page != FPrev->PageNumber()) {
    FPrev->setPageNumber(page);
    DrawMetaImage();
  }
  ShowPagePosition();
}
