// 郵便番号枠なし end to end: the ready envelope layouts chosen for envelopes without printed
// boxes, printed to PDF with a record. The postal code stands as text at the top right, as
// Japan Post's rule for codes without boxes has it: full-width digits 2.4 to 6.0 mm high (their
// words' boxes as pdftotext -bbox gives them, and their figures' ink on the page), at an even
// pitch, no 〒, at least 2 mm above the address. The check says when an address is moved up
// into those 2 mm.
#include "label/EnvelopeLayout.h"
#include "label/LabelGeometry.h"
#include "label/PrintCommand.h"
#include "pdftext.h"
#include "printrun.h"
#include "readyrecord.h"
#include "settings/PostComonU.h"
#include "support/pageraster.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QImage>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QStringList Record = {QStringLiteral("100-0005"),    QStringLiteral("東京都千代田区"),
                            QStringLiteral("丸の内1-2-3"), QStringLiteral("見本商事"),
                            QStringLiteral("総務部"),      QStringLiteral("山田太郎")};

class PrintUnboxedCode : public PdfJobTest {
protected:
  // Layout `index` of the envelope `paper` (keyword) on the sheet `key`, chosen 郵便番号枠なし,
  // its items reading the record's columns in order.
  void writeJob(const char *key, const char *paper, size_t index, bool noBoxes = true) {
    labelsheets::Paper p;
    ASSERT_TRUE(labelsheets::paperFromKeyword(QString::fromLatin1(paper), p));
    const std::vector<envelopelayout::Layout> layouts = envelopelayout::layouts(p);
    ASSERT_LT(index, layouts.size());
    LabelCol = LabelRow = 1;
    LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
    LabelSheet = QString::fromUtf8(key);
    LabelPaper = QString::fromLatin1(paper);
    LabelNoPostBox = noBoxes;
    PaperLeft = PaperTop = 0;
    CardFlds = {};
    for (const postcardlayout::Item &item : layouts[index].items) {
      CardFlds[item.number] = item.field;
      CardFlds[item.number].RoleColumn = item.number;
    }
    ASSERT_TRUE(SaveLabelSettings());
    ASSERT_NO_FATAL_FAILURE(writeReadyRecord(root.filePath(QStringLiteral("records.csv")), Record));
  }
};

// The rows of the page (254 dpi: a pixel a tenth-millimetre) holding ink within `box`: the
// figure's height in tenth-millimetres.
int inkHeight(const QImage &page, const QRectF &box) {
  int first = -1, last = -1;
  for (int y = int(box.top()) - 5; y <= int(box.bottom()) + 5; ++y)
    for (int x = int(box.left()) + 1; x < int(box.right()); ++x)
      if (inkAt(page, x, y, 128)) {
        if (first < 0)
          first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

} // namespace

TEST_F(PrintUnboxedCode, TheCodePrintsAsFullWidthDigitsAtTheTopRight) {
  const struct {
    const char *key, *paper;
    size_t layout;
    int width;
    int boxesRight, boxesTop; // where the printed boxes' right and top lines would be
  } cases[] = {{"Envelope/長形3号", "chou3", 0, 1200, 1200 - 80, 120},
               {"Envelope/長形4号", "chou4", 0, 900, 900 - 80, 120},
               {"Envelope/角形2号", "kaku2", 0, 2400, 2400 - 180, 180},
               {"Envelope/角形2号", "kaku2", 1, 2400, 2400 - 180, 180}};
  const QString shown = QStringLiteral("１００－０００５");
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.layout));
    writeJob(c.key, c.paper, c.layout);
    QString out, err;
    ASSERT_EQ(
        runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                 &out, &err),
        0)
        << err.toStdString();
    // The ready layout keeps to the rule: the check finds nothing.
    EXPECT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")},
                       &out, &err),
              0)
        << out.toStdString() << err.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    // Each character a word of its own, in order from the left, all above the address.
    std::vector<const PdfWord *> cells;
    for (const PdfWord &w : text.words)
      if (w.box.top() < 400 && w.text.size() == 1 && shown.contains(w.text))
        cells.push_back(&w);
    std::sort(cells.begin(), cells.end(),
              [](const PdfWord *a, const PdfWord *b) { return a->box.left() < b->box.left(); });
    ASSERT_EQ(cells.size(), size_t(shown.size()));
    QString read;
    for (const PdfWord *w : cells)
      read += w->text;
    EXPECT_EQ(read, shown);
    for (const PdfWord &w : text.words)
      EXPECT_FALSE(w.text.contains(u'〒')) << w.text.toStdString();
    const QImage page = rasterTenthMm(pdf(), root.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    double bottom = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
      SCOPED_TRACE(k);
      const QRectF &b = cells[k]->box;
      // 2.4 to 6.0 mm: the word's box and, for a digit, its figure's ink.
      EXPECT_GE(b.height(), 24);
      EXPECT_LE(b.height(), 60);
      if (cells[k]->text != QStringLiteral("－")) {
        const int ink = inkHeight(page, b);
        EXPECT_GE(ink, 24);
        EXPECT_LE(ink, 60);
      }
      // An even pitch, within 0.2 mm.
      if (k >= 2)
        EXPECT_NEAR(b.center().x() - cells[k - 1]->box.center().x(),
                    cells[1]->box.center().x() - cells[0]->box.center().x(), 2);
      bottom = std::max(bottom, b.bottom());
      // Where the boxes would be: from their top line, ending at their right line.
      EXPECT_NEAR(b.top(), c.boxesTop, 15);
    }
    EXPECT_GT(cells[1]->box.left(), cells[0]->box.right()); // apart, not run together
    EXPECT_NEAR(cells.back()->box.right(), c.boxesRight, 15);
    EXPECT_LE(cells.back()->box.right(), c.boxesRight + 2);
    // At least 2 mm above every word of the address.
    int addressWords = 0;
    for (const PdfWord &w : text.words)
      if (w.text.startsWith(QStringLiteral("東京都")) ||
          w.text.startsWith(QStringLiteral("丸の内"))) {
        ++addressWords;
        EXPECT_GE(w.box.top() - bottom, 20) << w.text.toStdString();
      }
    EXPECT_EQ(addressWords, 2);
  }
}

// Without the choice the same layout prints its digits into the boxes, half-width, one a box:
// older files, which have no such key, print as before.
TEST_F(PrintUnboxedCode, WithoutTheChoiceTheDigitsGoIntoTheBoxes) {
  writeJob("Envelope/長形3号", "chou3", 0, false);
  QByteArray ini = readBytes(SettingsFilePath());
  EXPECT_FALSE(ini.contains("NOPOSTBOX")) << ini.toStdString();
  QString err;
  ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                     nullptr, &err),
            0)
      << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  int digits = 0;
  for (const PdfWord &w : text.words) {
    EXPECT_FALSE(w.text.contains(u'－')) << w.text.toStdString();
    if (w.box.top() < 300 && w.text.size() == 1 && w.text[0].isDigit() && w.text[0] < u'\x80')
      ++digits;
  }
  EXPECT_EQ(digits, 7);
  // The choice is stored once made, and read back.
  LabelNoPostBox = true;
  ASSERT_TRUE(SaveLabelSettings());
  ini = readBytes(SettingsFilePath());
  EXPECT_TRUE(ini.contains("NOPOSTBOX=1\r\n")) << ini.toStdString();
  LabelNoPostBox = false;
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_TRUE(LabelNoPostBox);
}

// An address moved up into the 2 mm under the code is a finding of the check, the gap and the
// address item named.
TEST_F(PrintUnboxedCode, AnAddressTooCloseBelowTheCodeIsAFinding) {
  writeJob("Envelope/角形2号", "kaku2", 1);
  // The first address line 1 mm below the digits' cells, which end 24 mm down.
  CardFlds[2].Top = labelgeo::tenthMmToCard(200);
  ASSERT_TRUE(SaveLabelSettings());
  QString out, err;
  EXPECT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")}, &out,
                     &err),
            3)
      << err.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("\t郵便番号と住所が近すぎます\t100-0005\t")))
      << out.toStdString();
  // Put back below the 2 mm: nothing found.
  CardFlds[2].Top = labelgeo::tenthMmToCard(450);
  ASSERT_TRUE(SaveLabelSettings());
  EXPECT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")}, &out,
                     &err),
            0)
      << out.toStdString();
}
