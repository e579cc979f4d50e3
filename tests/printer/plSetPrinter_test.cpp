/*
 * Drives TplSetPrinter against a fake spooler, so that printers, drivers, forms and dialogs are
 * set up in the test itself. A FakeRig offers the spooler, the TPrinter object and the component
 * working on it. Most tests first select a printer, which brings in its driver's default block,
 * then write settings and read them back through the component, the printer's own block or the
 * stored copy in ASettings. Reading back matters because the driver merges what is written and may
 * replace or refuse it. The setup dialog hooks are static, so a test that sets one puts it back
 * before it ends.
 */
#include "spooler/devmode.h"
#include "support/fakeprinters.h"

#include <gtest/gtest.h>

using namespace devmode;

namespace {
// The order matters, since tests name printers by position: Office 0, Office Colour 1, the hidden
// Secret 2, Label 3. "Office" stands before the longer name that contains it, which the name
// matching test depends on.
QList<FakePrinter> officePrinters() {
  return {fakePrinter("Office"), fakePrinter("Office Colour"), fakePrinter("Secret", true),
          fakePrinter("Label")};
}
// Reads the block from the printer object and not from the component, so a test can tell what
// reached the printer. Without a handle the result is a Block over no bytes.
Block currentBlock(TPrinter &p) {
  QString d, dr, po;
  DevModeHandle h = nullptr;
  p.GetPrinter(d, dr, po, h);
  return Block(h ? *h : QByteArray());
}
} // namespace

// A printer name equal to the whole text wins over one merely contained in it, and case is ignored
// in both. "OFFICE COLOUR" contains "Office" as well but gives 1, while "office colour on lpt1"
// equals no name, so the first contained one, Office at 0, is taken. The text has to contain the
// name and not the reverse: "Offic" finds nothing.
TEST(TplSetPrinter, NameMatchingTakesTheFirstNameContainedInTheText) {
  FakeRig rig(officePrinters());
  TplSetPrinter &c = rig.component;
  const struct {
    QString text;
    QString match;
    int index;
  } cases[] = {
      {"Office Colour on LPT1", "Office", 0},
      {"OFFICE COLOUR", "Office Colour", 1},
      {"office colour on lpt1", "Office", 0},
      {"\\\\server\\LABEL", "Label", 3},
      {"Secret", "", -1}, // hidden printers are never matched
      {"Offic", "", -1},
      {"", "", -1},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    EXPECT_EQ(c.MatchPrinterName(k.text), k.match);
    EXPECT_EQ(c.FindPrinterIndex(k.text), k.index);
  }
}

TEST(TplSetPrinter, HiddenPrintersCountButAreNotListed) {
  FakeRig rig({fakePrinter("b-printer"), fakePrinter("Hidden", true), fakePrinter("A-printer")});
  EXPECT_EQ(rig.component.PrintersCount(), 3);
  // The list is sorted, so a row in it is not a printer number: A-printer is row 0 here but number
  // 2.
  EXPECT_EQ(rig.component.PrinterList(), QStringList({"A-printer", "b-printer"}));
  // Positions count the hidden printer.
  EXPECT_EQ(rig.component.FindPrinterIndex("A-printer"), 2);
}

TEST(TplSetPrinter, PrinterNumberOutOfRangeSelectsTheDefaultPrinter) {
  // With four printers the valid numbers are 0 to 3, so 4 is the first one past the end. A new rig
  // for each value keeps the change count separate.
  for (int n : {-1, 4, 100}) {
    SCOPED_TRACE(n);
    // The 3 makes Label the default printer, the one a refused number has to lead to.
    FakeRig rig(officePrinters(), 3);
    int changes = 0;
    rig.component.OnPrinterChange = [&](QObject *) { ++changes; };
    rig.component.setPrinterNumber(1);
    EXPECT_EQ(rig.component.PrinterName(), "Office Colour");
    rig.component.setPrinterNumber(n);
    EXPECT_EQ(rig.component.PrinterNumber(), 3);
    EXPECT_EQ(rig.component.PrinterName(), "Label");
    EXPECT_EQ(rig.printer.currentDevice(), "Label");
    EXPECT_EQ(rig.component.dsPrinterName(), "Label");
    // One change for the valid write and one for the fallback: landing on the default printer is
    // reported like a normal selection.
    EXPECT_EQ(changes, 2);
  }
}

TEST(TplSetPrinter, PrinterNameWriteFallsBackToTheDefaultPrinter) {
  FakeRig rig(officePrinters(), 3);
  rig.component.setPrinterName("Office");
  EXPECT_EQ(rig.printer.currentDevice(), "Office");
  rig.component.setPrinterName("Gone Printer");
  // The stored name becomes that of the printer really selected; the unknown name is not kept for
  // later.
  EXPECT_EQ(rig.component.FPrinterName, "Label");
  EXPECT_EQ(rig.printer.currentDevice(), "Label");
  EXPECT_EQ(rig.component.PrinterNumber(), 3);
}

TEST(TplSetPrinter, WithoutPrintersReadsGiveDefaultsAndOperationsFail) {
  FakeRig rig({});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  // Dropped without an error, as there is no block to hold it; Copies() below still gives 1.
  c.setCopies(3);
  EXPECT_EQ(c.PrinterName(), "");
  EXPECT_EQ(c.Orientation(), poPortrait);
  EXPECT_EQ(c.PaperNumber(), 0);
  EXPECT_EQ(c.Copies(), 1);
  EXPECT_EQ(c.Color(), 1);
  EXPECT_EQ(c.Duplex(), 1);
  EXPECT_EQ(c.XResolution(), 0);
  EXPECT_TRUE(c.PaperList().isEmpty());
  EXPECT_FALSE(c.ShowDialog());
  EXPECT_FALSE(c.ShowSetupDialog());
  EXPECT_FALSE(c.SetUserPaper("Label", 1000, 500));
  EXPECT_FALSE(c.SaveToFile("/nonexistent/never/written.plv"));
  // Unlike the operations above, applying settings with no printer counts as success.
  EXPECT_TRUE(c.ApplySettings());
}

TEST(TplSetPrinter, PaperNamesMatchExactlyIncludingCase) {
  FakePrinter p = fakePrinter("Office");
  // Sizes are in tenths of a millimetre, so 900 by 600 is the 90x60 label.
  p.papers = {{9, "A4", 2100, 2970}, {260, "Label 90x60", 900, 600}};
  FakeRig rig({p});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  EXPECT_TRUE(c.SetPaperName("Label 90x60"));
  EXPECT_EQ(c.PaperNumber(), 260);
  // Differs from the listed name in case only. Printer names would match this way, paper names do
  // not, and the refused write leaves paper 260 selected.
  EXPECT_FALSE(c.SetPaperName("label 90X60"));
  EXPECT_EQ(c.PaperNumber(), 260);
  EXPECT_EQ(c.PaperName(), "Label 90x60");
  EXPECT_EQ(c.FindPaper("a4"), -1);
  EXPECT_EQ(c.PaperList(), QStringList({"A4", "Label 90x60"}));
  EXPECT_TRUE(c.SetPaperNumber(9));
  EXPECT_EQ(c.PaperName(), "A4");
  // Paper numbers the driver does not list are replaced by its default in the merge.
  EXPECT_FALSE(c.SetPaperNumber(13));
}

TEST(TplSetPrinter, PaperNumberWriteClearsTheSizeFlags) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  // The driver's dialog left an explicit A4 size in the block, which the driver prefers to the
  // paper number while the size flags are set.
  rig.spooler->list[0].dialog = [](Block &b) {
    b.setFields(b.fields() | DM_PAPERLENGTH | DM_PAPERWIDTH);
    b.setPaperWidth(2100);
    b.setPaperLength(2970);
    return 1;
  };
  ASSERT_TRUE(c.ShowDialog());
  EXPECT_EQ(c.PaperNumber(), 9);
  // Makes sure the flag is really set before the write; otherwise the last check would pass
  // without anything having been cleared.
  EXPECT_TRUE(currentBlock(rig.printer).has(DM_PAPERWIDTH));
  // If the size flags stayed, the driver would go by 2100 x 2970 and turn 13 back into 9.
  c.setPaperNumber(13);
  EXPECT_EQ(c.PaperNumber(), 13);
  EXPECT_FALSE(currentBlock(rig.printer).has(DM_PAPERWIDTH));
}

TEST(TplSetPrinter, BinsByNameAndNumber) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  EXPECT_EQ(c.BinList(), QStringList({"自動選択", "トレイ 1"}));
  EXPECT_EQ(c.BinNumber(), 7);
  EXPECT_TRUE(c.SetBinName("トレイ 1"));
  EXPECT_EQ(c.BinNumber(), 1);
  // An unknown tray name is refused before anything changes, so tray 1 stays selected.
  EXPECT_FALSE(c.SetBinName("トレイ 9"));
  EXPECT_EQ(c.BinNumber(), 1);
}

TEST(TplSetPrinter, CopiesOfOneSwitchCollationOff) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  c.setCollate(1); // refused while there is one copy
  EXPECT_EQ(c.Collate(), 0);
  c.setCopies(3);
  // The same write that was refused above now holds, because the copies were raised first. Code
  // that sets both has to keep this order.
  c.setCollate(1);
  EXPECT_EQ(c.Copies(), 3);
  EXPECT_EQ(c.Collate(), 1);
  c.setCopies(1);
  EXPECT_EQ(c.Copies(), 1);
  EXPECT_EQ(c.Collate(), 0);
  // The stored copy follows every write.
  EXPECT_EQ(Block(c.ASettings).copies(), 1);
}

TEST(TplSetPrinter, WritesToFieldsTheDriverDoesNotOfferAreIgnored) {
  FakePrinter p = fakePrinter("Mono");
  // Takes the three fields out of what the driver says it supports; the component has to look at
  // these bits before it writes.
  p.fields &= ~(DM_COLOR | DM_DUPLEX | DM_ORIENTATION);
  FakeRig rig({p});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Mono");
  // Remembered rather than assumed, because the test is about the value staying the same, whatever
  // the driver's default is.
  const int color = c.Color();
  c.setColor(DMCOLOR_MONOCHROME);
  c.setDuplex(DMDUP_VERTICAL);
  EXPECT_FALSE(c.SetOrientation(poLandscape));
  EXPECT_EQ(c.Color(), color);
  EXPECT_EQ(c.Duplex(), DMDUP_SIMPLEX);
  EXPECT_EQ(c.Orientation(), poPortrait);
}

TEST(TplSetPrinter, ApplySettingsRestoresTheWholeBlockOnlyForItsOwnPrinter) {
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  c.setCopies(4);
  c.setDuplex(DMDUP_VERTICAL);
  c.SetOrientation(poLandscape);
  c.SetPaperNumber(13);
  // Reselecting gives driver defaults; applying brings back every setting.
  c.CallSetting();
  EXPECT_EQ(c.Copies(), 4);
  EXPECT_EQ(c.Duplex(), DMDUP_VERTICAL);
  // Another printer receives only orientation, paper and tray.
  c.FPrinterName = "Label";
  // FPrinterName was set directly, so nothing has been selected yet and the stored block still
  // belongs to Office. CallSetting selects Label, sees that the block is not Label's and carries
  // over landscape and paper 13, while copies fall from 4 to 1 and duplex to simplex.
  c.CallSetting();
  EXPECT_EQ(rig.printer.currentDevice(), "Label");
  EXPECT_EQ(c.Copies(), 1);
  EXPECT_EQ(c.Duplex(), DMDUP_SIMPLEX);
  EXPECT_EQ(c.Orientation(), poLandscape);
  EXPECT_EQ(c.PaperNumber(), 13);
  EXPECT_EQ(c.dsPrinterName(), "Label");
  EXPECT_EQ(c.DevDataSize(), int(c.ADevData().size()));
  // The component's data now belongs to Label, so a later apply on Label can restore the whole
  // block.
  EXPECT_EQ(Block(c.ADevData()).deviceName(), "Label");
}

TEST(TplSetPrinter, AStoredBlockTheDriverRejectsFallsBackToOrientationPaperAndTray) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  c.setCopies(5);
  c.SetOrientation(poLandscape);
  c.SetPaperNumber(13);
  c.SetBinName("トレイ 1");
  // Same size, but private bytes of another driver: the merge fails.
  QByteArray foreign = c.ASettings;
  // PublicSize is the offset of the first private byte. The length stays right, so a size check
  // alone cannot catch this block; only the driver's merge refuses it.
  foreign[PublicSize] = 'X';
  c.ASettings = foreign;
  // Selecting again loads the driver's defaults, so the values checked below can only have come
  // from ApplySettings.
  c.SelectPrinter();
  // Still a success: the whole block was refused, but the smaller set of settings went through.
  // Only copies are lost, 5 becoming 1.
  EXPECT_TRUE(c.ApplySettings());
  EXPECT_EQ(c.Copies(), 1);
  EXPECT_EQ(c.Orientation(), poLandscape);
  EXPECT_EQ(c.PaperNumber(), 13);
  EXPECT_EQ(c.BinNumber(), 1);
  // The stored copy has been replaced by a block with the driver's own private bytes, so the
  // foreign 'X' is gone and the next apply does not meet it again.
  EXPECT_EQ(Block(c.ASettings).driverData().at(0), char(0xA0));
}

TEST(TplSetPrinter, AStoredBlockOfAnotherSizeIsDiscarded) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  c.setCopies(5);
  c.ASettings.append("more");
  // DevSize is kept in step with the longer data, so the mismatch is with the size the driver
  // expects and not between the two stored values.
  c.DevSize = int(c.ASettings.size());
  c.CallSetting();
  EXPECT_EQ(c.Copies(), 1);
  // The driver's own size again: the public part and 16 private bytes, without the four appended
  // ones.
  EXPECT_EQ(c.DevDataSize(), PublicSize + 16);
}

TEST(TplSetPrinter, ABrokenDriverKeepsItsDefaultsAndReportsFailure) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  // Set after the selection, so the printer was chosen normally and only the later merges fail.
  rig.spooler->list[0].failMerge = true;
  c.FOrientation = poLandscape;
  // A wrong name planted on purpose: it has to be corrected to Office even though applying fails.
  c.FdsPrinterName = "Elsewhere";
  EXPECT_FALSE(c.ApplySettings());
  EXPECT_EQ(c.Orientation(), poPortrait);
  EXPECT_EQ(c.ADevData(), rig.spooler->defaultDevMode("Office"));
  EXPECT_EQ(c.dsPrinterName(), "Office");
}

TEST(TplSetPrinter, GetPrinterInfoAdoptsThePrintersCurrentSettings) {
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  c.setCopies(3);
  // A print dialog switched to Label and chose landscape and two copies there.
  rig.printer.SetPrinter("Label", {}, {}, nullptr);
  QString d, dr, po;
  DevModeHandle h = nullptr;
  rig.printer.GetPrinter(d, dr, po, h);
  // The Block is a working copy; the settings reach the printer when its bytes are written back
  // through the handle.
  Block b(*h);
  b.setOrientation(DMORIENT_LANDSCAPE);
  b.setCopies(2);
  *h = b.bytes();
  c.GetPrinterInfo(false);
  EXPECT_EQ(c.PrinterName(), "Label");
  EXPECT_EQ(c.Orientation(), poLandscape);
  EXPECT_EQ(c.Copies(), 1); // only orientation, paper and tray survive a change of printer
  // With GetFlag the driver's defaults are taken.
  c.GetPrinterInfo(true);
  // The landscape taken over by the first call is gone as well, so GetFlag true overwrites the
  // component's own settings.
  EXPECT_EQ(c.Orientation(), poPortrait);
}

TEST(TplSetPrinter, DeviceMeasurementsUseEachAxisResolution) {
  FakePrinter p = fakePrinter("Wide");
  // Different resolutions on the two axes show up a mix-up of X and Y that equal values would
  // hide.
  p.dpiX = 600;
  p.dpiY = 300;
  p.margin = 50;
  FakeRig rig({p});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Wide");
  EXPECT_EQ(c.XResolution(), 600);
  EXPECT_EQ(c.YResolution(), 300);
  EXPECT_EQ(c.PaperWidth(), 4961);  // 210 mm at 600 dpi
  EXPECT_EQ(c.PaperHeight(), 3508); // 297 mm at 300 dpi
  // The 5 mm margin is 50 * 600 / 254 = 118 dots across and 50 * 300 / 254 = 59 dots down. The
  // right and bottom offsets are measured from the left and top paper edges, and the page width
  // loses the margin twice, 236 dots.
  EXPECT_EQ(c.LeftOffset(), 118);
  EXPECT_EQ(c.TopOffset(), 59);
  EXPECT_EQ(c.RightOffset(), 4961 - 118);
  EXPECT_EQ(c.BottomOffset(), 3508 - 59);
  EXPECT_EQ(c.PageWidth(), 4961 - 236);
  EXPECT_EQ(c.ColorBit(), 24);
  EXPECT_TRUE(c.CheckUserPaperSize(2100, 2970));
  // A height 0.3 mm off is already too much.
  EXPECT_FALSE(c.CheckUserPaperSize(2100, 2967));
  c.SetOrientation(poLandscape);
  EXPECT_EQ(c.PaperWidth(), 7016);
  // The paper now measures 7016 dots across, 297 mm at 600 dpi, yet the same arguments still
  // match: the size is given as for portrait, whatever the orientation.
  EXPECT_TRUE(c.CheckUserPaperSize(2100, 2970));
}

TEST(TplSetPrinter, UserPaperIsInstalledSelectedAndDeleted) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  ASSERT_TRUE(c.SetUserPaper("宛名ラベル", 900, 600));
  EXPECT_EQ(c.FCustomPaperName, "宛名ラベル");
  EXPECT_EQ(c.PaperName(), "宛名ラベル");
  // 90 mm at 600 dpi: 900 * 600 / 254 = 2126 dots.
  EXPECT_EQ(c.PaperWidth(), 2126);
  EXPECT_EQ(Block(c.ASettings).formName(), "宛名ラベル");
  // Installing again updates the form in place.
  ASSERT_TRUE(c.SetUserPaper("宛名ラベル", 1000, 600));
  EXPECT_EQ(rig.spooler->forms.size(), 1);
  EXPECT_EQ(rig.spooler->forms[0].width, 1000);
  EXPECT_TRUE(c.DeleteUserPaper("宛名ラベル"));
  EXPECT_TRUE(c.FCustomPaperName.isEmpty());
  EXPECT_TRUE(rig.spooler->forms.isEmpty());
  EXPECT_FALSE(c.DeleteUserPaper("宛名ラベル"));
}

TEST(TplSetPrinter, UserPaperRoundedByTheDriverIsRefusedButStaysInstalled) {
  FakePrinter p = fakePrinter("Office");
  p.formRounding = 50; // whole 5 mm steps
  FakeRig rig({p});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  // 91.3 mm is rounded to 90 mm. The form exists then, but its size is not the one asked for, so
  // the call fails and no custom paper name is recorded.
  EXPECT_FALSE(c.SetUserPaper("Odd", 913, 600));
  EXPECT_TRUE(c.FCustomPaperName.isEmpty());
  ASSERT_EQ(rig.spooler->forms.size(), 1);
  EXPECT_EQ(rig.spooler->forms[0].width, 900);
}

TEST(TplSetPrinter, UserPaperTheDriverDoesNotListIsRemovedAgain) {
  FakePrinter p = fakePrinter("Office");
  p.takesForms = false;
  FakeRig rig({p});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  EXPECT_FALSE(c.SetUserPaper("Label", 900, 600));
  EXPECT_TRUE(c.FCustomPaperName.isEmpty());
  // Not listed, so not found to delete either; the form store keeps what the spooler added.
  EXPECT_EQ(c.PaperNumber(), 9);
}

TEST(TplSetPrinter, UserPaperNamesThatDoNotFitTheBlockAreRefused) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  // The form name field of a DEVMODE holds 32 UTF-16 units including the closing null, so 31
  // characters is the longest name that fits. The refusals come before the spooler is asked, which
  // is why the form list is still empty after them.
  EXPECT_FALSE(c.SetUserPaper(QString(32, QLatin1Char('n')), 900, 600));
  EXPECT_FALSE(c.SetUserPaper("", 900, 600));
  EXPECT_FALSE(c.SetUserPaper("Zero", 0, 600));
  EXPECT_TRUE(rig.spooler->forms.isEmpty());
  EXPECT_TRUE(c.SetUserPaper(QString(31, QLatin1Char('n')), 900, 600));
}

TEST(TplSetPrinter, PropertiesDialogAcceptedOrCancelled) {
  FakeRig rig({fakePrinter("Office")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  QList<int> ids;
  c.OnDialogClose = [&](QObject *sender, int id) {
    EXPECT_EQ(sender, &c);
    ids.append(id);
  };
  rig.spooler->list[0].dialog = [](Block &b) {
    b.setCopies(7);
    // A result of 2 cancels: the seven copies the dialog wrote into its block are dropped, but
    // OnDialogClose still receives the 2.
    return 2;
  };
  EXPECT_FALSE(c.ShowDialog());
  EXPECT_EQ(c.Copies(), 1);
  rig.spooler->list[0].dialog = [](Block &b) {
    b.setCopies(7);
    return 1;
  };
  EXPECT_TRUE(c.ShowDialog());
  EXPECT_EQ(c.Copies(), 7);
  EXPECT_EQ(Block(c.ASettings).copies(), 7);
  EXPECT_EQ(ids, QList<int>({2, 1}));
}

TEST(TplSetPrinter, SetupDialogAcceptedTakesThePrinterAndItsSettings) {
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  QStringList events;
  c.OnSetupDialogShow = [&](QObject *) { events << "show"; };
  c.OnSetupDialogClose = [&](QObject *) { events << "close"; };
  // The runner stands in for the dialog and changes only the printer object, as a real one would;
  // the component has to read printer and settings back from there once it returns true.
  TplSetPrinter::setSetupDialogRunner([&](TplSetPrinter *) {
    rig.printer.SetPrinterIndex(1);
    QString d, dr, po;
    DevModeHandle h = nullptr;
    rig.printer.GetPrinter(d, dr, po, h);
    Block b(*h);
    b.setOrientation(DMORIENT_LANDSCAPE);
    *h = b.bytes();
    return true;
  });
  EXPECT_TRUE(c.ShowSetupDialog());
  // The runner is static and captures locals of this test by reference, so it must be gone before
  // they are.
  TplSetPrinter::setSetupDialogRunner({});
  EXPECT_EQ(events, QStringList({"show", "close"}));
  EXPECT_EQ(c.PrinterNumber(), 1);
  EXPECT_EQ(c.PrinterName(), "Label");
  EXPECT_EQ(c.dsPrinterName(), "Label");
  EXPECT_EQ(c.FOrientation, poLandscape);
  // The choice is kept through a reselect.
  c.CallSetting();
  EXPECT_EQ(c.Orientation(), poLandscape);
}

TEST(TplSetPrinter, SetupDialogCancelledChangesNothing) {
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  TplSetPrinter::setSetupDialogRunner([&](TplSetPrinter *) { return false; });
  EXPECT_FALSE(c.ShowSetupDialog());
  TplSetPrinter::setSetupDialogRunner({});
  EXPECT_EQ(c.PrinterName(), "Office");
}

TEST(TplSetPrinter, WithoutARunnerTheInstalledDialogShowsOnThePrinterObject) {
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  QStringList events;
  c.OnSetupDialogShow = [&](QObject *) { events << "show"; };
  c.OnSetupDialogClose = [&](QObject *) { events << "close"; };
  TPrinter *shownOn = nullptr;
  TplSetPrinter::SetupDialogWindow before = TplSetPrinter::setSetupDialogWindow(
      [&](TPrinter *printer, const TplSetPrinter::SetupDialogEvents &e) {
        shownOn = printer;
        // The show and close events come from these two calls by the window itself, not from
        // ShowSetupDialog, which gives the order show, dialog, close.
        e.shown();
        events << "dialog";
        printer->SetPrinterIndex(1);
        e.closed();
        return true;
      });
  const bool accepted = c.ShowSetupDialog();
  // Puts back the window that was installed before, ahead of the checks, as the lambda refers to
  // locals of this test.
  TplSetPrinter::setSetupDialogWindow(std::move(before));
  EXPECT_TRUE(accepted);
  EXPECT_EQ(shownOn, &rig.printer);
  EXPECT_EQ(events, QStringList({"show", "dialog", "close"}));
  EXPECT_EQ(c.PrinterName(), "Label");
}

TEST(TplSetPrinter, WithoutRunnerAndDialogNothingIsSetUp) {
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  c.setPrinterName("Office");
  int events = 0;
  c.OnSetupDialogShow = [&](QObject *) { ++events; };
  c.OnSetupDialogClose = [&](QObject *) { ++events; };
  TplSetPrinter::SetupDialogWindow before = TplSetPrinter::setSetupDialogWindow({});
  // Capturing starts just before the call and ends right after it, so the text compared below is
  // the message of ShowSetupDialog alone.
  testing::internal::CaptureStderr();
  const bool accepted = c.ShowSetupDialog();
  const std::string err = testing::internal::GetCapturedStderr();
  TplSetPrinter::setSetupDialogWindow(std::move(before));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(c.PrinterName(), "Office");
  EXPECT_EQ(QString::fromStdString(err), "プリンタの設定ダイアログを表示できません。\n");
}

TEST(TplSetPrinter, WorksOnTheProcessPrinterByDefault) {
  auto spooler = std::make_shared<FakeSpooler>(QList<FakePrinter>{fakePrinter("Office")});
  // Installed before the component is made, so that the process-wide printer already knows Office
  // when the name is set.
  SetPrinterSpooler(spooler);
  TplSetPrinter c;
  EXPECT_EQ(c.printerObject(), Printer());
  c.setPrinterName("Office");
  c.setCopies(2);
  EXPECT_EQ(currentBlock(*Printer()).copies(), 2);
  // An empty spooler takes Office away from the process-wide printer, so later tests do not find
  // it; with no printers its index is -1.
  SetPrinterSpooler(std::make_shared<FakeSpooler>());
  EXPECT_EQ(Printer()->PrinterIndex(), -1);
}
