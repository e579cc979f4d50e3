#include "designer/FrmCsvLabelSetU.h"

#include "controls/NumberEdit.h"
#include "controls/ShineSpdBtn.h"
#include "csv/CsvField.h"
#include "designer/CardView.h"
#include "label/CardItem.h"
#include "label/LabelPrinting.h"
#include "platform/messagebox.h"
#include "ui/screencursor.h"
#include "ui/statusbar.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "settings/PostComonU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

TFrmCsvLabelSet::TFrmCsvLabelSet(QWidget *parent) : TFrmBase1(parent) {
  setObjectName(QStringLiteral("FrmCsvLabelSet"));
  setWindowTitle(QStringLiteral("Zettora"));
  resize(681, 532);
  setMinimumSize(662, 532);
  plSetLabel = new TplSetPrinter(this);
  plSetLabel->setObjectName(QStringLiteral("plSetLabel"));
  plSetLabel->LoadFromStream(label::designedPrinterData());
  plPrev1 = new TplPrev(this);
  plPrev1->setObjectName(QStringLiteral("plPrev1"));
  plPrev1->setTitle(QStringLiteral("印刷プレビュー"));
  buildControls();
  bindJob();
  // FormCreate: the base window's creation has run; the record list starts empty.
  FstrlCsv.clear();
  qApp->installEventFilter(this);
}

TFrmCsvLabelSet::~TFrmCsvLabelSet() {
  qApp->removeEventFilter(this);
  disconnect(FFocusWatch); // the focus moves while the dialog's widgets go
  for (TNumberEdit *edit : findChildren<TNumberEdit *>())
    disconnect(edit, &QLineEdit::textChanged, this, nullptr);
  // Hidden while it is still whole: hiding sends the box under the mouse a leave event, whose
  // handler is this window's, and the dialog's own destructor would send it half torn down.
  hide();
  // The card and its boxes go while the job their items belong to is still whole.
  delete scbCard;
}

int TFrmCsvLabelSet::boxNumber(const QObject *box) {
  if (!box)
    return 0;
  const QString name = box->objectName();
  if (!name.startsWith(QLatin1String("pbeFld")))
    return 0;
  bool ok = false;
  const int n = name.mid(6).toInt(&ok);
  return ok ? n : 0;
}

void TFrmCsvLabelSet::showEvent(QShowEvent *event) {
  TFrmBase1::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TFrmCsvLabelSet::FormShow() {
  if (QScreen *screen = this->screen()) {
    const QRect s = screen->geometry();
    move((s.width() - frameGeometry().width()) / 2, (s.height() - frameGeometry().height()) / 2);
  }
  stsbMsg->setPanelText(CaptionPanel, QStringLiteral("CSV印刷"));
  if (!LoadSettings()) {
    FOpeningFailed = true;
    // Closed without the question to save: nothing was loaded that could be saved.
    QMetaObject::invokeMethod(
        this, [this] { QDialog::done(QDialog::Rejected); }, Qt::QueuedConnection);
    return;
  }
  CenterCard();
  svCur = screenCursor();
}

bool TFrmCsvLabelSet::LoadSettings() {
  // 1-2: the records, without the header line. A file that cannot be read has been reported;
  // the opening stops there. The card's decoded record belonged to the list replaced here.
  FCardRecord = {};
  FShownLine = -1;
  NoteCsvFile(); // before reading: a change while it reads is a change
  if (FCheckedLines) {
    LoadCsvRecords(FstrlCsv, std::move(*FCheckedLines));
    FCheckedLines.reset();
  } else if (!LoadCsvRecords(FstrlCsv, this)) {
    return false;
  }
  // The header line names the columns: the items' names in the check and their guessed roles.
  // An item with no role chosen for its present column gets the guessed one here, so that a
  // layout made before roles existed is checked by them without a visit to the designer.
  FJob.mapping =
      label::storedMapping(FstrlCsv.lines().isEmpty() ? QByteArrayView() : FstrlCsv.lines().utf8Line(0));
  for (int n = 1; n <= CardFldCount; ++n)
    resolveItemRole(CardFlds[n], n <= CsvFldCount ? CsvFld[n] : 0,
                    n <= CsvFldCount ? FHeaderNames[n] : QString());
  if (CsvHead)
    FstrlCsv.removeFirst();
  FRecPos = 0;
  QCoreApplication::processEvents();

  // 3-6: the stored sheet into the geometry controls, unchecked but for the up-downs' ranges: a
  // number from the file is never trusted beyond what its control can hold.
  FblnCancel = true;
  const auto put = [](TNumberEdit *edit, TUpDown *ud, int stored, bool millimetres) {
    const int value = std::clamp(stored, ud->Min(), ud->Max());
    edit->setValue(millimetres ? value / 10.0L : value);
    ud->setPosition(value);
  };
  put(nedtLblCol, udLblCol, LabelCol, false);
  put(nedtLblRow, udLblRow, LabelRow, false);
  put(nedtLblUpSp, udLblUpSp, LabelTopSp, true);
  put(nedtLblBotSp, udLblBotSp, LabelBotSp, true);
  put(nedtLblLefSp, udLblLefSp, LabelLefSp, true);
  put(nedtLblRigSp, udLblRigSp, LabelRigSp, true);
  put(nedtLblYokoSp, udLblYokoSp, LabelYokoSp, true);
  // A starting position outside the range, so that the stored vertical gap always differs from
  // it and its setting below runs the geometry computation.
  udLblTateSp->setPosition(510);
  FblnCancel = false;

  // 7: the vertical gap through the geometry handler: label size, its display and the card.
  // The stored boxes are applied only below, so the minimum check would compare the stored sheet
  // with the initial boxes; it checks the sheet alone here (see udLblUpSpChangingEx).
  // The paper first: the label size is what the margins leave of it. A keyword this program
  // does not know is A4, as a file without one.
  labelsheets::Paper paper = labelsheets::Paper::A4;
  if (!labelsheets::paperFromKeyword(LabelPaper, paper))
    paper = labelsheets::Paper::A4;
  setSheetPaper(paper);
  FJob.layout.NoPostBox = LabelNoPostBox;
  FOpening = true;
  LblHeight = 0; // not left over from an earlier opening when this sheet is refused
  LblWidth = 0;
  const int tateSp = std::clamp(LabelTateSp, udLblTateSp->Min(), udLblTateSp->Max());
  nedtLblTateSp->setValue(tateSp / 10.0L);
  udLblTateSp->setPosition(tateSp);
  FOpening = false;
  if (udLblTateSp->Position() != tateSp) {
    // Even the sheet alone is impossible (a damaged settings file). The gap still must not keep
    // the starting position, which lies outside its range and would be saved on closing.
    FblnCancel = true;
    udLblTateSp->setPosition(tateSp);
    nedtLblTateSp->setValue(udLblTateSp->Position() / 10.0L);
    FblnCancel = false;
  }

  loadSheetList();
  restoreSheetChoice();
  ShowWholeCard();

  // 8-10: the stored boxes, their numbers held on the card and the font size within the size
  // list; a box that lay on the card stays where it was.
  FblnCancel = true;
  for (int n = 1; n <= CardFldCount; ++n) {
    const TCardFld f = carditem::heldOnCard(CardFlds[n], pnlCard->size());
    pbeFld[n]->Post = false;
    putCardFld(pbeFld[n], f);
    if (n <= CsvFldCount)
      ssbFld[n]->setDown(f.Visible);
  }
  FblnCancel = false;

  // 11: the font list, vertical forms included.
  QStringList fonts;
  GetFontList(fonts, true, true);
  cmbFldFont->clear();
  cmbFldFont->addItems(fonts);
  cmbFldFont->setCurrentIndex(-1);

  // 12-15: the printer and the offsets.
  FileName = label::printerFilePath();
  label::openPrinter(*plSetLabel, this);
  plPrev1->setplSetPrinter(plSetLabel);
  ShowPaperInfo();
  putOffset(nedtOfsetY, PaperTop);
  putOffset(nedtOfsetX, PaperLeft);

  // 16-21: the selection, the fonts and the first record.
  FblnCancel = true;
  FActObj = FirstVisibleBox();
  ShowFieldAttributes(FActObj);
  ShowBoxPosition();
  for (int n = 1; n <= CardFldCount; ++n)
    BuildBoxFont(pbeFld[n]);
  FblnCancel = false;
  ShowCurrentRecord();
  UpdateRecordButtons();
  if (FActObj) {
    FActObj->LineColor = TPaintBoxEL::selectedFrame();
    DrawFieldBox(FActObj);
  }
  // The layout as opened is where undoing stops.
  FHistory.reset(windowSettings());
  UpdateUndoButtons();
  return true;
}

void TFrmCsvLabelSet::putCardFld(TPaintBoxEL *box, TCardFld f) {
  // `f` is a copy: the box writes its item, which may be the very item `f` came from, step by
  // step as each value is put.
  box->setTate(f.Tate);
  box->setBold(f.Bold);
  box->setIta(f.Italic);
  box->setFit(f.Fit);
  box->item().FontName = box->Font.faceName = f.FontName;
  box->FontSize = f.FontSize;
  // Another stored number leaves the alignment as it was.
  if (f.Alignment == 0)
    box->setAlignment(TAlignment::taLeftJustify);
  else if (f.Alignment == 1)
    box->setAlignment(TAlignment::taCenter);
  else if (f.Alignment == 2)
    box->setAlignment(TAlignment::taRightJustify);
  box->move(f.Left, f.Top);
  if (f.Tate)
    box->resize(box->width(), f.Width);
  else
    box->resize(f.Width, box->height());
  box->item().RoleSet = true;
  box->Role = f.Role;
  box->Required = f.Required;
  box->RoleColumn = f.RoleColumn;
  box->Options = f.Options;
  box->setVisible(f.Visible);
}

void TFrmCsvLabelSet::putOffset(TNumberEdit *edit, long double millimetres) {
  edit->setValue(millimetres);
  // As the edit holds it, rounded to its one decimal.
  (edit == nedtOfsetX ? FJob.layout.PaperLeft : FJob.layout.PaperTop) = double(edit->Value());
}

void TFrmCsvLabelSet::setSheetPaper(labelsheets::Paper paper) {
  FSheetPaper = paper;
  // A file that never named a paper is left without one while the paper is A4.
  FJob.layout.Paper = paper == labelsheets::Paper::A4 && LabelPaper.isEmpty()
                          ? LabelPaper
                          : labelsheets::paperKeyword(paper);
}

void TFrmCsvLabelSet::bindJob() {
  const std::pair<TUpDown *, int label::LabelLayout::*> geometry[] = {
      {udLblCol, &label::LabelLayout::Col},       {udLblRow, &label::LabelLayout::Row},
      {udLblUpSp, &label::LabelLayout::TopSp},    {udLblBotSp, &label::LabelLayout::BotSp},
      {udLblLefSp, &label::LabelLayout::LefSp},   {udLblRigSp, &label::LabelLayout::RigSp},
      {udLblTateSp, &label::LabelLayout::TateSp}, {udLblYokoSp, &label::LabelLayout::YokoSp},
  };
  for (const auto &[ud, field] : geometry) {
    FJob.layout.*field = ud->Position();
    ud->OnChanged = [this, field](TUpDown *sender) {
      FJob.layout.*field = sender->Position();
      ShowStartLabel();
    };
  }
  FJob.startRow = udSRow->Position();
  FJob.startCol = udSCol->Position();
  udSRow->OnChanged = [this](TUpDown *sender) {
    FJob.startRow = sender->Position();
    ShowStartLabel();
  };
  udSCol->OnChanged = [this](TUpDown *sender) {
    FJob.startCol = sender->Position();
    ShowStartLabel();
  };
}

void TFrmCsvLabelSet::CenterCard() {
  scbCard->placeCard();
}

void TFrmCsvLabelSet::ShowPaperInfo() {
  lblPrinterName->setText(plSetLabel->PrinterName());
  lblPaperName->setText(plSetLabel->PaperName());
  const int res = plSetLabel->XResolution();
  // Both lengths divide by the horizontal resolution.
  const int h = res > 0 ? int(std::trunc(plSetLabel->PaperHeight() * 254.0 / res + 0.5)) : 0;
  const int w = res > 0 ? int(std::trunc(plSetLabel->PaperWidth() * 254.0 / res + 0.5)) : 0;
  const QLocale locale;
  lblPaperH->setText(locale.toString(h / 10.0, 'f', 1));
  lblPaperW->setText(locale.toString(w / 10.0, 'f', 1));
}

void TFrmCsvLabelSet::ssbPrintClick() {
  plSetLabel->LoadFromFile(FileName);
  if (!plSetLabel->ShowSetupDialog())
    return;
  plSetLabel->CallSetting();
  // The choice holds for this session either way; the user learns that it will not survive, and
  // why (the writer gives the file and the system's reason).
  if (!plSetLabel->SaveToFile(FileName))
    msgbox::warning(QStringLiteral("プリンタ設定の保存に失敗しました。\r\n") +
                        (plSetLabel->FileError.isEmpty() ? FileName : plSetLabel->FileError),
                    this);
  plSetLabel->GetPrinterInfo(false);
  ShowPaperInfo();
  for (int n = 1; n <= CardFldCount; ++n)
    fitBoxIntoCard(pbeFld[n]);
  CenterCard();
  recordStep();
}

void TFrmCsvLabelSet::spbOfsetUpClick(TShineSpeedButton *Sender) {
  switch (Sender->Tag()) {
  case 1:
    putOffset(nedtOfsetY, nedtOfsetY->Value() - 0.1L);
    break;
  case 2:
    putOffset(nedtOfsetY, nedtOfsetY->Value() + 0.1L);
    break;
  case 3:
    putOffset(nedtOfsetX, nedtOfsetX->Value() - 0.1L);
    break;
  case 4:
    putOffset(nedtOfsetX, nedtOfsetX->Value() + 0.1L);
    break;
  default:
    break;
  }
  recordStep();
}

void TFrmCsvLabelSet::bbtnCloseClick() {
  close();
}

void TFrmCsvLabelSet::reject() {
  close();
}

void TFrmCsvLabelSet::closeEvent(QCloseEvent *event) {
  // Nothing to save when a save would write what the file already holds. A value the opening
  // had to hold within its control's range counts as a change: saving it mends the file.
  if (windowSettings() == label::storedLayout()) {
    event->accept();
    QDialog::done(QDialog::Accepted);
    return;
  }
  const msgbox::Result answer =
      msgbox::show(QStringLiteral("設定情報を保存しますか？"), QString(), msgbox::Icon::Information,
                   msgbox::Buttons::YesNoCancel, this);
  if (answer == msgbox::Result::Cancel) {
    event->ignore();
    return;
  }
  if (answer == msgbox::Result::Yes)
    SaveSettings();
  event->accept();
  QDialog::done(QDialog::Accepted);
}

TFrmCsvLabelSet::TLabelSettings TFrmCsvLabelSet::windowSettings() const {
  return FJob.layout;
}

void TFrmCsvLabelSet::SaveSettings() {
  label::storeLayout(windowSettings());

  setScreenCursor(Qt::WaitCursor);
  const bool saved = SaveLabelSettings();
  setScreenCursor(svCur);
  if (saved)
    msgbox::information(QStringLiteral("正常に保存されました。"), this);
  else
    msgbox::warning(QStringLiteral("保存に失敗しました。\r\n") + SettingsFileError(), this);
}

void TFrmCsvLabelSet::resizeEvent(QResizeEvent *event) {
  TFrmBase1::resizeEvent(event);
  const QRect client = clientArea()->rect();
  Panel1->setGeometry(client.width() - 279, 0, 279, client.height());
  // The focus sink stays below the panel's visible part however tall the window grows.
  edtDummy->move(edtDummy->x(), std::max(600, client.height() + 10));
  pnlCardTools->setGeometry(0, 0, client.width() - 279, CardToolsHeight);
  pnlCardBase->setGeometry(0, CardToolsHeight, client.width() - 279,
                           client.height() - CardToolsHeight);
  lblCardNote->resize(pnlCardBase->width(), lblCardNote->height());
  placeCardArea();
}
