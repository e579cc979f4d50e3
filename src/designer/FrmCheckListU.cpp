#include "designer/FrmCheckListU.h"

#include "platform/messagebox.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
TFrmCheckList::PathAsker &pathAsker() {
  static TFrmCheckList::PathAsker asker;
  return asker;
}
} // namespace

void TFrmCheckList::setPathAsker(PathAsker asker) {
  pathAsker() = std::move(asker);
}

TFrmCheckList::TFrmCheckList(std::vector<labelcheck::Finding> findings, QWidget *parent)
    : QDialog(parent), findings_(std::move(findings)) {
  setObjectName(QStringLiteral("FrmCheckList"));
  setWindowTitle(QStringLiteral("印刷前チェック"));
  resize(640, 420);

  auto *layout = new QVBoxLayout(this);
  lblCount = new QLabel(this);
  lblCount->setObjectName(QStringLiteral("lblCount"));
  lblCount->setText(findings_.empty()
                        ? QStringLiteral("問題は見つかりませんでした。")
                        : QStringLiteral("%1 件の問題が見つかりました。行をダブルクリックすると"
                                         "そのデータを表示します。")
                              .arg(findings_.size()));
  layout->addWidget(lblCount);

  grdList = new QTableWidget(int(findings_.size()), 4, this);
  grdList->setObjectName(QStringLiteral("grdList"));
  grdList->setHorizontalHeaderLabels({QStringLiteral("行"), QStringLiteral("項目"),
                                      QStringLiteral("問題"), QStringLiteral("内容")});
  grdList->verticalHeader()->setVisible(false);
  grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdList->setSelectionMode(QAbstractItemView::SingleSelection);
  grdList->horizontalHeader()->setStretchLastSection(true);
  for (int r = 0; r < int(findings_.size()); ++r) {
    const labelcheck::Finding &f = findings_[size_t(r)];
    auto *line = new QTableWidgetItem(QString::number(f.line));
    line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdList->setItem(r, 0, line);
    grdList->setItem(r, 1, new QTableWidgetItem(f.item));
    grdList->setItem(r, 2, new QTableWidgetItem(labelcheck::problemName(f.problem)));
    grdList->setItem(r, 3, new QTableWidgetItem(f.text));
  }
  grdList->resizeColumnsToContents();
  layout->addWidget(grdList, 1);
  connect(grdList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (OnJump && row >= 0 && row < int(findings_.size()))
      OnJump(findings_[size_t(row)]);
  });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  bbtnSave = new QPushButton(QStringLiteral("CSV保存"), this);
  bbtnSave->setObjectName(QStringLiteral("bbtnSave"));
  bbtnSave->setAutoDefault(false);
  bbtnSave->setEnabled(!findings_.empty());
  bbtnClose = new QPushButton(QStringLiteral("閉じる"), this);
  bbtnClose->setObjectName(QStringLiteral("bbtnClose"));
  bbtnClose->setAutoDefault(false);
  buttons->addWidget(bbtnSave);
  buttons->addWidget(bbtnClose);
  layout->addLayout(buttons);
  connect(bbtnSave, &QPushButton::clicked, this, &TFrmCheckList::bbtnSaveClick);
  connect(bbtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFrmCheckList::saveCsv(const QString &path, QString &error) const {
  QSaveFile file(path);
  const QByteArray bytes = labelcheck::findingsCsv(findings_);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

void TFrmCheckList::bbtnSaveClick() {
  const QString suggested = QStringLiteral("印刷前チェック.csv");
  QString path;
  if (pathAsker())
    path = pathAsker()(suggested);
  else
    path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV保存"), suggested,
                                        QStringLiteral("CSVファイル (*.csv)"));
  if (path.isEmpty())
    return;
  QString error;
  if (!saveCsv(path, error))
    msgbox::warning(
        QStringLiteral("チェック結果を保存できませんでした。\r\n%1\r\n%2").arg(path, error), this);
}
