// The settings file on arbitrary bytes: whatever POSTCSV.INI holds, reading it, saving both
// parts and reading again must give the same values, and nothing may crash.
//
// The files live on /dev/shm when there is one, so that the saves' syncs cost nothing.
#include "settings/PostComonU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

namespace {

struct Settings {
  std::array<TCardFld, CardFldCount + 1> cards;
  double paperLeft, paperTop, labelLeft, labelTop;
  int geometry[8];
  QString csvName;
  std::array<int, CsvFldCount + 1> csvFld;
  int csvFsu;
  bool csvHead;
};

Settings current() {
  return {CardFlds,
          PaperLeft,
          PaperTop,
          LabelLeft,
          LabelTop,
          {LabelCol, LabelRow, LabelTopSp, LabelBotSp, LabelLefSp, LabelRigSp, LabelTateSp,
           LabelYokoSp},
          CsvName,
          CsvFld,
          CsvFsu,
          CsvHead};
}

bool same(const TCardFld &a, const TCardFld &b) {
  return a.FontName == b.FontName && a.FontSize == b.FontSize && a.Tate == b.Tate &&
         a.Bold == b.Bold && a.Italic == b.Italic && a.Fit == b.Fit && a.Alignment == b.Alignment &&
         a.Top == b.Top && a.Left == b.Left && a.Width == b.Width && a.Visible == b.Visible;
}

// Doubles compare as numbers: -0 is stored as "0", as 15 significant digits give it.
bool sameDouble(double a, double b) {
  return a == b;
}

bool same(const Settings &a, const Settings &b) {
  for (int n = 1; n <= CardFldCount; ++n)
    if (!same(a.cards[n], b.cards[n]))
      return false;
  return sameDouble(a.paperLeft, b.paperLeft) && sameDouble(a.paperTop, b.paperTop) &&
         sameDouble(a.labelLeft, b.labelLeft) && sameDouble(a.labelTop, b.labelTop) &&
         std::equal(std::begin(a.geometry), std::end(a.geometry), std::begin(b.geometry)) &&
         a.csvName == b.csvName && a.csvFld == b.csvFld && a.csvFsu == b.csvFsu &&
         a.csvHead == b.csvHead;
}

QTemporaryDir &folder() {
  static QTemporaryDir dir(QDir("/dev/shm").exists()
                               ? QStringLiteral("/dev/shm/settings-fuzz-XXXXXX")
                               : QDir::tempPath() + "/settings-fuzz-XXXXXX");
  return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  DataFolder = folder().path() + u'/';
  {
    QFile file(SettingsFilePath());
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
  }
  check(ReadSettingsFile());
  const Settings first = current();
  check(SaveLabelSettings() && SaveCsvSettings());
  CardFlds = {};
  CsvName.clear();
  check(ReadSettingsFile());
  const Settings second = current();
  for (int n = 1; n <= CardFldCount; ++n)
    check(same(first.cards[n], second.cards[n]));
  if (!sameDouble(first.paperLeft, second.paperLeft) ||
      !sameDouble(first.paperTop, second.paperTop))
    std::fprintf(stderr, "PAPER LEFT %.17g -> %.17g, TOP %.17g -> %.17g\n", first.paperLeft,
                 second.paperLeft, first.paperTop, second.paperTop);
  check(sameDouble(first.paperLeft, second.paperLeft) &&
        sameDouble(first.paperTop, second.paperTop));
  check(sameDouble(first.labelLeft, second.labelLeft) &&
        sameDouble(first.labelTop, second.labelTop));
  check(same(first, second));
  // Saving what was read again changes nothing more.
  QFile saved(SettingsFilePath());
  check(saved.open(QIODevice::ReadOnly));
  const QByteArray once = saved.readAll();
  saved.close();
  check(SaveLabelSettings() && SaveCsvSettings());
  check(saved.open(QIODevice::ReadOnly) && saved.readAll() == once);
  return 0;
}
