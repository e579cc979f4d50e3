/*
 * Remembers the next free label of each sheet in a small text file. After a job, following() works
 * out the number and remember() stores it under sheetKey(); later remembered() finds it by the
 * same key and rowAndColumn() turns it into a start position.
 */
#include "label/NextLabel.h"

#include "label/LabelGeometry.h"
#include "platform/safefile.h"
#include "settings/PostComonU.h"

#include <QFile>
#include <QStringList>

namespace nextlabel {

namespace {

int perSheet(const label::LabelJob &job) {
  // At least 1, since following() divides by it.
  return std::max(1, job.layout.Col * job.layout.Row);
}

QStringList readLines() {
  QFile file(filePath());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // A few lines a sheet the user has; anything longer is no file of ours.
  const QByteArray bytes = file.read(1 << 20);
  return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QString filePath() {
  return DataFolder + QStringLiteral("NEXTLABEL.TSV");
}

QString sheetKey(const label::LabelJob &job) {
  if (!job.layout.Sheet.isEmpty())
    return job.layout.Sheet;
  const label::LabelLayout &l = job.layout;
  return QStringLiteral("%1x%2 %3/%4/%5/%6/%7/%8 %9")
      .arg(l.Col)
      .arg(l.Row)
      .arg(l.TopSp)
      .arg(l.BotSp)
      .arg(l.LefSp)
      .arg(l.RigSp)
      .arg(l.TateSp)
      .arg(l.YokoSp)
      .arg(labelsheets::paperKeyword(job.paper()));
}

int following(const label::LabelJob &job, long long labels) {
  const int n = perSheet(job);
  const long long skipped = labelgeo::skippedLabels(job.sheet(), job.startRow, job.startCol);
  // With 12 labels a sheet, 3 skipped and 10 printed, 13 % 12 + 1 gives label 2. A sheet filled
  // exactly gives 1, the start of a fresh one.
  return int((skipped + std::max(labels, 0LL)) % n) + 1;
}

std::optional<int> remembered(const label::LabelJob &job) {
  const QString key = sheetKey(job);
  for (const QString &line : readLines()) {
    // The last tab, as the number after it holds none.
    const qsizetype tab = line.lastIndexOf(u'\t');
    if (tab < 0 || line.left(tab) != key)
      continue;
    bool ok = false;
    const int next = line.mid(tab + 1).trimmed().toInt(&ok);
    // A number that is unreadable or beyond the sheet's count is passed over, as if nothing were
    // remembered.
    if (ok && next >= 1 && next <= perSheet(job))
      return next;
  }
  return std::nullopt;
}

bool remember(const label::LabelJob &job, int next, QString *error) {
  const QString key = sheetKey(job);
  QStringList lines;
  // Every older line of this key goes, so one is left after the append.
  for (const QString &line : readLines())
    if (line.left(line.lastIndexOf(u'\t')) != key)
      lines << line.trimmed();
  lines << key + u'\t' + QString::number(next);
  return safefile::write(filePath(), (lines.join(u'\n') + u'\n').toUtf8(), error);
}

QPoint rowAndColumn(const label::LabelJob &job, int number) {
  const int cols = std::max(1, job.layout.Col);
  const int k = std::clamp(number, 1, perSheet(job)) - 1;
  // On 2 columns, number 8 gives k = 7: column 7 % 2 + 1 = 2, row 7 / 2 + 1 = 4.
  return {k % cols + 1, k / cols + 1}; // x the column, y the row
}

} // namespace nextlabel
