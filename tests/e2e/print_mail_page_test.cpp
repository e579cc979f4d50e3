// A whole mail-ready vertical page (12 labels: postal code across, the address in two columns
// in kanji numerals, the name down a column with 様, the customer barcode) printed by zettora-print
// and held against a reference made from an earlier build: every word pdftotext reads, with its
// box, and the page's ink rendered at 150 dpi. The drawing may become cheaper (fewer clips, the
// bars in one path, the columns' text gathered); what the page shows and reads may not change.
//
// To make the reference anew, run this test with ZETTORA_WRITE_REFERENCE set: it then writes
// both files into tests/e2e/data and fails, so that a reference is never made by accident.
#include "settings/PostComonU.h"
#include "support/pdftext.h"
#include "support/tempdir.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString WordsFile = QStringLiteral(ZETTORA_E2E_DATA "/mail_vertical_page.words");
const QString InkFile = QStringLiteral(ZETTORA_E2E_DATA "/mail_vertical_page.png");
constexpr int Dpi = 150;

TCardFld item(int left, int top, int width, ItemRole role, bool vertical) {
  TCardFld f;
  f.FontName = vertical ? QStringLiteral("@ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック");
  f.FontSize = vertical ? 10 : 9;
  f.Tate = vertical;
  f.Left = left;
  f.Top = top;
  f.Width = width;
  f.Visible = true;
  f.RoleSet = true;
  f.Role = role;
  return f;
}

// The page's ink as one bit a pixel (white where the page has none), rendered by pdftoppm.
QImage ink(const QString &pdf, const QString &stem) {
  QProcess raster;
  raster.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
  if (!raster.waitForFinished(120000) || raster.exitCode() != 0)
    return {};
  const QImage gray(stem + QStringLiteral(".png"));
  return gray.isNull() ? QImage() : gray.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// One line a word: page, text and box in tenth-millimetres to a hundredth.
QByteArray wordLines(const PdfText &text) {
  QByteArray out;
  for (const PdfWord &w : text.words)
    out += QByteArray::number(w.page) + '\t' + w.text.toUtf8() + '\t' +
           QByteArray::number(w.box.left(), 'f', 2) + '\t' +
           QByteArray::number(w.box.top(), 'f', 2) + '\t' +
           QByteArray::number(w.box.right(), 'f', 2) + '\t' +
           QByteArray::number(w.box.bottom(), 'f', 2) + '\n';
  return out;
}

TEST(PrintMailPage, AVerticalMailPageShowsAndReadsAsBefore) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  DataFolder = root.filePath(QStringLiteral("data")) + u'/';
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n].Visible = false;
  // Card pixels on a 2 x 6 sheet of 97 x 46.2 mm labels.
  CardFlds[1] = item(10, 8, 120, ItemRole::PostalCode, false);
  CardFlds[2] = item(330, 8, 150, ItemRole::Address, true);
  CardFlds[2].Options.Numbers = NumberStyle::Kanji;
  CardFlds[3] = item(310, 30, 120, ItemRole::Address, true);
  CardFlds[3].Options.Numbers = NumberStyle::Kanji;
  CardFlds[4] = item(280, 20, 140, ItemRole::Name, true);
  CardFlds[4].Options.Honor = Honorific::Sama;
  CardFlds[5] = item(10, 140, 330, ItemRole::Barcode, false);
  CardFlds[5].Options.BarcodePoints = 8;
  CsvFld.fill(-1);
  CsvFld[1] = 1;
  CsvFld[2] = 2;
  CsvFld[3] = 3;
  CsvFld[4] = 4;
  for (int n = 1; n <= CsvFldCount; ++n)
    CardFlds[n].RoleColumn = std::max(CsvFld[n], 0);
  ASSERT_TRUE(SaveLabelSettings());
  QByteArray records;
  for (int i = 0; i < 12; ++i)
    records += "263-0023,千葉市稲毛区緑町3丁目," + QByteArray::number(i + 1) + "-" +
               QByteArray::number(30 - i) + ",山田太郎" + QByteArray::number(i) + "\r\n";
  CsvName = root.filePath(QStringLiteral("records.csv"));
  ASSERT_TRUE(writeBytes(CsvName, records));
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());
  const QString pdf = root.filePath(QStringLiteral("labels.pdf"));
  QProcess run;
  run.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
            {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf});
  ASSERT_TRUE(run.waitForFinished(300000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

  const PdfText text = readPdfText(pdf);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  const QByteArray words = wordLines(text);
  const QImage page = ink(pdf, root.filePath(QStringLiteral("page")));
  ASSERT_FALSE(page.isNull());
  if (qEnvironmentVariableIsSet("ZETTORA_WRITE_REFERENCE")) {
    ASSERT_TRUE(writeBytes(WordsFile, words));
    ASSERT_TRUE(page.save(InkFile));
    FAIL() << "reference written to " << WordsFile.toStdString();
  }

  QFile file(WordsFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << WordsFile.toStdString();
  const QList<QByteArray> expected = file.readAll().split('\n');
  const QList<QByteArray> found = words.split('\n');
  // Every word as before, in the same order, at the same place (to 0.05 mm).
  ASSERT_EQ(found.size(), expected.size()) << words.toStdString();
  for (qsizetype i = 0; i < found.size(); ++i) {
    const QList<QByteArray> a = found[i].split('\t'), b = expected[i].split('\t');
    ASSERT_EQ(a.size(), b.size()) << "word " << i;
    if (a.size() < 6)
      continue;
    EXPECT_EQ(a[0], b[0]) << "word " << i;
    EXPECT_EQ(QString::fromUtf8(a[1]).toStdString(), QString::fromUtf8(b[1]).toStdString())
        << "word " << i;
    for (int k = 2; k < 6; ++k)
      EXPECT_NEAR(a[k].toDouble(), b[k].toDouble(), 0.5) << "word " << i << ": " << a[1].data();
  }
  // The ink pixel for pixel; a few edge pixels may turn by rounding, a character is some 200.
  const QImage before(InkFile);
  ASSERT_EQ(before.size(), page.size());
  const QImage was = before.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  int inked = 0, changed = 0;
  QRect where; // the changed pixels' bounds, to tell which item moved
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const bool now = qGray(page.pixel(x, y)) < 128, then = qGray(was.pixel(x, y)) < 128;
      inked += then;
      if (now != then) {
        ++changed;
        where |= QRect(x, y, 1, 1);
      }
    }
  EXPECT_GT(inked, 20000) << "the reference shows the labels";
  EXPECT_LE(changed, 40) << "pixels whose ink changed, of " << inked << ", within (" << where.x()
                         << ", " << where.y() << ") " << where.width() << " x " << where.height()
                         << " at " << Dpi << " dpi";
}

} // namespace
