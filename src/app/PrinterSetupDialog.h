#pragma once
// The printer set-up dialog: printer, paper size, tray and orientation, working on the printer
// object like the platform's own. On OK the chosen printer becomes current and its block gets
// the chosen paper, tray and orientation, merged by its driver.
#include "printer/plSetPrinter.h"
#include "spooler/printerobject.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QPushButton;

class PrinterSetupDialog : public QDialog {
  Q_OBJECT
public:
  explicit PrinterSetupDialog(TPrinter *printer, QWidget *parent = nullptr);

  QComboBox *cmbPrinter = nullptr;
  QComboBox *cmbPaper = nullptr;
  QComboBox *cmbBin = nullptr;
  QRadioButton *rbPortrait = nullptr;
  QRadioButton *rbLandscape = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;

  void accept() override;

signals:
  void shown();

protected:
  void showEvent(QShowEvent *e) override;

private:
  void fillPaperAndBin(const QString &printer, const QByteArray &block);

  TPrinter *printer_;
  QStringList names_; // cmbPrinter's entries: the visible printers in enumeration order
};

// The dialog as TplSetPrinter::ShowSetupDialog runs it: modal on `printer`, the events told when
// it shows and when it closes; true when accepted.
bool runPrinterSetupDialog(TPrinter *printer, const TplSetPrinter::SetupDialogEvents &events);

// Makes runPrinterSetupDialog the printer settings component's set-up dialog.
void installPrinterSetupDialog();
