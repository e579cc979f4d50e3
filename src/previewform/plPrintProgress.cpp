/*
 * Shows print progress in a window-modal Qt dialog behind the TPrintProgress interface: step()
 * updates count and bar, and its result tells the caller whether to go on.
 */
#include "previewform/plPrintProgress.h"

#include "ui/workarea.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

class DialogPrintProgress : public TPrintProgress {
public:
  DialogPrintProgress(QWidget *parent, int total)
      : dialog_(QStringLiteral("印刷しています..."), QStringLiteral("中止"), 0, total, parent) {
    dialog_.setObjectName(QStringLiteral("PrintProgress"));
    dialog_.setWindowTitle(QStringLiteral("印刷"));
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(0);
    // Otherwise reaching the maximum would reset and hide the dialog by itself.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
    workarea::keepOnWorkArea(&dialog_, [] { return workarea::Fit::OnScreen; });
  }
  bool step(int done, int total) override {
    dialog_.setLabelText(QStringLiteral("%1 / %2 ページを印刷しました。").arg(done).arg(total));
    dialog_.setValue(done);
    // Delivers waiting clicks before the flag is read, so a press of the button counts at this
    // step already.
    QCoreApplication::processEvents();
    return !dialog_.wasCanceled();
  }

private:
  QProgressDialog dialog_;
};

} // namespace

std::unique_ptr<TPrintProgress> makePrintProgressDialog(QObject *parent, int total) {
  return std::make_unique<DialogPrintProgress>(qobject_cast<QWidget *>(parent), total);
}

void installPrintProgressDialog() {
  TCustomplPrev::setPrintProgressWindow(makePrintProgressDialog);
}
