// An item's colour on paper: the ready layout 「角形2号（横書き）」 printed to PDF with a record,
// its 「請求書在中」 in red in a red frame and everything else in black, read from the page's
// pixels (pdftoppm) where pdftotext -bbox puts the words; and a colour set on an item of the stored
// layout printing in that colour, across and down a column.
#include "label/EnvelopeLayout.h"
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

#include <functional>

namespace {

// The inked pixels of a page: those with a channel below 100 of 255, each either red (red
// above 200, green and blue below 100), black (every channel below 100) or another colour.
struct Ink {
  int red = 0, black = 0, other = 0;
  int total() const { return red + black + other; }
};

constexpr int Dpi = 127; // a pixel is 0.2 mm

Ink inkIn(const QImage &page, const QRectF &tenthMm) {
  Ink ink;
  const QRect px = QRect(int(tenthMm.left() / 2), int(tenthMm.top() / 2),
                         int(tenthMm.width() / 2) + 1, int(tenthMm.height() / 2) + 1)
                       .intersected(page.rect());
  for (int y = px.top(); y <= px.bottom(); ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
    for (int x = px.left(); x <= px.right(); ++x) {
      const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
      if (std::min({r, g, b}) >= 100)
        continue;
      if (r > 200 && g < 100 && b < 100)
        ++ink.red;
      else if (std::max({r, g, b}) < 100)
        ++ink.black;
      else
        ++ink.other;
    }
  }
  return ink;
}

class PrintItemColour : public PdfJobTest {};

} // namespace

TEST_F(PrintItemColour, TheEnclosureNotePrintsInRedAndTheAddressInBlack) {
  labelsheets::Paper paper;
  ASSERT_TRUE(labelsheets::paperFromKeyword(QStringLiteral("kaku2"), paper));
  const std::vector<envelopelayout::Layout> layouts = envelopelayout::layouts(paper);
  ASSERT_EQ(layouts.size(), 2u);
  const envelopelayout::Layout &across = layouts[1];
  ASSERT_EQ(across.name, QStringLiteral("角形2号（横書き）"));
  LabelCol = LabelRow = 1;
  LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
  LabelSheet = QStringLiteral("Envelope/角形2号");
  LabelPaper = QStringLiteral("kaku2");
  PaperLeft = PaperTop = 0;
  CardFlds = {};
  for (const postcardlayout::Item &item : across.items) {
    CardFlds[item.number] = item.field;
    CardFlds[item.number].RoleColumn = item.number;
  }
  ASSERT_TRUE(SaveLabelSettings());
  const QStringList record = {QStringLiteral("100-0005"),    QStringLiteral("東京都千代田区"),
                              QStringLiteral("丸の内1-2-3"), QStringLiteral("見本商事"),
                              QStringLiteral("総務部"),      QStringLiteral("山田太郎")};
  ASSERT_NO_FATAL_FAILURE(writeReadyRecord(root.filePath(QStringLiteral("records.csv")), record));
  QString err;
  ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                     nullptr, &err),
            0)
      << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  const PdfWord *note = text.find(QStringLiteral("請求書在中"));
  ASSERT_NE(note, nullptr);
  // At the bottom left, below the name.
  const PdfWord *name = text.find(QStringLiteral("山田太郎"));
  ASSERT_NE(name, nullptr);
  EXPECT_GT(note->box.top(), name->box.bottom());
  EXPECT_LT(note->box.right(), 2400 / 2.0);

  const QImage page = rasterColour(pdf(), root.filePath(QStringLiteral("page")), Dpi);
  ASSERT_FALSE(page.isNull());
  ASSERT_NEAR(page.width(), 2400 / 2, 2);
  const Ink red = inkIn(page, note->box);
  EXPECT_GT(red.total(), 200);
  EXPECT_GE(red.red, red.total() * 95 / 100) << red.red << " of " << red.total();
  EXPECT_EQ(red.black, 0);
  for (const QString &word : record.mid(1)) {
    SCOPED_TRACE(word.toStdString());
    const PdfWord *w = text.find(word);
    ASSERT_NE(w, nullptr);
    const Ink ink = inkIn(page, w->box);
    EXPECT_GT(ink.black, 50);
    EXPECT_EQ(ink.red, 0);
  }
  // Its frame, 1 mm round the text, red: the lines left and right of it across its middle, and
  // above and below it down its middle.
  const auto redRun = [&](bool alongRow, int fixed, int from, int to) {
    int first = -1, last = -1;
    for (int v = from; v <= to; ++v) {
      const QRgb p = alongRow ? page.pixel(v, fixed) : page.pixel(fixed, v);
      if (qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) < 100) {
        if (first < 0)
          first = v;
        last = v;
      }
    }
    return first < 0 ? -1000.0 : (first + last) / 2.0 * 2; // tenth-millimetres
  };
  const QPointF mid = note->box.center();
  const int midRow = int(mid.y() / 2), midColumn = int(mid.x() / 2);
  // Each line's middle 0.5 to 1.7 mm from the text's box as pdftotext gives it (the font's
  // cell, which the frame keeps 1 mm clear of, is a little taller).
  const auto clear = [](double line, double edge) { return std::abs(line - edge); };
  const double gaps[] = {
      clear(redRun(true, midRow, int(note->box.left() / 2) - 10, int(note->box.left() / 2) - 1),
            note->box.left()),
      clear(redRun(true, midRow, int(note->box.right() / 2) + 1, int(note->box.right() / 2) + 10),
            note->box.right()),
      clear(redRun(false, midColumn, int(note->box.top() / 2) - 10, int(note->box.top() / 2) - 1),
            note->box.top()),
      clear(redRun(false, midColumn, int(note->box.bottom() / 2) + 1,
                   int(note->box.bottom() / 2) + 10),
            note->box.bottom())};
  for (const double gap : gaps) {
    EXPECT_GE(gap, 5);
    EXPECT_LE(gap, 17);
  }
  // No red anywhere else on the page: the digits in the boxes and 様 are black too.
  QImage rest = page;
  const QRectF noteBox = note->box.adjusted(-20, -20, 20, 20);
  for (int y = int(noteBox.top() / 2); y <= int(noteBox.bottom() / 2) + 1; ++y)
    for (int x = int(noteBox.left() / 2); x <= int(noteBox.right() / 2) + 1; ++x)
      if (rest.rect().contains(x, y))
        rest.setPixel(x, y, qRgb(255, 255, 255));
  const Ink elsewhere = inkIn(rest, QRectF(0, 0, 2400, 3320));
  EXPECT_EQ(elsewhere.red, 0);
  EXPECT_GT(elsewhere.black, 500);
}

// A colour given to an item of the stored layout prints in that colour, a line across in blue
// and a column in red; an item left at the default prints black.
TEST_F(PrintItemColour, EachItemPrintsInItsOwnColour) {
  CardFlds = {};
  const QString gothic = QStringLiteral("ＭＳ ゴシック");
  CardFlds[1] = {gothic, 20, false, false, false, false, 0, 10, 10, 200, true};
  CardFlds[1].Options.Color = 0x0000FF;
  CardFlds[2] = {
      QStringLiteral("@") + gothic, 20, true, false, false, false, 0, 10, 250, 150, true};
  CardFlds[2].Options.Color = 0xFF0000;
  CardFlds[3] = {gothic, 20, false, false, false, false, 0, 100, 10, 200, true};
  PaperLeft = PaperTop = 0;
  ASSERT_TRUE(SaveLabelSettings());
  CsvName = root.filePath(QStringLiteral("records.csv"));
  ASSERT_TRUE(writeBytes(CsvName, QStringLiteral("青い字,赤い字,黒い字\r\n").toUtf8()));
  CsvFld.fill(-1);
  CsvFld[1] = 1;
  CsvFld[2] = 2;
  CsvFld[3] = 3;
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());
  QString err;
  ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                     nullptr, &err),
            0)
      << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  const QImage page = rasterColour(pdf(), root.filePath(QStringLiteral("page")), Dpi);
  ASSERT_FALSE(page.isNull());
  // A stroke's pixel by its hue: grey, red or blue well above the other channels.
  const auto grey = [](QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) < 40;
  };
  const auto red = [](QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)) > 100; };
  const auto blue = [](QRgb p) { return qBlue(p) - std::max(qRed(p), qGreen(p)) > 100; };
  const struct {
    const char *word;
    std::function<bool(QRgb)> colour;
  } cases[] = {{"青い字", blue}, {"赤い字", red}, {"黒い字", grey}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.word);
    const PdfWord *w = text.find(QString::fromUtf8(c.word));
    ASSERT_NE(w, nullptr);
    // The darkest pixels of the word: the core of its strokes, where no edge blends with white.
    int cores = 0, right = 0;
    const QRectF b = w->box;
    for (int y = int(b.top() / 2); y <= int(b.bottom() / 2); ++y)
      for (int x = int(b.left() / 2); x <= int(b.right() / 2); ++x) {
        const QRgb p = page.pixel(x, y);
        if (qGray(p) > 120)
          continue;
        ++cores;
        if (c.colour(p))
          ++right;
      }
    EXPECT_GT(cores, 30);
    EXPECT_GE(right, cores * 95 / 100) << right << " of " << cores;
  }
}
