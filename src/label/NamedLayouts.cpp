/*
 * Saves and loads label layouts by lending the program's own settings functions a different file.
 * The job travels through the settings globals: save() has compose() fill them, write a scratch
 * file and add the column names, then puts the resulting bytes at the target in one write. load()
 * goes the other way, reading the column names straight from the file and the rest through the
 * globals. In both, GlobalsKept holds the current values and puts them back on every return, so
 * nothing else may use the settings while either runs.
 */
#include "label/NamedLayouts.h"

#include "label/ReadyLayouts.h"
#include "platform/profilefile.h"
#include "platform/safefile.h"
#include "settings/PostComonU.h"
#include "settings/RecentCsv.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace namedlayouts {

namespace {

const QString Suffix = QStringLiteral(".INI");
const QString LayoutSection = QStringLiteral("LAYOUT");

// The settings globals a layout file's read or write goes through, put back as they were when
// it is done, so that the current layout and its file stay untouched.
class GlobalsKept {
public:
  // The copies are taken in the initializer list, before the body redirects the settings file, so
  // they hold the current layout's values.
  explicit GlobalsKept(const QString &file)
      : layout_(label::storedLayout()), fields_(CsvFld), copies_(CsvFsu), header_(CsvHead),
        csv_(CsvName), recent_(CsvRecent), labelLeft_(LabelLeft), labelTop_(LabelTop) {
    SettingsFileOverride = file;
  }
  ~GlobalsKept() {
    // The override is cleared, not put back to an earlier value, so two of these must not be alive
    // at once.
    SettingsFileOverride.clear();
    label::storeLayout(layout_);
    CsvFld = fields_;
    CsvFsu = copies_;
    CsvHead = header_;
    CsvName = csv_;
    CsvRecent = recent_;
    LabelLeft = labelLeft_;
    LabelTop = labelTop_;
  }

private:
  label::LabelLayout layout_;
  std::array<int, CsvFldCount + 1> fields_;
  int copies_;
  bool header_;
  QString csv_;
  QStringList recent_;
  double labelLeft_, labelTop_;
};

QString columnKey(int i) {
  return QStringLiteral("COLUMN%1").arg(i);
}

// The layout file made from the default settings file in `scratch`, the job's keys written over
// it; its bytes in `bytes`.
bool compose(const QString &scratch, const label::LabelJob &job, const QStringList &columns,
             QByteArray &bytes, QString *error) {
  {
    // The inner block ends the guard as soon as the settings functions are done; the steps after
    // it need only the scratch path.
    GlobalsKept kept(scratch);
    label::storeLayout(job.layout);
    CsvFld = job.mapping.fields;
    CsvFsu = job.mapping.copiesColumn;
    CsvHead = job.mapping.header;
    CsvName.clear(); // the layout names no file: it is opened with whichever file is chosen
    CsvRecent.clear();
    LabelLeft = LabelTop = 0;
    // The order counts: defaults first, then the job's keys over them. The chain stops at the
    // first failure.
    if (!WriteDefaultSettingsFile() || !SaveLabelSettings() || !SaveCsvSettings()) {
      if (error)
        *error = SettingsFileError();
      return false;
    }
  }
  ProfileFile ini(scratch);
  if (!ini.load()) {
    if (error)
      *error = ini.errorString();
    return false;
  }
  // Two columns 氏名 and 住所 give COLUMNS=2, COLUMN1=氏名, COLUMN2=住所; an empty list gives COLUMNS=0
  // and no names.
  ini.writeInteger(LayoutSection, QStringLiteral("COLUMNS"), int(columns.size()));
  for (int i = 1; i <= columns.size(); ++i)
    ini.writeString(LayoutSection, columnKey(i), columns[i - 1]);
  if (!ini.save()) {
    if (error)
      *error = ini.errorString();
    return false;
  }
  QFile file(scratch);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = scratch + QStringLiteral(": ") + file.errorString();
    return false;
  }
  bytes = file.readAll();
  return true;
}

} // namespace

QString folder() {
  return DataFolder + QStringLiteral("LAYOUTS/");
}

QString path(const QString &name) {
  return folder() + name + Suffix;
}

QString nameProblem(const QString &name) {
  const QString n = name.trimmed();
  // Tested before the comparison below, so that a name of blanks alone is reported as missing, not
  // as having blanks around it.
  if (n.isEmpty())
    return QStringLiteral("名前がありません");
  if (n != name)
    return QStringLiteral("名前の前後に空白があります");
  // size() counts UTF-16 units, so a character outside the basic plane counts as two.
  if (n.size() > 100)
    return QStringLiteral("名前が長すぎます（100文字まで）");
  // The name becomes part of a path: without slashes it stays directly in the layouts folder.
  if (n.startsWith(u'.') || n.contains(u'/') || n.contains(u'\\') ||
      std::any_of(n.begin(), n.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
    return QStringLiteral("名前に使えない文字があります");
  if (readylayouts::isReady(n))
    return QStringLiteral("用意されたレイアウトの名前です");
  return {};
}

QStringList names() {
  QStringList found;
  const QDir dir(folder());
  // Only the last suffix is dropped, so "A.B.INI" is listed as "A.B". A folder not made yet gives
  // an empty list.
  for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*") + Suffix}, QDir::Files))
    found << info.completeBaseName();
  QCollator collator;
  std::sort(found.begin(), found.end(),
            [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
  return found;
}

bool save(const QString &name, const label::LabelJob &job, const QStringList &columns,
          QString *error) {
  const QString target = path(name);
  // Checked before anything is created, so a refused name leaves no folder or file behind.
  if (const QString problem = nameProblem(name); !problem.isEmpty()) {
    if (error)
      *error = target + QStringLiteral(": ") + problem;
    return false;
  }
  if (!QDir().mkpath(folder())) {
    if (error)
      *error = folder() + QStringLiteral(": フォルダを作れません");
    return false;
  }
  // Composed apart and written in one safe write, so that a failure halfway leaves the older
  // file as it was.
  QTemporaryDir scratch(folder() + QStringLiteral(".scratch-XXXXXX"));
  // The scratch folder lies inside the layouts folder, which must therefore exist first; it is
  // removed on every return.
  if (!scratch.isValid()) {
    if (error)
      *error = folder() + QStringLiteral(": ") + scratch.errorString();
    return false;
  }
  QByteArray bytes;
  if (!compose(scratch.filePath(QStringLiteral("LAYOUT.INI")), job, columns, bytes, error))
    return false;
  return safefile::write(target, bytes, error);
}

bool load(const QString &name, const QList<labelsheets::SheetSpec> &sheets, Loaded &loaded,
          QString *error) {
  const QString file = path(name);
  if (!nameProblem(name).isEmpty() || !QFileInfo(file).isFile()) {
    if (error)
      *error = file + QStringLiteral(": レイアウトがありません");
    return false;
  }
  ProfileFile ini(file);
  if (!ini.load()) {
    if (error)
      *error = ini.errorString();
    return false;
  }
  // Kept until the function returns, since CsvHead below must still be the value read from this
  // file.
  GlobalsKept kept(file);
  if (!ReadSettingsFile()) {
    if (error)
      *error = SettingsFileError();
    return false;
  }
  // The first write to `loaded`, after the last failing return: a failed load leaves the caller's
  // value as it was.
  loaded.columns.clear();
  // A missing or negative count reads as 0 and a huge one stops at 10000. A missing name stays as
  // an empty entry, so later columns keep their positions.
  const int count = std::clamp(ini.readInteger(LayoutSection, QStringLiteral("COLUMNS"), 0), 0, 10000);
  for (int i = 1; i <= count; ++i)
    loaded.columns << ini.readString(LayoutSection, columnKey(i), QString()).trimmed();
  // The header names the mapped columns had, as the designer's job holds them.
  QByteArray header;
  // Quoted as CSV, inner quotes doubled: the names a"b and c become "a""b","c".
  for (int i = 0; i < loaded.columns.size(); ++i)
    header += (i ? "," : "") + ('"' + loaded.columns[i].toUtf8().replace("\"", "\"\"") + '"');
  loaded.job = label::openedJob(CsvHead ? QByteArrayView(header) : QByteArrayView(), sheets);
  loaded.damage = SettingsFileDamage();
  return true;
}

} // namespace namedlayouts
