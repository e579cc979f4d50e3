/*
 * Shows a list of check findings, filtered by kind, sortable by column and savable as CSV. The
 * constructor takes the findings over, sorts them by kind and fills both lists from that order,
 * which then stays fixed. Each table row carries its finding's index in its line cell, so
 * filtering, double-clicks and sorting get back to the right finding wherever the row has moved.
 * Jumps and the address list are handed to the owner through callbacks, which may be left empty.
 * Placement beside the owner is worked out by a static function on plain rectangles, apart from
 * the live windows.
 */
#include "designer/FrmCheckListU.h"

#include "platform/messagebox.h"
#include "settings/PostComonU.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One handler shared by all instances, built empty on first use; while it is empty, saving asks
// with the real file dialog.
TFrmCheckList::PathAsker &pathAsker() {
  static TFrmCheckList::PathAsker asker;
  return asker;
}

// An index into findings_, valid because that vector is not reordered once the table is filled. It
// belongs to the cell, so it travels with the row when the user sorts.
constexpr int FindingRole = Qt::UserRole;     // on the line cell: the finding's index
constexpr int SortKeyRole = Qt::UserRole + 1; // a cell that does not sort by its text

// A cell sorted by its key where it has one: the line by its number (10 after 9), the problem
// by its kind's place in the list (the order the kinds panel shows).
class SortItem : public QTableWidgetItem {
public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem &other) const override {
    const QVariant a = data(SortKeyRole), b = other.data(SortKeyRole);
    if (a.isValid() && b.isValid())
      return a.toLongLong() < b.toLongLong();
    return QTableWidgetItem::operator<(other);
  }
};

// Without a key the default QVariant is invalid and nothing is stored, which leaves the cell to
// sort by its text. The caller passes the new item to the table, which then owns it.
SortItem *cell(const QString &text, const QVariant &key = {}) {
  auto *item = new SortItem(text);
  if (key.isValid())
    item->setData(SortKeyRole, key);
  return item;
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
  // Kinds first, and within a kind the lines in file order: the list as it first shows.
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const labelcheck::Finding &a, const labelcheck::Finding &b) {
                     return labelcheck::problemRank(a.problem) < labelcheck::problemRank(b.problem);
                   });

  auto *layout = new QVBoxLayout(this);
  lblCount = new QLabel(this);
  lblCount->setObjectName(QStringLiteral("lblCount"));
  lblCount->setWordWrap(true);
  lblCount->setText(findings_.empty()
                        ? QStringLiteral("問題は見つかりませんでした。")
                        : QStringLiteral("%1 件の問題が見つかりました。行をダブルクリックすると"
                                         "そのデータを表示します。")
                              .arg(findings_.size()));
  layout->addWidget(lblCount);

  auto *lists = new QHBoxLayout;
  lstKinds = new QListWidget(this);
  lstKinds->setObjectName(QStringLiteral("lstKinds"));
  lstKinds->setMaximumWidth(140); // the findings themselves get the room
  lists->addWidget(lstKinds);
  grdList = new QTableWidget(0, ColumnCount, this);
  grdList->setObjectName(QStringLiteral("grdList"));
  grdList->setHorizontalHeaderLabels({QStringLiteral("行"), QStringLiteral("項目"),
                                      QStringLiteral("問題"), QStringLiteral("内容"),
                                      QStringLiteral("参考"), QStringLiteral("候補")});
  grdList->verticalHeader()->setVisible(false);
  grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdList->setSelectionMode(QAbstractItemView::SingleSelection);
  grdList->horizontalHeader()->setStretchLastSection(true);
  lists->addWidget(grdList, 1);
  layout->addLayout(lists, 1);
  // These run after the sort, since the cells store positions in findings_, and before the
  // connections below, so that selecting the first kind here does not yet call showKind.
  fillKinds();
  fillList();
  connect(lstKinds, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row 0 and "no row" (-1) both show everything. The kinds start at row 1, so row 2 filters by
    // kinds_[1].
    showKind(row >= 1 && row <= int(kinds_.size())
                 ? std::optional<labelcheck::Problem>(kinds_[size_t(row - 1)])
                 : std::nullopt);
  });
  connect(grdList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (OnJump && row >= 0 && row < grdList->rowCount())
      OnJump(findingAt(row));
  });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  bbtnSave = new QPushButton(QStringLiteral("CSV保存"), this);
  bbtnSave->setObjectName(QStringLiteral("bbtnSave"));
  // Push buttons in a dialog are auto-default, and Enter pressed in a list would click one of
  // them; this turns that off.
  bbtnSave->setAutoDefault(false);
  bbtnSave->setEnabled(!findings_.empty());
  bbtnClose = new QPushButton(QStringLiteral("閉じる"), this);
  bbtnClose->setObjectName(QStringLiteral("bbtnClose"));
  bbtnClose->setAutoDefault(false);
  bbtnAddressList = new QPushButton(QStringLiteral("住所録"), this);
  bbtnAddressList->setObjectName(QStringLiteral("bbtnAddressList"));
  bbtnAddressList->setAutoDefault(false);
  connect(bbtnAddressList, &QPushButton::clicked, this, [this] {
    if (OnAddressList)
      OnAddressList();
  });
  buttons->addWidget(bbtnAddressList);
  buttons->addWidget(bbtnSave);
  buttons->addWidget(bbtnClose);
  layout->addLayout(buttons);
  connect(bbtnSave, &QPushButton::clicked, this, &TFrmCheckList::bbtnSaveClick);
  connect(bbtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmCheckList::fillKinds() {
  lstKinds->addItem(QStringLiteral("すべて %1件").arg(findings_.size()));
  for (const auto &[problem, count] : labelcheck::countsByKind(findings_)) {
    lstKinds->addItem(QStringLiteral("%1 %2件").arg(labelcheck::problemName(problem)).arg(count));
    // Pushed in step with the added list row: entry i of kinds_ belongs to row i + 1, which the
    // selection handler relies on.
    kinds_.push_back(problem);
  }
  lstKinds->setCurrentRow(0);
}

void TFrmCheckList::fillList() {
  // Sorting is still off while the cells go in. If it were on, setting a cell in the sorted column
  // could move the row, and the rest of its cells would land in another one.
  grdList->setRowCount(int(findings_.size()));
  for (int r = 0; r < int(findings_.size()); ++r) {
    const labelcheck::Finding &f = findings_[size_t(r)];
    SortItem *line = cell(QString::number(f.line), qlonglong(f.line));
    line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->setData(FindingRole, r);
    grdList->setItem(r, ColLine, line);
    grdList->setItem(r, ColItem, cell(f.item));
    grdList->setItem(r, ColProblem, cell(labelcheck::problemName(f.problem),
                                         labelcheck::problemRank(f.problem)));
    grdList->setItem(r, ColText, cell(f.text));
    grdList->setItem(r, ColNote, cell(f.note));
    grdList->setItem(r, ColProposal, cell(f.proposal));
  }
  grdList->resizeColumnsToContents();
  // The rows stand sorted by kind already; the header says so, and a click sorts by another
  // column (a stable sort, so that rows equal in it keep their order).
  grdList->horizontalHeader()->setSortIndicator(ColProblem, Qt::AscendingOrder);
  grdList->setSortingEnabled(true);
}

const labelcheck::Finding &TFrmCheckList::findingAt(int row) const {
  return findings_[size_t(grdList->item(row, ColLine)->data(FindingRole).toInt())];
}

void TFrmCheckList::showKind(std::optional<labelcheck::Problem> kind) {
  // The kind is looked up through findingAt, because after a sort by another column row r no
  // longer shows findings_[r].
  for (int r = 0; r < grdList->rowCount(); ++r)
    grdList->setRowHidden(r, kind && findingAt(r).problem != *kind);
}

QRect TFrmCheckList::besidePlace(const QRect &owner, const QRect &keepClear, QSize size,
                                 const QRect &screen) {
  // The height is limited first so that the clamp below has a valid range: its upper bound,
  // screen.bottom() + 1 - height, is then never above screen.top().
  size.setHeight(std::min(size.height(), screen.height()));
  const int top = std::clamp(owner.top(), screen.top(), screen.bottom() + 1 - size.height());
  const int w = size.width(), h = size.height();
  // QRect::right() is the last column inside the rectangle, hence the + 1. An owner at x 100 and
  // 800 wide ends at 899; on a screen ending at 1919 a 640 wide list fits (1539) and starts at
  // 900.
  if (owner.right() + w <= screen.right())
    return {owner.right() + 1, top, w, h};
  if (owner.left() - w >= screen.left())
    return {owner.left() - w, top, w, h};
  // The free columns on each side of the area to keep clear. With that area at 300 to 1499 on a
  // screen of 0 to 1919, right is 420 and left is 300, so a 640 wide list is narrowed to 420 and
  // placed at 1500.
  const int right = screen.right() - keepClear.right(), left = keepClear.left() - screen.left();
  if (std::max(right, left) >= MinimumWidth) {
    if (right >= left)
      return {keepClear.right() + 1, top, std::min(w, right), h};
    return {keepClear.left() - std::min(w, left), top, std::min(w, left), h};
  }
  // The max keeps the left edge on the screen when the list is wider than the screen.
  return {std::max(screen.left(), screen.right() + 1 - w), top, w, h};
}

void TFrmCheckList::placeBeside(const QWidget *owner, const QWidget *keepClear) {
  const QWidget *window = owner->window();
  const QRect frame = window->frameGeometry();
  const QScreen *screen = window->screen();
  const QRect area = screen ? screen->availableGeometry() : frame;
  // The widget's own position is relative to its parent, so it is mapped to global coordinates to
  // be comparable with the frame and the screen.
  const QRect clear(keepClear->mapToGlobal(QPoint(0, 0)), keepClear->size());
  // The list's own frame is known only once it is shown; the owner's frame is the guess.
  const QSize margins = frame.size() - window->size();
  const QRect place = besidePlace(frame, clear, QSize(width(), frame.height()), area);
  // The place is a frame rectangle, but resize() takes the size without the frame, so the margins
  // come off; move() positions the frame itself and needs no correction.
  resize(place.size() - margins);
  move(place.topLeft());
}

// Writes all findings in their order by kind, whatever filter or column sort the table shows.
// QSaveFile replaces the target only in commit(), so a failed open or write leaves an existing
// file as it was.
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
  // Beside the settings, where the user's other files of this program are.
  const QString suggested = DataFolder + QStringLiteral("印刷前チェック.csv");
  QString path;
  if (pathAsker())
    path = pathAsker()(suggested);
  else
    path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV保存"), suggested,
                                        QStringLiteral("CSVファイル (*.csv)"));
  // An empty path means the question was cancelled, which ends quietly without a warning.
  if (path.isEmpty())
    return;
  QString error;
  if (!saveCsv(path, error))
    msgbox::warning(
        QStringLiteral("チェック結果を保存できませんでした。\r\n%1\r\n%2").arg(path, error), this);
}
