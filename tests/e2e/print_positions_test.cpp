// Where the label job's texts land on the printed page, end to end: settings and a CSV on disk,
// the designer opened as the print command opens it, the job printed to the built-in PDF printer
// (straight onto its pages) and the words read back with pdftotext -bbox. One table of jobs:
// start labels, offsets and inverse printing; on every label items aligned left, centred and
// right, a fitted item and a vertical column, each within 0.2 mm of its computed place.
#include "designer/FrmCsvLabelSetU.h"
#include "pdftext.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "preview/plPrev.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// Full-width digits: every character of the texts is one em wide in the layout's face.
QString digit(int n) {
  return QString(QChar(0xFF10 + n));
}

struct Job {
  const char *what;
  int startRow, startCol;
  double offsetX, offsetY; // millimetres
  bool inverse;
};

// Where a text's box lands: its left and top edges in tenth-millimetres on the page.
struct Landing {
  QString text;
  double left, top, width;
};

class PrintPositions : public ::testing::Test {
protected:
  QTemporaryDir root;

  // A 2 x 6 sheet of the default geometry: labels 970 x 462 from (80, 100), no gaps. Items at
  // card pixels, 10 points of ＭＳ ゴシック (an em of 35, every full-width character 35 wide):
  //   1 left at (20, 10), 2 centred at (20, 40), 3 right at (20, 70), all 200 wide: box from
  //     53 across, 530 wide, at 26, 106 and 185 down;
  //   4 fitted from 40 points at (20, 100), 200 wide: 15 characters fit 530 at 10 points
  //     (525), not at 11 (an em of 39: 585);
  //   5 vertical, @ＭＳ ゴシック, at (300, 10): a column from 794 across, 26 down.
  void writeJob(const Job &job, int records) {
    DataFolder = root.filePath(QStringLiteral("data/"));
    QFile::remove(SettingsFilePath());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    CardFlds[1] = {gothic, 10, false, false, false, false, 0, 10, 20, 200, true};
    CardFlds[2] = {gothic, 10, false, false, false, false, 1, 40, 20, 200, true};
    CardFlds[3] = {gothic, 10, false, false, false, false, 2, 70, 20, 200, true};
    CardFlds[4] = {gothic, 40, false, false, false, true, 0, 100, 20, 200, true};
    CardFlds[5] = {
        QStringLiteral("@") + gothic, 10, true, false, false, false, 0, 10, 300, 150, true};
    PaperLeft = job.offsetX;
    PaperTop = job.offsetY;
    ASSERT_TRUE(SaveLabelSettings());
    QByteArray csv;
    for (int r = 0; r < records; ++r)
      csv += (texts(r).join(u',') + QStringLiteral("\r\n")).toUtf8();
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv));
    CsvFld.fill(-1);
    for (int i = 1; i <= 5; ++i)
      CsvFld[i] = i;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }
  static QStringList texts(int r) {
    return {QStringLiteral("左寄") + digit(r), QStringLiteral("中央") + digit(r),
            QStringLiteral("右寄") + digit(r),
            QStringLiteral("東京都千代田区丸の内一丁目") + digit(r) + digit(r),
            QStringLiteral("縦") + digit(r)};
  }

  // Prints the job as the print command does, with the start label and inverse printing set.
  PdfText print(const Job &job) {
    Printer()->setSpooler(std::make_shared<PdfSpooler>(
        std::make_shared<FormStore>(root.filePath(QStringLiteral("forms.json")))));
    const QString pdf = root.filePath(QStringLiteral("labels.pdf"));
    TPrinter::setPdfPathAsker([pdf](const QString &) { return pdf; });
    MessageScript boxes;
    TFrmCsvLabelSet designer;
    designer.setAttribute(Qt::WA_DontShowOnScreen);
    designer.show();
    EXPECT_FALSE(designer.openingFailed());
    designer.udSRow->setPosition(job.startRow);
    designer.udSCol->setPosition(job.startCol);
    designer.plPrev1->setInversePrint(job.inverse);
    EXPECT_TRUE(designer.PrepareLabelJob());
    designer.plPrev1->Print();
    EXPECT_TRUE(designer.plPrev1->LastPrintSucceeded());
    TPrinter::setPdfPathAsker({});
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
    return readPdfText(pdf);
  }
};

} // namespace

TEST_F(PrintPositions, EveryItemLandsWhereTheSheetPutsIt) {
  const Job jobs[] = {
      {"first label, no offset", 1, 1, 0.0, 0.0, false},
      {"start at row 2, column 2, offsets -1.5 and 2.0 mm", 2, 2, -1.5, 2.0, false},
      {"start at row 6, column 1, offsets 0.3 and -0.7 mm", 6, 1, 0.3, -0.7, false},
      {"inverse, start at row 3, column 2, offsets 1.0 and 0.5 mm", 3, 2, 1.0, 0.5, true},
  };
  constexpr int records = 3;
  for (const Job &job : jobs) {
    SCOPED_TRACE(job.what);
    writeJob(job, records);
    const PdfText pdf = print(job);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    const double pageW = pdf.pages[0].width(), pageH = pdf.pages[0].height();
    EXPECT_NEAR(pageW, 2100, 2);
    const int offX = int(std::lround(job.offsetX * 10)), offY = int(std::lround(job.offsetY * 10));
    for (int r = 0; r < records; ++r) {
      // The label of record r: positions counted on from the start label, across the pages.
      const int slot = (job.startRow - 1) * 2 + (job.startCol - 1) + r;
      const int page = slot / 12 + 1, row = slot % 12 / 2, col = slot % 2;
      const int x0 = 80 + col * 970 + offX, y0 = 100 + row * 462 + offY;
      const QStringList t = texts(r);
      const Landing horizontal[] = {
          {t[0], x0 + 53.0, y0 + 26.0, 105},
          {t[1], x0 + 53.0 + (530 - 105) / 2, y0 + 106.0, 105},
          {t[2], x0 + 53.0 + 530 - 105, y0 + 185.0, 105},
          {t[3], x0 + 53.0, y0 + 265.0, 15 * 35},
      };
      for (const Landing &l : horizontal) {
        SCOPED_TRACE(l.text.toStdString());
        const PdfWord *w = pdf.find(l.text);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->page, page);
        EXPECT_NEAR(w->box.width(), l.width, 2);
        if (!job.inverse) {
          EXPECT_NEAR(w->box.left(), l.left, 2);
          EXPECT_NEAR(w->box.top(), l.top, 2);
        } else {
          // Turned by 180 degrees: the box's far corner lands opposite its near one.
          EXPECT_NEAR(w->box.right(), pageW - l.left, 2);
          EXPECT_NEAR(w->box.bottom(), pageH - l.top, 2);
        }
      }
      if (job.inverse)
        continue;
      // The column: one word of its upright characters in reading order, two cells of 35 from
      // its top down, and across within the column's cell height (37.6) from its left edge.
      const PdfWord *w = nullptr;
      for (const PdfWord &word : pdf.words)
        if (word.text == t[4] && word.page == page && std::abs(word.box.left() - (x0 + 794)) < 40)
          w = &word;
      ASSERT_NE(w, nullptr) << t[4].toStdString();
      EXPECT_NEAR(w->box.top(), y0 + 26, 2);
      EXPECT_NEAR(w->box.height(), 2 * 35, 2);
      EXPECT_GE(w->box.left(), x0 + 794 - 2);
      EXPECT_LE(w->box.right(), x0 + 794 + 38 + 2);
    }
  }
}
