#pragma once
// The header names of the address programs' and phones' exports (Japan Post's postcard kit,
// the Windows address programs, phone address books), as data: which of our column names each
// feeds and how several combine (姓 + 名 into 氏名 with a full-width space, 自宅〒 into 郵便番号,
// 連名1 with its own 敬称 into 連名), so that a mapping by name can use them. No window.
#include <QString>
#include <QStringList>

#include <vector>

// One column of ours made from the columns of an export.
struct TExportColumn {
  QString name;            // 郵便番号, 住所1, 住所2, 住所3, 氏名, 敬称, ヨミ, 会社名, 部署, 役職,
                           // 連名, 連名2, 連名3
  std::vector<int> parts;  // 0-based columns of the header, in the order they are joined
  QString joiner;          // between the parts: a full-width space for family and given names
  int honorific = -1;      // a 連名's own 敬称 column, put after it; -1 for none
};

// The columns of ours that `header` (an export's first line, column 1 first) provides, in the
// order above. A header name is compared after NFKC (full-width letters, digits and brackets as
// half-width ones), with blanks removed and letters in any case. A whole name (氏名) is taken
// before a family and a given name; a home address (自宅〒, 自宅住所1 …) before a company's
// (会社〒, 会社住所1 …), the whole set from the one or the other.
std::vector<TExportColumn> RecogniseExportHeader(const QStringList &header);

// The 0-based columns of `header` that name the address set RecogniseExportHeader leaves out: the
// company's 〒 and 住所 columns when the home's are there, none when only one set is.
std::vector<int> UnchosenAddressColumns(const QStringList &header);

// The text of `column` in a record's `fields` (column 1 first): the parts that are not empty
// joined by the joiner, then the honorific after a full-width space when both are there.
QString ComposeExportField(const TExportColumn &column, const QStringList &fields);
