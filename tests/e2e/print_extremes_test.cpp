// Numbers at the ends of their types in the settings file: the designer's opening and the
// print command hold every one within what its use allows, so that the sanitizer build sees
// no overflow, and the labels still print.
#include "controls/NumberEdit.h"
#include "designer/FrmCsvLabelSetU.h"
#include "label/PrintCommand.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_system.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <array>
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
      {{{"LABEL", "COL", Min}}, [](auto &w) { return w.udLblCol->Position(); }, 1},
      {{{"LABEL", "ROW", Max}}, [](auto &w) { return w.udLblRow->Position(); }, 14},
      {{{"LABEL", "ROW", Min}}, [](auto &w) { return w.udLblRow->Position(); }, 1},
      {{{"LABEL", "TOPSP", Max}}, [](auto &w) { return w.udLblUpSp->Position(); }, 500},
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
  // Runs the print command on the data folder into `out` (removed first); its exit status, with
  // what it wrote on standard output and error.
  int print(const QString &out, QString &stdOut, QString &stdErr) {
    QFile::remove(out);
    QTextStream o(&stdOut), e(&stdErr);
    const int status =
        runPrintCommand({QStringLiteral("zettora-print"), QStringLiteral("--data-folder"),
                         DataFolder, QStringLiteral("--pdf"), out},
                        o, e);
    o.flush();
    e.flush();
    return status;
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
    QString stdOut, stdErr;
    const int status = print(out, stdOut, stdErr);
    EXPECT_EQ(status, c.status) << describe(c).toStdString() << stdErr.toStdString();
    EXPECT_EQ(QFile::exists(out), c.status == 0) << describe(c).toStdString();
  }
}

namespace {

// A sheet geometry damaged in the settings file, what the designer holds of it when it opens,
// and what zettora-print does with it. The default sheet is 2 x 6 labels with margins
// 100 / 100 / 80 / 80 and no gaps: labels of 970 x 462 tenth-millimetres.
struct DamagedSheet {
  QList<Setting> settings;
  std::array<int, 8> held; // col, row, top, bottom, left, right, vertical gap, horizontal gap
  int height, width;       // LblHeight, LblWidth after the opening; 0 when refused
  bool printed;
  QString sizes; // the refusal's label sizes, when not printed
};

const QList<DamagedSheet> &damagedSheets() {
  static const QList<DamagedSheet> all = {
      // Counts outside 1..8 and 1..14: one label across is 1940 wide, one down 2770 high;
      // Trunc(1940 / 8 + 0.5) = Trunc(243.0) = 243.
      {{{"LABEL", "COL", "0"}}, {1, 6, 100, 100, 80, 80, 0, 0}, 462, 1940, true, {}},
      {{{"LABEL", "ROW", "0"}}, {2, 1, 100, 100, 80, 80, 0, 0}, 2770, 970, true, {}},
      {{{"LABEL", "COL", "100"}}, {8, 6, 100, 100, 80, 80, 0, 0}, 462, 243, true, {}},
      {{{"LABEL", "ROW", "-3"}}, {2, 1, 100, 100, 80, 80, 0, 0}, 2770, 970, true, {}},
      // Every margin stops at 0 and 500: Trunc(2370 / 6 + 0.5) = 395, Trunc(2870 / 6 + 0.5) = 478.
      {{{"LABEL", "TOPSP", "5000"}}, {2, 6, 500, 100, 80, 80, 0, 0}, 395, 970, true, {}},
      {{{"LABEL", "TOPSP", "-50"}}, {2, 6, 0, 100, 80, 80, 0, 0}, 478, 970, true, {}},
      {{{"LABEL", "BOTSP", "600"}}, {2, 6, 100, 500, 80, 80, 0, 0}, 395, 970, true, {}},
      // Within every range and still no label: (2100 - 1000 - 7 x 500) / 8 = -300, Trunc(-299.5)
      // = -299; (2970 - 200 - 5 x 500) / 6 = 45, under the 50 of the smallest label.
      {{{"LABEL", "COL", "8"},
        {"LABEL", "LEFSP", "500"},
        {"LABEL", "RIGSP", "500"},
        {"LABEL", "YOKOSP", "500"}},
       {8, 6, 100, 100, 500, 500, 0, 500},
       0,
       0,
       false,
       QStringLiteral("ラベル高 46.2 ㎜、ラベル幅 -29.9 ㎜（最小 5.0 ㎜）")},
      {{{"LABEL", "TATESP", "900"}},
       {2, 6, 100, 100, 80, 80, 500, 0},
       0,
       0,
       false,
       QStringLiteral("ラベル高 4.5 ㎜、ラベル幅 97.0 ㎜（最小 5.0 ㎜）")},
  };
  return all;
}

QString describe(const DamagedSheet &c) {
  QString text;
  for (const Setting &s : c.settings)
    text += QStringLiteral("%1=%2 ").arg(s.key, s.value);
  return text;
}

const QString TooSmall = QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。");

// What zettora-print says first of a sheet whose stored values lie outside their ranges: each
// value that the designer holds to another, and where the file as found is kept.
QString toldDamage(const DamagedSheet &c) {
  static const char *const keys[] = {"COL",   "ROW",   "TOPSP",  "BOTSP",
                                     "LEFSP", "RIGSP", "TATESP", "YOKOSP"};
  QStringList lines;
  for (const Setting &s : c.settings)
    for (int i = 0; i < 8; ++i)
      if (qstrcmp(s.key, keys[i]) == 0 && QByteArray(s.value).toInt() != c.held[i])
        lines << QStringLiteral("[LABEL] %1=%2: 範囲外の値")
                     .arg(QString::fromLatin1(s.key), QString::fromLatin1(s.value));
  if (lines.isEmpty())
    return {};
  return QStringLiteral("設定ファイルに壊れた箇所があったため、その設定を初期値に戻すか範囲内に直し"
                        "ました。\n") +
         SettingsFilePath() + u'\n' + lines.join(u'\n') + QStringLiteral("\n元のファイルを ") +
         SettingsFilePath() + QStringLiteral(".bak に残しました。\n");
}

} // namespace

// The opening holds every value within its control, computes the label from what it holds, says
// so when even that leaves no label, and a save writes the held values back.
TEST_F(ExtremeNumbers, DamagedSheetsAreHeldWhenTheDesignerOpens) {
  for (const DamagedSheet &c : damagedSheets()) {
    write(c.settings);
    LblHeight = LblWidth = 777; // as an earlier opening may have left them
    MessageScript boxes;
    if (!c.printed)
      boxes.answer(msgbox::Result::Ok); // the opening's refusal
    boxes.answer(msgbox::Result::Yes);  // the question on closing
    TFrmCsvLabelSet w;
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    const std::array<int, 8> held = {w.udLblCol->Position(),    w.udLblRow->Position(),
                                     w.udLblUpSp->Position(),   w.udLblBotSp->Position(),
                                     w.udLblLefSp->Position(),  w.udLblRigSp->Position(),
                                     w.udLblTateSp->Position(), w.udLblYokoSp->Position()};
    EXPECT_EQ(held, c.held) << describe(c).toStdString();
    EXPECT_EQ(LblHeight, c.height) << describe(c).toStdString();
    EXPECT_EQ(LblWidth, c.width) << describe(c).toStdString();
    EXPECT_EQ(boxes.texts(), c.printed ? QStringList{} : QStringList{TooSmall})
        << describe(c).toStdString();
    w.close(); // where the held values differ from the file's: asked, and saved
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ((std::array<int, 8>{LabelCol, LabelRow, LabelTopSp, LabelBotSp, LabelLefSp,
                                  LabelRigSp, LabelTateSp, LabelYokoSp}),
              c.held)
        << describe(c).toStdString();
  }
}

TEST_F(ExtremeNumbers, DamagedSheetsPrintAsHeldOrAreRefused) {
  for (const DamagedSheet &c : damagedSheets()) {
    write(c.settings);
    const QString out = root.filePath(QStringLiteral("labels.pdf"));
    QString stdOut, stdErr;
    const int status = print(out, stdOut, stdErr);
    EXPECT_EQ(status, c.printed ? 0 : 1) << describe(c).toStdString();
    EXPECT_EQ(QFile::exists(out), c.printed) << describe(c).toStdString();
    if (c.printed) {
      EXPECT_EQ(stdOut,
                QStringLiteral("1 pages, 2 labels printed; 1 copies, paper A4 (210 x 297 mm).\n"))
          << describe(c).toStdString();
      EXPECT_EQ(stdErr, toldDamage(c)) << describe(c).toStdString();
    } else {
      EXPECT_EQ(stdErr, toldDamage(c) + TooSmall +
                            QStringLiteral("\nラベルの配置が用紙に収まらないため印刷できません。\n"
                                           "再設定してから実行して下さい。\n") +
                            SettingsFilePath() + QStringLiteral(": ") + c.sizes + u'\n')
          << describe(c).toStdString();
    }
  }
}
