// Numbers at the ends of their types in the settings file: the designer's opening and the
// print command hold every one within what its use allows, so that the sanitizer build sees
// no overflow, and the labels still print.
#include "controls/NumberEdit.h"
#include "designer/FrmCsvLabelSetU.h"
#include "designer/PrintCommand.h"
#include "platform/printerobject.h"
#include "platform/spooler_system.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace {

const char Max[] = "2147483647", Min[] = "-2147483648";

struct Setting {
  const char *section, *key, *value;
};

struct Case {
  QList<Setting> settings;
  std::function<int(const TFrmCsvLabelSet &)> observe; // a value the opening must hold
  int held;
  int status = 0; // of the print command; -1: not printed (too many labels for a test)
};

// The default sheet (2 x 6, margins 10/10/8/8 mm) gives a card of 367 x 175 pixels.
const QList<Case> &cases() {
  static const QList<Case> all = {
      {{{"LABEL", "COL", Max}}, [](auto &w) { return w.udLblCol->Position(); }, 8},
      {{{"LABEL", "COL", Min}}, [](auto &w) { return w.udLblCol->Position(); }, 2},
      {{{"LABEL", "ROW", Max}}, [](auto &w) { return w.udLblRow->Position(); }, 14},
      {{{"LABEL", "ROW", Min}}, [](auto &w) { return w.udLblRow->Position(); }, 2},
      {{{"LABEL", "TOPSP", Max}}, [](auto &w) { return w.udLblUpSp->Position(); }, 100},
      {{{"LABEL", "TOPSP", Min}}, [](auto &w) { return w.udLblUpSp->Position(); }, 0},
      {{{"LABEL", "BOTSP", Max}}, [](auto &w) { return w.udLblBotSp->Position(); }, 500},
      {{{"LABEL", "LEFSP", Min}}, [](auto &w) { return w.udLblLefSp->Position(); }, 0},
      {{{"LABEL", "RIGSP", Max}}, [](auto &w) { return w.udLblRigSp->Position(); }, 500},
      {{{"LABEL", "YOKOSP", Max}}, [](auto &w) { return w.udLblYokoSp->Position(); }, 500},
      {{{"LABEL", "YOKOSP", Min}}, [](auto &w) { return w.udLblYokoSp->Position(); }, 0},
      // A gap the sheet cannot take: refused by the size check, the gap is held at its limit,
      // and nothing is printed.
      {{{"LABEL", "TATESP", Max}}, [](auto &w) { return w.udLblTateSp->Position(); }, 500, 1},
      {{{"LABEL", "TATESP", Min}}, [](auto &w) { return w.udLblTateSp->Position(); }, 0},
      {{{"LABELFLD1", "LEFT", Max}}, [](auto &w) { return w.pbeFld[1]->x(); }, 367},
      {{{"LABELFLD1", "LEFT", Min}}, [](auto &w) { return w.pbeFld[1]->x(); }, 0},
      {{{"LABELFLD1", "TOP", Max}}, [](auto &w) { return w.pbeFld[1]->y(); }, 175},
      {{{"LABELFLD1", "TOP", Min}}, [](auto &w) { return w.pbeFld[1]->y(); }, 0},
      {{{"LABELFLD1", "WIDTH", Max}}, [](auto &w) { return w.pbeFld[1]->width(); }, 367},
      {{{"LABELFLD1", "WIDTH", Min}}, [](auto &w) { return w.pbeFld[1]->width(); }, 0},
      {{{"LABELFLD1", "TATE", "1"}, {"LABELFLD1", "WIDTH", Max}},
       [](auto &w) { return w.pbeFld[1]->height(); },
       175},
      {{{"LABELFLD1", "FONTSIZE", Max}}, [](auto &w) { return w.pbeFld[1]->FontSize; }, 40},
      {{{"LABELFLD1", "FONTSIZE", Min}}, [](auto &w) { return w.pbeFld[1]->FontSize; }, 6},
      {{{"LABELFLD1", "FIT", "1"}, {"LABELFLD1", "FONTSIZE", Max}, {"LABELFLD1", "WIDTH", Max}},
       [](auto &w) { return w.pbeFld[1]->FontSize; },
       40},
      // An alignment code out of range keeps the box's own (centred for item 1).
      {{{"LABELFLD1", "ALIGNMENT", Min}},
       [](auto &w) { return int(w.pbeFld[1]->Alignment()); },
       int(TAlignment::taCenter)},
      // Doubles beyond the range read as their default; those within it are held to +-10 mm.
      {{{"PAPER", "LEFT", "1.79769313486232E308"}},
       [](auto &w) { return int(w.nedtOfsetX->Value() * 10); },
       0},
      {{{"PAPER", "TOP", "-1.7976931348623157E308"}},
       [](auto &w) { return int(w.nedtOfsetY->Value() * 10); },
       -100},
      {{{"POSTCSV", "FSU", Max}}, [](auto &w) { return int(w.FstrlCsv.count()); }, 2},
      // Counts summed past 32 bits would wrap; here 2^31 - 1 copies, and -5 copies none.
      {{{"POSTCSV", "FSU", "1"}}, [](auto &w) { return int(w.FstrlCsv.count()); }, 2147483647, -1},
      // A column the first record does not have: the check before printing refuses it.
      {{{"POSTCSV", "FLD1", Max}}, [](auto &w) { return int(w.FstrlCsv.count()); }, 2, 1},
  };
  return all;
}

class ExtremeNumbers : public ::testing::Test {
protected:
  QTemporaryDir root;
  void SetUp() override {
    Printer()->setSpooler(makeSystemSpooler(root.filePath(QStringLiteral("forms.json"))));
  }
  // The default file with item 1 visible on column 1, the case's values, a two-record CSV whose
  // first field is the largest count.
  void write(const Case &c) { write(c.settings); }
  void write(const QList<Setting> &settings) {
    DataFolder = root.filePath(QStringLiteral("data/"));
    QFile::remove(SettingsFilePath());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    QByteArray ini = readBytes(SettingsFilePath());
    const QString csv = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(csv, "2147483647,abc\r\n-5,def\r\n"));
    ini.replace("[LABELFLD1]\r\n", "[LABELFLD1]\r\nVISIBLE=1\r\n");
    ini.replace("VISIBLE=0\r\n[LABELFLD2]", "[LABELFLD2]");
    ini.replace("CSVNAME= ", "CSVNAME=" + csv.toUtf8());
    ini.replace("FLD1=-1", "FLD1=1");
    for (const Setting &s : settings) {
      const QByteArray head = "[" + QByteArray(s.section) + "]\r\n";
      const qsizetype at = ini.indexOf(head);
      ASSERT_GE(at, 0) << s.section;
      ini.insert(at + head.size(), QByteArray(s.key) + "=" + s.value + "\r\n");
    }
    ASSERT_TRUE(writeBytes(SettingsFilePath(), ini));
    ASSERT_TRUE(ReadSettingsFile());
  }
};

QString describe(const Case &c) {
  QString text;
  for (const Setting &s : c.settings)
    text += QStringLiteral("[%1] %2=%3 ").arg(s.section, s.key, s.value);
  return text;
}

} // namespace

// A key written first in its section is the one read: the case's value stands before the
// default file's own line.
TEST_F(ExtremeNumbers, TheOpeningHoldsEveryStoredNumber) {
  for (const Case &c : cases()) {
    write(c);
    MessageScript boxes;
    TFrmCsvLabelSet w;
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    ASSERT_FALSE(w.openingFailed()) << describe(c).toStdString();
    EXPECT_EQ(c.observe(w), c.held) << describe(c).toStdString();
  }
}

TEST_F(ExtremeNumbers, ThePrintCommandPrintsOrRefuses) {
  for (const Case &c : cases()) {
    if (c.status < 0)
      continue;
    write(c);
    const QString out = root.filePath(QStringLiteral("labels.pdf"));
    QFile::remove(out);
    QString stdOut, stdErr;
    QTextStream o(&stdOut), e(&stdErr);
    const int status =
        runPrintCommand({QStringLiteral("zettora-print"), QStringLiteral("--data-folder"),
                         DataFolder, QStringLiteral("--pdf"), out},
                        o, e);
    e.flush();
    EXPECT_EQ(status, c.status) << describe(c).toStdString() << stdErr.toStdString();
    EXPECT_EQ(QFile::exists(out), c.status == 0) << describe(c).toStdString();
  }
}
