// The sheet list of the designer, driven through its real controls: choosing by maker and
// number, typing a number, the minimum check, leaving a sheet by hand, the user's own sheets,
// and the choice kept in the settings file.
#include "designerfixture.h"

#include "controls/NumberEdit.h"
#include "designer/CardShape.h"
#include "label/LabelSheets.h"
#include "label/SettingsDamage.h"
#include "preview/plPrev.h"
#include "previewform/PLPREVFRM.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"
#include "support/messagescript.h"
#include "support/modalscript.h"

#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Geometry {
  int cols, rows, top, bottom, left, right, vgap, hgap, height, width;
  bool operator==(const Geometry &) const = default;
};

Geometry live(const TFrmCsvLabelSet &w) {
  return {w.udLblCol->Position(),
          w.udLblRow->Position(),
          w.udLblUpSp->Position(),
          w.udLblBotSp->Position(),
          w.udLblLefSp->Position(),
          w.udLblRigSp->Position(),
          w.udLblTateSp->Position(),
          w.udLblYokoSp->Position(),
          LblHeight,
          LblWidth};
}

std::ostream &operator<<(std::ostream &os, const Geometry &g) {
  return os << g.cols << 'x' << g.rows << " margins " << g.top << ',' << g.bottom << ',' << g.left
            << ',' << g.right << " gaps " << g.vgap << ',' << g.hgap << " label " << g.width << 'x'
            << g.height;
}

// Chooses a maker with the keyboard, as a user stepping through the list does.
void chooseMaker(TFrmCsvLabelSet &w, const QString &makerJa) {
  const int target = w.cmbSheetMaker->findText(makerJa);
  ASSERT_GE(target, 0) << makerJa.toStdString();
  while (w.cmbSheetMaker->currentIndex() != target) {
    const int before = w.cmbSheetMaker->currentIndex();
    QTest::keyClick(w.cmbSheetMaker, before < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(w.cmbSheetMaker->currentIndex(), before);
  }
}

// Chooses an entry of the product list with the keyboard.
void chooseNumber(TFrmCsvLabelSet &w, const QString &text) {
  const int target = w.cmbSheetNo->findText(text);
  ASSERT_GE(target, 0) << text.toStdString();
  if (w.cmbSheetNo->currentIndex() < 0)
    QTest::keyClick(w.cmbSheetNo, Qt::Key_Down);
  while (w.cmbSheetNo->currentIndex() != target) {
    const int before = w.cmbSheetNo->currentIndex();
    QTest::keyClick(w.cmbSheetNo, before < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(w.cmbSheetNo->currentIndex(), before);
  }
}

} // namespace

TEST_F(DesignerTest, ChoosingASheetSetsItsWholeGeometry) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("ユーザー設定"));
  EXPECT_EQ(w->cmbSheetNo->count(), 0);

  struct Case {
    const char *maker, *entry; // as the lists show them
    const char *key;
    Geometry geometry;
    const char *status;
    labelsheets::Shape shape;
  } cases[] = {
      // 12 labels of 86.4 x 42.3 mm from 18.6 mm across and 21.2 mm down.
      {"エーワン",
       "28919",
       "A-one/28919",
       {2, 6, 212, 220, 186, 186, 0, 0, 423, 864},
       "",
       labelsheets::Shape::Rect},
      // One label across: 150 x 50 mm with 5.0 mm between rows.
      {"ヒサゴ",
       "KLP702S",
       "Hisago/KLP702S",
       {1, 5, 135, 135, 300, 300, 50, 0, 500, 1500},
       "",
       labelsheets::Shape::Rect},
      // 65 labels; the margins differ by a tenth on either side.
      {"ヒサゴ",
       "ELM023",
       "Hisago/ELM023",
       {5, 13, 109, 105, 48, 47, 0, 25, 212, 381},
       "",
       labelsheets::Shape::Rect},
      {"ヒサゴ",
       "GB3020",
       "Hisago/GB3020",
       {3, 4, 180, 180, 80, 80, 70, 70, 600, 600},
       "",
       labelsheets::Shape::Round},
      {"ヒサゴ",
       "OP3021",
       "Hisago/OP3021",
       {4, 10, 215, 215, 160, 160, 60, 60, 200, 400},
       "",
       labelsheets::Shape::Ellipse},
      // A bottom margin of -0.2 mm is held at 0: the labels are 74.3 mm either way.
      {"エレコム",
       "EDT-ECNL8S22 未確認",
       "ELECOM/EDT-ECNL8S22",
       {2, 4, 0, 0, 0, 0, 0, 0, 743, 1050},
       "未確認",
       labelsheets::Shape::Rect},
      {"エーワン",
       "28173 未確認",
       "A-one/28173",
       {2, 5, 373, 372, 85, 85, 0, 0, 445, 965},
       "未確認",
       labelsheets::Shape::Rect},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    chooseMaker(*w, QString::fromUtf8(c.maker));
    chooseNumber(*w, QString::fromUtf8(c.entry));
    EXPECT_EQ(live(*w), c.geometry);
    EXPECT_EQ(w->FSheetKey, QString::fromUtf8(c.key));
    EXPECT_EQ(w->cmbSheetMaker->currentText(), QString::fromUtf8(c.maker));
    EXPECT_EQ(w->cmbSheetNo->currentText(), QString::fromUtf8(c.entry));
    EXPECT_EQ(w->lblSheetStatus->text(), QString::fromUtf8(c.status));
    EXPECT_EQ(w->shpCard->shape(), c.shape);
    EXPECT_EQ(w->shpCard->size(), w->pnlCard->size());
    // The card, without a visible box, is white but for a round or oval label's outline, and
    // that outline only touches the card's edges at their middles.
    const QImage card = w->pnlCard->grab().toImage();
    const auto drawn = [&](int x, int y) { return card.pixel(x, y) != qRgb(255, 255, 255); };
    int marked = 0;
    for (int y = 0; y < card.height(); ++y)
      for (int x = 0; x < card.width(); ++x)
        marked += drawn(x, y);
    EXPECT_EQ(marked > 0, c.shape != labelsheets::Shape::Rect);
    EXPECT_FALSE(drawn(1, 1));
    if (c.shape != labelsheets::Shape::Rect) {
      QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
      card.save(QStringLiteral(ZETTORA_TEST_OUTPUT "/card-%1.png").arg(c.entry));
    }
    EXPECT_EQ(w->pnlCard->width(), labelgeo::tenthMmToCard(c.geometry.width));
    EXPECT_EQ(w->nedtLblUpSp->text(), QString::number(c.geometry.top / 10.0, 'f', 1));
    EXPECT_EQ(w->nedtLblCol->text(), QString::number(c.geometry.cols));
    // The print start follows the counts as a change by hand does.
    EXPECT_EQ(w->udSRow->Max(), c.geometry.rows);
    EXPECT_EQ(w->udSCol->Max(), c.geometry.cols);
  }
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  w->PageControl2->setCurrentIndex(1);
  w->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/designer-sheet.png"));
}

TEST_F(DesignerTest, AChangeByHandLeavesTheSheetAndTheChoiceIsStored) {
  writeCsv(QStringLiteral("a\r\n"));
  ASSERT_TRUE(SaveCsvSettings()); // read back with the rest below
  {
    MessageScript boxes({msgbox::Result::Yes});
    auto w = open();
    typeSheetNumber(*w, QStringLiteral("28919"));
    ASSERT_EQ(w->FSheetKey, QStringLiteral("A-one/28919"));
    // A click at a limit changes nothing and keeps the sheet.
    typeSheetNumber(*w, QStringLiteral("ELM003"));
    w->udLblUpSp->click(TUpDown::Button::Down);
    EXPECT_EQ(w->udLblUpSp->Position(), 0);
    EXPECT_EQ(w->FSheetKey, QStringLiteral("Hisago/ELM003"));
    typeSheetNumber(*w, QStringLiteral("28919"));
    w->udLblLefSp->click(TUpDown::Button::Up);
    EXPECT_EQ(w->udLblLefSp->Position(), 187);
    EXPECT_EQ(w->FSheetKey, QString());
    EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("ユーザー設定"));
    EXPECT_EQ(w->cmbSheetNo->currentText(), QString());
    EXPECT_EQ(w->cmbSheetNo->count(), 0);
    // The round sheet's faint outline goes with it.
    typeSheetNumber(*w, QStringLiteral("GB3019"));
    ASSERT_EQ(w->shpCard->shape(), labelsheets::Shape::Round);
    w->udLblRow->click(TUpDown::Button::Down);
    EXPECT_EQ(w->shpCard->shape(), labelsheets::Shape::Rect);
    typeSheetNumber(*w, QStringLiteral("ELM006"));
    w->close();
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定情報を保存しますか？"),
                                          QStringLiteral("正常に保存されました。")}));
  }
  EXPECT_EQ(LabelSheet, QStringLiteral("Hisago/ELM006"));
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(LabelSheet, QStringLiteral("Hisago/ELM006"));
  EXPECT_EQ(LabelTopSp, 212);
  EXPECT_EQ(LabelBotSp, 218);
  {
    MessageScript boxes;
    auto w = open();
    EXPECT_EQ(w->FSheetKey, QStringLiteral("Hisago/ELM006"));
    EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("ヒサゴ"));
    EXPECT_EQ(w->cmbSheetNo->currentText(), QStringLiteral("ELM006"));
    w->close(); // nothing changed: no question
    EXPECT_TRUE(boxes.shown().isEmpty());
  }
  // A file whose geometry was changed by a program that keeps the key it does not know opens
  // with the values as set.
  LabelTopSp = 100;
  ASSERT_TRUE(SaveLabelSettings());
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(w->FSheetKey, QString());
  EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("ユーザー設定"));
}

TEST_F(DesignerTest, TypingANumberFindsItsSheet) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  struct Case {
    const char *typed, *key, *maker, *entry;
  } cases[] = {
      {"28919", "A-one/28919", "エーワン", "28919"},
      {"op3001", "Hisago/ELM008", "ヒサゴ", "ELM008"}, // shares ELM008's layout
      {"ＫＰＣ－Ｅ１１２１－２０Ｎ", "KOKUYO/KPC-E1121-20N", "コクヨ", "KPC-E1121-20N"},
      {"31516", "A-one/72244", "エーワン", "72244"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    typeSheetNumber(*w, QString::fromUtf8(c.typed));
    EXPECT_EQ(w->FSheetKey, QString::fromUtf8(c.key));
    EXPECT_EQ(w->cmbSheetMaker->currentText(), QString::fromUtf8(c.maker));
    EXPECT_EQ(w->cmbSheetNo->currentText(), QString::fromUtf8(c.entry));
  }
  EXPECT_TRUE(boxes.shown().isEmpty());
  EXPECT_EQ(live(*w), (Geometry{4, 11, 88, 88, 84, 84, 0, 0, 254, 483}));

  // A number no sheet has: said, and the choice stays.
  typeSheetNumber(*w, QStringLiteral("99999"));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("品番「99999」の用紙は見つかりません。")});
  EXPECT_EQ(w->FSheetKey, QStringLiteral("A-one/72244"));
  EXPECT_EQ(w->cmbSheetNo->currentText(), QStringLiteral("72244"));
  EXPECT_EQ(live(*w), (Geometry{4, 11, 88, 88, 84, 84, 0, 0, 254, 483}));
}

TEST_F(DesignerTest, ASheetTheMinimumCheckRefusesChangesNothing) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  w->udSRow->setPosition(2);
  // Labels of 105 x 148.5 mm, then a vertical box 300 card pixels long: a label must be 300
  // tenth-millimetres high for it.
  typeSheetNumber(*w, QStringLiteral("ELM003"));
  ASSERT_EQ(w->FSheetKey, QStringLiteral("Hisago/ELM003"));
  w->pbeFld[2]->setVisible(true);
  w->pbeFld[2]->setGeometry(10, 0, 20, 300);
  const Geometry before = live(*w);
  const QSize card = w->pnlCard->size();
  const QRect box = w->pbeFld[2]->geometry();
  ASSERT_EQ(box.height(), 300);

  // 5 x 13 labels of 21.2 mm down: lower than the box.
  typeSheetNumber(*w, QStringLiteral("ELM023"));
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。")});
  EXPECT_EQ(boxes.shown().value(0).icon, msgbox::Icon::Information);
  EXPECT_EQ(live(*w), before);
  EXPECT_EQ(w->pnlCard->size(), card);
  EXPECT_EQ(w->pbeFld[2]->geometry(), box);
  EXPECT_EQ(w->udSRow->Position(), 2);
  EXPECT_EQ(w->udSRow->Max(), 2);
  EXPECT_EQ(w->FSheetKey, QStringLiteral("Hisago/ELM003"));
  EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("ヒサゴ"));
  EXPECT_EQ(w->cmbSheetNo->currentText(), QStringLiteral("ELM003"));
}

TEST_F(DesignerTest, TheMarginsAndCountsReachEverySheet) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  // The top margin goes as far as the others: 50.0 mm, then stops.
  for (int i = 0; i < 420; ++i)
    w->udLblUpSp->click(TUpDown::Button::Up);
  EXPECT_EQ(w->udLblUpSp->Position(), 500);
  EXPECT_EQ(w->nedtLblUpSp->text(), QStringLiteral("50.0"));
  EXPECT_EQ(LblHeight, 395); // (2970 - 500 - 100) / 6 = 395
  EXPECT_EQ(LblWidth, 970);
  // One label across, one down: the whole sheet less its margins.
  w->udLblCol->click(TUpDown::Button::Down);
  w->udLblCol->click(TUpDown::Button::Down);
  EXPECT_EQ(w->udLblCol->Position(), 1);
  EXPECT_EQ(LblWidth, 1940);
  for (int i = 0; i < 6; ++i)
    w->udLblRow->click(TUpDown::Button::Down);
  EXPECT_EQ(w->udLblRow->Position(), 1);
  EXPECT_EQ(LblHeight, 2370);
  EXPECT_EQ(w->udSRow->Max(), 1);
  EXPECT_EQ(w->udSCol->Max(), 1);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(DesignerTest, AUserSheetIsStoredInTheDataFolderUnderItsName) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  w->udLblUpSp->click(TUpDown::Button::Up); // 10.1 mm down: 2 x 6 labels of 46.2 mm
  const Geometry mine = live(*w);
  ModalScript modal({[](QWidget *shown) {
    auto *ask = qobject_cast<QInputDialog *>(shown);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->windowTitle(), QStringLiteral("用紙の登録"));
    ask->setTextValue(QStringLiteral("事務所の宛名"));
    ask->accept();
  }});
  QTest::mouseClick(w->bbtnSheetAdd, Qt::LeftButton);
  EXPECT_EQ(modal.handled(), 1);
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
  EXPECT_EQ(w->FSheetKey, QStringLiteral("user/事務所の宛名"));
  EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("登録用紙"));
  EXPECT_EQ(w->cmbSheetNo->currentText(), QStringLiteral("事務所の宛名"));

  // In the data folder, not among the program's data; read back as it was set.
  QList<labelsheets::SheetSpec> own;
  ASSERT_TRUE(labelsheets::loadUserSheets(DataFolder + QStringLiteral("SHEETS.CSV"), own));
  ASSERT_EQ(own.size(), 1);
  EXPECT_EQ(own[0].product, QStringLiteral("事務所の宛名"));
  EXPECT_EQ(own[0].geometry(), (labelgeo::Sheet{2, 6, 101, 100, 80, 80, 0, 0}));
  EXPECT_EQ(own[0].status, labelsheets::Status::User);

  // Another sheet, then the user's own by its name.
  typeSheetNumber(*w, QStringLiteral("28919"));
  typeSheetNumber(*w, QStringLiteral("事務所の宛名"));
  EXPECT_EQ(live(*w), mine);
  EXPECT_EQ(w->FSheetKey, QStringLiteral("user/事務所の宛名"));
}

// The outline button shows one page in the preview under its own title: the outlines and the
// corner crosses of every label, drawn through the same preview component as the labels.
TEST_F(DesignerTest, TheOutlineButtonShowsOnePageOfOutlines) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("28919"));
  QString caption;
  int pages = 0;
  ModalScript modal({[&](QWidget *shown) {
    auto *form = qobject_cast<TplPrevForm *>(shown);
    ASSERT_NE(form, nullptr);
    caption = form->windowTitle();
    pages = w->plPrev1->PageCount();
    form->close();
  }});
  QTest::mouseClick(w->bbtnOutline, Qt::LeftButton);
  EXPECT_EQ(modal.handled(), 1);
  EXPECT_EQ(caption, QStringLiteral("位置確認印刷"));
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// A user's sheets file that cannot be read is said on opening, with the file and the line; the
// program's sheets are offered all the same.
TEST_F(DesignerTest, ABrokenUserSheetsFileIsSaidAndTheProgramSheetsStay) {
  writeCsv(QStringLiteral("a\r\n"));
  const QString path = labelsheets::userSheetsPath(DataFolder);
  ASSERT_TRUE(writeBytes(path,
                         "maker,maker_ja,product,same_layout,shape,cols,rows,label_w_mm,"
                         "label_h_mm,top,bottom,left,right,hgap,vgap,corner_radius_mm,"
                         "status\r\nuser,,mine,,rect,2,6,86.4,42.3,2.5,0,0,0,0,0,0,user\r\n"));
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(
      boxes.texts(),
      QStringList{QStringLiteral("登録用紙の読込に失敗しました。\r\n") + path +
                  QStringLiteral(": line 2: margins and gaps must be whole tenth-millimetres")});
  EXPECT_EQ(boxes.shown().value(0).icon, msgbox::Icon::Warning);
  EXPECT_EQ(w->cmbSheetMaker->findText(QStringLiteral("登録用紙")), -1);
  typeSheetNumber(*w, QStringLiteral("28919"));
  EXPECT_EQ(w->FSheetKey, QStringLiteral("A-one/28919"));
}

// Enter on an entry marked 「未確認」, as the product box shows it after the keyboard stepped to
// it or the user typed it so, chooses that sheet: the mark is no part of its number.
TEST_F(DesignerTest, EnterOnAnUnverifiedEntryChoosesIt) {
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  const struct {
    const char *maker, *text, *key;
  } cases[] = {
      {"エレコム", "EDT-ECNL8S22 未確認", "ELECOM/EDT-ECNL8S22"},
      {"エーワン", "28173 未確認", "A-one/28173"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    typeSheetNumber(*w, QStringLiteral("28919"));
    ASSERT_EQ(w->FSheetKey, QStringLiteral("A-one/28919"));
    chooseMaker(*w, QString::fromUtf8(c.maker));
    typeSheetNumber(*w, QString::fromUtf8(c.text));
    EXPECT_EQ(w->FSheetKey, QString::fromUtf8(c.key));
    EXPECT_EQ(w->lblSheetStatus->text(), QStringLiteral("未確認"));
  }
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

// A user sheet registered while a postcard is chosen is a postcard: chosen again later, it
// brings the card's paper back, not A4.
TEST_F(DesignerTest, ASheetRegisteredFromAPostcardStaysAPostcard) {
  writeCsv(QStringLiteral("a\r\n"));
  FakePrinter office;
  office.name = QStringLiteral("Office");
  office.papers.append({43, QStringLiteral("はがき"), 1000, 1480});
  Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  // Not the ready postcard layout, asked at each choice of a postcard.
  MessageScript boxes({msgbox::Result::No, msgbox::Result::No});
  auto w = open();
  typeSheetNumber(*w, QStringLiteral("はがき"));
  ASSERT_EQ(w->FSheetKey, QStringLiteral("Japan Post/はがき"));
  ASSERT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
  ModalScript modal({[](QWidget *shown) {
    auto *ask = qobject_cast<QInputDialog *>(shown);
    ASSERT_NE(ask, nullptr);
    ask->setTextValue(QStringLiteral("年賀状"));
    ask->accept();
  }});
  QTest::mouseClick(w->bbtnSheetAdd, Qt::LeftButton);
  EXPECT_EQ(modal.handled(), 1);
  QList<labelsheets::SheetSpec> own;
  ASSERT_TRUE(labelsheets::loadUserSheets(labelsheets::userSheetsPath(DataFolder), own));
  ASSERT_EQ(own.size(), 1);
  EXPECT_EQ(own[0].paper, labelsheets::Paper::Postcard);

  typeSheetNumber(*w, QStringLiteral("28919"));
  ASSERT_EQ(w->FSheetPaper, labelsheets::Paper::A4);
  typeSheetNumber(*w, QStringLiteral("年賀状"));
  EXPECT_EQ(w->FSheetKey, QStringLiteral("user/年賀状"));
  EXPECT_EQ(w->FSheetPaper, labelsheets::Paper::Postcard);
  EXPECT_EQ(w->pnlCard->size(),
            QSize(labelgeo::tenthMmToCard(1000), labelgeo::tenthMmToCard(1480)));
  EXPECT_TRUE(w->shpCard->postBoxes());
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 43);
  EXPECT_EQ(boxes.shown().size(), 2) << boxes.texts().join(u'|').toStdString();
}

// 「ユーザー設定」 chosen in the maker list leaves the sheet: saved, the settings file names no
// sheet, and the designer opened again shows 「ユーザー設定」 with the values as they were.
TEST_F(DesignerTest, UserSettingRemovesTheStoredSheet) {
  writeCsv(QStringLiteral("a\r\n"));
  ASSERT_TRUE(SaveCsvSettings());
  {
    MessageScript boxes({msgbox::Result::Yes});
    auto w = open();
    typeSheetNumber(*w, QStringLiteral("28919"));
    w->close();
  }
  ASSERT_TRUE(ReadSettingsFile());
  ASSERT_EQ(LabelSheet, QStringLiteral("A-one/28919"));
  {
    MessageScript boxes({msgbox::Result::Yes});
    auto w = open();
    ASSERT_EQ(w->FSheetKey, QStringLiteral("A-one/28919"));
    chooseMaker(*w, QStringLiteral("ユーザー設定"));
    EXPECT_EQ(w->FSheetKey, QString());
    EXPECT_EQ(w->cmbSheetNo->currentText(), QString());
    w->close();
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定情報を保存しますか？"),
                                          QStringLiteral("正常に保存されました。")}));
  }
  ASSERT_TRUE(ReadSettingsFile());
  EXPECT_EQ(LabelSheet, QString());
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(w->FSheetKey, QString());
  EXPECT_EQ(w->cmbSheetMaker->currentText(), QStringLiteral("ユーザー設定"));
  EXPECT_EQ(live(*w), (Geometry{2, 6, 212, 220, 186, 186, 0, 0, 423, 864}));
}

// A user's sheet the designer would refuse is left out of the list and said once a run, however
// often the window opens; the file keeps it (a later registration saves it back as it was).
TEST_F(DesignerTest, AnUnusableUserSheetIsLeftOutAndSaidOnce) {
  settingsdamage::forgetTellings();
  labelsheets::SheetSpec sound, absurd;
  sound.maker = absurd.maker = QString::fromLatin1(labelsheets::UserMaker);
  sound.product = QStringLiteral("sound");
  absurd.product = QStringLiteral("absurd");
  sound.cols = absurd.cols = 2;
  sound.rows = 6;
  absurd.rows = 2147483647;
  sound.status = absurd.status = labelsheets::Status::User;
  const QString path = DataFolder + QStringLiteral("SHEETS.CSV");
  ASSERT_TRUE(labelsheets::saveUserSheets(path, {sound, absurd}));
  const QByteArray before = readBytes(path);
  writeCsv(QStringLiteral("a\r\n"));
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    MessageScript boxes;
    auto w = open();
    EXPECT_EQ(
        boxes.texts(),
        opening == 1
            ? QStringList{QStringLiteral(
                              "登録用紙に使えない用紙があるため、一覧から除きました。\r\n") +
                          path +
                          QStringLiteral(
                              ": 「absurd」 2 列 × 2147483647 行は範囲外です（列 1〜8、行 1〜14）")}
            : QStringList());
    EXPECT_NE(labelsheets::findByKey(w->FSheets, QStringLiteral("user/sound")), nullptr);
    EXPECT_EQ(labelsheets::findByKey(w->FSheets, QStringLiteral("user/absurd")), nullptr);
  }
  EXPECT_EQ(readBytes(path), before);
}
