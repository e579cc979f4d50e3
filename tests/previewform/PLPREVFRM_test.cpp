#include "previewform/PLPREVFRM.h"
#include "previewform/plPostPrevU.h"
#include "previewform/plPrevParts.h"
#include "previewform/plPrevZoom.h"

#include "support/ink.h"
#include "ui/statusbar.h"
#include "prevwinfixture.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace prevzoom;

TEST(PrevZoom, WholePageFitByWidthOrHeight) {
  struct {
    QSize area;
    double R;
    QRect fit;
  } cases[] = {
      // Relatively taller area: 15 left and right, centred vertically.
      {{400, 800}, 1.5, QRect(15, 122, 370, 555)},
      // Relatively wider area: 15 top and bottom, centred horizontally.
      {{800, 400}, 1.5, QRect(277, 15, 246, 370)},
      // Equal ratios fit by width.
      {{700, 990}, 2970.0 / 2100, QRect(15, 21, 670, 947)},
  };
  for (const auto &c : cases)
    EXPECT_EQ(wholePageFit(c.area, c.R), c.fit) << c.area.width() << "x" << c.area.height();
  EXPECT_EQ(pageWidthFit(500, 1.5), QRect(15, 15, 470, 705));
}

TEST(PrevZoom, StepsTruncateAndStopAtTheLimits) {
  EXPECT_EQ(zoomDownWidth(333), 299);
  EXPECT_EQ(zoomUpWidth(299), 332);
  EXPECT_EQ(heightFor(299, 1.5), 448);
  EXPECT_FALSE(canZoomDown(100));
  EXPECT_TRUE(canZoomDown(101));
  const QSize screen(800, 600);
  EXPECT_TRUE(canZoomUp({1599, 1799}, screen));
  EXPECT_FALSE(canZoomUp({1600, 100}, screen));
  EXPECT_FALSE(canZoomUp({100, 1800}, screen));
}

TEST(PrevZoom, WheelScrollsAFifthOfTheDelta) {
  struct {
    int delta, position;
  } cases[] = {{-120, 124}, {120, 76}, {7, 99}, {4, 100}, {-4, 100}, {-7, 101}};
  for (auto c : cases)
    EXPECT_EQ(wheelScrollPosition(100, c.delta), c.position) << c.delta;
}

class PrevForm : public PrevWindowFixture {
protected:
  static QRect frameOf(QWidget *w) { return w->geometry(); }
};

TEST_F(PrevForm, ButtonsShownByOptionsAndPlacedLeftToRight) {
  struct Case {
    TplPrevBtnOptions options;
    bool recorded;
    std::vector<QString> visible; // in order, with their left edges below
    std::vector<int> lefts;
  } cases[] = {
      {0x13FD,
       false,
       {"PrintBtn", "FirstPageBtn", "PriorPageBtn", "NextPageBtn", "LastPageBtn", "ZoomDownBtn",
        "ZoomUpBtn", "PageWholeBtn", "PageWidthBtn", "CloseBtn"},
       {2, 83, 136, 189, 242, 295, 348, 401, 454, 507}},
      {btn(boPrintBtn) | btn(boPrinterSetBtn) | btn(boHelpBtn) | btn(boCloseBtn),
       false,
       {"PrintBtn", "PrinterSetBtn", "HelpBtn", "CloseBtn"},
       {2, 83, 164, 217}},
      // A recorded document has no printer set-up button.
      {btn(boPrinterSetBtn) | btn(boInfoBtn), true, {"InfoBtn"}, {2}},
  };
  for (const Case &c : cases) {
    auto prev = makePrev(1);
    if (c.recorded) {
      prev->BeginDoc();
      prev->EndDoc();
    }
    prev->setBtnOptions(c.options);
    TplPrevForm form;
    form.setplPrev(prev.get());
    std::vector<QString> visible;
    std::vector<int> lefts;
    for (const auto &s : form.buttons())
      if (!s.button->isHidden()) {
        visible.push_back(s.button->objectName());
        lefts.push_back(s.button->x());
      }
    EXPECT_EQ(visible, c.visible) << std::hex << c.options;
    EXPECT_EQ(lefts, c.lefts) << std::hex << c.options;
  }
}

TEST_F(PrevForm, ToolBarButtonsCaptionsHintsAndWidths) {
  struct {
    const char *caption, *hint;
    int width;
  } want[] = {
      {"印刷 (&P)", "印刷", 80}, {"プリンタ設定", "プリンタと用紙の設定保存", 80},
      {"先頭頁", "先頭頁", 52},  {"前頁", "前頁", 52},
      {"次頁", "次頁", 52},      {"最終頁", "最終頁", 52},
      {"縮小", "縮小", 52},      {"拡大", "拡大", 52},
      {"全体", "全体表示", 52},  {"頁幅", "横幅基準表示", 52},
      {"ヘルプ", "ヘルプ", 52},  {"情報", "バージョン情報", 52},
      {"閉じる", "閉じる", 52},
  };
  TplPrevForm form;
  ASSERT_EQ(form.buttons().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const QToolButton *b = form.buttons()[i].button;
    EXPECT_EQ(b->text(), QString::fromUtf8(want[i].caption));
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(want[i].hint));
    EXPECT_EQ(b->size(), QSize(want[i].width, 50)) << b->objectName().toStdString();
    EXPECT_EQ(form.buttons()[i].option, int(i));
    EXPECT_EQ(b->isEnabled(), b == form.CloseBtn); // until a page is shown
  }
  EXPECT_EQ(form.CoolBar1->height(), 54);
  EXPECT_TRUE(form.Image1->isHidden());
}

TEST_F(PrevForm, ButtonsEnabledByPage) {
  struct {
    int count, page;
    bool first, prior, next, last;
  } cases[] = {
      {1, 1, false, false, false, false},
      {3, 1, false, false, true, true},
      {3, 2, true, true, true, true},
      {3, 3, true, true, false, false},
  };
  for (auto c : cases) {
    auto prev = makePrev(c.count);
    prev->setBtnOptions(0x1FFF);
    prev->setPageNumber(c.page);
    TplPrevForm *form = show(*prev);
    for (QToolButton *b : {form->PrintBtn, form->PrinterSetBtn, form->ZoomDownBtn, form->ZoomUpBtn,
                           form->PageWholeBtn, form->PageWidthBtn, form->CloseBtn})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " page " << c.page;
    EXPECT_FALSE(form->HelpBtn->isEnabled());
    EXPECT_FALSE(form->InfoBtn->isEnabled());
    EXPECT_EQ(form->FirstPageBtn->isEnabled(), c.first) << c.count << "/" << c.page;
    EXPECT_EQ(form->PriorPageBtn->isEnabled(), c.prior) << c.count << "/" << c.page;
    EXPECT_EQ(form->NextPageBtn->isEnabled(), c.next) << c.count << "/" << c.page;
    EXPECT_EQ(form->LastPageBtn->isEnabled(), c.last) << c.count << "/" << c.page;
    prev->Close();
  }
}

TEST_F(PrevForm, ShowingFitsTheWholePageWithFrameAndShadow) {
  auto prev = makePrev(2);
  prev->setStatusBarText("2頁");
  TplPrevForm *form = show(*prev);
  ASSERT_FALSE(form->Image1->isHidden());
  EXPECT_EQ(form->windowTitle(), "印刷プレビュー");
  // The stored layout leaves the 878 x 600 window a scroll area of 878 x 520, relatively wider
  // than the page (R = 2970 / 2100): 490 high, Trunc(490 / R) = 346 wide, at
  // Trunc((878 - 346) / 2) = 266.
  ASSERT_EQ(form->ScrollBox1->size(), QSize(878, 520));
  ASSERT_EQ(QSize(prev->ViewWidth(), prev->ViewHeight()), QSize(2100, 2970));
  const QRect img = frameOf(form->Image1);
  EXPECT_EQ(img, QRect(266, 15, 346, 490));
  EXPECT_EQ(frameOf(form->Shape1),
            QRect(img.left() - 1, img.top() - 1, img.width() + 1, img.height() + 1));
  EXPECT_EQ(frameOf(form->Shape2),
            QRect(img.left() + 2, img.top() + 2, img.width() + 2, img.height() + 2));
  EXPECT_FALSE(form->Shape2->isHidden());
  EXPECT_EQ(form->StatusBar->panelText(0), "  A4");
  EXPECT_EQ(form->StatusBar->panelText(1), "2頁");
  EXPECT_EQ(prev->PageNumber(), 1);
  EXPECT_EQ(drawn.back(), 1);
  prev->Close();
}

TEST_F(PrevForm, PagingDrawsThePageAsked) {
  auto prev = makePrev(4);
  TplPrevForm *form = show(*prev);
  drawn.clear();
  std::vector<int> viewed;
  prev->OnAfterView = [&](QObject *sender, int page) {
    EXPECT_EQ(sender, form);
    viewed.push_back(page);
  };
  QTest::mouseClick(form->NextPageBtn, Qt::LeftButton);
  QTest::mouseClick(form->LastPageBtn, Qt::LeftButton);
  QTest::mouseClick(form->PriorPageBtn, Qt::LeftButton);
  QTest::mouseClick(form->FirstPageBtn, Qt::LeftButton);
  EXPECT_EQ(drawn, (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(viewed, drawn);
  // On the first page the first-page action does nothing (its button is disabled too).
  form->FirstPageBtnClick();
  form->PriorPageBtnClick();
  EXPECT_EQ(drawn.size(), 4u);
  prev->Close();
}

TEST_F(PrevForm, ZoomStepsTruncateAndStopAtTheLimits) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  form->ImgWidth = 333;
  QTest::mouseClick(form->ZoomDownBtn, Qt::LeftButton);
  EXPECT_EQ(prev->ZoomType(), ztOther);
  // 90 % of 333 is 299.7, cut to 299; the page's 2970 / 2100 makes it Trunc(422.87) = 422 high.
  EXPECT_EQ(form->Image1->size(), QSize(299, 422));
  EXPECT_EQ(form->Image1->pos(), QPoint(form->ImgLeft, form->ImgTop));
  QTest::mouseClick(form->ZoomUpBtn, Qt::LeftButton);
  EXPECT_EQ(form->Image1->width(), 332);

  for (int i = 0; i < 40 && form->ZoomDownBtn->isEnabled(); ++i)
    form->ZoomDownBtnClick();
  EXPECT_FALSE(form->ZoomDownBtn->isEnabled());
  EXPECT_LE(form->Image1->width(), 100);
  EXPECT_GT(form->Image1->width(), 89);

  form->setScreenSizeForTest(QSize(300, 1000));
  for (int i = 0; i < 40 && form->ZoomUpBtn->isEnabled(); ++i)
    form->ZoomUpBtnClick();
  EXPECT_FALSE(form->ZoomUpBtn->isEnabled());
  EXPECT_TRUE(form->ZoomDownBtn->isEnabled());
  EXPECT_GE(form->Image1->width(), 600);
  EXPECT_LT(form->Image1->width(), 667);
  prev->Close();
}

TEST_F(PrevForm, ResizeRefitsOnlyInTheFitModes) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  // A4, R = 2970 / 2100. The 700 x 500 window's scroll area is 700 x 420: 390 high,
  // Trunc(390 / R) = 275 wide, at Trunc((700 - 275) / 2) = 212.
  form->resize(700, 500);
  ASSERT_EQ(form->ScrollBox1->size(), QSize(700, 420));
  EXPECT_EQ(frameOf(form->Image1), QRect(212, 15, 275, 390));

  // Page width: the client 700 less the vertical bar's 14 is 686, the picture 656 wide and
  // Trunc(656 x R) = 927 high.
  QTest::mouseClick(form->PageWidthBtn, Qt::LeftButton);
  ASSERT_EQ(form->ScrollBox1->viewport()->width(), 686);
  EXPECT_EQ(frameOf(form->Image1), QRect(15, 15, 656, 927));
  // The tall page brought in the vertical bar: the fit used the narrowed client width.
  EXPECT_TRUE(form->ScrollBox1->verticalScrollBar()->isVisible());
  // 800 wide: client 786, the picture 756 x Trunc(756 x R) = 1069.
  form->resize(800, 500);
  ASSERT_EQ(form->ScrollBox1->viewport()->width(), 786);
  EXPECT_EQ(frameOf(form->Image1), QRect(15, 15, 756, 1069));

  form->ZoomDownBtnClick();
  const QRect zoomed = frameOf(form->Image1);
  form->resize(600, 450);
  EXPECT_EQ(frameOf(form->Image1), zoomed);

  form->resize(200, 100);
  EXPECT_EQ(form->size(), QSize(350, 350));
  prev->Close();
}

TEST_F(PrevForm, WheelScrollsTheArea) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  form->PageWidthBtnClick();
  QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 200);
  bar->setValue(100);
  QWidget *vp = form->ScrollBox1->viewport();
  for (auto [delta, expected] : {std::pair{-120, 124}, {7, 123}, {4, 123}}) {
    QWheelEvent ev(QPointF(20, 20), vp->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &ev);
    EXPECT_TRUE(ev.isAccepted());
    EXPECT_EQ(bar->value(), expected) << delta;
  }
  prev->Close();
}

// Status panel 2 says the page and the zoom; the page keys go where the page buttons go. The
// whole page in the 878 x 600 window is 346 pixels wide; at 96 pixels per inch the A4 page's
// 2100 tenth-millimetres are 2100 / 254 x 96 = 793.70 pixels: 346 / 793.70 = 43.6 %, shown 44 %.
TEST_F(PrevForm, StatusShowsPageAndZoomAndTheKeysPageAndZoom) {
  auto prev = makePrev(4);
  prev->setBtnOptions(0x1FFF);
  TplPrevForm *form = show(*prev);
  QWidget *focus = form->ScrollBox1; // where the keys arrive
  ASSERT_EQ(form->Image1->width(), 346);
  EXPECT_EQ(form->StatusBar->panelText(2), QStringLiteral("  1 / 4 頁　44%"));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  } keys[] = {
      {Qt::Key_PageDown, {}, 2},
      {Qt::Key_PageDown, {}, 3},
      {Qt::Key_End, {}, 4},
      {Qt::Key_PageDown, {}, 4},
      {Qt::Key_Home, {}, 1},
      {Qt::Key_PageUp, {}, 1},
      {Qt::Key_PageDown, {}, 2},
      {Qt::Key_PageUp, {}, 1},
      {Qt::Key_PageDown, Qt::AltModifier, 1}, // Alt and Ctrl combinations are left alone
      {Qt::Key_End, Qt::ControlModifier, 1},
  };
  for (const auto &k : keys) {
    QTest::keyClick(focus, k.key, k.modifiers);
    EXPECT_EQ(prev->PageNumber(), k.page)
        << QKeySequence(k.key | k.modifiers).toString().toStdString();
    EXPECT_EQ(form->StatusBar->panelText(2), QStringLiteral("  %1 / 4 頁　44%").arg(k.page));
  }
  // + and - zoom by the buttons' steps: Trunc(346 x 100 / 90) = 384, 48.4 %; Trunc(384 x 0.9)
  // = 345, 43.5 %.
  QTest::keyClick(focus, Qt::Key_Plus);
  EXPECT_EQ(form->Image1->width(), 384);
  EXPECT_EQ(form->StatusBar->panelText(2), QStringLiteral("  1 / 4 頁　48%"));
  QTest::keyClick(focus, Qt::Key_Minus);
  EXPECT_EQ(form->Image1->width(), 345);
  EXPECT_EQ(form->StatusBar->panelText(2), QStringLiteral("  1 / 4 頁　43%"));

  // A page taller than the view: Page Down reads down the page first, then turns it and starts
  // at its top; Page Up reads back up, then shows the end of the page before.
  form->PageWidthBtnClick();
  QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
  ASSERT_GT(bar->maximum(), bar->pageStep());
  QTest::keyClick(focus, Qt::Key_PageDown);
  EXPECT_EQ(prev->PageNumber(), 1);
  EXPECT_EQ(bar->value(), bar->pageStep());
  for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
    QTest::keyClick(focus, Qt::Key_PageDown);
  ASSERT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(prev->PageNumber(), 1);
  QTest::keyClick(focus, Qt::Key_PageDown);
  EXPECT_EQ(prev->PageNumber(), 2);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(focus, Qt::Key_PageUp);
  EXPECT_EQ(prev->PageNumber(), 1);
  EXPECT_EQ(bar->value(), bar->maximum());

  // Escape closes the window as its close button does; the component made it, so it goes.
  QPointer<TplPrevForm> window(form);
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_TRUE(window.isNull() || !window->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
}

// Ctrl with plus or minus, and Ctrl with the wheel, zoom by the zoom buttons' steps (346 ->
// 384 -> 426 up, 384 -> 345 down); a wheel sends its notches in parts of 120 on fine wheels, and
// the parts add up to one step.
TEST_F(PrevForm, CtrlKeysAndCtrlWheelZoomByTheButtonsSteps) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  QWidget *focus = form->ScrollBox1;
  ASSERT_EQ(form->Image1->width(), 346);
  const struct {
    Qt::Key key;
    int width;
  } keys[] = {{Qt::Key_Plus, 384}, {Qt::Key_Minus, 345}, {Qt::Key_Equal, 383},
              {Qt::Key_Semicolon, 425}, {Qt::Key_Minus, 382}};
  for (const auto &k : keys) {
    QTest::keyClick(focus, k.key, Qt::ControlModifier);
    EXPECT_EQ(form->Image1->width(), k.width) << QKeySequence(k.key).toString().toStdString();
  }
  QWidget *vp = form->ScrollBox1->viewport();
  const QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent ev(QPointF(20, 20), vp->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                   Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &ev);
    EXPECT_TRUE(ev.isAccepted());
  };
  const int scrolled = bar->value();
  wheel(120, Qt::ControlModifier); // Trunc(382 x 100 / 90) = 424
  EXPECT_EQ(form->Image1->width(), 424);
  wheel(-60, Qt::ControlModifier); // half a notch: no step yet
  EXPECT_EQ(form->Image1->width(), 424);
  wheel(-60, Qt::ControlModifier); // Trunc(424 x 0.9) = 381
  EXPECT_EQ(form->Image1->width(), 381);
  wheel(-240, Qt::ControlModifier); // two notches at once: two steps, 342 then 307
  EXPECT_EQ(form->Image1->width(), 307);
  EXPECT_EQ(bar->value(), scrolled); // zooming does not scroll as a plain wheel would
  wheel(-120, Qt::NoModifier);       // without Ctrl the wheel scrolls and the zoom stays
  EXPECT_EQ(form->Image1->width(), 307);
  prev->Close();
}

// The page box shows the page and takes a typed number: Enter goes there; it takes no number
// beyond the last page (of "99" the second 9 is refused); the paging buttons keep it in step.
TEST_F(PrevForm, TypedPageNumberGoesToThatPage) {
  auto prev = makePrev(12);
  TplPrevForm *form = show(*prev);
  QSpinBox *box = form->PageNumberEdit;
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isEnabled());
  EXPECT_EQ(box->value(), 1);
  EXPECT_EQ(box->maximum(), 12);
  // After the last visible tool bar button, so the buttons keep their places.
  EXPECT_GT(box->x(), form->CloseBtn->geometry().right());
  const struct {
    QString typed;
    int page;
  } cases[] = {{"7", 7}, {"12", 12}, {"3", 3}, {"99", 9}};
  for (const auto &c : cases) {
    const int before = prev->PageNumber();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(prev->PageNumber(), before); // typing alone turns no page
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(prev->PageNumber(), c.page) << c.typed.toStdString();
    EXPECT_EQ(drawn.back(), c.page) << c.typed.toStdString();
    EXPECT_EQ(form->StatusBar->panelText(2).section(u'頁', 0, 0).trimmed(),
              QStringLiteral("%1 / 12").arg(c.page));
  }
  form->FirstPageBtnClick();
  EXPECT_EQ(box->value(), 1);
  form->NextPageBtnClick();
  EXPECT_EQ(box->value(), 2);
  prev->Close();
}

// Keys whose buttons the component's options hide do nothing; Escape needs the close button.
TEST_F(PrevForm, KeysFollowTheButtonsTheOptionsShow) {
  auto prev = makePrev(3);
  prev->setBtnOptions(btn(boPrintBtn) | btn(boPriorPageBtn) | btn(boZoomDownBtn));
  TplPrevForm *form = show(*prev);
  QWidget *focus = form->ScrollBox1;
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Plus, Qt::Key_Escape})
    QTest::keyClick(focus, key);
  EXPECT_EQ(prev->PageNumber(), 1);
  EXPECT_EQ(form->Image1->width(), 346);
  EXPECT_TRUE(form->isVisible());
  prev->setPageNumber(3);
  form->DrawMetaImage();
  QTest::keyClick(focus, Qt::Key_PageUp); // its button is shown
  EXPECT_EQ(prev->PageNumber(), 2);
  QTest::keyClick(focus, Qt::Key_Home);
  EXPECT_EQ(prev->PageNumber(), 2);
  QTest::keyClick(form, Qt::Key_Minus); // at the window itself as well: Trunc(346 x 0.9) = 311
  EXPECT_EQ(form->Image1->width(), 311);
  EXPECT_EQ(form->StatusBar->panelText(2), QStringLiteral("  2 / 3 頁　39%"));
  prev->Close();
}

TEST_F(PrevForm, DraggingMovesPictureFrameAndShadowTogether) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  const QPoint img = form->Image1->pos(), frame = form->Shape1->pos(), shadow = form->Shape2->pos();
  QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(form->ImageDragFlag);
  QTest::mouseMove(form->Image1, QPoint(80, 70));
  EXPECT_EQ(form->Image1->pos(), img + QPoint(30, 20));
  // The grabbed point stays under the cursor: released where it now is, nothing more moves.
  QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(form->ImageDragFlag);
  EXPECT_EQ(form->Image1->pos(), img + QPoint(30, 20));
  EXPECT_EQ(form->Shape1->pos(), frame + QPoint(30, 20));
  EXPECT_EQ(form->Shape2->pos(), shadow + QPoint(30, 20));
  EXPECT_EQ(QPoint(form->ImgLeft, form->ImgTop), img); // the stored place is kept

  prev->setImageDrag(false);
  QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(form->ImageDragFlag);
  QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, QPoint(10, 10));
  prev->Close();
}

TEST_F(PrevForm, PrintSendsTheChosenRangeAndRestoresPageAndPrinter) {
  struct {
    TPrintDialog::TPrintRange range;
    int from, to;
    std::vector<int> printed;
    int fromPage, toPage;
  } cases[] = {
      {TPrintDialog::prPageNums, 2, 3, {2, 3}, 2, 3},
      {TPrintDialog::prAllPages, 0, 0, {1, 2, 3, 4}, 1, 4},
      {TPrintDialog::prSelection, 0, 0, {1, 2, 3, 4}, 0, 0},
  };
  for (const auto &c : cases) {
    auto prev = makePrev(4);
    prev->setPageNumber(2);
    TplPrevForm *form = show(*prev);
    std::vector<int> printed;
    prev->OnPrint = [&](QObject *, int page) { printed.push_back(page); };
    TPrintDialog seen;
    TPrintDialog::setRunner([&](TPrintDialog &d, TPrinter &p) {
      seen = d;
      d.PrintRange = c.range;
      d.FromPage = c.from;
      d.ToPage = c.to;
      p.SetPrinterIndex(1); // the user picks the other printer for this print
      return true;
    });
    QTest::mouseClick(form->PrintBtn, Qt::LeftButton);
    EXPECT_EQ(seen.FromPage, 2);
    EXPECT_EQ(seen.ToPage, 2);
    EXPECT_EQ(seen.MinPage, 1);
    EXPECT_EQ(seen.MaxPage, 4);
    EXPECT_TRUE(seen.PageNumsAllowed);
    EXPECT_EQ(printed, c.printed) << c.range;
    EXPECT_EQ(prev->PrintFromPage(), c.fromPage);
    EXPECT_EQ(prev->PrintToPage(), c.toPage);
    EXPECT_TRUE(prev->LastPrintSucceeded());
    EXPECT_TRUE(QFile::exists(dir.filePath("out.pdf")));
    // Back on the page shown before, with the printer of the snapshot.
    EXPECT_EQ(prev->PageNumber(), 2);
    EXPECT_EQ(drawn.back(), 2);
    EXPECT_TRUE(form->PrintBtn->isEnabled());
    EXPECT_EQ(prev->plSetPrinter()->PrinterName(), "Fake");
    QFile::remove(dir.filePath("out.pdf"));
    prev->Close();
  }
}

TEST_F(PrevForm, CancelledOrRefusedPrintDoesNothing) {
  auto prev = makePrev(3);
  TplPrevForm *form = show(*prev);
  int printed = 0;
  prev->OnPrint = [&](QObject *, int) { ++printed; };
  TPrintDialog::setRunner([](TPrintDialog &, TPrinter &) { return false; });
  form->PrintBtnClick();
  int dialogs = 0;
  TPrintDialog::setRunner([&](TPrintDialog &, TPrinter &) { return ++dialogs > 0; });
  prev->OnPrintButtonClick = [](QObject *, bool &CanPrint) { CanPrint = false; };
  form->PrintBtnClick();
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(prev->PrintFromPage(), 0);
  prev->Close();
}

TEST_F(PrevForm, WithoutPrinterPrintAndSetupSayWhyAndMenuCopiesAreOff) {
  usePrinters({});
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  MessageScript script;
  form->PrintBtnClick();
  form->PrinterSetBtnClick(form->PrinterSetBtn);
  ASSERT_EQ(script.shown().size(), 2);
  EXPECT_EQ(script.shown()[0].text, "プリンタがインストールされていないので印刷できません．　　");
  EXPECT_EQ(script.shown()[0].caption, "　印刷");
  EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Information);
  EXPECT_EQ(script.shown()[1].text, "プリンタがインストールされていないので設定できません．　　");
  EXPECT_EQ(script.shown()[1].caption, "　プリンタと用紙の設定");
  QTest::mouseClick(form->Image1, Qt::RightButton, {}, QPoint(30, 30));
  EXPECT_TRUE(form->PopupMenu1->isVisible());
  QStringList captions;
  for (const QAction *a : form->PopupMenu1->actions())
    captions << a->text();
  EXPECT_EQ(captions,
            (QStringList{"現在の頁をコピー", "画面をコピー", "画面ハードコピー", "キャンセル"}));
  EXPECT_TRUE(form->ActionPageCopy->isEnabled());
  EXPECT_FALSE(form->ActionDispCopy->isEnabled());
  EXPECT_FALSE(form->ActionHardCopy->isEnabled());
  EXPECT_EQ(QPoint(form->MouseDownX, form->MouseDownY), QPoint(30, 30));
  form->PopupMenu1->hide();
  prev->Close();
}

TEST_F(PrevForm, PrinterSetupTakesTheNewPaperAndRefits) {
  auto prev = makePrev(1);
  prev->setBtnOptions(prev->BtnOptions() | btn(boPrinterSetBtn));
  TplPrevForm *form = show(*prev);
  form->ZoomDownBtnClick();
  int setups = 0;
  prev->OnPrinterSetupDialog = [&](QObject *) { ++setups; };
  TplSetPrinter::setSetupDialogRunner([](TplSetPrinter *s) { return s->SetPaperName("B5 (JIS)"); });
  QTest::mouseClick(form->PrinterSetBtn, Qt::LeftButton);
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(form->StatusBar->panelText(0), "  B5 (JIS)");
  EXPECT_EQ(prev->ViewWidth(), prev->PaperWidth());
  EXPECT_LT(prev->PaperWidth(), 1900);
  EXPECT_EQ(prev->ZoomType(), ztWholePage);
  // B5 is 1819 x 2570 on the fake printer: in the 878 x 520 area 490 high, Trunc(490 x 1819 /
  // 2570) = 346 wide, at 266.
  ASSERT_EQ(QSize(prev->ViewWidth(), prev->ViewHeight()), QSize(1819, 2570));
  ASSERT_EQ(form->ScrollBox1->size(), QSize(878, 520));
  EXPECT_EQ(frameOf(form->Image1), QRect(266, 15, 346, 490));
  EXPECT_FALSE(prev->FSavePrinterNameStr.isEmpty());

  TplSetPrinter::setSetupDialogRunner([](TplSetPrinter *) { return false; });
  form->PrinterSetBtnClick(form->PrinterSetBtn);
  EXPECT_EQ(setups, 1); // cancelled: nothing changes
  prev->Close();
}

TEST_F(PrevForm, CopyPutsThePageOnTheClipboardAsSvgAndBitmap) {
  auto prev = makePrev(2);
  TplPrevForm *form = show(*prev);
  form->NextPageBtnClick();
  form->ActionPageCopyExecute();
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  const QByteArray svg = mime->data("image/svg+xml");
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains(
      QString("viewBox=\"0 0 %1 %2\"").arg(prev->ViewWidth()).arg(prev->ViewHeight()).toUtf8()));
  ASSERT_TRUE(mime->hasImage());
  const QImage img = qvariant_cast<QImage>(mime->imageData());
  EXPECT_EQ(img.width(), prev->ViewWidth() * 96 / 254);
  // Page 2's rectangle starts 20 mm from the left edge and 20 mm from the top.
  const QRect ink = inkBox(img);
  EXPECT_NEAR(ink.left(), 200 * 96 / 254, 1);
  EXPECT_NEAR(ink.top(), 200 * 96 / 254, 1);

  form->ActionDispCopyExecute();
  EXPECT_EQ(QApplication::clipboard()->image().size(), form->size());
  prev->Close();
}

TEST_F(PrevForm, HardCopyPrintsTheWindowImageAndRestoresThePrinter) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  TPrintDialog::setRunner([](TPrintDialog &, TPrinter &p) {
    p.SetPrinterIndex(1);
    return true;
  });
  form->ActionHardCopyExecute();
  QFile pdf(dir.filePath("out.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  EXPECT_EQ(prev->plSetPrinter()->PrinterName(), "Fake");
  EXPECT_FALSE(form->Image1->isHidden());
  prev->Close();
}

TEST_F(PrevForm, WindowSettingsApplied) {
  auto prev = makePrev(1);
  prev->setTitle("");
  prev->FFormStatusBar = false;
  prev->FFormIconBar = true;
  prev->FFormBorderIcons = biSystemMenu;
  prev->FFormColor = QColor(10, 20, 30);
  prev->FFormWindowState = fwWorkArea;
  TplPrevForm form;
  form.setplPrev(prev.get());
  EXPECT_EQ(prev->Title(), "印刷プレビュー");
  EXPECT_EQ(form.windowTitle(), "印刷プレビュー");
  EXPECT_TRUE(form.StatusBar->isHidden());
  EXPECT_FALSE(form.CoolBar1->isHidden());
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(form.ScrollBox1->viewport()->palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(form.geometry(), QGuiApplication::primaryScreen()->availableGeometry());

  auto fixed = makePrev(1);
  fixed->FFormCanResize = false;
  fixed->FFormWidth = 500;
  fixed->FFormHeight = 400;
  TplPrevForm still;
  still.setplPrev(fixed.get());
  still.resize(700, 600);
  EXPECT_EQ(still.size(), QSize(500, 400));

  TplPostPrev post;
  EXPECT_EQ(post.windowTitle(), "plPostPrev");
}

TEST_F(PrevForm, CloseQueryCanKeepTheWindowOpen) {
  auto prev = makePrev(1);
  TplPrevForm *form = show(*prev);
  bool allow = false;
  prev->OnFormCloseQuery = [&](QObject *, bool &CanClose) { CanClose = allow; };
  form->CloseBtnClick();
  EXPECT_TRUE(form->isVisible());
  EXPECT_GT(prev->ViewWidth(), 0);
  allow = true;
  QPointer<TplPrevForm> gone(form);
  int closes = 0, destroys = 0;
  prev->OnFormClose = [&](QObject *, TCloseAction &Action) {
    EXPECT_EQ(Action, caHide);
    ++closes;
  };
  prev->OnFormDestroy = [&](QObject *) { ++destroys; };
  QTest::mouseClick(form->CloseBtn, Qt::LeftButton);
  EXPECT_EQ(prev->ViewWidth(), 0);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(prev->FIsPrevFormShow);
  EXPECT_EQ(prev->Form(), nullptr);
  EXPECT_TRUE(prev->FormName().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull()); // the component made it, so closing freed it
  EXPECT_EQ(destroys, 1);
}

TEST_F(PrevForm, FixedWindowStaysWhereShownButResizes) {
  auto prev = makePrev(1);
  prev->setFormCanMove(false);
  TplPrevForm *form = show(*prev);
  const QPoint shown = form->pos();
  form->move(shown + QPoint(40, 30));
  EXPECT_EQ(form->pos(), shown);
  form->resize(600, 450);
  EXPECT_EQ(form->size(), QSize(600, 450));
  prev->Close();
}

// Not a check of looks alone: the frame's left column is black and the shadow grey where the
// window shows them. The picture is left in the build folder for a look.
TEST_F(PrevForm, RendersOffscreen) {
  auto prev = makePrev(3);
  prev->setPageNumber(2);
  prev->setStatusBarText("2/3");
  TplPrevForm *form = show(*prev);
  const QImage shot = form->grab().toImage();
  shot.save(QCoreApplication::applicationDirPath() + "/preview_window.png");
  const QPoint origin = form->ScrollBox1->viewport()->mapTo(form, QPoint(0, 0));
  const QRect img = form->Image1->geometry().translated(origin);
  EXPECT_EQ(shot.pixelColor(img.left() - 1, img.center().y()), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(img.right() + 2, img.center().y()), QColor(116, 116, 116));
  EXPECT_EQ(shot.pixelColor(img.center().x(), img.top() + 3), QColor(Qt::white));
  prev->Close();
}

// The tool bar buttons are decorated with the glyph above the caption; pressed, a button shows
// the warm colours inside their dark outline. A picture of the window is written for a person
// to look at.
TEST_F(PrevForm, ToolBarButtonsAreDecorated) {
  auto prev = makePrev(3);
  prev->setBtnOptions(0x1FFF);
  TplPrevForm *form = show(*prev);
  QDir().mkpath(QStringLiteral(ZETTORA_TEST_OUTPUT));
  EXPECT_TRUE(form->grab().save(QStringLiteral(ZETTORA_TEST_OUTPUT "/preview.png")));
  ASSERT_TRUE(form->NextPageBtn->isEnabled());
  QTest::mousePress(form->NextPageBtn, Qt::LeftButton);
  const QImage pressed = form->NextPageBtn->grab().toImage();
  QTest::mouseRelease(form->NextPageBtn, Qt::LeftButton, {}, QPoint(-5, -5)); // no click
  EXPECT_EQ(prev->PageNumber(), 1);
  EXPECT_EQ(pressed.pixelColor(0, 0).name(), QColor(150, 100, 20).name());
  EXPECT_EQ(pressed.pixelColor(1, 1).name(), QColor(222, 170, 80).name());
  // Row 2 of 50 from (255, 250, 232) to (255, 214, 140): 250 - 72 / 50, 232 - 184 / 50.
  EXPECT_EQ(pressed.pixelColor(3, 2).name(), QColor(255, 249, 229).name());
  prev->Close();
}
