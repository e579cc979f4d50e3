/*
 * Works out which records of a CSV file are not to be printed, and keeps the user's unticked
 * records in a text file between runs. The set ReadCsvTicks fills, from the path CsvTicksPath
 * gives, is what ChooseCsvLines takes as `unticked`, next to the ranges from ParseLineRanges and
 * the column from CsvMourningColumn. CsvLeftOutText turns the resulting counts into a sentence.
 * Nothing is shared between calls: everything passes through arguments and results.
 */
#include "csv/CsvChoice.h"

#include "csv/CsvField.h"
#include "platform/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<std::vector<std::pair<qsizetype, qsizetype>>> ParseLineRanges(const QString &text) {
  std::vector<std::pair<qsizetype, qsizetype>> out;
  const QStringList parts = text.split(u',');
  for (const QString &part : parts) {
    const QStringList ends = part.trimmed().split(u'-');
    // "-5" splits into "" and "5", and the empty end fails to parse, so a minus sign can't slip in
    // as a negative number. An empty text or a trailing comma fails the same way, through its
    // empty part.
    if (ends.size() > 2)
      return std::nullopt;
    bool okA = false, okB = false;
    const qlonglong a = ends[0].trimmed().toLongLong(&okA);
    // A lone number is a range of one: "57" gives (57, 57).
    const qlonglong b = ends.size() == 2 ? ends[1].trimmed().toLongLong(&okB) : a;
    if (ends.size() == 1)
      okB = okA;
    if (!okA || !okB || a < 1 || b < a)
      return std::nullopt;
    out.emplace_back(qsizetype(a), qsizetype(b));
  }
  return out;
}

int CsvMourningColumn(QByteArrayView header) {
  const int n = CountCsvFieldsUtf8(header);
  for (int c = 1; c <= n; ++c) {
    const QString name = GetCsvFieldUtf8(c, header).trimmed();
    if (name == QStringLiteral("喪中") || name == QStringLiteral("欠礼"))
      return c;
  }
  return 0;
}

CsvChoice ChooseCsvLines(const TCsvLines &lines, bool header,
                         const std::optional<std::vector<std::pair<qsizetype, qsizetype>>> &only,
                         const std::set<QByteArray> &unticked, bool mourningRule) {
  CsvChoice c;
  const bool hasHeader = header && !lines.isEmpty();
  const int mourning = mourningRule && hasHeader ? CsvMourningColumn(lines.utf8Line(0)) : 0;
  // With no rule in force `leftOut` stays empty, so a reader must check for that before indexing
  // it by line.
  if (!only && unticked.empty() && mourning == 0)
    return c;
  // One entry for each line, the header included, so indexes match those of `lines`; the header's
  // own entry stays false.
  c.leftOut.assign(size_t(lines.count()), false);
  for (qsizetype i = hasHeader ? 1 : 0; i < lines.count(); ++i) {
    const QByteArrayView line = lines.utf8Line(i);
    const qsizetype number = i + 1;
    bool out = false;
    if (only && std::none_of(only->begin(), only->end(), [number](const auto &r) {
          return number >= r.first && number <= r.second;
        })) {
      ++c.notChosen;
      // The match is on the whole line's bytes: identical records are all left out and each is
      // counted, while a record edited since no longer matches and prints again.
      out = true;
    } else if (!unticked.empty() && unticked.count(line.toByteArray())) {
      ++c.unticked;
      // A line too short to reach the column counts as having an empty cell, and is printed.
      out = true;
    } else if (mourning > 0 && mourning <= CountCsvFieldsUtf8(line) &&
               !GetCsvFieldUtf8(mourning, line).trimmed().isEmpty()) {
      ++c.mourning;
      out = true;
    }
    c.leftOut[size_t(i)] = out;
  }
  return c;
}

QString CsvLeftOutText(const CsvChoice &choice) {
  QStringList why;
  if (choice.mourning > 0)
    why << QStringLiteral("喪中のため %1 件").arg(choice.mourning);
  if (choice.unticked > 0)
    why << QStringLiteral("印刷しない設定のため %1 件").arg(choice.unticked);
  if (choice.notChosen > 0)
    why << QStringLiteral("選択していないため %1 件").arg(choice.notChosen);
  if (why.isEmpty())
    return {};
  return why.join(QStringLiteral("、")) + QStringLiteral("を印刷しません。");
}

// The path is made absolute but links are not resolved, so a file reached through a link has ticks
// of its own.
QString CsvTicksPath(const QString &dataFolder, const QString &csvPath) {
  // One file per CSV file, named by its absolute path: two files of one name in different
  // folders keep their own ticks.
  const QByteArray key = QCryptographicHash::hash(QFileInfo(csvPath).absoluteFilePath().toUtf8(),
                                                  QCryptographicHash::Sha1)
                             .toHex()
                             .left(16);
  return QDir(dataFolder)
      .filePath(QStringLiteral("ticks/") + QFileInfo(csvPath).completeBaseName() + u'-' +
                QString::fromLatin1(key) + QStringLiteral(".txt"));
}

bool ReadCsvTicks(const QString &path, std::set<QByteArray> &unticked, QString &error) {
  unticked.clear();
  QFile file(path);
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly)) {
    error = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  const QByteArray all = file.readAll();
  // readAll returns whatever it got even when reading fails midway, so the error state has to be
  // asked for separately.
  if (file.error() != QFileDevice::NoError) {
    error = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  // One record a line; a record never holds a line break (CsvFile.h).
  for (const QByteArray &line : all.split('\n'))
    if (!line.isEmpty())
      unticked.insert(line);
  return true;
}

bool WriteCsvTicks(const QString &path, const std::set<QByteArray> &unticked, QString &error) {
  if (!QDir().mkpath(QFileInfo(path).path())) {
    error = QFileInfo(path).path() + QStringLiteral(": フォルダを作成できません");
    return false;
  }
  QByteArray data;
  // The set is walked in byte order, so the same ticks give the same file content.
  for (const QByteArray &line : unticked)
    data += line + '\n';
  return safefile::write(path, data, &error);
}
