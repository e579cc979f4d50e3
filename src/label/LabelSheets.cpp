/*
 * Reads, writes and searches lists of label sheets kept as comma-separated text. parseSheets finds
 * the columns by their names in the header line and readSheet tests each line after it; one bad
 * line refuses the whole list. The program's own list is read once and kept for the run, while the
 * user's list is read again on each call and can then be passed through leaveOutUnusable, which
 * takes out sheets the designer's ranges cannot hold. The find functions return pointers into the
 * list they are given, so these last only while that list is unchanged.
 */
#include "label/LabelSheets.h"

#include "platform/datafiles.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <cerrno>
#include <cmath>

namespace labelsheets {

namespace {

// The names stand in the order of the Column values, and formatSheets lists its fields in the same
// order. A new column goes into the same place in all three.
const char *const Columns[] = {
    "maker",      "maker_ja",         "product", "same_layout", "shape", "cols",  "rows",
    "label_w_mm", "label_h_mm",       "top",     "bottom",      "left",  "right", "hgap",
    "vgap",       "corner_radius_mm", "status",  "paper"};
enum Column {
  cMaker,
  cMakerJa,
  cProduct,
  cSameLayout,
  cShape,
  cCols,
  cRows,
  cLabelW,
  cLabelH,
  cTop,
  cBottom,
  cLeft,
  cRight,
  cHgap,
  cVgap,
  cCorner,
  cStatus,
  cPaper,
  ColumnCount
};
// A list of sheets is a few kilobytes; a file beyond this is no such list.
constexpr qint64 MaxSheetFileBytes = 8 << 20;

// Columns a file may leave out: a sheet file written before the paper column reads as A4.
bool optionalColumn(int c) {
  return c == cPaper;
}

// One line split at commas; a field in double quotes may hold commas and doubled quotes.
QStringList splitLine(const QString &line) {
  // For example, A,"B,C","1""2" gives the three fields A and B,C and 1"2.
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // The doubled quote must be tested before the single one, which would end the field at its
      // first half. The extra step skips the second half.
      if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
        field += c;
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is added here: a line ending in a comma gives a
  // last empty field.
  fields << field;
  return fields;
}

QString quoted(const QString &field) {
  // Only a comma or a quote needs quoting, and splitLine undoes it: 1"2 is written as "1""2".
  if (!field.contains(u',') && !field.contains(u'"'))
    return field;
  QString f = field;
  return u'"' + f.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// Millimetres in the file's plain form: "86.4", "74.25", "0".
QString millimetres(double mm) {
  // Ten significant digits hide the binary remainder of a value such as 86.4, and this format
  // drops trailing zeros, so 91.0 is written as 91.
  return QString::number(mm, 'g', 10);
}

QString shapeName(Shape s) {
  // These words go into the file, so they must stay the ones readSheet accepts.
  switch (s) {
  case Shape::Round:
    return QStringLiteral("round");
  case Shape::Ellipse:
    return QStringLiteral("ellipse");
  case Shape::Rect:
    break;
  }
  return QStringLiteral("rect");
}

// A product number as typed or stored, reduced to what tells numbers apart.
QString numberKey(const QString &number) {
  // Normalising comes first, because it turns full-width letters, digits, hyphens and spaces into
  // the plain ones removed or compared below. Both "ab-12 3" and "ＡＢ１２３" become AB123.
  QString n = number.normalized(QString::NormalizationForm_KC).toUpper();
  n.remove(u' ');
  n.remove(u'-');
  return n;
}

// Reads one sheet from its fields; an empty string when it is good, else the reason.
QString readSheet(const QStringList &f, const int (&at)[ColumnCount], SheetSpec &s) {
  // value() gives an empty string for an index outside the list, so a line that is too short reads
  // as having empty fields at its end, and so does a column the header lacks.
  const auto text = [&](Column c) { return f.value(at[c]).trimmed(); };
  const auto integer = [&](Column c, int &v, int min) -> bool {
    bool ok = false;
    // An empty field or one such as 3.5 is not a whole number and fails here.
    v = text(c).toInt(&ok);
    return ok && v >= min;
  };
  const auto real = [&](Column c, double &v) -> bool {
    bool ok = false;
    v = text(c).toDouble(&ok);
    // The conversion accepts words such as inf and nan, which are no lengths, so the value must
    // also be finite.
    return ok && std::isfinite(v) && v >= 0;
  };
  // The sheet is filled while it is tested, so after a refusal it holds only some of its values
  // and must be thrown away, as parseSheets does.
  s.maker = text(cMaker);
  s.makerJa = text(cMakerJa);
  s.product = text(cProduct);
  if (s.maker.isEmpty() || s.product.isEmpty())
    return QStringLiteral("maker or product is empty");
  if (s.makerJa.isEmpty())
    s.makerJa = s.maker;
  s.sameLayout.clear();
  // Other product numbers with the same layout are separated by semicolons, and empty parts are
  // skipped: "A1; A2;" gives A1 and A2.
  for (const QString &n : text(cSameLayout).split(u';', Qt::SkipEmptyParts))
    s.sameLayout << n.trimmed();
  const QString shape = text(cShape);
  if (shape == QLatin1String("rect"))
    s.shape = Shape::Rect;
  else if (shape == QLatin1String("round"))
    s.shape = Shape::Round;
  else if (shape == QLatin1String("ellipse"))
    s.shape = Shape::Ellipse;
  else
    return QStringLiteral("shape \"%1\" is not rect, round or ellipse").arg(shape);
  if (!integer(cCols, s.cols, 1) || !integer(cRows, s.rows, 1))
    return QStringLiteral("cols and rows must be whole numbers from 1");
  if (!real(cLabelW, s.labelWidthMm) || !real(cLabelH, s.labelHeightMm) ||
      !real(cCorner, s.cornerRadiusMm))
    return QStringLiteral("label_w_mm, label_h_mm and corner_radius_mm must be numbers from 0");
  // Only the lower end is tested here, and values below zero pass. leaveOutUnusable later compares
  // a user's sheets with the full ranges, and applySheet holds the values to them.
  constexpr int least = -labelgeo::SheetHeight; // no length beyond the sheet either way
  if (!integer(cTop, s.top, least) || !integer(cBottom, s.bottom, least) ||
      !integer(cLeft, s.left, least) || !integer(cRight, s.right, least) ||
      !integer(cHgap, s.hgap, least) || !integer(cVgap, s.vgap, least))
    return QStringLiteral("margins and gaps must be whole tenth-millimetres");
  const QString status = text(cStatus);
  if (status == QLatin1String("checked"))
    s.status = Status::Checked;
  else if (status == QLatin1String("unverified"))
    s.status = Status::Unverified;
  else if (status == QLatin1String("user"))
    s.status = Status::User;
  else
    return QStringLiteral("status \"%1\" is not checked, unverified or user").arg(status);
  // A file without the paper column hands over an empty keyword.
  if (!paperFromKeyword(at[cPaper] < 0 ? QString() : text(cPaper), s.paper))
    return QStringLiteral("paper \"%1\" is not A4, postcard, double_postcard, "
                          "double_postcard_address, chou3, chou4 or kaku2")
        .arg(text(cPaper));
  return {};
}

} // namespace

labelgeo::Sheet SheetSpec::geometry() const {
  labelgeo::Sheet g;
  g.cols = cols;
  g.rows = rows;
  g.top = top;
  g.bottom = bottom;
  g.left = left;
  g.right = right;
  g.vgap = vgap;
  g.hgap = hgap;
  // The stated label size does not enter the geometry: the size used for printing follows from the
  // paper, the counts, the margins and the gaps.
  const QSize size = paperSize(paper);
  g.paperWidth = size.width();
  g.paperHeight = size.height();
  return g;
}

QString userMakerName() {
  return QStringLiteral("登録用紙");
}

bool parseSheets(const QByteArray &text, QList<SheetSpec> &sheets, QString *error) {
  sheets.clear();
  const QStringList lines = QString::fromUtf8(text).split(u'\n');
  // Filled by the header line, which is the first line that is neither blank nor a comment;
  // readSheet is reached only after it.
  int at[ColumnCount];
  bool header = false;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    // The text is split at line feeds, so a file with CR LF endings leaves a CR on each line,
    // which would become part of the last column's name.
    if (line.endsWith(u'\r'))
      line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
      continue;
    const QStringList fields = splitLine(line);
    const auto fail = [&](const QString &why) {
      if (error)
        *error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
      // Sheets already read are dropped, so a refused list is empty and not cut short.
      sheets.clear();
      return false;
    };
    if (!header) {
      for (int c = 0; c < ColumnCount; ++c) {
        // Columns are found by name, so a file may have them in any order, and further columns are
        // ignored.
        at[c] = int(fields.indexOf(QLatin1String(Columns[c])));
        if (at[c] < 0 && !optionalColumn(c))
          return fail(QStringLiteral("no column \"%1\"").arg(QLatin1String(Columns[c])));
      }
      header = true;
      continue;
    }
    SheetSpec s;
    const QString why = readSheet(fields, at, s);
    if (!why.isEmpty())
      return fail(why);
    sheets << s;
  }
  // Reached with an empty text or one of blank lines and comments only.
  if (!header) {
    if (error)
      *error = QStringLiteral("no header line");
    return false;
  }
  return true;
}

QByteArray formatSheets(const QList<SheetSpec> &sheets) {
  QStringList header;
  for (const char *c : Columns)
    header << QLatin1String(c);
  // An empty list still gets its header line, without which parseSheets would refuse the saved
  // file.
  QString out = header.join(u',') + QStringLiteral("\r\n");
  for (const SheetSpec &s : sheets) {
    const QStringList f = {quoted(s.maker),
                           quoted(s.makerJa),
                           quoted(s.product),
                           quoted(s.sameLayout.join(u';')),
                           shapeName(s.shape),
                           QString::number(s.cols),
                           QString::number(s.rows),
                           millimetres(s.labelWidthMm),
                           millimetres(s.labelHeightMm),
                           QString::number(s.top),
                           QString::number(s.bottom),
                           QString::number(s.left),
                           QString::number(s.right),
                           QString::number(s.hgap),
                           QString::number(s.vgap),
                           millimetres(s.cornerRadiusMm),
                           statusText(s.status),
                           paperKeyword(s.paper)};
    out += f.join(u',') + QStringLiteral("\r\n");
  }
  return out.toUtf8();
}

const QList<SheetSpec> &programSheets(QString *error) {
  static QList<SheetSpec> sheets;
  static QString why;
  static bool read = false;
  if (!read) {
    // Set before the attempt, so a failure is kept like a success: later calls do not read again
    // and give the same reason.
    read = true;
    const QString path = datafiles::path(QStringLiteral("sheets.csv"));
    QByteArray bytes;
    QString e;
    const regularfile::Result got = path.isEmpty()
                                        ? regularfile::Result::Missing
                                        : regularfile::read(path, MaxSheetFileBytes, bytes, &e);
    // The program's list is expected to be there, so a missing file is an error here, unlike in
    // loadUserSheets.
    if (got == regularfile::Result::Missing)
      why = (path.isEmpty() ? QStringLiteral("sheets.csv") : path) + QStringLiteral(": ") +
            qt_error_string(ENOENT);
    else if (got == regularfile::Result::Failed)
      why = e;
    else if (!parseSheets(bytes, sheets, &e))
      why = path + QStringLiteral(": ") + e;
  }
  // Written on each call, and empty when the list was read well.
  if (error)
    *error = why;
  return sheets;
}

QString userSheetsPath(const QString &dataFolder) {
  return dataFolder + QStringLiteral("SHEETS.CSV");
}

bool loadUserSheets(const QString &path, QList<SheetSpec> &sheets, QString *error) {
  sheets.clear();
  // A pipe, a device or a file far beyond any list of sheets is refused, not read.
  QByteArray bytes;
  QString why;
  switch (regularfile::read(path, MaxSheetFileBytes, bytes, &why)) {
  case regularfile::Result::Missing:
    // A missing file means an empty list, not an error.
    return true;
  case regularfile::Result::Failed:
    if (error)
      *error = why;
    return false;
  case regularfile::Result::Read:
    break;
  }
  // parseSheets leaves the list empty when it fails, so only the return value tells a damaged file
  // from one without sheets.
  if (!parseSheets(bytes, sheets, &why)) {
    if (error)
      *error = path + QStringLiteral(": ") + why;
    return false;
  }
  return true;
}

QStringList leaveOutUnusable(QList<SheetSpec> &sheets, const QString &path) {
  QStringList refused;
  const QLocale c = QLocale::c();
  const auto mm = [&](int tenths) { return c.toString(tenths / 10.0, 'f', 1); };
  // The index moves on only past a sheet that is kept, since removeAt brings the next one to the
  // same place.
  for (qsizetype i = 0; i < sheets.size();) {
    const SheetSpec &s = sheets[i];
    const labelgeo::Sheet g = s.geometry();
    const labelgeo::Sheet held = labelgeo::heldToRanges(g);
    QString why;
    // A sheet is usable when holding it to the ranges changes nothing. The counts are compared
    // first, because the comparison after them would also catch a wrong count and then blame the
    // margins. The label size is worked out last, from values known to be in range.
    if (held.cols != g.cols || held.rows != g.rows)
      why = QStringLiteral("%1 列 × %2 行は範囲外です（列 %3〜%4、行 %3〜%5）")
                .arg(g.cols)
                .arg(g.rows)
                .arg(labelgeo::MinCount)
                .arg(labelgeo::MaxCols)
                .arg(labelgeo::MaxRows);
    else if (held != g)
      why = QStringLiteral("余白と間隔は 0〜%1 ㎜です").arg(mm(labelgeo::MaxMargin));
    else if (labelgeo::labelHeight(g) < labelgeo::MinLabelLength ||
             labelgeo::labelWidth(g) < labelgeo::MinLabelLength)
      why = QStringLiteral("ラベル高 %1 ㎜、ラベル幅 %2 ㎜（最小 %3 ㎜）")
                .arg(mm(labelgeo::labelHeight(g)), mm(labelgeo::labelWidth(g)),
                     mm(labelgeo::MinLabelLength));
    if (why.isEmpty()) {
      ++i;
      continue;
    }
    // The text is put together before the removal, because s refers to the entry in the list.
    refused << path + QStringLiteral(": 「") + s.product + QStringLiteral("」 ") + why;
    sheets.removeAt(i);
  }
  return refused;
}

QString unusableSheetsText(const QStringList &refused) {
  // The empty text tells the caller that there is nothing to show.
  if (refused.isEmpty())
    return {};
  return QStringLiteral("登録用紙に使えない用紙があるため、一覧から除きました。\r\n") +
         refused.join(QStringLiteral("\r\n"));
}

bool saveUserSheets(const QString &path, const QList<SheetSpec> &sheets, QString *error) {
  return safefile::write(path, formatSheets(sheets), error);
}

const SheetSpec *findByNumber(const QList<SheetSpec> &sheets, const QString &number,
                              const QString &preferMaker) {
  const QString key = numberKey(number);
  // A number of only spaces and hyphens is reduced to nothing and finds no sheet.
  if (key.isEmpty())
    return nullptr;
  // A sheet's own number before a shared layout's, then the preferred maker, then file order.
  const SheetSpec *found = nullptr;
  // One more than the worst rank, so the first match is taken whatever its rank.
  int best = 4;
  for (const SheetSpec &s : sheets) {
    const bool own = numberKey(s.product) == key;
    bool shared = false;
    for (const QString &other : s.sameLayout)
      shared = shared || numberKey(other) == key;
    if (!own && !shared)
      continue;
    // Ranks run from 0 to 3: own number and preferred maker 0, own number and another maker 1,
    // shared layout and preferred maker 2, shared layout and another maker 3. Only a lower rank
    // replaces the match, so the first in the list wins among equals.
    const int rank = (own ? 0 : 2) + (s.maker == preferMaker ? 0 : 1);
    if (rank < best) {
      best = rank;
      found = &s;
    }
  }
  return found;
}

const SheetSpec *findByKey(const QList<SheetSpec> &sheets, const QString &key) {
  for (const SheetSpec &s : sheets)
    if (s.key() == key)
      return &s;
  return nullptr;
}

QString layoutText(const SheetSpec &s) {
  // As stated, with at least one decimal: 86.4, 74.25, 91.0.
  const auto shown = [](double mm) {
    // Three decimals are written and the zeros then cut back, but not the one right after the
    // point: 86.400 becomes 86.4 and 91.000 becomes 91.0.
    QString t = QString::number(mm, 'f', 3);
    while (t.endsWith(u'0') && !t.endsWith(QLatin1String(".0")))
      t.chop(1);
    return t;
  };
  QString text = QStringLiteral("%1 x %2, %3 x %4 mm")
                     .arg(s.cols)
                     .arg(s.rows)
                     .arg(shown(s.labelWidthMm), shown(s.labelHeightMm));
  if (s.paper != Paper::A4)
    text += QStringLiteral(", ") + paperName(s.paper);
  return text;
}

QString statusText(Status status) {
  // formatSheets writes these words into the file, so a change here must be made in readSheet as
  // well, or saved lists would be refused.
  switch (status) {
  case Status::Unverified:
    return QStringLiteral("unverified");
  case Status::User:
    return QStringLiteral("user");
  case Status::Checked:
    break;
  }
  return QStringLiteral("checked");
}

} // namespace labelsheets
