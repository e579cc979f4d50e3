// Two whole jobs as a user does them from a fresh data folder, on the program's own windows:
// the main window, the mapping dialog, the designer and the preview, driven by clicks and typed
// text alone, through the file, print and PDF dialogs' seams. Each job ends in a PDF whose words
// are measured, and the clicks and typed entries it took are counted and printed.
//  (a) 30 New Year postcards from an address file with 郵便番号,住所1,住所2,氏名,連名,敬称 (some
//      敬称 empty) on the ready layout 「はがき宛名（縦書き）」;
//  (b) 20 address labels with customer barcodes on sheet 28919 from its label 4, on the ready
//      layout 「宛名ラベル（横書き）」.
#include "app/FrmInpTriU.h"
#include "app/FrmMainU.h"
#include "controls/ShineSpdBtn.h"
#include "csv/CsvCheck.h"
#include "designer/FrmCsvLabelSetU.h"
#include "designer/StartLabelPicture.h"
#include "pdftext.h"
#include "previewform/PLPREVFRM.h"
#include "previewform/plPrintDialog.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "support/messagescript.h"
#include "support/modalscript.h"
#include "support/tempdir.h"
#include "ui/filedialog.h"
#include "usersteps.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The two buttons of the main window open the mapping dialog and the designer as the program
// opens them.
void openWindowsAsTheProgramDoes() {
  TFrmMain::setMappingDialogOpener([](QWidget *owner) {
    TFrmInpTri dialog(owner);
    dialog.exec();
  });
  TFrmCsvLabelSet::setMappingOpener([](QWidget *owner) {
    TFrmInpTri dialog(owner);
    return dialog.exec() == QDialog::Accepted;
  });
  TFrmMain::setDesignerOpener([](QWidget *owner) {
    TCsvLines lines;
    if (!CheckCsvSettings(owner, &lines))
      return;
    TFrmCsvLabelSet designer(owner);
    designer.useCheckedLines(std::move(lines));
    designer.exec();
  });
}

const QStringList Surnames = {
    QStringLiteral("佐藤"),   QStringLiteral("鈴木"), QStringLiteral("高橋"),
    QStringLiteral("田中"),   QStringLiteral("伊藤"), QStringLiteral("渡辺"),
    QStringLiteral("山本"),   QStringLiteral("中村"), QStringLiteral("小林"),
    QStringLiteral("加藤"),   QStringLiteral("吉田"), QStringLiteral("山田"),
    QStringLiteral("松本"),   QStringLiteral("井上"), QStringLiteral("木村"),
    QStringLiteral("清水"),   QStringLiteral("山崎"), QStringLiteral("池田"),
    QStringLiteral("橋本"),   QStringLiteral("阿部"), QStringLiteral("石川"),
    QStringLiteral("山下"),   QStringLiteral("中島"), QStringLiteral("石井"),
    QStringLiteral("小川"),   QStringLiteral("前田"), QStringLiteral("岡田"),
    QStringLiteral("長谷川"), QStringLiteral("藤田"), QStringLiteral("後藤")};

class UserJob : public ::testing::Test {
protected:
  QTemporaryDir root;
  UserSteps steps;
  QString csvPath, pdfPath;

  void SetUp() override {
    // A data folder never used: the main window writes its first settings file.
    DataFolder = DataFolderFor(root.filePath(QStringLiteral("config")));
    csvPath = root.filePath(QStringLiteral("addresses.csv"));
    pdfPath = root.filePath(QStringLiteral("printed.pdf"));
    openWindowsAsTheProgramDoes();
    // The dialogs of the platform, answered as the user would: a file name typed and the
    // dialog's button, the PDF printer already the one chosen and its print button.
    filedialog::setHandler([this](const filedialog::TOpenDialog &) {
      steps.dialog(1, 1);
      return std::optional<QString>(csvPath);
    });
    TPrintDialog::setRunner([this](TPrintDialog &, TPrinter &) {
      steps.dialog(0, 1);
      return true;
    });
    TPrinter::setPdfPathAsker([this](const QString &) {
      steps.dialog(1, 1);
      return pdfPath;
    });
  }
  void TearDown() override {
    filedialog::setHandler({});
    TPrintDialog::setRunner({});
    TPrinter::setPdfPathAsker({});
  }

  // The mapping dialog's part: the file chosen, 「見出しから設定」 as the note under the path
  // suggests (the header ticked, the columns given to the items by their names), updated. The
  // ready layout opened in the designer then places the columns by what they are.
  ModalScript::Step chooseFileWithHeader() {
    return [this](QWidget *shown) {
      auto *dialog = qobject_cast<TFrmInpTri *>(shown);
      ASSERT_NE(dialog, nullptr);
      steps.click(dialog->ssbCsvOpen);
      EXPECT_FALSE(dialog->lblHeaderNote->text().isEmpty());
      steps.click(dialog->bbtnFromHeader);
      EXPECT_TRUE(dialog->cbHead->isChecked());
      steps.click(dialog->bbtnUpdate);
    };
  }
  // The preview's part: print, then close it.
  ModalScript::Step printFromPreview() {
    return [this](QWidget *shown) {
      auto *form = qobject_cast<TplPrevForm *>(shown);
      ASSERT_NE(form, nullptr);
      steps.click(form->PrintBtn);
      steps.click(form->CloseBtn);
    };
  }
  void report(const char *job, int clicks, int typed) {
    std::printf("[ user job ] %s: %d clicks, %d typed entries\n", job, clicks, typed);
    RecordProperty(std::string(job) + "_clicks", clicks);
    RecordProperty(std::string(job) + "_typed", typed);
  }
};

} // namespace

TEST_F(UserJob, ThirtyNewYearPostcards) {
  QString csv = QStringLiteral("郵便番号,住所1,住所2,氏名,連名,敬称\r\n");
  for (int i = 0; i < 30; ++i)
    csv += QStringLiteral("100-0005,東京都千代田区丸の内,%1-2-3,%2太郎,%3,%4\r\n")
               .arg(i + 1)
               .arg(Surnames[i])
               .arg(i % 5 == 0 ? QStringLiteral("花子") : QString())
               .arg(i % 3 == 0 ? QString() : QStringLiteral("様"));
  ASSERT_TRUE(writeBytes(csvPath, csv.toUtf8()));

  MessageScript boxes({msgbox::Result::Yes, msgbox::Result::Ok, // 設定更新します, 更新終了
                       msgbox::Result::Yes,                     // 印刷します
                       msgbox::Result::No,                      // 「○」を付けますか
                       msgbox::Result::No});                    // 設定情報を保存しますか
  int clicksToPdf = 0, typedToPdf = 0;
  ModalScript modal({chooseFileWithHeader(),
                     [&](QWidget *shown) {
                       auto *d = qobject_cast<TFrmCsvLabelSet *>(shown);
                       ASSERT_NE(d, nullptr);
                       steps.tab(d->PageControl2, QStringLiteral("レイアウト"));
                       // Picked from the list, a ready layout opens at once.
                       steps.choose(d->cmbLayout, QStringLiteral("はがき宛名（縦書き）"));
                       ASSERT_EQ(d->FSheetKey, QStringLiteral("Japan Post/はがき"));
                       steps.click(d->bbtnPrint);
                       clicksToPdf = steps.clicks + int(boxes.shown().size());
                       typedToPdf = steps.typed;
                       steps.click(d->bbtnClose);
                     },
                     printFromPreview()});
  TFrmMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  steps.click(main.BitBtn1);
  steps.click(main.BitBtn2);
  steps.answered(int(boxes.shown().size()));
  EXPECT_EQ(modal.handled(), 3);
  for (const auto &b : boxes.shown())
    std::printf("  box: %s\n", qPrintable(b.text));

  const PdfText text = readPdfText(pdfPath);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 30);
  // One card a record, in the file's order: the name, 様 (also where 敬称 is empty), and the
  // 連名 beside it where the record has one.
  for (int i = 0; i < 30; ++i) {
    const QString name = Surnames[i] + QStringLiteral("太郎");
    int on = 0;
    bool honorific = false, joint = false;
    for (const PdfWord &w : text.words) {
      if (w.text.startsWith(name))
        on = w.page;
      if (w.page == i + 1 && w.text.contains(QStringLiteral("様")))
        honorific = true;
      if (w.page == i + 1 && w.text.contains(QStringLiteral("花子")))
        joint = true;
    }
    EXPECT_EQ(on, i + 1) << name.toStdString();
    EXPECT_TRUE(honorific) << name.toStdString();
    EXPECT_EQ(joint, i % 5 == 0) << name.toStdString();
  }
  report("postcards", clicksToPdf, typedToPdf);
}

TEST_F(UserJob, TwentyAddressLabelsFromTheFourthLabel) {
  QString csv = QStringLiteral("郵便番号,住所1,住所2,氏名\r\n");
  for (int i = 0; i < 20; ++i)
    csv += QStringLiteral("100-0005,東京都千代田区丸の内,%1-2-3,%2太郎\r\n")
               .arg(i + 1)
               .arg(Surnames[i]);
  ASSERT_TRUE(writeBytes(csvPath, csv.toUtf8()));

  MessageScript boxes({msgbox::Result::Yes, msgbox::Result::Ok, // 設定更新します, 更新終了
                       msgbox::Result::Yes,  // 印刷します (with the discount)
                       msgbox::Result::No,   // 「○」を付けますか
                       msgbox::Result::No}); // 設定情報を保存しますか
  int clicksToPdf = 0, typedToPdf = 0;
  ModalScript modal({chooseFileWithHeader(),
                     [&](QWidget *shown) {
                       auto *d = qobject_cast<TFrmCsvLabelSet *>(shown);
                       ASSERT_NE(d, nullptr);
                       steps.tab(d->PageControl2, QStringLiteral("ラベル設定"));
                       steps.type(d->cmbSheetNo->lineEdit(), QStringLiteral("28919"));
                       steps.key(d->cmbSheetNo->lineEdit(), Qt::Key_Return);
                       ASSERT_EQ(d->FSheetKey, QStringLiteral("A-one/28919"));
                       steps.tab(d->PageControl2, QStringLiteral("レイアウト"));
                       steps.choose(d->cmbLayout, QStringLiteral("宛名ラベル（横書き）"));
                       ASSERT_EQ(d->pbeFld[7]->Role, ItemRole::Barcode);
                       steps.tab(d->PageControl2, QStringLiteral("開始位置"));
                       steps.click(d->picStart, d->picStart->cell(4).center());
                       ASSERT_EQ(d->StartLabel(), 4);
                       steps.click(d->bbtnPrint);
                       clicksToPdf = steps.clicks + int(boxes.shown().size());
                       typedToPdf = steps.typed;
                       steps.click(d->bbtnClose);
                     },
                     printFromPreview()});
  TFrmMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  steps.click(main.BitBtn1);
  steps.click(main.BitBtn2);
  steps.answered(int(boxes.shown().size()));
  EXPECT_EQ(modal.handled(), 3);
  ASSERT_EQ(boxes.shown().size(), 5) << boxes.texts().join(u'\n').toStdString();
  // Every label has its barcode: the question before printing counts 20 pieces for the discount.
  EXPECT_TRUE(boxes.texts()[2].startsWith(TFrmCsvLabelSet::barcodeDiscountNote(20)))
      << boxes.texts()[2].toStdString();

  // Sheet 28919: 2 x 6 labels of 86.4 x 42.3 mm from 21.2 mm down and 18.6 mm across. Record i
  // lands on label 4 + i, counted across then down over the sheets.
  const PdfText text = readPdfText(pdfPath);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  ASSERT_EQ(text.pages.size(), 2);
  for (int i = 0; i < 20; ++i) {
    const int label = 4 + i - 1; // 0-based over the sheets
    const int page = label / 12 + 1, cell = label % 12;
    const QRectF on(186 + (cell % 2) * 864, 212 + (cell / 2) * 423, 864, 423);
    const QString name = Surnames[i] + QStringLiteral("太郎");
    const PdfWord *found = nullptr;
    for (const PdfWord &w : text.words)
      if (w.text.startsWith(name))
        found = &w;
    ASSERT_NE(found, nullptr) << name.toStdString();
    EXPECT_EQ(found->page, page) << name.toStdString();
    EXPECT_TRUE(on.contains(found->box)) << name.toStdString() << " on label " << label + 1;
  }
  report("labels", clicksToPdf, typedToPdf);
}
