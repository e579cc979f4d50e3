// 往復はがき end to end: the ready layout 「往復はがき（宛名面）」 printed from a CSV record on the
// unfolded card on its side, 200 x 148 mm: on the 往信 half (right) the record's code in that
// half's boxes, the address and the name with 様; on the 返信 half (left) the sender's code in its
// own boxes, the sender and 「行」. Measured with pdftotext -bbox; the outline page shows both
// halves' boxes.
#include "label/PrintCommand.h"
#include "label/ReplyCardLayout.h"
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

#include <cmath>

namespace {

// The centres of Japan Post's standard boxes of a card 100 mm wide, tenth-millimetres from the
// card's left edge, 16.0 mm down.
constexpr double BoxCentres[] = {471.5, 541.5, 611.5, 687.5, 755.5, 823.5, 891.5};

class PrintReplyCard : public PdfJobTest {
protected:
  void writeJob() {
    LabelCol = LabelRow = 1;
    LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
    LabelSheet = QStringLiteral("Japan Post/往復はがき（宛名面）");
    LabelPaper = QStringLiteral("double_postcard_address");
    PaperLeft = PaperTop = 0;
    CardFlds = {};
    for (const postcardlayout::Item &item : replycardlayout::addressHalves().items) {
      CardFlds[item.number] = item.field;
      CardFlds[item.number].RoleColumn = item.number <= 6 ? item.number : 0;
    }
    // The sender as the user types it over the placeholders.
    CardFlds[7].Options.FixedText = QStringLiteral("987-6543");
    CardFlds[9].Options.FixedText = QStringLiteral("鈴木花子");
    ASSERT_TRUE(SaveLabelSettings());
    const QStringList record = {QStringLiteral("100-0005"), QStringLiteral("東京都千代田区"),
                                QStringLiteral("丸の内"),   QStringLiteral("見本商事"),
                                QStringLiteral("総務部"),   QStringLiteral("山田太郎")};
    ASSERT_NO_FATAL_FAILURE(writeReadyRecord(root.filePath(QStringLiteral("records.csv")), record));
  }
};

} // namespace

TEST_F(PrintReplyCard, BothAddressHalvesPrintWithTheirCodes) {
  writeJob();
  QString err;
  ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                     nullptr, &err),
            0)
      << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 1);
  EXPECT_NEAR(text.pages[0].width(), 2000, 2);
  EXPECT_NEAR(text.pages[0].height(), 1480, 2);
  const struct {
    const char *half;
    const char *digits;
    double cardLeft;
  } halves[] = {{"往信", "1000005", 1000}, {"返信", "9876543", 0}};
  for (const auto &h : halves) {
    SCOPED_TRACE(h.half);
    for (int k = 0; k < 7; ++k) {
      const double cx = h.cardLeft + BoxCentres[k];
      const PdfWord *found = nullptr;
      for (const PdfWord &w : text.words)
        if (w.text == QString::fromLatin1(h.digits).mid(k, 1) &&
            std::abs(w.box.center().x() - cx) < 35 && w.box.top() < 300)
          found = &w;
      ASSERT_NE(found, nullptr) << "digit " << k;
      EXPECT_NEAR(found->box.center().x(), cx, 2) << "digit " << k;
      EXPECT_NEAR(found->box.center().y(), 160, 2) << "digit " << k;
    }
  }
  // The record on the right half, the name with 様 down its middle; the sender on the left,
  // its name with 「行」 below it down the left half's middle.
  const struct {
    const char *word;
    double left, right; // the half it must lie in
  } words[] = {{"東京都千代田区", 1000, 2000},
               {"見本商事", 1000, 2000},
               {"山田太郎", 1000, 2000},
               {"様", 1000, 2000},
               {"差出人の住所", 0, 1000},
               {"鈴木花子", 0, 1000},
               {"行", 0, 1000}};
  for (const auto &w : words) {
    SCOPED_TRACE(w.word);
    const PdfWord *found = text.find(QString::fromUtf8(w.word));
    ASSERT_NE(found, nullptr);
    EXPECT_GE(found->box.left(), w.left + 20);
    EXPECT_LE(found->box.right(), w.right - 20);
    EXPECT_GT(found->box.top(), 200); // below the boxes
    EXPECT_LE(found->box.bottom(), 1480 - 20);
  }
  const PdfWord *name = text.find(QStringLiteral("山田太郎"));
  const PdfWord *sender = text.find(QStringLiteral("鈴木花子"));
  const PdfWord *gyo = text.find(QStringLiteral("行"));
  EXPECT_NEAR(name->box.center().x(), 1500, 30);
  EXPECT_NEAR(sender->box.center().x(), 500, 30);
  EXPECT_GT(gyo->box.top(), sender->box.bottom() - 1);
  EXPECT_NEAR(gyo->box.center().x(), sender->box.center().x(), 5);
}

// The outline page: both halves' boxes at their standard places on a page of the card's
// size.
TEST_F(PrintReplyCard, TheOutlinePageShowsBothHalvesBoxes) {
  writeJob();
  QString err;
  ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                      QStringLiteral("--outline")},
                     nullptr, &err),
            0)
      << err.toStdString();
  const QImage page = rasterTenthMm(pdf(), root.filePath(QStringLiteral("page")));
  ASSERT_NEAR(page.width(), 2000, 2);
  ASSERT_NEAR(page.height(), 1480, 2);
  // Each box's left and right edges across its middle, its top edge, and nothing inside it.
  for (const int cardLeft : {0, 1000})
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(cardLeft + k);
      const int left = int(cardLeft + BoxCentres[k] - 57 / 2.0), top = 120;
      EXPECT_NEAR(inkedRunAt(page, true, top + 30, left, 4, 160), left, 2);
      EXPECT_NEAR(inkedRunAt(page, true, top + 30, left + 57, 4, 160), left + 57, 2);
      EXPECT_NEAR(inkedRunAt(page, false, left + 28, top, 4, 160), top, 2);
      EXPECT_EQ(inkedRunAt(page, true, top + 30, left + 28, 20, 160), -1000);
    }
}
