#include "controls/TypedEntry.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

TTypedEntry *TTypedEntry::attach(QLineEdit *edit, Commit commit, Restore restore) {
  return new TTypedEntry(edit, std::move(commit), std::move(restore));
}

TTypedEntry::TTypedEntry(QLineEdit *edit, Commit commit, Restore restore)
    : QObject(edit), edit_(edit), commit_(std::move(commit)), restore_(std::move(restore)) {
  edit->installEventFilter(this);
}

void TTypedEntry::run(const QString &text) {
  if (busy_)
    return;
  busy_ = true;
  const QPointer<QLineEdit> alive(edit_);
  commit_(text);
  if (alive) {
    edit_->setModified(false);
    busy_ = false;
  }
}

bool TTypedEntry::eventFilter(QObject *watched, QEvent *event) {
  // An edit being destroyed still loses its focus, from QWidget's destructor, when it is no
  // QLineEdit any more: its members must not be called then.
  if (watched != edit_ || !qobject_cast<QLineEdit *>(watched))
    return false;
  switch (event->type()) {
  case QEvent::ShortcutOverride: {
    // Escape and Enter belong to the edit while it has the focus.
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
      event->accept();
    return false;
  }
  case QEvent::KeyPress: {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
      if (!busy_) {
        restore_();
        edit_->setModified(false);
        edit_->selectAll();
      }
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (edit_->isModified())
        run(edit_->text());
      edit_->selectAll();
      return true;
    }
    return false;
  }
  case QEvent::FocusOut: {
    // The edit reformats its text when it loses the focus; the text as typed is taken first, and
    // handed over once the focus has settled (a message box must not open inside a click).
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (busy_ || !edit_->isModified() || reason == Qt::PopupFocusReason ||
        reason == Qt::ActiveWindowFocusReason)
      return false;
    const QString typed = edit_->text();
    QMetaObject::invokeMethod(
        this, [this, typed] { run(typed); }, Qt::QueuedConnection);
    return false;
  }
  default:
    return false;
  }
}
