#include "settings/PostComonU.h"
#include "settings/RecentCsv.h"

#include "platform/codec.h"
#include "gdi/fonts.h"
#include "platform/profilefile.h"
#include "platform/safefile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

QString DataFolder;
std::array<TCardFld, CardFldCount + 1> CardFlds;
double PaperLeft = 0;
double PaperTop = 0;
double LabelLeft = 0;
double LabelTop = 0;
int LabelCol = 0;
int LabelRow = 0;
int LabelTopSp = 0;
int LabelBotSp = 0;
int LabelLefSp = 0;
int LabelRigSp = 0;
int LabelTateSp = 0;
int LabelYokoSp = 0;
QString LabelSheet;
QString LabelPaper;
bool LabelNoPostBox = false;
int LblHeight = 0;
int LblWidth = 0;
QString CsvName;
QString CsvSheet;
std::array<int, CsvFldCount + 1> CsvFld{};
int CsvFsu = 0;
bool CsvHead = false;

namespace {

QString lastError; // why the last read or write of the settings file failed

const QString DefaultFontName = QStringLiteral("ＭＳ ゴシック");

// A stored face name in the one form a save writes back unchanged: without control characters
// and the marks of undecodable bytes (no face has them, and a save could not write the latter in
// Shift-JIS), without blanks at its ends (which the next read would drop), and held to what a
// Windows face name can be (LF_FACESIZE, 32 UTF-16 units with the closing NUL): no real face is
// longer, and the font fallback takes time by the square of a name's length. A surrogate pair is
// not split.
QString faceName(QString name) {
  constexpr qsizetype MaxFaceName = 31;
  name.removeIf([](QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter;
  });
  name = name.trimmed();
  if (name.size() > MaxFaceName)
    name.truncate(name[MaxFaceName - 1].isHighSurrogate() ? MaxFaceName - 1 : MaxFaceName);
  return name.trimmed();
}

QString fieldSection(int n) {
  return QStringLiteral("LABELFLD%1").arg(n);
}
QString csvFieldKey(int i) {
  return QStringLiteral("FLD%1").arg(i);
}

QString defaultFileText() {
  QStringList lines;
  for (int n = 1; n <= CardFldCount; ++n) {
    lines << QStringLiteral("[LABELFLD%1]").arg(n) << QStringLiteral("FONTNAME=") + DefaultFontName
          << QStringLiteral("FONTSIZE=11") << QStringLiteral("TATE=0") << QStringLiteral("BOLD=0")
          << QStringLiteral("ITALIC=0") << QStringLiteral("FIT=0") << QStringLiteral("ALIGNMENT=0")
          << QStringLiteral("POST=0") << QStringLiteral("POSTWAKU=0")
          << QStringLiteral("TOP=%1").arg(n * 10) << QStringLiteral("LEFT=%1").arg(n * 10)
          << QStringLiteral("WIDTH=80") << QStringLiteral("VISIBLE=0");
  }
  lines << QStringLiteral("[PAPER]") << QStringLiteral("LEFT=0") << QStringLiteral("TOP=0");
  lines << QStringLiteral("[LABEL]") << QStringLiteral("LEFT=0") << QStringLiteral("TOP=0")
        << QStringLiteral("COL=2") << QStringLiteral("ROW=6") << QStringLiteral("TOPSP=100")
        << QStringLiteral("BOTSP=100") << QStringLiteral("LEFSP=80") << QStringLiteral("RIGSP=80")
        << QStringLiteral("TATESP=0") << QStringLiteral("YOKOSP=0");
  lines << QStringLiteral("[POSTCSV]") << QStringLiteral("CSVNAME= ");
  for (int i = 1; i <= CsvFldCount; ++i)
    lines << csvFieldKey(i) + QStringLiteral("=-1");
  lines << QStringLiteral("CSVHEAD=0");
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// "folder: reason" for a folder that could not be made. QDir::mkpath gives no reason, so the
// first level that is missing is made once more to hear the system's own.
QString folderFailure(const QString &folder) {
  QString missing = QDir::cleanPath(QDir(folder).absolutePath());
  for (QString parent = QFileInfo(missing).path(); parent != missing && !QFileInfo::exists(parent);
       parent = QFileInfo(missing).path())
    missing = parent;
  const int err = ::mkdir(QFile::encodeName(missing).constData(), 0777) == 0 ? 0 : errno;
  if (err == 0) // made after all (a race with another program): the deeper levels failed
    return folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EIO));
  return missing + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
}

// No CSV file has more columns than this (a spreadsheet has at most 16,384): a stored column
// beyond it reads no field of any line.
constexpr int MaxColumnNumber = 1 << 20;
// The designer's offsets reach 10 mm either way.
constexpr double MaxOffsetMillimetres = 10;

// Reads the stored values as ProfileFile does, and notes what a damaged file gives instead of a
// value: a section or key that is missing, a number that does not read. The caller gets the
// same values either way; the notes become the damage report.
class CheckedReader {
public:
  explicit CheckedReader(const ProfileFile &ini) : ini_(ini) {}

  QString string(const QString &s, const QString &k, const QString &def) {
    return present(s, k) ? ini_.readString(s, k, def) : def;
  }
  int integer(const QString &s, const QString &k, int def, bool required = true) {
    return number(s, k, def, required, &ProfileFile::parseInteger);
  }
  bool boolean(const QString &s, const QString &k, bool def, bool required = true) {
    return integer(s, k, def ? 1 : 0, required) != 0;
  }
  double real(const QString &s, const QString &k, double def, bool required = true) {
    return number(s, k, def, required, &ProfileFile::parseFloat);
  }
  void outOfRange(const QString &s, const QString &k, int value) {
    found_ << QStringLiteral("[%1] %2=%3: 範囲外の値").arg(s, k).arg(value);
  }
  void outOfRange(const QString &s, const QString &k, double value) {
    found_ << QStringLiteral("[%1] %2=%3: 範囲外の値").arg(s, k, QString::number(value));
  }
  // An integer key's value, noted as out of range when it lies outside [low, high]: the users
  // of the value read it as none or hold it (a column below 1 is none, one beyond every line's
  // fields reads no field and is refused by the check of the CSV file).
  int ranged(const QString &s, const QString &k, int def, int low, int high,
             bool required = false) {
    const int value = integer(s, k, def, required);
    if (value < low || value > high)
      outOfRange(s, k, value);
    return value;
  }
  // A switch added after the original keys: 0 or 1, off when missing.
  bool flag(const QString &s, const QString &k) { return ranged(s, k, 0, 0, 1) != 0; }
  // A 1-based column added after the original keys; 0, missing or below 0: none.
  int column(const QString &s, const QString &k) {
    return std::max(ranged(s, k, 0, 0, MaxColumnNumber), 0);
  }

  QStringList findings() const {
    QStringList all;
    if (ini_.nulBytes() > 0)
      all << QStringLiteral("NUL文字が%1個あります").arg(ini_.nulBytes());
    const QList<int> lines = ini_.unreadableLines();
    if (!lines.isEmpty()) {
      QStringList numbers;
      for (int i = 0; i < lines.size() && i < 10; ++i)
        numbers << QString::number(lines[i]);
      all << QStringLiteral("読めない行: %1%2")
                 .arg(numbers.join(QStringLiteral(", ")),
                      lines.size() > 10 ? QStringLiteral(" ほか%1行").arg(lines.size() - 10)
                                        : QString());
    }
    if (!missingSections_.isEmpty())
      all << QStringLiteral("ない節: ") + missingSections_.join(u' ');
    for (const auto &[section, keys] : missingKeys_)
      all << QStringLiteral("[%1] にないキー: %2").arg(section, keys.join(QStringLiteral(", ")));
    return all + found_;
  }

private:
  // A key that must be there is noted when missing; one that may be missing (a key added after
  // the original keys) only when its value does not read.
  template <typename T>
  T number(const QString &s, const QString &k, T def, bool required,
           bool (*parse)(const QString &, T &)) {
    if (!(required ? present(s, k) : ini_.hasKey(s, k)))
      return def;
    const QString text = ini_.readString(s, k, QString());
    T v = def;
    if (!parse(text, v)) {
      unreadable(s, k, text);
      return def;
    }
    return v;
  }
  bool present(const QString &s, const QString &k) {
    if (!ini_.hasSection(s)) {
      const QString name = u'[' + s + u']';
      if (!missingSections_.contains(name))
        missingSections_ << name;
      return false;
    }
    if (ini_.hasKey(s, k))
      return true;
    auto it = std::find_if(missingKeys_.begin(), missingKeys_.end(),
                           [&](const auto &entry) { return entry.first == s; });
    if (it == missingKeys_.end())
      it = missingKeys_.insert(missingKeys_.end(), {s, QStringList()});
    it->second << k;
    return false;
  }
  void unreadable(const QString &s, const QString &k, const QString &text) {
    QString shown = text;
    shown.replace(QChar(0), QStringLiteral("\\0"));
    if (shown.size() > 40)
      shown = shown.left(40) + QStringLiteral("…");
    found_ << QStringLiteral("[%1] %2=%3: 読めない値").arg(s, k, shown);
  }

  const ProfileFile &ini_;
  QStringList missingSections_;
  std::vector<std::pair<QString, QStringList>> missingKeys_;
  QStringList found_;
};

QStringList damage; // what the last ReadSettingsFile passed over, for SettingsFileDamage

} // namespace

QString SettingsFileOverride;

QString SettingsFilePath() {
  if (!SettingsFileOverride.isEmpty())
    return SettingsFileOverride;
  return DataFolder + QStringLiteral("POSTCSV.INI");
}

bool WriteDefaultSettingsFile() {
  lastError.clear();
  // The Windows program creates only the last level; here ~/.config itself may be missing for
  // a new user, so the whole path is made.
  if (!QDir().mkpath(DataFolder)) {
    lastError = folderFailure(DataFolder);
    return false;
  }
  QByteArray bytes;
  if (!codec::toCp932(defaultFileText(), bytes)) {
    lastError = SettingsFilePath() + QStringLiteral(": no Shift-JIS form for the default text");
    return false;
  }
  return safefile::write(SettingsFilePath(), bytes, &lastError);
}

QString SettingsFileError() {
  return lastError;
}

QStringList SettingsFileDamage() {
  return damage;
}

namespace {

// A number outside its range reads as the default, as a file edited by hand may hold; the
// report names it, since a layout that lost its honorific or a column would print changed.
void readRoleOptions(const ProfileFile &ini, CheckedReader &r, const QString &s, RoleOptions &o) {
  const RoleOptions d;
  const QString honorific = QStringLiteral("HONORIFIC");
  const int honor = r.integer(s, honorific, int(d.Honor), false);
  if (!honorificFromNumber(honor, o.Honor)) {
    r.outOfRange(s, honorific, honor);
    o.Honor = d.Honor;
  }
  o.HonorificColumn = r.column(s, QStringLiteral("HONORIFICCOLUMN"));
  o.JointColumn = r.column(s, QStringLiteral("JOINTCOLUMN"));
  o.FixedText = ini.readString(s, QStringLiteral("FIXEDTEXT"), QString());
  const QString numberStyle = QStringLiteral("NUMBERSTYLE");
  const int numbers = r.integer(s, numberStyle, int(d.Numbers), false);
  if (!numberStyleFromNumber(numbers, o.Numbers)) {
    r.outOfRange(s, numberStyle, numbers);
    o.Numbers = d.Numbers;
  }
  const QString barcodeSize = QStringLiteral("BARCODESIZE");
  const double points = r.real(s, barcodeSize, d.BarcodePoints, false);
  // Written as "!(in range)" so that NaN, which compares false to everything, is out of range.
  if (!(points >= 8 && points <= 11.5)) {
    r.outOfRange(s, barcodeSize, points);
    o.BarcodePoints = d.BarcodePoints;
  } else {
    o.BarcodePoints = points;
  }
  o.PostBoxes = r.flag(s, QStringLiteral("POSTBOX"));
  const QString blank = QStringLiteral("HONORIFICBLANK");
  const int blankHonor = r.integer(s, blank, int(d.BlankHonor), false);
  if (!honorificFromNumber(blankHonor, o.BlankHonor) || o.BlankHonor == Honorific::FromColumn) {
    r.outOfRange(s, blank, blankHonor);
    o.BlankHonor = d.BlankHonor;
  }
  o.UprightLetters = r.flag(s, QStringLiteral("UPRIGHTLETTERS"));
  o.Wrap = r.flag(s, QStringLiteral("WRAP"));
  o.JoinColumn = r.column(s, QStringLiteral("JOINCOLUMN"));
  o.JointHonorificColumn = r.column(s, QStringLiteral("JOINTHONORIFICCOLUMN"));
  o.Frame = r.flag(s, QStringLiteral("FRAME"));
  // 0xRRGGBB as a decimal number; one beyond the colours is read as black.
  const QString color = QStringLiteral("COLOR");
  const int rgb = r.integer(s, color, 0, false);
  if (rgb < 0 || rgb > 0xFFFFFF) {
    r.outOfRange(s, color, rgb);
    o.Color = d.Color;
  } else {
    o.Color = unsigned(rgb);
  }
}

// An offset beyond the designer's range is noted; the designer holds it to that range.
double notedOffset(CheckedReader &r, const QString &s, const QString &k) {
  const double v = r.real(s, k, 0);
  if (!(std::abs(v) <= MaxOffsetMillimetres))
    r.outOfRange(s, k, v);
  return v;
}

// Each option only once it differs from its default or the file has it already: a layout that
// uses none of them is saved with the keys it had.
void writeRoleOptions(ProfileFile &ini, const QString &s, const RoleOptions &o) {
  const RoleOptions d;
  const auto wanted = [&](const char *key, bool changed) {
    return changed || ini.hasKey(s, QString::fromLatin1(key));
  };
  if (wanted("HONORIFIC", o.Honor != d.Honor))
    ini.writeInteger(s, QStringLiteral("HONORIFIC"), int(o.Honor));
  if (wanted("HONORIFICCOLUMN", o.HonorificColumn != d.HonorificColumn))
    ini.writeInteger(s, QStringLiteral("HONORIFICCOLUMN"), o.HonorificColumn);
  if (wanted("JOINTCOLUMN", o.JointColumn != d.JointColumn))
    ini.writeInteger(s, QStringLiteral("JOINTCOLUMN"), o.JointColumn);
  if (wanted("FIXEDTEXT", o.FixedText != d.FixedText))
    ini.writeString(s, QStringLiteral("FIXEDTEXT"), o.FixedText);
  if (wanted("NUMBERSTYLE", o.Numbers != d.Numbers))
    ini.writeInteger(s, QStringLiteral("NUMBERSTYLE"), int(o.Numbers));
  if (wanted("BARCODESIZE", o.BarcodePoints != d.BarcodePoints))
    ini.writeFloat(s, QStringLiteral("BARCODESIZE"), o.BarcodePoints);
  if (wanted("POSTBOX", o.PostBoxes != d.PostBoxes))
    ini.writeBool(s, QStringLiteral("POSTBOX"), o.PostBoxes);
  if (wanted("HONORIFICBLANK", o.BlankHonor != d.BlankHonor))
    ini.writeInteger(s, QStringLiteral("HONORIFICBLANK"), int(o.BlankHonor));
  if (wanted("UPRIGHTLETTERS", o.UprightLetters != d.UprightLetters))
    ini.writeBool(s, QStringLiteral("UPRIGHTLETTERS"), o.UprightLetters);
  if (wanted("WRAP", o.Wrap != d.Wrap))
    ini.writeBool(s, QStringLiteral("WRAP"), o.Wrap);
  if (wanted("JOINCOLUMN", o.JoinColumn != d.JoinColumn))
    ini.writeInteger(s, QStringLiteral("JOINCOLUMN"), o.JoinColumn);
  if (wanted("JOINTHONORIFICCOLUMN", o.JointHonorificColumn != d.JointHonorificColumn))
    ini.writeInteger(s, QStringLiteral("JOINTHONORIFICCOLUMN"), o.JointHonorificColumn);
  if (wanted("COLOR", o.Color != d.Color))
    ini.writeInteger(s, QStringLiteral("COLOR"), int(o.Color));
  if (wanted("FRAME", o.Frame != d.Frame))
    ini.writeBool(s, QStringLiteral("FRAME"), o.Frame);
}

} // namespace

bool ReadSettingsFile() {
  damage.clear();
  if (!QFileInfo::exists(SettingsFilePath()) && !WriteDefaultSettingsFile())
    return false;
  ProfileFile ini(SettingsFilePath());
  if (!ini.load()) {
    lastError = ini.errorString();
    return false;
  }

  CheckedReader r(ini);
  for (int n = 1; n <= CardFldCount; ++n) {
    const QString s = fieldSection(n);
    TCardFld &f = CardFlds[n];
    f.FontName = faceName(r.string(s, QStringLiteral("FONTNAME"), DefaultFontName));
    f.FontSize = r.integer(s, QStringLiteral("FONTSIZE"), 10);
    f.Tate = r.boolean(s, QStringLiteral("TATE"), false);
    f.Bold = r.boolean(s, QStringLiteral("BOLD"), false);
    f.Italic = r.boolean(s, QStringLiteral("ITALIC"), false);
    f.Fit = r.boolean(s, QStringLiteral("FIT"), false);
    f.Alignment = r.integer(s, QStringLiteral("ALIGNMENT"), 0);
    if (f.Alignment < 0 || f.Alignment > 2) // the designer then leaves the box as it was: left
      r.outOfRange(s, QStringLiteral("ALIGNMENT"), f.Alignment);
    f.Top = r.integer(s, QStringLiteral("TOP"), 10);
    f.Left = r.integer(s, QStringLiteral("LEFT"), 10);
    f.Width = r.integer(s, QStringLiteral("WIDTH"), 80);
    f.Visible = r.boolean(s, QStringLiteral("VISIBLE"), false);
    // A number no role has counts as no role: the item's role is guessed again.
    f.Role = ItemRole::Text;
    const int role = r.integer(s, QStringLiteral("ROLE"), -1, false);
    f.RoleSet = itemRoleFromNumber(role, f.Role);
    // A number that reads but names no role is out of range (one that does not read is noted
    // as such already).
    if (int number = 0;
        !f.RoleSet &&
        ProfileFile::parseInteger(ini.readString(s, QStringLiteral("ROLE"), QString()), number))
      r.outOfRange(s, QStringLiteral("ROLE"), role);
    f.Required = r.boolean(s, QStringLiteral("REQUIRED"), false, false);
    f.RoleColumn = std::max(r.ranged(s, QStringLiteral("ROLECOLUMN"), -1, -1, MaxColumnNumber), -1);
    readRoleOptions(ini, r, s, f.Options);
  }

  const QString paper = QStringLiteral("PAPER"), label = QStringLiteral("LABEL");
  PaperLeft = notedOffset(r, paper, QStringLiteral("LEFT"));
  PaperTop = notedOffset(r, paper, QStringLiteral("TOP"));
  LabelLeft = notedOffset(r, label, QStringLiteral("LEFT"));
  LabelTop = notedOffset(r, label, QStringLiteral("TOP"));
  LabelCol = r.integer(label, QStringLiteral("COL"), 2);
  LabelRow = r.integer(label, QStringLiteral("ROW"), 6);
  LabelTopSp = r.integer(label, QStringLiteral("TOPSP"), 100);
  LabelBotSp = r.integer(label, QStringLiteral("BOTSP"), 100);
  LabelLefSp = r.integer(label, QStringLiteral("LEFSP"), 80);
  LabelRigSp = r.integer(label, QStringLiteral("RIGSP"), 80);
  LabelTateSp = r.integer(label, QStringLiteral("TATESP"), 0);
  LabelYokoSp = r.integer(label, QStringLiteral("YOKOSP"), 0);
  LabelSheet = ini.readString(label, QStringLiteral("SHEET"), QString());
  LabelPaper = ini.readString(label, QStringLiteral("PAPER"), QString());
  LabelNoPostBox = r.flag(label, QStringLiteral("NOPOSTBOX"));

  const QString csv = QStringLiteral("POSTCSV");
  CsvName = r.string(csv, QStringLiteral("CSVNAME"), QString());
  // A column is 1 or more; -1 (and 0) are none.
  for (int i = 1; i <= CsvFldCount; ++i)
    CsvFld[i] = r.ranged(csv, csvFieldKey(i), -1, -1, MaxColumnNumber, true);
  CsvFsu = r.ranged(csv, QStringLiteral("FSU"), -1, -1, MaxColumnNumber);
  CsvHead = r.boolean(csv, QStringLiteral("CSVHEAD"), false);
  CsvSheet = ini.readString(csv, QStringLiteral("CSVSHEET"), QString());
  CsvRecent.clear();
  for (int i = 1; i <= CsvRecentCount; ++i)
    if (const QString path = ini.readString(csv, QStringLiteral("RECENT%1").arg(i), QString());
        !path.trimmed().isEmpty())
      CsvRecent << path;
  damage = r.findings();

  // A role written without its column (by hand) holds for the column the item reads now.
  for (int n = 1; n <= CardFldCount; ++n)
    if (CardFlds[n].RoleColumn < 0)
      CardFlds[n].RoleColumn = n <= CsvFldCount ? std::max(CsvFld[n], 0) : 0;
  return true;
}

namespace {

bool saveFile(ProfileFile &ini) {
  if (ini.save())
    return true;
  lastError = ini.errorString();
  return false;
}

bool loadForSaving(ProfileFile &ini) {
  lastError.clear();
  if (ini.load())
    return true;
  lastError = ini.errorString();
  return false;
}

} // namespace

bool SaveLabelSettings() {
  ProfileFile ini(SettingsFilePath());
  if (!loadForSaving(ini))
    return false;
  for (int n = 1; n <= CardFldCount; ++n) {
    const QString s = fieldSection(n);
    const TCardFld &f = CardFlds[n];
    ini.writeString(s, QStringLiteral("FONTNAME"), f.FontName);
    ini.writeInteger(s, QStringLiteral("FONTSIZE"), f.FontSize);
    ini.writeBool(s, QStringLiteral("TATE"), f.Tate);
    ini.writeBool(s, QStringLiteral("BOLD"), f.Bold);
    ini.writeBool(s, QStringLiteral("ITALIC"), f.Italic);
    ini.writeBool(s, QStringLiteral("FIT"), f.Fit);
    ini.writeInteger(s, QStringLiteral("ALIGNMENT"), f.Alignment);
    ini.writeInteger(s, QStringLiteral("TOP"), f.Top);
    ini.writeInteger(s, QStringLiteral("LEFT"), f.Left);
    ini.writeInteger(s, QStringLiteral("WIDTH"), f.Width);
    ini.writeBool(s, QStringLiteral("VISIBLE"), f.Visible);
    if (f.RoleSet) {
      ini.writeInteger(s, QStringLiteral("ROLE"), int(f.Role));
      ini.writeBool(s, QStringLiteral("REQUIRED"), f.Required);
      ini.writeInteger(s, QStringLiteral("ROLECOLUMN"), f.RoleColumn);
    }
    writeRoleOptions(ini, s, f.Options);
  }
  const QString paper = QStringLiteral("PAPER"), label = QStringLiteral("LABEL");
  ini.writeFloat(paper, QStringLiteral("LEFT"), PaperLeft);
  ini.writeFloat(paper, QStringLiteral("TOP"), PaperTop);
  ini.writeFloat(label, QStringLiteral("LEFT"), LabelLeft);
  ini.writeFloat(label, QStringLiteral("TOP"), LabelTop);
  ini.writeInteger(label, QStringLiteral("COL"), LabelCol);
  ini.writeInteger(label, QStringLiteral("ROW"), LabelRow);
  ini.writeInteger(label, QStringLiteral("TOPSP"), LabelTopSp);
  ini.writeInteger(label, QStringLiteral("BOTSP"), LabelBotSp);
  ini.writeInteger(label, QStringLiteral("LEFSP"), LabelLefSp);
  ini.writeInteger(label, QStringLiteral("RIGSP"), LabelRigSp);
  ini.writeInteger(label, QStringLiteral("TATESP"), LabelTateSp);
  ini.writeInteger(label, QStringLiteral("YOKOSP"), LabelYokoSp);
  // Only once a sheet was chosen: a file saved with values set by hand keeps the old keys alone.
  if (!LabelSheet.isEmpty() || !ini.readString(label, QStringLiteral("SHEET"), QString()).isEmpty())
    ini.writeString(label, QStringLiteral("SHEET"), LabelSheet);
  if (!LabelPaper.isEmpty() || !ini.readString(label, QStringLiteral("PAPER"), QString()).isEmpty())
    ini.writeString(label, QStringLiteral("PAPER"), LabelPaper);
  if (LabelNoPostBox || ini.hasKey(label, QStringLiteral("NOPOSTBOX")))
    ini.writeBool(label, QStringLiteral("NOPOSTBOX"), LabelNoPostBox);
  return saveFile(ini);
}

bool SaveCsvSettings() {
  ProfileFile ini(SettingsFilePath());
  if (!loadForSaving(ini))
    return false;
  const QString csv = QStringLiteral("POSTCSV");
  ini.writeString(csv, QStringLiteral("CSVNAME"), CsvName);
  for (int i = 1; i <= CsvFldCount; ++i)
    ini.writeInteger(csv, csvFieldKey(i), CsvFld[i]);
  ini.writeInteger(csv, QStringLiteral("FSU"), CsvFsu);
  ini.writeBool(csv, QStringLiteral("CSVHEAD"), CsvHead);
  // Written once a sheet was chosen, so that a file that never had one gets no key.
  if (!CsvSheet.isEmpty() || !ini.readString(csv, QStringLiteral("CSVSHEET"), QString()).isEmpty())
    ini.writeString(csv, QStringLiteral("CSVSHEET"), CsvSheet);
  // Only the keys a list holds: a file that never had a list gets none.
  for (int i = 1; i <= CsvRecentCount; ++i) {
    const QString key = QStringLiteral("RECENT%1").arg(i);
    if (i <= CsvRecent.size() || !ini.readString(csv, key, QString()).isEmpty())
      ini.writeString(csv, key, CsvRecent.value(i - 1));
  }
  return saveFile(ini);
}

void GetFontList(QStringList &Strings, bool Sorted, bool WithVertical) {
  Strings = fonts::outlineFamilies(WithVertical);
  if (!Sorted)
    return;
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(Strings.begin(), Strings.end(),
            [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
  Strings.erase(
      std::unique(Strings.begin(), Strings.end(),
                  [&](const QString &a, const QString &b) { return collator.compare(a, b) == 0; }),
      Strings.end());
}

QString GetAppDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString DataFolderFor(const QString &appData) {
  QString folder = appData;
  if (!folder.endsWith(u'/'))
    folder += u'/';
  return folder + QStringLiteral("ZETRAX/");
}
