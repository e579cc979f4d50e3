// Vertical items of the default layout printed end to end: settings and a CSV on disk, the
// zettora-print program writing a PDF through the built-in PDF printer, the page rendered by
// pdftoppm at 254 dpi (one pixel per tenth-millimetre) and measured by its ink, and the text
// that lies turned in a column read back with pdftotext -bbox.
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

bool isInk(QRgb c) {
  return qGray(c) < 160;
}

// The image rows from `top` to `bottom` (inclusive) that hold ink between x0 and x1.
std::vector<bool> inkedRows(const QImage &img, int x0, int x1, int top, int bottom) {
  std::vector<bool> rows;
  for (int y = top; y <= bottom; ++y) {
    bool any = false;
    for (int x = x0; x <= x1 && !any; ++x)
      any = isInk(img.pixel(x, y));
    rows.push_back(any);
  }
  return rows;
}

} // namespace

TEST(PrintVertical, DefaultLayoutColumnsPrintCompleteAndUpright) {
  QTemporaryDir root;
  DataFolder = root.filePath(QStringLiteral("data")) + u'/';
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  // Six items of the default layout made vertical as the 縦 button makes them: the "@" form of
  // the layout's Windows face, 9 points, 150 card pixels long, 10 pixels from the label's top.
  const int lefts[] = {20, 45, 70, 95, 120, 145};
  for (int n = 1; n <= 6; ++n) {
    ASSERT_EQ(CardFlds[n].FontName, QString::fromUtf8("ＭＳ ゴシック"));
    CardFlds[n].FontName = QString::fromUtf8("@ＭＳ ゴシック");
    CardFlds[n].FontSize = 9;
    CardFlds[n].Tate = true;
    CardFlds[n].Top = 10;
    CardFlds[n].Left = lefts[n - 1];
    CardFlds[n].Width = 150;
    CardFlds[n].Visible = true;
  }
  // Two horizontal items of the same text, the first bold, the second not.
  for (int n : {7, 8}) {
    CardFlds[n].Bold = n == 7;
    CardFlds[n].Top = n == 7 ? 10 : 40;
    CardFlds[n].Left = 200;
    CardFlds[n].Width = 150;
    CardFlds[n].Visible = true;
  }
  ASSERT_TRUE(SaveLabelSettings());
  const char *texts[] = {"ノースゲートビルディング", "栄センタービル",     "港区1-2-3ABCビル",
                         "（株）サンプル～東",       "「テスト」、ビル。", "一ー一"};
  QByteArray csv;
  for (const char *t : texts)
    csv += QByteArray(t) + ',';
  csv += "太字見本\r\n";
  CsvName = root.filePath(QStringLiteral("records.csv"));
  ASSERT_TRUE(writeBytes(CsvName, csv));
  CsvFld.fill(-1);
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  CsvFld[7] = CsvFld[8] = 7;
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());

  const QString pdf = root.filePath(QStringLiteral("labels.pdf"));
  QProcess print;
  print.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
              {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf});
  ASSERT_TRUE(print.waitForFinished(300000));
  ASSERT_EQ(print.exitCode(), 0) << print.readAllStandardError().toStdString();

  QProcess raster;
  raster.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, root.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(raster.waitForFinished(120000));
  const QImage page(root.filePath(QStringLiteral("page.png")));
  ASSERT_NEAR(page.width(), 2100, 1); // A4, rounded to whole pixels
  ASSERT_NEAR(page.height(), 2970, 1);

  // The first label's corner is at (80, 100) tenth-millimetres. An item at card pixels
  // (left, 10) starts at tenth-millimetres (80 + left / 0.37795, 100 + 26); its column is
  // 398 long and, at 9 points (an em of 32), 35 wide. Full-width characters take 32 along it,
  // half-width ones 16.
  const int columnX[] = {80 + 53, 80 + 119, 80 + 185, 80 + 251, 80 + 318, 80 + 384};
  const int top = 100 + 26, end = top + 398;
  for (int n = 0; n < 6; ++n) {
    const QString text = QString::fromUtf8(texts[n]);
    SCOPED_TRACE(texts[n]);
    const std::vector<bool> rows = inkedRows(page, columnX[n], columnX[n] + 34, top - 10, end + 10);
    auto inked = [&](int from, int to) { // page rows from..to (inclusive)
      for (int y = from; y <= to; ++y)
        if (rows[y - (top - 10)])
          return true;
      return false;
    };
    EXPECT_FALSE(inked(top - 10, top - 1)) << "ink above the column";
    int y = top;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const int advance = text[i].unicode() < 0x80 ? 16 : 32;
      EXPECT_TRUE(inked(y, y + advance - 1)) << "character " << i << " missing";
      y += advance;
    }
    EXPECT_FALSE(inked(y + 1, end + 10)) << "ink after the last character";
    // Nothing spills beside the column either.
    const std::vector<bool> beside = inkedRows(page, columnX[n] - 8, columnX[n] - 1, top, end);
    EXPECT_EQ(std::count(beside.begin(), beside.end(), true), 0);
  }
  // 一ー一: a flat stroke (upright 一), a long one along the column (ー), a flat stroke.
  {
    const std::vector<bool> rows = inkedRows(page, columnX[5], columnX[5] + 34, top, top + 96);
    std::vector<int> runs; // lengths of the inked runs
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] && (i == 0 || !rows[i - 1]))
        runs.push_back(1);
      else if (rows[i])
        ++runs.back();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_LE(runs[0], 5);
    EXPECT_GE(runs[1], 22);
    EXPECT_LE(runs[2], 5);
  }

  // Bold prints darker than the same text without it: at 11 points, the items at card pixels
  // (200, 10) and (200, 40) lie at tenth-millimetres (80 + 529, 100 + 26) and (80 + 529, 100 +
  // 106).
  auto darkness = [&](int x, int y) {
    long long sum = 0;
    for (int j = y; j < y + 45; ++j)
      for (int i = x; i < x + 200; ++i)
        sum += 255 - qGray(page.pixel(i, j));
    return sum;
  };
  const long long regular = darkness(80 + 529, 100 + 106);
  ASSERT_GT(regular, 100000);
  EXPECT_GT(darkness(80 + 529, 100 + 26), regular * 6 / 5);

  // Every column is one word of the PDF's text, its upright and its turned characters in order
  // (the half-width part of 港区1-2-3ABCビル lies turned), and the bold item is read once.
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString html = QString::fromUtf8(text.readAllStandardOutput());
  for (const char *t : texts)
    EXPECT_EQ(html.count(u'>' + QString::fromUtf8(t) + QStringLiteral("</word>")), 1)
        << t << html.toStdString();
  EXPECT_EQ(html.count(QString::fromUtf8(">太字見本</word>")), 2) << html.toStdString();
}
