/*
 * Reads one sheet of an .xls workbook through FreeXL and gives its cells as text. ReadXlsSheet
 * opens the file, refuses one with a password, lists the sheet names, chooses one and walks its
 * cells row by row, with dateText rewriting FreeXL's date strings. A failure leaves `rows` empty
 * and puts a reason in `error`, either a fixed text or freexlReason's.
 */
#include "csv/XlsWorkbook.h"

#include "csv/XlsxNumberFormat.h"

#include <QFile>

#include <freexl.h>

namespace {

QString freexlReason(int code) {
  switch (code) {
  case FREEXL_FILE_NOT_FOUND: return QStringLiteral("ファイルを開けません");
  case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("メモリが足りません");
  case FREEXL_INVALID_CFBF_HEADER:
  case FREEXL_CFBF_INVALID_SIGNATURE:
    return QStringLiteral("Excel 97-2003形式のブックではありません");
  case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("ブックのデータがありません（Excelの別の文書か、パスワードで保護されています）");
  case FREEXL_BIFF_INVALID_BOF:
  case FREEXL_UNSUPPORTED_CHARSET:
    return QStringLiteral("このExcel形式には対応していません");
  default: return QStringLiteral("ファイルが壊れています（FreeXL %1）").arg(code);
  }
}

// A day number as freexl gives it ("YYYY-MM-DD" / "YYYY-MM-DD HH:MM:SS" / "HH:MM:SS") as a
// Japanese spreadsheet shows it by default.
QString dateText(const char *text, bool time) {
  const QString s = QString::fromUtf8(text);
  // Only one leading zero goes: 09:30:00 becomes 9:30:00.
  if (time)
    return s.startsWith(u'0') && s.size() > 1 && s[1] != u':' ? s.mid(1) : s;
  // 2024-04-05 09:30:00 becomes 2024/4/5 9:30: toInt drops the leading zeros and the seconds are
  // left out. A text without three date parts is returned unchanged.
  const QStringList parts = s.section(u' ', 0, 0).split(u'-');
  if (parts.size() != 3)
    return s;
  QString out = QStringLiteral("%1/%2/%3").arg(parts[0].toInt()).arg(parts[1].toInt()).arg(parts[2].toInt());
  const QString clock = s.section(u' ', 1);
  if (!clock.isEmpty())
    out += u' ' + QString::number(clock.section(u':', 0, 0).toInt()) + u':' +
           clock.section(u':', 1, 1);
  return out;
}

} // namespace

bool ReadXlsSheet(const QString &path, const QString &sheet, TRecordRows &rows, QString &error,
                  QStringList *sheets) {
  rows.clear();
  const void *handle = nullptr;
  const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
  // Closes the handle at every return below; it is built after freexl_open because it copies the
  // pointer.
  struct Closer {
    const void *h;
    ~Closer() {
      if (h)
        freexl_close(h);
    }
  } closer{handle};
  if (opened != FREEXL_OK) {
    error = freexlReason(opened);
    return false;
  }
  unsigned int info = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
    error = QStringLiteral("パスワードで保護されています");
    return false;
  }
  unsigned int count = 0;
  freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
  QStringList names;
  for (unsigned short i = 0; i < count; ++i) {
    const char *name = nullptr;
    // A sheet whose name cannot be read still gets an empty entry, because the position in `names`
    // is the index passed to freexl_select_active_worksheet.
    names << (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name ? QString::fromUtf8(name) : QString());
  }
  // Filled before a sheet is chosen, so the caller has the names even if the choice fails.
  if (sheets)
    *sheets = names;
  const qsizetype chosen = sheet.isEmpty() ? (names.isEmpty() ? -1 : 0) : names.indexOf(sheet);
  if (chosen < 0) {
    error = sheet.isEmpty() ? QStringLiteral("ワークシートがありません")
                            : QStringLiteral("シート「%1」がありません（あるシート: %2）")
                                  .arg(sheet, names.join(QStringLiteral("、")));
    return false;
  }
  unsigned int rowCount = 0;
  unsigned short colCount = 0;
  int rc = freexl_select_active_worksheet(handle, (unsigned short)chosen);
  if (rc == FREEXL_OK)
    rc = freexl_worksheet_dimensions(handle, &rowCount, &colCount);
  if (rc != FREEXL_OK) {
    error = freexlReason(rc);
    return false;
  }
  bool started = false;
  for (unsigned int r = 0; r < rowCount; ++r) {
    QStringList row;
    for (unsigned short c = 0; c < colCount; ++c) {
      FreeXL_CellValue cell;
      rc = freexl_get_cell_value(handle, r, c, &cell);
      if (rc != FREEXL_OK) {
        error = freexlReason(rc);
        rows.clear();
        return false;
      }
      QString text;
      switch (cell.type) {
      case FREEXL_CELL_INT: text = QString::number(cell.value.int_value); break;
      case FREEXL_CELL_DOUBLE: text = FormatXlsxNumber(cell.value.double_value, {}); break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(cell.value.text_value); break;
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME: text = dateText(cell.value.text_value, false); break;
      case FREEXL_CELL_TIME: text = dateText(cell.value.text_value, true); break;
      default: break;
      }
      // Gaps are filled only when a later cell has text: with values in columns 0 and 3, two empty
      // strings go in before the second. Trailing empty cells thus never lengthen a row, and a
      // blank row stays empty.
      while (row.size() < c && !text.isEmpty())
        row << QString();
      if (!text.isEmpty())
        row << text;
    }
    // Blank rows above the first filled one are skipped, so that the header comes first; blank
    // rows between records are kept. A sheet without text gives no rows and still succeeds.
    if (row.isEmpty() && !started)
      continue;
    started = true;
    rows.push_back(std::move(row));
  }
  while (!rows.empty() && rows.back().isEmpty())
    rows.pop_back();
  return true;
}
