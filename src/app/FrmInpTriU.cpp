#include "app/FrmInpTriU.h"

#include "controls/ShineButtonLook.h"
#include "controls/ShineSpdBtn.h"
#include "csv/ColumnRemap.h"
#include "csv/CsvField.h"
#include "csv/RecordSource.h"
#include "label/HeaderMapping.h"
#include "ui/hints.h"
#include "platform/messagebox.h"
#include "settings/PostComonU.h"
#include "settings/RecentCsv.h"
#include "ui_FrmInpTriU.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

namespace {

const QString NoColumn = QStringLiteral("対象項目無し");

// Blanks and control characters (every code up to the space) cut from both ends.
QStringView trimmedControls(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 0x20)
    ++b;
  while (e > b && s[e - 1].unicode() <= 0x20)
    --e;
  return s.sliced(b, e - b);
}

// Where the file dialog starts without a file: the folder of the last file used that is still
// there, else the user's documents, never the hidden settings folder.
QString startFolder() {
  QStringList candidates = CsvRecent;
  candidates << CsvName;
  for (const QString &path : std::as_const(candidates)) {
    const QFileInfo folder(QFileInfo(path.trimmed()).absolutePath());
    if (!path.trimmed().isEmpty() && folder.isDir())
      return folder.absoluteFilePath();
  }
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void selectEntry(QComboBox *box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

TFrmInpTri::TFrmInpTri(QWidget *parent) : QDialog(parent), ui(new Ui::TFrmInpTri) {
  ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(382, 396);
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(12);
  setFont(f);

  ssbCsvOpen = ui->ssbCsvOpen;
  edtCsvPath = ui->edtCsvPath;
  cmbTriFld = {nullptr,        ui->cmbTriFld1, ui->cmbTriFld2, ui->cmbTriFld3,
               ui->cmbTriFld4, ui->cmbTriFld5, ui->cmbTriFld6, ui->cmbTriFld7,
               ui->cmbTriFld8, ui->cmbTriFld9, ui->cmbTriFld10};
  cmbTriSu = ui->cmbTriSu;
  cbHead = ui->cbHead;
  bbtnUpdate = ui->bbtnUpdate;
  bbtnEnd = ui->bbtnEnd;

  ssbCsvOpen->setGlyph(
      ShineGlyphFromIcon(style()->standardIcon(QStyle::SP_DirOpenIcon), QSize(16, 16)));
  bbtnUpdate->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  bbtnEnd->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  ApplyShineLook(ssbCsvOpen);
  DecorateButton(bbtnUpdate);
  DecorateButton(bbtnEnd);

  opdCsv.Title = QStringLiteral("ラベル印刷用CSVデータ指定");
  // Address lists as people have them first: workbooks and a phone's vCards are read as records
  // too (csv/RecordSource.h).
  opdCsv.Filter = QStringLiteral("住所録ファイル（*.csv *.txt *.xlsx *.xlsm *.xls *.vcf）|"
                                 "*.csv;*.txt;*.xlsx;*.xlsm;*.xls;*.vcf|ラベル印刷用CSV (*.csv)|*.csv");
  opdCsv.FileMustExist = true;

  // The path leaves room for the list of the last files used.
  edtCsvPath->setGeometry(61, 33, 280, 21);
  ssbCsvRecent = new QToolButton(this);
  ssbCsvRecent->setObjectName(QStringLiteral("ssbCsvRecent"));
  ssbCsvRecent->setGeometry(341, 33, 20, 21);
  ssbCsvRecent->setArrowType(Qt::DownArrow);
  ssbCsvRecent->setPopupMode(QToolButton::InstantPopup);
  ssbCsvRecent->setMenu(new QMenu(ssbCsvRecent));
  setHint(ssbCsvRecent, QStringLiteral("最近使ったファイル|最近使ったCSVファイルから選択します。"));

  // Mapping by name, fitted around the dialog's own controls: the button at the end of the first
  // line, the note between the boxes and the buttons, each item's tag at the end of its box.
  bbtnFromHeader = new QPushButton(QStringLiteral("見出しから設定"), this);
  bbtnFromHeader->setObjectName(QStringLiteral("bbtnFromHeader"));
  bbtnFromHeader->setGeometry(256, 8, 105, 22);
  bbtnFromHeader->setAutoDefault(false);
  setHint(bbtnFromHeader, QStringLiteral("見出しから設定|1行目の見出し（郵便番号・住所・氏名・連名・敬称…）から"
                                         "各項目の列を設定します。"));
  lblHeaderNote = new QLabel(this);
  lblHeaderNote->setObjectName(QStringLiteral("lblHeaderNote"));
  lblHeaderNote->setGeometry(20, 337, 341, 13);
  lblHeaderNote->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
  QWidget *panel = findChild<QWidget *>(QStringLiteral("Panel1"));
  for (int i = 1; i <= CsvFldCount; ++i) {
    auto *tag = new QLabel(panel);
    tag->setObjectName(QStringLiteral("lblTriKind%1").arg(i));
    const QRect box = cmbTriFld[i]->geometry();
    tag->setGeometry(box.right() - 20 - 72, box.top() + 2, 72, box.height() - 4);
    tag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tag->setStyleSheet(QStringLiteral("color: rgb(112, 112, 112);"));
    tag->setAttribute(Qt::WA_TransparentForMouseEvents); // the box under it opens as before
    lblTriKind[i] = tag;
  }
  connect(bbtnFromHeader, &QPushButton::clicked, this, &TFrmInpTri::bbtnFromHeaderClick);
  lblCsvSheet = new QLabel(QStringLiteral("シート"), this);
  lblCsvSheet->setObjectName(QStringLiteral("lblCsvSheet"));
  lblCsvSheet->setGeometry(20, 59, 40, 18);
  cmbCsvSheet = new QComboBox(this);
  cmbCsvSheet->setObjectName(QStringLiteral("cmbCsvSheet"));
  cmbCsvSheet->setGeometry(61, 58, 300, 20);
  setHint(cmbCsvSheet, QStringLiteral("シート|住所録のあるシートを選択します。"));
  lblCsvSheet->hide();
  cmbCsvSheet->hide();
  connect(cmbCsvSheet, &QComboBox::activated, this, &TFrmInpTri::cmbCsvSheetChange);

  connect(ssbCsvOpen, &TShineSpeedButton::OnClick, this, &TFrmInpTri::ssbCsvOpenClick);
  connect(bbtnUpdate, &QPushButton::clicked, this, &TFrmInpTri::bbtnUpdateClick);
  connect(bbtnEnd, &QPushButton::clicked, this, &TFrmInpTri::bbtnEndClick);
}

TFrmInpTri::~TFrmInpTri() {
  delete ui;
}

QList<QComboBox *> TFrmInpTri::allBoxes() const {
  QList<QComboBox *> boxes;
  for (int i = 1; i <= CsvFldCount; ++i)
    boxes << cmbTriFld[i];
  boxes << cmbTriSu;
  return boxes;
}

void TFrmInpTri::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TFrmInpTri::FormShow() {
  if (const QScreen *screen = this->screen()) {
    const QRect desk = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(desk.x() + (desk.width() - outer.width()) / 2,
         desk.y() + (desk.height() - outer.height()) / 2);
  }
  FstrlCsv.clear();
  FillRecentMenu();
  ShowCurrentMapping();
  ShowItemKinds();
}

QStringList TFrmInpTri::lineFields(qsizetype i) const {
  return i < FstrlCsv.count() ? headermapping::lineFields(FstrlCsv.utf8Line(i)) : QStringList();
}

void TFrmInpTri::ShowItemKinds() {
  label::LabelJob job;
  job.layout = label::storedLayout();
  job.mapping = label::storedMapping(CsvHead && !FstrlCsv.isEmpty() ? FstrlCsv.utf8Line(0)
                                                                    : QByteArrayView());
  const headermapping::ItemKinds kinds = headermapping::kindsOf(job);
  int addresses = 0, total = 0;
  for (int i = 1; i <= CsvFldCount; ++i)
    total += kinds[i] == headermapping::Column::Address;
  for (int i = 1; i <= CsvFldCount; ++i) {
    const TCardFld &f = job.layout.Flds[i];
    QString text;
    if (!f.Visible)
      text = QStringLiteral("（未使用）");
    else if (kinds[i] == headermapping::Column::Address)
      text = total > 1 ? QStringLiteral("住所%1").arg(++addresses) : QStringLiteral("住所");
    else if (kinds[i] != headermapping::Column::None)
      text = headermapping::columnName(kinds[i]);
    else
      text = itemRoleName(f.Role);
    lblTriKind[i]->setText(text);
  }
}

void TFrmInpTri::ShowHeaderNote() {
  const bool header = headermapping::looksLikeHeader(lineFields(0), lineFields(1));
  lblHeaderNote->setText(header ? QStringLiteral("1行目は見出しです。「見出しから設定」で列を割り当てられます。")
                                : QString());
}

void TFrmInpTri::bbtnFromHeaderClick() {
  const QStringList names = lineFields(0);
  if (opdCsv.FileName.isEmpty() || !headermapping::looksLikeHeader(names, lineFields(1))) {
    msgbox::information(QStringLiteral("1行目に見出しの名前（郵便番号・住所・氏名など）がありません。"),
                        this);
    return;
  }
  label::LabelJob job;
  job.layout = label::storedLayout();
  job.mapping = label::storedMapping(CsvHead ? FstrlCsv.utf8Line(0) : QByteArrayView());
  headermapping::ItemKinds kinds = headermapping::kindsOf(job);
  headermapping::giveKindsInFileOrder(job, kinds, names);
  if (headermapping::mapByHeader(job, kinds, names) == 0) {
    msgbox::information(QStringLiteral("見出しから項目の列を決められません。\r\n") +
                            names.join(u','),
                        this);
    return;
  }
  cbHead->setChecked(true);
  for (int i = 1; i <= CsvFldCount; ++i)
    selectEntry(cmbTriFld[i], std::max(job.mapping.fields[i], 0));
  for (int i = 1; i <= CsvFldCount; ++i)
    FHeaderFields[i] = cmbTriFld[i]->currentIndex();
  FHeaderLayout = job.layout;
}

void TFrmInpTri::FillRecentMenu() {
  QMenu *menu = ssbCsvRecent->menu();
  menu->clear();
  // Files since removed or renamed are left out.
  for (const QString &path : std::as_const(CsvRecent))
    if (QFileInfo(path).isFile())
      connect(menu->addAction(path), &QAction::triggered, this,
              [this, path] { ChooseCsvFile(path); });
  ssbCsvRecent->setEnabled(!menu->isEmpty());
}

void TFrmInpTri::ShowSheets() {
  const QStringList sheets = RecordSourceSheets(opdCsv.FileName);
  if (!sheets.contains(FSheet))
    FSheet = sheets.isEmpty() ? QString() : sheets.first();
  const QSignalBlocker quiet(cmbCsvSheet);
  cmbCsvSheet->clear();
  cmbCsvSheet->addItems(sheets);
  cmbCsvSheet->setCurrentIndex(int(sheets.indexOf(FSheet)));
  const bool several = sheets.size() > 1;
  cmbCsvSheet->setVisible(several);
  lblCsvSheet->setVisible(several);
  findChild<QWidget *>(QStringLiteral("Label10"))->setVisible(!several);
}

void TFrmInpTri::cmbCsvSheetChange() {
  const QString sheet = cmbCsvSheet->currentText();
  if (sheet == FSheet)
    return;
  FSheet = sheet;
  TakeCsvFile(opdCsv.FileName, false);
}

void TFrmInpTri::ShowCurrentMapping() {
  if (CsvFileExists(CsvName)) {
    FSheet = CsvSheet;
    opdCsv.FileName = CsvName;
    edtCsvPath->setText(CsvName);
    if (!FillColumnChoices())
      return; // the file cannot be read: the showing stops here, as after any read failure
    for (int i = 1; i <= CsvFldCount; ++i)
      selectEntry(cmbTriFld[i], CsvFld[i]);
    selectEntry(cmbTriSu, CsvFsu);
    cbHead->setChecked(CsvHead);
  } else {
    opdCsv.InitialDir = startFolder();
    opdCsv.FileName.clear();
    edtCsvPath->clear();
    // The path stays in view, greyed, so the user sees which file was set and is gone.
    edtCsvPath->setPlaceholderText(
        CsvName.trimmed().isEmpty() ? QString() : CsvName + QStringLiteral("（見つかりません）"));
    for (QComboBox *box : allBoxes()) {
      box->clear();
      box->setCurrentIndex(-1);
    }
  }
  bbtnEnd->setFocus();
}

bool TFrmInpTri::FillColumnChoices() {
  FstrlCsv.clear();
  ShowSheets();
  bool notText = false;
  if (!LoadRecordLines(opdCsv.FileName, FSheet, FstrlCsv, this, &notText)) {
    if (notText) { // refused like an empty file: the choice of file is dropped
      edtCsvPath->clear();
      opdCsv.FileName.clear();
    }
    return false;
  }
  if (FstrlCsv.isEmpty() || trimmedControls(FstrlCsv.line(0)).isEmpty()) {
    // The first line names the columns to choose from; a blank one above records would be
    // called empty data without a word on where the data went, so that case says why.
    bool recordsBelow = false;
    for (qsizetype i = 1; i < FstrlCsv.count() && !recordsBelow; ++i)
      recordsBelow = !trimmedControls(FstrlCsv.line(i)).isEmpty();
    msgbox::warning(QStringLiteral("空データです。") +
                        (recordsBelow ? QStringLiteral("\r\n") + opdCsv.FileName +
                                            QStringLiteral(": 1行目が空です（2行目以降にデータがあります）")
                                      : QString()),
                    this);
    edtCsvPath->clear();
    opdCsv.FileName.clear();
    return true;
  }
  const QString first = FstrlCsv.line(0);
  QStringList choices{NoColumn};
  for (int i = 1, n = CountCsvFields(first); i <= n; ++i)
    choices << GetCsvField(i, first);
  for (QComboBox *box : allBoxes()) {
    box->clear();
    box->addItems(choices);
    box->setCurrentIndex(0);
  }
  ShowHeaderNote();
  return true;
}

void TFrmInpTri::ssbCsvOpenClick() {
  if (!opdCsv.Execute(this))
    return;
  ChooseCsvFile(opdCsv.FileName);
}

void TFrmInpTri::ChooseCsvFile(const QString &path) {
  FSheet.clear(); // another workbook opens on its first sheet
  TakeCsvFile(path, true);
}

void TFrmInpTri::TakeCsvFile(const QString &path, bool otherFile) {
  // The previous file's header names and the boxes' choices, when its first line is a header.
  QStringList oldNames;
  std::vector<int> oldChoices;
  if (cbHead->isChecked() && cmbTriSu->count() > 1) {
    for (int i = 1; i < cmbTriSu->count(); ++i)
      oldNames << cmbTriSu->itemText(i);
    for (QComboBox *box : allBoxes())
      oldChoices.push_back(box->currentIndex());
  }
  opdCsv.FileName = path;
  FHeaderLayout.reset(); // mapped by name for the previous file
  edtCsvPath->setPlaceholderText(QString()); // a new choice: the missing file is no longer news
  edtCsvPath->setText(path);
  if (!FillColumnChoices() || edtCsvPath->text().isEmpty() || oldNames.isEmpty())
    return;
  QStringList newNames;
  for (int i = 1; i < cmbTriSu->count(); ++i)
    newNames << cmbTriSu->itemText(i);
  const TColumnRemap kept = remapColumns(oldNames, oldChoices, newNames);
  const QList<QComboBox *> boxes = allBoxes();
  for (qsizetype i = 0; i < boxes.size(); ++i)
    selectEntry(boxes[i], kept.choices[size_t(i)]);
  // Another sheet of the same workbook is a list of its own: its columns are kept by name
  // where it has them, without a word about the others.
  if (otherFile && !kept.vanished.isEmpty())
    msgbox::warning(QStringLiteral("前のファイルで選択していた列がこのファイルにありません。"
                                   "割り当てを確認して下さい。\r\n") +
                        path + QStringLiteral(": ") + kept.vanished.join(QStringLiteral("、")),
                    this);
}

void TFrmInpTri::bbtnUpdateClick() {
  if (trimmedControls(opdCsv.FileName).isEmpty()) {
    msgbox::warning(QStringLiteral("CSVファイルが指定されていません。"), this);
  } else if (msgbox::show(QStringLiteral("設定更新します。\r\nよろしいですか？"), QString(),
                          msgbox::Icon::Information, msgbox::Buttons::YesNo,
                          this) == msgbox::Result::Yes) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CsvName = opdCsv.FileName;
    // A second column joined to an item's (名 after 姓) was chosen with the item's column by the
    // mapping by name: an item given another column since reads that column alone.
    label::LabelLayout layout = FHeaderLayout ? *FHeaderLayout : label::storedLayout();
    bool layoutChanged = FHeaderLayout.has_value();
    for (int i = 1; i <= CsvFldCount; ++i) {
      const int chosen = cmbTriFld[i]->currentIndex();
      const int before = FHeaderLayout ? FHeaderFields[i] : CsvFld[i];
      RoleOptions &o = layout.Flds[i].Options;
      if (chosen != before && o.JoinColumn > 0) {
        o.JoinColumn = 0;
        layoutChanged = true;
      }
    }
    for (int i = 1; i <= CsvFldCount; ++i)
      CsvFld[i] = cmbTriFld[i]->currentIndex();
    CsvFsu = cmbTriSu->currentIndex();
    CsvHead = cbHead->isChecked();
    // Only a workbook of several sheets has a choice to keep.
    CsvSheet = cmbCsvSheet->count() > 1 ? FSheet : QString();
    CsvRecent = withRecentCsv(CsvRecent, CsvName);
    // The 敬称 and 連名 columns the mapping by name chose are the name item's options.
    bool saved = true;
    if (layoutChanged) {
      label::storeLayout(layout);
      saved = SaveLabelSettings();
    }
    saved = saved && SaveCsvSettings();
    QApplication::restoreOverrideCursor();
    if (saved)
      msgbox::information(QStringLiteral("更新終了しました。"), this);
    else
      msgbox::warning(
          QStringLiteral("更新に失敗しました。\r\nファイル確認後再処理して下さい。\r\n") +
              SettingsFileError(),
          this);
  }
  // The update button ends the dialog in every case, like an OK button.
  accept();
}

void TFrmInpTri::bbtnEndClick() {
  reject();
}
