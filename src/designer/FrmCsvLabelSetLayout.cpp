// The designer's controls: the right panel with its two tabs and the card area. Positions are
// fixed pixels, as the window was laid out.
#include "designer/FrmCsvLabelSetU.h"

#include "controls/NumberEdit.h"
#include "controls/ShineButtonLook.h"
#include "controls/ShineSpdBtn.h"
#include "designer/CardShape.h"
#include "designer/CardView.h"
#include "label/CardItem.h"
#include "label/LabelGeometry.h"
#include "ui/autorepeat.h"
#include "ui/hints.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QLineEdit>

#include <algorithm>

namespace {

// Returns the widget with its own type, so that creating, naming and placing fit in one
// expression. An empty name leaves the object name untouched; geometryUpDown relies on this, since
// it names its control before the caller places it.
template <typename W> W *place(W *w, const QString &name, int x, int y, int width, int height) {
  if (!name.isEmpty())
    w->setObjectName(name);
  w->setGeometry(x, y, width, height);
  return w;
}

// Captions get no object name. One that must be found again is named by its caller, as buildCard
// does with lblZoom.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w = 60, int h = 18,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto *l = place(new QLabel(text, parent), QString(), x, y, w, h);
  l->setAlignment(align);
  return l;
}

// A title bar of a group: a raised panel with its caption centred.
QLabel *title(QWidget *parent, const QString &name, const QString &text, int x, int y, int w,
              int h = 20) {
  auto *l = place(new QLabel(text, parent), name, x, y, w, h);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameStyle(QFrame::Panel | QFrame::Raised);
  l->setAutoFillBackground(true);
  return l;
}

// The caption is set before ApplyShineLook, and the caller still has to set the group, the tag and
// the click handler.
TShineSpeedButton *speedButton(QWidget *parent, const QString &name, const QString &text, int x,
                               int y, int w, int h) {
  auto *b = place(new TShineSpeedButton(parent), name, x, y, w, h);
  b->setCaption(text);
  ApplyShineLook(b);
  return b;
}

// The edit starts read-only, so a value changes through the up-downs or the code until a caller
// lifts that. With decimals above 0 the number of places is fixed, so 5 shows as 5.0 in a
// millimetre field; counts pass 0 and skip this.
TNumberEdit *numberEdit(QWidget *parent, const QString &name, int x, int y, int w, int decimals) {
  auto *e = place(new TNumberEdit(parent), name, x, y, w, 21);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  if (decimals > 0) {
    e->setFigure(decimals);
    e->setFixed(true);
  }
  return e;
}

} // namespace

// Builds the window from the outside in: first the panels, then the tab pages, then the card and
// the tools above it. makeTypeable and holdRepeatsAsOneStep come last, after all the builders have
// run. FblnCancel stays true throughout, and handlers such as udLblUpSpChangingEx return at once
// on it, because they would otherwise read controls that have not been created.
void TFrmCsvLabelSet::buildControls() {
  // Initial positions are part of the layout, not changes: no handler reacts to them.
  FblnCancel = true;
  // The left edge is 681 - 279 = 402, which is exactly the width of the card tools and the card
  // area, so the two halves meet without a gap.
  Panel1 = place(new QFrame(clientArea()), QStringLiteral("Panel1"), 681 - 279, 0, 279, 513);
  pnlCardTools =
      place(new QWidget(clientArea()), QStringLiteral("pnlCardTools"), 0, 0, 402, CardToolsHeight);
  pnlCardBase = place(new QWidget(clientArea()), QStringLiteral("pnlCardBase"), 0, CardToolsHeight,
                      402, 513 - CardToolsHeight);
  buildPaperInfo(Panel1);

  // Starts at 108, just below the printer button, which ends at 82 + 24 = 106, and ends at 360,
  // just above the offset panel at 362.
  PageControl2 = place(new QTabWidget(Panel1), QStringLiteral("PageControl2"), 2, 108, 275, 252);
  // The pages are created without a parent; addTab gives them to the tab widget, which then owns
  // them.
  auto *fieldTab = new QWidget;
  fieldTab->setObjectName(QStringLiteral("tabField"));
  auto *labelTab = new QWidget;
  labelTab->setObjectName(QStringLiteral("tabLabel"));
  PageControl2->addTab(fieldTab, QStringLiteral("項目設定"));
  PageControl2->addTab(labelTab, QStringLiteral("ラベル設定"));
  auto *layoutTab = new QWidget;
  layoutTab->setObjectName(QStringLiteral("tabLayout"));
  PageControl2->addTab(layoutTab, QStringLiteral("レイアウト"));
  auto *startTab = new QWidget;
  startTab->setObjectName(QStringLiteral("tabStart"));
  PageControl2->addTab(startTab, QStringLiteral("開始位置"));
  // The item page is index 0, so a tab inserted before it would change the page the window opens
  // with.
  PageControl2->setCurrentIndex(0);
  buildFieldTab(fieldTab);
  buildLabelTab(labelTab);
  buildLayoutTab(layoutTab);
  buildStartTab(startTab);
  buildLowerControls(Panel1);
  buildCard();
  buildCardTools();
  makeTypeable();
  holdRepeatsAsOneStep();
  FblnCancel = false;
}

// Fills the strip above the card: the undo and redo buttons at the left, then the four figures of
// the selected box. Both buttons start disabled, because there is nothing to undo yet;
// UpdateUndoButtons is called again whenever the focus moves.
void TFrmCsvLabelSet::buildCardTools() {
  bbtnUndo = place(new QPushButton(QStringLiteral("元に戻す"), pnlCardTools),
                   QStringLiteral("bbtnUndo"), 4, 2, 76, 24);
  setHint(bbtnUndo, QStringLiteral("元に戻す|直前の配置の変更を取り消します。(Ctrl+Z)"));
  bbtnRedo = place(new QPushButton(QStringLiteral("やり直し"), pnlCardTools),
                   QStringLiteral("bbtnRedo"), 84, 2, 76, 24);
  setHint(bbtnRedo, QStringLiteral("やり直し|取り消した変更をもう一度行います。(Ctrl+Y)"));
  for (QPushButton *b : {bbtnUndo, bbtnRedo}) {
    // In a dialog a push button is an auto-default one, and Enter typed in a figure beside it
    // could press it.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus); // the arrow keys keep moving the selected box
    b->setEnabled(false);
    DecorateButton(b);
  }
  connect(bbtnUndo, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnUndoClick);
  // Typing and the focus change what Ctrl+Z would undo.
  FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateUndoButtons(); });
  connect(bbtnRedo, &QPushButton::clicked, this, &TFrmCsvLabelSet::Redo);

  // The selected box's place and size in millimetres, as printed, above the card it lies on.
  const struct {
    TNumberEdit **edit;
    const char *name, *caption;
    int captionWidth;
  } figures[] = {{&nedtFldTop, "nedtFldTop", "上", 14},
                 {&nedtFldLeft, "nedtFldLeft", "左", 14},
                 {&nedtFldWidth, "nedtFldWidth", "幅", 14},
                 {&nedtFldHeight, "nedtFldHeight", "高さ", 24}};
  // The first caption starts at 166 and its edit at 166 + 14 = 180; with 40 for the edit and a gap
  // of 2 the next caption starts at 222. The last edit begins at 358 and ends at 398, inside the
  // strip's 402.
  int fx = 166;
  // The table holds the addresses of the member pointers, so the loop can fill the members
  // themselves. numberEdit makes a read-only edit 21 high; here it is cut to 20 to match its
  // caption and opened for typing.
  for (const auto &f : figures) {
    caption(pnlCardTools, QString::fromUtf8(f.caption), fx, 4, f.captionWidth, 20);
    fx += f.captionWidth;
    *f.edit = numberEdit(pnlCardTools, QString::fromLatin1(f.name), fx, 4, 40, 1);
    (*f.edit)->resize(40, 20);
    (*f.edit)->setReadOnly(false);
    setHint(*f.edit, QString::fromUtf8(f.caption) +
                         QStringLiteral("|選択した項目の位置と大きさ（㎜）。入力してEnterで変更します。"));
    fx += 40 + 2;
  }
}

// Each row pairs a caption with a value label that starts empty. Only the value labels are named
// and kept in members, as they are filled later. A right-aligned value ends at 70 + 50 = 120, and
// its unit follows at 122.
void TFrmCsvLabelSet::buildPaperInfo(QWidget *panel) {
  Panel4 = title(panel, QStringLiteral("Panel4"), QStringLiteral("用紙情報"), 2, 2, 275);
  caption(panel, QStringLiteral("プリンタ名"), 6, 26, 60);
  lblPrinterName = place(new QLabel(panel), QStringLiteral("lblPrinterName"), 70, 26, 205, 18);
  caption(panel, QStringLiteral("用 紙 名"), 6, 44, 60);
  lblPaperName = place(new QLabel(panel), QStringLiteral("lblPaperName"), 70, 44, 205, 18);
  caption(panel, QStringLiteral("用紙高さ"), 6, 62, 60);
  lblPaperH = place(new QLabel(panel), QStringLiteral("lblPaperH"), 70, 62, 50, 18);
  lblPaperH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption(panel, QStringLiteral("㎜"), 122, 62, 16);
  caption(panel, QStringLiteral("用紙幅"), 146, 62, 44);
  lblPaperW = place(new QLabel(panel), QStringLiteral("lblPaperW"), 192, 62, 50, 18);
  lblPaperW->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caption(panel, QStringLiteral("㎜"), 244, 62, 16);

  ssbPrint = speedButton(panel, QStringLiteral("ssbPrint"), QStringLiteral("プリンタ設定"), 6, 82,
                         267, 24);
  ssbPrint->setClickDownHook(true);
  setHint(ssbPrint, QStringLiteral("プリンタ設定|用紙、印刷品質等を設定します。"
                                   "用紙はA4を選択して下さい。(297㎜×210㎜)"));
  connect(ssbPrint, &TShineSpeedButton::OnClick, this, &TFrmCsvLabelSet::ssbPrintClick);
}

// Builds the page from the top down: the name of the selected item, the look of its text, its
// role, the options of that role, and the buttons that switch items on and off. The first four
// parts act on the selected box, while the item buttons also change which box is selected.
void TFrmCsvLabelSet::buildFieldTab(QWidget *tab) {
  title(tab, QStringLiteral("Panel5"), QStringLiteral("項目情報"), 4, 4, 262, 18);
  lblFld = place(new QLabel(tab), QStringLiteral("lblFld"), 4, 24, 262, 18);
  lblFld->setAlignment(Qt::AlignCenter);
  // A label does not paint its Window colour by itself; without the fill the white palette set
  // below would not show.
  lblFld->setAutoFillBackground(true);
  QPalette white = lblFld->palette();
  white.setColor(QPalette::Window, Qt::white);
  lblFld->setPalette(white);

  title(tab, QStringLiteral("Panel23"), QStringLiteral("フォント"), 4, 46, 58, 22);
  cmbFldFont = place(new QComboBox(tab), QStringLiteral("cmbFldFont"), 64, 46, 150, 22);
  setHint(cmbFldFont, QStringLiteral("フォント|使用するフォントを選択します。"));
  // The colour beside the face: a 「請求書在中」 in red, the rest in black.
  cmbFontColor = place(new QComboBox(tab), QStringLiteral("cmbFontColor"), 216, 46, 50, 22);
  // The item data is the colour as 0xRRGGBB, so the entry's text can change without touching the
  // value that goes with it.
  cmbFontColor->addItem(QStringLiteral("黒"), 0x000000u);
  cmbFontColor->addItem(QStringLiteral("赤"), 0xFF0000u);
  cmbFontColor->addItem(QStringLiteral("青"), 0x0000FFu);
  setHint(cmbFontColor, QStringLiteral("文字色|項目の文字の色を選択します。"));
  connect(cmbFontColor, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbFontColorChange);
  cmbFontSize = place(new QComboBox(tab), QStringLiteral("cmbFontSize"), 4, 72, 58, 22);
  cmbFontSize->addItems(carditem::offeredPointSizes());
  setHint(cmbFontSize, QStringLiteral("フォントサイズ|フォントサイズを選択します。"));
  // QComboBox sends activated only when the user picks an entry. ShowFieldAttributes and
  // ssbTateClick can therefore set the index without starting a change handler and recording a
  // step. With currentIndexChanged, merely selecting another box could count as a change.
  connect(cmbFldFont, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbFldFontChange);
  connect(cmbFontSize, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbFontSizeChange);

  struct Tool {
    TShineSpeedButton **button;
    const char *name, *caption, *hint;
    int group;
    bool allowAllUp;
  };
  // The three alignment buttons share group 1 and may not all be up, so one of them stays pressed.
  // The others allow all up, so that a second press switches them off. ApplyFieldAttributes reads
  // every one of these buttons, whichever was clicked.
  const Tool tools[] = {
      {&ssbTate, "ssbTate", "縦", "縦書き|縦書きにする場合押してください。", 5, true},
      {&ssbBold, "ssbBold", "太", "太字|太字にする場合押してください。", 3, true},
      {&ssbIta, "ssbIta", "斜", "斜体|斜体にする場合押してください。", 2, true},
      {&ssbFit, "ssbFit", "ﾌｨｯﾄ",
       "フィット|枠に合わせ文字サイズを自動で縮小する場合押してください。", 2, true},
      {&ssbLeft, "ssbLeft", "左", "左寄せ|左寄せにしたい場合押してください。", 1, false},
      {&ssbCenter, "ssbCenter", "中", "中央寄せ|中央寄せにしたい場合押してください。", 1, false},
      {&ssbRight, "ssbRight", "右", "右寄せ|右寄せにしたい場合押してください。", 1, false},
  };
  // Seven buttons 28 wide at a step of 29 run from 64 to 238 + 28 = 266, which is also the right
  // edge of the titles.
  int x = 64;
  for (const Tool &t : tools) {
    auto *b = speedButton(tab, QString::fromLatin1(t.name), QString::fromUtf8(t.caption), x, 72,
                          28, 24);
    b->setGroupIndex(t.group);
    b->setAllowAllUp(t.allowAllUp);
    setHint(b, QString::fromUtf8(t.hint));
    *t.button = b;
    x += 29;
  }
  // The group does not allow all up, so it needs a pressed button from the start.
  ssbLeft->setDown(true);
  // Vertical writing has a handler of its own because it also swaps the font face and checks for a
  // barcode. The other six only need all the tools applied again, so they share ssbBoldClick.
  connect(ssbTate, &TShineSpeedButton::OnClick, this, &TFrmCsvLabelSet::ssbTateClick);
  for (TShineSpeedButton *b : {ssbBold, ssbIta, ssbFit, ssbLeft, ssbCenter, ssbRight})
    connect(b, &TShineSpeedButton::OnClick, this, &TFrmCsvLabelSet::ssbBoldClick);

  // The item's role and its 必須 tick, a row of their own below the look of the text.
  title(tab, QStringLiteral("Panel24"), QStringLiteral("役割"), 4, 100, 58, 22);
  cmbFldRole = place(new QComboBox(tab), QStringLiteral("cmbFldRole"), 64, 100, 120, 22);
  // The entries are added in the order of the enum, so an index is the number of its role.
  // ShowFieldAttributes selects by that number and cmbFldRoleChange turns the index back into a
  // role; sorting the list would break both.
  for (int r = 0; r < ItemRoleCount; ++r)
    cmbFldRole->addItem(itemRoleName(ItemRole(r)));
  setHint(cmbFldRole, QStringLiteral("役割|項目の内容を選択します。郵便番号と住所は印刷前チェックで"
                                     "郵便番号簿と照合します。"));
  cbRequired = place(new QCheckBox(QStringLiteral("必須"), tab), QStringLiteral("cbRequired"), 194,
                     100, 70, 22);
  setHint(cbRequired,
          QStringLiteral("必須|空欄のデータを印刷前チェックで知らせる場合チェックしてください。"));
  // Like activated, clicked comes only from the user. setChecked in ShowFieldAttributes does not
  // reach cbRequiredClick.
  connect(cmbFldRole, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbFldRoleChange);
  connect(cbRequired, &QCheckBox::clicked, this, &TFrmCsvLabelSet::cbRequiredClick);

  buildRoleOptions(tab);

  title(tab, QStringLiteral("Panel7"), QStringLiteral("印刷項目"), 4, 151, 262, 18);
  // The item buttons lie on a panel of their own, so that their groups 1 to 10 stay apart
  // from the field tools' groups.
  auto *items = place(new QWidget(tab), QStringLiteral("pnlFldButtons"), 4, 169, 262, 56);
  // Five buttons fill a row. For n = 7 the column is 6 % 5 = 1 and the row 6 / 5 = 1, which gives
  // x = 52 and y = 28. The numbering starts at 1, like that of the boxes.
  for (int n = 1; n <= CsvFldCount; ++n) {
    auto *b = speedButton(items, QStringLiteral("ssbFld%1").arg(n), itemCaption(n),
                          ((n - 1) % 5) * 52, ((n - 1) / 5) * 28, 52, 26);
    // ssbFld1Click takes the tag as the index into pbeFld and ignores values outside 1 to
    // CsvFldCount.
    b->setTag(n);
    // A group of its own that allows all up makes each button a switch independent of the other
    // items.
    b->setGroupIndex(n);
    b->setAllowAllUp(true);
    // They look like selectors but switch printing: the hint says so.
    setHint(b, itemCaption(n) + QStringLiteral("を印刷する・しない（押された状態で印刷）|") +
                   itemCaption(n) + QStringLiteral("の印刷を入・切します。押された状態の項目を印刷します。"));
    connect(b, &TShineSpeedButton::OnClick, this, [this, b] { ssbFld1Click(b); });
    ssbFld[n] = b;
  }
}

// Several controls share one place on purpose: the honorific, the fixed text, the barcode size and
// the postal code boxes all start at 64, 128. They cannot be seen together, so ShowRoleOptions has
// to choose between them, and a new option needs its handling there as well as its creation here.
void TFrmCsvLabelSet::buildRoleOptions(QWidget *tab) {
  // One row: the option of the role (its caption follows the role) and the digits' style. A
  // text or an address, which have no option of their role, hold 折り返し and 英字を立てる there.
  lblFldOption = title(tab, QStringLiteral("lblFldOption"), QString(), 4, 128, 58, 22);
  cmbHonorific = place(new QComboBox(tab), QStringLiteral("cmbHonorific"), 64, 128, 54, 22);
  setHint(cmbHonorific, QStringLiteral("敬称|氏名の後に付ける敬称を選択します。"));
  // A 氏名 item's row holds its honorific and its 連名 side by side.
  cmbJoint = place(new QComboBox(tab), QStringLiteral("cmbJoint"), 120, 128, 72, 22);
  setHint(cmbJoint, QStringLiteral("連名|氏名の隣に並べて印刷する連名の列を選択します。"
                                   "同じ姓は名だけを印刷します。"));
  edtFixedText = place(new QLineEdit(tab), QStringLiteral("edtFixedText"), 64, 128, 86, 22);
  setHint(edtFixedText, QStringLiteral("固定文字|すべてのラベルに印刷する文字を入力します。"));
  cbFrame =
      place(new QCheckBox(QStringLiteral("枠"), tab), QStringLiteral("cbFrame"), 152, 128, 40, 22);
  setHint(cbFrame, QStringLiteral("枠|文字を文字色の枠で囲みます。「請求書在中」などに使います。"));
  connect(cbFrame, &QCheckBox::clicked, this, &TFrmCsvLabelSet::cbFrameClick);
  cmbBarcodeSize = place(new QComboBox(tab), QStringLiteral("cmbBarcodeSize"), 64, 128, 120, 22);
  // Half steps are exact in binary, so adding them brings no rounding error that could drop the
  // last size. The size itself is kept as item data: the entry "9.5 ポイント" holds 9.5, and no text
  // has to be parsed.
  for (double p = postal::MinBarcodePoints; p <= postal::MaxBarcodePoints; p += 0.5)
    cmbBarcodeSize->addItem(QStringLiteral("%1 ポイント").arg(p), p);
  setHint(cmbBarcodeSize, QStringLiteral("バーコードの大きさ|カスタマバーコードのポイント数を"
                                         "選択します。"));
  cbPostBoxes = place(new QCheckBox(QStringLiteral("郵便番号枠"), tab),
                      QStringLiteral("cbPostBoxes"), 64, 128, 120, 22);
  setHint(cbPostBoxes, QStringLiteral("郵便番号枠|はがきに印刷された郵便番号枠の中に数字を"
                                      "印刷します。"));
  cmbNumberStyle = place(new QComboBox(tab), QStringLiteral("cmbNumberStyle"), 194, 128, 70, 22);
  // As with the roles, the index of an entry is the number of its style, so the order must stay
  // that of the enum.
  for (int n = 0; n < NumberStyleCount; ++n)
    cmbNumberStyle->addItem(numberStyleName(NumberStyle(n)));
  setHint(cmbNumberStyle, QStringLiteral("数字|縦書きの数字の書き方を選択します。"));
  cbWrap = place(new QCheckBox(QStringLiteral("折り返し"), tab), QStringLiteral("cbWrap"), 4, 128,
                 78, 22);
  setHint(cbWrap, QStringLiteral("折り返し|1行（1列）に収まらない文字を町名と番地の後などで"
                                 "2行（2列）に分けます。"));
  cbUprightLetters = place(new QCheckBox(QStringLiteral("英字を立てる"), tab),
                           QStringLiteral("cbUprightLetters"), 84, 128, 104, 22);
  setHint(cbUprightLetters, QStringLiteral("英字を立てる|縦書きの英字を全角にして立てます。"
                                           "英字の前の1～2桁の数字は縦中横にします。"));
  connect(cmbHonorific, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbHonorificChange);
  connect(cmbJoint, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbJointChange);
  // textEdited follows the user's typing but not setText, so filling the field for another box
  // does not write back into a layout item.
  connect(edtFixedText, &QLineEdit::textEdited, this, &TFrmCsvLabelSet::edtFixedTextChange);
  // A typed text is one step of the layout, kept when the typing ends.
  connect(edtFixedText, &QLineEdit::editingFinished, this, &TFrmCsvLabelSet::recordStep);
  connect(cmbBarcodeSize, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbBarcodeSizeChange);
  connect(cmbNumberStyle, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbNumberStyleChange);
  connect(cbPostBoxes, &QCheckBox::clicked, this, &TFrmCsvLabelSet::cbPostBoxesClick);
  connect(cbUprightLetters, &QCheckBox::clicked, this, &TFrmCsvLabelSet::cbUprightLettersClick);
  connect(cbWrap, &QCheckBox::clicked, this, &TFrmCsvLabelSet::cbWrapClick);
  // Called last, when all the controls of the row exist. Without a box it puts the row into its
  // state for no selection.
  ShowRoleOptions(nullptr);
}

// The range is set before the handlers are attached, so setting it cannot start a geometry check.
// A change first passes OnChangingEx, where udLblUpSpChangingEx may refuse it; OnClick then
// records the step. A caller that needs more on a click replaces OnClick and must record the step
// itself.
TUpDown *TFrmCsvLabelSet::geometryUpDown(QWidget *parent, const QString &name, int min, int max) {
  auto *ud = new TUpDown(parent);
  ud->setObjectName(name);
  ud->setMin(min);
  ud->setMax(max);
  ud->OnChangingEx = [this](TUpDown *s, bool &allow, int v, TUpDown::Direction d) {
    udLblUpSpChangingEx(s, allow, v, d);
  };
  ud->OnClick = [this](TUpDown *, TUpDown::Button) { recordStep(); };
  return ud;
}

// Builds the page of the sheet: maker and product number, the counts, the six margins and gaps,
// and the label size that results from them. The eight up-downs made here are the ones
// udLblUpSpChangingEx reads together to work out that size.
void TFrmCsvLabelSet::buildLabelTab(QWidget *tab) {
  // The initial positions are no changes: the other up-downs do not exist yet.
  FblnCancel = true;
  title(tab, QStringLiteral("Panel8"), QStringLiteral("ラベル情報"), 4, 4, 262, 18);

  // The sheet bought: maker, then product number (see FrmCsvLabelSetSheets.cpp).
  caption(tab, QStringLiteral("用紙"), 10, 26, 28);
  cmbSheetMaker = place(new QComboBox(tab), QStringLiteral("cmbSheetMaker"), 40, 24, 96, 22);
  setHint(cmbSheetMaker, QStringLiteral("用紙|ラベル用紙のメーカーを選択します。"));
  cmbSheetNo = place(new QComboBox(tab), QStringLiteral("cmbSheetNo"), 138, 24, 128, 22);
  // The product number can be typed as well as chosen. NoInsert keeps a typed text out of the
  // list, so an unknown number does not become an entry.
  cmbSheetNo->setEditable(true);
  cmbSheetNo->setInsertPolicy(QComboBox::NoInsert);
  setHint(cmbSheetNo, QStringLiteral("品番|用紙の品番を選択するか、入力してEnterを押します。"));

  // Counts: the attached edit shows the position itself.
  caption(tab, QStringLiteral("列　数"), 10, 48, 60);
  nedtLblCol = numberEdit(tab, QStringLiteral("nedtLblCol"), 10, 64, 40, 0);
  // The name given by geometryUpDown stays, because place gets an empty one. The same holds for
  // the rows and for the millimetre fields.
  udLblCol =
      place(geometryUpDown(tab, QStringLiteral("udLblCol"), labelgeo::MinCount, labelgeo::MaxCols),
            QString(), 50, 64, 17, 21);
  // The grid starts as 2 columns by 2 rows. These positions come in under FblnCancel, so no label
  // size is worked out from them yet.
  udLblCol->setPosition(2);
  udLblCol->setAssociate(nedtLblCol);
  caption(tab, QStringLiteral("行　数"), 80, 48, 60);
  nedtLblRow = numberEdit(tab, QStringLiteral("nedtLblRow"), 80, 64, 40, 0);
  udLblRow =
      place(geometryUpDown(tab, QStringLiteral("udLblRow"), labelgeo::MinCount, labelgeo::MaxRows),
            QString(), 120, 64, 17, 21);
  udLblRow->setPosition(2);
  udLblRow->setAssociate(nedtLblRow);
  lblSheetStatus = place(new QLabel(tab), QStringLiteral("lblSheetStatus"), 150, 66, 116, 18);
  lblSheetStatus->setStyleSheet(QStringLiteral("color: #c00000"));
  setHint(lblSheetStatus, QStringLiteral("未確認|この用紙の寸法は一つの資料にしかありません。"
                                         "位置確認印刷で確かめてから使って下さい。"));

  // Millimetre quantities: the edit shows the position / 10.
  struct Row {
    const char *label;
    QString name;
    TNumberEdit **edit;
    TUpDown **ud;
    int x, y;
  };
  // One name serves both controls of a row: "LblUpSp" gives nedtLblUpSp and udLblUpSp.
  // udLblUpSpClick cuts "ud" from the up-down's name and looks for the edit under "nedt" and the
  // rest, so renaming only one of the pair would leave the edit without updates.
  const Row rows[] = {
      {"上余白", QStringLiteral("LblUpSp"), &nedtLblUpSp, &udLblUpSp, 10, 90},
      {"下余白", QStringLiteral("LblBotSp"), &nedtLblBotSp, &udLblBotSp, 140, 90},
      {"左余白", QStringLiteral("LblLefSp"), &nedtLblLefSp, &udLblLefSp, 10, 114},
      {"右余白", QStringLiteral("LblRigSp"), &nedtLblRigSp, &udLblRigSp, 140, 114},
      {"縦間隔", QStringLiteral("LblTateSp"), &nedtLblTateSp, &udLblTateSp, 10, 138},
      {"横間隔", QStringLiteral("LblYokoSp"), &nedtLblYokoSp, &udLblYokoSp, 140, 138},
  };
  // The positions count tenths of a millimetre, so 125 shows as 12.5. That is why these up-downs
  // have no associated edit and why their OnClick is replaced: udLblUpSpClick divides by 10,
  // writes the edit and then records the step. The edit begins 46 from the caption and is 50 wide,
  // so the up-down at 96 touches it.
  for (const Row &r : rows) {
    caption(tab, QString::fromUtf8(r.label), r.x, r.y + 2, 44);
    *r.edit = numberEdit(tab, QStringLiteral("nedt") + r.name, r.x + 46, r.y, 50, 1);
    *r.ud = place(geometryUpDown(tab, QStringLiteral("ud") + r.name, 0, labelgeo::MaxMargin),
                  QString(), r.x + 96, r.y, 17, 21);
    (*r.ud)->OnClick = [this](TUpDown *s, TUpDown::Button b) { udLblUpSpClick(s, b); };
  }

  caption(tab, QStringLiteral("ラベル高"), 10, 164, 50);
  // The height and the width have no up-down here, since they follow from the paper, the margins,
  // the gaps and the counts. showGeometry writes them, for example 423 tenths as 42.3.
  nedtLblH = numberEdit(tab, QStringLiteral("nedtLblH"), 62, 162, 56, 1);
  caption(tab, QStringLiteral("㎜"), 120, 164, 16);
  caption(tab, QStringLiteral("ラベル幅"), 140, 164, 50);
  nedtLblW = numberEdit(tab, QStringLiteral("nedtLblW"), 192, 162, 56, 1);
  caption(tab, QStringLiteral("㎜"), 250, 164, 16);
  caption(tab, QStringLiteral("単位 [㎜]"), 10, 192, 70);

  bbtnSheetAdd = place(new QPushButton(QStringLiteral("登録"), tab), QStringLiteral("bbtnSheetAdd"),
                       82, 188, 56, 24);
  setHint(bbtnSheetAdd, QStringLiteral("用紙の登録|今の設定を名前を付けて用紙に登録します。"));
  bbtnOutline = place(new QPushButton(QStringLiteral("位置確認印刷"), tab),
                      QStringLiteral("bbtnOutline"), 142, 188, 124, 24);
  setHint(bbtnOutline, QStringLiteral("位置確認印刷|ラベルの枠と角の十字だけを普通紙に印刷します。"
                                      "ラベル用紙に重ねて位置を確かめます。"));
  // Enter confirms a typed product number on this page, so neither button may become the dialog's
  // default and be pressed by the same key.
  for (QPushButton *b : {bbtnSheetAdd, bbtnOutline}) {
    b->setAutoDefault(false);
    DecorateButton(b);
  }
  connect(cmbSheetMaker, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbSheetMakerChange);
  connect(cmbSheetNo, &QComboBox::activated, this, &TFrmCsvLabelSet::cmbSheetNoChange);
  // The line edit exists only because setEditable was called above; for a plain combo box
  // lineEdit() returns null.
  connect(cmbSheetNo->lineEdit(), &QLineEdit::returnPressed, this,
          &TFrmCsvLabelSet::cmbSheetNoTyped);
  connect(bbtnSheetAdd, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnSheetAddClick);
  connect(bbtnOutline, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnOutlineClick);
}

// Fills the part of the panel below the tabs, which stays in view whichever page is open: the
// print offset, the start row and column, the buttons that browse the records, and the commands.
void TFrmCsvLabelSet::buildLowerControls(QWidget *panel) {
  pnlOfset = place(new QFrame(panel), QStringLiteral("pnlOfset"), 2, 362, 275, 60);
  static_cast<QFrame *>(pnlOfset)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setHint(pnlOfset, QStringLiteral("位置調整|全体位置を調整します。"));
  title(pnlOfset, QString(), QStringLiteral("位置調整"), 2, 2, 60, 56);
  // The four buttons of 20 pixels form a cross around 86, 19. The tag carries the direction: 1 and
  // 2 move up and down, 3 and 4 left and right.
  const struct {
    TShineSpeedButton **button;
    const char *name, *arrow;
    int tag, x, y;
  } arrows[] = {{&spbOfsetUp, "spbOfsetUp", "▲", 1, 86, 2},
                {&spbOfsetDown, "spbOfsetDown", "▼", 2, 86, 36},
                {&spbOfsetLeft, "spbOfsetLeft", "◀", 3, 66, 19},
                {&spbOfsetRight, "spbOfsetRight", "▶", 4, 106, 19}};
  for (const auto &a : arrows) {
    auto *b = speedButton(pnlOfset, QString::fromLatin1(a.name), QString::fromUtf8(a.arrow), a.x,
                          a.y, 20, 20);
    b->setTag(a.tag);
    // Held, the button repeats its step; a press that repeated adds no step when let go.
    auto *repeat = new TAutoRepeat(b, [this, b] {
      // The edits are created further down, which is fine because the members are read only when
      // the button is used. Tags 1 and 2 look at the vertical offset, 3 and 4 at the horizontal
      // one. The result tells the repeat whether the value really changed, so a step that moves
      // nothing answers false.
      const TNumberEdit *edit = b->Tag() <= 2 ? nedtOfsetY : nedtOfsetX;
      const long double before = edit->Value();
      spbOfsetUpClick(b);
      return edit->Value() != before;
    });
    // Only the left button starts the repeat. The click that ends a press comes through OnClick:
    // with no repeats counted it makes the single step itself, and after, say, five repeats it
    // adds nothing.
    connect(b, &TShineSpeedButton::OnMouseDown, repeat, [repeat](Qt::MouseButton button) {
      if (button == Qt::LeftButton)
        repeat->start();
    });
    connect(b, &TShineSpeedButton::OnMouseUp, repeat, &TAutoRepeat::stop);
    connect(b, &TShineSpeedButton::OnClick, this, [this, b, repeat] {
      if (repeat->takeRepeats() == 0)
        spbOfsetUpClick(b);
    });
    *a.button = b;
  }
  caption(pnlOfset, QStringLiteral("上から"), 134, 8, 40);
  nedtOfsetY = numberEdit(pnlOfset, QStringLiteral("nedtOfsetY"), 176, 6, 70, 1);
  caption(pnlOfset, QStringLiteral("㎜"), 250, 8, 16);
  caption(pnlOfset, QStringLiteral("左から"), 134, 34, 40);
  nedtOfsetX = numberEdit(pnlOfset, QStringLiteral("nedtOfsetX"), 176, 32, 70, 1);
  caption(pnlOfset, QStringLiteral("㎜"), 250, 34, 16);
  // The offset is held in millimetres, so either direction allows 10 mm at most.
  for (TNumberEdit *e : {nedtOfsetX, nedtOfsetY}) {
    e->setMin(-10);
    e->setMax(10);
    e->setLimit(true);
  }

  title(panel, QString(), QStringLiteral("印刷範囲"), 2, 426, 60, 24);
  nedtSRow = numberEdit(panel, QStringLiteral("nedtSRow"), 66, 428, 34, 0);
  udSRow = place(new TUpDown(panel), QStringLiteral("udSRow"), 100, 428, 17, 21);
  // These limits hold only until the grid is known. limitStart then sets the maximum to the number
  // of rows or columns: with 6 rows, a start at row 8 is pulled back to 6.
  udSRow->setMin(1);
  udSRow->setMax(10);
  udSRow->setPosition(1);
  udSRow->setAssociate(nedtSRow);
  setHint(udSRow, QStringLiteral("印刷開始行を指定します。"));
  caption(panel, QStringLiteral("行"), 120, 430, 16);
  nedtSCol = numberEdit(panel, QStringLiteral("nedtSCol"), 140, 428, 34, 0);
  udSCol = place(new TUpDown(panel), QStringLiteral("udSCol"), 174, 428, 17, 21);
  udSCol->setMin(1);
  udSCol->setMax(14);
  udSCol->setPosition(1);
  udSCol->setAssociate(nedtSCol);
  setHint(udSCol, QStringLiteral("印刷開始列を指定します。"));
  caption(panel, QStringLiteral("列より印字"), 194, 430, 70);
  // Attached after the range and the first position, so setting those does not call them.
  // OnChangingEx refuses a start that startOnSheet does not find on the current grid, and
  // OnChanging copies the position into the edit. Rows and columns need separate handlers because
  // each check combines its new value with the other's present position.
  udSRow->OnChanging = [this](TUpDown *s, bool &a) { udSRowChanging(s, a); };
  udSRow->OnChangingEx = [this](TUpDown *s, bool &a, int v, TUpDown::Direction d) {
    udSRowChangingEx(s, a, v, d);
  };
  udSCol->OnChanging = [this](TUpDown *s, bool &a) { udSColChanging(s, a); };
  udSCol->OnChangingEx = [this](TUpDown *s, bool &a, int v, TUpDown::Direction d) {
    udSColChangingEx(s, a, v, d);
  };

  // Each entry carries its handler as a member function pointer, so the loop can connect all four
  // alike.
  const struct {
    TShineSpeedButton **button;
    const char *name, *caption, *hint;
    void (TFrmCsvLabelSet::*click)();
  } browse[] = {
      {&ssbCsvFirst, "ssbCsvFirst", "|◀", "最初のデータ", &TFrmCsvLabelSet::ssbCsvFirstClick},
      {&ssbCsvPrior, "ssbCsvPrior", "◀", "前データ", &TFrmCsvLabelSet::ssbCsvPriorClick},
      {&ssbCsvNext, "ssbCsvNext", "▶", "次データ", &TFrmCsvLabelSet::ssbCsvNextClick},
      {&ssbCsvLast, "ssbCsvLast", "▶|", "最後のデータ", &TFrmCsvLabelSet::ssbCsvLastClick},
  };
  // Four buttons 30 wide at a step of 31 end at 97 + 30 = 127, leaving a small gap before the
  // print button at 134.
  int x = 4;
  for (const auto &b : browse) {
    auto *button = speedButton(panel, QString::fromLatin1(b.name), QString::fromUtf8(b.caption), x,
                               456, 30, 28);
    button->setClickDownHook(true);
    setHint(button, QString::fromUtf8(b.hint));
    connect(button, &TShineSpeedButton::OnClick, this, b.click);
    *b.button = button;
    x += 31;
  }

  bbtnPrint = place(new QPushButton(QStringLiteral(" 印　刷"), panel), QStringLiteral("bbtnPrint"),
                    134, 456, 68, 28);
  setHint(bbtnPrint, QStringLiteral("印刷します。"));
  bbtnClose = place(new QPushButton(QStringLiteral("閉じる"), panel), QStringLiteral("bbtnClose"),
                    206, 456, 68, 28);
  setHint(bbtnClose, QStringLiteral("終了します。"));
  // Neither closing nor printing may be started by an Enter meant for one of the edits.
  bbtnClose->setAutoDefault(false);
  bbtnPrint->setAutoDefault(false);
  DecorateButton(bbtnPrint);
  DecorateButton(bbtnClose);
  connect(bbtnClose, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnCloseClick);
  connect(bbtnPrint, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnPrintClick);
  bbtnCheck = place(new QPushButton(QStringLiteral("印刷前チェック"), panel),
                    QStringLiteral("bbtnCheck"), 134, 486, 88, 24);
  setHint(bbtnCheck, QStringLiteral("全データを配置どおりに印刷できるか調べます。"));
  bbtnCheck->setAutoDefault(false);
  DecorateButton(bbtnCheck);
  connect(bbtnCheck, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnCheckClick);
  bbtnAddressList = place(new QPushButton(QStringLiteral("住所録"), panel),
                          QStringLiteral("bbtnAddressList"), 226, 486, 48, 24);
  setHint(bbtnAddressList, QStringLiteral("データを一覧で見て、その場で直します。"));
  bbtnAddressList->setAutoDefault(false);
  DecorateButton(bbtnAddressList);
  connect(bbtnAddressList, &QPushButton::clicked, this, &TFrmCsvLabelSet::bbtnAddressListClick);

  // Which label the card shows, under the browsing buttons.
  lblRecNo = place(new QLabel(panel), QStringLiteral("lblRecNo"), 4, 488, 126, 20);
  lblRecNo->setAlignment(Qt::AlignCenter);

  // Below the visible part of the panel: it only takes the focus when a box is clicked.
  edtDummy = place(new QLineEdit(panel), QStringLiteral("edtDummy"), 4, 600, 20, 20);
}

// Builds the card, the view that shows it and one box for each item. The card has no parent widget
// when it is created; it is handed to TCardView, which shows it in its scene. Its 336 by 489 is
// only a starting size, which showGeometry replaces with that of the label.
void TFrmCsvLabelSet::buildCard() {
  // The card at the origin of the view's scene, which shows it at the zoom.
  pnlCard = place(new QWidget, QStringLiteral("pnlCard"), 0, 0, 336, 489);
  pnlCard->setAutoFillBackground(true);
  QPalette white = pnlCard->palette();
  white.setColor(QPalette::Window, Qt::white);
  pnlCard->setPalette(white);
  // Created before the boxes, so it lies beneath them: among sibling widgets a later one is drawn
  // on top.
  shpCard = new TCardShape(pnlCard);
  scbCard = new TCardView(pnlCard, pnlCardBase);

  // 「表示」: the zoom, a view of the card only; the layout keeps its true-scale units.
  auto *zoomCaption =
      caption(pnlCardBase, QStringLiteral("表示"), 0, 0, 30, 22, Qt::AlignRight | Qt::AlignVCenter);
  zoomCaption->setObjectName(QStringLiteral("lblZoom"));
  cmbZoom = place(new QComboBox(pnlCardBase), QStringLiteral("cmbZoom"), 0, 0, 84, 22);
  // Each entry keeps its percentage as item data. The 0 of the last entry stands for fitting the
  // whole card, so no real zoom may use it, and the entry must stay last because OnZoomStep leaves
  // it out by position.
  for (const int percent : {50, 75, 100, 150, 200, 300, 400})
    cmbZoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
  cmbZoom->addItem(QStringLiteral("全体表示"), 0);
  // Chosen before the handler is connected, so cmbZoomChange does not run during the build.
  cmbZoom->setCurrentIndex(cmbZoom->findData(100));
  cmbZoom->setFocusPolicy(Qt::NoFocus); // the arrow keys keep moving the selected box
  setHint(cmbZoom, QStringLiteral("表示倍率|カードの表示の大きさを選択します。"
                                  "配置と印刷は変わりません。"));
  connect(cmbZoom, &QComboBox::currentIndexChanged, this, &TFrmCsvLabelSet::cmbZoomChange);
  // Ctrl and the wheel over the card: the next zoom of the list, 全体表示 left for the nearest.
  scbCard->OnZoomStep = [this](int step) {
    const int percents = cmbZoom->count() - 1; // the last entry is 全体表示
    int at = cmbZoom->currentIndex();
    // While the card is fitted, the search finds the largest listed zoom that is not above the
    // actual one. At a fit of 87 % it stops at 75 %: one step up then gives 100 %, while a step
    // down becomes 0 and gives 75 % itself instead of skipping to 50 %.
    if (cmbZoom->itemData(at).toInt() == 0) {
      at = 0;
      while (at + 1 < percents && cmbZoom->itemData(at + 1).toInt() <= scbCard->zoom() * 100)
        ++at;
      if (step < 0 && cmbZoom->itemData(at).toInt() < scbCard->zoom() * 100)
        step = 0; // the one just below the fit is the next one down
    }
    // The clamp holds the wheel at 50 % and 400 %, so a step up from 400 % does not run on into
    // the fit entry. Setting the index is enough, as cmbZoomChange then applies the zoom.
    cmbZoom->setCurrentIndex(std::clamp(at + step, 0, percents - 1));
  };

  // Above the card, over its top edge while it shows: a record the card shows that prints no
  // label says so here.
  lblCardNote = place(new QLabel(pnlCardBase), QStringLiteral("lblCardNote"), 0, 0, 402, 20);
  lblCardNote->setAlignment(Qt::AlignCenter);
  lblCardNote->setWordWrap(true);
  lblCardNote->setAutoFillBackground(true);
  QPalette note = lblCardNote->palette();
  note.setColor(QPalette::Window, QColor(255, 240, 170));
  note.setColor(QPalette::WindowText, QColor(140, 0, 0));
  lblCardNote->setPalette(note);
  lblCardNote->hide();
  // The note shares its parent with the card view, which covers the same area, so it has to lie
  // above the view to be seen.
  lblCardNote->raise();

  struct Initial {
    int left, top, width, height;
    TAlignment alignment;
  };
  // Start places of the first seven boxes, which the loop reads as initial[n - 1]: one wide box
  // across the top and six narrow upright ones. A change in the number of rows must be matched by
  // the test n <= 7.
  const Initial initial[] = {
      {95, 33, 202, 30, TAlignment::taCenter},   {196, 84, 20, 150, TAlignment::taCenter},
      {232, 84, 20, 150, TAlignment::taCenter},  {296, 88, 20, 150, TAlignment::taCenter},
      {264, 88, 20, 150, TAlignment::taCenter},  {116, 84, 20, 150, TAlignment::taLeftJustify},
      {164, 80, 20, 150, TAlignment::taLeftJustify},
  };
  for (int n = 1; n <= CardFldCount; ++n) {
    auto *box = new TPaintBoxEL(FJob.layout.Flds[n], pnlCard);
    box->setObjectName(QStringLiteral("pbeFld%1").arg(n));
    if (n <= 7) {
      const Initial &i = initial[n - 1];
      box->setGeometry(i.left, i.top, i.width, i.height);
      box->setAlignment(i.alignment);
    } else {
      // From box 8 on, each box stands 28 further left in a lower row: 8 at 292, 9 at 264, 10 at
      // 236.
      box->setGeometry(292 - (n - 8) * 28, 264, 20, 150);
    }
    // The face is kept in two places, the item and the font of its box. ApplyFieldAttributes
    // writes the same pair, and the two must stay equal.
    box->item().FontName = box->Font.faceName = QStringLiteral("ＭＳ Ｐゴシック");
    // These boxes have no CSV column to read, so they start with a placeholder text made from
    // their number.
    if (n > CsvFldCount)
      box->Moji = QStringLiteral("fld%1").arg(n);
    // All the boxes share the same handlers, and each callback passes its own box, so the handlers
    // need no number to tell which one was meant.
    box->OnPaint = [this](TPaintBoxEL *b) { DrawFieldBox(b); };
    box->OnMouseDown = [this](TPaintBoxEL *b, Qt::MouseButton bt, Qt::KeyboardModifiers m, int x,
                              int y) { pbeFld1MouseDown(b, bt, m, x, y); };
    box->OnMouseMove = [this](TPaintBoxEL *b, Qt::MouseButtons bt, Qt::KeyboardModifiers m, int x,
                              int y) { pbeFld1MouseMove(b, bt, m, x, y); };
    box->OnMouseUp = [this](TPaintBoxEL *b, Qt::MouseButton bt, Qt::KeyboardModifiers m, int x,
                            int y) { pbeFld1MouseUp(b, bt, m, x, y); };
    box->OnMouseLeave = [this](TPaintBoxEL *b) { pbeFld1MouseLeave(b); };
    pbeFld[n] = box;
  }
}

// Works from the present size of the area, so it can be called again after a resize. For a width
// of 402 the zoom box stands at 402 - 84 - 4 = 314 and its caption at 314 - 30 - 4 = 280.
void TFrmCsvLabelSet::placeCardArea() {
  // The card takes the area less the zoom's strip at its foot, the zoom at the strip's right.
  const QSize area = pnlCardBase->size();
  // An area lower than the zoom strip gives the view a height of 0 instead of a negative one.
  scbCard->setGeometry(0, 0, area.width(), std::max(0, area.height() - ZoomBarHeight));
  const int y = area.height() - ZoomBarHeight + 2;
  cmbZoom->move(area.width() - cmbZoom->width() - 4, y);
  // The caption is not kept in a member, so it is looked up by the object name that buildCard gave
  // it.
  if (auto *zoomCaption = pnlCardBase->findChild<QLabel *>(QStringLiteral("lblZoom")))
    zoomCaption->move(cmbZoom->x() - zoomCaption->width() - 4, y);
  scbCard->placeCard();
}

// The zoom is applied first, because the place of the selected box in the view depends on the new
// scale. An entry of 150 gives the factor 1.5, and 0 turns on the fit. Only the view changes here,
// so no step is recorded.
void TFrmCsvLabelSet::cmbZoomChange(int index) {
  const int percent = cmbZoom->itemData(index).toInt();
  if (percent == 0)
    scbCard->setFitWhole(true);
  else
    scbCard->setZoom(percent / 100.0);
  // Zoomed in, the selected box stays in sight.
  if (FActObj && FActObj->isVisibleTo(pnlCard))
    scbCard->ensureVisible(QRectF(FActObj->geometry()), TCardView::Margin, TCardView::Margin);
}
