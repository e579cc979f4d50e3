// Sheets from the sheet list, end to end: chosen in the designer by their number, saved, and
// printed by the print command to the built-in PDF printer, every label's text measured with
// pdftotext within 0.2 mm; the outline page measured on its raster; the command's sheet options.
#include "designer/FrmCsvLabelSetU.h"
#include "label/LabelSheets.h"
#include "label/PrintCommand.h"
#include "pdftext.h"
#include "printrun.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "support/messagescript.h"
#include "support/pageraster.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// "Ｒ" and two full-width digits: one word per label.
QString labelText(int n) {
  return QStringLiteral("Ｒ") + QChar(0xFF10 + n / 10) + QChar(0xFF10 + n % 10);
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrintSheets : public PdfJobTest {
protected:
  // One item, 10 points of ＭＳ ゴシック at card pixels (20, 10): 53 across and 26 down from the
  // label's corner; `records` records, one a label.
  void writeJob(int records, double offsetX = 0, double offsetY = 0) {
    CardFlds[1] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 10, 20, 100, true};
    PaperLeft = offsetX;
    PaperTop = offsetY;
    ASSERT_TRUE(SaveLabelSettings());
    QByteArray csv;
    for (int r = 0; r < records; ++r)
      csv += (labelText(r) + QStringLiteral("\r\n")).toUtf8();
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, csv));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }

  // The page at 254 dots per inch: one pixel a tenth-millimetre.
  QImage raster() { return rasterTenthMm(pdf(), root.filePath(QStringLiteral("page"))); }
};

double inkedAt(const QImage &page, bool alongRow, int fixed, int at, int reach) {
  return inkedRunAt(page, alongRow, fixed, at, reach, 128);
}

} // namespace

// Each sheet chosen by typing its number: the stored values are the sheet's, and the print
// command puts every label's text where that sheet has the label.
TEST_F(PrintSheets, ChosenSheetsAreStoredAndEveryLabelLandsOnThem) {
  // A user's own sheet in the data folder: 3 x 7 from 15.0 mm down, 7.0 mm from the left.
  labelsheets::SheetSpec own;
  own.maker = QString::fromLatin1(labelsheets::UserMaker);
  own.makerJa = labelsheets::userMakerName();
  own.product = QStringLiteral("宛名用");
  own.cols = 3;
  own.rows = 7;
  own.top = 150;
  own.bottom = 120;
  own.left = 70;
  own.right = 60;
  own.hgap = 25;
  own.vgap = 30;
  own.labelWidthMm = 64.0;
  own.labelHeightMm = 36.0;
  own.status = labelsheets::Status::User;
  ASSERT_TRUE(labelsheets::saveUserSheets(labelsheets::userSheetsPath(DataFolder), {own}));

  struct Case {
    const char *typed, *key;
    labelgeo::Sheet sheet;
    int width, height; // of a label, tenth-millimetres
  } cases[] = {
      {"28919", "A-one/28919", {2, 6, 212, 220, 186, 186, 0, 0}, 864, 423},
      {"KLP702S", "Hisago/KLP702S", {1, 5, 135, 135, 300, 300, 50, 0}, 1500, 500},
      {"ELM023", "Hisago/ELM023", {5, 13, 109, 105, 48, 47, 0, 25}, 381, 212},
      {"GB3020", "Hisago/GB3020", {3, 4, 180, 180, 80, 80, 70, 70}, 600, 600},
      {"宛名用", "user/宛名用", {3, 7, 150, 120, 70, 60, 30, 25}, 640, 360},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    const int labels = c.sheet.cols * c.sheet.rows;
    writeJob(labels);
    LabelSheet.clear();
    ASSERT_TRUE(SaveLabelSettings());
    {
      MessageScript boxes({msgbox::Result::Yes});
      TFrmCsvLabelSet designer;
      designer.setAttribute(Qt::WA_DontShowOnScreen);
      designer.show();
      QLineEdit *edit = designer.cmbSheetNo->lineEdit();
      for (const QChar ch : QString::fromUtf8(c.typed))
        if (ch.unicode() < 0x80)
          QTest::keyClick(edit, char(ch.unicode()));
        else // as an input method commits it
          QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::keyClick(edit, Qt::Key_Return);
      EXPECT_EQ(designer.FSheetKey, QString::fromUtf8(c.key));
      designer.close();
      EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("設定情報を保存しますか？"),
                                            QStringLiteral("正常に保存されました。")}));
    }
    ASSERT_TRUE(ReadSettingsFile());
    EXPECT_EQ(LabelSheet, QString::fromUtf8(c.key));
    EXPECT_EQ((labelgeo::Sheet{LabelCol, LabelRow, LabelTopSp, LabelBotSp, LabelLefSp, LabelRigSp,
                               LabelTateSp, LabelYokoSp}),
              c.sheet);

    QString err;
    ASSERT_EQ(
        runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                 nullptr, &err),
        0)
        << err.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    for (int n = 0; n < labels; ++n) {
      const int row = n / c.sheet.cols, col = n % c.sheet.cols;
      const int x0 = c.sheet.left + col * (c.width + c.sheet.hgap);
      const int y0 = c.sheet.top + row * (c.height + c.sheet.vgap);
      const PdfWord *w = text.find(labelText(n));
      ASSERT_NE(w, nullptr) << n;
      EXPECT_NEAR(w->box.left(), x0 + 53, 2) << n;
      EXPECT_NEAR(w->box.top(), y0 + 26, 2) << n;
    }
  }
}

// 「エーワン 28919」 on plain paper: outlines and corner crosses where the labels are, moved by
// the offsets; a round sheet's outlines are circles. No CSV file is needed.
TEST_F(PrintSheets, TheOutlinePagePutsCornersWhereTheLabelsAre) {
  writeJob(0, 1.5, -2.0);
  QFile::remove(CsvName);
  const QByteArray settings = readAll(SettingsFilePath());
  QString out, err;
  ASSERT_EQ(
      runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                QStringLiteral("--outline"), QStringLiteral("--sheet"), QStringLiteral("28919")},
               &out, &err),
      0)
      << err.toStdString();
  EXPECT_EQ(out, QStringLiteral("1 page of label outlines printed.\n"));
  EXPECT_EQ(readAll(SettingsFilePath()), settings); // the sheet is not stored
  QImage page = raster();
  ASSERT_NEAR(page.width(), 2100, 1);
  ASSERT_NEAR(page.height(), 2970, 1);

  const int offX = 15, offY = -20;
  for (int r = 0; r <= 6; ++r)
    for (int c = 0; c <= 2; ++c) {
      SCOPED_TRACE(testing::Message() << "corner " << r << ", " << c);
      const int x = 186 + c * 864 + offX, y = 212 + r * 423 + offY;
      // The cross's arms, measured 2.0 mm from the corner, and the edges between the corners.
      EXPECT_NEAR(inkedAt(page, false, c < 2 ? x + 20 : x - 20, y, 8), y, 2);
      EXPECT_NEAR(inkedAt(page, true, r < 6 ? y + 20 : y - 20, x, 8), x, 2);
      if (c < 2)
        EXPECT_NEAR(inkedAt(page, false, x + 432, y, 8), y, 2);
      if (r < 6)
        EXPECT_NEAR(inkedAt(page, true, y + 211, x, 8), x, 2);
    }
  // Outside the sheet's grid only the crosses' arms reach, 3.0 mm long.
  const int left = 186 + offX, top = 212 + offY;
  EXPECT_NEAR(inkedAt(page, false, left - 20, top, 8), top, 2);
  EXPECT_NEAR(inkedAt(page, true, top - 20, left, 8), left, 2);
  EXPECT_EQ(inkedAt(page, false, left - 40, top, 8), -1000);
  EXPECT_EQ(inkedAt(page, true, top - 40, left, 8), -1000);
  EXPECT_EQ(inkedAt(page, true, top - 20, left - 20, 8), -1000);

  // GB3020: circles of 60 mm in their squares; the crosses still mark the squares' corners.
  ASSERT_EQ(
      runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                QStringLiteral("--outline"), QStringLiteral("--sheet"), QStringLiteral("OP3020")},
               &out, &err),
      0)
      << err.toStdString();
  page = raster();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(testing::Message() << "label " << r << ", " << c);
      const int x = 80 + c * 670 + offX, y = 180 + r * 670 + offY;
      EXPECT_NEAR(inkedAt(page, false, x + 300, y, 8), y, 2);             // top of the circle
      EXPECT_NEAR(inkedAt(page, true, y + 300, x, 8), x, 2);              // its left
      EXPECT_NEAR(inkedAt(page, false, x + 300, y + 600, 8), y + 600, 2); // its bottom
      EXPECT_NEAR(inkedAt(page, false, x + 20, y, 8), y, 2);              // the cross's arm
      EXPECT_EQ(inkedAt(page, false, x + 80, y, 8), -1000); // no square edge beyond the arm
    }
}

TEST_F(PrintSheets, TheCommandListsAndRefusesSheets) {
  labelsheets::SheetSpec own;
  own.maker = QString::fromLatin1(labelsheets::UserMaker);
  own.product = QStringLiteral("封筒");
  own.cols = 1;
  own.rows = 1;
  own.labelWidthMm = 210;
  own.labelHeightMm = 297;
  own.status = labelsheets::Status::User;
  ASSERT_TRUE(labelsheets::saveUserSheets(labelsheets::userSheetsPath(DataFolder), {own}));
  QString out, err;
  ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--list-sheets")},
                     &out, &err),
            0)
      << err.toStdString();
  const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 57);
  EXPECT_EQ(lines[0], QStringLiteral("エーワン\t31514\t2 x 5, 91.0 x 55.0 mm\tchecked"));
  EXPECT_TRUE(lines.contains(QStringLiteral("エーワン\t28919\t2 x 6, 86.4 x 42.3 mm\tchecked")));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("エレコム\tEDT-ECNL8S22\t2 x 4, 105.0 x 74.25 mm\tunverified")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("封筒\t角形2号\t1 x 1, 240.0 x 332.0 mm, 角形 2 号\tchecked")));
  EXPECT_EQ(lines.last(), QStringLiteral("登録用紙\t封筒\t1 x 1, 210.0 x 297.0 mm\tuser"));

  struct Case {
    QStringList args;
    int status;
    const char *message; // the start of standard error
  } cases[] = {
      {{QStringLiteral("--pdf"), pdf(), QStringLiteral("--sheet"), QStringLiteral("99999")},
       1,
       "品番「99999」の用紙は見つかりません。"},
      {{QStringLiteral("--outline"), QStringLiteral("--check")},
       2,
       "--outline and --check do not go together."},
  };
  writeJob(1);
  // A user's sheets file that cannot be read: the list is refused with the file and its line.
  QFile bad(labelsheets::userSheetsPath(DataFolder));
  ASSERT_TRUE(bad.open(QIODevice::Append));
  bad.write("user,,x,,square,1,1,1,1,0,0,0,0,0,0,0,user\r\n");
  bad.close();
  EXPECT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--list-sheets")},
                     &out, &err),
            1);
  EXPECT_EQ(out, QString());
  EXPECT_EQ(err, QStringLiteral("登録用紙の読込に失敗しました。\n") + bad.fileName() +
                     QStringLiteral(": line 3: shape \"square\" is not rect, round or ellipse\n"));
  ASSERT_TRUE(bad.remove());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    EXPECT_EQ(
        runPrint(QStringList{QStringLiteral("--data-folder"), DataFolder} + c.args, &out, &err),
        c.status);
    EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
  }
}
