#include "app/FrmMainU.h"

#include "controls/ShineButtonLook.h"
#include "label/SettingsDamage.h"
#include "platform/messagebox.h"
#include "settings/PostComonU.h"
#include "ui/windowfont.h"
#include "ui_FrmMainU.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {
std::function<void(QWidget *)> &mappingOpener() {
  static std::function<void(QWidget *)> open;
  return open;
}
std::function<void(QWidget *)> &designerOpener() {
  static std::function<void(QWidget *)> open;
  return open;
}
} // namespace

void TFrmMain::setMappingDialogOpener(std::function<void(QWidget *)> open) {
  mappingOpener() = std::move(open);
}
void TFrmMain::setDesignerOpener(std::function<void(QWidget *)> open) {
  designerOpener() = std::move(open);
}

TFrmMain::TFrmMain(QWidget *parent) : QWidget(parent), ui(new Ui::TFrmMain) {
  ui->setupUi(this);
  BitBtn1 = ui->BitBtn1;
  BitBtn2 = ui->BitBtn2;
  setFont(windowFont());
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  DecorateButton(BitBtn1);
  DecorateButton(BitBtn2);
  setMinimumSize(120, 100);
  resize(304, 173);
  if (QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  connect(BitBtn1, &QPushButton::clicked, this, &TFrmMain::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFrmMain::BitBtn2Click);
}

TFrmMain::~TFrmMain() { delete ui; }

void TFrmMain::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // BitBtn1 keeps its left, top and right distances; BitBtn2 keeps all four.
  BitBtn1->setGeometry(6, 8, width() - 6 - 7, 53);
  BitBtn2->setGeometry(6, 67, width() - 6 - 7, height() - 67 - 9);
}

void TFrmMain::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TFrmMain::FormShow() {
  if (!ReadSettingsFile()) {
    // The same text whether the file could not be read or its first copy not written; the
    // further line says which file and why.
    msgbox::warning(QStringLiteral("INIファイルの読込に失敗しました。\r\n") + SettingsFileError(),
                    this);
    // Closing the main window ends the application; let the show finish first.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // A damaged file was read as far as it goes; the user hears what was reset, and a copy of the
  // file as found is kept before the next save writes over it.
  const QString damaged = settingsdamage::settingsFileReport();
  if (!damaged.isEmpty())
    msgbox::warning(damaged, this);
}

void TFrmMain::BitBtn1Click() {
  if (mappingOpener())
    mappingOpener()(this);
}

void TFrmMain::BitBtn2Click() {
  if (designerOpener())
    designerOpener()(this);
}
