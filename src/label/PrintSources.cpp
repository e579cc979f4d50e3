/*
 * Settles which layout and which CSV file a print uses, and points the layout's columns at that
 * file before both go into the settings globals. take() drives it: a Source is gathered from the
 * globals or by chooseLayout(), CsvName is set, firstLines() reads the file's opening lines, and
 * fitMapping() matches columns by header name, by item kind or by plain number. The source has to
 * be gathered first, because currentSource() reads the header names from the file CsvName still
 * names. Layout and mapping are stored last, so a refused fit leaves those globals as they were.
 */
#include "label/PrintSources.h"

#include "csv/ColumnRemap.h"
#include "csv/CsvFile.h"
#include "csv/RecordSource.h"
#include "label/HeaderMapping.h"
#include "label/LabelJob.h"
#include "label/NamedLayouts.h"
#include "label/ReadyLayouts.h"
#include "platform/messagebox.h"
#include "settings/PostComonU.h"

#include <QFileInfo>

namespace printsources {

namespace {

// With CsvHead off or the file unreadable, columns stays empty, and fitMapping() then goes by
// kinds or by number instead of by name.
bool currentSource(Source &s) {
  s.job.layout = label::storedLayout();
  s.job.mapping = label::storedMapping();
  QStringList first, second;
  if (CsvHead && firstLines(CsvName, first, second))
    s.columns = first;
  s.kinds = headermapping::kindsOf(s.job);
  return true;
}

// The sheet a ready label layout is laid out on: the one sold under `number`, else the stored
// one, else (no settings file) the default file's 2 x 6 labels.
label::LabelLayout baseLayout(const QString &number, const QList<labelsheets::SheetSpec> &sheets) {
  label::LabelJob job;
  job.layout = label::storedLayout();
  if (!job.holdsLabels()) {
    label::LabelLayout &l = job.layout;
    l.Col = 2;
    l.Row = 6;
    l.TopSp = l.BotSp = 100;
    l.LefSp = l.RigSp = 80;
    l.TateSp = l.YokoSp = 0;
  }
  // A number the list lacks leaves the layout settled above in place, without a message.
  if (!number.isEmpty())
    if (const labelsheets::SheetSpec *sheet = labelsheets::findByNumber(sheets, number, QString()))
      label::applySheet(job, *sheet);
  return job.layout;
}

} // namespace

bool chooseLayout(const QString &name, const QList<labelsheets::SheetSpec> &sheets,
                  const label::LabelLayout &current, Source &s) {
  readylayouts::Ready ready;
  // Ready names are tried before the layout files, so a file bearing a ready layout's name is
  // reached just when build() refuses, for example over labels that are too small.
  if (readylayouts::build(name, sheets, current, ready)) {
    s.ready = true;
    s.job.layout = ready.layout;
    s.kinds = ready.kinds;
    // -1 marks an item without a column. With kinds for items 1 and 3 but not 2, fields[1] to
    // fields[3] become 1, -1, 3. columns stays empty, which sends a file with a header to the
    // mapping by kind.
    s.job.mapping.fields.fill(-1);
    for (int n = 1; n <= CsvFldCount; ++n)
      if (ready.kinds[n] != headermapping::Column::None)
        s.job.mapping.fields[n] = n;
    // RoleColumn must agree with the column just given, since remapByName() compares the two; -1
    // becomes 0, and items above CsvFldCount get 0 as well.
    for (int n = 1; n <= CardFldCount; ++n)
      s.job.layout.Flds[n].RoleColumn = n <= CsvFldCount ? std::max(s.job.mapping.fields[n], 0) : 0;
    return true;
  }
  namedlayouts::Loaded loaded;
  QString error;
  if (!namedlayouts::load(name, sheets, loaded, &error)) {
    msgbox::warning(unknownLayoutText().arg(name) + QStringLiteral("\r\n") + error);
    return false;
  }
  if (!loaded.damage.isEmpty())
    msgbox::warning(QStringLiteral("レイアウトファイルの一部が読めませんでした。\r\n") +
                    namedlayouts::path(name) + QStringLiteral("\r\n") +
                    loaded.damage.join(QStringLiteral("\r\n")));
  s.job = loaded.job;
  if (s.job.mapping.header)
    s.columns = loaded.columns;
  s.kinds = headermapping::kindsOf(s.job);
  return true;
}

namespace {

// Every column the job reads, found by name in `names`: the items', the copies', and the 敬称
// and 連名 columns of the items. False with the names that `names` lacks.
bool remapByName(label::LabelJob &job, const QStringList &columns, const QStringList &names,
                 QStringList &vanished) {
  // One flat list, read back from remap.choices by the same positions: the item columns, the
  // copies column, then four entries per item. The order of the pushes must match the index
  // arithmetic below.
  std::vector<int> choices;
  for (int n = 1; n <= CsvFldCount; ++n)
    choices.push_back(job.mapping.fields[n]);
  choices.push_back(job.mapping.copiesColumn);
  // Each item's honorific, 連名, joined (名 after 姓) and 連名's honorific columns.
  constexpr size_t PerItem = 4;
  for (int n = 1; n <= CardFldCount; ++n) {
    const RoleOptions &o = job.layout.Flds[n].Options;
    choices.push_back(o.HonorificColumn);
    choices.push_back(o.JointColumn);
    choices.push_back(o.JoinColumn);
    choices.push_back(o.JointHonorificColumn);
  }
  // Only what is used must be found: the honorific column of an item that takes none, or the
  // columns of a hidden item, would stop a print for nothing.
  for (int n = 1; n <= CardFldCount; ++n) {
    const TCardFld &f = job.layout.Flds[n];
    // Item 1's four entries start at CsvFldCount + 1, item 2's at CsvFldCount + 5.
    const size_t at = CsvFldCount + 1 + PerItem * (n - 1);
    if (!f.Visible || f.Options.Honor != Honorific::FromColumn)
      choices[at] = 0;
    if (!f.Visible || f.Role != ItemRole::Name)
      choices[at + 1] = choices[at + 3] = 0;
    // The range test stands before the lookup because the mapping covers just the first
    // CsvFldCount items. A joined column counts only beside a column of the item's own.
    if (!f.Visible || n > CsvFldCount || job.mapping.fields[n] <= 0)
      choices[at + 2] = 0;
    // A hidden item's column 5 becomes 0, while -1 stays -1.
    if (n <= CsvFldCount && !f.Visible)
      choices[n - 1] = std::min(choices[n - 1], 0);
  }
  const TColumnRemap remap = remapColumns(columns, choices, names);
  vanished = remap.vanished;
  // Nothing in job has changed up to here, so a refusal leaves the mapping whole.
  if (!vanished.isEmpty())
    return false;
  for (int n = 1; n <= CsvFldCount; ++n) {
    // Kept for the comparison below: when column 3 is found again as column 5, a RoleColumn of 3
    // becomes 5, and one that pointed elsewhere stays.
    const int was = job.mapping.fields[n];
    job.mapping.fields[n] = job.layout.Flds[n].Visible ? remap.choices[n - 1] : was;
    TCardFld &f = job.layout.Flds[n];
    // A role chosen for the column keeps to it under its new number.
    if (f.RoleSet && was > 0 && f.RoleColumn == was)
      f.RoleColumn = std::max(job.mapping.fields[n], 0);
  }
  job.mapping.copiesColumn = remap.choices[CsvFldCount];
  for (int n = 1; n <= CardFldCount; ++n) {
    RoleOptions &o = job.layout.Flds[n].Options;
    const size_t at = CsvFldCount + 1 + PerItem * (n - 1);
    // The test is on choices, not on the result, so an entry zeroed above keeps its old column
    // number.
    if (choices[at] > 0)
      o.HonorificColumn = remap.choices[at];
    if (choices[at + 1] > 0)
      o.JointColumn = remap.choices[at + 1];
    if (choices[at + 2] > 0)
      o.JoinColumn = remap.choices[at + 2];
    if (choices[at + 3] > 0)
      o.JointHonorificColumn = remap.choices[at + 3];
  }
  job.mapping.header = true;
  return true;
}

} // namespace

// Both lists are written only on success; a file of one line gives an empty second.
bool firstLines(const QString &path, QStringList &first, QStringList &second) {
  if (!CsvFileExists(path))
    return false;
  TCsvLines lines;
  QString error;
  // A workbook's or a vCard's first lines are those of its records, as they print.
  if (!ReadRecordSource(RecordSourceOfFile(path), path, path == CsvName ? CsvSheet : QString(),
                        lines, error) ||
      lines.isEmpty())
    return false;
  first = headermapping::lineFields(lines.utf8Line(0));
  second = lines.count() > 1 ? headermapping::lineFields(lines.utf8Line(1)) : QStringList();
  return true;
}

QString unknownLayoutText() {
  return QStringLiteral("レイアウト「%1」が見つかりません。");
}
QString missingColumnsText() {
  return QStringLiteral("CSVファイルにレイアウトの列がありません。");
}
QString noHeaderMatchText() {
  return QStringLiteral("見出しから項目の列を決められません。");
}

bool take(const QString &layoutName, const QString &csvPath, const QString &sheetNumber,
          const QList<labelsheets::SheetSpec> &sheets) {
  Source s;
  if (!(layoutName.isEmpty() ? currentSource(s)
                             : chooseLayout(layoutName, sheets, baseLayout(sheetNumber, sheets), s)))
    return false;
  if (!csvPath.isEmpty())
    CsvName = QFileInfo(csvPath).absoluteFilePath();
  QStringList first, second;
  if (firstLines(CsvName, first, second)) {
    QStringList vanished;
    switch (fitMapping(s.job, s.columns, s.kinds, first, second, vanished)) {
    case Fitted::Fine:
      break;
    case Fitted::MissingColumns:
      msgbox::warning(missingColumnsText() + QStringLiteral("\r\n") + CsvName +
                      QStringLiteral(": ") + vanished.join(QStringLiteral("、")));
      return false;
    case Fitted::NoNames:
      msgbox::warning(noHeaderMatchText() + QStringLiteral("\r\n") + CsvName +
                      QStringLiteral(": ") + first.join(u','));
      return false;
    }
  }
  label::storeLayout(s.job.layout);
  CsvFld = s.job.mapping.fields;
  CsvFsu = s.job.mapping.copiesColumn;
  CsvHead = s.job.mapping.header;
  return true;
}

Fitted fitMapping(label::LabelJob &job, const QStringList &columns,
                  const headermapping::ItemKinds &kinds, const QStringList &first,
                  const QStringList &second, QStringList &vanished) {
  vanished.clear();
  const bool named = !columns.isEmpty();
  // One known name in the first line is enough to make it a header, even if looksLikeHeader() says
  // no. Empty names are skipped, or a blank field in a record would count as a match.
  const bool header =
      headermapping::looksLikeHeader(first, second) ||
      (named && std::any_of(columns.begin(), columns.end(),
                            [&](const QString &c) { return !c.isEmpty() && first.contains(c); }));
  if (header && named)
    return remapByName(job, columns, first, vanished) ? Fitted::Fine : Fitted::MissingColumns;
  if (header) {
    // Worked on as a copy, because kinds is const and the call may fill in more of them from the
    // file. One item matched is enough for Fine.
    headermapping::ItemKinds given = kinds;
    headermapping::giveKindsInFileOrder(job, given, first);
    return headermapping::mapByHeader(job, given, first) > 0 ? Fitted::Fine : Fitted::NoNames;
  }
  // Reached by files without a header, even when names are known: the column numbers stay as they
  // are.
  job.mapping.header = false;
  return Fitted::Fine;
}

} // namespace printsources
