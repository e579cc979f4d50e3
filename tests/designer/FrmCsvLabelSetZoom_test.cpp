// The card's zoom on the real designer window: 100 % at every opening; a drag at any zoom moves
// and stretches the item by the card pixels of true scale, so the steps and the saved file are
// those of the same work at 100 %; a fitted text keeps its size at every zoom; the card area
// grows with the window and 「全体表示」 shows a large card whole.
#include "designerfixture.h"

#include "designer/CardView.h"
#include "label/LabelGeometry.h"
#include "support/messagescript.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Chooses `text` in the zoom's list with the arrow keys, as the user can.
void chooseZoom(TFrmCsvLabelSet &w, const QString &text) {
  const int target = w.cmbZoom->findText(text);
  ASSERT_GE(target, 0) << text.toStdString();
  while (w.cmbZoom->currentIndex() != target)
    QTest::keyClick(w.cmbZoom, w.cmbZoom->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Where a point of the card lies on the view's viewport.
QPoint onViewport(const TFrmCsvLabelSet &w, QPointF card) {
  return w.scbCard->mapFromScene(card);
}

// The width of the black ink inside `area` of `image`: the text, the frames being grey or blue.
struct Ink {
  int left = -1, right = -1;
  int width() const { return left < 0 ? 0 : right - left + 1; }
};
Ink inkAcross(const QImage &image, const QRect &area) {
  Ink ink;
  for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 120 && c.green() < 120 && c.blue() < 120) {
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
  return ink;
}

// Item 1 horizontal at card pixels (150, 70), 60 long, near the card's middle, which the view
// keeps in its middle at every zoom; item 2 and the card as the two-item designer has them.
class ZoomTest : public TwoItemDesignerTest {
protected:
  void openLayout() { openWithItem1At(70, 150, 60); }
};

} // namespace

TEST_F(ZoomTest, EveryOpeningShowsTrueScale) {
  openLayout();
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("100 %"));
  EXPECT_EQ(w->scbCard->zoom(), 1.0);
  // At true scale the card lies in the middle of its area on whole pixels, as it always did.
  const QRect card = w->scbCard->cardOnViewport();
  EXPECT_EQ(card.size(), QSize(367, 175));
  EXPECT_EQ(card.left(), (w->scbCard->viewport()->width() - 367) / 2);
  EXPECT_EQ(card.top(), (w->scbCard->viewport()->height() - 175) / 2);

  chooseZoom(*w, QStringLiteral("200 %"));
  EXPECT_EQ(w->scbCard->zoom(), 2.0);
  EXPECT_EQ(w->scbCard->cardOnViewport().size(), QSize(734, 350));
  // The zoom changed nothing to save: closing asks nothing.
  MessageScript none;
  w->close();
  EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join(u'|').toStdString();
  w.reset();

  w = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("100 %"));
  EXPECT_EQ(w->scbCard->zoom(), 1.0);
}

// The same work by the mouse and a key at each zoom: a drag of item 1's body by 10 x 4 card
// pixels, one pixel of the screen at a time, a stretch of its right edge by 6, a nudge to the
// right. The screen's pixels are the card's times the zoom.
TEST_F(ZoomTest, TheSameWorkAtAnyZoomGivesTheSameStepsAndFile) {
  struct Session {
    std::vector<label::LabelLayout> steps; // the layout after each step, oldest first
    QByteArray file;                       // POSTCSV.INI as saved
    QRect box;                             // item 1 at the end, card pixels
  };
  const auto work = [&](const QString &zoomText, int factorTimes2) -> Session {
    Session s;
    openLayout();
    if (!w)
      return s;
    chooseZoom(*w, zoomText);
    EXPECT_EQ(w->scbCard->zoom() * 2, factorTimes2);
    QWidget *vp = w->scbCard->viewport();
    const auto screen = [&](int cardPixels) { return cardPixels * factorTimes2 / 2; };
    // The body, one screen pixel at a time.
    const QRect at = w->pbeFld[1]->geometry();
    QPoint p = onViewport(*w, QPointF(at.left() + 30.25, at.top() + 5.25));
    EXPECT_TRUE(vp->rect().contains(p));
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(w->isDrag);
    for (int i = 0; i < screen(10); ++i)
      QTest::mouseMove(vp, p += QPoint(1, 0));
    for (int i = 0; i < screen(4); ++i)
      QTest::mouseMove(vp, p += QPoint(0, 1));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, p);
    // The right edge, 2 card pixels inside it, in one move.
    const QRect moved = w->pbeFld[1]->geometry();
    p = onViewport(*w, QPointF(moved.right() - 1.75, moved.top() + 5.25));
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(w->isHRsz, 2);
    QTest::mouseMove(vp, p += QPoint(screen(6), 0));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, p);
    QTest::keyClick(w->edtDummy, Qt::Key_Right);
    s.box = w->pbeFld[1]->geometry();
    // The steps, read back by undoing them all, then done again.
    s.steps.push_back(w->windowSettings());
    while (w->FHistory.canUndo()) {
      w->Undo();
      s.steps.insert(s.steps.begin(), w->windowSettings());
    }
    while (w->FHistory.canRedo())
      w->Redo();
    MessageScript saving({msgbox::Result::Yes, msgbox::Result::Ok});
    w->close();
    w.reset();
    s.file = readBytes(SettingsFilePath());
    return s;
  };
  const Session trueScale = work(QStringLiteral("100 %"), 2);
  EXPECT_EQ(trueScale.box, QRect(150 + 10 + 1, 70 + 4, 60 + 6, trueScale.box.height()));
  ASSERT_EQ(trueScale.steps.size(), 4u); // as opened, then the drag, the stretch and the nudge
  EXPECT_FALSE(trueScale.file.isEmpty());
  for (const auto &[text, times2] : {std::pair{"50 %", 1}, {"200 %", 4}, {"400 %", 8}}) {
    SCOPED_TRACE(text);
    const Session zoomed = work(QString::fromUtf8(text), times2);
    EXPECT_EQ(zoomed.box, trueScale.box);
    EXPECT_TRUE(zoomed.steps == trueScale.steps) << zoomed.steps.size();
    EXPECT_EQ(zoomed.file, trueScale.file);
  }
}

// A fitted text is shrunk as printing shrinks it to the box's length, at every zoom: its ink is
// the zoom times its ink at 100 %, and it stays within the box.
TEST_F(ZoomTest, AFittedTextKeepsItsSizeAtEveryZoom) {
  writeCsv(QStringLiteral("東京都千代田区,x\r\n"));
  // Near the card's middle, which the view keeps in its middle as the zoom changes.
  CardFlds[1] = {QStringLiteral("IPAGothic"), 20, false, false, false, true, 0, 80, 143, 80, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  const QRect box = w->pbeFld[1]->geometry();
  const auto inkAt = [&](const QString &zoomText) {
    chooseZoom(*w, zoomText);
    const QImage shown = w->scbCard->viewport()->grab().toImage();
    const QRect onScreen = w->scbCard->viewportTransform().mapRect(QRectF(box)).toAlignedRect();
    EXPECT_TRUE(shown.rect().contains(onScreen)) << zoomText.toStdString();
    return std::pair{inkAcross(shown, onScreen), onScreen};
  };
  const auto [base, baseBox] = inkAt(QStringLiteral("100 %"));
  // Shrunk: 20 points of this text would be far longer than the box.
  ASSERT_GT(base.width(), 60);
  EXPECT_LE(base.width(), box.width());
  for (const auto &[text, zoom] : {std::pair{"50 %", 0.5}, {"200 %", 2.0}, {"400 %", 4.0}}) {
    SCOPED_TRACE(text);
    const auto [ink, shownBox] = inkAt(QString::fromUtf8(text));
    EXPECT_NEAR(ink.width(), base.width() * zoom, 2 + 0.04 * base.width() * zoom);
    EXPECT_GE(ink.left, shownBox.left());
    EXPECT_LE(ink.right, shownBox.right());
  }
}

// 角形2号 is taller than the card area of the first size: at 100 % it scrolls; 「全体表示」 shows
// it whole, and a larger window shows it whole and larger; the zoom's strip stays at the foot.
TEST_F(ZoomTest, TheCardAreaGrowsWithTheWindowAndFitShowsALargeCardWhole) {
  FakePrinter office;
  office.name = QStringLiteral("Office");
  office.papers.append({71, QStringLiteral("角形 2 号"), 2400, 3320});
  Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
  writeCsv(QStringLiteral("123-4567,東京都,千代田区,会社,部署,山田太郎\r\n"));
  w = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->resize(681, 532); // the first size, whatever room the screen gives a large card
  const QSize first = w->scbCard->viewport()->size();
  {
    MessageScript offers({msgbox::Result::No, msgbox::Result::No, msgbox::Result::No});
    typeSheetNumber(*w, QStringLiteral("角形2号"));
  }
  w->resize(681, 532);
  ASSERT_EQ(w->pnlCard->size(),
            QSize(labelgeo::tenthMmToCard(2400), labelgeo::tenthMmToCard(3320)));
  EXPECT_EQ(w->scbCard->zoom(), 1.0);
  EXPECT_TRUE(w->scbCard->verticalScrollBar()->isVisible());
  EXPECT_FALSE(w->scbCard->viewport()->rect().contains(w->scbCard->cardOnViewport()));

  chooseZoom(*w, QStringLiteral("全体表示"));
  const QRect small = w->scbCard->cardOnViewport();
  EXPECT_TRUE(w->scbCard->viewport()->rect().contains(small));
  EXPECT_LT(w->scbCard->zoom(), 1.0);
  EXPECT_FALSE(w->scbCard->verticalScrollBar()->isVisible());
  EXPECT_GE(small.height(), first.height() - 2 * TCardView::Margin - 1);

  w->resize(1100, 900);
  EXPECT_GT(w->scbCard->viewport()->height(), first.height() + 300);
  const QRect large = w->scbCard->cardOnViewport();
  EXPECT_TRUE(w->scbCard->viewport()->rect().contains(large));
  EXPECT_GT(large.height(), small.height() + 300);
  // The focus sink of the boxes stays out of sight in the taller window.
  EXPECT_GE(w->edtDummy->y(), w->Panel1->height());
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  w->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/designer-fit.png"));
  // The strip of the zoom at the area's foot, right of the card's view.
  EXPECT_EQ(w->cmbZoom->geometry().bottom() > w->scbCard->geometry().bottom(), true);
  EXPECT_EQ(w->cmbZoom->geometry().right(), w->pnlCardBase->width() - 5);
  // Back at the first size the card is whole again, smaller.
  w->resize(681, 532);
  EXPECT_TRUE(w->scbCard->viewport()->rect().contains(w->scbCard->cardOnViewport()));
  EXPECT_EQ(w->scbCard->cardOnViewport().size(), small.size());
}

// Zoomed in, the selected box is scrolled into sight, wherever on the card it lies.
TEST_F(ZoomTest, ZoomingInKeepsTheSelectedBoxInSight) {
  writeCsv(QStringLiteral("東京都千代田区,山田太郎\r\n"));
  CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 5, 5, 60, true};
  CardFlds[2] = {
      QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 150, 300, 60, true};
  ASSERT_TRUE(SaveLabelSettings());
  w = open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  for (const int n : {1, 2}) {
    SCOPED_TRACE(n);
    chooseZoom(*w, QStringLiteral("100 %"));
    QTest::mousePress(w->pbeFld[n], Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mouseRelease(w->pbeFld[n], Qt::LeftButton, {}, QPoint(30, 5));
    ASSERT_EQ(w->FActObj, w->pbeFld[n]);
    chooseZoom(*w, QStringLiteral("400 %"));
    const QRect shown =
        w->scbCard->viewportTransform().mapRect(QRectF(w->pbeFld[n]->geometry())).toAlignedRect();
    EXPECT_TRUE(w->scbCard->viewport()->rect().contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
  }
}

// Ctrl and the wheel over the card step through the list's zooms; from 全体表示 the next one
// up or down from the fit; the wheel alone zooms nothing.
TEST_F(ZoomTest, CtrlAndTheWheelStepTheZoom) {
  openLayout();
  QWidget *vp = w->scbCard->viewport();
  const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(vp->width() / 2.0, vp->height() / 2.0);
    QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &e);
  };
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("150 %"));
  EXPECT_EQ(w->scbCard->zoom(), 1.5);
  wheel(-120, Qt::ControlModifier);
  wheel(-120, Qt::ControlModifier);
  wheel(-120, Qt::ControlModifier);
  wheel(-120, Qt::ControlModifier); // below the smallest: stays there
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("50 %"));
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("50 %"));
  // The card 367 x 175 fits its area at a little over 100 %: the next up is 150 %, down 100 %.
  chooseZoom(*w, QStringLiteral("全体表示"));
  ASSERT_GT(w->scbCard->zoom(), 1.0);
  ASSERT_LT(w->scbCard->zoom(), 1.5);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("150 %"));
  chooseZoom(*w, QStringLiteral("全体表示"));
  wheel(-120, Qt::ControlModifier);
  EXPECT_EQ(w->cmbZoom->currentText(), QStringLiteral("100 %"));
}
