// Named and ready layouts in the designer: the list of the tab 「レイアウト」, opening one onto the
// window as one step, and saving the window's layout under a name.
#include "designer/FrmCsvLabelSetU.h"

#include "label/NamedLayouts.h"
#include "label/PrintSources.h"
#include "label/ReadyLayouts.h"
#include "platform/messagebox.h"
#include "settings/PostComonU.h"
#include "controls/ShineButtonLook.h"
#include "ui/hints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A button of the tab: decorated, never the default one (Return in the layout's name must not
// press it), with its hint.
QPushButton *tabButton(QWidget *tab, const QString &caption, const char *objectName,
                       const QRect &geometry, const QString &hint) {
  auto *b = new QPushButton(caption, tab);
  b->setObjectName(QString::fromLatin1(objectName));
  b->setGeometry(geometry);
  b->setAutoDefault(false);
  DecorateButton(b);
  setHint(b, hint);
  return b;
}

} // namespace

void TFrmCsvLabelSet::buildLayoutTab(QWidget *tab) {
  auto *head = new QLabel(QStringLiteral("レイアウト"), tab);
  head->setGeometry(10, 10, 200, 18);
  cmbLayout = new QComboBox(tab);
  cmbLayout->setObjectName(QStringLiteral("cmbLayout"));
  cmbLayout->setEditable(true);
  cmbLayout->setInsertPolicy(QComboBox::NoInsert);
  cmbLayout->setGeometry(10, 30, 256, 22);
  setHint(cmbLayout, QStringLiteral("レイアウト|用意されたレイアウトと保存したレイアウト。名前を入力して"
                                    "「保存」で今の配置を保存します。"));
  bbtnLayoutOpen = tabButton(tab, QStringLiteral("開く"), "bbtnLayoutOpen", {10, 58, 80, 24},
                             QStringLiteral("開く|選んだレイアウトにします。元に戻すで戻せます。"));
  bbtnLayoutSave =
      tabButton(tab, QStringLiteral("保存"), "bbtnLayoutSave", {96, 58, 80, 24},
                QStringLiteral("保存|今の配置・用紙・割り当てをこの名前で保存します。"));
  bbtnMapping = tabButton(
      tab, QStringLiteral("列の割り当て"), "bbtnMapping", {10, 136, 120, 24},
      QStringLiteral("列の割り当て|CSVファイルと列の割り当てを変えて、この画面に戻ります。"));
  connect(bbtnMapping, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnMappingClick);
  auto *note = new QLabel(QStringLiteral("POSTCSV.INI の配置は今のレイアウトとして\n閉じるときに保存されます。"),
                          tab);
  note->setGeometry(10, 90, 256, 36);
  // For envelopes without printed boxes: the code printed as text at the top right.
  cbNoPostBoxes = new QCheckBox(QStringLiteral("郵便番号枠なし"), tab);
  cbNoPostBoxes->setObjectName(QStringLiteral("cbNoPostBoxes"));
  cbNoPostBoxes->setGeometry(10, 166, 140, 22);
  setHint(cbNoPostBoxes, QStringLiteral("郵便番号枠なし|郵便番号枠が印刷されていない封筒に、"
                                        "郵便番号を右上に文字で印刷します。"));
  connect(cbNoPostBoxes, &QCheckBox::clicked, this, &TFrmCsvLabelSet::cbNoPostBoxesClick);
  // The backs of the envelopes, a second job once the stack is turned over.
  bbtnSender = tabButton(tab, QStringLiteral("差出人"), "bbtnSender", {10, 192, 90, 24},
                         QStringLiteral("差出人|封筒の裏に印刷する差出人の郵便番号・住所・氏名を"
                                        "入力します。"));
  bbtnSenderSide = tabButton(tab, QStringLiteral("差出人面を印刷"), "bbtnSenderSide",
                             {106, 192, 160, 24},
                             QStringLiteral("差出人面を印刷|宛名面を印刷した封筒を裏返して、"
                                            "同じ枚数の差出人面を印刷します。"));
  connect(bbtnSender, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnSenderClick);
  connect(bbtnSenderSide, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnSenderSideClick);
  connect(bbtnLayoutOpen, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnLayoutOpenClick);
  // A ready layout picked from the list opens at once: its name cannot be saved over, so the
  // pick has no other use, and 元に戻す takes it back. A saved one waits for 「開く」, since it is
  // also picked to be replaced by 「保存」.
  connect(cmbLayout, &QComboBox::activated, this, [this](int index) {
    const QString name = cmbLayout->itemText(index);
    if (readylayouts::isReady(name))
      OpenLayout(name);
  });
  connect(bbtnLayoutSave, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnLayoutSaveClick);
  // The ready layouts offered follow the sheet: the list is made anew whenever the tab shows.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this, tab](int index) {
    if (PageControl2->widget(index) == tab)
      fillLayoutList();
  });
  fillLayoutList();
}

void TFrmCsvLabelSet::fillLayoutList(const QString &select) {
  const QString typed = select.isEmpty() ? cmbLayout->currentText() : select;
  cmbLayout->clear();
  cmbLayout->addItems(readylayouts::offered(FSheets, windowSettings()));
  if (DataFolder.isEmpty())
    return;
  cmbLayout->addItems(namedlayouts::names());
  const int at = cmbLayout->findText(typed);
  if (at >= 0)
    cmbLayout->setCurrentIndex(at);
  else
    cmbLayout->setEditText(typed);
}

void TFrmCsvLabelSet::bbtnLayoutOpenClick() {
  OpenLayout(cmbLayout->currentText().trimmed());
}

void TFrmCsvLabelSet::bbtnLayoutSaveClick() {
  SaveLayout(cmbLayout->currentText());
}

bool TFrmCsvLabelSet::OpenLayout(const QString &name) {
  printsources::Source source;
  if (!printsources::chooseLayout(name, FSheets, windowSettings(), source))
    return false;
  label::LabelJob &job = source.job;
  // The file's header: the layout's columns found by their names, or a ready layout's items
  // given theirs by what the names stand for. Without a header the numbers stand.
  QStringList first, second;
  const bool header = CsvHead && printsources::firstLines(CsvName, first, second);
  if (header) {
    QStringList vanished;
    // The first line is the header here, whatever the line below it looks like.
    switch (printsources::fitMapping(job, source.columns, source.kinds, first, {}, vanished)) {
    case printsources::Fitted::Fine:
      break;
    case printsources::Fitted::MissingColumns:
      msgbox::warning(printsources::missingColumnsText() + QStringLiteral("\r\n") + CsvName +
                          QStringLiteral(": ") + vanished.join(QStringLiteral("、")),
                      this);
      return false;
    case printsources::Fitted::NoNames:
      msgbox::warning(printsources::noHeaderMatchText() + QStringLiteral("\r\n") + CsvName +
                          QStringLiteral(": ") + first.join(u','),
                      this);
      return false;
    }
  }
  // The mapping as the mapping dialog writes it, at once.
  CsvFld = job.mapping.fields;
  CsvFsu = job.mapping.copiesColumn;
  if (!SaveCsvSettings()) {
    msgbox::warning(QStringLiteral("保存に失敗しました。\r\n") + SettingsFileError(), this);
    return false;
  }
  for (int n = 1; n <= CsvFldCount; ++n)
    FHeaderNames[n] = header && CsvFld[n] > 0 && CsvFld[n] <= first.size() ? first[CsvFld[n] - 1]
                                                                           : QString();
  applyLayoutState(job.layout);
  recordStep();
  return true;
}

bool TFrmCsvLabelSet::SaveLayout(const QString &name) {
  if (const QString problem = namedlayouts::nameProblem(name); !problem.isEmpty()) {
    msgbox::warning(QStringLiteral("レイアウトを保存できません。\r\n「%1」: %2").arg(name, problem),
                    this);
    return false;
  }
  if (QFileInfo::exists(namedlayouts::path(name)) &&
      msgbox::show(QStringLiteral("レイアウト「%1」は既にあります。置き換えますか？").arg(name),
                   QString(), msgbox::Icon::Confirmation, msgbox::Buttons::YesNo,
                   this) != msgbox::Result::Yes)
    return false;
  QStringList first, second;
  if (!(CsvHead && printsources::firstLines(CsvName, first, second)))
    first.clear();
  QString error;
  if (!namedlayouts::save(name, labelJob(), first, &error)) {
    msgbox::warning(QStringLiteral("レイアウトの保存に失敗しました。\r\n") + error, this);
    return false;
  }
  fillLayoutList(name);
  return true;
}
