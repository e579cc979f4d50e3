#pragma once
// The label designer: the card with the item boxes at true scale, the field tools, the sheet
// geometry, record browsing, printer set-up and printing.
//
// The class spreads over several files by concern: the window and its opening and closing
// (FrmCsvLabelSetU.cpp), the controls' layout (FrmCsvLabelSetLayout.cpp), the boxes and the
// record display (FrmCsvLabelSetBoxes.cpp), the sheet geometry (FrmCsvLabelSetGeometry.cpp) and
// the field tools (FrmCsvLabelSetFields.cpp), undo and redo (FrmCsvLabelSetUndo.cpp) and the
// values typed into the millimetre edits (FrmCsvLabelSetTyped.cpp).
#include "ui/FrmBase1U.h"
#include "csv/CsvChoice.h"
#include "csv/CsvRecords.h"
#include "csv/CsvSaveBack.h"
#include "label/LabelJob.h"
#include "label/LabelSheets.h"
#include "label/PostcardLayout.h"
#include "label/SenderSide.h"
#include "designer/PaintBoxEL.h"
#include "label/StepHistory.h"
#include "ui/updown.h"
#include "settings/PostComonU.h"

#include <QDateTime>
#include <QPoint>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TCardShape;
class TCardView;
class TFrmAddressList;
class TFrmCheckList;
class TNumberEdit;
class TShineSpeedButton;
class TStartLabelPicture;
class TplPrev;
class TplSetPrinter;
namespace labelgeo {
struct Sheet;
enum class BoxFigure;
} // namespace labelgeo
namespace postal {
class Table;
}
namespace label {
class PageRenderer;
}
namespace labelcheck {
struct Item;
struct ItemLines;
struct Options;
struct Finding;
using FieldOf = std::function<QString(int column)>;
} // namespace labelcheck

class TFrmCsvLabelSet : public TFrmBase1 {
  Q_OBJECT
public:
  explicit TFrmCsvLabelSet(QWidget *parent = nullptr);
  ~TFrmCsvLabelSet() override;

  // Controls, by the names the handlers find them under.
  QWidget *Panel1 = nullptr;
  QLabel *Panel4 = nullptr;
  QLabel *lblPrinterName = nullptr;
  QLabel *lblPaperName = nullptr;
  QLabel *lblPaperH = nullptr;
  QLabel *lblPaperW = nullptr;
  TShineSpeedButton *ssbPrint = nullptr;
  QTabWidget *PageControl2 = nullptr;
  QLabel *lblFld = nullptr;
  QComboBox *cmbFldFont = nullptr;
  QComboBox *cmbFontSize = nullptr;
  TShineSpeedButton *ssbTate = nullptr;
  TShineSpeedButton *ssbBold = nullptr;
  TShineSpeedButton *ssbIta = nullptr;
  TShineSpeedButton *ssbFit = nullptr;
  TShineSpeedButton *ssbLeft = nullptr;
  TShineSpeedButton *ssbCenter = nullptr;
  TShineSpeedButton *ssbRight = nullptr;
  QComboBox *cmbFldRole = nullptr; // the selected item's role, in ItemRole order
  QCheckBox *cbRequired = nullptr; // 必須: an empty field of the item is a finding
  // The role's option, one shown at a time under lblFldOption: 敬称 of a 氏名 item (fixed ones,
  // then the file's columns), the text of a 固定文字 item, the point size of a バーコード item.
  QLabel *lblFldOption = nullptr;
  QComboBox *cmbHonorific = nullptr;
  QComboBox *cmbJoint = nullptr; // 連名 of a 氏名 item, beside the honorific: なし, then columns
  QLineEdit *edtFixedText = nullptr;
  QComboBox *cmbBarcodeSize = nullptr;
  QComboBox *cmbNumberStyle = nullptr; // digits of a vertical item, in NumberStyle order
  QCheckBox *cbPostBoxes = nullptr;    // 郵便番号枠, the option of a 郵便番号 item
  QCheckBox *cbUprightLetters = nullptr; // 英字を立てる, beside the digits of a vertical item
  QCheckBox *cbWrap = nullptr;           // 折り返し of a text or an address
  QComboBox *cmbFontColor = nullptr;     // 文字色 of the item: 黒, 赤, 青, as 0xRRGGBB data
  QCheckBox *cbFrame = nullptr;          // 枠 round a 固定文字 item's text, beside its text
  QCheckBox *cbNoPostBoxes = nullptr;    // 郵便番号枠なし: an envelope without printed boxes
  QPushButton *bbtnSender = nullptr;     // 差出人: the sender's texts, kept in the data folder
  QPushButton *bbtnSenderSide = nullptr; // 差出人面を印刷: the backs of the job's envelopes
  std::array<TShineSpeedButton *, 11> ssbFld{}; // 1..10
  TNumberEdit *nedtLblCol = nullptr, *nedtLblRow = nullptr;
  TNumberEdit *nedtLblUpSp = nullptr, *nedtLblBotSp = nullptr;
  TNumberEdit *nedtLblLefSp = nullptr, *nedtLblRigSp = nullptr;
  TNumberEdit *nedtLblTateSp = nullptr, *nedtLblYokoSp = nullptr;
  TNumberEdit *nedtLblH = nullptr, *nedtLblW = nullptr;
  TUpDown *udLblCol = nullptr, *udLblRow = nullptr;
  TUpDown *udLblUpSp = nullptr, *udLblBotSp = nullptr;
  TUpDown *udLblLefSp = nullptr, *udLblRigSp = nullptr;
  TUpDown *udLblTateSp = nullptr, *udLblYokoSp = nullptr;
  QComboBox *cmbSheetMaker = nullptr; // 「ユーザー設定」, then the makers
  QComboBox *cmbSheetNo = nullptr;    // the maker's product numbers; a number may be typed
  QLabel *lblSheetStatus = nullptr;   // 「未確認」 for a sheet only one source gives
  QPushButton *bbtnSheetAdd = nullptr;
  QPushButton *bbtnOutline = nullptr;
  TCardShape *shpCard = nullptr;
  QWidget *pnlOfset = nullptr;
  TShineSpeedButton *spbOfsetUp = nullptr, *spbOfsetDown = nullptr;
  TShineSpeedButton *spbOfsetLeft = nullptr, *spbOfsetRight = nullptr;
  TNumberEdit *nedtOfsetX = nullptr, *nedtOfsetY = nullptr;
  TNumberEdit *nedtSRow = nullptr, *nedtSCol = nullptr;
  TUpDown *udSRow = nullptr, *udSCol = nullptr;
  TShineSpeedButton *ssbCsvFirst = nullptr, *ssbCsvPrior = nullptr;
  TShineSpeedButton *ssbCsvNext = nullptr, *ssbCsvLast = nullptr;
  QPushButton *bbtnPrint = nullptr;
  QPushButton *bbtnClose = nullptr;
  QPushButton *bbtnCheck = nullptr;
  QLineEdit *edtDummy = nullptr;
  QWidget *pnlCardBase = nullptr;
  QWidget *pnlCard = nullptr;
  // The card shown in the card area (pnlCardBase), at the zoom chosen in 「表示」 under it: 100 %,
  // true scale, at every opening; 「全体表示」 fits the whole card into the area.
  TCardView *scbCard = nullptr;
  QComboBox *cmbZoom = nullptr;
  void cmbZoomChange(int index);
  std::array<TPaintBoxEL *, CardFldCount + 1> pbeFld{}; // 1..15

  TplSetPrinter *plSetLabel = nullptr;
  TplPrev *plPrev1 = nullptr;

  // The label job the window edits: every control writes its value into it as it changes (the
  // boxes are views of its items), and printing, the check and undo take it from here.
  label::LabelJob FJob;

  // State, readable by tests and by the page procedure.
  TPaintBoxEL *FActObj = nullptr;
  bool isDrag = false;
  int isVRsz = 0;    // 0 none, 1 top edge, 2 bottom edge
  int isHRsz = 0;    // 0 none, 1 left edge, 2 right edge
  QPoint CurrentPos; // pointer in the box's pixels at the last accepted step
  QPoint BefPos;     // pointer on the screen at the last step
  TCsvRecordList FstrlCsv;
  qint64 FRecPos = 0;
  QString FileName;
  bool FblnCancel = false;

  // The fields of the record on the card as decoded for it, with the bytes of the record and the
  // columns they came from: a page printing that same record takes them from here instead of
  // decoding them once more (a field may be a line of many megabytes).
  struct DecodedRecord {
    QByteArrayView bytes;
    std::array<int, CsvFldCount + 1> columns{};
    std::array<QString, CsvFldCount + 1> fields;
  } FCardRecord;
  // Field `n` (1..CsvFldCount) of `record` by the present mapping.
  QString RecordField(QByteArrayView record, int n) const;
  // The record's field in 1-based CSV column `column` (none: empty), decoded once for the card.
  QString RecordColumn(QByteArrayView record, int column) const;

  // Field boxes and the record display.
  void DrawFieldBox(TPaintBoxEL *box);
  void BuildBoxFont(TPaintBoxEL *box);
  void SetRecordTexts();
  void ShowCurrentRecord();
  void UpdateRecordButtons();
  void ssbCsvFirstClick();
  void ssbCsvPriorClick();
  void ssbCsvNextClick();
  void ssbCsvLastClick();

  // Sheet geometry.
  void udLblUpSpChangingEx(TUpDown *Sender, bool &AllowChange, int NewValue, TUpDown::Direction);
  void udLblUpSpClick(TUpDown *Sender, TUpDown::Button);
  void udSRowChanging(TUpDown *Sender, bool &AllowChange);
  void udSColChanging(TUpDown *Sender, bool &AllowChange);
  void udSRowChangingEx(TUpDown *Sender, bool &AllowChange, int NewValue, TUpDown::Direction);
  void udSColChangingEx(TUpDown *Sender, bool &AllowChange, int NewValue, TUpDown::Direction);
  // True when the sheet as the controls hold it has room for labels of at least the minimum
  // size; otherwise the user is told (the settings file and the sizes it gives) and the answer is
  // false. Only a stored sheet the opening could not accept fails: every change is checked.
  bool SheetHoldsLabels();

  // The sheet list (FrmCsvLabelSetSheets.cpp). The program's sheets and the user's own.
  QList<labelsheets::SheetSpec> FSheets;
  // The chosen sheet (SheetSpec::key), empty for 「ユーザー設定」, and its labels' shape: the
  // job's own.
  QString &FSheetKey = FJob.layout.Sheet;
  labelsheets::Shape &FSheetShape = FJob.shape;
  // The paper the geometry is taken from: the chosen sheet's, kept when a value is changed by
  // hand; stored as LABEL PAPER. Written through setSheetPaper, which puts it in the job.
  labelsheets::Paper FSheetPaper = labelsheets::Paper::A4;
  void setSheetPaper(labelsheets::Paper paper);
  // Gives the printer the paper of FSheetPaper (a postcard's paper number, portrait); false
  // after a warning (the printer and the paper) when the printer has no such paper.
  bool GiveSheetPaper();
  // Once はがき or an envelope is chosen in the window: offers its ready address layouts one
  // after the other (「はがき宛名（縦書き）」; 「角形2号（縦書き）」, 「角形2号（横書き）」, then
  // the back 「角形2号（差出人面）」…) and puts the one the user says yes to on the boxes
  // (FrmCsvLabelSetPostcard.cpp).
  bool OfferPostcardLayout();
  void ApplyPostcardLayout(const std::vector<postcardlayout::Item> &items);
  // A whole card is taller than the card area of the window's first size: the window grows, as
  // far as the screen allows, so that the card is not cut off. Label sheets on A4 stay as they
  // were shown.
  void ShowWholeCard();
  // After FSheetPaper changed: the printer's paper (A4 again after a postcard), the paper shown
  // and the window.
  void SheetPaperChanged();
  // Sets the sheet's counts, margins and gaps, checked as one change by the geometry handler's
  // check; refused (after its message) it leaves everything as it was and answers false.
  bool ApplySheet(const labelsheets::SheetSpec &sheet);
  // Finds a typed product number (also one sharing a layout) and applies its sheet; false after
  // a message when no sheet has it or the sheet is refused.
  bool ChooseSheetNumber(const QString &number);
  void cmbSheetMakerChange(int index);
  void cmbSheetNoChange(int index);
  void cmbSheetNoTyped();
  // Stores the sheet as set under a name the user gives, among the user's own sheets.
  void bbtnSheetAddClick();

  // Named and ready layouts (FrmCsvLabelSetLayouts.cpp), on the tab 「レイアウト」: the ready
  // layouts first, then the saved ones; a name typed into the list is saved by 「保存」. A ready
  // layout opens as it is picked from the list, a saved one by 「開く」.
  QComboBox *cmbLayout = nullptr;
  QPushButton *bbtnLayoutOpen = nullptr; // 開く
  QPushButton *bbtnLayoutSave = nullptr; // 保存
  void fillLayoutList(const QString &select = QString());
  void bbtnLayoutOpenClick();
  void bbtnLayoutSaveClick();
  // Puts layout `name` (its items, sheet and paper, offsets) on the window as one step that
  // 元に戻す takes back, and its mapping, fitted to the file's header by name, in place of the
  // mapping (written at once, as the mapping dialog writes it); false after the message.
  bool OpenLayout(const QString &name);
  // Saves the layout and mapping as the window holds them under `name`; false after the message.
  bool SaveLayout(const QString &name);

  // The start label (FrmCsvLabelSetStart.cpp), on the tab 「開始位置」 beside the row and column
  // boxes (which take typed digits too): the first label as one number 「n 枚目から」, chosen on a
  // small picture of the sheet, and 「続きから」, the label after the last job on this sheet,
  // remembered when a print succeeds.
  TNumberEdit *nedtStartNo = nullptr;
  TStartLabelPicture *picStart = nullptr;
  QPushButton *bbtnContinue = nullptr; // 続きから
  QLabel *lblContinue = nullptr;       // what 続きから would choose
  void buildStartTab(QWidget *tab);
  // Sets the first label to number `number` (1-based, across then down).
  void SetStartLabel(int number);
  int StartLabel() const;
  void ShowStartLabel();
  void typedStart(TUpDown *ud, const QString &text);
  void typedStartNumber(const QString &text);
  void bbtnContinueClick();
  // After a print that succeeded: the label after it on this sheet, for 続きから.
  void RememberNextLabel();

  // The designer follows the data (FrmCsvLabelSetData.cpp): 「列の割り当て」 opens the mapping
  // dialog (installed by the program: the dialog lives above this folder) and takes the new
  // mapping back; a CSV file that changed on disk is noticed when the window is activated and
  // read again on the user's yes, the record shown kept where it still exists.
  static void setMappingOpener(std::function<bool(QWidget *owner)> open);
  QPushButton *bbtnMapping = nullptr;
  void bbtnMappingClick();
  // Reads the CSV file again with the mapping of the moment, the card on record `record` (or
  // the last); false after the message when the file cannot be used.
  bool ReloadRecords(qint64 record);
  // Whether CsvName differs from what was read (time or size).
  bool CsvChangedOnDisk() const;
  void AskReloadIfChanged();
  void NoteCsvFile();
  QDateTime FCsvStamp;
  qint64 FCsvSize = -1;
  bool FAskingReload = false;
  bool FWasInactive = false; // another window was active since this one was last

  // The outline print (FrmCsvLabelSetOutline.cpp): one page of label outlines and corner crosses.
  void bbtnOutlineClick();
  bool PrepareOutlineJob();
  void DrawOutlinePage();

  // Field tools.
  TPaintBoxEL *FirstVisibleBox();
  void EnableFieldTools(bool enable);
  void ShowFieldAttributes(TPaintBoxEL *box);
  void ApplyFieldAttributes(TPaintBoxEL *box);
  void ssbFld1Click(TShineSpeedButton *Sender);
  void cmbFldFontChange();
  void cmbFontSizeChange();
  void ssbBoldClick();
  void ssbTateClick();
  // The role and the 必須 tick, written to the selected box at once like the other tools.
  void cmbFldRoleChange();
  void cbRequiredClick();
  void cbPostBoxesClick();
  void cbUprightLettersClick();
  void cbWrapClick();
  void cmbFontColorChange();
  void cbFrameClick();
  // Selects the entry of `color` (0xRRGGBB), adding one for a colour the list lacks.
  void selectFontColor(unsigned color);
  // The role's options (FrmCsvLabelSetRoleOptions.cpp): shown for the selected box's role,
  // written to it at once, the card redrawn. The 敬称 and 連名 columns are any of the file's
  // columns, mapped or not; a blank 敬称 cell prints the item's fixed honorific (様 by default).
  void addColumnChoices(QComboBox *combo, const QString &suffix) const;
  static Honorific blankHonorific(const RoleOptions &options);
  static void selectColumnChoice(QComboBox *combo, int column, int from);
  void ShowRoleOptions(TPaintBoxEL *box);
  void cmbHonorificChange();
  void cmbJointChange();
  // After a change of its lines (連名, 折り返し): the box's thickness from its font again, a
  // column grown or shrunk on its left so that its first column stays where it was, the box
  // kept on the card.
  void rebuildKeepingFirstLine(TPaintBoxEL *box, int thicknessWas);
  void edtFixedTextChange();
  void cmbBarcodeSizeChange();
  void cmbNumberStyleChange();

  // Moving and resizing boxes by hand.
  void pbeFld1MouseDown(TPaintBoxEL *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                        int X, int Y);
  void pbeFld1MouseMove(TPaintBoxEL *Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift,
                        int X, int Y);
  void pbeFld1MouseUp(TPaintBoxEL *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                      int X, int Y);
  void pbeFld1MouseLeave(TPaintBoxEL *Sender);
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  // True for an edit the user types into (not the focus sink): the window's keys leave it alone.
  bool typingIn(const QWidget *focus) const;

  // Printing.
  void bbtnPrintClick();
  // Sets the label job on plPrev1 (title, pages, page procedure, window state); false after the
  // warning when there are no records. The job is the layout as the window holds it now.
  bool PrepareLabelJob();
  // The designer's page procedure: the job's renderer drawing page plPrev1->PageNumber(), the
  // card's record taken from the card.
  void DrawLabelPage();
  // The label job as the window holds it: the layout, the start label, the shape, and the mapping
  // of the moment (the settings store's, which the mapping dialog writes) with the header's names.
  label::LabelJob labelJob() const;
  // Item `item` (1..15) as the card shows it: its column, font and box in tenth-millimetres.
  labelcheck::Item itemLayout(int item) const;
  // The visible items as they print, and the settings the check before printing runs with.
  std::vector<labelcheck::Item> checkItems() const;
  labelcheck::Options checkOptions() const;
  // The check before printing over every record; false when the user cancelled it on the
  // progress window, which shows when it takes longer than half a second.
  bool RunLabelCheck(std::vector<labelcheck::Finding> &findings);
  // The paragraph the question before printing starts with when `pieces` (the last check's
  // count of pieces with a customer barcode) is not 0: the count and the conditions of Japan
  // Post's barcode discount. Empty for 0.
  static QString barcodeDiscountNote(qint64 pieces);
  qint64 FBarcodePieces = 0;
  // Runs the check and shows its list.
  void bbtnCheckClick();
  // Shows `findings` in the list window (one at a time, not modal: the card stays usable).
  void ShowCheckList(std::vector<labelcheck::Finding> findings);
  // Shows the record of the finding's line on the card and selects its item; a line that
  // prints no label (its copies are 0 or fewer) is shown with a note saying so. False when the
  // file has no such record line.
  bool ShowFinding(const labelcheck::Finding &finding);
  // The card shows line `line` (0-based) of the file, which prints no label, instead of the
  // record FRecPos, with the note lblCardNote; -1 goes back to the records. While it shows,
  // FRecPos is the label that follows the line (count() when none does): 次 goes to that label,
  // 前 to the one before it.
  void ShowLineNotPrinted(qsizetype line);
  qsizetype FShownLine = -1;
  QLabel *lblCardNote = nullptr;
  QPointer<TFrmCheckList> FCheckList; // the open list, null once it is closed
  // 「住所録」: the records as a table, corrected in place and saved back (FrmAddressListU.h).
  QPushButton *bbtnAddressList = nullptr;
  void bbtnAddressListClick();
  QPointer<TFrmAddressList> FAddressList; // the open list, null once it is closed
  // The saves of this designer's session: the first one keeps the file as read as a .bak.
  TCsvSaveBack FCsvSaveBack;
  // Reads the saved file again into FstrlCsv and shows it (on the card and in the list).
  void ReloadCsvRecords();
  // Selects the row of the record on the card in the open address list.
  void ShowRecordInAddressList();
  // The records a print takes: the record list less those the address list's ticks and the 喪中
  // rule leave out (csv/CsvChoice.h), built by ChoosePrintRecords before each print; none when
  // they leave nothing to print, which the user has then been told.
  const TCsvRecordList &PrintRecords() const { return FUseChosen ? FChosenCsv : FstrlCsv; }
  std::optional<CsvChoice> ChoosePrintRecords();
  // 「選択したものだけ印刷」 of the address list: the next print takes these lines alone.
  std::optional<std::vector<std::pair<qsizetype, qsizetype>>> FOnlyLines;
  void PrintSelectedLines(const std::set<qsizetype> &lines);
  TCsvRecordList FChosenCsv;
  bool FUseChosen = false;
  // After a print the user confirms came out right: 「○」 in the column 「<year>送」 of every
  // record printed (csv/CsvHistory.h), saved back safely, on the user's yes only. False when
  // nothing was written (the answer no, a refusal or a failure, each said).
  bool MarkSentHistory(int year);
  int CheckProgressDelay = 500;       // milliseconds before the check's progress window shows

  // The layout as a save would write it: the boxes, the offsets and the sheet as the window
  // holds them. Undo and redo keep whole values of it, so whatever an item holds is undone.
  using TLabelSettings = label::LabelLayout;
  TLabelSettings windowSettings() const;

  // Undo and redo (FrmCsvLabelSetUndo.cpp). Every handler of a user step ends with recordStep,
  // which keeps the step when it changed the layout; a drag, and a held button's repeats, are
  // recorded at its release.
  StepHistory<TLabelSettings> FHistory;
  QWidget *pnlCardTools = nullptr; // the strip above the card
  QPushButton *bbtnUndo = nullptr; // 元に戻す
  QPushButton *bbtnRedo = nullptr; // やり直し
  void recordStep();
  bool FHoldSteps = false; // a handler calling another keeps its own change as the one step
  void holdRepeatsAsOneStep();
  bool buttonHeld() const;
  void Undo();
  void Redo();
  // Puts a layout into the window as it was; no check runs, since it was accepted once.
  void applyLayoutState(const TLabelSettings &s);
  void UpdateUndoButtons();
  // The button does what Ctrl+Z does, and looks it: enabled while the focused number box has
  // typing to undo, which it undoes first.
  QLineEdit *typingToUndo() const;
  QMetaObject::Connection FFocusWatch; // cut before the window's own parts are destroyed
  void bbtnUndoClick();

  // The selected box's top, left, width and height in millimetres (FrmCsvLabelSetTyped.cpp),
  // as printing places it; shown while it moves, and typeable.
  TNumberEdit *nedtFldTop = nullptr, *nedtFldLeft = nullptr;
  TNumberEdit *nedtFldWidth = nullptr, *nedtFldHeight = nullptr;
  void ShowBoxPosition();
  void typedBoxFigure(labelgeo::BoxFigure figure, const QString &text);
  // A margin or gap typed into the millimetre edit of `ud`, and an offset typed into its edit.
  void typedGeometry(TUpDown *ud, const QString &text);
  void typedOffset(TNumberEdit *edit, const QString &text);

  // The record counter under the browsing buttons: 「n / m 件」 and the record's line in the file.
  QLabel *lblRecNo = nullptr;
  void ShowRecordNumber();

  // Window.
  void CenterCard();
  void ShowPaperInfo();
  void ssbPrintClick();
  void spbOfsetUpClick(TShineSpeedButton *Sender);
  void bbtnCloseClick();

  // The records for the next opening, as the check before it read them from CsvName; without
  // them the opening reads the file itself.
  void useCheckedLines(TCsvLines lines) { FCheckedLines = std::move(lines); }

  // True when the opening stopped because the CSV file could not be read.
  bool openingFailed() const { return FOpeningFailed; }

  // Makes `box` (or none) the selected box: the old one's frame turns grey, the new one's blue.
  void selectBox(TPaintBoxEL *box);
  // "項目１" .. "項目９", "項目10" for items 1..10; empty for any other number.
  static QString itemCaption(int n) { return label::itemCaption(n); }
  // The name the check's list gives item `n`: its column's name in the CSV header line when
  // there is one ("住所2"), else itemCaption(n).
  QString itemName(int n) const;
  // Items 1..10: the name of the column each reads in the header line, as the opening found
  // them; empty without a header line or a column.
  std::array<QString, CsvFldCount + 1> &FHeaderNames = FJob.mapping.headerNames;

  // The item number of a box (its name's number), 0 for none.
  static int boxNumber(const QObject *box);

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::optional<TCsvLines> FCheckedLines;

  void buildControls();
  void buildPaperInfo(QWidget *panel);
  void buildFieldTab(QWidget *tab);
  void buildLabelTab(QWidget *tab);
  void buildLowerControls(QWidget *panel);
  void buildCard();
  void buildCardTools();
  void makeTypeable();
  void restoreOffset(TNumberEdit *edit);
  // True with `tenths` set when `text` is a length of `min` .. `max` tenth-millimetres; otherwise
  // the user is told what may be typed.
  bool typedInRange(const QString &text, int min, int max, int &tenths);
  static constexpr int CardToolsHeight = 28;
  static constexpr int ZoomBarHeight = 26; // the strip of 「表示」 at the foot of the card area
  void placeCardArea();
  void FormShow();
  bool LoadSettings();
  // Puts an item on its box, which writes it into the job (the box's thickness follows from its
  // font when BuildBoxFont runs).
  void putCardFld(TPaintBoxEL *box, TCardFld f);
  // An offset (millimetres) into its edit and the job.
  void putOffset(TNumberEdit *edit, long double millimetres);
  // The job follows the geometry and start up-downs.
  void bindJob();
  void SaveSettings();
  // Shortens a box longer than the card and pulls it back onto the card.
  void fitBoxIntoCard(TPaintBoxEL *box);
  // Keeps a box that has just turned vertical or back on the card.
  void keepBoxOnCard(TPaintBoxEL *box);
  // The entry of cmbFldFont for a face name: the name itself, else the name the list shows for
  // its family; -1 when neither is listed.
  int findFont(const QString &face) const;
  // The sheet as the geometry controls hold it now.
  labelgeo::Sheet liveSheet() const;
  // The renderer of the job on plPrev1, made when the job is set.
  std::shared_ptr<const label::PageRenderer> FRenderer;
  // The geometry handler's check and its effects for a whole proposed sheet: false after the
  // message when a label would be smaller than the minimum.
  bool acceptGeometry(const labelgeo::Sheet &sheet);
  // The label size of an accepted sheet: its display, the card, the boxes kept on it.
  void showGeometry(const labelgeo::Sheet &sheet);
  // Keeps the print start within `count` rows (columns).
  void limitStart(TUpDown *start, TNumberEdit *edit, int count);
  void loadSheetList();
  // The choice as it stands after the opening: the stored sheet when the geometry is still its.
  void restoreSheetChoice();
  void showSheetChoice();
  // 郵便番号枠なし on the layout tab, offered for an envelope, and the card's boxes with it.
  void ShowPostBoxChoice();
  void cbNoPostBoxesClick();
  // The sender (FrmCsvLabelSetSender.cpp): 「差出人」 edits the stored texts, 「差出人面を印刷」
  // prints the envelopes' backs. EditSender is false when the dialog was cancelled or the texts
  // could not be kept (said).
  void bbtnSenderClick();
  void bbtnSenderSideClick();
  bool EditSender(senderside::Sender &sender);
  senderside::Sender StoredSender();
  void fillSheetNumbers(const QString &maker);
  void buildRoleOptions(QWidget *tab);
  void buildLayoutTab(QWidget *tab);
  TUpDown *geometryUpDown(QWidget *parent, const QString &name, int min, int max);
  TNumberEdit *millimetreEdit(QWidget *parent, const QString &name);

  bool shown_ = false;
  bool FOpeningFailed = false;
  bool FOpening = false; // the stored sheet is being applied while the window opens
  Qt::CursorShape svCur = Qt::ArrowCursor;
};
