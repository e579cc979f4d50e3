#pragma once
// Files that are no CSV records, for every place that reads the CSV file: the check before the
// designer opens, the mapping dialog and zettora-print. Each refuses them with the same words.
#include <QByteArray>
#include <QList>
#include <QString>

struct BadCsvFile {
  const char *name;
  QByteArray bytes;
  // Why it is no text (the line after the file's path), or empty for the empty file, which has
  // its own warnings.
  QString reason;
};

inline QByteArray utf16LE(const QString &text) {
  return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

inline QList<BadCsvFile> badCsvFiles() {
  // The start of a 64-bit ELF program: NULs on both sides of the byte pairs.
  const QByteArray elf("\x7F"
                       "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x3E\x00\x01"
                       "\x00\x00\x00\x40\x10\x40\x00\x00\x00\x00\x00",
                       32);
  return {
      {"a program", elf, QStringLiteral("1 行目にNUL文字があります")},
      {"a NUL in a UTF-8 file without a mark",
       QByteArray("name,zip\r\n\xE5\xB1\xB1\xE7\x94\xB0,100\x00-0001\r\n", 27),
       QStringLiteral("2 行目にNUL文字があります")},
      {"UTF-16 without its mark", utf16LE(QStringLiteral("氏名,郵便番号\r\n山田,100-0001\r\n")),
       QStringLiteral("バイト順マークのないUTF-16です")},
      // Bytes that are no CP932 character: 0xFF alone, 0x81 before a byte no trail may be.
      {"undecodable bytes", QByteArray("\xFF\xFF\x81\x7F\xFF,\xFF\r\n"),
       QStringLiteral("8 文字のうち 5 文字が文字にならないバイトです")},
      {"empty", QByteArray(), QString()},
  };
}

// The check's warning (zettora-print writes it with LF line ends).
inline QString badCsvCheckMessage(const BadCsvFile &f, const QString &path) {
  if (f.reason.isEmpty())
    return QStringLiteral("CSVファイルデータが空です。\r\nファイルを確認して下さい。");
  return QStringLiteral("CSVファイルがテキストではありません。\r\nファイルを確認して下さい。\r\n") +
         path + QStringLiteral(": ") + f.reason;
}
