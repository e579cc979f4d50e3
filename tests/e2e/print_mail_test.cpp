// A mail-ready label printed end to end: settings and a CSV on disk, zettora-print writing a PDF
// through the built-in PDF printer. The customer barcode is measured on the page rendered at
// 1270 dpi (50 pixels to the millimetre): its bars, their kinds, heights and pitch. The name with
// its honorific is read back with pdftotext -bbox; the vertical items are measured by their ink.
#include "postal/CustomerBarcode.h"
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

bool isInk(QRgb c) {
  return qGray(c) < 128;
}

QImage render(const QString &pdf, const QString &stem, int dpi, QRect pixels) {
  QProcess raster;
  raster.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"),
                QString::number(pixels.x()), QStringLiteral("-y"), QString::number(pixels.y()),
                QStringLiteral("-W"), QString::number(pixels.width()), QStringLiteral("-H"),
                QString::number(pixels.height()), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, stem});
  raster.waitForFinished(120000);
  return QImage(stem + QStringLiteral(".png"));
}

struct BarInk {
  int left = 0, right = 0; // columns, inclusive
  int top = 0, bottom = 0; // rows, inclusive
};

// The bars of a rendered barcode: runs of columns holding ink, each with its ink's rows.
std::vector<BarInk> bars(const QImage &img) {
  std::vector<BarInk> out;
  bool inBar = false;
  for (int x = 0; x < img.width(); ++x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      if (isInk(img.pixel(x, y))) {
        if (top < 0)
          top = y;
        bottom = y;
      }
    if (top >= 0 && !inBar)
      out.push_back({x, x, top, bottom});
    if (top >= 0) {
      out.back().right = x;
      out.back().top = std::min(out.back().top, top);
      out.back().bottom = std::max(out.back().bottom, bottom);
    }
    inBar = top >= 0;
  }
  return out;
}

// Rows from..to (inclusive) of `img` that hold ink between columns x0 and x1.
std::vector<bool> inkedRows(const QImage &img, int x0, int x1, int from, int to) {
  std::vector<bool> rows;
  for (int y = from; y <= to; ++y) {
    bool any = false;
    for (int x = x0; x <= x1 && !any; ++x)
      any = isInk(img.pixel(x, y));
    rows.push_back(any);
  }
  return rows;
}

// Columns x0..x1 of `img` that hold ink between rows from and to (inclusive).
std::vector<bool> inkedColumns(const QImage &img, int x0, int x1, int from, int to) {
  std::vector<bool> columns;
  for (int x = x0; x <= x1; ++x) {
    bool any = false;
    for (int y = from; y <= to && !any; ++y)
      any = isInk(img.pixel(x, y));
    columns.push_back(any);
  }
  return columns;
}

// The lengths of the inked runs of `rows`.
std::vector<int> runs(const std::vector<bool> &rows) {
  std::vector<int> out;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] && (i == 0 || !rows[i - 1]))
      out.push_back(1);
    else if (rows[i])
      ++out.back();
  return out;
}

TCardFld item(int left, int top, int width, ItemRole role, bool vertical = false) {
  TCardFld f;
  f.FontName = vertical ? QStringLiteral("@IPAGothic") : QStringLiteral("IPAGothic");
  f.FontSize = 9;
  f.Tate = vertical;
  f.Left = left;
  f.Top = top;
  f.Width = width;
  f.Visible = true;
  f.RoleSet = true;
  f.Role = role;
  return f;
}

class PrintMail : public ::testing::Test {
protected:
  QTemporaryDir root;
  QString pdf;

  // Prints one record of columns 郵便番号, 住所, 氏名 with `points` for the barcode.
  void print(const QByteArray &record, double points) {
    writeJob(record, points);
    pdf = root.filePath(QStringLiteral("labels.pdf"));
    QProcess run;
    run.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
              {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(run.waitForFinished(300000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  }

  // The settings and the CSV of that job, in a data folder under `root`.
  void writeJob(const QByteArray &record, double points) {
    DataFolder = root.filePath(QStringLiteral("data")) + u'/';
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
    for (int n = 1; n <= CardFldCount; ++n)
      CardFlds[n].Visible = false;
    // Card pixels; the first label's corner is at (80, 100) tenth-millimetres and a card length v
    // prints as Trunc(v / 0.37795 + 0.5) tenth-millimetres.
    CardFlds[1] = item(10, 10, 200, ItemRole::PostalCode);
    CardFlds[2] = item(10, 30, 340, ItemRole::Address);
    CardFlds[3] = item(10, 50, 300, ItemRole::Name);
    CardFlds[3].Options.Honor = Honorific::Sama;
    CardFlds[4] = item(10, 100, 330, ItemRole::Barcode); // (106, 365): 10.6 mm, 36.5 mm
    CardFlds[4].Options.BarcodePoints = points;
    // Down columns 150 card pixels long from card (300, 10), i.e. (80 + 794, 100 + 26).
    CardFlds[5] = item(300, 10, 150, ItemRole::Name, true);
    CardFlds[5].Options.Honor = Honorific::Sama;
    // A second address line down a column (a text item: its digits are not the barcode's).
    CardFlds[6] = item(330, 10, 150, ItemRole::Text, true); // (80 + 873, 126)
    CardFlds[6].Options.Numbers = NumberStyle::Kanji;
    CardFlds[7] = item(200, 10, 100, ItemRole::FixedText);
    CardFlds[7].Options.FixedText = QStringLiteral("親展");
    // The same field down a column with numbers of one or two digits upright (80 + 953, 126).
    CardFlds[8] = item(360, 10, 150, ItemRole::Text, true);
    CardFlds[8].Options.Numbers = NumberStyle::TateChuYoko;
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    CsvFld[3] = 3;
    CsvFld[5] = 3;
    CsvFld[6] = 4;
    CsvFld[8] = 4;
    // The roles as chosen for these columns (else they are guessed from the header again).
    for (int n = 1; n <= CsvFldCount; ++n)
      CardFlds[n].RoleColumn = std::max(CsvFld[n], 0);
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, record + "\r\n"));
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }
};

// One of Japan Post's worked examples: 2630023 3-30-8-403 CC4 CC4 CC4, check digit 5.
const std::vector<int> Example = {2,  6, 3,  0, 0, 2, 3,  3,  10, 3, 0,
                                  10, 8, 10, 4, 0, 3, 14, 14, 14, 5};

TEST_F(PrintMail, BarcodeBarsAtJapanPostsSizes) {
  for (const double points : {10.0, 8.5, 11.5}) {
    SCOPED_TRACE(points);
    print("263-0023,千葉市稲毛区緑町3丁目30-8 郵便ビル403号,山田太郎,1-3-2", points);
    // 50 pixels to the millimetre, from 10 mm across and 36 mm down.
    constexpr double PerMm = 50;
    const QImage img =
        render(pdf, root.filePath(QStringLiteral("barcode")), 1270, QRect(500, 1800, 4800, 400));
    ASSERT_FALSE(img.isNull());
    const std::vector<BarInk> found = bars(img);
    ASSERT_EQ(found.size(), size_t(postal::BarCount));
    const std::vector<postal::Bar> expected = postal::barcodeBars(Example);
    // The first bar's left edge and the long bars' top where the item's box is.
    EXPECT_NEAR(10 + found[0].left / PerMm, 10.6, 0.05);
    const int top = std::min_element(found.begin(), found.end(), [](auto &a, auto &b) {
                      return a.top < b.top;
                    })->top;
    EXPECT_NEAR(36 + top / PerMm, 36.5, 0.05);
    // Japan Post's figures at 10 points, in millimetres from the long bar's top: a long bar
    // 3.6 high, an ascender the upper 2.4, a descender the lower 2.4, a timing bar the middle
    // 1.2; bars 0.6 wide at a pitch of 1.2. All scale by the size over 10 points.
    struct Figure {
      double top, bottom;
    };
    const auto figure = [](postal::Bar bar) -> Figure {
      switch (bar) {
      case postal::Bar::Long:
        return {0, 3.6};
      case postal::Bar::Ascender:
        return {0, 2.4};
      case postal::Bar::Descender:
        return {1.2, 3.6};
      case postal::Bar::Timing:
        break;
      }
      return {1.2, 2.4};
    };
    const double scale = points / 10;
    for (size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(i);
      const BarInk &b = found[i];
      const Figure f = figure(expected[i]);
      EXPECT_NEAR((b.top - top) / PerMm, f.top * scale, 0.05);
      EXPECT_NEAR((b.bottom + 1 - top) / PerMm, f.bottom * scale, 0.05);
      EXPECT_NEAR((b.bottom + 1 - b.top) / PerMm, (f.bottom - f.top) * scale, 0.05);
      EXPECT_NEAR((b.right + 1 - b.left) / PerMm, 0.6 * scale, 0.05);
      if (i > 0) {
        EXPECT_NEAR((b.left - found[i - 1].left) / PerMm, 1.2 * scale, 0.05);
      }
    }
    // The check digit 5 is "141", then the stop code's two bars: its timing bar.
    const BarInk &timing = found[found.size() - 4];
    EXPECT_NEAR((timing.bottom + 1 - timing.top) / PerMm, 1.2 * scale, 0.05);
  }
}

TEST_F(PrintMail, AnAddressWithoutItsTownGetsNoBarcode) {
  print("263-0023,千葉市稲毛区3丁目30-8,山田太郎,1", 10);
  const QImage img =
      render(pdf, root.filePath(QStringLiteral("barcode")), 1270, QRect(500, 1800, 4800, 400));
  ASSERT_FALSE(img.isNull());
  EXPECT_TRUE(bars(img).empty());
}

TEST_F(PrintMail, HonorificFixedTextAndKanjiNumerals) {
  print("263-0023,千葉市稲毛区緑町3丁目30-8,山田太郎,10-2", 10);
  // Across: the name, a full-width space, 様 on one line; the fixed text as typed.
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString html = QString::fromUtf8(text.readAllStandardOutput());
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  std::map<QString, std::vector<double>> words; // text: xMin, yMin, xMax (points)
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    // The first of a text: the items across come before the columns.
    words.emplace(m.captured(4),
                  std::vector<double>{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                      m.captured(3).toDouble()});
  }
  ASSERT_TRUE(words.count(QStringLiteral("山田太郎"))) << html.toStdString();
  ASSERT_TRUE(words.count(QStringLiteral("様"))) << html.toStdString();
  ASSERT_TRUE(words.count(QStringLiteral("親展"))) << html.toStdString();
  const auto &name = words[QStringLiteral("山田太郎")];
  const auto &sama = words[QStringLiteral("様")];
  // 9 points: one em of 9 pt between the name's end and 様.
  EXPECT_NEAR(sama[0] - name[2], 9, 0.5);
  EXPECT_NEAR(sama[1], name[1], 0.5);

  // Down: at 254 dpi (a pixel a tenth-millimetre), 9 points being an em of 32. The name's column
  // at x 874: 4 characters, an empty cell (the full-width space), 様 at the column's end.
  const QImage page =
      render(pdf, root.filePath(QStringLiteral("page")), 254, QRect(0, 0, 2100, 800));
  ASSERT_FALSE(page.isNull());
  const int top = 126;
  const std::vector<bool> name5 = inkedRows(page, 874, 874 + 34, top, top + 6 * 32 + 10);
  auto inked = [](const std::vector<bool> &rows, int from, int to) {
    for (int y = from; y <= to; ++y)
      if (rows[size_t(y)])
        return true;
    return false;
  };
  for (int cell = 0; cell < 4; ++cell)
    EXPECT_TRUE(inked(name5, cell * 32, cell * 32 + 31)) << "cell " << cell;
  EXPECT_FALSE(inked(name5, 4 * 32 + 3, 4 * 32 + 28)) << "the full-width space";
  EXPECT_TRUE(inked(name5, 5 * 32, 5 * 32 + 31)) << "様";
  EXPECT_FALSE(inked(name5, 6 * 32 + 2, 6 * 32 + 10)) << "after 様";
  // The address column at x 953 in kanji numerals: 一〇―二, four full cells. 一 is a flat
  // stroke, 〇 a ring as tall as a cell, the hyphen a bar along the column (not across it, where
  // it would read as 一); a turned "1" would be a stroke along the column in the first cell.
  const std::vector<bool> kanji = inkedRows(page, 953, 953 + 34, top, top + 4 * 32 + 10);
  const std::vector<bool> first(kanji.begin(), kanji.begin() + 32);
  const std::vector<int> one = runs(first);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_LE(one[0], 5);
  EXPECT_TRUE(inked(kanji, 32, 63)) << "〇";
  EXPECT_GE(runs({kanji.begin() + 64, kanji.begin() + 96}).front(), 20) << "the hyphen";
  EXPECT_TRUE(inked(kanji, 96, 127)) << "二";
  EXPECT_FALSE(inked(kanji, 4 * 32 + 2, 4 * 32 + 10)) << "after 二";
}

TEST_F(PrintMail, NumbersOfTwoDigitsStandSideBySideInOneCell) {
  print("263-0023,千葉市稲毛区緑町3丁目30-8,山田太郎,10-2", 10);
  // 10-2 down the column at x 1033, 254 dpi, an em of 32: "10" upright in one cell, the hyphen
  // lying turned in half a cell, "2" upright in a cell of its own; 80 long in all.
  const QImage page =
      render(pdf, root.filePath(QStringLiteral("page")), 254, QRect(0, 0, 2100, 800));
  ASSERT_FALSE(page.isNull());
  const int x0 = 1033, top = 126;
  const std::vector<bool> rows = inkedRows(page, x0, x0 + 34, top, top + 100);
  std::vector<std::pair<int, int>> marks; // first and last row of each inked run
  for (int y = 0; y < int(rows.size()); ++y)
    if (rows[size_t(y)] && (y == 0 || !rows[size_t(y - 1)]))
      marks.push_back({y, y});
    else if (rows[size_t(y)])
      marks.back().second = y;
  ASSERT_EQ(marks.size(), 3u);
  const auto centre = [](std::pair<int, int> m) { return (m.first + m.second) / 2.0; };
  EXPECT_NEAR(centre(marks[0]), 16, 3) << "10";
  EXPECT_GE(marks[0].second - marks[0].first, 18) << "10 upright: a digit's height";
  EXPECT_NEAR(centre(marks[1]), 40, 3) << "the hyphen";
  EXPECT_NEAR(centre(marks[2]), 64, 3) << "2";
  EXPECT_GE(marks[2].second - marks[2].first, 18) << "2 upright";
  // Across the first cell: 1 and 0 side by side, each narrower than half the em, together
  // on the column's centre line.
  const std::vector<bool> across = inkedColumns(page, x0 - 4, x0 + 38, top, top + 31);
  const std::vector<int> digits = runs(across);
  ASSERT_EQ(digits.size(), 2u);
  for (const int width : digits)
    EXPECT_LE(width, 16);
  int first = 0, last = 0;
  for (int x = 0; x < int(across.size()); ++x)
    if (across[size_t(x)]) {
      first = first ? first : x;
      last = x;
    }
  EXPECT_NEAR((first + last) / 2.0 + x0 - 4, x0 + 17, 3);
}

} // namespace

// The check with a postal-code table that cannot be read: the program as unpacked into a tree
// of its own (bin/ and share/zettora/ beside it) whose table is damaged. The findings are still
// written, the reason is said, and the exit is 1: a check that could not look the codes up did
// not pass, whatever it found.
TEST_F(PrintMail, TheCheckFailsWhenThePostalTableCannotBeRead) {
  writeJob("263-002,千葉市稲毛区緑町3丁目30-8,山田太郎,1", 10);
  const QString tree = root.filePath(QStringLiteral("unpacked"));
  const QString data = tree + QStringLiteral("/share/zettora");
  ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/bin")));
  ASSERT_TRUE(QDir().mkpath(data));
  // A hard link keeps the program where its build put it and still runs it from the tree.
  const QString program = tree + QStringLiteral("/bin/zettora-print");
  if (::link(ZETTORA_PRINT_PROGRAM, QFile::encodeName(program).constData()) != 0)
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZETTORA_PRINT_PROGRAM), program));
  const QDir built(QStringLiteral(ZETTORA_BUILD_DATA_DIR));
  for (const QString &name : built.entryList(QDir::Files))
    if (name != QStringLiteral("postalcodes.bin"))
      ASSERT_TRUE(QFile::copy(built.filePath(name), data + u'/' + name)) << name.toStdString();
  ASSERT_TRUE(writeBytes(data + QStringLiteral("/postalcodes.bin"), "not a postal table"));

  QProcess run;
  run.start(program, {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  ASSERT_TRUE(run.waitForFinished(300000));
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  const QString err = QString::fromUtf8(run.readAllStandardError());
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 1) << out.toStdString() << err.toStdString();
  EXPECT_TRUE(
      err.contains(QStringLiteral("郵便番号簿を読み込めませんでした。郵便番号は照合されません。")))
      << err.toStdString();
  EXPECT_TRUE(err.contains(data + QStringLiteral("/postalcodes.bin"))) << err.toStdString();
  // What the check found without the table: no barcode for a code of six digits.
  EXPECT_EQ(out, QStringLiteral(
                     "1\t項目４\tバーコードを作れません\t263-002　千葉市稲毛区緑町3丁目30-8\n"));

  // With the table the code's form is checked as well, and findings exit 3.
  QProcess whole;
  whole.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
              {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  ASSERT_TRUE(whole.waitForFinished(300000));
  EXPECT_EQ(whole.exitCode(), 3) << whole.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(whole.readAllStandardOutput()),
            QStringLiteral("1\t項目１\t郵便番号の形式が不正です\t263-002\n") + out);
}
