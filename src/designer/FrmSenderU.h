#pragma once
// 「差出人」: the sender's postal code, address and name, typed once for the backs of the
// envelopes and kept in the data folder (label/SenderSide.h). OK takes the texts as typed;
// キャンセル leaves the stored sender as it was.
#include "label/SenderSide.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrmSender : public QDialog {
  Q_OBJECT
public:
  explicit TFrmSender(const senderside::Sender &sender, QWidget *parent = nullptr);

  // The texts as the edits hold them.
  senderside::Sender sender() const;

  QLineEdit *edtSenderCode = nullptr;
  QLineEdit *edtSenderAddress = nullptr;
  QLineEdit *edtSenderName = nullptr;
  QPushButton *bbtnOk = nullptr;
  QPushButton *bbtnCancel = nullptr;
};
