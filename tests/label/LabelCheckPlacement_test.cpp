// Japan Post's placement rules in the check before printing: the customer barcode's clear space,
// its distance from the paper's edges and a postcard's stamp place, the height of a postal code
// printed as text, the digits over a postcard's boxes, and a whole city's code said once a job.
// Each rule with a record (or a layout) that breaks it and one that does not.
#include "csv/CsvFile.h"
#include "ipaitem.h"
#include "label/LabelCheck.h"
#include "label/LabelGeometry.h"
#include "postal/PostalCode.h"

#include <gtest/gtest.h>

#include <set>

using labelcheck::Finding;
using labelcheck::Item;
using labelcheck::Problem;

namespace {

const QString Good = QStringLiteral("100-0013,東京都千代田区霞が関1-3-2");

// Columns: 1 郵便番号, 2 住所, 3 a note. The code across at the top, the address below it, the
// barcode below that, 2 mm and more clear of both; the note right of the barcode's end.
struct Layout {
  Item code, address, barcode, note;
  std::vector<Item> items() const { return {code, address, barcode, note}; }
};

Layout layout() {
  Layout l;
  l.code = ipaItem(1, QStringLiteral("郵便番号"), 1, ItemRole::PostalCode, 10, 400, 50);
  l.code.left = 200;
  l.code.top = 200;
  l.address = l.code;
  l.address.number = 2;
  l.address.caption = QStringLiteral("住所");
  l.address.column = 2;
  l.address.top = 300;
  l.address.width = 1500;
  l.address.role = ItemRole::Address;
  l.barcode = l.code;
  l.barcode.number = 3;
  l.barcode.caption = QStringLiteral("バーコード");
  l.barcode.column = 0;
  l.barcode.top = 400;
  l.barcode.width = 800;
  l.barcode.role = ItemRole::Barcode;
  l.note = l.code;
  l.note.number = 4;
  l.note.caption = QStringLiteral("備考");
  l.note.column = 3;
  l.note.left = 1010; // 1.2 mm after the bars' end (200 + 79.8 mm)
  l.note.top = 400;
  l.note.role = ItemRole::Text;
  return l;
}

// One label filling an A4 paper; or, `rows` labels down it.
labelcheck::Options placed(const postal::Table *table, int rows = 1, bool postcard = false) {
  labelcheck::Options o{0, false, 6, table};
  o.placed = true;
  o.sheet.cols = 1;
  o.sheet.rows = rows;
  o.sheet.top = o.sheet.bottom = o.sheet.left = o.sheet.right = 0;
  o.sheet.vgap = o.sheet.hgap = 0;
  if (postcard) {
    o.sheet.paperWidth = 1000;
    o.sheet.paperHeight = 1480;
  }
  o.postcard = postcard;
  return o;
}

const std::set<Problem> &placementKinds() {
  static const std::set<Problem> kinds = {Problem::BarcodeCrowded,   Problem::BarcodeNearEdge,
                                          Problem::BarcodeOnStamp,   Problem::PostalTextSize,
                                          Problem::PostalOutsideBox, Problem::CityCode};
  return kinds;
}

struct Said {
  qsizetype line;
  Problem problem;
  bool operator==(const Said &) const = default;
};

std::vector<Said> check(const std::vector<Item> &items, const labelcheck::Options &options,
                        const QStringList &records, std::vector<Finding> *all = nullptr) {
  TCsvLines lines;
  lines.setText(records.join(u'\n') + u'\n');
  labelcheck::Checker checker(items, options);
  std::vector<Finding> got;
  EXPECT_TRUE(checker.run(lines, got));
  std::vector<Said> said;
  for (const Finding &f : got)
    if (placementKinds().count(f.problem))
      said.push_back({f.line, f.problem});
  if (all)
    *all = got;
  return said;
}

} // namespace

class PlacementRules : public ::testing::Test {
protected:
  void SetUp() override {
    QString error;
    table = postal::Table::shared(&error);
    ASSERT_NE(table, nullptr) << error.toStdString();
  }
  const postal::Table *table = nullptr;
};

// Another item's text within 2 mm of the bars: the note beside them crowds them when the record
// has one; nothing printed there leaves them clear.
TEST_F(PlacementRules, TheBarcodeNeedsTwoMillimetresClear) {
  const Layout l = layout();
  std::vector<Finding> all;
  const std::vector<Said> said =
      check(l.items(), placed(table, 2),
            {Good + QStringLiteral(","), Good + QStringLiteral(",親展")}, &all);
  EXPECT_EQ(said, (std::vector<Said>{{2, Problem::BarcodeCrowded}}));
  const auto crowded = std::find_if(all.begin(), all.end(), [](const Finding &f) {
    return f.problem == Problem::BarcodeCrowded;
  });
  ASSERT_NE(crowded, all.end());
  EXPECT_EQ(crowded->item, QStringLiteral("バーコード"));
  EXPECT_EQ(crowded->note, QStringLiteral("備考")); // the item in the way
  // The note 2.1 mm from the bars: clear.
  Layout apart = l;
  apart.note.left = 1020;
  EXPECT_TRUE(check(apart.items(), placed(table, 2), {Good + QStringLiteral(",親展")}).empty());
}

// At least 10 mm from the paper's edges: two labels down an A4 sheet, the bars 4 mm below each
// label's top: on the first label 4 mm from the paper's top edge, on the second well inside. A
// record of three copies takes both places.
TEST_F(PlacementRules, TheBarcodeKeepsTenMillimetresFromThePapersEdges) {
  Layout l = layout();
  l.code.top = 0;
  l.code.left = 1100;
  l.address.top = 100;
  l.address.left = 1100;
  l.address.width = 800;
  l.note.column = 0;
  l.barcode.top = 40;
  EXPECT_EQ(check(l.items(), placed(table, 2), {Good + ",", Good + ",", Good + ","}),
            (std::vector<Said>{{1, Problem::BarcodeNearEdge}, {3, Problem::BarcodeNearEdge}}));
  // Started on the second label, the first record lies well inside; the second does not.
  labelcheck::Options second = placed(table, 2);
  second.skipped = 1;
  EXPECT_EQ(check(l.items(), second, {Good + ",", Good + ","}),
            (std::vector<Said>{{2, Problem::BarcodeNearEdge}}));
  // 10 mm from the left edge exactly is enough; 9.9 mm is not.
  l.barcode.top = 800;
  l.barcode.left = 100;
  EXPECT_TRUE(check(l.items(), placed(table, 2), {Good + ","}).empty());
  l.barcode.left = 99;
  EXPECT_EQ(check(l.items(), placed(table, 2), {Good + ","}),
            (std::vector<Said>{{1, Problem::BarcodeNearEdge}}));
}

// On a postcard the bars stay out of the stamp's place, 70 x 35 mm at the top left; a record
// without a barcode has none to place.
TEST_F(PlacementRules, OnAPostcardTheBarcodeStaysOffTheStamp) {
  Layout l = layout();
  l.note.column = 0;
  l.address.top = 420;
  l.barcode.left = 100;
  l.barcode.top = 330; // the bars from 33.0 to 36.6 mm down
  const QStringList records = {Good + ",", QStringLiteral("100-0013,東京都千代田区丸の内1-1,")};
  EXPECT_EQ(check(l.items(), placed(table, 1, true), records),
            (std::vector<Said>{{1, Problem::BarcodeOnStamp}}));
  l.barcode.top = 350;
  EXPECT_TRUE(check(l.items(), placed(table, 1, true), records).empty());
  // On an A4 label the same place is no stamp's.
  l.barcode.top = 330;
  EXPECT_TRUE(check(l.items(), placed(table, 1, false), records).empty());
}

// A postal code printed as text: its digits 2.4 to 6.0 mm high (the note says how high), by the
// item's size; an empty code is not measured.
TEST_F(PlacementRules, APostalCodeAsTextIsOfJapanPostsHeight) {
  const struct {
    int points;
    bool said;
  } sizes[] = {{6, true}, {8, true}, {10, false}, {20, false}, {26, true}};
  for (const auto &s : sizes) {
    SCOPED_TRACE(s.points);
    Layout l = layout();
    l.code.points = s.points;
    l.code.height = 200;
    l.address.top = 500;
    l.barcode.top = 600;
    l.note.top = 600;
    std::vector<Finding> all;
    const std::vector<Said> said =
        check(l.items(), placed(table, 2), {Good + ",", QStringLiteral(",東京都,")}, &all);
    if (s.said) {
      EXPECT_EQ(said, (std::vector<Said>{{1, Problem::PostalTextSize}}));
      for (const Finding &f : all)
        if (f.problem == Problem::PostalTextSize)
          EXPECT_TRUE(f.note.contains(QStringLiteral(" mm"))) << f.note.toStdString();
    } else {
      EXPECT_TRUE(said.empty());
    }
  }
}

// The digits over a postcard's boxes: each with 0.3 mm to spare inside its 5.7 x 8.0 mm box. The
// ready layout's 14 points fit; 36 points do not; on A4 the same item prints as text.
TEST_F(PlacementRules, TheDigitsOverAPostcardsBoxesFitThem) {
  Layout l = layout();
  l.code.options.PostBoxes = true;
  l.note.column = 0;
  l.barcode.top = 700;
  l.barcode.left = 100;
  l.address.top = 600;
  for (const int points : {14, 36}) {
    SCOPED_TRACE(points);
    l.code.points = points;
    const std::vector<Said> said = check(l.items(), placed(table, 1, true), {Good + ","});
    if (points == 14)
      EXPECT_TRUE(said.empty());
    else
      EXPECT_EQ(said, (std::vector<Said>{{1, Problem::PostalOutsideBox}}));
  }
  EXPECT_EQ(check(l.items(), placed(table, 2), {Good + ","}),
            (std::vector<Said>{{1, Problem::PostalTextSize}}));
}

// A code ending in 00 stands for a whole city and never gets a barcode: said once for the job,
// at its first record, and not as a barcode that cannot be made.
TEST_F(PlacementRules, AWholeCitysCodeIsSaidOnce) {
  const Layout l = layout();
  const QString city = QStringLiteral("100-0000,東京都千代田区霞が関1-3-2,");
  std::vector<Finding> all;
  EXPECT_EQ(check(l.items(), placed(table, 6), {Good + ",", city, city, Good + ","}, &all),
            (std::vector<Said>{{2, Problem::CityCode}}));
  for (const Finding &f : all)
    EXPECT_NE(f.problem, Problem::NoBarcode) << f.line;
  EXPECT_TRUE(labelcheck::isCityCode(QStringLiteral("〒１００－００００")));
  EXPECT_TRUE(labelcheck::isCityCode(QStringLiteral("286-6100")));
  EXPECT_FALSE(labelcheck::isCityCode(QStringLiteral("100-0013")));
  EXPECT_FALSE(labelcheck::isCityCode(QStringLiteral("100-00")));
}

// On a postcard the digits over the boxes print in the boxes, whatever the item's own box: a
// barcode 1 mm below the boxes is crowded by them; below the stamp's place it is clear.
TEST_F(PlacementRules, TheBoxesDigitsCrowdABarcodeBelowThem) {
  Layout l = layout();
  l.code.options.PostBoxes = true;
  l.code.top = 1200; // its own box far away
  l.code.points = 14;
  l.note.column = 0;
  l.address.top = 330;
  l.barcode.left = 100;
  std::vector<Finding> all;
  l.barcode.top = 210; // 1.0 mm below the boxes
  EXPECT_EQ(check(l.items(), placed(table, 1, true), {Good + ","}, &all),
            (std::vector<Said>{{1, Problem::BarcodeCrowded}, {1, Problem::BarcodeOnStamp}}));
  for (const Finding &f : all)
    if (f.problem == Problem::BarcodeCrowded)
      EXPECT_EQ(f.note, QStringLiteral("郵便番号"));
  l.barcode.top = 400;
  l.address.top = 500;
  EXPECT_TRUE(check(l.items(), placed(table, 1, true), {Good + ","}).empty());
}
