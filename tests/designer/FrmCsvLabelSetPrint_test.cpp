// The label print job: pages, which record lands on which label, guide frames, offsets, the
// conversion of the boxes to tenth-millimetres and the shrinking of fitted items.
#include "designerfixture.h"

#include "designer/FrmCheckListU.h"

#include "controls/NumberEdit.h"
#include "preview/plPrev.h"
#include "support/messagescript.h"
#include "support/modalscript.h"
#include "support/spy.h"

#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QScreen>

#include "previewform/PLPREVFRM.h"
#include "previewform/plPrintDialog.h"

#include <QFileInfo>

namespace {

class PrintTest : public DesignerTest {
protected:
  std::unique_ptr<TFrmCsvLabelSet> w;
  MessageScript boxes;

  // `records` records "R0", "R1", ... in column 1; item 1 visible, horizontal, at the card's
  // top-left corner.
  void openWith(int records) {
    QString csv;
    for (int i = 0; i < records; ++i)
      csv += QStringLiteral("R%1,x\r\n").arg(i);
    writeCsv(csv);
    CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 0, 0, 100, true};
    ASSERT_TRUE(SaveLabelSettings());
    w = open();
  }
  void startAt(int row, int col) {
    for (int i = 1; i < row; ++i)
      w->udSRow->click(TUpDown::Button::Up);
    for (int i = 1; i < col; ++i)
      w->udSCol->click(TUpDown::Button::Up);
    ASSERT_EQ(w->udSRow->Position(), row);
    ASSERT_EQ(w->udSCol->Position(), col);
  }
  SpyLog page(int n) {
    Picture *pic = w->plPrev1->GetMetaImage(n);
    EXPECT_NE(pic, nullptr);
    return pic ? spyPicture(*pic, w->plPrev1->ViewWidth(), w->plPrev1->ViewHeight()) : SpyLog{};
  }
  // Which label (row, col) of the 2 x 6 sheet holds the point.
  static QPoint cellOf(QPointF p) {
    const int col = p.x() < 80 + 970 ? 1 : 2;
    const int row = int((p.y() - 100) / 462) + 1;
    return {row, col};
  }
  // The records of a page with the label each stands on.
  QMap<QString, QPoint> placement(int n) {
    QMap<QString, QPoint> result;
    for (const SpyText &t : page(n).texts)
      result.insert(t.text, cellOf(t.baseline));
    return result;
  }
};

} // namespace

TEST_F(PrintTest, PagesAndPlacement) {
  struct Case {
    int records, startRow, startCol, pages;
    int lastPage;           // records on the last page
    QPoint firstOnPageOne;  // the label of R0
  } cases[] = {
      {12, 1, 1, 1, 12, {1, 1}},
      {13, 1, 1, 2, 1, {1, 1}},
      {20, 2, 2, 2, 11, {2, 2}},
      {1, 6, 2, 1, 1, {6, 2}},
      {2, 6, 2, 2, 1, {6, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 records from %2,%3").arg(c.records).arg(c.startRow).arg(c.startCol).toStdString());
    openWith(c.records);
    startAt(c.startRow, c.startCol);
    ASSERT_TRUE(w->PrepareLabelJob());
    EXPECT_EQ(w->plPrev1->PageCount(), c.pages);
    EXPECT_EQ(w->plPrev1->Title(), QStringLiteral("Zettora"));
    const auto first = placement(1);
    EXPECT_EQ(first.value(QStringLiteral("R0")), c.firstOnPageOne);
    EXPECT_EQ(placement(c.pages).size(), c.lastPage);
  }
}

TEST_F(PrintTest, TheWorkedExampleAcrossTwoPages) {
  openWith(20);
  startAt(2, 2);
  ASSERT_TRUE(w->PrepareLabelJob());
  const auto one = placement(1), two = placement(2);
  ASSERT_EQ(one.size(), 9);
  EXPECT_EQ(one.value(QStringLiteral("R1")), QPoint(3, 1));
  EXPECT_EQ(one.value(QStringLiteral("R8")), QPoint(6, 2));
  ASSERT_EQ(two.size(), 11);
  EXPECT_EQ(two.value(QStringLiteral("R9")), QPoint(1, 1));
  EXPECT_EQ(two.value(QStringLiteral("R19")), QPoint(6, 1));
  EXPECT_FALSE(two.values().contains(QPoint(6, 2)));
}

TEST_F(PrintTest, PreviewShowsEveryFrameAndNoOffset) {
  openWith(3);
  startAt(3, 2);
  w->nedtOfsetX->setValue(-1.5L);
  w->nedtOfsetY->setValue(2.0L);
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog log = page(1);
  // Twelve green frames, also on the five positions before the start label.
  std::vector<QRectF> frames;
  for (const QPolygonF &p : log.polylines)
    if (p.size() == 5)
      frames.push_back(p.boundingRect());
  ASSERT_EQ(frames.size(), 12u);
  EXPECT_EQ(frames.front(), QRectF(80, 100, 970, 462));
  EXPECT_EQ(frames.back(), QRectF(80 + 970, 100 + 5 * 462, 970, 462));
  // R0 at (3, 2): the box's top-left corner is the label's, without the offsets.
  ASSERT_EQ(log.texts.size(), 3u);
  EXPECT_EQ(cellOf(log.texts[0].baseline), QPoint(3, 2));
  EXPECT_NEAR(log.texts[0].baseline.x(), 1050, 1.0);
}

TEST_F(PrintTest, BoxGeometryInTenthMillimetres) {
  writeCsv(QStringLiteral("a\r\n"));
  CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 33, 95, 202, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  w->pbeFld[1]->resize(202, 30);
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog log = page(1);
  ASSERT_EQ(log.texts.size(), 1u);
  // Left Trunc(95 / 0.37795 + 0.5) = 251 and top Trunc(33 / 0.37795 + 0.5) = 87 inside the
  // label at (80, 100): the text starts at the box's left edge, its cell at the box's top. At
  // 10 points (an em of 35) IPAGothic's ascent is 35 x 1802 / 2048 = 30.80.
  EXPECT_NEAR(log.texts[0].baseline.x(), 80 + 251, 1.0);
  EXPECT_NEAR(log.texts[0].baseline.y(), 100 + 87 + 30.80, 0.1);
}

TEST_F(PrintTest, FitShrinksUntilTheTextFitsButNotBelowTwoPoints) {
  writeCsv(QStringLiteral("とても長い住所の文字列がここに入ります東京都千代田区丸の内一丁目,短\r\n"));
  CardFlds[1] = {QStringLiteral("IPAGothic"), 14, false, false, false, true, 0, 0, 0, 20, true};
  CardFlds[2] = {QStringLiteral("IPAGothic"), 14, false, false, false, true, 0, 40, 0, 200, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog log = page(1);
  ASSERT_FALSE(log.texts.empty());
  // Em heights in page units: 2 points are 7.06 tenth-millimetres, 14 points 49.4.
  const auto em = [](const SpyText &t) { return t.font.pixelSize() * t.transform.m11(); };
  const SpyText &shrunk = log.texts.front(), &kept = log.texts.back();
  EXPECT_EQ(kept.text, QStringLiteral("短"));
  EXPECT_NEAR(em(shrunk), 7.06, 0.6);
  EXPECT_NEAR(em(kept), 49.4, 0.6);
}

TEST_F(PrintTest, EmptyListRefusesTheJob) {
  writeCsv(QStringLiteral("a,0\r\n"));
  CsvFsu = 2;
  w = open();
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("印刷するラベルがありません。\r\n") + CsvName +
                        QStringLiteral(": 部数の列（2 列目）がどの行も 0 以下です")});
}

// A record the check refuses (more copies than any mailing) is not printed: the check's list
// opens on it instead, and no question offers to print anyway.
TEST_F(PrintTest, TooManyCopiesOpenTheCheckListInsteadOfPrinting) {
  writeCsv(QStringLiteral("R0,2\r\nR1,30000\r\nR2,2147483647\r\n"));
  CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 0, 0, 100, true};
  ASSERT_TRUE(SaveLabelSettings());
  CsvFsu = 2;
  ASSERT_TRUE(SaveCsvSettings());
  w = open();
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("部数が多すぎるため印刷できません。\r\n"
                                                      "2 件の行の部数が 10000 部を超えています。"
                                                      "一覧を表示します。")});
  ASSERT_NE(w->FCheckList, nullptr);
  std::vector<qsizetype> lines;
  for (const labelcheck::Finding &f : w->FCheckList->findings())
    if (f.problem == labelcheck::Problem::CopiesTooMany)
      lines.push_back(f.line);
  EXPECT_EQ(lines, (std::vector<qsizetype>{2, 3}));
  EXPECT_FALSE(w->plPrev1->ProcName());
}

TEST_F(PrintTest, NoAtTheQuestionStartsNothing) {
  openWith(2);
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("印刷します。\r\nよろしいですか？")});
  EXPECT_FALSE(w->plPrev1->ProcName());
}

// A job with customer barcodes says before printing how many pieces carry one and what Japan
// Post's barcode discount asks of a posting; nothing is refused.
TEST_F(PrintTest, TheQuestionSaysTheBarcodeDiscountsConditions) {
  writeCsv(QStringLiteral("100-0013,東京都千代田区霞が関1-3-2,2\r\n"
                          "100-0013,東京都千代田区霞が関1-3-2,1\r\n"
                          "100-0013,東京都千代田区丸の内1-1,1\r\n"));
  const QString gothic = QStringLiteral("IPAGothic");
  CardFlds[1] = {gothic, 10, false, false, false, false, 0, 0, 0, 100, true};
  CardFlds[1].RoleSet = true;
  CardFlds[1].Role = ItemRole::PostalCode;
  CardFlds[1].RoleColumn = 1;
  CardFlds[2] = {gothic, 8, false, false, false, false, 0, 20, 0, 340, true};
  CardFlds[2].RoleSet = true;
  CardFlds[2].Role = ItemRole::Address;
  CardFlds[2].RoleColumn = 2;
  CardFlds[3] = {gothic, 10, false, false, false, false, 0, 60, 0, 340, true};
  CardFlds[3].RoleSet = true;
  CardFlds[3].Role = ItemRole::Barcode;
  ASSERT_TRUE(SaveLabelSettings());
  CsvFld.fill(-1);
  CsvFld[1] = 1;
  CsvFld[2] = 2;
  CsvFsu = 3;
  ASSERT_TRUE(SaveCsvSettings());
  w = open();
  // The third record's barcode cannot be made: that finding first, then the question.
  boxes.answer(msgbox::Result::No);
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(u'|').toStdString();
  EXPECT_EQ(boxes.texts()[1],
            QStringLiteral("カスタマバーコード付きの郵便物は 3 通です。\r\n"
                           "バーコード割引には、形と重さが同じ郵便物を一度に 1,000 通以上"
                           "差し出す必要があります。日本郵便が発行したはがき（印刷された"
                           "年賀はがきを含む）は割引の対象になりません。\r\n\r\n"
                           "印刷します。\r\nよろしいですか？"));
  EXPECT_EQ(TFrmCsvLabelSet::barcodeDiscountNote(0), QString());
  EXPECT_TRUE(TFrmCsvLabelSet::barcodeDiscountNote(12345).startsWith(
      QStringLiteral("カスタマバーコード付きの郵便物は 12,345 通です。")));
}

TEST_F(PrintTest, YesOpensThePreviewOfEveryPage) {
  openWith(13);
  boxes.answer(msgbox::Result::Yes);
  QString caption;
  int pages = 0;
  QSize size;
  Qt::WindowStates state;
  // The preview is modal: look at it and close it from inside its loop. Where the window
  // stands is the platform's business (it may add a frame); its size is the work area's.
  ModalScript modal({[&](QWidget *shown) {
    auto *form = qobject_cast<TplPrevForm *>(shown);
    ASSERT_NE(form, nullptr);
    caption = form->windowTitle();
    pages = w->plPrev1->PageCount();
    size = form->size();
    state = form->windowState();
    form->close();
  }});
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(modal.handled(), 1);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("印刷します。\r\nよろしいですか？")});
  EXPECT_EQ(caption, QStringLiteral("Zettora"));
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(size, QApplication::primaryScreen()->availableGeometry().size());
  EXPECT_EQ(state, Qt::WindowNoState); // the work area, not maximised
}

// The print dialog's file that is a file the job reads (under its own name or through a link)
// is refused with the file and the reason, and the file keeps its bytes.
TEST_F(PrintTest, PrintingOntoAFileTheJobReadsIsRefused) {
  openWith(3);
  const QString link = root.filePath(QStringLiteral("labels.pdf"));
  ASSERT_TRUE(QFile::link(SettingsFilePath(), link));
  const struct {
    QString target, file;
  } cases[] = {{csvPath, csvPath}, {link, SettingsFilePath()}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    const QByteArray before = readBytes(c.file);
    boxes.answer(msgbox::Result::Yes);
    EXPECT_EQ(printThroughPreview(*w, c.target), 1);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("印刷に失敗しました。\r\n") + c.target +
                                        QStringLiteral("\r\n入力ファイルと同じです"));
    EXPECT_EQ(readBytes(c.file), before);
  }
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A stored sheet that leaves no label (the opening said so) is not printed until it is mended:
// (2970 - 200 - 5 x 500) / 6 = 45 tenth-millimetres, under the 50 of the smallest label.
TEST_F(PrintTest, ASheetWithoutRoomForALabelIsRefused) {
  LabelTateSp = 500;
  boxes.answer(msgbox::Result::Ok);
  openWith(3);
  boxes.answer(msgbox::Result::Ok);
  ModalScript modal;
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(modal.handled(), 0);
  EXPECT_EQ(
      boxes.texts(),
      (QStringList{QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。"),
                   QStringLiteral("ラベルの配置が用紙に収まらないため印刷できません。\r\n"
                                  "再設定してから実行して下さい。\r\n") +
                       SettingsFilePath() +
                       QStringLiteral(": ラベル高 4.5 ㎜、ラベル幅 97.0 ㎜（最小 5.0 ㎜）")}));
  EXPECT_EQ(boxes.shown().last().icon, msgbox::Icon::Warning);
  // Mended: a gap of 440 gives Trunc((2770 - 5 x 440) / 6 + 0.5) = 95, and the print goes on to
  // its question.
  w->udLblTateSp->setPosition(440);
  EXPECT_EQ(LblHeight, 95);
  boxes.answer(msgbox::Result::No);
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.texts().last(), QStringLiteral("印刷します。\r\nよろしいですか？"));
}

// Fit from 72 points (set on the box: a stored size is held to the size list's 6 .. 40). With
// IPAGothic a half-width character is half an em, 3.5278 x s / 2 tenth-millimetres at s points.
// Item 1: 100 digits in 300 card pixels (795 tenth-mm): 176.4 x s fits up to s = 4 (882 > 795).
// Item 2: 20 full-width characters in 360 pixels (954): 70.56 x s fits up to 13 (988 > 954).
// Stepping down a point at a time from 72 stops at the same sizes.
TEST_F(PrintTest, FitFromSeventyTwoPointsGivesTheSteppedSize) {
  writeCsv(QStringLiteral("0123456789").repeated(10) + u',' + QStringLiteral("住").repeated(20) +
           QStringLiteral("\r\n"));
  CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, true, 0, 0, 0, 300, true};
  CardFlds[2] = {QStringLiteral("IPAGothic"), 10, false, false, false, true, 0, 60, 0, 360, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  w->pbeFld[1]->FontSize = 72;
  w->pbeFld[2]->FontSize = 72;
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog log = page(1);
  ASSERT_EQ(log.texts.size(), 2u);
  const auto em = [](const SpyText &t) { return t.font.pixelSize() * t.transform.m11(); };
  EXPECT_NEAR(em(log.texts[0]), 4 * 3.5278, 0.6);
  EXPECT_NEAR(em(log.texts[1]), 13 * 3.5278, 0.6);
}

// The printed size of a fitted item is the largest that fits, also where a size estimated in
// proportion to the width lands a point low. 13 full-width characters of ＭＳ ゴシック (drawn with
// IPAGothic) from 18 points in a box 138 card pixels wide (366 tenth-mm): 832 wide at 18 points
// estimates 7 points (325), but 8 points (an em of 28) take 364 and fit; 9 points take 416.
TEST_F(PrintTest, FitPrintsTheLargestSizeThatFits) {
  writeCsv(QStringLiteral("東京都千代田区丸の内一丁目\r\n"));
  CardFlds[1] = {
      QStringLiteral("ＭＳ ゴシック"), 18, false, false, false, true, 0, 0, 0, 138, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog log = page(1);
  ASSERT_FALSE(log.texts.empty());
  const SpyText &fitted = log.texts.front();
  EXPECT_TRUE(fitted.text.startsWith(QStringLiteral("東京都"))) << fitted.text.toStdString();
  EXPECT_NEAR(fitted.font.pixelSize() * fitted.transform.m11(), 8 * 3.5278, 0.6);
}

// The page takes each field by the mapping of the moment, also for the record the card shows
// (whose fields the card decoded already): a column mapped anew after the card was filled prints.
TEST_F(PrintTest, TheCardsRecordPrintsByTheMappingOfTheMoment) {
  openWith(2);
  ASSERT_TRUE(w->PrepareLabelJob());
  EXPECT_EQ(placement(1).value(QStringLiteral("R0")), QPoint(1, 1));
  const int mapped = CsvFld[1];
  CsvFld[1] = 2;
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog now = page(1);
  CsvFld[1] = mapped;
  QStringList texts;
  for (const SpyText &t : now.texts)
    texts << t.text;
  EXPECT_EQ(texts, QStringList({"x", "x"}));
}

// A round sheet's guides in the preview are circles in the labels' squares; the texts still
// stand where the square labels put them.
TEST_F(PrintTest, RoundSheetsShowRoundGuides) {
  openWith(2);
  ASSERT_TRUE(w->ChooseSheetNumber(QStringLiteral("GB3020"))); // 3 x 4 circles of 60 mm
  ASSERT_TRUE(w->PrepareLabelJob());
  const SpyLog log = page(1);
  ASSERT_EQ(log.ellipses.size(), 12u);
  EXPECT_EQ(log.ellipses.front(), QRectF(80, 180, 600, 600));
  EXPECT_EQ(log.ellipses.back(), QRectF(80 + 2 * 670, 180 + 3 * 670, 600, 600));
  for (const QPolygonF &p : log.polylines)
    EXPECT_NE(p.size(), 5) << "a square guide";
  ASSERT_EQ(log.texts.size(), 2u);
  EXPECT_NEAR(log.texts[1].baseline.x(), 80 + 670, 1.0);
}
