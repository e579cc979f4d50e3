/*
 * Keeps one printer choice and a copy of its device-mode block in step with a TPrinter object that
 * others may use too. A setter goes through writeDevMode(): LockDevMode() selects the stored
 * printer and applies the stored settings, the block is edited and merged by the spooler, and
 * CaptureDevMode() copies the result back into the stored fields. Getters read the printer
 * object's block directly. FdsPrinterName records which printer ASettings belongs to, and
 * ApplySettings() relies on it to choose between restoring the whole block and carrying over only
 * orientation, paper and tray.
 */
#include "printer/plSetPrinter.h"

#include "spooler/devmode.h"

#include <QPointer>

#include <cstdio>
#include <utility>

using devmode::Block;
using namespace devmode;

namespace {
// Paper and tray names come from fixed-size slots of the driver (64 and 24 characters).
constexpr int PaperNameSlot = 64;
constexpr int BinNameSlot = 24;

// A function-local static is built on first use, so a runner can be installed during static
// initialisation of another source file. One runner serves all components.
TplSetPrinter::SetupDialogRunner &setupRunner() {
  static TplSetPrinter::SetupDialogRunner runner;
  return runner;
}

TplSetPrinter::SetupDialogWindow &setupWindow() {
  static TplSetPrinter::SetupDialogWindow window;
  return window;
}
} // namespace

void TplSetPrinter::setSetupDialogRunner(SetupDialogRunner runner) {
  setupRunner() = std::move(runner);
}

TplSetPrinter::SetupDialogWindow TplSetPrinter::setSetupDialogWindow(SetupDialogWindow window) {
  return std::exchange(setupWindow(), std::move(window));
}

TplSetPrinter::TplSetPrinter(QObject *AOwner, TPrinter *printer)
    : QObject(AOwner), printer_(printer ? printer : Printer()) {
  FPrintersCount = PrintersCount();
}

TplSetPrinter::~TplSetPrinter() = default;

int TplSetPrinter::PrintersCount() {
  return int(printer_->spooler().printers().size());
}

void TplSetPrinter::refreshPrintersCount() {
  FPrintersCount = PrintersCount();
}

// Answers from the cached count, which the constructor, FindPrinterIndex(), PrinterList() and
// refreshPrintersCount() renew, so the many guards here need no spooler query.
bool TplSetPrinter::hasPrinters() {
  return FPrintersCount > 0;
}

// Returns the spooler's spelling rather than Text: "office" gives "Office" if the printer is
// listed so. No match gives an empty string.
QString TplSetPrinter::MatchPrinterName(const QString &Text) {
  const int i = FindPrinterIndex(Text);
  return i < 0 ? QString() : printer_->spooler().printers().value(i).name;
}

int TplSetPrinter::FindPrinterIndex(const QString &Text) {
  const QList<SpoolPrinter> ps = printer_->spooler().printers();
  // Renewed before the empty-text return, so every lookup also updates what hasPrinters() answers.
  FPrintersCount = int(ps.size());
  if (Text.isEmpty())
    return -1;
  const QString upper = Text.toUpper();
  // A printer whose whole name is the text wins over one whose name it merely contains, so
  // that "Office Colour" still finds itself when "Office" is enumerated before it.
  for (int i = 0; i < ps.size(); ++i)
    if (!ps[i].hidden && !ps[i].name.isEmpty() && upper == ps[i].name.toUpper())
      return i;
  // The text must contain the printer's name, not the reverse: "Office Colour (Room 2)" finds
  // "Office Colour", but "Office" does not. The first match in spooler order wins.
  for (int i = 0; i < ps.size(); ++i)
    if (!ps[i].hidden && !ps[i].name.isEmpty() && upper.contains(ps[i].name.toUpper()))
      return i;
  return -1;
}

namespace {
// value() turns an index outside the list into an empty string, for which MatchPrinterName() finds
// nothing.
QString currentEntry(TPrinter *p) {
  return p->Printers().value(p->PrinterIndex());
}
} // namespace

void TplSetPrinter::SelectPrinter() {
  FPrinterNumber = FindPrinterIndex(FPrinterName);
  printer_->SetPrinterIndex(FPrinterNumber);
  DevModeHandle h = nullptr;
  printer_->GetPrinter(ADevice, ADriver, APort, h);
  // A null block in place of h drops the settings in force; callers that want the stored ones back
  // run ApplySettings() next.
  printer_->SetPrinter(ADevice, ADriver, APort, nullptr);
  // The stored name matched no printer, so name and number are taken from whatever the printer
  // object settled on after index -1.
  if (FPrinterNumber == -1) {
    FPrinterName = MatchPrinterName(currentEntry(printer_));
    FPrinterNumber = printer_->PrinterIndex();
  }
}

void TplSetPrinter::CaptureDevMode() {
  printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
  // Without a block the stored settings stay as they were, although the device, driver and port
  // names are already renewed.
  if (!hPrtHandle)
    return;
  ASettings = *hPrtHandle;
  DevSize = int(ASettings.size());
  const Block b(ASettings);
  // Any value other than DMORIENT_PORTRAIT counts as landscape, as in Orientation().
  FOrientation = b.orientation() == DMORIENT_PORTRAIT ? poPortrait : poLandscape;
  FPaperNumber = b.paperSize();
  FBinNumber = b.defaultSource();
}

// Merges for ADevice, which must already be filled by GetPrinter(). The capture reads the printer
// object's block, not the parameter, so callers pass the handle they got from that object. A
// refusal leaves the stored copy unchanged.
bool TplSetPrinter::UpdateDevMode(DevModeHandle Block) {
  if (!Block || !printer_->spooler().mergeDevMode(ADevice, *Block))
    return false;
  CaptureDevMode();
  return true;
}

bool TplSetPrinter::ApplySettings() {
  if (!hasPrinters())
    return true;
  bool ok = false;
  // Step 1: the stored block is put back only on the printer it came from. On another printer its
  // driver-specific part would make no sense, so step 2 takes over.
  if (FdsPrinterName == FPrinterName) {
    printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
    // Without a stored copy there is nothing of this printer's to restore, so the stored
    // orientation, paper and tray (step 2) are what the printer gets.
    if (hPrtHandle && !ASettings.isEmpty()) {
      ok = true;
      if (!hPrtHandle->isEmpty()) {
        const QByteArray before = *hPrtHandle;
        // A different length means the driver's block layout has changed: a stored copy of 900
        // bytes is not laid over a current block of 1000, and step 2 follows.
        if (ASettings.size() == hPrtHandle->size())
          *hPrtHandle = ASettings;
        else
          ok = false;
        ok = ok && UpdateDevMode(hPrtHandle);
        // A block the driver refused is not left on the printer.
        if (!ok)
          *hPrtHandle = before;
      }
      printer_->SetPrinter(ADevice, ADriver, APort, hPrtHandle);
    }
  }
  if (!ok) {
    // The old copy is of no use from here on; a successful UpdateDevMode() fills ASettings and
    // DevSize again from the new block.
    ASettings.clear();
    DevSize = 0;
    printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
    if (hPrtHandle) {
      Block b(*hPrtHandle);
      // Step 2 carries the user's choice to the printer's own block: coming from a printer set to
      // paper 9 in landscape, the new one gets 9 and landscape too. Orientation and tray are
      // written only if the block declares them.
      if (b.has(DM_PAPERSIZE)) {
        if (b.has(DM_ORIENTATION))
          b.setOrientation(FOrientation == poPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
        b.setPaperSize(FPaperNumber);
        if (b.has(DM_DEFAULTSOURCE))
          b.setDefaultSource(FBinNumber);
        *hPrtHandle = b.bytes();
        ok = UpdateDevMode(hPrtHandle);
        if (!ok) {
          // The driver refused even its own block with our three fields: keep its defaults
          // rather than a block it has not validated.
          printer_->SetPrinter(ADevice, ADriver, APort, nullptr);
          printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
          // Capturing replaces the wanted orientation, paper and tray by the driver's defaults,
          // while ok stays false for the caller.
          CaptureDevMode();
        }
      } else {
        // A block without a paper size takes none of the three values; it is stored as it is,
        // without a merge.
        ASettings = *hPrtHandle;
        DevSize = int(ASettings.size());
        ok = true;
      }
      printer_->SetPrinter(ADevice, ADriver, APort, hPrtHandle);
    }
  }
  // Set on failure too: the next call then enters step 1, and an empty ASettings sends it on to
  // step 2 again.
  FdsPrinterName = FPrinterName;
  return ok;
}

DevModeHandle TplSetPrinter::LockDevMode() {
  // Something else may have switched the printer object since the last access, so this component's
  // printer is selected first; otherwise the settings would land on the wrong one.
  if (MatchPrinterName(currentEntry(printer_)) != FPrinterName)
    SelectPrinter();
  ApplySettings();
  // ApplySettings() can end in SetPrinter(), so the handle is fetched anew. It may be null, which
  // callers that edit the block have to check.
  printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
  ADevMode = hPrtHandle;
  return ADevMode;
}

// Only forgets the lent pointer. Callers that changed the block pass it back themselves with
// SetPrinter() and hPrtHandle.
void TplSetPrinter::UnlockDevMode() {
  ADevMode = nullptr;
}

// Common path of the setters. A field whose flag the driver's block does not declare is left alone
// without any report; the Boolean functions such as SetOrientation() find out by reading back.
template <typename Fn> void TplSetPrinter::writeDevMode(uint32_t flag, Fn &&set) {
  if (!hasPrinters())
    return;
  if (DevModeHandle h = LockDevMode()) {
    Block b(*h);
    if (b.has(flag)) {
      set(b);
      *h = b.bytes();
      UpdateDevMode(h);
    }
  }
  UnlockDevMode();
  printer_->SetPrinter(ADevice, ADriver, APort, hPrtHandle);
}

// Fetches into locals, so a read does not disturb ADevice or hPrtHandle. It asks the printer
// object's current printer and does not select this component's first; without printers or a block
// it returns none.
int TplSetPrinter::readDevField(int (*get)(const QByteArray &), int none) {
  if (!hasPrinters())
    return none;
  QString d, dr, po;
  DevModeHandle h = nullptr;
  printer_->GetPrinter(d, dr, po, h);
  return h ? get(*h) : none;
}

QString TplSetPrinter::PrinterName() {
  if (!hasPrinters())
    return QString();
  return MatchPrinterName(FPrinterName);
}

// Old must be saved before FPrinterName is assigned. The event comes last, so its handler sees the
// new printer with its settings applied, and choosing the same printer again raises nothing.
void TplSetPrinter::changePrinter(const QString &Old) {
  SelectPrinter();
  ApplySettings();
  if (!designing && FPrinterName != Old && OnPrinterChange)
    OnPrinterChange(this);
}

void TplSetPrinter::setPrinterName(const QString &Value) {
  if (!hasPrinters())
    return;
  const QString old = FPrinterName;
  QString matched = MatchPrinterName(Value);
  if (matched.isEmpty()) {
    printer_->SetPrinterIndex(-1);
    matched = MatchPrinterName(currentEntry(printer_));
  }
  FPrinterName = matched;
  // In a stream the name comes before the block and the other values. Applying it now would
  // overwrite them with the old state, so LoadFromStream() calls Loaded() once everything is read.
  if (!loading_)
    changePrinter(old);
}

void TplSetPrinter::setPrinterNumber(int Value) {
  if (!hasPrinters())
    return;
  refreshPrintersCount();
  const QString old = FPrinterName;
  // With three printers 0 to 2 are taken; -1 and 3 both leave the choice to the printer object.
  if (Value < 0 || Value >= FPrintersCount) {
    printer_->SetPrinterIndex(-1);
    FPrinterNumber = printer_->PrinterIndex();
  } else {
    FPrinterNumber = Value;
  }
  // The number has to become a name, because SelectPrinter() looks the number up again from
  // FPrinterName.
  FPrinterName = MatchPrinterName(printer_->Printers().value(FPrinterNumber));
  changePrinter(old);
}

TPrinterOrientation TplSetPrinter::Orientation() {
  return readDevField([](const QByteArray &b) { return Block(b).orientation(); },
                      DMORIENT_PORTRAIT) == DMORIENT_PORTRAIT
             ? poPortrait
             : poLandscape;
}

void TplSetPrinter::setOrientation(TPrinterOrientation Value) {
  writeDevMode(DM_ORIENTATION, [&](Block &b) {
    b.setOrientation(Value == poPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
  });
}

int TplSetPrinter::PaperNumber() {
  return readDevField([](const QByteArray &b) { return Block(b).paperSize(); }, 0);
}

void TplSetPrinter::setPaperNumber(int Value) {
  writeDevMode(DM_PAPERSIZE, [&](Block &b) {
    b.setPaperSize(Value);
    // Explicit length and width, as InstallUserPaper() writes them, take precedence over the paper
    // number in a device-mode block, so their flags must go.
    b.setFields(b.fields() & ~(DM_PAPERLENGTH | DM_PAPERWIDTH));
  });
}

QString TplSetPrinter::PaperName() {
  if (!hasPrinters())
    return QString();
  const int n = PaperNumber();
  if (n < 0)
    return FCustomPaperName;
  for (const SpoolPaper &p : printer_->spooler().papers(printer_->currentDevice()))
    if (p.number == n)
      return p.name.left(PaperNameSlot);
  return QString();
}

// Compares with names cut to 64 characters, the form PaperName() and PaperList() return; case
// matters. -1 means not found.
int TplSetPrinter::FindPaper(const QString &Name) {
  for (const SpoolPaper &p : printer_->spooler().papers(printer_->currentDevice()))
    if (p.name.left(PaperNameSlot) == Name)
      return p.number;
  return -1;
}

void TplSetPrinter::setPaperName(const QString &Value) {
  if (!hasPrinters())
    return;
  const int n = FindPaper(Value);
  if (n != -1)
    setPaperNumber(n);
}

int TplSetPrinter::BinNumber() {
  return readDevField([](const QByteArray &b) { return Block(b).defaultSource(); }, 0);
}

void TplSetPrinter::setBinNumber(int Value) {
  writeDevMode(DM_DEFAULTSOURCE, [&](Block &b) { b.setDefaultSource(Value); });
}

QString TplSetPrinter::BinName() {
  if (!hasPrinters())
    return QString();
  const int n = BinNumber();
  for (const SpoolBin &b : printer_->spooler().bins(printer_->currentDevice()))
    if (b.number == n)
      return b.name.left(BinNameSlot);
  return QString();
}

void TplSetPrinter::setBinName(const QString &Value) {
  if (!hasPrinters())
    return;
  // Trays whose first 24 characters agree cannot be told apart; the first one listed wins.
  for (const SpoolBin &b : printer_->spooler().bins(printer_->currentDevice()))
    if (b.name.left(BinNameSlot) == Value) {
      setBinNumber(b.number);
      return;
    }
}

int TplSetPrinter::DriverVersion() {
  return readDevField([](const QByteArray &b) { return Block(b).driverVersion(); }, 0);
}

int TplSetPrinter::Color() {
  return readDevField([](const QByteArray &b) { return Block(b).color(); }, 1);
}

void TplSetPrinter::setColor(int Value) {
  writeDevMode(DM_COLOR, [&](Block &b) { b.setColor(Value); });
}

int TplSetPrinter::ColorBit() {
  if (!hasPrinters() || Color() != DMCOLOR_COLOR)
    return 0;
  return printer_->GetDeviceCaps().BitsPerPixel;
}

int TplSetPrinter::Collate() {
  return readDevField([](const QByteArray &b) { return Block(b).collate(); }, 0);
}

void TplSetPrinter::setCollate(int Value) {
  // Collation is taken only with more than one copy, so call setCopies(3) before setCollate(1),
  // not after.
  writeDevMode(DM_COLLATE, [&](Block &b) {
    if (b.copies() > 1)
      b.setCollate(Value);
  });
}

int TplSetPrinter::Copies() {
  return readDevField([](const QByteArray &b) { return Block(b).copies(); }, 1);
}

void TplSetPrinter::setCopies(int Value) {
  writeDevMode(DM_COPIES, [&](Block &b) {
    b.setCopies(Value);
    // Going back to a single copy also switches collation off, matching the condition in
    // setCollate().
    if (Value <= 1 && b.has(DM_COLLATE))
      b.setCollate(0);
  });
}

int TplSetPrinter::Duplex() {
  return readDevField([](const QByteArray &b) { return Block(b).duplex(); }, 1);
}

void TplSetPrinter::setDuplex(int Value) {
  writeDevMode(DM_DUPLEX, [&](Block &b) { b.setDuplex(Value); });
}

const QStringList &TplSetPrinter::PrinterList() {
  FPrinterList.clear();
  const QList<SpoolPrinter> ps = printer_->spooler().printers();
  FPrintersCount = int(ps.size());
  for (const SpoolPrinter &p : ps)
    if (!p.hidden)
      FPrinterList.append(p.name);
  // Sorted and without hidden printers, so a position in this list is not a number for
  // setPrinterNumber().
  FPrinterList.sort(Qt::CaseInsensitive);
  return FPrinterList;
}

const QStringList &TplSetPrinter::PaperList() {
  FPaperList.clear();
  if (!hasPrinters())
    return FPaperList;
  // Locking makes ADevice this component's printer before its papers are listed; as a side effect
  // the printer is selected and the stored settings are applied.
  LockDevMode();
  for (const SpoolPaper &p : printer_->spooler().papers(ADevice))
    FPaperList.append(p.name.left(PaperNameSlot));
  UnlockDevMode();
  return FPaperList;
}

const QStringList &TplSetPrinter::BinList() {
  FBinList.clear();
  if (!hasPrinters())
    return FBinList;
  LockDevMode();
  for (const SpoolBin &b : printer_->spooler().bins(ADevice))
    FBinList.append(b.name.left(BinNameSlot));
  UnlockDevMode();
  return FBinList;
}

int TplSetPrinter::XResolution() {
  return hasPrinters() ? printer_->GetDeviceCaps().LogPixelsX : 0;
}
int TplSetPrinter::YResolution() {
  return hasPrinters() ? printer_->GetDeviceCaps().LogPixelsY : 0;
}
int TplSetPrinter::PaperWidth() {
  return hasPrinters() ? printer_->GetDeviceCaps().PhysicalWidth : 0;
}
int TplSetPrinter::PaperHeight() {
  return hasPrinters() ? printer_->GetDeviceCaps().PhysicalHeight : 0;
}
int TplSetPrinter::PageWidth() {
  return hasPrinters() ? printer_->GetDeviceCaps().HorzRes : 0;
}
int TplSetPrinter::PageHeight() {
  return hasPrinters() ? printer_->GetDeviceCaps().VertRes : 0;
}
int TplSetPrinter::TopOffset() {
  return hasPrinters() ? printer_->GetDeviceCaps().PhysicalOffsetY : 0;
}
// Measured from the paper's top edge to the end of the printable area, not the lower margin:
// offset 100 and 6800 printable pixels give 6900. RightOffset() works likewise from the left edge.
int TplSetPrinter::BottomOffset() {
  if (!hasPrinters())
    return 0;
  const DeviceCaps c = printer_->GetDeviceCaps();
  return c.PhysicalOffsetY + c.VertRes;
}
int TplSetPrinter::LeftOffset() {
  return hasPrinters() ? printer_->GetDeviceCaps().PhysicalOffsetX : 0;
}
int TplSetPrinter::RightOffset() {
  if (!hasPrinters())
    return 0;
  const DeviceCaps c = printer_->GetDeviceCaps();
  return c.PhysicalOffsetX + c.HorzRes;
}

void TplSetPrinter::Loaded() {
  if (!hasPrinters())
    return;
  SelectPrinter();
  ApplySettings();
}

// Has no hasPrinters() guard, unlike Loaded(): SelectPrinter() renews the cached count, so a
// printer added since then is noticed.
void TplSetPrinter::CallSetting() {
  SelectPrinter();
  ApplySettings();
}

void TplSetPrinter::GetPrinterInfo(bool GetFlag) {
  if (!hasPrinters())
    return;
  FPrinterName = MatchPrinterName(currentEntry(printer_));
  if (GetFlag) {
    SelectPrinter();
    return;
  }
  // Must precede SelectPrinter(), which drops the block. If the printer differs from the stored
  // one, ApplySettings() then carries over the orientation, paper and tray captured here.
  CaptureDevMode();
  if (FPrinterName != FdsPrinterName)
    SelectPrinter();
  ApplySettings();
}

// r stays -1 when no block could be lent. Only 1 counts as accepted and is captured; any other
// result gives ID 2 and leaves the stored copy as it was.
bool TplSetPrinter::ExecutePropertiesDialog(int &ID) {
  int r = -1;
  if (DevModeHandle h = LockDevMode())
    r = printer_->spooler().propertiesDialog(ADevice, *h);
  UnlockDevMode();
  if (r == 1) {
    printer_->SetPrinter(ADevice, ADriver, APort, hPrtHandle);
    CaptureDevMode();
  }
  ID = r == 1 ? 1 : 2;
  return r == 1;
}

bool TplSetPrinter::ShowDialog() {
  if (!hasPrinters())
    return false;
  int id = 2;
  const bool accepted = ExecutePropertiesDialog(id);
  if (OnDialogClose)
    OnDialogClose(this, id);
  return accepted;
}

bool TplSetPrinter::ShowSetupDialog() {
  if (!hasPrinters())
    return false;
  // Locking and unlocking at once brings the printer object to this component's printer and
  // settings, which the dialog then starts from.
  LockDevMode();
  UnlockDevMode();
  bool accepted = false;
  if (setupRunner()) {
    if (OnSetupDialogShow)
      OnSetupDialogShow(this);
    accepted = setupRunner()(this);
    if (OnSetupDialogClose)
      OnSetupDialogClose(this);
  } else if (setupWindow()) {
    // The component may be destroyed while the dialog is open; both callbacks then do nothing.
    const QPointer<TplSetPrinter> self(this);
    SetupDialogEvents events;
    events.shown = [self] {
      if (self && self->OnSetupDialogShow)
        self->OnSetupDialogShow(self);
    };
    events.closed = [self] {
      if (self && self->OnSetupDialogClose)
        self->OnSetupDialogClose(self);
    };
    accepted = setupWindow()(printer_, events);
  } else {
    std::fputs("プリンタの設定ダイアログを表示できません。\n", stderr);
  }
  if (accepted) {
    // The user may have picked another printer. Name and FdsPrinterName are set together with the
    // captured block, so the next ApplySettings() recognises the block as this printer's.
    FPrinterNumber = printer_->PrinterIndex();
    FPrinterName = MatchPrinterName(currentEntry(printer_));
    FdsPrinterName = FPrinterName;
    CaptureDevMode();
  }
  return accepted;
}

bool TplSetPrinter::SetPaperName(const QString &PaperStr) {
  setPaperName(PaperStr);
  return PaperName() == PaperStr;
}

bool TplSetPrinter::SetPaperNumber(quint16 Index) {
  setPaperNumber(static_cast<int16_t>(Index));
  return PaperNumber() == Index;
}

bool TplSetPrinter::SetOrientation(TPrinterOrientation Orient) {
  setOrientation(Orient);
  return Orientation() == Orient;
}

bool TplSetPrinter::SetBinName(const QString &BinStr) {
  setBinName(BinStr);
  return BinName() == BinStr;
}

bool TplSetPrinter::SetUserPaper(const QString &UserPaperName, int CustomW, int CustomH) {
  if (!hasPrinters())
    return false;
  // The name must fit dmFormName with its terminator; sizes must be real and fit dmPaperWidth
  // and dmPaperLength.
  const bool valid = !UserPaperName.isEmpty() && UserPaperName.size() < FormNameChars &&
                     CustomW > 0 && CustomH > 0 && CustomW <= 32767 && CustomH <= 32767;
  const bool ok = valid && InstallUserPaper(UserPaperName, CustomW, CustomH) &&
                  CheckUserPaperSize(CustomW, CustomH);
  if (!ok)
    FCustomPaperName.clear();
  else if (FCustomPaperName.isEmpty())
    FCustomPaperName = UserPaperName;
  return ok;
}

bool TplSetPrinter::InstallUserPaper(const QString &Name, int CustomW, int CustomH) {
  printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
  Spooler &sp = printer_->spooler();
  bool formOk;
  // A listed form is resized. Otherwise it is added, and if adding fails, setForm() is tried in
  // case the form exists without being listed for this printer.
  if (FindPaper(Name) != -1) {
    formOk = sp.setForm(ADevice, Name, CustomW, CustomH);
  } else {
    formOk =
        sp.addForm(ADevice, Name, CustomW, CustomH) || sp.setForm(ADevice, Name, CustomW, CustomH);
  }
  bool found = false, merged = false;
  if (DevModeHandle h = LockDevMode()) {
    Block b(*h);
    b.setFormName(Name);
    // Looked up again because a newly added form has its number only now. If it is still missing,
    // DMPAPER_USER fills the field, but the installation counts as failed.
    const int n = FindPaper(Name);
    found = n != -1;
    b.setPaperSize(found ? n : DMPAPER_USER);
    b.setPaperLength(CustomH);
    b.setPaperWidth(CustomW);
    *h = b.bytes();
    FCustomPaperName = Name;
    merged = UpdateDevMode(h);
  }
  const bool ok = formOk && found && merged;
  UnlockDevMode();
  printer_->SetPrinter(ADevice, ADriver, APort, hPrtHandle);
  if (!ok)
    DeleteUserPaper(Name);
  return ok;
}

bool TplSetPrinter::CheckUserPaperSize(int CustomW, int CustomH) {
  const int xr = XResolution(), yr = YResolution();
  if (xr <= 0 || yr <= 0)
    return false;
  auto ceilDiv = [](long long a, long long b) { return int((a + b - 1) / b); };
  // Pixels become tenths of a millimetre, rounded up: width 1000 at 600 dpi is about 2362 pixels,
  // and 2362 * 254 / 600 = 999.9 gives 1000 again. The tolerance of 2 absorbs the device's
  // rounding.
  int w = ceilDiv(PaperWidth() * 254LL, xr);
  int h = ceilDiv(PaperHeight() * 254LL, yr);
  // In landscape the device reports the turned page, while the form's size is given upright.
  if (Orientation() == poLandscape)
    std::swap(w, h);
  return std::abs(w - CustomW) <= 2 && std::abs(h - CustomH) <= 2;
}

bool TplSetPrinter::DeleteUserPaper(const QString &UserPaperName) {
  if (!hasPrinters())
    return false;
  printer_->GetPrinter(ADevice, ADriver, APort, hPrtHandle);
  const bool ok =
      FindPaper(UserPaperName) != -1 && printer_->spooler().deleteForm(ADevice, UserPaperName);
  if (ok)
    FCustomPaperName.clear();
  return ok;
}
