#include "csv/RecordSource.h"

#include "csv/RecordRows.h"
#include "csv/VCardFile.h"
#include "csv/XlsWorkbook.h"
#include "csv/XlsxWorkbook.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <new>

namespace {

const QByteArray CompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

bool startsWithVCard(QByteArrayView head) {
  if (head.startsWith("\xEF\xBB\xBF"))
    head = head.sliced(3);
  if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
    // UTF-16: the letters with NULs between them
    QByteArray letters;
    for (qsizetype i = 2; i < head.size(); ++i)
      if (head[i] != '\0')
        letters += head[i];
    return letters.trimmed().toUpper().startsWith("BEGIN:VCARD");
  }
  return head.toByteArray().trimmed().toUpper().startsWith("BEGIN:VCARD");
}

// A compound document holding "EncryptedPackage" is a workbook saved with a password to open:
// Excel then wraps the encrypted .xlsx in that older container.
bool isEncryptedPackage(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.read(qint64(64) << 20);
  static const QByteArray name = [] {
    QByteArray n;
    for (const char c : QByteArrayView("EncryptedPackage")) {
      n += c;
      n += '\0';
    }
    return n;
  }();
  return bytes.contains(name);
}

// The first bytes of the file at `path`, which tell its kind. A pipe, a device or a folder under
// a workbook's name is never opened: a pipe without a writer would hold the program, a device
// would never end.
bool readHead(const QString &path, QByteArray &head, QString &error) {
  if (const QString why = CsvNotFileReason(path); !why.isEmpty()) {
    error = why;
    return false;
  }
  QFile probe(path);
  if (!probe.open(QIODevice::ReadOnly)) {
    error = probe.errorString();
    return false;
  }
  head = probe.read(64);
  return true;
}

} // namespace

RecordSourceKind RecordSourceOf(const QString &path, QByteArrayView head) {
  if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
    return RecordSourceKind::Xlsx;
  if (head.startsWith(CompoundMagic))
    return RecordSourceKind::Xls;
  if (startsWithVCard(head))
    return RecordSourceKind::VCard;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"xlsx" || suffix == u"xlsm")
    return RecordSourceKind::Xlsx;
  if (suffix == u"xls")
    return RecordSourceKind::Xls;
  if (suffix == u"vcf")
    return RecordSourceKind::VCard;
  return RecordSourceKind::Csv;
}

RecordSourceKind RecordSourceOfFile(const QString &path) {
  QFile file(path);
  QByteArray head;
  if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
    head = file.read(64);
  return RecordSourceOf(path, head);
}

bool ReadRecordSource(RecordSourceKind kind, const QString &path, const QString &sheet,
                      TCsvLines &lines, QString &error, bool *protectedFile) {
  lines.clear();
  if (protectedFile)
    *protectedFile = false;
  try {
    TRecordRows rows;
    bool ok = false;
    QByteArray head;
    if (!readHead(path, head, error))
      return false;
    switch (kind) {
    case RecordSourceKind::Xlsx:
      // A workbook with a password to open, or an .xls saved under this name: both are
      // compound documents, told apart there.
      if (head.startsWith(CompoundMagic))
        return ReadRecordSource(RecordSourceKind::Xls, path, sheet, lines, error, protectedFile);
      if (!head.startsWith("PK")) {
        error = head.isEmpty() ? QStringLiteral("空のファイルです")
                               : QStringLiteral("Excelのブックではありません（ZIP形式ではありません）");
        return false;
      }
      ok = ReadXlsxSheet(path, sheet, rows, error);
      break;
    case RecordSourceKind::Xls:
      if (head.startsWith(CompoundMagic) && isEncryptedPackage(path)) {
        error = QStringLiteral("パスワードで保護されています");
        if (protectedFile)
          *protectedFile = true;
        return false;
      }
      if (head.startsWith("PK"))
        return ReadRecordSource(RecordSourceKind::Xlsx, path, sheet, lines, error, protectedFile);
      if (!head.startsWith(CompoundMagic)) {
        error = head.isEmpty() ? QStringLiteral("空のファイルです")
                               : QStringLiteral("Excel 97-2003形式のブックではありません");
        return false;
      }
      ok = ReadXlsSheet(path, sheet, rows, error);
      if (!ok && protectedFile)
        *protectedFile = error.contains(QStringLiteral("パスワード"));
      break;
    case RecordSourceKind::VCard:
      ok = ReadVCardFile(path, rows, error);
      break;
    case RecordSourceKind::Csv:
      return ReadCsvLines(path, lines, error);
    }
    if (!ok)
      return false;
    RowsToCsvLines(rows, lines);
    return true;
  } catch (const std::bad_alloc &) {
    lines.clear();
    error = QStringLiteral("メモリが足りません");
    return false;
  }
}

QStringList RecordSourceSheets(const QString &path) {
  QByteArray head;
  QString error;
  if (!readHead(path, head, error))
    return {};
  QStringList sheets;
  // By the file's first bytes, as ReadRecordSource reads it: an .xls under an .xlsx name alike.
  if (head.startsWith("PK")) {
    if (!ReadXlsxSheetNames(path, sheets, error))
      return {};
  } else if (head.startsWith(CompoundMagic) && !isEncryptedPackage(path)) {
    TRecordRows rows;
    // FreeXL tells no hidden sheet: each is offered.
    if (!ReadXlsSheet(path, QString(), rows, error, &sheets))
      return {};
  }
  return sheets;
}

QString RecordSourceMessage(RecordSourceKind kind, const QString &path, const QString &reason,
                            bool protectedFile) {
  QString text;
  if (protectedFile)
    text = QStringLiteral("Excelファイルを読み込めませんでした。\r\n"
                          "パスワードを解除して保存してから指定して下さい。");
  else if (kind == RecordSourceKind::Xls)
    text = QStringLiteral("Excel 97-2003形式（.xls）のファイルを読み込めませんでした。\r\n"
                          "Excelで「Excel ブック（*.xlsx）」として保存し直して下さい。");
  else if (kind == RecordSourceKind::Xlsx)
    text = QStringLiteral("Excelファイルを読み込めませんでした。\r\nファイルを確認して下さい。");
  else
    text = QStringLiteral("vCardファイルを読み込めませんでした。\r\nファイルを確認して下さい。");
  return text + QStringLiteral("\r\n") + path + QStringLiteral(": ") + reason;
}

bool RecordSourceIsReadOnly(const QString &path) {
  return RecordSourceOfFile(path) != RecordSourceKind::Csv;
}

QString CsvBesideRecordSource(const QString &path) {
  const QFileInfo info(path);
  const QString beside = info.dir().filePath(info.completeBaseName() + QStringLiteral(".csv"));
  if (beside != path && !(QFileInfo(beside).isFile() && RecordSourceIsReadOnly(beside)))
    return beside;
  return path + QStringLiteral(".csv");
}
