#include "label/LabelCheck.h"

#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "csv/CsvRecords.h"
#include "label/LabelGeometry.h"
#include "label/LabelText.h"
#include "platform/codec.h"
#include "platform/messagebox.h"
#include "gdi/logfont.h"
#include "postal/CustomerBarcode.h"
#include "postal/PostalCode.h"
#include "preview/plUnits.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace labelcheck {

int textLength(const gdi::Canvas &canvas, const QString &text) {
  // A column is laid out as the turned run of the same text, so its length is the run's width.
  return canvas.textExtent(text).width();
}

int textLength(const gdi::Canvas &canvas, const ItemLines &lines) {
  const int first = textLength(canvas, lines.first);
  if (!lines.joint())
    return first;
  return std::max(first, textLength(canvas, lines.lead) + textLength(canvas, lines.second));
}

int itemPrintFont(gdi::Canvas &canvas, const Item &item, const QString &text) {
  return itemPrintFont(canvas, item, ItemLines{text, {}, {}});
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
  lf.uprightDigits = item.vertical && item.options.Numbers == NumberStyle::TateChuYoko;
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
  }
  return {};
}

const std::vector<Problem> &problemOrder() {
  // A wrong postal code sends the mail astray; then what leaves a label without its use.
  static const std::vector<Problem> order = {
      Problem::PostalNotFound, Problem::PostalFormat,      Problem::PostalMismatch,
      Problem::NoBarcode,      Problem::BarcodeOverflow,   Problem::NoAddress,
      Problem::NoName,         Problem::Empty,
      Problem::EmptyRecord,    Problem::CopiesNotPositive, Problem::CopiesInvalid,
      Problem::CopiesTooMany,  Problem::TooSmall,          Problem::Overflow,
      Problem::Unreadable,     Problem::Garbled,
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
} // namespace

// Each item measures on a canvas of its own, so that its font stays realised from one record
// to the next; the canvases draw nothing.
Checker::Checker(std::vector<Item> items, Options options) : options_(options) {
  // A fixed text and a barcode print without a column of their own.
  for (Item &item : items)
    if (item.column > 0 || !readsColumn(item.role))
      items_.push_back(std::move(item));
  readable_.resize(items_.size());
  fits_.resize(items_.size());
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
  // The base font of a page canvas: what an item does not set (the character set) is as on a
  // printed page.
  gdi::LogFont base;
  base.faceName = QStringLiteral("ＭＳ Ｐゴシック");
  base.charSet = gdi::SHIFTJIS_CHARSET;
  base.height = plunits::pointsToFontHeight(10.5);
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

bool Checker::fits(size_t i, const ItemLines &lines) {
  // Texts repeat from record to record (towns, companies, titles): each is measured once. Two
  // lines are one key, with characters no field holds between them.
  const QString key =
      lines.joint() ? lines.first + QChar(0) + lines.lead + QChar(0) + lines.second : lines.first;
  QHash<QString, bool> &known = fits_[i];
  const auto it = known.constFind(key);
  if (it != known.constEnd())
    return *it;
  const Item &item = items_[i];
  gdi::Canvas &canvas = *canvases_[i];
  const int size = itemPrintFont(canvas, item, lines);
  const bool ok =
      item.fit ? size >= options_.minimumPoints : textLength(canvas, lines) <= item.room();
  if (known.size() >= 100000)
    known.clear();
  known.insert(key, ok);
  return ok;
}

void Checker::checkLine(qsizetype index, QByteArrayView line, std::vector<Finding> &out) {
  const qsizetype number = index + 1;
  if (options_.copiesColumn > 0) {
    const CsvCopiesField copies = CsvRecordCopies(line, options_.copiesColumn);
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
    texts_[i] = GetCsvFieldUtf8(item.column, line);
    if (readsColumn(item.role)) {
      anyColumn = true;
      allEmpty = allEmpty && texts_[i].trimmed().isEmpty();
    }
  }
  allEmpty = allEmpty && anyColumn;
  // A field an item reads is decoded once for the record; the honorific's, the 連名's and the
  // barcode's columns as they are asked for.
  const FieldOf field = [this, line](int column) {
    for (size_t k = 0; k < items_.size(); ++k)
      if (items_[k].column == column)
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
    const ItemLines lines = itemLines(item, field);
    const QString text =
        lines.joint() ? lines.first + QStringLiteral("／") + lines.second : lines.first;
    if (text.trimmed().isEmpty())
      continue;
    if (fits(i, lines) == false)
      out.push_back({number,
                     item.caption,
                     item.fit ? Problem::TooSmall : Problem::Overflow,
                     text,
                     item.number,
                     {}});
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
  checkBarcodes(number, field, out);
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

void Checker::checkBarcodes(qsizetype number, const FieldOf &field,
                            std::vector<Finding> &out) const {
  if (barcodeItems_.empty())
    return;
  const BarcodeSource source = barcodeSource(items_, field);
  // Without the table no barcode can be made: the table's own failure was said already.
  const bool made = options_.postal &&
                    !postal::customerBarcode(*options_.postal, source.code, source.address).empty();
  const QString text = source.code.trimmed() + QStringLiteral("　") + source.address;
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
