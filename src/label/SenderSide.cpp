/*
 * Keeps the sender in an INI file in the data folder and puts it on paper in two ways.
 * giveSender() swaps the placeholder texts of a finished layout for the sender's, while job()
 * turns an address job into one for the envelope backs. Both work on a Sender the caller has
 * loaded, and neither touches the file.
 */
#include "label/SenderSide.h"

#include "label/EnvelopeLayout.h"
#include "platform/profilefile.h"
#include "settings/PostComonU.h"

namespace senderside {

namespace {

const QString Section = QStringLiteral("SENDER");
const QString CodeKey = QStringLiteral("POSTALCODE");
const QString AddressKey = QStringLiteral("ADDRESS");
const QString NameKey = QStringLiteral("NAME");

// The code as the back prints it: after 〒, as a sender's code is written.
QString withMark(const QString &code) {
  // An empty code stays empty, so no lone 〒 prints; 100-0001 becomes 〒100-0001, and a code already
  // marked is not marked twice.
  const QString c = code.trimmed();
  if (c.isEmpty() || c.startsWith(u'〒'))
    return c;
  return QStringLiteral("〒") + c;
}

} // namespace

QString path() {
  return DataFolder + QStringLiteral("SENDER.INI");
}

// On failure sender keeps what the caller had in it; a missing key reads as empty.
bool load(Sender &sender, QString *error) {
  ProfileFile ini(path());
  if (!ini.load()) {
    if (error)
      *error = ini.errorString();
    return false;
  }
  sender.postalCode = ini.readString(Section, CodeKey, QString());
  sender.address = ini.readString(Section, AddressKey, QString());
  sender.name = ini.readString(Section, NameKey, QString());
  return true;
}

bool save(const Sender &sender, QString *error) {
  // Loaded first, so that lines the file has besides these keys are kept.
  ProfileFile ini(path());
  // If loading fails, nothing is written, so a file that could not be read is not replaced.
  bool ok = ini.load();
  if (ok) {
    ini.writeString(Section, CodeKey, sender.postalCode.trimmed());
    ini.writeString(Section, AddressKey, sender.address.trimmed());
    ini.writeString(Section, NameKey, sender.name.trimmed());
    ok = ini.save();
  }
  if (!ok && error)
    *error = ini.errorString();
  return ok;
}

void giveSender(label::LabelLayout &layout, const Sender &sender) {
  const struct {
    const char16_t *placeholder;
    QString text;
  } texts[] = {{u"差出人の住所", sender.address.trimmed()},
               {u"差出人の名前", sender.name.trimmed()},
               {u"〒000-0000", withMark(sender.postalCode)},
               {u"000-0000", sender.postalCode.trimmed()}};
  for (TCardFld &f : layout.Flds) {
    if (!f.Visible || f.Role != ItemRole::FixedText)
      continue;
    // The whole text must equal a placeholder, so an item the user has retyped is left alone.
    for (const auto &t : texts)
      if (f.Options.FixedText == QStringView(t.placeholder)) {
        // Hidden when the sender lacks this part, otherwise the placeholder itself would print.
        if (t.text.isEmpty())
          f.Visible = false;
        else
          f.Options.FixedText = t.text;
        break;
      }
  }
}

bool job(const label::LabelJob &addressJob, const Sender &sender, label::LabelJob &out) {
  const std::vector<envelopelayout::Layout> backs = envelopelayout::senderSide(addressJob.paper());
  if (backs.empty())
    return false;
  label::LabelJob j = addressJob;
  // The address side's items are cleared, so that those the back does not replace cannot print on
  // it.
  j.layout.Flds = {};
  const QString texts[] = {withMark(sender.postalCode), sender.address.trimmed(),
                           sender.name.trimmed()};
  for (const postcardlayout::Item &item : backs.front().items) {
    TCardFld f = item.field;
    // Items 1 to 3 of the back are code, address and name, in the order of texts; other numbers
    // keep their own text.
    if (item.number >= 1 && item.number <= 3)
      f.Options.FixedText = texts[item.number - 1];
    j.layout.Flds[size_t(item.number)] = f;
  }
  // The texts are fixed: no item reads a column, and the copies stay the address job's.
  j.mapping.fields.fill(-1);
  j.startRow = j.startCol = 1;
  out = j;
  return true;
}

QString notEnvelopeText() {
  return QStringLiteral("差出人面は封筒にだけ印刷できます。");
}
QString noSenderText() {
  return QStringLiteral("差出人が登録されていません。");
}
QString unreadableText() {
  return QStringLiteral("差出人の設定を読み込めませんでした。");
}
QString unsavedText() {
  return QStringLiteral("差出人を保存できませんでした。");
}

} // namespace senderside
