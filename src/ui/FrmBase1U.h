#pragma once
// The base of the program's working windows: a window with a four-panel status bar showing the
// date, the time, a caption of the derived window and the long hint of the control under the
// mouse.
#include <QDateTime>
#include <QDialog>

#include <functional>

class PanelStatusBar;
class QTimer;

class TFrmBase1 : public QDialog {
  Q_OBJECT
public:
  explicit TFrmBase1(QWidget *parent = nullptr);

  PanelStatusBar *stsbMsg = nullptr;
  QTimer *Timer1 = nullptr;

  // The area above the status bar, for the derived window's controls.
  QWidget *clientArea() const { return client_; }

  // Panels of the status bar.
  enum { DatePanel = 0, TimePanel = 1, CaptionPanel = 2, HintPanel = 3 };

  // The time shown on the clock panels (tests set it; the clock reads the system time when
  // none is set).
  static void setClockSource(std::function<QDateTime()> source);

public slots:
  void Timer1Timer();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void FormCreate();
  QWidget *client_ = nullptr;
};

// Routes the application's current hint to panel 3 of the active window's "stsbMsg" bar.
// Installed once, process-wide, by the first base window.
void ShowHintInStatusBar(const QString &hint);
