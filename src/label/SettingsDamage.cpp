#include "label/SettingsDamage.h"

#include "label/LabelGeometry.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "settings/PostComonU.h"

#include <array>
#include <cmath>
#include <utility>

namespace settingsdamage {

namespace {

// The first and last of the designer's font sizes: a stored size beyond them is held to them.
constexpr int SmallestFontSize = 6;
constexpr int LargestFontSize = 40;
// A box's position and length in card pixels lie on the card, which is never larger than the
// longest side of the largest paper (A4's 297 mm); the designer pulls a larger one onto the card.
const int LargestCardSide = int(std::ceil(labelgeo::SheetHeight * labelgeo::CardPixelsPerTenthMm));
// More lines make a message box taller than the screen; the copy keeps them all.
constexpr qsizetype ShownFindings = 12;

QString outOfRange(const QString &section, const QString &key, int value) {
  return QStringLiteral("[%1] %2=%3: 範囲外の値").arg(section, key).arg(value);
}

} // namespace

QString settingsFileText() {
  return QStringLiteral("設定ファイルに壊れた箇所があったため、その設定を初期値に戻すか範囲内に直しました。");
}

QString printerFileText() {
  return QStringLiteral("プリンタ設定ファイルに壊れた箇所があったため、その設定を既定値に戻しました。");
}

QStringList valuesOutOfRange() {
  QStringList found;
  const labelgeo::Sheet stored{LabelCol,   LabelRow,   LabelTopSp,  LabelBotSp,
                               LabelLefSp, LabelRigSp, LabelTateSp, LabelYokoSp};
  const labelgeo::Sheet held = labelgeo::heldToRanges(stored);
  const std::array<std::pair<const char *, int labelgeo::Sheet::*>, 8> fields{{
      {"COL", &labelgeo::Sheet::cols},
      {"ROW", &labelgeo::Sheet::rows},
      {"TOPSP", &labelgeo::Sheet::top},
      {"BOTSP", &labelgeo::Sheet::bottom},
      {"LEFSP", &labelgeo::Sheet::left},
      {"RIGSP", &labelgeo::Sheet::right},
      {"TATESP", &labelgeo::Sheet::vgap},
      {"YOKOSP", &labelgeo::Sheet::hgap},
  }};
  for (const auto &[key, field] : fields)
    if (stored.*field != held.*field)
      found << outOfRange(QStringLiteral("LABEL"), QString::fromLatin1(key), stored.*field);
  for (int n = 1; n <= CardFldCount; ++n) {
    const TCardFld &f = CardFlds[n];
    const QString section = QStringLiteral("LABELFLD%1").arg(n);
    if (f.FontSize < SmallestFontSize || f.FontSize > LargestFontSize)
      found << outOfRange(section, QStringLiteral("FONTSIZE"), f.FontSize);
    for (const auto &[key, value] : {std::pair{"TOP", f.Top}, {"LEFT", f.Left}, {"WIDTH", f.Width}})
      if (value < 0 || value > LargestCardSide)
        found << outOfRange(section, QString::fromLatin1(key), value);
  }
  return found;
}

QString report(const QString &file, const QString &fixedText, const QStringList &findings) {
  if (findings.isEmpty())
    return {};
  QStringList lines{fixedText, file};
  lines += findings.mid(0, ShownFindings);
  if (findings.size() > ShownFindings)
    lines << QStringLiteral("ほか%1件").arg(findings.size() - ShownFindings);
  // The file as found, before anything writes over it; an older copy gives way to it.
  const QString copy = file + QStringLiteral(".bak");
  QByteArray bytes;
  QString error;
  if (regularfile::read(file, 64 * 1024 * 1024, bytes, &error) == regularfile::Result::Read &&
      safefile::writeReplacingLink(copy, bytes, &error))
    lines << QStringLiteral("元のファイルを %1 に残しました。").arg(copy);
  else
    lines << QStringLiteral("元のファイルの控えを作れませんでした: ") + error;
  return lines.join(QStringLiteral("\r\n"));
}

namespace {
QStringList &told() {
  static QStringList files;
  return files;
}
} // namespace

bool firstTelling(const QString &file) {
  if (told().contains(file))
    return false;
  told() << file;
  return true;
}

void forgetTellings() {
  told().clear();
}

QString settingsFileReport() {
  return report(SettingsFilePath(), settingsFileText(), SettingsFileDamage() + valuesOutOfRange());
}

} // namespace settingsdamage
