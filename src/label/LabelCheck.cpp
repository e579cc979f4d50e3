#include "label/LabelCheck.h"

#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "csv/CsvRecords.h"
#include "label/LabelGeometry.h"
#include "label/LabelText.h"
#include "label/LabelWrap.h"
#include "label/PostalBoxes.h"
#include "label/PostalCodeText.h"
#include "platform/codec.h"
#include "platform/messagebox.h"
#include "gdi/logfont.h"
#include "postal/CustomerBarcode.h"
#include "postal/PostalCode.h"
#include "preview/plUnits.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace labelcheck {

int textLength(const gdi::Canvas &canvas, const QString &text) {
  // A column is laid out as the turned run of the same text, so its length is the run's width.
  return canvas.textExtent(text).width();
}

int textLength(const gdi::Canvas &canvas, const ItemLines &lines) {
  const int first = textLength(canvas, lines.first);
  if (!lines.joint())
    return first;
  return namesLength(canvas, lines) + std::max(textLength(canvas, lines.honorific),
                                               textLength(canvas, lines.honorificOfSecond()));
}

int namesLength(const gdi::Canvas &canvas, const ItemLines &lines) {
  const int first = textLength(canvas, lines.first);
  if (!lines.joint())
    return first;
  return std::max(first, textLength(canvas, lines.lead) + textLength(canvas, lines.second));
}

int itemPrintFont(gdi::Canvas &canvas, const Item &item, const QString &text) {
  return itemPrintFont(canvas, item, ItemLines{text, {}, {}, {}});
}

int itemPrintFont(gdi::Canvas &canvas, const Item &item, const ItemLines &lines) {
  // Everything but what an item sets comes from the canvas, as the preview's font calls leave
  // it; the width goes back to 0 so that the face keeps its own proportions.
  gdi::LogFont lf = canvas.font();
  lf.width = 0;
  lf.weight = item.bold ? gdi::FW_BOLD : gdi::FW_NORMAL;
  lf.italic = item.italic;
  lf.underline = false;
  lf.strikeOut = false;
  lf.faceName = item.face;
  lf.uprightDigits = item.vertical && uprightDigitCells(item.options);
  const auto setSize = [&](int points) {
    lf.height = plunits::pointsToFontHeight(points);
    canvas.setFont(lf);
  };
  if (!item.fit) {
    setSize(item.points);
    return item.points;
  }
  const int s = labelgeo::fitFontSize(item.points, item.room(), [&](int points) {
    setSize(points);
    return textLength(canvas, lines);
  });
  setSize(s);
  return s;
}

QString problemName(Problem p) {
  switch (p) {
  case Problem::Overflow:
    return QStringLiteral("はみ出し");
  case Problem::TooSmall:
    return QStringLiteral("縮小しすぎ");
  case Problem::Empty:
    return QStringLiteral("必須項目が空欄");
  case Problem::Unreadable:
    return QStringLiteral("表示できない文字");
  case Problem::Garbled:
    return QStringLiteral("文字化け");
  case Problem::CopiesInvalid:
    return QStringLiteral("部数が不正");
  case Problem::CopiesNotPositive:
    return QStringLiteral("部数0以下");
  case Problem::EmptyRecord:
    return QStringLiteral("全項目空欄");
  case Problem::PostalFormat:
    return QStringLiteral("郵便番号の形式が不正です");
  case Problem::PostalNotFound:
    return QStringLiteral("郵便番号が存在しません");
  case Problem::PostalMismatch:
    return QStringLiteral("郵便番号と住所が一致しません");
  case Problem::CopiesTooMany:
    return QStringLiteral("部数が多すぎます");
  case Problem::NoBarcode:
    return QStringLiteral("バーコードを作れません");
  case Problem::BarcodeOverflow:
    return QStringLiteral("バーコードがはみ出し");
  case Problem::NoAddress:
    return QStringLiteral("住所がありません");
  case Problem::NoName:
    return QStringLiteral("氏名がありません");
  case Problem::SmallText:
    return QStringLiteral("文字が小さすぎます");
  case Problem::BarcodeCrowded:
    return QStringLiteral("バーコードの周りに余白がありません");
  case Problem::BarcodeNearEdge:
    return QStringLiteral("バーコードが用紙の端に近すぎます");
  case Problem::BarcodeOnStamp:
    return QStringLiteral("バーコードが切手の位置にかかります");
  case Problem::PostalTextSize:
    return QStringLiteral("郵便番号の文字の高さが規定外です");
  case Problem::PostalOutsideBox:
    return QStringLiteral("郵便番号が枠に収まりません");
  case Problem::CityCode:
    return QStringLiteral("市区町村の郵便番号です（バーコードなし）");
  case Problem::PostalNearAddress:
    return QStringLiteral("郵便番号と住所が近すぎます");
  }
  return {};
}

const std::vector<Problem> &problemOrder() {
  // A wrong postal code sends the mail astray; then what leaves a label without its use.
  static const std::vector<Problem> order = {
      Problem::PostalNotFound,   Problem::PostalFormat,      Problem::PostalMismatch,
      Problem::PostalOutsideBox, Problem::PostalTextSize,    Problem::NoBarcode,
      Problem::BarcodeOverflow,  Problem::BarcodeOnStamp,    Problem::BarcodeNearEdge,
      Problem::BarcodeCrowded,   Problem::CityCode,          Problem::NoAddress,
      Problem::NoName,           Problem::Empty,             Problem::EmptyRecord,
      Problem::CopiesNotPositive, Problem::CopiesInvalid,    Problem::CopiesTooMany,
      Problem::TooSmall,         Problem::SmallText,         Problem::Overflow,
      Problem::Unreadable,       Problem::Garbled,
      // A code printed without boxes too close above the address: after the wrong texts, since
      // the mail still goes where it should.
      Problem::PostalNearAddress,
  };
  return order;
}

int problemRank(Problem p) {
  const std::vector<Problem> &order = problemOrder();
  return int(std::find(order.begin(), order.end(), p) - order.begin());
}

std::vector<std::pair<Problem, int>> countsByKind(const std::vector<Finding> &findings) {
  std::vector<int> counts(problemOrder().size() + 1, 0);
  for (const Finding &f : findings)
    ++counts[size_t(problemRank(f.problem))];
  std::vector<std::pair<Problem, int>> out;
  for (size_t k = 0; k < problemOrder().size(); ++k)
    if (counts[k] > 0)
      out.emplace_back(problemOrder()[k], counts[k]);
  return out;
}

QString countsText(const std::vector<Finding> &findings) {
  QStringList parts;
  for (const auto &[problem, count] : countsByKind(findings))
    parts << QStringLiteral("%1 %2件").arg(problemName(problem)).arg(count);
  return parts.join(QStringLiteral("、"));
}

namespace {
constexpr char16_t Replacement = 0xFFFD;

postalboxes::Form boxForm(const Options &o) {
  return o.largeBoxes ? postalboxes::Form::Large : postalboxes::Form::Standard;
}
} // namespace

// Each item measures on a canvas of its own, so that its font stays realised from one record
// to the next; the canvases draw nothing.
Checker::Checker(std::vector<Item> items, Options options)
    : options_(options), slotCursor_(options.skipped) {
  // A fixed text and a barcode print without a column of their own.
  for (Item &item : items)
    if (item.column > 0 || !readsColumn(item.role))
      items_.push_back(std::move(item));
  readable_.resize(items_.size());
  measures_.resize(items_.size());
  digitInk_.resize(items_.size());
  inked_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].role == ItemRole::PostalCode)
      postalItems_.push_back(i);
    if (items_[i].role == ItemRole::Address)
      addressItems_.push_back(i);
    if (items_[i].role == ItemRole::Barcode)
      barcodeItems_.push_back(i);
  }
  // The address is read in the file's column order, which is the order its parts are written
  // in (prefecture, city, street, building), whatever the items' numbers.
  std::stable_sort(addressItems_.begin(), addressItems_.end(),
                   [this](size_t a, size_t b) { return items_[a].column < items_[b].column; });
  addressItems_.erase(
      std::unique(addressItems_.begin(), addressItems_.end(),
                  [this](size_t a, size_t b) { return items_[a].column == items_[b].column; }),
      addressItems_.end());
  const gdi::LogFont base = pageCanvasFont();
  // Reserved first: a painter holds its image's address.
  images_.reserve(items_.size());
  for (size_t i = 0; i < items_.size(); ++i)
    images_.emplace_back(1, 1, QImage::Format_ARGB32_Premultiplied);
  for (size_t i = 0; i < items_.size(); ++i) {
    painters_.push_back(std::make_unique<QPainter>(&images_[i]));
    canvases_.push_back(std::make_unique<gdi::Canvas>(painters_.back().get()));
    canvases_.back()->setFont(base);
  }
}

Checker::~Checker() {
  canvases_.clear();
  painters_.clear();
}

bool Checker::readable(size_t i, char32_t c) {
  QHash<char32_t, bool> &known = readable_[i];
  const auto it = known.constFind(c);
  if (it != known.constEnd())
    return *it;
  // The font with the fallbacks the painter would take for a character the face lacks: a
  // character none of them has prints as a box.
  const bool ok = QFontMetricsF(canvases_[i]->realized().qfont()).inFontUcs4(c);
  known.insert(c, ok);
  return ok;
}

const Checker::Measure &Checker::measure(size_t i, const ItemLines &lines) {
  // Texts repeat from record to record (towns, companies, titles): each is measured once. Two
  // lines are one key, with characters no field holds between them.
  const QString key = lines.joint()
                          ? lines.first + QChar(0) + lines.lead + QChar(0) + lines.second +
                                QChar(0) + lines.honorific + QChar(0) + lines.secondHonorific
                          : lines.first;
  QHash<QString, Measure> &known = measures_[i];
  const auto it = known.constFind(key);
  if (it != known.constEnd())
    return *it;
  const Item &item = items_[i];
  gdi::Canvas &canvas = *canvases_[i];
  Measure m;
  m.points = itemPrintFont(canvas, item, lines);
  // A fitted text's length at its final size is needed only to keep a barcode clear of it.
  if (!item.fit || !barcodeItems_.empty())
    m.length = textLength(canvas, lines);
  const int cell = int(std::lround(canvas.realized().cellHeightF()));
  m.thickness = lines.joint() ? 2 * cell : cell;
  if (known.size() >= 100000)
    known.clear();
  return *known.insert(key, m);
}

bool Checker::fits(size_t i, const Measure &m) const {
  const Item &item = items_[i];
  return item.fit ? m.points >= options_.minimumPoints : m.length <= item.room();
}

QRect Checker::textRect(size_t i, const Measure &m) const {
  // As the page places the text along its line, cut at the box's end.
  const Item &item = items_[i];
  const int room = item.room();
  const int length = std::min(m.length, room);
  int start = 0;
  if (item.alignment == 1)
    start = (room - m.length) / 2;
  else if (item.alignment == 2)
    start = room - m.length;
  start = std::max(start, 0);
  if (item.vertical)
    return QRect(item.left, item.top + start, m.thickness, length);
  return QRect(item.left + start, item.top, length, m.thickness);
}

void Checker::checkLine(qsizetype index, QByteArrayView line, std::vector<Finding> &out) {
  const qsizetype number = index + 1;
  linePieces_ = 1;
  std::fill(inked_.begin(), inked_.end(), QRect());
  if (options_.copiesColumn > 0) {
    const CsvCopiesField copies = CsvRecordCopies(line, options_.copiesColumn);
    if (copies.number)
      linePieces_ = copies.copies;
    if (!copies.number) {
      out.push_back({number, QStringLiteral("部数"), Problem::CopiesInvalid, copies.raw, 0, {}});
    } else if (copies.copies <= 0) {
      // The record is not printed at all: nothing else about it matters.
      out.push_back(
          {number, QStringLiteral("部数"), Problem::CopiesNotPositive, copies.raw, 0, {}});
      return;
    } else if (copies.copies > MaxSensibleCopies) {
      out.push_back({number, QStringLiteral("部数"), Problem::CopiesTooMany, copies.raw, 0, {}});
    }
  }
  // Optional items are often empty (a second address line, a company): only a required item's
  // empty field is a finding, and a record that would print a blank label.
  texts_.resize(items_.size());
  bool allEmpty = true, anyColumn = false;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item &item = items_[i];
    // An item that joins a further column (姓 and 名) is checked as it prints, joined.
    texts_[i] = item.options.JoinColumn > 0
                    ? columnText(item, [line](int c) { return GetCsvFieldUtf8(c, line); })
                    : GetCsvFieldUtf8(item.column, line);
    if (readsColumn(item.role)) {
      anyColumn = true;
      allEmpty = allEmpty && texts_[i].trimmed().isEmpty();
    }
  }
  allEmpty = allEmpty && anyColumn;
  // The labels this record takes, from the first one: a blank label takes its place as well.
  const qint64 firstSlot = slotCursor_;
  slotCursor_ += linePieces_;
  // A field an item reads is decoded once for the record; the honorific's, the 連名's and the
  // barcode's columns as they are asked for.
  const FieldOf field = [this, line](int column) {
    for (size_t k = 0; k < items_.size(); ++k)
      if (items_[k].column == column && items_[k].options.JoinColumn <= 0)
        return texts_[k];
    return GetCsvFieldUtf8(column, line);
  };
  if (allEmpty) {
    out.push_back({number, QString(), Problem::EmptyRecord, CsvUtf8Text(line), 0, {}});
    return;
  }
  checkRoleEmpty(number, ItemRole::Address, Problem::NoAddress, line, out);
  checkRoleEmpty(number, ItemRole::Name, Problem::NoName, line, out);
  const bool garbled = codec::replacementCount(line) > 0;
  bool garbledShown = false;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item &item = items_[i];
    if (item.role == ItemRole::Barcode)
      continue;
    if (readsColumn(item.role) && texts_[i].trimmed().isEmpty()) {
      if (item.required)
        out.push_back({number, item.caption, Problem::Empty, texts_[i], item.number, {}});
      continue;
    }
    // Measured as it prints: with its honorific, its kanji numerals, its 連名.
    ItemLines lines = itemLines(item, field);
    if (item.options.Wrap)
      lines = wrapLines(*canvases_[i], item, field, lines);
    const QString text =
        lines.joint() ? lines.firstText() + QStringLiteral("／") + lines.secondText() : lines.first;
    if (text.trimmed().isEmpty())
      continue;
    const Measure &m = measure(i, lines);
    inked_[i] = textRect(i, m);
    // Digits in a postcard's boxes print there, whatever the item's own box.
    if (item.role == ItemRole::PostalCode && item.options.PostBoxes && options_.unboxedCodes) {
      inked_[i] =
          postalcodetext::place(*canvases_[i], item, postalcodetext::text(lines.first),
                                QPoint(labelgeo::labelWidth(options_.sheet), 0), boxForm(options_))
              .rect;
    } else if (item.role == ItemRole::PostalCode && item.options.PostBoxes && options_.postcard) {
      const auto boxes =
          postalboxes::boxes(QPoint(labelgeo::labelWidth(options_.sheet), 0), boxForm(options_));
      inked_[i] = boxes.front().united(boxes.back());
    }
    if (fits(i, m) == false)
      out.push_back({number,
                     item.caption,
                     item.fit ? Problem::TooSmall : Problem::Overflow,
                     text,
                     item.number,
                     {}});
    else if (item.fit && m.points < SmallTextPoints)
      out.push_back({number, item.caption, Problem::SmallText, text, item.number,
                     QStringLiteral("%1 ポイント").arg(m.points)});
    if (garbled && text.contains(QChar(Replacement))) {
      out.push_back({number, item.caption, Problem::Garbled, text, item.number, {}});
      garbledShown = true;
    }
    // By code point, as toUcs4() gives them (an unpaired surrogate is U+FFFD), without a copy
    // of the text: a field may be tens of megabytes.
    for (qsizetype k = 0; k < text.size(); ++k) {
      char32_t c = text[k].unicode();
      if (QChar::isHighSurrogate(c) && k + 1 < text.size() && text[k + 1].isLowSurrogate())
        c = QChar::surrogateToUcs4(char16_t(c), text[++k].unicode());
      else if (QChar::isSurrogate(c))
        c = Replacement;
      if (c == Replacement || c < 0x20)
        continue;
      if (!readable(i, c)) {
        out.push_back({number, item.caption, Problem::Unreadable, text, item.number, {}});
        break;
      }
    }
  }
  if (garbled && !garbledShown)
    out.push_back({number, QString(), Problem::Garbled, CsvUtf8Text(line), 0, {}});
  if (options_.postal)
    checkPostalCodes(number, out);
  checkPostalDigits(number, out);
  if (!barcodeItems_.empty()) {
    // The barcode's data, read once for its own findings and its placement's.
    const BarcodeSource source = barcodeSource(items_, field);
    const QString text = source.code.trimmed() + QStringLiteral("　") + source.address;
    const bool made = checkBarcodes(number, source, text, out);
    checkPlacement(number, firstSlot, made, text, out);
  }
}

void Checker::checkRoleEmpty(qsizetype number, ItemRole role, Problem problem,
                             QByteArrayView line, std::vector<Finding> &out) const {
  // Each item of the role may be optional (住所2 beside 住所1), but a label with none of them
  // filled is no mail: said whether or not an item is ticked 必須, once for the record. A
  // required item's own empty field is said already and stands for it.
  bool any = false;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].role != role || items_[i].column <= 0)
      continue;
    if (!texts_[i].trimmed().isEmpty() || items_[i].required)
      return;
    any = true;
  }
  if (any)
    out.push_back({number, QString(), problem, CsvUtf8Text(line), 0, {}});
}

bool Checker::checkBarcodes(qsizetype number, const BarcodeSource &source, const QString &text,
                            std::vector<Finding> &out) {
  // Without the table no barcode can be made: the table's own failure was said already.
  const bool made = options_.postal &&
                    !postal::customerBarcode(*options_.postal, source.code, source.address).empty();
  if (made)
    barcodePieces_ += linePieces_;
  // A code of a whole city never has a barcode: said once for the job, not on every record.
  if (!made && isCityCode(source.code)) {
    if (!cityCodeSaid_)
      out.push_back({number,
                     items_[barcodeItems_.front()].caption,
                     Problem::CityCode,
                     text,
                     items_[barcodeItems_.front()].number,
                     {}});
    cityCodeSaid_ = true;
    return false;
  }
  for (size_t i : barcodeItems_) {
    const Item &item = items_[i];
    if (!made) {
      out.push_back({number, item.caption, Problem::NoBarcode, text, item.number, {}});
      continue;
    }
    const double length = postal::BarcodeSize{item.options.BarcodePoints}.length() * 10;
    if (length > item.width)
      out.push_back({number, item.caption, Problem::BarcodeOverflow, text, item.number, {}});
  }
  return made;
}

bool isCityCode(const QString &code) {
  const QString digits = postalboxes::boxDigits(code);
  return digits.size() == 7 && digits.endsWith(QStringLiteral("00"));
}

void Checker::checkPostalDigits(qsizetype number, std::vector<Finding> &out) {
  for (size_t i : postalItems_) {
    const Item &item = items_[i];
    const QString &code = texts_[i];
    const QString digits = postalboxes::boxDigits(code);
    // A column's digits lie turned or stand as numerals: the rule is for a line of digits.
    if (digits.isEmpty() || item.vertical)
      continue;
    // The size the code prints at, measured once a text; the canvas is given that size only
    // when a digit at it is not measured yet.
    const int points =
        measure(i, ItemLines{itemText(item, [&](int) { return code; }), {}, {}, {}}).points;
    gdi::Canvas &canvas = *canvases_[i];
    bool sized = false;
    const auto atSize = [&]() -> gdi::Canvas & {
      if (!sized) {
        Item fixed = item;
        fixed.fit = false;
        fixed.points = points;
        itemPrintFont(canvas, fixed, QString());
        sized = true;
      }
      return canvas;
    };
    const QString note = QStringLiteral("%1 ポイント").arg(points);
    if (item.options.PostBoxes && options_.unboxedCodes) {
      // The page holds the size to Japan Post's rule; the address must keep 2 mm below it.
      const QRect code = inked_[i];
      for (size_t a = 0; a < items_.size() && !code.isEmpty(); ++a) {
        const QRect &address = inked_[a];
        // Below the code's line wherever it stands across: the address starts under the code.
        if (items_[a].role != ItemRole::Address || address.isEmpty() ||
            address.bottom() < code.top() ||
            address.top() > code.bottom() + postalcodetext::AddressClearance)
          continue;
        out.push_back({number, item.caption, Problem::PostalNearAddress, texts_[i], item.number,
                       QStringLiteral("%1 mm（%2）")
                           .arg((address.top() - code.bottom() - 1) / 10.0, 0, 'f', 1)
                           .arg(items_[a].caption)});
        break;
      }
      continue;
    }
    if (item.options.PostBoxes && options_.postcard) {
      // Each digit as the page centres it in its standard box, clear of the box's lines.
      const auto boxes = postalboxes::boxes(QPoint(0, 0), boxForm(options_));
      for (int k = 0; k < digits.size(); ++k) {
        const QRect &b = boxes[size_t(k)];
        const int key = (points * 8 + k) * 10 + (digits[k].unicode() - u'0');
        auto it = digitInk_[i].constFind(key);
        if (it == digitInk_[i].constEnd())
          it = digitInk_[i].insert(key, postalboxes::digitPlace(atSize(), b, digits[k]).ink);
        const int m = postalboxes::DigitMargin;
        if (!QRectF(b).adjusted(m, m, -m, -m).contains(*it)) {
          out.push_back({number, item.caption, Problem::PostalOutsideBox, code, item.number, note});
          break;
        }
      }
      continue;
    }
    // Printed as text: the height of its digits' ink, the tallest of them.
    double height = 0;
    for (const QChar d : digits) {
      const int key = -(points * 10 + (d.unicode() - u'0')) - 1;
      auto it = digitInk_[i].constFind(key);
      if (it == digitInk_[i].constEnd()) {
        const gdi::RealizedFont &rf = atSize().realized();
        const QRectF ink = QFontMetricsF(rf.qfont()).tightBoundingRect(QString(d));
        it = digitInk_[i].insert(key,
                                 QRectF(0, 0, ink.width() * rf.scale(), ink.height() * rf.scale()));
      }
      height = std::max(height, it->height());
    }
    if (height < PostalTextMinHeight || height > PostalTextMaxHeight)
      out.push_back({number, item.caption, Problem::PostalTextSize, code, item.number,
                     QStringLiteral("%1 mm（%2）").arg(height / 10, 0, 'f', 1).arg(note)});
  }
}

void Checker::checkPlacement(qsizetype number, qint64 firstSlot, bool made, const QString &text,
                             std::vector<Finding> &out) {
  if (!made)
    return;
  for (size_t b : barcodeItems_) {
    const Item &bar = items_[b];
    const postal::BarcodeSize size{bar.options.BarcodePoints};
    const QRectF bars(bar.left, bar.top, size.length() * 10, size.longBar() * 10);
    // No other item's text within the clear space around the bars.
    const QRectF clear =
        bars.adjusted(-BarcodeClearance, -BarcodeClearance, BarcodeClearance, BarcodeClearance);
    for (size_t i = 0; i < items_.size(); ++i) {
      if (i == b)
        continue;
      QRectF other = QRectF(inked_[i]);
      if (items_[i].role == ItemRole::Barcode) {
        const postal::BarcodeSize s{items_[i].options.BarcodePoints};
        other = QRectF(items_[i].left, items_[i].top, s.length() * 10, s.longBar() * 10);
      }
      if (!other.isEmpty() && clear.intersects(other)) {
        // The barcode's data, as its other findings give it; the item in the way as the note.
        out.push_back({number, bar.caption, Problem::BarcodeCrowded, text, bar.number,
                       items_[i].caption});
        break;
      }
    }
    if (!options_.placed)
      continue;
    const labelgeo::Sheet &s = options_.sheet;
    const int w = labelgeo::labelWidth(s), h = labelgeo::labelHeight(s);
    const qint64 perPage = qint64(s.rows) * s.cols;
    if (perPage <= 0 || w <= 0 || h <= 0)
      continue;
    // Every label position the record's copies take (each position once).
    const qint64 taken = std::min(linePieces_, perPage);
    bool nearEdge = false, onStamp = false;
    for (qint64 k = 0; k < taken; ++k) {
      const qint64 slot = (firstSlot + k) % perPage;
      const int row = int(slot / s.cols) + 1, col = int(slot % s.cols) + 1;
      const QRectF at = bars.translated(labelgeo::labelX(s, w, col), labelgeo::labelY(s, h, row));
      nearEdge = nearEdge || at.left() < BarcodeEdgeDistance || at.top() < BarcodeEdgeDistance ||
                 at.right() > s.paperWidth - BarcodeEdgeDistance ||
                 at.bottom() > s.paperHeight - BarcodeEdgeDistance;
      onStamp = onStamp ||
                (options_.postcard && at.intersects(QRectF(0, 0, StampAreaWidth, StampAreaHeight)));
    }
    if (nearEdge)
      out.push_back({number, bar.caption, Problem::BarcodeNearEdge, text, bar.number, {}});
    if (onStamp)
      out.push_back({number, bar.caption, Problem::BarcodeOnStamp, text, bar.number, {}});
  }
}

bool checksPostalCodes(const std::vector<Item> &items) {
  return std::any_of(items.begin(), items.end(), [](const Item &i) {
    return (i.column > 0 && i.role == ItemRole::PostalCode) || i.role == ItemRole::Barcode;
  });
}

void Checker::checkPostalCodes(qsizetype number, std::vector<Finding> &out) const {
  // The 住所 items' texts joined: an address is often split over columns (prefecture and city
  // in one, street in the next; or the prefecture on its own), and the code's place is looked
  // for at the start of the whole.
  QString address;
  for (size_t i : addressItems_)
    address += texts_[i].trimmed();
  for (size_t i : postalItems_) {
    const Item &item = items_[i];
    const QString &code = texts_[i];
    if (code.trimmed().isEmpty())
      continue; // an empty code is a finding only when the item is required, said above
    const postal::Result r = postal::check(*options_.postal, code, address);
    const QString proposal = postal::proposalText(r.proposals);
    switch (r.verdict) {
    case postal::Verdict::Ok:
      break;
    case postal::Verdict::BadFormat:
      out.push_back({number, item.caption, Problem::PostalFormat, code, item.number, r.tableText,
                     proposal});
      break;
    case postal::Verdict::NotFound:
      out.push_back({number, item.caption, Problem::PostalNotFound, code, item.number,
                     r.tableText, proposal});
      break;
    case postal::Verdict::Mismatch:
      // Both halves of the disagreement, beside what the table has for the code.
      out.push_back({number, item.caption, Problem::PostalMismatch,
                     code + QStringLiteral("　") + address, item.number, r.tableText, proposal});
      break;
    }
  }
}

bool Checker::run(const TCsvLines &lines, std::vector<Finding> &out,
                  const std::function<bool(qsizetype, qsizetype)> &progress) {
  const qsizetype total = lines.count();
  for (qsizetype i = options_.header ? 1 : 0; i < total; ++i) {
    if (progress && (i & 1023) == 0 && !progress(i, total))
      return false;
    checkLine(i, lines.utf8Line(i), out);
  }
  if (progress)
    progress(total, total);
  return true;
}

QString findingLine(const Finding &f) {
  // A field of megabytes would make one line of megabytes that no reader of the list can use;
  // the start of it tells which record it is. A pair of surrogates is not split.
  QString text = f.text;
  if (text.size() > FindingTextLength) {
    qsizetype cut = FindingTextLength;
    if (text[cut - 1].isHighSurrogate())
      --cut;
    text = text.left(cut) + QStringLiteral("…");
  }
  QString s =
      QStringLiteral("%1\t%2\t%3\t%4").arg(f.line).arg(f.item, problemName(f.problem), text);
  if (!f.note.isEmpty() || !f.proposal.isEmpty())
    s += u'\t' + f.note;
  if (!f.proposal.isEmpty())
    s += u'\t' + f.proposal;
  return s;
}

namespace {
QByteArray csvField(const QString &s) {
  QString q = s;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return '"' + q.toUtf8() + '"';
}
} // namespace

QByteArray findingsCsv(const std::vector<Finding> &findings) {
  QByteArray out("\xEF\xBB\xBF");
  // The proposals' column only where there are proposals: a list without any keeps its shape.
  const bool proposals = std::any_of(findings.begin(), findings.end(),
                                     [](const Finding &f) { return !f.proposal.isEmpty(); });
  auto row = [&out, proposals](const QString &a, const QString &b, const QString &c,
                               const QString &d, const QString &e, const QString &g) {
    out += csvField(a) + ',' + csvField(b) + ',' + csvField(c) + ',' + csvField(d) + ',' +
           csvField(e);
    if (proposals)
      out += ',' + csvField(g);
    out += "\r\n";
  };
  row(QStringLiteral("行"), QStringLiteral("項目"), QStringLiteral("問題"), QStringLiteral("内容"),
      QStringLiteral("参考"), QStringLiteral("候補"));
  for (const Finding &f : findings)
    row(QString::number(f.line), f.item, problemName(f.problem), f.text, f.note, f.proposal);
  return out;
}

const postal::Table *postalTableFor(const std::vector<Item> &items, QObject *parent,
                                    bool *failed) {
  if (failed)
    *failed = false;
  if (!checksPostalCodes(items))
    return nullptr;
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  if (!table) {
    msgbox::warning(QStringLiteral("郵便番号簿を読み込めませんでした。郵便番号は照合されません。"
                                   "\r\n") +
                        error,
                    parent);
    if (failed)
      *failed = true;
  }
  return table;
}

} // namespace labelcheck
