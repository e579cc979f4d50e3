/*
 * Writes small .xlsx packages from hand-made sheet XML, reads them with ReadXlsxSheet and compares
 * the rows, in two tests also after RowsToCsvLines has turned them into CSV lines. TestWorkbook
 * describes a workbook's parts, and writeWorkbook or writeZip puts them on disk. The tests cover
 * cell types and number formats, sheet choice, merged or missing cells, and broken packages. A
 * refused read must name its reason and leave the rows empty.
 */
#include "csv/XlsxWorkbook.h"

#include "csv/CsvField.h"
#include "support/tempdir.h"
#include "support/workbookfiles.h"

#include <gtest/gtest.h>

namespace {

// A sheet with shared, inline, formula, boolean, error and number cells, plus gaps: row 4 and cell
// C3 are absent from the XML.
TestWorkbook cellsWorkbook() {
  TestWorkbook wb;
  wb.shared = {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("北海道札幌市")};
  // A rich string with its reading (rPh), as Japanese Excel keeps what was typed.
  wb.sharedXml = "<si><r><t>山田</t></r><r><rPr><b/></rPr><t>　太郎</t></r>"
                 "<rPh sb=\"0\" eb=\"2\"><t>ヤマダ</t></rPh><phoneticPr fontId=\"1\"/></si>";
  wb.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"000\\-0000\"/>"
               "<numFmt numFmtId=\"165\" formatCode=\"0000000\"/>";
  // A cell's s attribute is an index into this list, not a format id. B2 with s=1 uses format 164,
  // so 600001 shows as 060-0001; B3 with s=2 uses 165 and shows 1000005; C5 with s=3 uses the
  // built-in date format 14, so 45292 shows as 2024/1/1.
  wb.xfFormats = {0, 164, 165, 14};
  wb.sheets.push_back(
      {QStringLiteral("Sheet1"),
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
       "<c r=\"C1\" t=\"inlineStr\"><is><t>住所</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>電話</t></is></c></row>"
       "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" s=\"1\"><v>600001</v></c>"
       "<c r=\"C2\" t=\"s\"><v>2</v></c><c r=\"D2\"><v>9012345678</v></c></row>"
       "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><r><t>佐藤</t></r><r><t>　花子</t></r></is></c>"
       "<c r=\"B3\" s=\"2\"><v>1000005</v></c><c r=\"D3\" t=\"str\"><f>\"03-\"&amp;\"1234-5678\"</f><v>03-1234-5678</v></c></row>"
       "<row r=\"5\"><c r=\"A5\" t=\"b\"><v>1</v></c><c r=\"B5\" t=\"e\"><v>#N/A</v></c>"
       "<c r=\"C5\" s=\"3\"><v>45292</v></c><c r=\"D5\" t=\"inlineStr\"><is><t>a,\"b\"\nc</t></is></c></row>",
       {},
       {}});
  return wb;
}

TEST(XlsxWorkbook, CellsAsTheSheetShowsThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xlsx"));
  ASSERT_TRUE(writeWorkbook(path, cellsWorkbook()));
  TRecordRows rows;
  QString error;
  ASSERT_TRUE(ReadXlsxSheet(path, {}, rows, error)) << error.toStdString();
  const TRecordRows expected = {
      {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所"), QStringLiteral("電話")},
      {QStringLiteral("山田　太郎"), QStringLiteral("060-0001"), QStringLiteral("北海道札幌市"),
       QStringLiteral("9012345678")},
      {QStringLiteral("佐藤　花子"), QStringLiteral("1000005"), QString(), QStringLiteral("03-1234-5678")},
      {},
      {QStringLiteral("TRUE"), QStringLiteral("#N/A"), QStringLiteral("2024/1/1"), QStringLiteral("a,\"b\"\nc")},
  };
  // Five rows for four row elements: the absent row 4 comes back as an empty row, so later rows
  // keep their numbers. The absent C3 is likewise an empty field, which keeps D3 in the fourth
  // column.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r)
    EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;

  // As lines, each cell comes back as the one field of its column; the empty row is a line of
  // empty fields, and a line break in a cell is a blank (a record is one line).
  TCsvLines lines;
  RowsToCsvLines(rows, lines);
  ASSERT_EQ(lines.count(), 5);
  // Three commas make four empty fields, the width of the widest row.
  EXPECT_EQ(lines.line(3), QStringLiteral(",,,"));
  EXPECT_EQ(CountCsvFields(lines.line(4)), 4);
  // Fields count from 1 and lines from 0, so this is D5. Its comma and quotes survive the CSV
  // quoting, and its line break has become a blank.
  EXPECT_EQ(GetCsvField(4, lines.line(4)), QStringLiteral("a,\"b\" c"));
  EXPECT_EQ(GetCsvField(2, lines.line(1)), QStringLiteral("060-0001"));
  EXPECT_EQ(GetCsvField(3, lines.line(2)), QString());
}

TEST(XlsxWorkbook, FirstVisibleSheetOrTheOneNamed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xlsm"));
  TestWorkbook wb;
  auto one = [](const char *text) {
    return QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>") + text + "</t></is></c></row>";
  };
  // The first sheet is hidden. An empty name therefore has to pass over it and take 住所録, while
  // asking for 設定 by name still reads it.
  wb.sheets = {{QStringLiteral("設定"), one("hidden"), {}, QStringLiteral("hidden")},
               {QStringLiteral("住所録"), one("first"), {}, {}},
               {QStringLiteral("旧"), one("old"), {}, {}}};
  ASSERT_TRUE(writeWorkbook(path, wb));
  const struct {
    const char16_t *sheet;
    const char *first;
  } cases[] = {{u"", "first"}, {u"旧", "old"}, {u"設定", "hidden"}};
  for (const auto &c : cases) {
    TRecordRows rows;
    QString error;
    QStringList sheets;
    ASSERT_TRUE(ReadXlsxSheet(path, QString::fromUtf16(c.sheet), rows, error, &sheets));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], QStringList{QString::fromLatin1(c.first)});
    // The list of names includes the hidden sheet, in workbook order, and so does the list in the
    // error message below.
    EXPECT_EQ(sheets, (QStringList{QStringLiteral("設定"), QStringLiteral("住所録"), QStringLiteral("旧")}));
  }
  TRecordRows rows;
  QString error;
  EXPECT_FALSE(ReadXlsxSheet(path, QStringLiteral("無い"), rows, error));
  EXPECT_EQ(error, QStringLiteral("シート「無い」がありません（あるシート: 設定、住所録、旧）"));
  EXPECT_TRUE(rows.empty());
}

TEST(XlsxWorkbook, MergedAndEmptyCells) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("merged.xlsx"));
  TestWorkbook wb;
  auto cell = [](const char *ref, const char *text) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  };
  // Rows 1 and 2 hold only formatting; the table starts at row 3. A4:A6 is one company for three
  // people; C3:D3 one header over two columns. Row 7 has no r attributes at all.
  wb.xfFormats = {0, 0};
  // The formatted but empty rows before and after the table must disappear, leaving rows 3 to 7.
  // In the row without r attributes the position counts instead: it follows row 6, and its cells
  // are A, B and C, so the empty one in the middle keeps z in the third column.
  wb.sheets.push_back(
      {QStringLiteral("Sheet1"),
       "<row r=\"1\"><c r=\"A1\" s=\"1\"/></row><row r=\"2\"><c r=\"B2\" s=\"1\"><v></v></c></row>"
       "<row r=\"3\">" + cell("A3", "会社名") + cell("B3", "氏名") + cell("C3", "住所") + "</row>"
       "<row r=\"4\">" + cell("A4", "山田商事") + cell("B4", "一郎") + cell("D4", "東京") + "</row>"
       "<row r=\"5\">" + cell("B5", "二郎") + "<c r=\"C5\" s=\"1\"/></row>"
       "<row r=\"6\"><c r=\"A6\" s=\"1\"/>" + cell("B6", "三郎") + "</row>"
       "<row><c t=\"inlineStr\"><is><t>x</t></is></c><c/><c t=\"inlineStr\"><is><t>z</t></is></c></row>"
       "<row r=\"9\"><c r=\"A9\" s=\"1\"/></row>",
       "<mergeCells count=\"2\"><mergeCell ref=\"A4:A6\"/><mergeCell ref=\"C3:D3\"/></mergeCells>",
       {}});
  ASSERT_TRUE(writeWorkbook(path, wb));
  TRecordRows rows;
  QString error;
  ASSERT_TRUE(ReadXlsxSheet(path, {}, rows, error)) << error.toStdString();
  // A vertical merge repeats its value downwards, so 二郎 and 三郎 get 山田商事 too. A horizontal one does
  // not repeat to the right: the header 住所 stands once. Empty cells at the end of a row are
  // dropped.
  const TRecordRows expected = {
      {QStringLiteral("会社名"), QStringLiteral("氏名"), QStringLiteral("住所")},
      {QStringLiteral("山田商事"), QStringLiteral("一郎"), QString(), QStringLiteral("東京")},
      {QStringLiteral("山田商事"), QStringLiteral("二郎")},
      {QStringLiteral("山田商事"), QStringLiteral("三郎")},
      {QStringLiteral("x"), QString(), QStringLiteral("z")},
  };
  // Fatal, because the loop indexes expected by the number of rows read.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r)
    EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;
  TCsvLines lines;
  RowsToCsvLines(rows, lines);
  EXPECT_EQ(lines.line(0), QStringLiteral("会社名,氏名,住所,")); // padded to the widest row
  EXPECT_EQ(lines.line(2), QStringLiteral("山田商事,二郎,,"));
}

TEST(XlsxWorkbook, RefusedWithTheReason) {
  QTemporaryDir dir;
  TestWorkbook good = textWorkbook({{QStringLiteral("a")}});
  const QString whole = dir.filePath(QStringLiteral("whole.xlsx"));
  ASSERT_TRUE(writeWorkbook(whole, good));
  const QByteArray bytes = readBytes(whole);

  const QString cut = dir.filePath(QStringLiteral("cut.xlsx"));
  // A ZIP file keeps its directory at the end, so the first half alone cannot be opened as an
  // archive.
  ASSERT_TRUE(writeBytes(cut, bytes.first(bytes.size() / 2)));
  const QString docx = dir.filePath(QStringLiteral("doc.xlsx"));
  // Has the content types part that Office packages share, but a Word document in place of a
  // workbook; the reason must tell this apart from a ZIP with no Office parts at all.
  ASSERT_TRUE(writeZip(docx, {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                              {QStringLiteral("word/document.xml"), "<document/>"}}));
  const QString zipOnly = dir.filePath(QStringLiteral("zip.xlsx"));
  ASSERT_TRUE(writeZip(zipOnly, {{QStringLiteral("readme.txt"), "hello"}}));
  const QString badXml = dir.filePath(QStringLiteral("badxml.xlsx"));
  ZipParts parts = workbookParts(good);
  // The binding is a reference, so the assignment changes the sheet inside parts. The new XML
  // leaves its c element open, which makes row 1 unreadable in an otherwise intact package.
  for (auto &[name, content] : parts)
    if (name == u"xl/worksheets/sheet1.xml")
      content = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"></row></sheetData></worksheet>";
  ASSERT_TRUE(writeZip(badXml, parts));
  const QString farRow = dir.filePath(QStringLiteral("farrow.xlsx"));
  TestWorkbook far = textWorkbook({{QStringLiteral("a")}});
  // Gaps between rows are filled with empty rows, so accepting this number would call for two
  // billion of them. A sheet ends at row 1,048,576.
  far.sheets[0].sheetData += "<row r=\"2000000000\"><c t=\"inlineStr\"><is><t>b</t></is></c></row>";
  ASSERT_TRUE(writeWorkbook(farRow, far));
  const QString farColumn = dir.filePath(QStringLiteral("farcolumn.xlsx"));
  TestWorkbook wide = textWorkbook({{QStringLiteral("a")}});
  // Read as a base-26 number, eight Z's give column 217,180,147,158, which is more than 32 bits
  // hold. The reason must quote the cell's address.
  wide.sheets[0].sheetData += "<row r=\"2\"><c r=\"ZZZZZZZZ2\" t=\"inlineStr\"><is><t>b</t></is></c></row>";
  ASSERT_TRUE(writeWorkbook(farColumn, wide));
  const QString noSheets = dir.filePath(QStringLiteral("nosheets.xlsx"));
  TestWorkbook empty;
  ASSERT_TRUE(writeWorkbook(noSheets, empty));

  const struct {
    QString path;
    const char16_t *reason; // the start of the reason
  } cases[] = {
      {cut, u"ZIP形式として読めません"},
      {docx, u"Excelのブックではありません（Officeの別の文書です）"},
      {zipOnly, u"Excelのブックではありません（xl/workbook.xml がありません）"},
      {badXml, u"xl/worksheets/sheet1.xml の 1 行目が読めません"},
      {noSheets, u"ワークシートがありません"},
      {farColumn, u"xl/worksheets/sheet1.xml のセル番地「ZZZZZZZZ2」が読めません"},
      {farRow, u"xl/worksheets/sheet1.xml の行番号 2000000000 が範囲外です"},
  };
  // badXml and farRow matter most for the last check: row 1 or part of it has been met by the time
  // the error shows, and still no row may be left behind.
  for (const auto &c : cases) {
    TRecordRows rows;
    QString error;
    EXPECT_FALSE(ReadXlsxSheet(c.path, {}, rows, error)) << c.path.toStdString();
    EXPECT_TRUE(error.startsWith(QString::fromUtf16(c.reason))) << error.toStdString();
    EXPECT_TRUE(rows.empty());
  }
}

} // namespace
