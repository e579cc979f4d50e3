/*
 * Shows a small fixed-size dialog for editing the sender. The constructor fills three line edits
 * from the given sender and ties the buttons to accept and reject. sender() builds a new value
 * from the edits and stores nothing, so the caller checks the dialog's result and keeps the value.
 */
#include "designer/FrmSenderU.h"

#include "controls/ShineButtonLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmSender::TFrmSender(const senderside::Sender &sender, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSender"));
  setWindowTitle(QStringLiteral("差出人"));
  setFixedSize(400, 150);
  // Each row holds the address of a member pointer, so the loop sets the member itself.
  const struct {
    QLineEdit **edit;
    const char *name, *caption;
    const QString &text;
    int width;
  } rows[] = {{&edtSenderCode, "edtSenderCode", "郵便番号", sender.postalCode, 100},
              {&edtSenderAddress, "edtSenderAddress", "住所", sender.address, 300},
              {&edtSenderName, "edtSenderName", "氏名", sender.name, 200}};
  int y = 12;
  for (const auto &r : rows) {
    auto *caption = new QLabel(QString::fromUtf8(r.caption), this);
    caption->setGeometry(12, y + 2, 70, 20);
    *r.edit = new QLineEdit(r.text, this);
    (*r.edit)->setObjectName(QString::fromLatin1(r.name));
    (*r.edit)->setGeometry(86, y, r.width, 22);
    // Rows start at 12, 42 and 72; the last edit ends at 94, above the buttons at 112.
    y += 30;
  }
  bbtnOk = new QPushButton(QStringLiteral("OK"), this);
  bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
  bbtnOk->setGeometry(220, 112, 80, 26);
  bbtnOk->setDefault(true);
  bbtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
  bbtnCancel->setGeometry(306, 112, 80, 26);
  for (QPushButton *b : {bbtnOk, bbtnCancel})
    DecorateButton(b);
  connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

senderside::Sender TFrmSender::sender() const {
  // Only blanks at the ends go; those inside an address stay.
  return {edtSenderCode->text().trimmed(), edtSenderAddress->text().trimmed(),
          edtSenderName->text().trimmed()};
}
