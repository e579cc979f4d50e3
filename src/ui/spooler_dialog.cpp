/*
 * Builds a form from the driver dialog model, runs it modally and copies the widgets' values back
 * only after OK. Drop-down rows follow the order of the model's lists, so an index passes
 * unchanged in both directions. The widgets belong to a dialog on the stack, so their values have
 * to be read before the function returns.
 */
#include "ui/spooler_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

void installDriverDialogWindow() {
  setDriverDialogWindow(runDriverDialogWindow);
}

int runDriverDialogWindow(DriverDialogModel &m) {
  QDialog dlg;
  dlg.setObjectName(QStringLiteral("DriverPropertiesDialog"));
  dlg.setWindowTitle(m.printer + QStringLiteral(" のプロパティ"));
  auto *form = new QFormLayout(&dlg);
  auto *paper = new QComboBox(&dlg);
  paper->setObjectName(QStringLiteral("cmbPaper"));
  for (const SpoolPaper &p : m.papers)
    paper->addItem(p.name);
  // An index of -1 shows no choice, and an empty list keeps the box at -1, which OK then writes to
  // the model.
  paper->setCurrentIndex(m.paper);
  form->addRow(QStringLiteral("用紙サイズ(&Z):"), paper);
  auto *bin = new QComboBox(&dlg);
  bin->setObjectName(QStringLiteral("cmbBin"));
  for (const SpoolBin &b : m.bins)
    bin->addItem(b.name);
  bin->setCurrentIndex(m.bin);
  form->addRow(QStringLiteral("給紙方法(&S):"), bin);
  auto *orient = new QComboBox(&dlg);
  orient->setObjectName(QStringLiteral("cmbOrientation"));
  // Row 0 is portrait and row 1 landscape; the code after OK relies on this order.
  orient->addItems({QStringLiteral("縦"), QStringLiteral("横")});
  orient->setCurrentIndex(m.landscape ? 1 : 0);
  form->addRow(QStringLiteral("印刷の向き(&O):"), orient);
  auto *copies = new QSpinBox(&dlg);
  copies->setObjectName(QStringLiteral("spnCopies"));
  // Set before the value: a spin box starts with the range 0 to 99, which would cut 150 copies to
  // 99. A model value of 0 shows as 1.
  copies->setRange(1, 999);
  copies->setValue(m.copies);
  form->addRow(QStringLiteral("部数(&C):"), copies);
  auto *collate = new QCheckBox(QStringLiteral("部単位で印刷(&T)"), &dlg);
  collate->setObjectName(QStringLiteral("cbCollate"));
  collate->setChecked(m.collate);
  form->addRow(QString(), collate);
  QList<QComboBox *> optionBoxes;
  for (const DriverDialogModel::Option &o : m.options) {
    auto *box = new QComboBox(&dlg);
    box->setObjectName(QStringLiteral("cmbOption") + o.keyword);
    box->addItems(o.choiceTexts);
    box->setCurrentIndex(o.current);
    form->addRow(o.text + QStringLiteral(":"), box);
    // Kept in model order, so that box i belongs to option i when the choices are read back.
    optionBoxes.append(box);
  }
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  form->addRow(buttons);
  // Esc and the window's close button reject the dialog as well, so they leave the model as it
  // was.
  if (dlg.exec() != QDialog::Accepted)
    return 2;
  m.paper = paper->currentIndex();
  m.bin = bin->currentIndex();
  m.landscape = orient->currentIndex() == 1;
  m.copies = copies->value();
  m.collate = collate->isChecked();
  for (int i = 0; i < optionBoxes.size(); ++i)
    m.options[i].current = optionBoxes[i]->currentIndex();
  return 1;
}
