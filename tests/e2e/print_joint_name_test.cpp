// 連名 end to end: a 氏名 item with a second name column printed by the print command to the
// built-in PDF printer, and where the two names' ink lies measured on the page's raster. The
// second name repeats the first's family name, so only its given name prints, starting level
// with the first's given name. Both given names start with the same character, so that their
// first ink is the same distance into its cell.
#include "label/LabelGeometry.h"
#include "label/PostcardLayout.h"
#include "label/PrintCommand.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "settings/PostComonU.h"
#include "pdftext.h"
#include "support/pageraster.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int Threshold = 160;

// Where ink lies in one direction: the first and last pixel of each run of lines that hold ink
// in the rectangle, runs closer than `gap` joined.
struct InkRun {
  int first, last;
};

std::vector<InkRun> inkRuns(const QImage &page, const QRect &area, bool alongX, int gap) {
  std::vector<InkRun> runs;
  const int from = alongX ? area.left() : area.top(), to = alongX ? area.right() : area.bottom();
  for (int v = from; v <= to; ++v) {
    bool ink = false;
    const int a = alongX ? area.top() : area.left(), b = alongX ? area.bottom() : area.right();
    for (int w = a; w <= b && !ink; ++w)
      ink = alongX ? inkAt(page, v, w, Threshold) : inkAt(page, w, v, Threshold);
    if (!ink)
      continue;
    if (!runs.empty() && v - runs.back().last <= gap)
      runs.back().last = v;
    else
      runs.push_back({v, v});
  }
  return runs;
}

class PrintJointName : public PdfJobTest {
protected:
  void SetUp() override {
    PdfJobTest::SetUp();
    choosePostcardSheet();
    PaperLeft = PaperTop = 0;
  }

  // One record of `fields`, column n feeding item n.
  void writeRecord(const QStringList &fields) {
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, (fields.join(u',') + QStringLiteral("\r\n")).toUtf8()));
    CsvFld.fill(-1);
    for (int n = 1; n <= std::min<int>(fields.size(), CsvFldCount); ++n)
      CsvFld[n] = n;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }

  QImage print() {
    EXPECT_TRUE(SaveLabelSettings());
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status =
        runPrintCommand({QStringLiteral("zettora-print"), QStringLiteral("--data-folder"),
                         DataFolder, QStringLiteral("--pdf"), pdf()},
                        o, e);
    e.flush();
    EXPECT_EQ(status, 0) << err.toStdString();
    return rasterTenthMm(pdf(), root.filePath(QStringLiteral("page")));
  }
};

} // namespace

// The ready postcard layout with 連名: the second column to the left of the first, its given
// name starting level with the first's (within 0.3 mm), the honorific after both.
TEST_F(PrintJointName, OnTheReadyPostcardTheSecondColumnStandsLeftUnderTheGivenName) {
  CardFlds = {};
  // Each item's role chosen for the column it reads, as once the columns are mapped.
  for (const postcardlayout::Item &item : postcardlayout::addressSide()) {
    CardFlds[item.number] = item.field;
    CardFlds[item.number].RoleColumn = item.number;
  }
  TCardFld &name = CardFlds[6];
  ASSERT_EQ(name.Role, ItemRole::Name);
  ASSERT_TRUE(name.Tate);
  name.Options.JointColumn = 7;
  // Company and department left empty: nothing but the names in the middle of the card.
  writeRecord({QStringLiteral("100-0005"), QStringLiteral("東京都千代田区"),
               QStringLiteral("丸の内ビル"), QString(), QString(), QStringLiteral("山田　花男"),
               QStringLiteral("山田　花子")});
  const QImage page = print();
  ASSERT_NEAR(page.width(), 1000, 2);
  ASSERT_NEAR(page.height(), 1480, 2);

  // The item's column and as much again on either side (a 24-point column is about 8.5 mm).
  const int left = labelgeo::cardToTenthMm(name.Left), top = labelgeo::cardToTenthMm(name.Top);
  const QRect names(left - 20, top - 20, 200, labelgeo::cardToTenthMm(name.Width) + 40);
  const std::vector<InkRun> columns = inkRuns(page, names, true, 5);
  ASSERT_EQ(columns.size(), 2u) << "two columns of ink";
  const InkRun second = columns[0], first = columns[1]; // read right to left
  EXPECT_LT(second.last, first.first);
  EXPECT_GE(first.first, left + 60); // the first column in the right half of the box
  EXPECT_LE(second.first, left + 40);

  // Down the first column: 山田, the blank's gap, 花男, the gap before 様. Down the second:
  // 花子, the gap, 様.
  const auto down = [&](const InkRun &column) {
    return inkRuns(page,
                   QRect(column.first, names.top(), column.last - column.first + 1, names.height()),
                   false, 40);
  };
  const std::vector<InkRun> firstWords = down(first), secondWords = down(second);
  ASSERT_EQ(firstWords.size(), 3u);
  ASSERT_EQ(secondWords.size(), 2u);
  EXPECT_NEAR(secondWords[0].first, firstWords[1].first, 3);
  // 花子 and 花男 are as long; each honorific follows its own name.
  EXPECT_NEAR(secondWords[1].first, firstWords[2].first, 3);
}

// Across: the second line below the first, its given name's ink starting at the first's given
// name's x; the two lines placed as one block, here centred by the second line's length.
TEST_F(PrintJointName, AcrossTheSecondLineStandsBelowUnderTheGivenName) {
  struct Case {
    const char *what;
    int alignment;
    const char *joint;
  } cases[] = {
      {"left", 0, "山田　花子"},
      {"centred, the second line the longer", 1, "山田　花子花子花子"},
      {"right", 2, "花子"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CardFlds = {};
    TCardFld &name = CardFlds[1];
    name.FontName = QStringLiteral("ＭＳ 明朝");
    name.FontSize = 14;
    name.Alignment = c.alignment;
    name.Top = 200;
    name.Left = 40;
    name.Width = 300;
    name.Visible = true;
    name.RoleSet = true;
    name.Role = ItemRole::Name;
    name.RoleColumn = 1;
    name.Options.JointColumn = 2;
    writeRecord({QStringLiteral("山田　花男"), QString::fromUtf8(c.joint)});
    const QImage page = print();
    ASSERT_FALSE(page.isNull());
    const int left = labelgeo::cardToTenthMm(name.Left), top = labelgeo::cardToTenthMm(name.Top);
    const QRect box(left - 20, top - 20, labelgeo::cardToTenthMm(name.Width) + 40, 160);
    const std::vector<InkRun> lines = inkRuns(page, box, false, 5);
    ASSERT_EQ(lines.size(), 2u) << "two lines of ink";
    EXPECT_LT(lines[0].last, lines[1].first);
    const auto along = [&](const InkRun &line) {
      return inkRuns(page, QRect(box.left(), line.first, box.width(), line.last - line.first + 1),
                     true, 30);
    };
    const std::vector<InkRun> firstWords = along(lines[0]), secondWords = along(lines[1]);
    ASSERT_EQ(firstWords.size(), 2u); // 山田, 花男
    ASSERT_GE(secondWords.size(), 1u);
    EXPECT_NEAR(secondWords[0].first, firstWords[1].first, 3);
  }
}

// The honorifics of a 連名 block stand level after the longer name, whichever of the two it is,
// down the ready postcard's name column and across a line: read back from the PDF, the two
// honorifics end at the same place along the line (within 0.2 mm), one line apart.
TEST_F(PrintJointName, TheHonorificsOfBothNamesAlign) {
  struct Case {
    const char *what;
    const char16_t *name, *joint;
    Honorific honorific;
    const char16_t *honorText;
  } cases[] = {
      {"the second the longer, 様", u"山田　和也", u"山田　さくら", Honorific::Sama, u"様"},
      {"the first the longer, 様", u"佐藤　光太郎", u"佐藤　千尋", Honorific::Sama, u"様"},
      {"another family, 御中", u"見本商事", u"総務部　経理課", Honorific::Onchu, u"御中"},
      {"先生", u"田中　一", u"田中　美智子", Honorific::Sensei, u"先生"},
  };
  for (const bool vertical : {true, false}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (vertical ? ", vertical" : ", across"));
      CardFlds = {};
      if (vertical) {
        for (const postcardlayout::Item &item : postcardlayout::addressSide()) {
          CardFlds[item.number] = item.field;
          CardFlds[item.number].RoleColumn = item.number;
        }
      } else {
        TCardFld &n = CardFlds[6];
        n.FontName = QStringLiteral("ＭＳ 明朝");
        n.FontSize = 14;
        n.Top = 200;
        n.Left = 40;
        n.Width = 300;
        n.Visible = true;
        n.RoleSet = true;
        n.Role = ItemRole::Name;
        n.RoleColumn = 6;
      }
      CardFlds[6].Options.JointColumn = 7;
      CardFlds[6].Options.Honor = c.honorific;
      writeRecord({QStringLiteral("100-0005"), QStringLiteral("東京都千代田区"),
                   QStringLiteral("丸の内ビル"), QString(), QString(), QString::fromUtf16(c.name),
                   QString::fromUtf16(c.joint)});
      print();
      const PdfText text = readPdfText(pdf());
      ASSERT_TRUE(text.ok) << text.error.toStdString();
      const QString honor = QString::fromUtf16(c.honorText);
      std::vector<QRectF> honors;
      for (const PdfWord &w : text.words)
        if (w.text.endsWith(honor) && w.text.size() <= honor.size() + 1)
          honors.push_back(w.box);
      ASSERT_EQ(honors.size(), 2u);
      if (vertical) {
        EXPECT_NEAR(honors[0].bottom(), honors[1].bottom(), 2);
        EXPECT_GT(std::abs(honors[0].center().x() - honors[1].center().x()), 50);
      } else {
        EXPECT_NEAR(honors[0].right(), honors[1].right(), 2);
        EXPECT_GT(std::abs(honors[0].center().y() - honors[1].center().y()), 40);
      }
    }
  }
}
