#pragma once
// Typing into an edit whose value code otherwise sets: Enter, or leaving the edit, hands the text
// the user typed to `commit`; Escape calls `restore`, which shows the value as it was. Enter and
// Escape are taken by the edit, so that they neither press the window's default button nor
// close it. Nothing is handed over while the text is as code set it.
#include <QObject>

#include <functional>

class QLineEdit;

class TTypedEntry : public QObject {
  Q_OBJECT
public:
  using Commit = std::function<void(const QString &text)>;
  using Restore = std::function<void()>;

  // The entry lives as long as the edit.
  static TTypedEntry *attach(QLineEdit *edit, Commit commit, Restore restore);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TTypedEntry(QLineEdit *edit, Commit commit, Restore restore);
  void run(const QString &text);

  QLineEdit *edit_;
  Commit commit_;
  Restore restore_;
  bool busy_ = false; // a commit is running (its message takes the focus away)
};
