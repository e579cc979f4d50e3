// zettora-print --csv and --layout end to end: another CSV file and a named or ready layout
// printed to the built-in PDF printer, where the words land read with pdftotext -bbox. With both
// options no settings file is needed and none is written; the columns are found by name.
#include "label/CardItem.h"
#include "label/HeaderMapping.h"
#include "label/LabelGeometry.h"
#include "label/LabelJob.h"
#include "label/NamedLayouts.h"
#include "label/PrintCommand.h"
#include "label/PrintSources.h"
#include "label/ReadyLayouts.h"
#include "label/SenderSide.h"
#include "pdftext.h"
#include "printrun.h"
#include "settings/PostComonU.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Item `n`'s box of `layout` in tenth-millimetres on its label, grown by `slack` on every side.
QRectF itemBox(const label::LabelLayout &layout, int n, int slack = 10) {
  label::LabelJob job;
  job.layout = layout;
  for (const labelcheck::Item &item : job.items())
    if (item.number == n)
      return QRectF(item.left, item.top, item.width, item.height)
          .adjusted(-slack, -slack, slack, slack);
  return {};
}

// The words of `page` that lie inside `box`, joined in the order pdftotext gives them, or from
// left to right with `acrossOrder`.
QString wordsIn(const PdfText &text, int page, const QRectF &box, bool acrossOrder = false) {
  QList<PdfWord> inside;
  for (const PdfWord &w : text.words)
    if (w.page == page && box.contains(w.box))
      inside << w;
  if (acrossOrder)
    std::stable_sort(inside.begin(), inside.end(),
                     [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
  QString joined;
  for (const PdfWord &w : inside)
    joined += w.text;
  return joined;
}

class PrintLayout : public PdfJobTest {
protected:
  QString csv(const char *name, const char *text) {
    const QString path = root.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(writeBytes(path, QByteArray(text)));
    return path;
  }
  label::LabelLayout readyPostcard() {
    readylayouts::Ready ready;
    EXPECT_TRUE(readylayouts::build(QStringLiteral("はがき宛名（縦書き）"),
                                    labelsheets::programSheets(), {}, ready));
    return ready.layout;
  }
  // A4, 2 x 6 labels; item 1 氏名 from column 1 at card pixels (20, 20), item 2 住所 from
  // column 2 at (20, 60): the current layout of POSTCSV.INI over `records.csv`.
  void storeCurrentLayout() {
    CsvName = csv("records.csv", "氏名,住所\r\n山田　太郎,東京都千代田区\r\n");
    CsvHead = true;
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    for (int n = 1; n <= CardFldCount; ++n)
      CardFlds[n].Visible = false;
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    CardFlds[1] = {gothic, 12, false, false, false, false, 0, 20, 20, 200, true};
    CardFlds[2] = {gothic, 12, false, false, false, false, 0, 60, 20, 200, true};
    ASSERT_TRUE(SaveLabelSettings());
    ASSERT_TRUE(SaveCsvSettings());
  }
};

} // namespace

// The new user's postcards: a list with the header 郵便番号,住所1,住所2,氏名,連名,敬称, some 敬称
// empty, and the ready layout, with no data folder at all.
TEST_F(PrintLayout, ReadyLayoutAndAnyCsvPrintWithoutASettingsFile) {
  ASSERT_TRUE(QDir(DataFolder).removeRecursively());
  const QString list = csv("住所録.csv",
                           "郵便番号,住所1,住所2,氏名,連名,敬称\r\n"
                           "100-0005,東京都千代田区丸の内,丸の内ビル,山田　太郎,山田　花子,\r\n"
                           "530-0001,大阪府大阪市北区梅田,,佐藤　一郎,,先生\r\n");
  const PrintRun r =
      capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--csv"), list,
                    QStringLiteral("--layout"), QStringLiteral("はがき宛名（縦書き）"),
                    QStringLiteral("--pdf"), pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(DataFolder)) << "nothing written to the data folder";
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 2);
  EXPECT_NEAR(text.pages[0].width(), 1000, 2);
  EXPECT_NEAR(text.pages[0].height(), 1480, 2);
  const label::LabelLayout layout = readyPostcard();
  // Each column in its item: the address lines, the name with 様 for the blank 敬称, and the
  // 連名's given name beside it with its own 様 (the name's box holds both columns).
  EXPECT_EQ(wordsIn(text, 1, itemBox(layout, 2)), QStringLiteral("東京都千代田区丸の内"));
  EXPECT_EQ(wordsIn(text, 1, itemBox(layout, 3)), QStringLiteral("丸の内ビル"));
  // 連名 grows the name's box to the left; the first name stays in its column.
  const QString firstName = wordsIn(text, 1, itemBox(layout, 6));
  EXPECT_EQ(firstName, QStringLiteral("山田太郎様"));
  label::LabelLayout joint = layout;
  joint.Flds[6].Options.JointColumn = 5;
  joint.Flds[6].Left -= carditem::thickness(joint.Flds[6]) - carditem::thickness(layout.Flds[6]);
  const QString names = wordsIn(text, 1, itemBox(joint, 6));
  // A card whose 連名 is empty: the name alone, in the name's box.
  const QString second = wordsIn(text, 2, itemBox(joint, 6));
  EXPECT_TRUE(names.contains(QStringLiteral("山田太郎様"))) << names.toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("花子様"))) << names.toStdString();
  // The second card: the honorific its row gives, no second line of address.
  EXPECT_EQ(second, QStringLiteral("佐藤一郎先生"));
  EXPECT_EQ(wordsIn(text, 2, itemBox(layout, 3)), QString());
  // The postal code's digits over the card's boxes (44.8 to 93.4 mm across, from 12 mm down).
  EXPECT_EQ(wordsIn(text, 2, QRectF(440, 110, 500, 110), true),
            QStringLiteral("5300001"));
}

// The ready layout's sender: the one kept in the data folder (SENDER.INI, set with 「差出人」),
// and with none kept no sender at all; the layout's placeholders (差出人の住所, 〒000-0000) never
// reach the cards.
TEST_F(PrintLayout, AReadyLayoutPrintsTheKeptSenderAndNeverItsPlaceholders) {
  const QString list = csv("住所録.csv", "郵便番号,住所1,氏名\r\n"
                                         "100-0005,東京都千代田区丸の内,山田　太郎\r\n");
  const auto printed = [&]() {
    const PrintRun r =
        capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--csv"), list,
                      QStringLiteral("--layout"), QStringLiteral("はがき宛名（縦書き）"),
                      QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const PdfText text = readPdfText(pdf());
    EXPECT_TRUE(text.ok) << text.error.toStdString();
    QString all;
    for (const PdfWord &w : text.words)
      all += w.text;
    return all;
  };
  const QString none = printed();
  EXPECT_TRUE(none.contains(QStringLiteral("山田"))) << none.toStdString();
  for (const char *placeholder : {"差出人", "000-0000"})
    EXPECT_FALSE(none.contains(QString::fromUtf8(placeholder))) << none.toStdString();

  // Only a name kept: the name prints, the address and code items stay out.
  ASSERT_TRUE(senderside::save({QString(), QString(), QStringLiteral("鈴木一郎")}));
  const QString nameOnly = printed();
  EXPECT_TRUE(nameOnly.contains(QStringLiteral("鈴木一郎"))) << nameOnly.toStdString();
  EXPECT_FALSE(nameOnly.contains(QStringLiteral("差出人"))) << nameOnly.toStdString();
  EXPECT_FALSE(nameOnly.contains(QStringLiteral("〒"))) << nameOnly.toStdString();

  ASSERT_TRUE(senderside::save({QStringLiteral("150-0001"), QStringLiteral("東京都渋谷区神宮前"),
                                QStringLiteral("鈴木一郎")}));
  const QString kept = printed();
  for (const char *part : {"鈴木一郎", "渋谷区神宮前", "〒150-0001"})
    EXPECT_TRUE(kept.contains(QString::fromUtf8(part))) << part << " in " << kept.toStdString();
  EXPECT_FALSE(kept.contains(QStringLiteral("差出人"))) << kept.toStdString();
}

// Another file with the current layout: its columns in another order are found by their names,
// and the stored settings are not written.
TEST_F(PrintLayout, AnotherCsvFindsTheCurrentLayoutsColumnsByName) {
  storeCurrentLayout();
  const QByteArray settings = readBytes(SettingsFilePath());
  const QString other = csv("other.csv", "住所,備考,氏名\r\n大阪府大阪市,メモ,佐藤　一郎\r\n");
  const PrintRun r = capturePrint({QStringLiteral("--data-folder"), DataFolder,
                                   QStringLiteral("--csv"), other, QStringLiteral("--pdf"), pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(readBytes(SettingsFilePath()), settings);
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  const label::LabelLayout layout = label::storedLayout();
  // The first label of the sheet, 8 mm from the left and 10 mm from the top.
  const QPointF label(80, 100);
  EXPECT_EQ(wordsIn(text, 1, itemBox(layout, 1).translated(label)), QStringLiteral("佐藤一郎"));
  EXPECT_EQ(wordsIn(text, 1, itemBox(layout, 2).translated(label)), QStringLiteral("大阪府大阪市"));
  EXPECT_FALSE(r.out.isEmpty());
}

// A file without a column the layout reads: the columns named, nothing printed.
TEST_F(PrintLayout, MissingColumnsAreNamedAndNothingPrints) {
  storeCurrentLayout();
  const QString other = csv("other.csv", "住所,備考\r\n大阪府大阪市,メモ\r\n");
  const PrintRun r = capturePrint({QStringLiteral("--data-folder"), DataFolder,
                                   QStringLiteral("--csv"), other, QStringLiteral("--pdf"), pdf()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, printsources::missingColumnsText() + QStringLiteral("\n") +
                       QFileInfo(other).absoluteFilePath() + QStringLiteral(": 氏名\n"));
  EXPECT_FALSE(QFileInfo::exists(pdf()));
}

// A header that names nothing a ready layout holds cannot be mapped by name.
TEST_F(PrintLayout, AHeaderOfUnknownNamesIsRefusedForAReadyLayout) {
  const QString other = csv("other.csv", "メモ,備考,郵便\r\nあ,い,う\r\n");
  const PrintRun r =
      capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--csv"), other,
                    QStringLiteral("--layout"), QStringLiteral("はがき宛名（縦書き）"),
                    QStringLiteral("--pdf"), pdf()});
  // 「郵便」 is a postal-code column: mapped, it prints.
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  const QString none = csv("none.csv", "メモ,備考\r\nあ,い\r\n");
  const PrintRun refused =
      capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--csv"), none,
                    QStringLiteral("--layout"), QStringLiteral("はがき宛名（縦書き）"),
                    QStringLiteral("--pdf"), root.filePath(QStringLiteral("none.pdf"))});
  // メモ,備考 reads as no header: the columns go by number and the check finds the card's
  // columns 3 to 6 missing.
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("none.pdf"))));
}

// A named layout printed by name with the stored file: its own positions and paper, the stored
// layout untouched; an unknown name refused.
TEST_F(PrintLayout, NamedLayoutPrintsWithItsOwnPositions) {
  storeCurrentLayout();
  label::LabelJob job = label::openedJob({}, labelsheets::programSheets());
  job.mapping = label::storedMapping("氏名,住所");
  job.layout.Flds[1].Top = 100; // the name lower on the label
  const QByteArray settings = readBytes(SettingsFilePath());
  QString error;
  ASSERT_TRUE(namedlayouts::save(QStringLiteral("下の名前"), job, {QStringLiteral("氏名"), QStringLiteral("住所")}, &error))
      << error.toStdString();
  const PrintRun r =
      capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--layout"),
                    QStringLiteral("下の名前"), QStringLiteral("--pdf"), pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok);
  const QPointF label(80, 100);
  EXPECT_EQ(wordsIn(text, 1, itemBox(job.layout, 1).translated(label)), QStringLiteral("山田太郎"));
  EXPECT_EQ(readBytes(SettingsFilePath()), settings);

  const PrintRun unknown =
      capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--layout"),
                    QStringLiteral("ない"), QStringLiteral("--pdf"), pdf()});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_TRUE(unknown.err.startsWith(printsources::unknownLayoutText().arg(QStringLiteral("ない"))))
      << unknown.err.toStdString();
}

// Without a settings file, a layout alone or a file alone has nothing to print with.
TEST_F(PrintLayout, WithoutASettingsFileBothAreNeeded) {
  ASSERT_TRUE(QDir(DataFolder).removeRecursively());
  const QString list = csv("a.csv", "氏名\r\n山田\r\n");
  for (const QStringList &args :
       {QStringList{QStringLiteral("--csv"), list},
        QStringList{QStringLiteral("--layout"), QStringLiteral("はがき宛名（縦書き）")}}) {
    const PrintRun r = capturePrint(QStringList{QStringLiteral("--data-folder"), DataFolder} +
                                    args + QStringList{QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(r.status, 1) << args.join(u' ').toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("INIファイルの読込に失敗しました。"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(DataFolder));
  }
}

// An address program's export, family and given names in two columns and the 連名 with an
// honorific of its own, printed with the ready layout: the name joined with a full-width space
// (two words of ink, one character's gap between them), the 連名 beside it with its own 敬称.
TEST_F(PrintLayout, FamilyAndGivenNameColumnsPrintAsOneNameAndTheJointNameWithItsOwnHonorific) {
  ASSERT_TRUE(QDir(DataFolder).removeRecursively());
  const QString list = csv(
      "export.csv", "姓,名,敬称,自宅〒,自宅住所1,自宅住所2,会社〒,会社住所1,連名1,連名1敬称\r\n"
                    "山田,太郎,様,100-0005,東京都千代田区丸の内,丸の内ビル,530-0001,大阪府大阪市,"
                    "花子,さま\r\n"
                    "佐藤,一郎,先生,060-0001,北海道札幌市中央区,,,,,\r\n");
  const PrintRun r =
      capturePrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--csv"), list,
                    QStringLiteral("--layout"), QStringLiteral("はがき宛名（縦書き）"),
                    QStringLiteral("--pdf"), pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 2);
  const label::LabelLayout layout = readyPostcard();
  // The home address, not the company's.
  EXPECT_EQ(wordsIn(text, 1, itemBox(layout, 2)), QStringLiteral("東京都千代田区丸の内"));
  EXPECT_EQ(wordsIn(text, 1, itemBox(layout, 3)), QStringLiteral("丸の内ビル"));
  EXPECT_EQ(wordsIn(text, 2, QRectF(440, 110, 500, 110), true), QStringLiteral("0600001"));
  // The name's box, grown to the left for the 連名's column.
  label::LabelLayout joint = layout;
  joint.Flds[6].Options.JointColumn = 9;
  joint.Flds[6].Left -= carditem::thickness(joint.Flds[6]) - carditem::thickness(layout.Flds[6]);
  const QRectF box = itemBox(joint, 6);
  // The words of a page in the name's box, in their columns from the right, each from the top.
  const auto columnsOf = [&](int page) {
    QList<PdfWord> words;
    for (const PdfWord &w : text.words)
      if (w.page == page && box.contains(w.box))
        words << w;
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
      return a.box.left() != b.box.left() ? a.box.left() > b.box.left() : a.box.top() < b.box.top();
    });
    QList<QList<PdfWord>> columns;
    for (const PdfWord &w : words) {
      if (columns.isEmpty() || std::abs(columns.last().first().box.left() - w.box.left()) > 2)
        columns.append(QList<PdfWord>());
      columns.last() << w;
    }
    return columns;
  };
  const auto texts = [](const QList<PdfWord> &column) {
    QStringList t;
    for (const PdfWord &w : column)
      t << w.text;
    return t.join(u'|');
  };
  // A full-width space between family and given name: a gap of one character's cell (a
  // column of two kanji is two cells long).
  const auto gapIsOneCell = [](const QList<PdfWord> &column) {
    const double cell = column[0].box.height() / 2;
    return std::abs(column[1].box.top() - column[0].box.bottom() - cell) < cell * 0.25;
  };
  // The first card: 山田　太郎　様 and, in the column left of it, 花子 under 太郎 with its own
  // さま.
  const QList<QList<PdfWord>> first = columnsOf(1);
  ASSERT_EQ(first.size(), 2);
  EXPECT_EQ(texts(first[0]), QStringLiteral("山田|太郎|様"));
  EXPECT_EQ(texts(first[1]), QStringLiteral("花子|さま"));
  EXPECT_TRUE(gapIsOneCell(first[0]));
  EXPECT_NEAR(first[1][0].box.top(), first[0][1].box.top(), 3);
  // The second card, without 連名: 佐藤　一郎　先生 in one column.
  const QList<QList<PdfWord>> second = columnsOf(2);
  ASSERT_EQ(second.size(), 1);
  EXPECT_EQ(texts(second[0]), QStringLiteral("佐藤|一郎|先生"));
  EXPECT_TRUE(gapIsOneCell(second[0]));
}
