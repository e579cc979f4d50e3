// Values typed in millimetres on the real designer window, the selected box's figures against
// drags at exact pixels, and the record counter.
#include "designerfixture.h"

#include "controls/NumberEdit.h"
#include "controls/ShineSpdBtn.h"
#include "ui/autorepeat.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QToolButton>

namespace {

class TypedTest : public TwoItemDesignerTest {
protected:
  QStringList figures() const {
    return {w->nedtFldTop->text(), w->nedtFldLeft->text(), w->nedtFldWidth->text(),
            w->nedtFldHeight->text()};
  }
};

QString outOfRange(const char *typed, const char *min, const char *max) {
  return QStringLiteral("入力された値「%1」は使えません。\r\n"
                        "%2～%3 ㎜の範囲で、小数第1位までの数値を入力して下さい。")
      .arg(QString::fromUtf8(typed), QString::fromUtf8(min), QString::fromUtf8(max));
}

} // namespace

// A typed margin, gap or offset goes through the handler a click goes through: accepted, refused
// by the minimum check (with its message), out of the up-down's range, or no number at all; a
// value not taken puts the previous one back.
TEST_F(TypedTest, TypedValuesGoThroughTheClickHandler) {
  const QString refused = QStringLiteral("ラベルの最小値を下回るためこの変更は出来ません。");
  const struct {
    const char *name;
    TNumberEdit *TFrmCsvLabelSet::*edit;
    TUpDown *TFrmCsvLabelSet::*ud; // null for an offset
    const char *typed;
    Qt::Key end;
    int position;      // tenth-millimetres afterwards (an offset's value x 10)
    const char *shown; // the edit afterwards
    QString message;
  } cases[] = {
      {"21.2 mm top margin",
       &TFrmCsvLabelSet::nedtLblUpSp,
       &TFrmCsvLabelSet::udLblUpSp,
       "21.2",
       Qt::Key_Return,
       212,
       "21.2",
       {}},
      {"whole millimetres",
       &TFrmCsvLabelSet::nedtLblLefSp,
       &TFrmCsvLabelSet::udLblLefSp,
       "7",
       Qt::Key_Enter,
       70,
       "7.0",
       {}},
      {"up to the range's end",
       &TFrmCsvLabelSet::nedtLblYokoSp,
       &TFrmCsvLabelSet::udLblYokoSp,
       "50",
       Qt::Key_Return,
       500,
       "50.0",
       {}},
      {"beyond the range", &TFrmCsvLabelSet::nedtLblRigSp, &TFrmCsvLabelSet::udLblRigSp, "50.1",
       Qt::Key_Return, 80, "8.0", outOfRange("50.1", "0.0", "50.0")},
      {"below the range", &TFrmCsvLabelSet::nedtLblBotSp, &TFrmCsvLabelSet::udLblBotSp, "-1",
       Qt::Key_Return, 100, "10.0", outOfRange("-1", "0.0", "50.0")},
      {"two decimals", &TFrmCsvLabelSet::nedtLblUpSp, &TFrmCsvLabelSet::udLblUpSp, "1.25",
       Qt::Key_Return, 100, "10.0", outOfRange("1.25", "0.0", "50.0")},
      {"nothing typed", &TFrmCsvLabelSet::nedtLblUpSp, &TFrmCsvLabelSet::udLblUpSp, "",
       Qt::Key_Return, 100, "10.0", outOfRange("", "0.0", "50.0")},
      {"refused by the minimum check", &TFrmCsvLabelSet::nedtLblTateSp,
       &TFrmCsvLabelSet::udLblTateSp, "50", Qt::Key_Return, 0, "0.0", refused},
      {"Escape puts it back",
       &TFrmCsvLabelSet::nedtLblUpSp,
       &TFrmCsvLabelSet::udLblUpSp,
       "33.3",
       Qt::Key_Escape,
       100,
       "10.0",
       {}},
      {"offset", &TFrmCsvLabelSet::nedtOfsetX, nullptr, "-3.4", Qt::Key_Return, -34, "-3.4", {}},
      {"offset beyond 10 mm", &TFrmCsvLabelSet::nedtOfsetY, nullptr, "12", Qt::Key_Return, 0, "0.0",
       outOfRange("12", "-10.0", "10.0")},
      {"offset, Escape", &TFrmCsvLabelSet::nedtOfsetY, nullptr, "5", Qt::Key_Escape, 0, "0.0", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MessageScript boxes;
    openLayout();
    TNumberEdit *edit = (*w).*c.edit;
    EXPECT_FALSE(edit->isReadOnly());
    const int labelHeight = LblHeight;
    typeText(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, c.end);
    EXPECT_TRUE(w->isVisible()); // neither key closes the window
    if (c.ud)
      EXPECT_EQ(((*w).*c.ud)->Position(), c.position);
    else
      EXPECT_EQ(qRound(double(edit->Value()) * 10), c.position);
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    if (c.ud == &TFrmCsvLabelSet::udLblUpSp && c.position == 212) {
      EXPECT_EQ(LblHeight, 443); // Trunc((2970 - 212 - 100) / 6 + 0.5)
    } else if (c.ud == &TFrmCsvLabelSet::udLblTateSp) {
      EXPECT_EQ(LblHeight, labelHeight);
    }
  }
}

TEST_F(TypedTest, LeavingTheEditAppliesWhatWasTyped) {
  MessageScript boxes;
  openLayout();
  w->nedtLblUpSp->setFocus();
  typeText(w->nedtLblUpSp, QStringLiteral("21.2"));
  w->edtDummy->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->udLblUpSp->Position(), 212);
  EXPECT_EQ(w->nedtLblUpSp->text(), QStringLiteral("21.2"));
  // Leaving with a value not taken puts the previous one back, after saying why.
  w->nedtLblUpSp->setFocus();
  typeText(w->nedtLblUpSp, QStringLiteral("99"));
  w->edtDummy->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->udLblUpSp->Position(), 212);
  EXPECT_EQ(w->nedtLblUpSp->text(), QStringLiteral("21.2"));
  EXPECT_EQ(boxes.texts(), QStringList{outOfRange("99", "0.0", "50.0")});
  // Arrow keys move the caret of an edit being typed in, not the selected box.
  const QPoint at = w->pbeFld[1]->pos();
  w->nedtLblUpSp->setFocus();
  QTest::keyClick(w->nedtLblUpSp, Qt::Key_Left);
  EXPECT_EQ(w->pbeFld[1]->pos(), at);
}

// The figures are the box's place and size as printing converts them: Trunc(pixels / 0.37795
// + 0.5) tenth-millimetres, a length one tenth more (its far edge).
TEST_F(TypedTest, BoxFiguresFollowDragsAndTypedFiguresMoveTheBox) {
  MessageScript boxes;
  openLayout();
  TPaintBoxEL *box = w->pbeFld[1];
  ASSERT_EQ(w->FActObj, box);
  const QString thickness = w->nedtFldHeight->text();
  // (40, 20), 100 wide: 52.9 (105.83), 106 (264.58 + 1).
  EXPECT_EQ(figures(), (QStringList{"5.3", "10.6", "26.6", thickness}));
  EXPECT_TRUE(w->nedtFldHeight->isReadOnly());
  EXPECT_FALSE(w->nedtFldWidth->isReadOnly());

  QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, {50, 5});
  QTest::mouseMove(box, {60, 7}); // to (50, 22): shown while the drag goes on
  EXPECT_EQ(figures(), (QStringList{"5.8", "13.2", "26.6", thickness}));
  QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, {60, 7});
  QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, {98, 5});
  QTest::mouseMove(box, {118, 5}); // 120 wide: 317.50 + 0.5 -> 318, + 1
  EXPECT_EQ(figures(), (QStringList{"5.8", "13.2", "31.9", thickness}));
  QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, {118, 5});

  const struct {
    TNumberEdit *TFrmCsvLabelSet::*edit;
    const char *typed;
    QRect geometry; // x, y, width, height (the height is the thickness)
    const char *shown;
  } cases[] = {
      {&TFrmCsvLabelSet::nedtFldLeft, "21.2", {80, 22, 120, 0}, "21.2"}, // 80.13 -> 80
      {&TFrmCsvLabelSet::nedtFldTop, "10", {80, 38, 120, 0}, "10.1"},    // 37.80 -> 38
      {&TFrmCsvLabelSet::nedtFldTop, "-5", {80, 0, 120, 0}, "0.0"},      // held on the card
      // 49.9 mm -> 188.6 -> 189 pixels, which print 50.1 mm long (188 would print 49.8).
      {&TFrmCsvLabelSet::nedtFldWidth, "50", {80, 0, 189, 0}, "50.1"},
      {&TFrmCsvLabelSet::nedtFldWidth, "999", {80, 0, 287, 0}, "76.0"}, // to the card's edge
      {&TFrmCsvLabelSet::nedtFldLeft, "999", {80, 0, 287, 0}, "21.2"},  // no room to move
      {&TFrmCsvLabelSet::nedtFldWidth, "1", {80, 0, 10, 0}, "2.7"},     // the shortest
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    TNumberEdit *edit = (*w).*c.edit;
    typeText(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(box->geometry().topLeft(), c.geometry.topLeft());
    EXPECT_EQ(box->width(), c.geometry.width());
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
  }
  EXPECT_TRUE(boxes.shown().isEmpty());
  typeText(w->nedtFldTop, QStringLiteral("1.25"));
  QTest::keyClick(w->nedtFldTop, Qt::Key_Return);
  EXPECT_EQ(box->y(), 0);
  EXPECT_EQ(w->nedtFldTop->text(), QStringLiteral("0.0"));
  EXPECT_EQ(boxes.shown().size(), 1);

  // A vertical box: its height is the length, typed; its width the thickness.
  QTest::mouseClick(w->pbeFld[2], Qt::LeftButton, Qt::NoModifier, {5, 50});
  EXPECT_TRUE(w->nedtFldWidth->isReadOnly());
  EXPECT_FALSE(w->nedtFldHeight->isReadOnly());
  typeText(w->nedtFldHeight, QStringLiteral("30"));
  QTest::keyClick(w->nedtFldHeight, Qt::Key_Return);
  EXPECT_EQ(w->pbeFld[2]->height(), 113); // 299 x 0.37795 + 0.5
  EXPECT_EQ(w->nedtFldHeight->text(), QStringLiteral("30.0"));
}

TEST_F(TypedTest, TheCounterNamesTheLabelAndItsLineInTheFile) {
  // A header, then a record printed twice, one not printed, one printed once.
  writeCsv(QStringLiteral("名前,部数\r\n山田,2\r\n佐藤,0\r\n鈴木,1\r\n"));
  CsvHead = true;
  CsvFsu = 2;
  MessageScript boxes;
  w = open();
  EXPECT_EQ(w->lblRecNo->text(), QStringLiteral("1 / 3 件（2行目）"));
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  EXPECT_EQ(w->lblRecNo->text(), QStringLiteral("2 / 3 件（2行目）"));
  QTest::mouseClick(w->ssbCsvNext, Qt::LeftButton);
  EXPECT_EQ(w->lblRecNo->text(), QStringLiteral("3 / 3 件（4行目）"));
  QTest::mouseClick(w->ssbCsvFirst, Qt::LeftButton);
  EXPECT_EQ(w->lblRecNo->text(), QStringLiteral("1 / 3 件（2行目）"));
  w->ShowLineNotPrinted(2);
  w->UpdateRecordButtons();
  EXPECT_EQ(w->lblRecNo->text(), QStringLiteral("－ / 3 件（3行目）"));
}

TEST_F(TypedTest, NoRecordsCountsNone) {
  writeCsv(QString());
  MessageScript boxes;
  w = open();
  EXPECT_EQ(w->lblRecNo->text(), QStringLiteral("－ / 0 件"));
}

// Held, the offset buttons and the geometry arrows repeat their steps; a press that repeated adds
// no step when let go. The repeats are stepped by hand (see the platform's own test for the
// timing).
TEST_F(TypedTest, HeldButtonsRepeatTheirSteps) {
  MessageScript boxes;
  openLayout();
  TShineSpeedButton *right = w->spbOfsetRight;
  auto *repeat = right->findChild<TAutoRepeat *>();
  ASSERT_NE(repeat, nullptr);
  QTest::mousePress(right, Qt::LeftButton, Qt::NoModifier, {10, 10});
  EXPECT_EQ(repeat->pendingDelay(), 400);
  for (int i = 0; i < 3; ++i)
    repeat->fire();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("0.3"));
  QTest::mouseRelease(right, Qt::LeftButton, Qt::NoModifier, {10, 10});
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("0.3"));
  EXPECT_FALSE(repeat->active());
  QTest::mouseClick(right, Qt::LeftButton, Qt::NoModifier, {10, 10}); // a plain click: one step
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("0.4"));

  const int top = w->udLblUpSp->Position();
  QTest::mousePress(w->udLblUpSp->upButton(), Qt::LeftButton);
  TAutoRepeat *up = w->udLblUpSp->repeater(TUpDown::Button::Up);
  up->fire();
  up->fire();
  QTest::mouseRelease(w->udLblUpSp->upButton(), Qt::LeftButton);
  EXPECT_EQ(w->udLblUpSp->Position(), top + 3);
  EXPECT_EQ(w->nedtLblUpSp->text(), QLocale::c().toString((top + 3) / 10.0, 'f', 1));
  EXPECT_TRUE(boxes.shown().isEmpty());

  // Each press is one step, however often it repeated: the arrow's three steps, the plain click,
  // the offset's three repeats.
  w->Undo();
  EXPECT_EQ(w->udLblUpSp->Position(), top);
  w->Undo();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("0.3"));
  w->Undo();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("0.0"));
  w->Redo();
  EXPECT_EQ(w->nedtOfsetX->text(), QStringLiteral("0.3"));
}

// A length typed for a box is the length it prints: the box's card pixels give back the typed
// tenth-millimetres, whichever way its pixels were rounded (30.3 mm is 114.14 pixels, rounded
// down; 25.2 mm 94.87, rounded up), along a line and down a column. A length no box of whole
// pixels prints (30.2 mm) gives the nearest one that prints.
TEST_F(TypedTest, ATypedLengthPrintsExactly) {
  MessageScript boxes;
  openLayout();
  const struct {
    int item;
    const char *typed;
    int printed; // tenth-millimetres, as the page procedure draws the box
  } cases[] = {
      {1, "30.3", 303}, {1, "25.2", 252}, {1, "25.5", 255}, {1, "42.2", 422}, {1, "50.1", 501},
      {1, "30.5", 305}, {1, "30.2", 303}, {2, "30.3", 303}, {2, "25.2", 252}, {2, "42.2", 422},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + c.typed);
    QTest::mouseClick(w->pbeFld[c.item], Qt::LeftButton, Qt::NoModifier, {5, 5});
    ASSERT_EQ(w->FActObj, w->pbeFld[c.item]);
    TNumberEdit *edit = c.item == 1 ? w->nedtFldWidth : w->nedtFldHeight;
    typeText(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QString::number(c.printed / 10.0, 'f', 1));
    const std::vector<labelcheck::Item> items = w->labelJob().items();
    const auto printed = std::find_if(
        items.begin(), items.end(), [&](const labelcheck::Item &i) { return i.number == c.item; });
    ASSERT_NE(printed, items.end());
    EXPECT_EQ(printed->room(), c.printed);
  }
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
}
