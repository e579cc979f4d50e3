/*
 * Shows a modal window for choosing a printer, paper, paper source and orientation, and writes the
 * choice back to the TPrinter it was given. The constructor fills the controls from the printer's
 * current device and settings block, and a change of printer refills paper and source from that
 * printer's defaults. Nothing reaches the TPrinter until accept(), so cancelling leaves it as it
 * was. The functions at the end run the window and register it with TplSetPrinter as its setup
 * dialog.
 */
#include "app/PrinterSetupDialog.h"

#include "spooler/devmode.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using devmode::Block;

PrinterSetupDialog::PrinterSetupDialog(TPrinter *printer, QWidget *parent)
    : QDialog(parent), printer_(printer) {
  setObjectName(QStringLiteral("PrinterSetupDialog"));
  setWindowTitle(QStringLiteral("プリンタの設定"));
  auto *layout = new QVBoxLayout(this);

  auto *printerBox = new QGroupBox(QStringLiteral("プリンタ"), this);
  auto *printerForm = new QFormLayout(printerBox);
  cmbPrinter = new QComboBox(printerBox);
  cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
  printerForm->addRow(QStringLiteral("プリンタ名(&N):"), cmbPrinter);
  layout->addWidget(printerBox);

  auto *row = new QHBoxLayout;
  auto *paperBox = new QGroupBox(QStringLiteral("用紙"), this);
  auto *paperForm = new QFormLayout(paperBox);
  cmbPaper = new QComboBox(paperBox);
  cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
  cmbBin = new QComboBox(paperBox);
  cmbBin->setObjectName(QStringLiteral("cmbBin"));
  paperForm->addRow(QStringLiteral("サイズ(&Z):"), cmbPaper);
  paperForm->addRow(QStringLiteral("給紙方法(&S):"), cmbBin);
  row->addWidget(paperBox);
  auto *orientBox = new QGroupBox(QStringLiteral("印刷の向き"), this);
  auto *orientLayout = new QVBoxLayout(orientBox);
  rbPortrait = new QRadioButton(QStringLiteral("縦(&O)"), orientBox);
  rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
  rbLandscape = new QRadioButton(QStringLiteral("横(&A)"), orientBox);
  rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
  orientLayout->addWidget(rbPortrait);
  orientLayout->addWidget(rbLandscape);
  row->addWidget(orientBox);
  layout->addLayout(row);

  auto *buttons = new QDialogButtonBox(this);
  btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  btnCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &PrinterSetupDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  QString device, driver, port;
  DevModeHandle h = nullptr;
  printer_->GetPrinter(device, driver, port, h);
  // The combo box gets its rows from names_ in the same order, so a row number is also an index
  // into names_.
  for (const SpoolPrinter &p : printer_->spooler().printers())
    if (!p.hidden)
      names_.append(p.name);
  cmbPrinter->addItems(names_);
  // A current device that is not listed, such as a hidden one, gives -1 and no selection; accept()
  // then finds an empty name and changes nothing.
  cmbPrinter->setCurrentIndex(int(names_.indexOf(device)));
  const QByteArray block = h ? *h : QByteArray();
  fillPaperAndBin(device, block);
  const bool landscape = Block(block).orientation() == devmode::DMORIENT_LANDSCAPE;
  (landscape ? rbLandscape : rbPortrait)->setChecked(true);
  // Connected only after the first fill: otherwise selecting the current device above would
  // already load the defaults. Orientation is not refilled, so the user's choice carries over to
  // another printer.
  connect(cmbPrinter, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QString name = names_.value(i);
    fillPaperAndBin(name, printer_->spooler().defaultDevMode(name));
  });
}

// Each entry carries the driver's number as its data, which accept() reads back. With papers 1 and
// 9 and a block saying 9, the second addItem makes the count 2 and row 1 is selected. Without a
// match the combo box stays on its first entry, as Qt selects that on the first insertion.
void PrinterSetupDialog::fillPaperAndBin(const QString &printer, const QByteArray &block) {
  const Block b(block);
  Spooler &sp = printer_->spooler();
  cmbPaper->clear();
  for (const SpoolPaper &p : sp.papers(printer)) {
    cmbPaper->addItem(p.name, p.number);
    if (p.number == b.paperSize())
      cmbPaper->setCurrentIndex(cmbPaper->count() - 1);
  }
  cmbBin->clear();
  for (const SpoolBin &s : sp.bins(printer)) {
    cmbBin->addItem(s.name, s.number);
    if (s.number == b.defaultSource())
      cmbBin->setCurrentIndex(cmbBin->count() - 1);
  }
  cmbBin->setEnabled(b.has(devmode::DM_DEFAULTSOURCE) && cmbBin->count() > 0);
}

void PrinterSetupDialog::accept() {
  const QString name = names_.value(cmbPrinter->currentIndex());
  if (!name.isEmpty()) {
    QString device, driver, port;
    DevModeHandle h = nullptr;
    printer_->GetPrinter(device, driver, port, h);
    // An unchanged printer keeps its block, so settings this window does not show are retained.
    if (device != name)
      printer_->SetPrinter(name, QString(), QString(), nullptr);
    // Read again because the switch above may have changed the device, its ports and the handle;
    // the edits below must go into the chosen printer's block.
    printer_->GetPrinter(device, driver, port, h);
    if (h) {
      Block b(*h);
      // Only fields the block declares are written.
      if (b.has(devmode::DM_PAPERSIZE) && cmbPaper->currentIndex() >= 0) {
        b.setPaperSize(cmbPaper->currentData().toInt());
        b.setFormName(cmbPaper->currentText());
      }
      if (b.has(devmode::DM_DEFAULTSOURCE) && cmbBin->currentIndex() >= 0)
        b.setDefaultSource(cmbBin->currentData().toInt());
      if (b.has(devmode::DM_ORIENTATION))
        b.setOrientation(rbLandscape->isChecked() ? devmode::DMORIENT_LANDSCAPE
                                                  : devmode::DMORIENT_PORTRAIT);
      QByteArray bytes = b.bytes();
      // The handle's bytes are replaced only when the merge succeeds; otherwise SetPrinter gets
      // the block back as it was read.
      if (printer_->spooler().mergeDevMode(device, bytes))
        *h = bytes;
      printer_->SetPrinter(device, driver, port, h);
    }
  }
  // Comes last because it emits finished, so the closed event runs after the printer has been set.
  QDialog::accept();
}

void PrinterSetupDialog::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  emit shown();
}

bool runPrinterSetupDialog(TPrinter *printer, const TplSetPrinter::SetupDialogEvents &events) {
  PrinterSetupDialog dlg(printer);
  // Capturing events by reference holds because exec() blocks and dlg is destroyed before this
  // function returns.
  QObject::connect(&dlg, &PrinterSetupDialog::shown, &dlg, [&events] {
    if (events.shown)
      events.shown();
  });
  // finished is emitted for OK and cancel alike.
  QObject::connect(&dlg, &QDialog::finished, &dlg, [&events] {
    if (events.closed)
      events.closed();
  });
  return dlg.exec() == QDialog::Accepted;
}

void installPrinterSetupDialog() {
  TplSetPrinter::setSetupDialogWindow(runPrinterSetupDialog);
}
