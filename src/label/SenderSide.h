#pragma once
// The sender on the back of the envelopes: the sender's postal code, address and name, typed once
// and kept in the data folder (SENDER.INI, a file of the settings format), and the job that prints
// them on the envelope's 差出人面 (envelopelayout::senderSide) as fixed texts. That job prints
// the same records as the address side, so there is one back for every envelope the address job
// printed (each record's copies, the records chosen for printing); the user turns the stack over
// and prints it as a second job. No window.
#include "label/LabelJob.h"

#include <QString>

namespace senderside {

struct Sender {
  QString postalCode; // as typed: 「123-4567」
  QString address;
  QString name;
  bool empty() const {
    return postalCode.trimmed().isEmpty() && address.trimmed().isEmpty() &&
           name.trimmed().isEmpty();
  }
  bool operator==(const Sender &) const = default;
};

// DataFolder + "SENDER.INI".
QString path();

// Reads the stored sender; none stored gives an empty one. False, with the file and the reason
// in `error`, when the file is there but cannot be read.
bool load(Sender &sender, QString *error = nullptr);
// Keeps `sender` in the file (through the settings format's safe save); false with the file and
// the reason in `error` when it cannot be written.
bool save(const Sender &sender, QString *error = nullptr);

// The sender's items of a ready layout (fixed texts holding the placeholders 「差出人の住所」,
// 「差出人の名前」, 「〒000-0000」 or, in the postal-code boxes, 「000-0000」) given `sender`'s
// texts; an item whose text the sender lacks is hidden, so that a placeholder never prints on
// a card (the item keeps it, for the user who shows the item and types over it).
void giveSender(label::LabelLayout &layout, const Sender &sender);

// The job that prints the backs of `addressJob`'s envelopes: its paper's 差出人面 with the
// sender's code (after 〒), address and name, the items reading no column; the records' copies
// column and the rest of the job as the address job has them. False, `out` untouched, when the
// paper is no envelope.
bool job(const label::LabelJob &addressJob, const Sender &sender, label::LabelJob &out);

// The fixed texts of its messages.
QString notEnvelopeText(); // 「差出人面は封筒にだけ印刷できます。」
QString noSenderText();    // 「差出人が登録されていません。」
QString unreadableText();  // 「差出人の設定を読み込めませんでした。」
QString unsavedText();     // 「差出人を保存できませんでした。」

} // namespace senderside
