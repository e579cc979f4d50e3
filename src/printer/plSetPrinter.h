#pragma once
// The printer settings component: one printer's choice together with its complete device-mode
// block, kept in step with the printer object (Printer()), plus the printer, paper and tray
// lists, the printer dialogs, user paper forms, and the component stream it is stored in
// (Zetrax.plv, the preview component's printer data and the engine's printer snapshot).
//
// Property reads are the functions named after the property (PaperNumber()); property writes
// are setX(value). The Boolean functions SetPaperName, SetPaperNumber, SetOrientation and
// SetBinName write and then report whether reading back gives exactly the requested value.
#include "spooler/printerobject.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class TplPrinterProperties; // published placeholder; never created

class TplSetPrinter : public QObject {
public:
  using TNotifyEvent = std::function<void(QObject *Sender)>;
  using TplPrtDialogCloseEvent = std::function<void(QObject *Sender, int ID)>;

  // `printer` defaults to the process-wide printer object.
  explicit TplSetPrinter(QObject *AOwner = nullptr, TPrinter *printer = nullptr);
  ~TplSetPrinter() override;

  TPrinter *printerObject() const { return printer_; }

  // Published.
  TplPrinterProperties *Properties() const { return FProperties; }
  QString PrinterName();
  void setPrinterName(const QString &Value);
  TplPrtDialogCloseEvent OnDialogClose;
  TNotifyEvent OnPrinterChange;
  TNotifyEvent OnSetupDialogShow;
  TNotifyEvent OnSetupDialogClose;
  // The icon position on the window it was designed on; stored when not 0.
  int Left = 0;
  int Top = 0;
  // Design mode: set only by a designer; suppresses OnPrinterChange.
  bool designing = false;

  // Public.
  int PrintersCount();
  QString dsPrinterName() const { return FdsPrinterName; }
  void setdsPrinterName(const QString &Value) { FdsPrinterName = Value; }
  int PrinterNumber() const { return FPrinterNumber; }
  void setPrinterNumber(int Value);
  TPrinterOrientation Orientation();
  void setOrientation(TPrinterOrientation Value);
  QString PaperName();
  void setPaperName(const QString &Value);
  int PaperNumber();
  void setPaperNumber(int Value);
  QString BinName();
  void setBinName(const QString &Value);
  int BinNumber();
  void setBinNumber(int Value);
  int DriverVersion();
  int Color();
  void setColor(int Value);
  int ColorBit();
  int Collate();
  void setCollate(int Value);
  int Copies();
  void setCopies(int Value);
  int Duplex();
  void setDuplex(int Value);
  const QStringList &PrinterList();
  const QStringList &PaperList();
  const QStringList &BinList();

  // Device measurements of the current printer (device pixels, dots per inch); 0 without
  // printers.
  int XResolution();
  int YResolution();
  int PaperWidth();
  int PaperHeight();
  int PageWidth();
  int PageHeight();
  int TopOffset();
  int BottomOffset();
  int LeftOffset();
  int RightOffset();

  // Operations.
  void Loaded();
  void CallSetting();
  void GetPrinterInfo(bool GetFlag);
  bool ShowDialog();
  bool ShowSetupDialog();
  bool SetPaperName(const QString &PaperStr);
  bool SetPaperNumber(quint16 Index);
  bool SetOrientation(TPrinterOrientation Orient);
  bool SetBinName(const QString &BinStr);
  bool SetUserPaper(const QString &UserPaperName, int CustomW, int CustomH);
  bool DeleteUserPaper(const QString &UserPaperName);
  bool CheckUserPaperSize(int CustomW, int CustomH);
  int FindPaper(const QString &Name);

  QString MatchPrinterName(const QString &Text);
  int FindPrinterIndex(const QString &Text);
  void SelectPrinter();
  void CaptureDevMode();
  bool UpdateDevMode(DevModeHandle Block);
  bool ApplySettings();

  // The stored values of the component stream.
  int DevDataSize() const { return DevSize; }
  QByteArray ADevData() const { return ASettings; }

  // The component stream: file, bytes, and the reversible text form used for snapshots.
  // SaveToFile is true only when the new file is complete on disk; on false the old file is
  // untouched and FileError holds the file and the reason ("path: reason").
  bool SaveToFile(const QString &AFile);
  QString FileError;
  bool LoadFromFile(const QString &AFile);
  // What the last LoadFromFile or LoadFromStream passed over or could not read, one line each:
  // a stream cut short, a device block of the wrong size, an unreadable list of stored values.
  // Empty when everything read.
  QStringList LoadProblems;
  // No printer settings file comes near this; a larger one is refused before it is read.
  static constexpr qint64 FileSizeLimit = 16 * 1024 * 1024;
  QByteArray SaveToStream();
  bool LoadFromStream(const QByteArray &Stream);
  QString SaveToText();
  bool LoadFromText(const QString &Text);

  // Seam for the set-up dialog (tests): receives the component, works on the printer object
  // like the real dialog, returns acceptance. An empty function restores the installed dialog.
  using SetupDialogRunner = std::function<bool(TplSetPrinter *)>;
  static void setSetupDialogRunner(SetupDialogRunner runner);
  // The set-up dialog itself, installed by the program (app/PrinterSetupDialog.h): shows the
  // dialog on `printer`, calls `shown` once it is on the screen and `closed` when it has closed,
  // and returns acceptance. Without runner and dialog (a program without windows) nothing can
  // be set up: ShowSetupDialog says so on the error stream and returns false. Returns the
  // dialog installed before.
  struct SetupDialogEvents {
    std::function<void()> shown;
    std::function<void()> closed;
  };
  using SetupDialogWindow = std::function<bool(TPrinter *printer, const SetupDialogEvents &events)>;
  static SetupDialogWindow setSetupDialogWindow(SetupDialogWindow window);

  // Stored fields (public for the stream reader and for tests).
  QString FPrinterName;
  QString FdsPrinterName;
  int FPrinterNumber = -1;
  TPrinterOrientation FOrientation = poPortrait;
  QString FPaperName;
  int FPaperNumber = 0;
  int FBinNumber = 0;
  int FDriverVersion = 0;
  QString FCustomPaperName;
  int DevSize = 0;
  QByteArray ASettings; // empty = no stored copy

private:
  friend class TplSetPrinterStream;
  bool hasPrinters();
  void refreshPrintersCount();
  // Device-mode access: LockDevMode selects and applies, then lends the block; Unlock hands it
  // back to the printer object.
  DevModeHandle LockDevMode();
  void UnlockDevMode();
  template <typename Fn> void writeDevMode(uint32_t flag, Fn &&set);
  int readDevField(int (*get)(const QByteArray &), int none);
  bool InstallUserPaper(const QString &Name, int CustomW, int CustomH);
  bool ExecutePropertiesDialog(int &ID);
  void changePrinter(const QString &Old);

  TPrinter *printer_;
  QString ADevice, ADriver, APort;
  DevModeHandle ADevMode = nullptr;
  DevModeHandle hPrtHandle = nullptr;
  TplPrinterProperties *FProperties = nullptr;
  int FPrintersCount = 0;
  QStringList FPrinterList, FPaperList, FBinList;
  bool loading_ = false;
};
