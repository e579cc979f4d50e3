/*
 * Reads one worksheet of an .xlsx workbook into rows of text, or lists its visible sheets. The zip
 * archive is opened first; readWorkbook then follows the relationships to collect the sheets,
 * shared strings and cell formats into a Workbook, and readSheet streams the chosen sheet against
 * it. That order is needed because a cell may hold no more than an index into the shared strings
 * or the styles. Parts are read one after another through the same archive, each ended by
 * finishPart. A failure at any stage returns false with the reason in `error`.
 */
#include "csv/XlsxWorkbook.h"

#include "csv/XlsxNumberFormat.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QHash>
#include <QXmlStreamReader>

#include <memory>

namespace {

// An open zip archive and the parts read from it.
class Package {
public:
  // Stores the path; open has to succeed before the other methods are used.
  explicit Package(const QString &path) : zip_(path) {}
  bool open(QString &error) {
    if (zip_.open(QuaZip::mdUnzip))
      return true;
    error = QStringLiteral("ZIP形式として読めません（壊れているか、Excelのブックではありません。コード %1）")
                .arg(zip_.getZipError());
    return false;
  }
  // Moves the archive's current entry, as openPart does. QuaZip keeps one current entry per
  // archive, so do not call this while a part is being read.
  bool has(const QString &part) { return zip_.setCurrentFile(part, QuaZip::csInsensitive); }
  // Opens `part` for reading; null, with the reason, when it is missing or cannot be opened.
  std::unique_ptr<QuaZipFile> openPart(const QString &part, QString &error) {
    if (!zip_.setCurrentFile(part, QuaZip::csInsensitive)) {
      error = QStringLiteral("%1 がありません").arg(part);
      return nullptr;
    }
    // The file reads through zip_ and must not outlive the Package. It also has to be closed
    // before the next part is opened, which finishPart does.
    auto file = std::make_unique<QuaZipFile>(&zip_);
    if (!file->open(QIODevice::ReadOnly)) {
      error = file->getZipError() == UNZ_PARAMERROR
                  ? QStringLiteral("%1 を開けません（パスワードで保護されています）").arg(part)
                  : QStringLiteral("%1 を開けません（コード %2）").arg(part).arg(file->getZipError());
      return nullptr;
    }
    return file;
  }

private:
  QuaZip zip_;
};

// The end of reading a part: an XML error or a damaged entry (its checksum is checked when the
// entry is closed) is the reason.
bool finishPart(QuaZipFile &file, QXmlStreamReader &xml, const QString &part, QString &error) {
  // Text that stops too early may be the result of damaged packed data, so it is let through to
  // the close, whose code says more. The second test still refuses it when the archive itself
  // reports nothing wrong. Call this after reading to the end, since the checksum can be compared
  // only once the whole entry has been read.
  if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
    error = QStringLiteral("%1 の %2 行目が読めません（%3）")
                .arg(part)
                .arg(xml.lineNumber())
                .arg(xml.errorString());
    return false;
  }
  file.close();
  if (file.getZipError() != UNZ_OK || xml.hasError()) {
    error = QStringLiteral("%1 が壊れています（コード %2）").arg(part).arg(file.getZipError());
    return false;
  }
  return true;
}

// Makes a full part name from a relationship target. With base "xl", "worksheets/sheet1.xml"
// becomes "xl/worksheets/sheet1.xml", "/xl/styles.xml" loses its slash, and "../a.xml" climbs one
// folder and becomes "a.xml". `base` has no slash at its end.
QString resolveTarget(const QString &base, QString target) {
  if (target.startsWith(u'/'))
    return target.mid(1);
  QString dir = base;
  while (target.startsWith(QStringLiteral("../"))) {
    target = target.mid(3);
    dir = dir.section(u'/', 0, -2);
  }
  return dir.isEmpty() ? target : dir + u'/' + target;
}

// Relationship id -> (target part, type) of one .rels part.
struct Rel {
  // `type` is a long URI whose beginning can differ between workbooks, so callers compare its
  // ending.
  QString target, type;
};
// Adds to `rels` the relationships of `part`, their targets already resolved against the folder
// `base`. If an id occurs twice, the later one wins.
bool readRels(Package &pkg, const QString &part, const QString &base, QHash<QString, Rel> &rels,
              QString &error) {
  auto file = pkg.openPart(part, error);
  if (!file)
    return false;
  QXmlStreamReader xml(file.get());
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
      const auto a = xml.attributes();
      rels.insert(a.value(QLatin1String("Id")).toString(),
                  {resolveTarget(base, a.value(QLatin1String("Target")).toString()), a.value(QLatin1String("Type")).toString()});
    }
  }
  return finishPart(*file, xml, part, error);
}

// The text of a string item (<si> or <is>): its <t> runs, without the phonetic runs <rPh>.
QString stringItem(QXmlStreamReader &xml) {
  // The reader stands on the opening tag, and its name tells where to stop, so one loop serves
  // both elements. On return the reader is on the closing tag, and the caller can go on with its
  // own loop.
  const QString end = xml.name().toString();
  QString text;
  // Phonetic runs hold a reading in <t> elements of their own. Without the count, 東京 with the
  // reading トウキョウ would come out as 東京トウキョウ. The several <t> of a text with mixed fonts are
  // joined.
  int phonetic = 0;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == u"rPh")
        ++phonetic;
      else if (xml.name() == u"t" && phonetic == 0)
        text += xml.readElementText();
    } else if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"rPh")
        --phonetic;
      else if (xml.name() == end)
        break;
    }
  }
  return text;
}

// What the cells of a sheet need from the rest of the workbook. sheetNames, sheetParts and states
// run in parallel, one entry per sheet in workbook order, so they must grow together. `shared` and
// `styleFormats` are looked up by position, so no entry may be skipped.
struct Workbook {
  bool date1904 = false;
  QStringList sheetNames;
  QStringList sheetParts; // the part of each sheet, empty for chart sheets and the like
  QStringList states;
  QStringList shared;
  std::vector<QString> styleFormats; // the format code of each cell style (cellXfs)
};

// Fills `wb` from workbook.xml and the parts it relates to. The relationships come first, because
// a sheet is listed with a relationship id and not with the name of its part.
bool readWorkbook(Package &pkg, Workbook &wb, QString &error) {
  QHash<QString, Rel> rels;
  if (!readRels(pkg, QStringLiteral("xl/_rels/workbook.xml.rels"), QStringLiteral("xl"), rels, error))
    return false;
  const QString part = QStringLiteral("xl/workbook.xml");
  auto file = pkg.openPart(part, error);
  if (!file)
    return false;
  QXmlStreamReader xml(file.get());
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto a = xml.attributes();
    if (xml.name() == u"workbookPr") {
      const auto v = a.value(QLatin1String("date1904"));
      wb.date1904 = v == u"1" || v == u"true";
    } else if (xml.name() == u"sheet") {
      // The attribute is found by its local name, since its namespace prefix is the workbook's own
      // choice. "sheetId" is a different name and does not match.
      QString id;
      for (const auto &attr : a)
        if (attr.name() == u"id")
          id = attr.value().toString();
      // An unknown id gives an empty Rel, so the sheet gets an empty part and is passed over like
      // a chart sheet.
      const Rel rel = rels.value(id);
      wb.sheetNames << a.value(QLatin1String("name")).toString();
      wb.sheetParts << (rel.type.endsWith(u"/worksheet") ? rel.target : QString());
      wb.states << a.value(QLatin1String("state")).toString();
    }
  }
  if (!finishPart(*file, xml, part, error))
    return false;
  // The hash yields the relationships in no fixed order, which does no harm: strings and styles do
  // not depend on each other. A workbook without either part is accepted, and the list in question
  // stays empty.
  for (const Rel &rel : std::as_const(rels)) {
    if (rel.type.endsWith(u"/sharedStrings")) {
      auto sst = pkg.openPart(rel.target, error);
      if (!sst)
        return false;
      QXmlStreamReader x(sst.get());
      while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
          wb.shared << stringItem(x);
      if (!finishPart(*sst, x, rel.target, error))
        return false;
    } else if (rel.type.endsWith(u"/styles")) {
      auto st = pkg.openPart(rel.target, error);
      if (!st)
        return false;
      QXmlStreamReader x(st.get());
      QHash<int, QString> custom;
      // <xf> elements also stand under cellStyleXfs, which comes earlier and is not what a cell's
      // style number counts. Without this flag each style would be looked up at a shifted
      // position.
      bool inCellXfs = false;
      while (!x.atEnd()) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::EndElement && x.name() == u"cellXfs")
          inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
          continue;
        const auto at = x.attributes();
        if (x.name() == u"numFmt") {
          custom.insert(at.value(QLatin1String("numFmtId")).toInt(), at.value(QLatin1String("formatCode")).toString());
        } else if (x.name() == u"cellXfs") {
          inCellXfs = true;
        } else if (x.name() == u"xf" && inCellXfs) {
          const int id = at.value(QLatin1String("numFmtId")).toInt();
          // The workbook's own definition wins over the built-in code with the same id. <numFmts>
          // comes before <cellXfs> in a styles part, so `custom` is already filled here.
          wb.styleFormats.push_back(custom.contains(id) ? custom.value(id) : BuiltinXlsxFormat(id));
        }
      }
      if (!finishPart(*st, x, rel.target, error))
        return false;
    }
  }
  return true;
}

constexpr int MaxColumns = 16384;

// "BC12" -> column 54 (0-based 54 - 1), row 12; false when it is no cell reference.
bool parseRef(QStringView ref, int &col, int &row) {
  // The letters are a number in base 26 with digits from 1 to 26: B is 2, then C makes 2 * 26 + 3
  // = 55, which the final decrement turns into 54. `col` and `row` may have changed even when the
  // result is false.
  qsizetype i = 0;
  col = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > MaxColumns) // XFD, the last column; checked each letter, before it could overflow
      return false;
    ++i;
  }
  // Letters without a number ("BC") and a number without letters ("12") are both refused.
  if (i == 0 || i == ref.size())
    return false;
  bool ok = false;
  // The remainder must be a number as a whole, so "A1B" fails, as does a row too large for an int.
  row = ref.sliced(i).toInt(&ok);
  --col;
  return ok && row >= 1;
}

constexpr int MaxRows = 1 << 20;

struct Merge {
  int col, top, bottom; // 0-based column, 1-based rows
};

// The text of one cell by its type attribute. Types s, inlineStr, str, e, d and b return early;
// what is left is a number and goes through the cell's format.
QString cellText(const QString &type, const QString &value, const QString &inlineText,
                 int style, const Workbook &wb) {
  if (type == u"s") {
    bool ok = false;
    const int i = value.toInt(&ok);
    // An index that is no number or lies beyond the shared strings gives an empty cell instead of
    // an error.
    return ok && i >= 0 && i < wb.shared.size() ? wb.shared[i] : QString();
  }
  if (type == u"inlineStr")
    return inlineText;
  if (type == u"str" || type == u"e" || type == u"d")
    return value;
  if (type == u"b")
    return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  // A styled cell without a value stays empty; it must not turn into a zero.
  if (value.isEmpty())
    return {};
  bool ok = false;
  const double v = value.toDouble(&ok);
  if (!ok)
    return value;
  // A cell without a style (-1) or with one past the end gets an empty code, which shows as
  // General.
  const QString format =
      style >= 0 && size_t(style) < wb.styleFormats.size() ? wb.styleFormats[size_t(style)] : QString();
  return FormatXlsxNumber(v, format, wb.date1904);
}

// Streams the sheet once: cells gather in `row`, endRow stores it, and merged areas are noted
// until the whole sheet is in. On failure `rows` may hold part of the sheet; the caller clears it.
bool readSheet(Package &pkg, const QString &part, const Workbook &wb, TRecordRows &rows,
               QString &error) {
  auto file = pkg.openPart(part, error);
  if (!file)
    return false;
  QXmlStreamReader xml(file.get());
  std::vector<Merge> merges;
  int firstRow = 0; // the sheet row of rows[0]; 0 until a row holds a value
  int rowNumber = 0, col = -1;
  QStringList row;
  auto endRow = [&] {
    while (!row.isEmpty() && row.last().isEmpty())
      row.removeLast();
    // A row without values is not stored here, but the resize for a later row leaves an empty
    // record in its place. With values in sheet rows 3 and 6, rows gets four entries, the middle
    // two empty. So rows[i] is always sheet row firstRow + i, which the merge step relies on;
    // empty rows at the end are not kept.
    if (row.isEmpty())
      return;
    if (firstRow == 0)
      firstRow = rowNumber;
    rows.resize(size_t(rowNumber - firstRow + 1));
    rows.back() = std::move(row);
    row = QStringList();
  };
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
      endRow();
      continue;
    }
    if (token != QXmlStreamReader::StartElement)
      continue;
    const auto a = xml.attributes();
    if (xml.name() == u"row") {
      bool ok = false;
      const int r = a.value(QLatin1String("r")).toInt(&ok);
      // A missing number, or one that does not rise, counts as the next row. rowNumber therefore
      // always grows, and the resize in endRow can never cut off rows already stored.
      rowNumber = ok && r > rowNumber ? r : rowNumber + 1;
      // A sheet has at most 1,048,576 rows; a larger number is damage, and the rows up to it
      // would be held.
      if (rowNumber > MaxRows) {
        error = QStringLiteral("%1 の行番号 %2 が範囲外です").arg(part).arg(rowNumber);
        return false;
      }
      col = -1;
      row.clear();
    } else if (xml.name() == u"c") {
      // A cell without a reference follows the one before it. The row in a reference is parsed but
      // not used: the enclosing <row> decides where the cell goes.
      int c = col + 1, r = rowNumber;
      if (a.hasAttribute(QLatin1String("r")) && !parseRef(a.value(QLatin1String("r")), c, r)) {
        error = QStringLiteral("%1 のセル番地「%2」が読めません").arg(part, a.value(QLatin1String("r")).toString());
        return false;
      }
      // parseRef has already refused columns past the last one, so this catches cells that were
      // merely counted on.
      if (c >= MaxColumns) {
        error = QStringLiteral("%1 の %2 行目に列が多すぎます").arg(part).arg(rowNumber);
        return false;
      }
      col = c;
      const QString type = a.value(QLatin1String("t")).toString();
      const int style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : -1;
      QString value, inlineText;
      // Reads up to the closing tag of the cell. A formula's own text is read past; its saved
      // result stands in <v> and is what shows.
      while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement && xml.name() == u"c")
          break;
        if (t != QXmlStreamReader::StartElement)
          continue;
        if (xml.name() == u"v")
          value = xml.readElementText();
        else if (xml.name() == u"is")
          inlineText = stringItem(xml);
        else if (xml.name() == u"f")
          xml.readElementText();
      }
      const QString text = cellText(type, value, inlineText, style, wb);
      if (!text.isEmpty()) {
        // Empty cells are not stored when met, so the gap is filled once a later cell has a value:
        // A followed by C adds one empty text before C. A column that comes again, or out of
        // order, is written in place.
        while (row.size() < col)
          row << QString();
        if (row.size() == col)
          row << text;
        else
          row[col] = text;
      }
    } else if (xml.name() == u"mergeCell") {
      const QString ref = a.value(QLatin1String("ref")).toString();
      int c1, r1, c2, r2;
      // An area within one row is passed over, since values are carried down and not across. A
      // reference without a colon fails as well, because its second half is empty.
      if (parseRef(ref.section(u':', 0, 0), c1, r1) && parseRef(ref.section(u':', 1, 1), c2, r2) &&
          r2 > r1)
        merges.push_back({c1, r1, r2});
    }
  }
  if (!finishPart(*file, xml, part, error))
    return false;
  // A merged area shows its value once; each of its rows is a record, so each gets it.
  for (const Merge &m : merges) {
    // The areas are applied after the loop because <mergeCells> follows the cell data, and because
    // the rows they cover must all be present.
    const qsizetype top = m.top - firstRow;
    // Skipped when the sheet has no values, when the area starts above the first stored row or
    // below the last, or when its first row ends before the column; there is then no value to
    // carry.
    if (firstRow == 0 || top < 0 || size_t(top) >= rows.size() || m.col >= rows[size_t(top)].size())
      continue;
    const QString value = rows[size_t(top)][m.col];
    // Stops at the last stored row, so an area reaching further down adds no records.
    for (qsizetype r = top + 1; r <= m.bottom - firstRow && size_t(r) < rows.size(); ++r) {
      QStringList &target = rows[size_t(r)];
      // A row may be shorter than the merged column, or empty, and is padded first.
      while (target.size() <= m.col)
        target << QString();
      target[m.col] = value;
    }
  }
  return true;
}

} // namespace

bool ReadXlsxSheet(const QString &path, const QString &sheet, TRecordRows &rows, QString &error,
                   QStringList *sheets) {
  // Cleared before anything can fail, so a refused file does not leave the rows of an earlier call
  // behind.
  rows.clear();
  Package pkg(path);
  if (!pkg.open(error))
    return false;
  // Checked ahead of readWorkbook to give a clearer reason: an archive with [Content_Types].xml
  // but no workbook is taken for another kind of Office document.
  if (!pkg.has(QStringLiteral("xl/workbook.xml"))) {
    error = pkg.has(QStringLiteral("[Content_Types].xml"))
                ? QStringLiteral("Excelのブックではありません（Officeの別の文書です）")
                : QStringLiteral("Excelのブックではありません（xl/workbook.xml がありません）");
    return false;
  }
  Workbook wb;
  if (!readWorkbook(pkg, wb, error))
    return false;
  // Hidden worksheets are listed too, since they can be read by name. The list is handed over
  // before the choice, so the caller has it even when the requested sheet does not exist.
  QStringList worksheets;
  for (qsizetype i = 0; i < wb.sheetNames.size(); ++i)
    if (!wb.sheetParts[i].isEmpty())
      worksheets << wb.sheetNames[i];
  if (sheets)
    *sheets = worksheets;
  qsizetype chosen = -1;
  for (qsizetype i = 0; i < wb.sheetNames.size() && chosen < 0; ++i) {
    if (wb.sheetParts[i].isEmpty())
      continue;
    // Without a name the first visible worksheet is taken; with one the match is exact and may be
    // a hidden sheet.
    if (sheet.isEmpty() ? wb.states[i] != u"hidden" && wb.states[i] != u"veryHidden"
                        : wb.sheetNames[i] == sheet)
      chosen = i;
  }
  if (chosen < 0) {
    error = sheet.isEmpty() ? QStringLiteral("ワークシートがありません")
                            : QStringLiteral("シート「%1」がありません（あるシート: %2）")
                                  .arg(sheet, worksheets.join(QStringLiteral("、")));
    return false;
  }
  if (!readSheet(pkg, wb.sheetParts[chosen], wb, rows, error)) {
    // Drops the rows read before the failure, so that half a sheet is not mistaken for a whole
    // one.
    rows.clear();
    return false;
  }
  return true;
}

// Unlike the list from ReadXlsxSheet, hidden sheets are left out. readWorkbook loads strings and
// styles here as well, so damage in those parts makes this fail too. A workbook with no visible
// worksheet gives true and an empty list.
bool ReadXlsxSheetNames(const QString &path, QStringList &visible, QString &error) {
  visible.clear();
  Package pkg(path);
  if (!pkg.open(error))
    return false;
  Workbook wb;
  if (!readWorkbook(pkg, wb, error))
    return false;
  for (qsizetype i = 0; i < wb.sheetNames.size(); ++i)
    if (!wb.sheetParts[i].isEmpty() && wb.states[i] != u"hidden" && wb.states[i] != u"veryHidden")
      visible << wb.sheetNames[i];
  return true;
}
