// The sender on the backs of the envelopes: 「差出人」 keeps the sender's texts in the data
// folder, 「差出人面を印刷」 prints them on the envelope's 差出人面 once for every envelope the
// print button prints (the records chosen, each record's copies), after the stack is turned.
#include "designer/FrmCsvLabelSetU.h"
#include "designer/FrmSenderU.h"

#include "csv/CsvChoice.h"
#include "label/LabelPrinting.h"
#include "label/SenderSide.h"
#include "platform/messagebox.h"
#include "preview/plPrev.h"

#include <QLocale>

bool TFrmCsvLabelSet::EditSender(senderside::Sender &sender) {
  TFrmSender dialog(sender, this);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  QString error;
  if (!senderside::save(dialog.sender(), &error)) {
    msgbox::warning(senderside::unsavedText() + QStringLiteral("\r\n") + error, this);
    return false;
  }
  sender = dialog.sender();
  return true;
}

// The stored sender; a file that cannot be read is said and gives none.
senderside::Sender TFrmCsvLabelSet::StoredSender() {
  senderside::Sender sender;
  QString error;
  if (!senderside::load(sender, &error)) {
    msgbox::warning(senderside::unreadableText() + QStringLiteral("\r\n") + error, this);
    sender = {};
  }
  return sender;
}

void TFrmCsvLabelSet::bbtnSenderClick() {
  senderside::Sender sender = StoredSender();
  EditSender(sender);
}

void TFrmCsvLabelSet::bbtnSenderSideClick() {
  if (!labelsheets::isEnvelope(FSheetPaper)) {
    msgbox::information(senderside::notEnvelopeText(), this);
    return;
  }
  senderside::Sender sender = StoredSender();
  // Typed at the first use, then kept.
  if (sender.empty() && !EditSender(sender))
    return;
  if (sender.empty()) {
    msgbox::information(senderside::noSenderText(), this);
    return;
  }
  label::LabelJob back;
  if (!senderside::job(labelJob(), sender, back))
    return;
  const std::optional<CsvChoice> choice = ChoosePrintRecords();
  if (!choice)
    return;
  if (!label::hasLabels(PrintRecords(), back, this))
    return;
  if (msgbox::show(QStringLiteral("差出人面を %1 枚印刷します。\r\n"
                                  "宛名面を印刷した封筒を裏返してセットして下さい。\r\n"
                                  "よろしいですか？")
                       .arg(QLocale(QLocale::English).toString(PrintRecords().count())),
                   QString(), msgbox::Icon::Information, msgbox::Buttons::YesNo,
                   this) != msgbox::Result::Yes)
    return;
  FRenderer = std::make_shared<label::PageRenderer>(back);
  const bool prepared = label::prepareLabelJob(*plPrev1, FRenderer, PrintRecords(), {}, this);
  ShowPaperInfo();
  if (!prepared)
    return;
  plPrev1->setProcName([this] { DrawLabelPage(); });
  plPrev1->ShowModal();
}
