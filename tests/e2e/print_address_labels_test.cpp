// The ready address label layouts printed on sheets of different sizes with zettora-print
// --layout --sheet, every label of the first page filled: each word of the PDF and every inked
// pixel of its raster lies inside a label; the name, the address and (on labels wide enough for
// its 79.8 mm) the customer barcode are there.
#include "label/AddressLabelLayout.h"
#include "label/LabelGeometry.h"
#include "label/LabelJob.h"
#include "label/LabelSheets.h"
#include "label/PrintCommand.h"
#include "label/ReadyLayouts.h"
#include "pdftext.h"
#include "settings/PostComonU.h"
#include "support/pageraster.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PrintAddressLabels : public PdfJobTest {
protected:
  // `count` records of the same addressee, a header over them.
  QString writeList(int count) {
    QByteArray text = "郵便番号,住所1,住所2,会社名,部署,氏名\r\n";
    for (int i = 0; i < count; ++i)
      text += "100-0005,東京都千代田区丸の内1-1,丸の内ビル3階,山田商事株式会社,総務部,山田　太郎\r\n";
    const QString path = root.filePath(QStringLiteral("list.csv"));
    EXPECT_TRUE(writeBytes(path, text));
    return path;
  }
  int print(const QString &layout, const QString &sheet, const QString &list, QString &err) {
    QString out;
    QTextStream o(&out), e(&err);
    const int status = runPrintCommand(
        {QStringLiteral("zettora-print"), QStringLiteral("--data-folder"), DataFolder,
         QStringLiteral("--csv"), list, QStringLiteral("--layout"), layout,
         QStringLiteral("--sheet"), sheet, QStringLiteral("--pdf"), pdf()},
        o, e);
    e.flush();
    return status;
  }
};

struct SheetCase {
  const char *number;
  bool vertical;
  bool barcode; // wide enough for the bars across
};

} // namespace

TEST_F(PrintAddressLabels, EveryItemLiesInsideItsLabelOnFiveSheets) {
  ASSERT_TRUE(QDir(DataFolder).removeRecursively()); // no settings file: the sheet is --sheet's
  const SheetCase cases[] = {
      {"28919", false, true},     // 86.4 x 42.3, 12 labels
      {"31514", false, true},     // 91.0 x 55.0, 10 labels
      {"KLP701S", false, false},  // 64.0 x 33.9, 24 labels
      {"72265", false, false},    // 38.1 x 21.2, 65 labels
      {"ELM003", false, true},    // 105.0 x 148.5, 4 labels
      {"ELM003", true, false},    // the same in columns
      {"ELM025", true, false},    // 97.0 x 69.0, 8 labels, in columns
  };
  const QList<labelsheets::SheetSpec> &sheets = labelsheets::programSheets();
  for (const SheetCase &c : cases) {
    SCOPED_TRACE(c.number);
    const labelsheets::SheetSpec *spec =
        labelsheets::findByNumber(sheets, QString::fromLatin1(c.number), QString());
    ASSERT_NE(spec, nullptr);
    label::LabelJob job;
    job.layout.Col = 1; // applySheet replaces the geometry
    ASSERT_TRUE(label::applySheet(job, *spec));
    const labelgeo::Sheet grid = job.sheet();
    const int w = job.labelWidth(), h = job.labelHeight();
    const QString name = c.vertical ? addresslabellayout::verticalName()
                                    : addresslabellayout::acrossName();
    readylayouts::Ready ready;
    ASSERT_TRUE(readylayouts::build(name, sheets, job.layout, ready));
    EXPECT_EQ(ready.layout.Flds[7].Visible, c.barcode);
    EXPECT_EQ(ready.layout.Flds[7].Role, c.barcode ? ItemRole::Barcode : ItemRole::Text);

    QString err;
    ASSERT_EQ(print(name, QString::fromLatin1(c.number), writeList(grid.cols * grid.rows), err), 0)
        << err.toStdString();
    QList<QRectF> labels;
    for (int r = 1; r <= grid.rows; ++r)
      for (int col = 1; col <= grid.cols; ++col)
        labels << QRectF(labelgeo::labelX(grid, w, col), labelgeo::labelY(grid, h, r), w, h);
    const auto inside = [&](const QRectF &box) {
      return std::any_of(labels.begin(), labels.end(),
                         [&](const QRectF &l) { return l.adjusted(-1, -1, 1, 1).contains(box); });
    };
    const PdfText text = readPdfText(pdf(), 1, 1);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    int names = 0;
    for (const PdfWord &word : text.words) {
      EXPECT_TRUE(inside(word.box)) << word.text.toStdString() << " at " << word.box.x() << ","
                                    << word.box.y();
      names += word.text.contains(QStringLiteral("太郎"));
    }
    EXPECT_EQ(names, grid.cols * grid.rows) << "a name on every label";
    EXPECT_NE(text.find(QStringLiteral("100-0005")), nullptr);

    // Every inked pixel on a label, and on a label wide enough the barcode's bars under the name.
    const QImage page = rasterTenthMm(pdf(), root.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    int outside = 0;
    for (int y = 0; y < page.height(); y += 2)
      for (int x = 0; x < page.width(); x += 2)
        if (inkAt(page, x, y, 160) && !inside(QRectF(x, y, 1, 1)))
          ++outside;
    EXPECT_EQ(outside, 0);
    if (c.barcode) {
      const TCardFld &bars = ready.layout.Flds[7];
      const QRectF first = labels.first();
      const int top = int(first.top()) + labelgeo::cardToTenthMm(bars.Top);
      const int left = int(first.left()) + labelgeo::cardToTenthMm(bars.Left);
      int inked = 0;
      for (int x = left; x < left + 798; ++x)
        inked += inkAt(page, x, top + 18, 160);
      // Through the middle of the bars, where all 67 of about 0.6 mm have ink.
      EXPECT_GT(inked, 67 * 4) << "the bars";
    }
  }
}

// A label too small for the postal code, an address line and the name gets no ready layout; a
// low label no columns.
TEST_F(PrintAddressLabels, LabelsTooSmallAreNotOffered) {
  label::LabelLayout tiny;
  tiny.Col = 10;
  tiny.Row = 30;
  tiny.TopSp = tiny.BotSp = 0;
  tiny.LefSp = tiny.RigSp = 50; // 20 x 9.9 mm labels
  const QList<labelsheets::SheetSpec> &sheets = labelsheets::programSheets();
  // The card's, the envelopes' and the 往復はがき's are laid out on their own paper.
  const QStringList ownPaper = {QStringLiteral("長形3号（縦書き）"), QStringLiteral("長形4号（縦書き）"),
                                QStringLiteral("角形2号（縦書き）"), QStringLiteral("角形2号（横書き）"),
                                QStringLiteral("往復はがき（宛名面）")};
  EXPECT_EQ(readylayouts::offered(sheets, tiny),
            QStringList{QStringLiteral("はがき宛名（縦書き）")} + ownPaper);
  label::LabelLayout low = tiny;
  low.Col = 2;
  low.Row = 6; // 97 x 49.5 mm
  EXPECT_EQ(readylayouts::offered(sheets, low),
            (QStringList{QStringLiteral("はがき宛名（縦書き）"), addresslabellayout::acrossName()} +
             ownPaper));
}
