#include "csv/CsvCheck.h"

#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "csv/CsvFileBlocks.h"
#include "platform/messagebox.h"
#include "settings/PostComonU.h"

namespace {

const QString ResetAndRetry = QStringLiteral("再設定してから実行して下さい。");

// Items 1 to 9 are named with full-width digits, item 10 with half-width ones.
QString itemNumber(int item) {
  if (item >= 1 && item <= 9)
    return QString(QChar(u'０' + item));
  return QString::number(item);
}

} // namespace

bool CheckCsvSettings(QObject *parent, TCsvLines *checked, bool asNeeded) {
  if (!CsvFileExists(CsvName)) {
    // The path looked for is named with the system's reason after the fixed text: a missing
    // file, or something by that name that is no file (a folder, a pipe, a device, a link
    // loop), so the user knows what to look for.
    const QString why = CsvNotFileReason(CsvName);
    msgbox::warning(QStringLiteral("CSVファイルが指定されていないか存在しません。\r\n") +
                        ResetAndRetry +
                        (why.isEmpty() ? QString()
                                       : QStringLiteral("\r\n") + CsvName + QStringLiteral(": ") + why),
                    parent);
    return false;
  }
  TCsvLines lines;
  if (!(asNeeded ? LoadCsvLinesAsNeeded(CsvName, lines, parent)
                 : LoadCsvLines(CsvName, lines, parent)))
    return false;
  const qsizetype first = (CsvHead && !lines.isEmpty()) ? 1 : 0;
  if (first >= lines.count()) {
    msgbox::warning(QStringLiteral("CSVファイルデータが空です。\r\nファイルを確認して下さい。"),
                    parent);
    return false;
  }
  const int n = CountCsvFieldsUtf8(lines.utf8Line(first));
  for (int i = 1; i <= CsvFldCount; ++i) {
    if (n < CsvFld[i]) {
      msgbox::warning(QStringLiteral("設定された項目") + itemNumber(i) +
                          QStringLiteral("位置が不正です。\r\n") + ResetAndRetry,
                      parent);
      return false;
    }
  }
  if (checked)
    *checked = std::move(lines);
  return true;
}
