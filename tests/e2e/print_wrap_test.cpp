// 折り返し end to end: the ready postcard layout's sender address, too long for its column at its
// size, printed by the print command to the built-in PDF printer as two columns (the second left
// of the first, both from the item's top), broken after the town and its number, before the
// building; without the option the same text prints in one column, as it always did.
#include "label/LabelGeometry.h"
#include "label/PostcardLayout.h"
#include "label/PrintCommand.h"
#include "pdftext.h"
#include "settings/PostComonU.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PrintWrap : public PdfJobTest {
protected:
  void SetUp() override {
    PdfJobTest::SetUp();
    choosePostcardSheet();
    PaperLeft = PaperTop = 0;
  }

  // The ready layout, each item's role chosen for the column it reads.
  static void readyLayout() {
    CardFlds = {};
    for (const postcardlayout::Item &item : postcardlayout::addressSide()) {
      CardFlds[item.number] = item.field;
      CardFlds[item.number].RoleColumn = item.number <= 6 ? item.number : 0;
    }
  }

  PdfText print(const QString &record = QStringLiteral("100-0005,東京都千代田区,丸の内ビル,,,山田　太郎")) {
    EXPECT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    EXPECT_TRUE(writeBytes(CsvName, (record + QStringLiteral("\r\n")).toUtf8()));
    CsvFld.fill(-1);
    for (int n = 1; n <= 6; ++n)
      CsvFld[n] = n;
    CsvHead = false;
    EXPECT_TRUE(SaveCsvSettings());
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status =
        runPrintCommand({QStringLiteral("zettora-print"), QStringLiteral("--data-folder"),
                         DataFolder, QStringLiteral("--pdf"), pdf()},
                        o, e);
    e.flush();
    EXPECT_EQ(status, 0) << err.toStdString();
    return readPdfText(pdf());
  }
};

} // namespace

TEST_F(PrintWrap, TheSendersAddressBreaksIntoTwoColumns) {
  const QString first = QStringLiteral("東京都千代田区霞が関一―三―二");
  const QString second = QStringLiteral("郵便ビル12Ｆ");
  for (const bool wrap : {true, false}) {
    SCOPED_TRACE(wrap ? "折り返し" : "without");
    readyLayout();
    TCardFld &sender = CardFlds[7];
    ASSERT_TRUE(sender.Tate);
    ASSERT_TRUE(sender.Options.Wrap); // on in the ready layout
    sender.Options.Wrap = wrap;
    sender.Options.FixedText = QStringLiteral("東京都千代田区霞が関1-3-2 郵便ビル12F");
    const PdfText text = print();
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    const int left = labelgeo::cardToTenthMm(sender.Left),
              top = labelgeo::cardToTenthMm(sender.Top);
    const double length = labelgeo::cardToTenthMm(sender.Width);
    const double cell = 9 / 72.0 * 254; // a 9-point column
    QStringList words;
    for (const PdfWord &w : text.words)
      words << w.text;
    const PdfWord *one = nullptr, *two = nullptr;
    for (const PdfWord &w : text.words) {
      if (w.text.startsWith(first) && w.box.height() > w.box.width())
        one = &w;
      if (w.text == second && w.box.height() > w.box.width())
        two = &w;
    }
    ASSERT_NE(one, nullptr) << words.join(u' ').toStdString();
    EXPECT_NEAR(one->box.top(), top, 3);
    if (wrap) {
      // The first column on the box's right, the second left of it, both from the top, both
      // within the column's length.
      EXPECT_EQ(one->text, first);
      ASSERT_NE(two, nullptr) << words.join(u' ').toStdString();
      // A column's step is its font's cell, a little more than the em.
      const double step = one->box.center().x() - two->box.center().x();
      EXPECT_GT(step, 0.95 * cell);
      EXPECT_LT(step, 1.3 * cell);
      EXPECT_NEAR(two->box.center().x(), left + 0.5 * cell, 4);
      EXPECT_NEAR(two->box.top(), top, 3);
      EXPECT_LE(one->box.bottom(), top + length + 5);
      EXPECT_LE(two->box.bottom(), top + length + 5);
    } else {
      // One column at the item's place, the building in no column of its own.
      EXPECT_NEAR(one->box.center().x(), left + 0.5 * cell, 4);
      EXPECT_EQ(two, nullptr);
    }
  }
}

// The ready layout writes an address's Latin letters upright, as full-width letters, and a floor's
// number before its letter in one cell: 12F as 12Ｆ, B604 as Ｂ六〇四 (the numbers in 漢数字).
TEST_F(PrintWrap, TheReadyLayoutSetsLettersUpright) {
  readyLayout();
  const PdfText text =
      print(QStringLiteral("100-0005,東京都千代田区丸の内1-1,郵便ビル12F B604号,,,山田　太郎"));
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  QStringList columns;
  for (const PdfWord &w : text.words)
    if (w.box.height() > w.box.width())
      columns << w.text;
  const std::string all = columns.join(u' ').toStdString();
  EXPECT_TRUE(columns.contains(QStringLiteral("東京都千代田区丸の内一―一"))) << all;
  EXPECT_TRUE(columns.contains(QStringLiteral("郵便ビル12Ｆ"))) << all;
  EXPECT_TRUE(columns.contains(QStringLiteral("Ｂ六〇四号"))) << all;
}
