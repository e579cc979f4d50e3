#include "support/modalscript.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

ModalScript *&currentScript() {
  static ModalScript *script = nullptr;
  return script;
}

QString describe(QWidget *w) {
  QString d = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
              QStringLiteral(" \"") + w->windowTitle() + u'"';
  if (auto *box = qobject_cast<QMessageBox *>(w))
    d += QStringLiteral(": ") + box->text();
  return d;
}

class ModalShown : public QEvent {
public:
  static QEvent::Type type() {
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
  }
  explicit ModalShown(QWidget *w) : QEvent(type()), window(w) {}
  QPointer<QWidget> window;
};

} // namespace

class ModalGuard : public QObject {
public:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Sent once the window's own show handling is done (which may let events run itself).
    if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
      auto *w = static_cast<QWidget *>(watched);
      // Low priority: what the test itself has queued (a close, a click) runs first.
      // A progress dialog runs no loop of its own: the work it shows goes on beside it.
      if (w->isWindow() && w->isModal() && !qobject_cast<QProgressDialog *>(w))
        QCoreApplication::postEvent(this, new ModalShown(w), Qt::LowEventPriority);
    }
    return false;
  }

  void customEvent(QEvent *event) override {
    if (event->type() != ModalShown::type())
      return;
    const QPointer<QWidget> w = static_cast<ModalShown *>(event)->window; // a step may free it
    if (!w || !w->isVisible())
      return; // closed by the test meanwhile
    ModalScript *script = currentScript();
    if (!script || script->steps_.isEmpty()) {
      ADD_FAILURE() << "unexpected modal window: " << describe(w).toStdString();
      close(w);
      return;
    }
    const ModalScript::Step step = script->steps_.takeFirst();
    ++script->handled_;
    const QString what = describe(w);
    step(w);
    if (w && w->isVisible()) {
      ADD_FAILURE() << "modal window left open by its step: " << what.toStdString();
      close(w);
    }
  }

private:
  // Ends the window's modal loop without asking it (a close could ask a question of its own).
  static void close(QWidget *w) {
    if (auto *dialog = qobject_cast<QDialog *>(w))
      dialog->done(QDialog::Rejected);
    else
      w->hide();
  }
};

ModalScript::ModalScript(QList<Step> steps) : steps_(std::move(steps)) {
  EXPECT_EQ(currentScript(), nullptr) << "one modal script at a time";
  currentScript() = this;
}

ModalScript::~ModalScript() {
  EXPECT_TRUE(steps_.isEmpty()) << steps_.size() << " expected modal window(s) never shown";
  currentScript() = nullptr;
}

void installModalGuard() {
  auto *guard = new ModalGuard;
  guard->setParent(qApp);
  qApp->installEventFilter(guard);
}
