#pragma once
// The check before printing: every record that will not print as laid out, found before the
// sheets are spent. It needs no window: the designer and the headless command both hand it the
// live layout and the file's lines.
//
// Texts are measured by itemPrintFont(), the very function the page procedure sets each item's
// font and Fit size with, so a finding here is what the printout shows.
#include "gdi/canvas.h"
#include "label/LabelItem.h"
#include "label/LabelText.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QObject;
class TCsvLines;
namespace postal {
class Table;
}

namespace labelcheck {

// Sets the item's font on `canvas` (face, style and size, the face's own proportions) and, for
// a Fit item, steps the size down from the item's own until `text` fits its room, stopping
// below 3 points. Returns the size the text prints at. The page procedure draws with the font
// this leaves on the canvas.
int itemPrintFont(gdi::Canvas &canvas, const Item &item, const QString &text);

// The same for an item's lines: one size for both, chosen so that their block fits.
int itemPrintFont(gdi::Canvas &canvas, const Item &item, const ItemLines &lines);

// The length `text` takes along its line in the canvas' font, horizontal or down a column.
int textLength(const gdi::Canvas &canvas, const QString &text);
// The length the lines take as one block: the first line, or the second after its lead,
// whichever ends further along.
int textLength(const gdi::Canvas &canvas, const ItemLines &lines);

enum class Problem {
  Overflow,          // wider or longer than its box: clipped
  TooSmall,          // Fit shrinks it below the legible size
  Empty,             // a required item's column is empty, blank or missing
  Unreadable,        // a character no font can draw
  Garbled,           // U+FFFD: the file's bytes were not text in its encoding
  CopiesInvalid,     // the copies field is not a number: printed once
  CopiesNotPositive, // the copies field is zero or negative: not printed
  EmptyRecord,       // every item's column is empty: a blank label
  PostalFormat,      // the 郵便番号 item holds no 7-digit code
  PostalNotFound,    // a well-formed code that the postal table does not have
  PostalMismatch,    // the address does not start with the place the code stands for
  CopiesTooMany,     // more copies than any real mailing (MaxSensibleCopies): a typing slip
  NoBarcode,         // no customer barcode for the code and the address (town not found, …)
  BarcodeOverflow,   // the customer barcode is longer than its item's box
  NoAddress,         // every 住所 item's column is empty: a label without an address
  NoName,            // every 氏名 item's column is empty: a label without a name
};
inline constexpr int ProblemCount = int(Problem::NoName) + 1;

// The problem's name in the list and the command's output, e.g. "はみ出し".
QString problemName(Problem p);
// Every problem, those that spoil a mailing first: the order of the kinds in the list.
const std::vector<Problem> &problemOrder();
// The place of `p` in problemOrder().
int problemRank(Problem p);

// More copies of one record than this is reported: a slip such as 30000 for 3 would spend
// thousands of sheets.
inline constexpr int MaxSensibleCopies = 10000;

// The longest text findingLine() writes, in characters; a longer one is cut and ends in "…".
inline constexpr qsizetype FindingTextLength = 200;

struct Finding {
  qsizetype line = 0; // 1-based line in the file, the header line counted
  QString item;       // the item's caption; "部数" for the copies; empty for the whole record
  Problem problem = Problem::Overflow;
  QString text;       // the item's text, the copies field, or the whole line
  int itemNumber = 0; // 0 when the finding is not about an item
  QString note;       // what a reference has to say, e.g. the postal table's entry for the code
  // The right value where a reference knows it: 「正しい郵便番号の候補: 220-0012」.
  QString proposal;
  bool operator==(const Finding &) const = default;
};

// The number of findings of each kind, in problemOrder(); kinds without findings left out.
std::vector<std::pair<Problem, int>> countsByKind(const std::vector<Finding> &findings);
// Those counts as one line: "縮小しすぎ 3件、部数0以下 1件".
QString countsText(const std::vector<Finding> &findings);

struct Options {
  int copiesColumn = 0;  // 1-based; 0 or less: every record prints once
  bool header = false;   // the first line is a header and is not checked
  int minimumPoints = 6; // a Fit item printed below this size is reported
  // The table the 郵便番号 items' codes are checked against; none: they are not.
  const postal::Table *postal = nullptr;
};

// Whether the items need the postal table: a 郵便番号 item's code to check, or a barcode to make.
bool checksPostalCodes(const std::vector<Item> &items);

// The postal table for a check of `items`: none when no item is a 郵便番号 or バーコード item,
// and none after a warning (the file and the reason) when the table cannot be read; `failed`
// then says so. The check goes on without it either way.
const postal::Table *postalTableFor(const std::vector<Item> &items, QObject *parent = nullptr,
                                    bool *failed = nullptr);

class Checker {
public:
  // `items`: the visible items; items without a column print nothing and are not checked.
  Checker(std::vector<Item> items, Options options);
  ~Checker();
  Checker(const Checker &) = delete;
  Checker &operator=(const Checker &) = delete;

  // Appends the findings of line `index` (0-based) of the file, given as its UTF-8 bytes: only
  // the fields the items print are decoded.
  void checkLine(qsizetype index, QByteArrayView utf8Line, std::vector<Finding> &out);

  // Checks every data line. `progress(done, total)` is called now and then; returning false
  // cancels, and run() then returns false with the findings so far.
  bool run(const TCsvLines &lines, std::vector<Finding> &out,
           const std::function<bool(qsizetype, qsizetype)> &progress = {});

private:
  bool readable(size_t item, char32_t c);
  // False when `text` in item `item` overflows its box (or, fitted, prints too small).
  bool fits(size_t item, const ItemLines &lines);

  std::vector<Item> items_;
  Options options_;
  std::vector<QImage> images_;
  std::vector<std::unique_ptr<QPainter>> painters_;
  std::vector<std::unique_ptr<gdi::Canvas>> canvases_;
  std::vector<QHash<char32_t, bool>> readable_; // per item: characters already looked up
  std::vector<QHash<QString, bool>> fits_;      // per item: texts already measured
  std::vector<QString> texts_;                  // the items' texts of the line being checked
  std::vector<size_t> postalItems_;             // the 郵便番号 items
  std::vector<size_t> addressItems_;            // the 住所 items, one per column, by column
  std::vector<size_t> barcodeItems_;            // the バーコード items
  void checkPostalCodes(qsizetype number, std::vector<Finding> &out) const;
  // The record-wide finding `problem` when every item of `role` has an empty column.
  void checkRoleEmpty(qsizetype number, ItemRole role, Problem problem, QByteArrayView line,
                      std::vector<Finding> &out) const;
  void checkBarcodes(qsizetype number, const FieldOf &field, std::vector<Finding> &out) const;
};

// One finding as one line of the command's output: line, item, problem and text separated by
// tabs, the note as a fifth field when there is one, and the proposal as a sixth when there is
// one (the fifth then written, empty or not).
QString findingLine(const Finding &f);

// The list as a CSV file a spreadsheet opens: UTF-8 with a byte-order mark, a header line, CR LF
// line ends, every field quoted; the columns 行, 項目, 問題, 内容, 参考 (the note), and 候補 (the
// proposal) when a finding has one.
QByteArray findingsCsv(const std::vector<Finding> &findings);

} // namespace labelcheck
