#pragma once
// Mapping by name: what a CSV header line's names stand for, whether a file's first line is such
// a header, and the layout's items given the columns whose names fit them. The mapping dialog's
// 「見出しから設定」, the ready layouts and `zettora-print --csv` map through here; no window.
#include "label/LabelJob.h"

#include <QStringList>
#include <QStringView>

#include <array>

namespace headermapping {

// What a header name says a column holds. Stored nowhere: only the mapping that follows is.
enum class Column {
  None,       // anything else, and readings (氏名カナ, フリガナ), which are not printed
  PostalCode, // 郵便番号, 〒
  Address,    // 住所, 住所1, 住所2, 番地, 建物, 所在地
  Name,       // 氏名, 名前, 宛名
  Joint,      // 連名
  Honorific,  // 敬称
  Company,    // 会社名, 勤務先
  Department, // 部署
  Title,      // 役職
};

// The column a header name stands for; full-width letters, blanks and case do not matter.
Column classify(QStringView headerName);
// Its name in the mapping dialog: 「郵便番号」, 「住所」, …; empty for None.
QString columnName(Column c);

// True when `first` (a file's first line, split into fields) holds names rather than data: some
// of its fields are header names and none of them looks like a value of the data below (a postal
// code, a number); `second` is the line below it, empty when there is none, and must not itself
// read as a header.
bool looksLikeHeader(const QStringList &first, const QStringList &second);

// What each item 1..10 is for the mapping by name: a ready layout says it per item; any other
// layout gets it from the items' roles and, for a テキスト item, from the header name of the
// column it reads now.
using ItemKinds = std::array<Column, CsvFldCount + 1>;
ItemKinds kindsOf(const label::LabelJob &job);

// The job's items given the columns of `names` (the header line, column 1 first) by what they
// stand for: the k-th column of a kind goes to the k-th item of that kind in item order. A 連名
// column goes to the first 氏名 item's 連名, an 敬称 column to its honorific (blank cells then
// take the item's fixed honorific, 様 when it had none). Items without such a column read none.
// The address programs' and phones' export names (csv/ExportHeaders.h) count as well: their home
// address set is taken over the company's, a 姓 and a 名 column give a layout with one 氏名 item
// both, the 名 joined after the 姓 with a full-width space (RoleOptions::JoinColumn; two 氏名
// items take one each), and a 連名1 with its own 敬称 column gives the 連名 and that honorific
// (RoleOptions::JointHonorificColumn), never the name's own.
// Sets the header tick and the header names. Returns the number of items given a column.
int mapByHeader(label::LabelJob &job, const ItemKinds &kinds, const QStringList &names);

// A layout none of whose items says what it is for (a fresh data folder's 項目１…項目10, no role
// chosen and no header names yet) takes the named columns in the file's order instead: the k-th
// column that is a postal code, an address part, a name, a company, a department or a title goes
// to the k-th visible item that reads a column (the k-th item when none is shown yet), which gets
// the role that column stands for (company, department and title print as テキスト). False, the
// job and `kinds` unchanged, when some item already has a kind or no column is named.
bool giveKindsInFileOrder(label::LabelJob &job, ItemKinds &kinds, const QStringList &names);

// The fields of one CSV line (UTF-8 as the record list holds it), trimmed.
QStringList lineFields(QByteArrayView utf8Line);

} // namespace headermapping
