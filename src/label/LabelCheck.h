#pragma once
// The check before printing: every record that will not print as laid out, found before the
// sheets are spent. It needs no window: the designer and the headless command both hand it the
// live layout and the file's lines.
//
// Texts are measured by itemPrintFont(), the very function the page procedure sets each item's
// font and Fit size with, so a finding here is what the printout shows.
#include "gdi/canvas.h"
#include "label/LabelGeometry.h"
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
// whichever ends further along, and the aligned honorific after that.
int textLength(const gdi::Canvas &canvas, const ItemLines &lines);
// The length of the names alone: where the aligned honorific starts.
int namesLength(const gdi::Canvas &canvas, const ItemLines &lines);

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
  SmallText,         // Fit prints the text below SmallTextPoints: hard to read on a card
  BarcodeCrowded,    // another item's text within BarcodeClearance of the customer barcode
  BarcodeNearEdge,   // the customer barcode within BarcodeEdgeDistance of the paper's edge
  BarcodeOnStamp,    // on a postcard, the customer barcode reaches into the stamp's place
  PostalTextSize,    // a postal code printed as text is lower or higher than Japan Post allows
  PostalOutsideBox,  // a digit over a postcard's boxes leaves its box or touches its lines
  CityCode,          // a code of a whole city (ending in 00): no barcode; said once a job
  PostalNearAddress, // a code printed without boxes less than 2 mm above the address
};
inline constexpr int ProblemCount = int(Problem::PostalNearAddress) + 1;

// Japan Post's placement rules for mail read by machine (郵便番号・バーコードマニュアル), in
// tenth-millimetres: the customer barcode's clear space on every side, its least distance
// from the paper's edges, a postcard's stamp place at its top left (70 x 35 mm, the barcode
// outside it), and the height of a postal code's digits printed as text (2.4 to 6.0 mm).
inline constexpr int BarcodeClearance = 20;
inline constexpr int BarcodeEdgeDistance = 100;
inline constexpr int StampAreaWidth = 700;
inline constexpr int StampAreaHeight = 350;
inline constexpr int PostalTextMinHeight = 24;
inline constexpr int PostalTextMaxHeight = 60;
// Text that Fit prints below this size is said (「文字が小さすぎます」), whatever the least size
// the check refuses (Options::minimumPoints).
inline constexpr int SmallTextPoints = 7;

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
  // Where the labels lie, for Japan Post's placement rules of the barcode: the sheet, the labels
  // left empty before the first record, whether the paper is a card with postal-code boxes.
  // Without it (placed false) the rules that need the page are not checked.
  bool placed = false;
  labelgeo::Sheet sheet{};
  int skipped = 0;
  bool postcard = false;
  // The boxes' form on that paper: a 定形外 envelope's are larger.
  bool largeBoxes = false;
  // An envelope without printed boxes: the 郵便番号枠 items print as text at the top right
  // (postalcodetext), at a size held to Japan Post's rule.
  bool unboxedCodes = false;
};

// Whether `code` is the code of a whole city: seven digits ending in 00, which Japan Post's
// customer barcode is never made of.
bool isCityCode(const QString &code);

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

  // The pieces of the lines checked so far that carry a customer barcode: each such record's
  // copies (once for a copies field that is not a number).
  qint64 barcodePieces() const { return barcodePieces_; }

private:
  bool readable(size_t item, char32_t c);
  // How item `item` prints `lines`: the size Fit leaves, the length along the line (of a fitted
  // text only when there is a barcode to keep clear of it) and the thickness of the block, each
  // text measured once.
  struct Measure {
    int points = 0;
    int length = 0;
    int thickness = 0;
  };
  const Measure &measure(size_t item, const ItemLines &lines);
  // False when `text` in item `item` overflows its box (or, fitted, prints too small).
  bool fits(size_t item, const Measure &m) const;
  // Where item `item`'s text lies in its label (tenth-millimetres), as the page draws it.
  QRect textRect(size_t item, const Measure &m) const;

  std::vector<Item> items_;
  Options options_;
  std::vector<QImage> images_;
  std::vector<std::unique_ptr<QPainter>> painters_;
  std::vector<std::unique_ptr<gdi::Canvas>> canvases_;
  std::vector<QHash<char32_t, bool>> readable_; // per item: characters already looked up
  std::vector<QHash<QString, Measure>> measures_; // per item: texts already measured
  std::vector<QString> texts_;                  // the items' texts of the line being checked
  std::vector<size_t> postalItems_;             // the 郵便番号 items
  std::vector<size_t> addressItems_;            // the 住所 items, one per column, by column
  std::vector<size_t> barcodeItems_;            // the バーコード items
  qint64 linePieces_ = 1;                       // the copies the line being checked prints
  qint64 barcodePieces_ = 0;
  qint64 slotCursor_ = 0; // the label position the line's first copy takes
  bool cityCodeSaid_ = false;
  std::vector<QRect> inked_; // the line's items' text places, by item
  // Japan Post's placement rules for the line, whose first copy takes label `firstSlot`;
  // `barcodeText` the barcode's data as its findings give it.
  void checkPlacement(qsizetype number, qint64 firstSlot, bool barcodeMade,
                      const QString &barcodeText, std::vector<Finding> &out);
  void checkPostalDigits(qsizetype number, std::vector<Finding> &out);
  void checkPostalCodes(qsizetype number, std::vector<Finding> &out) const;
  // The record-wide finding `problem` when every item of `role` has an empty column.
  void checkRoleEmpty(qsizetype number, ItemRole role, Problem problem, QByteArrayView line,
                      std::vector<Finding> &out) const;
  // The record's barcode findings for its barcode's data `source` (said as `text`); true when
  // its barcode is made.
  bool checkBarcodes(qsizetype number, const BarcodeSource &source, const QString &text,
                     std::vector<Finding> &out);
  std::vector<QHash<int, QRectF>> digitInk_; // per 郵便番号 item: its digits' ink by size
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
