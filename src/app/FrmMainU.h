#pragma once
// The main window: reads the settings when first shown and opens the two working windows.
#include <QWidget>

#include <functional>

namespace Ui {
class TFrmMain;
}
class QPushButton;

class TFrmMain : public QWidget {
  Q_OBJECT
public:
  explicit TFrmMain(QWidget *parent = nullptr);
  ~TFrmMain() override;

  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

  // What the two buttons open; the working windows' subsystems set these at start-up so that
  // the main window does not depend on them.
  static void setMappingDialogOpener(std::function<void(QWidget *owner)> open);
  static void setDesignerOpener(std::function<void(QWidget *owner)> open);

public slots:
  void BitBtn1Click();
  void BitBtn2Click();

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void FormShow();
  Ui::TFrmMain *ui;
  bool shown_ = false;
};
