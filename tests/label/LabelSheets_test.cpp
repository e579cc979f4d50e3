/*
 * Tests the list of label sheets from three sides: the program's own data file and the geometry
 * worked out from it, the lookup of a sheet by key or typed number, and the CSV reading, saving
 * and screening of a user's sheets. Margins, gaps and paper sizes are whole tenth-millimetres,
 * while a sheet's stated label size is in millimetres, so sizes are multiplied by ten before they
 * are compared. Label sizes are derived from paper, margins and gaps, and the stated ones serve as
 * a cross-check. Parsing fails as a whole at a bad line, whereas screening drops single sheets and
 * keeps the rest.
 */
#include "label/LabelSheets.h"

#include "support/tempdir.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace labelsheets;

namespace {

// There is no paper column here, and the parser still gets as far as the data lines, so that
// column is optional. The case that needs it adds it after status.
const char Header[] = "maker,maker_ja,product,same_layout,shape,cols,rows,label_w_mm,label_h_mm,"
                      "top,bottom,left,right,hgap,vgap,corner_radius_mm,status\r\n";

// Tells in a failure message which sheet of a long loop was being checked.
QString describe(const SheetSpec &s) {
  return s.maker + u' ' + s.product;
}

} // namespace

// Every sheet of the data file fits the designer's ranges, gives labels of a positive size that
// are its stated size within 0.1 mm, and its margins, labels and gaps add up to its paper (A4,
// a postcard or an envelope) within 0.1 mm, also with its margins held to the up-downs' ranges.
TEST(LabelSheets, EverySheetOfTheDataFileAddsUpToTheSheet) {
  QString error;
  const QList<SheetSpec> &sheets = programSheets(&error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  // ASSERT, so that an empty or cut list cannot pass the loop below unnoticed. The count has to
  // change together with the data file.
  ASSERT_EQ(sheets.size(), 56);
  for (const SheetSpec &s : sheets) {
    SCOPED_TRACE(describe(s).toStdString());
    // Columns and rows must come through the holding unchanged: a sheet outside the designer's
    // counts would otherwise be silently turned into another layout.
    const labelgeo::Sheet held = labelgeo::heldToRanges(s.geometry());
    EXPECT_EQ(held.cols, s.cols);
    EXPECT_EQ(held.rows, s.rows);
    const labelgeo::Sheet g = s.geometry();
    // Sizes come from what the margins and gaps leave. For A-one/28919 that is (2970 - 212 - 220)
    // / 6 = 423 high and (2100 - 186 - 186) / 2 = 864 wide, against a stated 42.3 and 86.4 mm.
    const int h = labelgeo::labelHeight(g), w = labelgeo::labelWidth(g);
    EXPECT_GT(h, 0);
    EXPECT_GT(w, 0);
    EXPECT_LE(std::abs(h - s.labelHeightMm * 10), 1.0);
    EXPECT_LE(std::abs(w - s.labelWidthMm * 10), 1.0);
    // The whole-number label size is multiplied back, so a rounding error grows with the rows.
    // With 14 rows sharing 2440, a height of 174 gives 2436, which is 4 off and would fail; the
    // margins in the data must divide almost evenly.
    EXPECT_LE(std::abs(g.top + g.bottom + g.rows * h + (g.rows - 1) * g.vgap - g.paperHeight), 1);
    EXPECT_LE(std::abs(g.left + g.right + g.cols * w + (g.cols - 1) * g.hgap - g.paperWidth), 1);
    // Held to the up-downs' ranges (a bottom margin of -0.2 mm becomes 0), the labels keep
    // their size and start where the sheet's do.
    EXPECT_EQ(labelgeo::labelWidth(held), w);
    EXPECT_EQ(labelgeo::labelX(held, w, 1), s.left);
    EXPECT_EQ(labelgeo::labelY(held, h, 1), s.top);
    EXPECT_EQ(labelgeo::labelHeight(held), labelgeo::labelHeight(s.geometry()));
  }
}

TEST(LabelSheets, TheDataFileReadsAsStated) {
  const QList<SheetSpec> &sheets = programSheets();
  const SheetSpec *s = findByKey(sheets, QStringLiteral("A-one/28919"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->makerJa, QStringLiteral("エーワン"));
  // The order is columns, rows, top, bottom, left, right and the gaps. The paper size is left to
  // its default, which has to agree with the A4 this sheet is on.
  EXPECT_EQ(s->geometry(), (labelgeo::Sheet{2, 6, 212, 220, 186, 186, 0, 0}));
  EXPECT_EQ(s->status, Status::Checked);
  EXPECT_EQ(layoutText(*s), QStringLiteral("2 x 6, 86.4 x 42.3 mm"));

  const SheetSpec *round = findByKey(sheets, QStringLiteral("Hisago/GB3020"));
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->shape, Shape::Round);
  EXPECT_DOUBLE_EQ(round->cornerRadiusMm, 30.0);
  EXPECT_EQ(round->sameLayout.size(), 5);
  const SheetSpec *oval = findByKey(sheets, QStringLiteral("Hisago/OP3021"));
  ASSERT_NE(oval, nullptr);
  EXPECT_EQ(oval->shape, Shape::Ellipse);
  const SheetSpec *unverified = findByKey(sheets, QStringLiteral("ELECOM/EDT-ECNL8S22"));
  ASSERT_NE(unverified, nullptr);
  EXPECT_EQ(unverified->status, Status::Unverified);
  // The negative margin is kept as read. Holding it to 0 is a separate step, so the list still
  // shows what the file states.
  EXPECT_EQ(unverified->bottom, -2);
  // A quarter millimetre keeps its second decimal, while 105.0 is written with one.
  EXPECT_EQ(layoutText(*unverified), QStringLiteral("2 x 4, 105.0 x 74.25 mm"));
}

// The postcards are sheets of one label filling the card, on their own paper; every label sheet
// is on A4.
TEST(LabelSheets, PostcardsAreOneLabelOnTheirPaper) {
  const QList<SheetSpec> &sheets = programSheets();
  struct Case {
    const char *typed;
    Paper paper;
    int width, height; // the paper, tenth-millimetres
    const char *layout;
  } cases[] = {
      {"はがき", Paper::Postcard, 1000, 1480, "1 x 1, 100.0 x 148.0 mm, はがき"},
      {"往復はがき", Paper::DoublePostcard, 1480, 2000, "1 x 1, 148.0 x 200.0 mm, 往復はがき"},
      {"長形3号", Paper::EnvChou3, 1200, 2350, "1 x 1, 120.0 x 235.0 mm, 長形 3 号"},
      {"長形4号", Paper::EnvChou4, 900, 2050, "1 x 1, 90.0 x 205.0 mm, 長形 4 号"},
      {"角形2号", Paper::EnvKaku2, 2400, 3320, "1 x 1, 240.0 x 332.0 mm, 角形 2 号"},
      {"往復はがき（宛名面）", Paper::DoublePostcardAddress, 2000, 1480,
       "1 x 1, 200.0 x 148.0 mm, 往復はがき（横）"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    const SheetSpec *s = findByNumber(sheets, QString::fromUtf8(c.typed));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->paper, c.paper);
    // Width comes first, so the two double postcards differ here: 1480 x 2000 upright and 2000 x
    // 1480 for the address side.
    EXPECT_EQ(paperSize(s->paper), QSize(c.width, c.height));
    const labelgeo::Sheet g = s->geometry();
    EXPECT_EQ(g.paperWidth, c.width);
    EXPECT_EQ(g.paperHeight, c.height);
    // With one column, one row and no margins, the derived label must equal the paper exactly; no
    // tolerance is needed.
    EXPECT_EQ(labelgeo::labelWidth(g), c.width);
    EXPECT_EQ(labelgeo::labelHeight(g), c.height);
    EXPECT_EQ(layoutText(*s), QString::fromUtf8(c.layout));
  }
  // Compares two truth values, so it fails both for a label sheet on other paper and for a card or
  // envelope left on A4.
  for (const SheetSpec &s : sheets)
    EXPECT_EQ(s.paper == Paper::A4,
              s.maker != QLatin1String("Japan Post") && s.maker != QLatin1String("Envelope"))
        << describe(s).toStdString();

  // Keywords of either case; an empty one is A4, any other word none.
  struct Keyword {
    const char *text;
    bool known;
    Paper paper;
  } keywords[] = {{"A4", true, Paper::A4},
                  {"", true, Paper::A4},
                  {"postcard", true, Paper::Postcard},
                  {"Double_Postcard", true, Paper::DoublePostcard},
                  {"chou3", true, Paper::EnvChou3},
                  {"CHOU4", true, Paper::EnvChou4},
                  {"kaku2", true, Paper::EnvKaku2},
                  {"kaku3", false, Paper::A4},
                  {"double_postcard_address", true, Paper::DoublePostcardAddress},
                  {"hagaki", false, Paper::A4},
                  {"a5", false, Paper::A4}};
  for (const Keyword &k : keywords) {
    // Starts from a value other than A4, so a call that returns true without setting the paper is
    // caught in the A4 cases. For an unknown word only the return value is checked.
    Paper p = Paper::DoublePostcard;
    EXPECT_EQ(paperFromKeyword(QString::fromUtf8(k.text), p), k.known) << k.text;
    if (k.known) {
      EXPECT_EQ(p, k.paper) << k.text;
      // The keyword written for a paper must read back as the same paper, or a saved sheet would
      // return on another one.
      EXPECT_TRUE(paperFromKeyword(paperKeyword(p), p));
      EXPECT_EQ(p, k.paper) << k.text;
    }
  }
  // The numbers are fixed one by one because they do not follow the order of the enum. The double
  // postcard has one for each direction, 82 upright and 69 for the address side.
  EXPECT_EQ(paperNumber(Paper::A4), 9);
  EXPECT_EQ(paperNumber(Paper::Postcard), 43);
  EXPECT_EQ(paperNumber(Paper::DoublePostcard), 82);
  EXPECT_EQ(paperNumber(Paper::EnvChou3), 73);
  EXPECT_EQ(paperNumber(Paper::EnvChou4), 74);
  EXPECT_EQ(paperNumber(Paper::EnvKaku2), 71);
  EXPECT_EQ(paperNumber(Paper::DoublePostcardAddress), 69);
  EXPECT_TRUE(hasPostalBoxes(Paper::DoublePostcardAddress));
  EXPECT_TRUE(hasPostalBoxes(Paper::Postcard));
  EXPECT_TRUE(hasPostalBoxes(Paper::EnvChou3));
  EXPECT_TRUE(hasPostalBoxes(Paper::EnvChou4));
  EXPECT_TRUE(hasPostalBoxes(Paper::EnvKaku2));
  EXPECT_FALSE(hasPostalBoxes(Paper::DoublePostcard));
  EXPECT_FALSE(hasPostalBoxes(Paper::A4));
}

TEST(LabelSheets, FindsAProductNumberAsTyped) {
  const QList<SheetSpec> &sheets = programSheets();
  struct Case {
    // An empty prefer means no preference. It is no filter either: ELM006 with A-one preferred
    // still finds the Hisago sheet.
    const char *typed, *prefer, *found; // found: the key, or "" for none
  } cases[] = {
      {"28919", "", "A-one/28919"},
      {" 28919 ", "", "A-one/28919"},
      {"２８９１９", "", "A-one/28919"},             // full-width digits
      {"kpc e1121 20n", "", "KOKUYO/KPC-E1121-20N"}, // case, blanks and hyphens
      {"OP3001", "", "Hisago/ELM008"},               // a number that shares ELM008's layout
      {"opl3008", "", "Hisago/ELM012"},
      {"31516", "", "A-one/72244"},
      {"ELM006", "A-one", "Hisago/ELM006"},
      {"99999", "", ""},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    const SheetSpec *s =
        findByNumber(sheets, QString::fromUtf8(c.typed), QString::fromUtf8(c.prefer));
    // A null result becomes an empty string, which equals the empty key of the cases that find
    // nothing.
    EXPECT_EQ(s ? s->key() : QString(), QString::fromUtf8(c.found));
  }

  // The sheet's own number wins over another's shared layout, and the preferred maker over
  // another maker with the same number.
  QList<SheetSpec> list(3);
  list[0].maker = QStringLiteral("X");
  list[0].product = QStringLiteral("A1");
  list[0].sameLayout = {QStringLiteral("B2")};
  list[1].maker = QStringLiteral("Y");
  list[1].product = QStringLiteral("B2");
  list[2].maker = QStringLiteral("Z");
  list[2].product = QStringLiteral("B2");
  // The first entry lists B2 as a shared layout and stands earlier, yet the second wins because B2
  // is its own number. Addresses are compared, since the result points into the list that was
  // passed.
  EXPECT_EQ(findByNumber(list, QStringLiteral("B2")), &list[1]);
  EXPECT_EQ(findByNumber(list, QStringLiteral("B2"), QStringLiteral("Z")), &list[2]);
  // The preferred X has B2 only as a shared layout, so an own number outranks the preference.
  EXPECT_EQ(findByNumber(list, QStringLiteral("B2"), QStringLiteral("X")), &list[1]);
}

TEST(LabelSheets, BadLinesAreRefusedWithTheirLine) {
  struct Case {
    QByteArray text;
    const char *error;
  } cases[] = {
      {"", "no header line"},
      {"# only a note\r\n", "no header line"},
      {"maker,product\r\n", "line 1: no column \"maker_ja\""},
      {QByteArray(Header) + "A,a,1,,star,2,6,86.4,42.3,212,220,186,186,0,0,0,checked\r\n",
       "line 2: shape \"star\" is not rect, round or ellipse"},
      {QByteArray(Header) + "A,a,1,,rect,0,6,86.4,42.3,212,220,186,186,0,0,0,checked\r\n",
       "line 2: cols and rows must be whole numbers from 1"},
      {QByteArray(Header) + "\r\nA,a,1,,rect,2,x,86.4,42.3,212,220,186,186,0,0,0,checked\r\n",
       "line 3: cols and rows must be whole numbers from 1"},
      {QByteArray(Header) + "A,a,1,,rect,2,6,86.4,-1,212,220,186,186,0,0,0,checked\r\n",
       "line 2: label_w_mm, label_h_mm and corner_radius_mm must be numbers from 0"},
      {QByteArray(Header) + "A,a,1,,rect,2,6,86.4,42.3,21.2,220,186,186,0,0,0,checked\r\n",
       "line 2: margins and gaps must be whole tenth-millimetres"},
      {QByteArray(Header) + "A,a,1,,rect,2,6,86.4,42.3,212,220,186,186,0,0,0,maybe\r\n",
       "line 2: status \"maybe\" is not checked, unverified or user"},
      {QByteArray(Header) + ",a,1,,rect,2,6,86.4,42.3,212,220,186,186,0,0,0,checked\r\n",
       "line 2: maker or product is empty"},
      // A short line: its missing fields read as empty.
      {QByteArray(Header) + "A,a,1,,rect,2,6,86.4,42.3,212,220,186\r\n",
       "line 2: label_w_mm, label_h_mm and corner_radius_mm must be numbers from 0"},
      {QByteArray(Header).replace("status", "status,paper") +
           "A,a,1,,rect,1,1,100,148,0,0,0,0,0,0,0,checked,hagaki\r\n",
       "line 2: paper \"hagaki\" is not A4, postcard, double_postcard, double_postcard_address, "
       "chou3, chou4 or kaku2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // Starts with one entry, so the emptiness checked below proves that a failed parse clears the
    // list.
    QList<SheetSpec> sheets(1);
    QString error;
    EXPECT_FALSE(parseSheets(c.text, sheets, &error));
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

TEST(LabelSheets, UserSheetsSaveAndReadBack) {
  QTemporaryDir dir;
  // The folder is passed with its closing slash.
  const QString path = userSheetsPath(dir.path() + u'/');
  QList<SheetSpec> sheets;
  QString error;
  ASSERT_TRUE(loadUserSheets(path, sheets, &error)) << error.toStdString(); // no file: none
  EXPECT_TRUE(sheets.isEmpty());

  SheetSpec a;
  a.maker = QString::fromLatin1(UserMaker);
  a.makerJa = userMakerName();
  // Quotes, a comma and Japanese text in one field: saving must quote and encode it so that it
  // reads back the same.
  a.product = QStringLiteral("事務所の\"宛名\", 12面");
  a.shape = Shape::Ellipse;
  a.cols = 1;
  a.rows = 14;
  a.labelWidthMm = 190;
  // Two decimals must survive the file. The sizes need not add up to the paper: 373 + 14 x 196.4 +
  // 13 x 5 is 3187.6 against 2970, and reading does not refuse it.
  a.labelHeightMm = 19.64;
  a.top = 373;
  a.bottom = 0;
  a.left = 100;
  a.right = 100;
  a.vgap = 5;
  a.cornerRadiusMm = 1.5;
  a.status = Status::User;
  SheetSpec b = a;
  b.product = QStringLiteral("B");
  // Two shared numbers have to come back as two entries from a single field.
  b.sameLayout = {QStringLiteral("C"), QStringLiteral("D")};
  b.shape = Shape::Rect;
  b.paper = Paper::Postcard;
  ASSERT_TRUE(saveUserSheets(path, {a, b}, &error)) << error.toStdString();
  ASSERT_TRUE(loadUserSheets(path, sheets, &error)) << error.toStdString();
  EXPECT_EQ(sheets, (QList<SheetSpec>{a, b}));

  // A file that cannot be parsed names itself and its line.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("x,y\r\n");
  f.close();
  EXPECT_FALSE(loadUserSheets(path, sheets, &error));
  EXPECT_TRUE(error.startsWith(path + QStringLiteral(": line 4: ")));
}

// A user's sheet that the designer would refuse is taken out of the list, with its name and the
// reason; the sound ones stay in their order. The file is not changed: a later registration
// saves what it read.
TEST(LabelSheets, UnusableUserSheetsAreLeftOutAndNamed) {
  // The stated label size is left unset, because screening goes by the size derived from margins
  // and gaps. For 2 x 6 that is (2100 - 160) / 2 = 970 wide.
  const auto sheet = [](const char *name, int cols, int rows) {
    SheetSpec s;
    s.maker = QString::fromLatin1(UserMaker);
    s.product = QString::fromUtf8(name);
    s.cols = cols;
    s.rows = rows;
    s.top = s.bottom = 100;
    s.left = s.right = 80;
    s.status = Status::User;
    return s;
  };
  SheetSpec wideGap = sheet("gap", 2, 6);
  // One tenth over the limit of 50.0 mm. The margins of 500 in the flat sheet are exactly on it
  // and are accepted, so that sheet is refused for its height.
  wideGap.hgap = 501;
  SheetSpec negative = sheet("negative", 2, 6);
  negative.top = -1;
  SheetSpec flat = sheet("flat", 2, 14);
  flat.top = flat.bottom = 500;
  flat.vgap = 100; // (2970 - 1000 - 13 x 100) / 14 = 47.9: under 5 mm
  SheetSpec smallest = sheet("smallest", 8, 14);
  smallest.top = smallest.bottom = 265; // (2970 - 530) / 14 = 174.3; width (2100 - 160) / 8
  // The counts must be tested before the sizes: 0 columns would be a division by zero, and the
  // huge row count is reported as out of range, not as a label too low.
  QList<SheetSpec> sheets = {sheet("sound", 2, 6),
                             sheet("rows", 2, 2147483647),
                             sheet("cols", 0, 6),
                             wideGap,
                             negative,
                             flat,
                             smallest};
  // Serves as the prefix of the messages; the test creates no such file.
  const QString path = QStringLiteral("/data/SHEETS.CSV");
  EXPECT_EQ(
      leaveOutUnusable(sheets, path),
      (QStringList{
          path + QStringLiteral(": 「rows」 2 列 × 2147483647 行は範囲外です（列 1〜8、行 1〜14）"),
          path + QStringLiteral(": 「cols」 0 列 × 6 行は範囲外です（列 1〜8、行 1〜14）"),
          path + QStringLiteral(": 「gap」 余白と間隔は 0〜50.0 ㎜です"),
          path + QStringLiteral(": 「negative」 余白と間隔は 0〜50.0 ㎜です"),
          path + QStringLiteral(": 「flat」 ラベル高 4.8 ㎜、ラベル幅 97.0 ㎜（最小 5.0 ㎜）"),
      }));
  // ASSERT, because the next lines index the list. The smallest sheet stays at the limits of 8
  // columns and 14 rows.
  ASSERT_EQ(sheets.size(), 2);
  EXPECT_EQ(sheets[0].product, QStringLiteral("sound"));
  EXPECT_EQ(sheets[1].product, QStringLiteral("smallest"));
  EXPECT_EQ(unusableSheetsText({QStringLiteral("a"), QStringLiteral("b")}),
            QStringLiteral("登録用紙に使えない用紙があるため、一覧から除きました。\r\na\r\nb"));
  // No refused sheets give an empty text, without the heading line.
  EXPECT_TRUE(unusableSheetsText({}).isEmpty());
}
