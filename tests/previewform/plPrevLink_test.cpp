/*
 * Tests a print preview component by driving it through its public calls and checking the window,
 * the pages drawn and the stored fields afterwards. Pages come from one of two sources: a page
 * procedure that is called for a page number, or a document recorded between BeginDoc and EndDoc
 * and kept as pictures. The tests for the first kind mostly get their component from the fixture's
 * makePrev, whose page procedure notes page numbers in the shared list drawn. Modal shows would
 * block, so a small helper closes the window from inside the loop. The later tests cover
 * recording, the stored printer and paper data, and the margin limits.
 */
#include "platform/componentstream.h"
#include "previewform/PLPREVFRM.h"
#include "previewform/plPrevParts.h"

#include "prevwinfixture.h"
#include "support/ink.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

using PrevLink = PrevWindowFixture;

namespace {

// Closes the window from the modal loop once it has shown its page; records every window
// shown.
struct ModalCloser {
  std::vector<QPointer<QWidget>> windows;
  // Both handlers must be set before the show. The close goes through a zero timer so that it runs
  // from the event loop rather than inside the OnAfterView call, and since the window is the
  // timer's context, the timer dies with it. The first handler captures this, so the closer has to
  // outlive any show of prev.
  void attach(TCustomplPrev &prev) {
    prev.OnFormShow = [this](QObject *w) { windows.emplace_back(qobject_cast<QWidget *>(w)); };
    prev.OnAfterView = [](QObject *w, int) {
      QTimer::singleShot(0, qobject_cast<QWidget *>(w), &QWidget::close);
    };
  }
};

} // namespace

TEST_F(PrevLink, ShowModalCreatesAWindowEachTimeAndFreesIt) {
  auto prev = makePrev(2);
  ModalCloser closer;
  closer.attach(*prev);
  prev->ShowModal();
  ASSERT_EQ(closer.windows.size(), 1u);
  EXPECT_TRUE(closer.windows[0].isNull()); // freed when ShowModal returned
  EXPECT_EQ(prev->Form(), nullptr);
  EXPECT_TRUE(prev->FormName().isEmpty());
  EXPECT_FALSE(prev->FIsPrevFormShow);
  EXPECT_EQ(prev->ViewWidth(), 0); // closing reset the view size
  EXPECT_EQ(drawn, (std::vector<int>{1}));

  prev->setPageNumber(2);
  prev->ShowModal();
  ASSERT_EQ(closer.windows.size(), 2u);
  EXPECT_TRUE(closer.windows[1].isNull());
  EXPECT_EQ(drawn.back(), 2);
}

TEST_F(PrevLink, ShowModalWhileShownSaysSoAndChangesNothing) {
  auto prev = makePrev(1);
  prev->Show();
  // A QPointer turns null when its widget is destroyed, which is how the end of the test can tell
  // a freed window from a hidden one.
  QPointer<QWidget> form = qobject_cast<QWidget *>(prev->Form());
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_TRUE(prev->FIsPrevFormShow);
  EXPECT_EQ(prev->FormName(), "plPrevForm__plPrev1");
  MessageScript script;
  prev->ShowModal();
  ASSERT_EQ(script.shown().size(), 1);
  EXPECT_EQ(script.shown()[0].text,
            "表示中のフォームをモーダル表示で開くことはできません(矛盾)．　　");
  EXPECT_EQ(script.shown()[0].caption, "印刷プレビュー制御コンポーネント");
  EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(prev->Form(), form.data());
  EXPECT_TRUE(form->isVisible());
  // Show again keeps the one window.
  prev->Show();
  EXPECT_EQ(prev->Form(), form.data());
  prev->Close();
  // Close leaves the deletion as a posted event, and no event loop runs here to deliver it.
  // Without this flush the pointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}

TEST_F(PrevLink, ShowCallsFromThePageProcedureDoNothing) {
  auto prev = makePrev(2);
  TplPrev *p = prev.get();
  int inner = 0;
  // Starts as true so that only a refusal by the nested Display call can make it false.
  bool displayed = true;
  prev->setProcName([&, p] {
    drawn.push_back(p->PageNumber());
    // Only the first draw calls back into the component; if a nested call did draw, the procedure
    // would otherwise recurse without end.
    if (inner++ == 0) {
      p->ShowModal(); // re-entered while the first show runs: nothing at all
      p->Show();
      displayed = p->Display(2);
    }
  });
  ModalCloser closer;
  closer.attach(*prev);
  MessageScript script;
  prev->ShowModal();
  EXPECT_TRUE(script.shown().isEmpty());
  EXPECT_EQ(closer.windows.size(), 1u);
  EXPECT_FALSE(displayed);
  EXPECT_TRUE(prev->fgDisplay);
}

TEST_F(PrevLink, DisplayShowsOnlyPagesInRangeInAVisibleWindow) {
  auto prev = makePrev(3);
  EXPECT_FALSE(prev->Display(1)); // no window yet
  prev->Show();
  // Drops the draw made by Show, so the list now reflects the Display calls alone.
  drawn.clear();
  EXPECT_FALSE(prev->Display(0));
  EXPECT_FALSE(prev->Display(4));
  EXPECT_EQ(prev->PageNumber(), 1);
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(prev->Display(3));
  EXPECT_EQ(prev->PageNumber(), 3);
  EXPECT_EQ(drawn, (std::vector<int>{3}));
  auto *form = qobject_cast<TplPrevForm *>(prev->Form());
  EXPECT_FALSE(form->NextPageBtn->isEnabled());

  prev->setImageVisible(false);
  EXPECT_TRUE(form->Image1->isHidden());
  EXPECT_TRUE(form->Shape1->isHidden());
  EXPECT_TRUE(form->Shape2->isHidden());
  EXPECT_TRUE(prev->Display(2)); // done, though there is no picture to draw into
  // Still the single draw of page 3: moving to page 2 while the image is hidden changes the page
  // without running the procedure.
  EXPECT_EQ(drawn.size(), 1u);
  // The shade is turned off while everything is hidden, so making the image visible must bring
  // back Image1 and Shape1 but leave Shape2 hidden.
  prev->setImageShade(false);
  prev->setImageVisible(true);
  EXPECT_FALSE(form->Image1->isHidden());
  EXPECT_FALSE(form->Shape1->isHidden());
  EXPECT_TRUE(form->Shape2->isHidden());
  // Making the image visible again draws the current page, 2, which was skipped while hidden.
  EXPECT_EQ(drawn.back(), 2);
  prev->Close();
}

TEST_F(PrevLink, PrintWithDialogRunsTheWindowsPrintAction) {
  auto prev = makePrev(3);
  prev->PrintWithDialog(); // no window: nothing
  prev->Show();
  int dialogs = 0;
  // Replaces the dialog with a function that accepts at once and asks for pages 3 to 3, so exactly
  // one OnPrint call with page 3 is expected.
  TPrintDialog::setRunner([&](TPrintDialog &d, TPrinter &) {
    ++dialogs;
    d.PrintRange = TPrintDialog::prPageNums;
    d.FromPage = 3;
    d.ToPage = 3;
    return true;
  });
  std::vector<int> printed;
  prev->OnPrint = [&](QObject *, int page) { printed.push_back(page); };
  prev->PrintWithDialog();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(printed, (std::vector<int>{3}));
  prev->Close();
}

TEST_F(PrevLink, FindPreviewFormAdoptsNamedOrGivenWindows) {
  auto prev = makePrev(1);
  TplPrevForm named;
  named.setObjectName("MyPreview");
  // The lookup ignores case: this finds the window named MyPreview.
  prev->setFormName("mypreview");
  EXPECT_TRUE(prev->FindPreviewForm());
  EXPECT_EQ(prev->Form(), &named);
  EXPECT_EQ(named.plPrev(), prev.get());
  EXPECT_FALSE(prev->FAutoCreateForm);

  auto other = makePrev(1);
  QWidget plain;
  plain.setObjectName("Plain");
  other->setFormName("PLAIN");
  // The result says whether the window is a real preview form, not whether one was found: a plain
  // widget is adopted as Form but still gives false.
  EXPECT_FALSE(other->FindPreviewForm());
  EXPECT_EQ(other->Form(), &plain);
  other->setFormName("");
  EXPECT_FALSE(other->FindPreviewForm()); // the given window is kept, not replaced
  EXPECT_EQ(other->FormName(), "Plain");

  auto none = makePrev(1);
  none->setFormName("Nowhere");
  EXPECT_FALSE(none->FindPreviewForm());
  EXPECT_EQ(none->Form(), nullptr);
}

TEST_F(PrevLink, AcrobatPrinterPrintsRecordedDocumentsDirectly) {
  usePrinters({fakePrinter("Adobe Acrobat PDF")});
  auto prev = std::make_unique<TplPrev>();
  int printed = 0;
  prev->OnPrint = [&](QObject *, int) { ++printed; };
  ModalCloser closer;
  closer.attach(*prev);
  prev->setProcName([] {});
  prev->ShowModal();
  prev->Show();
  // With a page procedure, neither kind of show prints or opens a window on this printer; only the
  // recorded document below is printed.
  EXPECT_EQ(printed, 0);
  EXPECT_TRUE(closer.windows.empty());
  prev->BeginDoc();
  prev->NewPage();
  prev->EndDoc();
  prev->ShowModal();
  // BeginDoc opens page 1 and NewPage adds page 2, hence two OnPrint calls.
  EXPECT_EQ(printed, 2);
  EXPECT_TRUE(closer.windows.empty());
}

TEST_F(PrevLink, RecordedDocumentOfThreePages) {
  TplPrev prev;
  prev.BeginDoc();
  EXPECT_EQ(prev.DrawType(), dtCont);
  EXPECT_FALSE(prev.BtnOptions() & btn(boPrinterSetBtn));
  prev.FontName("ＭＳ 明朝");
  prev.FontSize(20);
  prev.FontColor(Qt::blue);
  prev.PenWidth(5);
  // Taken by value before any NewPage, so the comparison does not follow later changes of the
  // canvas.
  const gdi::LogFont font = prev.Canvas()->font();
  for (int page = 1; page <= 3; ++page) {
    // BeginDoc has already opened page 1; calling NewPage there too would give four pages.
    if (page > 1) {
      prev.NewPage();
      // What was set on the page before carries over.
      EXPECT_EQ(prev.Canvas()->font().faceName, font.faceName);
      EXPECT_EQ(prev.Canvas()->font().height, font.height);
      EXPECT_EQ(prev.Canvas()->fontColor(), QColor(Qt::blue));
      EXPECT_EQ(prev.Canvas()->pen().width, 5);
    }
    EXPECT_EQ(prev.PageNumber(), page);
    prev.BrushStyle(gdi::BrushStyle::Solid);
    prev.BrushColor(Qt::black);
    // The arguments are left, right, top, bottom in tenths of a millimetre. Page 2 gets a block
    // from 1000 to 1200 across and 300 to 500 down.
    prev.FillRect(500 * page, 500 * page + 200, 300, 500);
  }
  prev.EndDoc();
  EXPECT_EQ(prev.PageCount(), 3);
  EXPECT_EQ(prev.PageNumber(), 1);
  EXPECT_EQ(prev.PrintToPage(), 3);
  EXPECT_EQ(prev.PrintFromPage(), 1);
  EXPECT_EQ(prev.Canvas(), nullptr);
  ASSERT_EQ(prev.MetaImageList.size(), 3u);
  prev.setPageCount(7); // ignored for a recorded document
  EXPECT_EQ(prev.PageCount(), 3);
  // Each page holds its own block, 50 mm further right per page.
  const int w = prev.ViewWidth() / 5, h = prev.ViewHeight() / 5;
  for (int page = 1; page <= 3; ++page) {
    // The picture is rendered at one pixel per five units, so the left edge is 500 * page / 5 =
    // 100 * page and the top is 300 / 5 = 60, give or take two pixels for rounding.
    const QRect ink = inkBox(renderPicture(*prev.GetMetaImage(page), w, h));
    EXPECT_NEAR(ink.left(), 100 * page, 2) << page;
    EXPECT_NEAR(ink.top(), 60, 2) << page;
  }
  // A second EndDoc has no open page: nothing changes.
  prev.EndDoc();
  prev.NewPage();
  EXPECT_EQ(prev.PageCount(), 3);
  EXPECT_EQ(prev.MetaImageList.size(), 3u);
  // A new document starts afresh.
  prev.BeginDoc();
  EXPECT_TRUE(prev.MetaImageList.empty());
  prev.EndDoc();
  // A document with nothing drawn still has the page that BeginDoc opened.
  EXPECT_EQ(prev.PageCount(), 1);
}

TEST_F(PrevLink, NewPageAndEndDocDoNothingInPageProcedureMode) {
  auto prev = makePrev(4);
  prev->setPageNumber(2);
  prev->NewPage();
  prev->EndDoc();
  EXPECT_EQ(prev->DrawType(), dtStat);
  EXPECT_EQ(prev->PageCount(), 4);
  EXPECT_EQ(prev->PageNumber(), 2);
  EXPECT_EQ(prev->PrintToPage(), 0);
  EXPECT_TRUE(prev->MetaImageList.empty());
  TplPrev idle; // nothing drawn yet
  idle.NewPage();
  idle.EndDoc();
  EXPECT_EQ(idle.DrawType(), dtNone);
}

TEST_F(PrevLink, StoredDataRoundTrip) {
  TplPrev a;
  a.setProcName([] {});
  a.plSetPrinter()->setPrinterName("Other");
  a.plSetPrinter()->setOrientation(poLandscape);
  a.UpdatePaperInfo();
  compstream::Writer w;
  a.DefineProperties(w);

  usePrinters({fakePrinter("Fake"), fakePrinter("Other")});
  TplPrev b;
  // Impossible values, so a field that was not read cannot match by chance.
  b.FPaperWidth = b.FPaperHeight = b.FLeftOffset = b.FPaperNumber = -5;
  compstream::Reader r(w.bytes());
  QStringList names;
  for (int i = 0; i < 2; ++i) {
    QString name;
    ASSERT_TRUE(r.readName(name));
    names << name;
    EXPECT_TRUE(b.ReadDefinedProperty(name, r));
  }
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(names, (QStringList{"DesignPaperValue", "PrinterData"}));
  EXPECT_EQ(b.FPrinterName, "Other");
  EXPECT_EQ(b.FPaperName, "A4");
  EXPECT_EQ(b.FBinName, a.plSetPrinter()->BinName());
  EXPECT_EQ(b.FOrientation, 1);
  EXPECT_EQ(b.FPaperNumber, 9);
  for (auto [got, want] : {std::pair{b.FPaperWidth, a.FPaperWidth},
                           {b.FPaperHeight, a.FPaperHeight},
                           {b.FXResolution, a.FXResolution},
                           {b.FYResolution, a.FYResolution},
                           {b.FLeftOffset, a.FLeftOffset},
                           {b.FRightOffset, a.FRightOffset},
                           {b.FTopOffset, a.FTopOffset},
                           {b.FBottomOffset, a.FBottomOffset}})
    EXPECT_EQ(got, want);
  // Comparing with a alone would miss an error common to both. The long side of A4 is 2970 in
  // tenths of a millimetre and the short side 2100, so this proves the width is the long side.
  EXPECT_GT(b.FPaperWidth, 2900); // landscape A4
  // The own printer settings came back from the binary block.
  EXPECT_EQ(b.plSetPrinter()->PrinterName(), "Other");
  EXPECT_EQ(b.plSetPrinter()->Orientation(), poLandscape);
  EXPECT_FALSE(b.ReadDefinedProperty("Title", r));
}

TEST_F(PrevLink, StoredPaperValuesKeepWhatWasReadBeforeAnError) {
  compstream::Writer w;
  w.writeListBegin();
  w.writeString("LBP");
  w.writeString("A4");
  w.writeString("自動");
  w.writeInteger(2099);
  // Reading stops at the value of the wrong type. The three names and the width before it are
  // kept, while the height and the 600 after it are not taken, so 1234 and 77 survive below.
  w.writeString("not a number"); // the height
  w.writeInteger(600);
  w.writeEnd();
  w.writeBinary(QByteArray("TPF0 broken"));
  TplPrev prev;
  prev.FPaperHeight = 1234;
  prev.FXResolution = 77;
  compstream::Reader r(w.bytes());
  prev.ReadDesignPaperValue(r);
  prev.ReadPrinterData(r);
  // The rest of the broken list is skipped and the reader stays usable, so ReadPrinterData starts
  // at its own block. The bad bytes there leave the printer settings as they were.
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(prev.FPrinterName, "LBP");
  EXPECT_EQ(prev.FBinName, "自動");
  EXPECT_EQ(prev.FPaperWidth, 2099);
  EXPECT_EQ(prev.FPaperHeight, 1234);
  EXPECT_EQ(prev.FXResolution, 77);
  EXPECT_EQ(prev.plSetPrinter()->PrinterName(), "Fake");
}

TEST_F(PrevLink, MarginsClampWhileDesigningOnly) {
  TplPrev prev;
  prev.setTopMargin(5);
  prev.setHeaderMargin(900);
  EXPECT_EQ(prev.TopMargin(), 5);
  EXPECT_EQ(prev.HeaderMargin(), 900);

  prev.designing = true;
  const int top = prev.TopOffset(), left = prev.LeftOffset();
  // The right and bottom offsets are measured from the left and top edges of the paper, so the
  // smallest margin is the paper size less the offset.
  const int rightGap = prev.PaperWidth() - prev.RightOffset();
  const int bottomGap = prev.PaperHeight() - prev.BottomOffset();
  // Makes sure that the 10 in the first case really lies below the limit.
  ASSERT_GT(top, 10);
  // The rows run in order on one component and build on each other. Header 400 becomes 300 because
  // the top margin was set to 300 before it, and footer 400 becomes 250 because of the bottom
  // margin of 250. Reordering them changes the expected values.
  struct {
    void (TCustomplPrev::*set)(int);
    int (TCustomplPrev::*get)() const;
    int value, expected;
  } cases[] = {
      {&TCustomplPrev::setTopMargin, &TCustomplPrev::TopMargin, 10, top},
      {&TCustomplPrev::setTopMargin, &TCustomplPrev::TopMargin, 300, 300},
      {&TCustomplPrev::setLeftMargin, &TCustomplPrev::LeftMargin, 1, left},
      {&TCustomplPrev::setRightMargin, &TCustomplPrev::RightMargin, 1, rightGap},
      {&TCustomplPrev::setBottomMargin, &TCustomplPrev::BottomMargin, 1, bottomGap},
      {&TCustomplPrev::setBottomMargin, &TCustomplPrev::BottomMargin, 250, 250},
      {&TCustomplPrev::setHeaderMargin, &TCustomplPrev::HeaderMargin, 400, 300},
      {&TCustomplPrev::setFooterMargin, &TCustomplPrev::FooterMargin, 400, 250},
      {&TCustomplPrev::setFooterMargin, &TCustomplPrev::FooterMargin, 100, 100},
  };
  for (auto c : cases) {
    (prev.*c.set)(c.value);
    EXPECT_EQ((prev.*c.get)(), c.expected) << c.value;
  }
  // Lowering the top margin pulls the header margin down with it.
  prev.setHeaderMargin(300);
  prev.setTopMargin(200);
  EXPECT_EQ(prev.HeaderMargin(), 200);
}
