// Postcards end to end: the はがき sheet chosen by the print command, the job printed to the
// built-in PDF printer on pages of the card's size, the postal code's digits measured with
// pdftotext -bbox in the centres of the boxes printed on the card, and the outline page of a
// card measured on its raster.
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelGeometry.h"
#include "label/PostcardLayout.h"
#include "label/PrintCommand.h"
#include "label/SheetPaper.h"
#include "pdftext.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "printrun.h"
#include "readyrecord.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "support/messagescript.h"
#include "support/pageraster.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Japan Post's standard boxes of a postcard, as its manual gives them: the centres of the seven
// boxes, tenth-millimetres from the card's left edge, 16.0 mm down; each box 5.7 x 8.0 mm from
// 12.0 mm down.
constexpr double BoxCentres[] = {471.5, 541.5, 611.5, 687.5, 755.5, 823.5, 891.5};
constexpr double BoxCentreY = 160;
constexpr int BoxWidth = 57, BoxHeight = 80, BoxTop = 120;

class PrintPostcard : public PdfJobTest {
protected:
  // The はがき sheet as the designer stores it once chosen. Item 1 the postal code in the card's
  // boxes, 12 points of ＭＳ ゴシック, its own box left where it was; item 2 a line of text at
  // card pixels (20, 200): 53 across and 529 down.
  void writeJob(const QStringList &codes, double offsetX, double offsetY) {
    choosePostcardSheet();
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    CardFlds[1] = {gothic, 12, false, false, false, false, 0, 10, 20, 100, true};
    CardFlds[1].RoleSet = true;
    CardFlds[1].Role = ItemRole::PostalCode;
    CardFlds[1].RoleColumn = 1;
    CardFlds[1].Options.PostBoxes = true;
    CardFlds[2] = {gothic, 10, false, false, false, false, 0, 200, 20, 300, true};
    PaperLeft = offsetX;
    PaperTop = offsetY;
    ASSERT_TRUE(SaveLabelSettings());
    QByteArray csv;
    for (int r = 0; r < codes.size(); ++r)
      csv += (codes[r] + QStringLiteral(",宛先") + QChar(0xFF10 + r) + QStringLiteral("\r\n"))
                 .toUtf8();
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }

  // The page at 254 dots per inch: one pixel a tenth-millimetre.
  QImage raster() { return rasterTenthMm(pdf(), root.filePath(QStringLiteral("page"))); }
};

double inkedAt(const QImage &page, bool alongRow, int fixed, int at, int reach) {
  return inkedRunAt(page, alongRow, fixed, at, reach, 160);
}

} // namespace

// One card a page, 100 x 148 mm; each digit of the postal code centred in its standard box within
// 0.2 mm, the offsets moving the print as they move labels; the other item where its box is.
TEST_F(PrintPostcard, PostalDigitsLandInTheCardsBoxes) {
  struct Job {
    const char *what;
    double offsetX, offsetY; // millimetres
  } jobs[] = {{"no offset", 0, 0}, {"offsets 1.5 and -2.0 mm", 1.5, -2.0}};
  const QStringList codes = {QStringLiteral("123-4567"), QStringLiteral("〒９８７６５４３")};
  const QStringList digits = {QStringLiteral("1234567"), QStringLiteral("9876543")};
  for (const Job &job : jobs) {
    SCOPED_TRACE(job.what);
    writeJob(codes, job.offsetX, job.offsetY);
    QString out, err;
    ASSERT_EQ(
        runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                 &out, &err),
        0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("paper はがき (100 x 148 mm)"))) << out.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 2);
    const int offX = int(std::lround(job.offsetX * 10)), offY = int(std::lround(job.offsetY * 10));
    for (int page = 1; page <= 2; ++page) {
      SCOPED_TRACE(page);
      // In whole points, as PDF pages are: 284 x 419.
      EXPECT_NEAR(text.pages[page - 1].width(), 1000, 2);
      EXPECT_NEAR(text.pages[page - 1].height(), 1480, 2);
      for (int k = 0; k < 7; ++k) {
        const QString d = digits[page - 1].mid(k, 1);
        const double cx = BoxCentres[k] + offX, cy = BoxCentreY + offY;
        const PdfWord *w = nullptr;
        for (const PdfWord &word : text.words)
          if (word.page == page && word.text == d && std::abs(word.box.center().x() - cx) < 35)
            w = &word;
        ASSERT_NE(w, nullptr) << "digit " << k;
        EXPECT_NEAR(w->box.center().x(), cx, 2) << "digit " << k;
        EXPECT_NEAR(w->box.center().y(), cy, 2) << "digit " << k;
      }
      const QString name = QStringLiteral("宛先") + QChar(0xFF10 + page - 1);
      const PdfWord *w = text.find(name);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->page, page);
      EXPECT_NEAR(w->box.left(), 53 + offX, 2);
      EXPECT_NEAR(w->box.top(), 529 + offY, 2);
    }
  }
}

// A printer left in landscape (its stored choice, on A4 or already on postcards) is set upright
// for a postcard: the page is the card standing, 100 x 148 mm, its items where their boxes are.
TEST_F(PrintPostcard, APrinterLeftInLandscapePrintsTheCardUpright) {
  const struct {
    const char *what;
    int paper;
  } stored[] = {{"A4, landscape", 9},
                {"はがき, landscape", labelsheets::paperNumber(labelsheets::Paper::Postcard)}};
  for (const auto &c : stored) {
    SCOPED_TRACE(c.what);
    writeJob({QStringLiteral("123-4567")}, 0, 0);
    {
      TplSetPrinter left;
      left.setPrinterName(QString::fromLatin1(PdfSpooler::Name));
      ASSERT_TRUE(left.SetPaperNumber(quint16(c.paper)));
      ASSERT_TRUE(left.SetOrientation(poLandscape));
      ASSERT_EQ(left.Orientation(), poLandscape);
      ASSERT_TRUE(left.SaveToFile(DataFolder + QStringLiteral("Zetrax.plv")));
    }
    QString out, err;
    ASSERT_EQ(
        runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                 &out, &err),
        0)
        << err.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), 1000, 2);
    EXPECT_NEAR(text.pages[0].height(), 1480, 2);
    const PdfWord *w = text.find(QStringLiteral("宛先０"));
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->box.left(), 53, 2);
    EXPECT_NEAR(w->box.top(), 529, 2);
    EXPECT_GT(w->box.width(), w->box.height()); // a line across the card, not turned
  }
}

// The outline page of a card: the card's edges and its postal-code boxes, moved by the offsets,
// on a page of the card's size, so that it shows how a printer feeds cards.
TEST_F(PrintPostcard, TheOutlinePageShowsTheCardsEdgesAndBoxes) {
  // Stored on an A4 sheet: the command's --sheet gives the card its paper.
  writeJob({}, 1.5, 2.0);
  LabelCol = 2;
  LabelRow = 6;
  LabelSheet.clear();
  LabelPaper.clear();
  ASSERT_TRUE(SaveLabelSettings());
  QString out, err;
  ASSERT_EQ(
      runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                QStringLiteral("--outline"), QStringLiteral("--sheet"), QStringLiteral("はがき")},
               &out, &err),
      0)
      << err.toStdString();
  const QImage page = raster();
  ASSERT_NEAR(page.width(), 1000, 2);
  ASSERT_NEAR(page.height(), 1480, 2);
  const int offX = 15, offY = 20;
  // The card's left and top edges, halfway along.
  EXPECT_NEAR(inkedAt(page, true, 740 + offY, offX, 8), offX, 2);
  EXPECT_NEAR(inkedAt(page, false, 500 + offX, offY, 8), offY, 2);
  // Every box's left and right edges across its middle, its top edge across its middle.
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const int left = int(BoxCentres[k] - BoxWidth / 2.0) + offX, top = BoxTop + offY;
    EXPECT_NEAR(inkedAt(page, true, top + 30, left, 4), left, 2);
    EXPECT_NEAR(inkedAt(page, true, top + 30, left + BoxWidth, 4), left + BoxWidth, 2);
    EXPECT_NEAR(inkedAt(page, false, left + 28, top, 4), top, 2);
    EXPECT_NEAR(inkedAt(page, false, left + 28, top + BoxHeight, 4), top + BoxHeight, 2);
    EXPECT_EQ(inkedAt(page, true, top + 30, left + 28, 20), -1000); // nothing inside
  }
}

// The ready address layout, chosen in the designer with the columns mapped, prints every item
// on the card: the postal code in its boxes, and the address, company, department and name as
// columns inside their items' columns that read top to bottom.
TEST_F(PrintPostcard, TheReadyLayoutPrintsEveryMappedItemOnTheCard) {
  writeJob({}, 0, 0);
  LabelCol = 2;
  LabelRow = 6;
  LabelTopSp = LabelBotSp = 100;
  LabelSheet.clear();
  LabelPaper.clear();
  ASSERT_TRUE(SaveLabelSettings());
  const QStringList record = {QStringLiteral("100-0005"),    QStringLiteral("東京都千代田区"),
                              QStringLiteral("丸の内1-2-3"), QStringLiteral("見本商事"),
                              QStringLiteral("総務部"),      QStringLiteral("山田太郎")};
  ASSERT_TRUE(writeBytes(CsvName, (record.join(u',') + QStringLiteral("\r\n")).toUtf8()));
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  ASSERT_TRUE(SaveCsvSettings());

  TPrinter::setPdfPathAsker([this](const QString &) { return pdf(); });
  MessageScript boxes({msgbox::Result::Yes});
  TFrmCsvLabelSet designer;
  designer.setAttribute(Qt::WA_DontShowOnScreen);
  designer.show();
  ASSERT_FALSE(designer.openingFailed());
  // As 「はがき」 chosen in the sheet list.
  designer.cmbSheetNo->lineEdit()->setText(QStringLiteral("はがき"));
  designer.cmbSheetNoTyped();
  ASSERT_EQ(designer.FSheetKey, QStringLiteral("Japan Post/はがき"));
  ASSERT_TRUE(designer.PrepareLabelJob());
  designer.plPrev1->Print();
  EXPECT_TRUE(designer.plPrev1->LastPrintSucceeded());
  TPrinter::setPdfPathAsker({});
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("「はがき宛名（縦書き）」の配置にしますか？\r\n"
                                       "今の項目の配置は置き換えられます。")});

  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 1);
  EXPECT_NEAR(text.pages[0].width(), 1000, 2);
  EXPECT_NEAR(text.pages[0].height(), 1480, 2);
  for (int k = 0; k < 7; ++k) {
    const QString d = QStringLiteral("1000005").mid(k, 1);
    const double cx = BoxCentres[k];
    const PdfWord *found = nullptr;
    for (const PdfWord &w : text.words)
      if (w.text == d && std::abs(w.box.center().x() - cx) < 35 && w.box.top() < 300)
        found = &w;
    ASSERT_NE(found, nullptr) << "digit " << k;
    EXPECT_NEAR(found->box.center().x(), cx, 2) << "digit " << k;
    EXPECT_NEAR(found->box.center().y(), BoxCentreY, 2) << "digit " << k;
  }
  // Each vertical item's text, read top to bottom inside the item's column as one word (the
  // honorific, set at the column's end, as a word of its own below the name): the address,
  // company, department, the name with 様, and the sender's fixed texts. A column's text lies in
  // its characters' cells, which may reach half a millimetre past the box. The address writes
  // its numbers in kanji numerals.
  const QList<QStringList> columns = {{record[1]},
                                      {QStringLiteral("丸の内一―二―三")},
                                      {record[3]},
                                      {record[4]},
                                      {record[5], QStringLiteral("様")},
                                      {QStringLiteral("差出人の住所")},
                                      {QStringLiteral("差出人の名前")}};
  for (int n = 2; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const TPaintBoxEL *box = designer.pbeFld[n];
    ASSERT_TRUE(box->Tate());
    const double left = labelgeo::cardToTenthMm(box->x()) - 5,
                 right = labelgeo::cardToTenthMm(box->x() + box->width()) + 5;
    double above = labelgeo::cardToTenthMm(box->y()) - 5;
    for (const QString &expected : columns[n - 2]) {
      const PdfWord *found = nullptr;
      for (const PdfWord &w : text.words)
        if (w.text == expected && w.box.left() >= left && w.box.right() <= right &&
            w.box.top() >= above)
          found = &w;
      ASSERT_NE(found, nullptr) << expected.toStdString();
      if (expected.size() > 1)
        EXPECT_GT(found->box.height(), found->box.width()); // a column, not a line
      EXPECT_LE(found->box.bottom(), 1480);
      above = found->box.bottom() - 1;
    }
  }
  // The sender's postal code, a line of text at the bottom left.
  const PdfWord *code = text.find(QStringLiteral("〒000-0000"));
  ASSERT_NE(code, nullptr);
  EXPECT_LT(code->box.right(), 500);
  EXPECT_GT(code->box.top(), 1300);
  EXPECT_LT(code->box.bottom(), 1480);
}

// The check before printing of a postcard job names Japan Post's placement rules: a customer
// barcode in the stamp's place at the top left is said with the record's line; lower down on the
// card, clear of every other item, nothing is said.
TEST_F(PrintPostcard, TheCheckNamesABarcodeOnTheStampsPlace) {
  const QStringList record = {QStringLiteral("100-0013"), QStringLiteral("東京都千代田区霞が関"),
                              QStringLiteral("1-3-2"),    QString(),
                              QString(),                  QStringLiteral("山田")};
  struct Case {
    int top; // tenth-millimetres
    bool said;
  } cases[] = {{240, true}, {700, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.top);
    choosePostcardSheet();
    CardFlds = {};
    for (const postcardlayout::Item &item : postcardlayout::addressSide()) {
      CardFlds[item.number] = item.field;
      CardFlds[item.number].RoleColumn = item.number <= 6 ? item.number : 0;
    }
    TCardFld &bars = CardFlds[10];
    bars.FontName = QStringLiteral("ＭＳ ゴシック");
    bars.FontSize = 10;
    bars.Left = labelgeo::tenthMmToCard(120);
    bars.Top = labelgeo::tenthMmToCard(c.top);
    bars.Width = labelgeo::tenthMmToCard(700);
    bars.Visible = true;
    bars.RoleSet = true;
    bars.Role = ItemRole::Barcode;
    bars.Options.BarcodePoints = 8; // 63.8 mm: 10 mm from both edges of the card
    ASSERT_TRUE(SaveLabelSettings());
    ASSERT_NO_FATAL_FAILURE(writeReadyRecord(root.filePath(QStringLiteral("records.csv")), record));
    QString out, err;
    const int status = runPrint(
        {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")}, &out, &err);
    if (c.said) {
      EXPECT_EQ(status, 3) << out.toStdString() << err.toStdString();
      EXPECT_EQ(out, QStringLiteral("1\t項目10\tバーコードが切手の位置にかかります\t100-0013　"
                                    "東京都千代田区霞が関 1-3-2\n"));
    } else {
      EXPECT_EQ(status, 0) << out.toStdString() << err.toStdString();
      EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
  }
}
