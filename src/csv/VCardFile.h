#pragma once
// Reading a vCard file (.vcf: one contact or many, versions 2.1, 3.0 and 4.0 as phones and mail
// programs write them) into rows of records, so that a phone's contacts print like a CSV. The
// file is only read, never written.
#include "csv/RecordRows.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The columns of the records, the first row of every vCard's rows: 郵便番号, 住所1, 住所2, 氏名,
// 会社名, 部署, 役職, ヨミ.
QStringList VCardColumns();

// Reads the contacts of `bytes` into `rows`: the header VCardColumns(), then one row per contact
// in file order.
// - Text: a property's CHARSET (Shift-JIS, UTF-8 or another encoding Qt knows); properties
//   without one are UTF-8 when all such values of the file are valid UTF-8, else Shift-JIS
//   (CP932). A file with a UTF-8 or UTF-16 byte-order mark is read as that. Quoted-printable
//   values are decoded, with their soft line breaks; folded lines are joined; the escapes \n \,
//   \; \\ are undone.
// - 氏名: N's family and given names with a full-width space between them, else FN.
// - ヨミ: X-PHONETIC-LAST-NAME and X-PHONETIC-FIRST-NAME, else N's SORT-AS, else the reading of
//   SOUND;X-IRMC-N (older Japanese phones), else SORT-STRING; family and given joined alike.
// - The address: the first home address, else the first work address, else the first one.
//   郵便番号 is its postal code; 住所1 the region, locality and the street's first line in that
//   (the Japanese) order, a part left out when the next already begins with it; 住所2 the
//   street's further lines and the extended address (building), joined by full-width spaces.
// - 会社名 and 部署: ORG's first part and its further parts; 役職: TITLE.
// False, with the reason in `error`, when the bytes hold no contact or a contact is cut off.
bool ReadVCardBytes(QByteArrayView bytes, TRecordRows &rows, QString &error);

// The same for the file `path`.
bool ReadVCardFile(const QString &path, TRecordRows &rows, QString &error);
