/*
 * Turns a TestWorkbook description into the XML parts of a spreadsheet package and stores them as
 * one archive. writeWorkbook is the whole path: workbookParts builds the parts in memory as pairs
 * of name and bytes, and writeZip writes them in that order. textWorkbook is a short way to a
 * TestWorkbook when only plain text cells matter. Names and strings are escaped on the way, but
 * the QByteArray members go in as raw XML, so the caller has to keep them well formed.
 */
#pragma once
// Small Excel workbooks made by the tests themselves: the XML parts of an .xlsx written by hand
// (so that each case shows exactly the cells, strings and formats it is about) into a zip
// archive with QuaZip.
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

using ZipParts = std::vector<std::pair<QString, QByteArray>>;

// Stops with false at the first entry that cannot be opened, written in full or closed.
inline bool writeZip(const QString &path, const ZipParts &parts) {
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdCreate))
    return false;
  for (const auto &[name, bytes] : parts) {
    QuaZipFile file(&zip);
    // write() answers the number of bytes taken, or -1 on an error, so anything but the full size
    // counts as a failure.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(bytes) != bytes.size())
      return false;
    file.close();
    // Closing the entry finishes its compressed data, so an error can first show up here.
    if (file.getZipError() != UNZ_OK)
      return false;
  }
  zip.close();
  // The archive's directory is written by close(), so the result is only known after it.
  return zip.getZipError() == UNZ_OK;
}

// The place of a sheet in TestWorkbook::sheets gives its part name, its sheetId and its
// relationship id.
struct TestSheet {
  QString name;
  QByteArray sheetData; // what stands inside <sheetData>
  QByteArray after;     // what follows it (<mergeCells> …)
  // When empty, the attribute is left out and the sheet is visible; other text is written
  // unescaped.
  QString state;        // "", "hidden"
};

struct TestWorkbook {
  std::vector<TestSheet> sheets;
  QStringList shared;         // plain shared strings, each an <si><t>
  // These items follow those of `shared`: after two plain strings, the first item here has index
  // 2.
  QByteArray sharedXml;       // or the <si> items as written (rich text, readings)
  QByteArray numFmts;         // <numFmt> elements
  // A cell with s="1" takes xfFormats[1]; a custom format id also needs its element in numFmts.
  std::vector<int> xfFormats; // the numFmtId of each cell style, style 0 first
  bool date1904 = false;
};

// Double quotes are escaped too, so the result also fits inside an attribute value such as a
// sheet's name.
inline QByteArray xmlEscaped(const QString &s) {
  return s.toHtmlEscaped().toUtf8();
}

inline ZipParts workbookParts(const TestWorkbook &wb) {
  const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  ZipParts parts;
  QByteArray types = head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                            "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
  parts.push_back({QStringLiteral("[Content_Types].xml"), types});
  QByteArray book = head + "<workbook " + ns + ">";
  if (wb.date1904)
    book += "<workbookPr date1904=\"1\"/>";
  book += "<sheets>";
  QByteArray rels = head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Three places must agree on each number: index 0 gives r:id "rId1" in the workbook, the
  // relationship "rId1", and its target worksheets/sheet1.xml, the part added here.
  for (size_t i = 0; i < wb.sheets.size(); ++i) {
    const QByteArray n = QByteArray::number(qulonglong(i + 1));
    book += "<sheet name=\"" + xmlEscaped(wb.sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"" +
            (wb.sheets[i].state.isEmpty() ? QByteArray() : " state=\"" + wb.sheets[i].state.toUtf8() + "\"") + "/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    parts.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                     head + "<worksheet " + ns + "><sheetData>" + wb.sheets[i].sheetData + "</sheetData>" +
                         wb.sheets[i].after + "</worksheet>"});
  }
  book += "</sheets></workbook>";
  // The letter endings keep these two ids apart from the numbered ids of the sheets.
  rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
  // A target with a leading slash counts from the package root, the others from the folder xl, so
  // readers meet both forms.
  rels += "<Relationship Id=\"rIdT\" Type=\"" + rel + "styles\" Target=\"/xl/styles.xml\"/>";
  rels += "</Relationships>";
  QByteArray sst = head + "<sst " + ns + ">";
  // Without xml:space="preserve" a reader may drop blanks at the ends of a string.
  for (const QString &s : wb.shared)
    sst += "<si><t xml:space=\"preserve\">" + xmlEscaped(s) + "</t></si>";
  sst += wb.sharedXml + "</sst>";
  QByteArray styles = head + "<styleSheet " + ns + "><numFmts>" + wb.numFmts + "</numFmts><cellXfs>";
  for (const int id : wb.xfFormats)
    styles += "<xf numFmtId=\"" + QByteArray::number(id) + "\" fontId=\"0\"/>";
  styles += "</cellXfs></styleSheet>";
  parts.push_back({QStringLiteral("xl/workbook.xml"), book});
  parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
  parts.push_back({QStringLiteral("xl/sharedStrings.xml"), sst});
  parts.push_back({QStringLiteral("xl/styles.xml"), styles});
  return parts;
}

inline bool writeWorkbook(const QString &path, const TestWorkbook &wb) {
  return writeZip(path, workbookParts(wb));
}

// A workbook of one sheet whose cells are all inline strings, row by row.
inline TestWorkbook textWorkbook(const std::vector<QStringList> &rows) {
  TestWorkbook wb;
  QByteArray data;
  for (size_t r = 0; r < rows.size(); ++r) {
    data += "<row r=\"" + QByteArray::number(qulonglong(r + 1)) + "\">";
    // An empty string writes no cell, and the others keep their own column: {"a", "", "c"} as the
    // first row gives A1 and C1.
    for (qsizetype c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].isEmpty())
        data += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(qulonglong(r + 1)) +
                "\" t=\"inlineStr\"><is><t>" + xmlEscaped(rows[r][c]) + "</t></is></c>";
    data += "</row>";
  }
  wb.sheets.push_back({QStringLiteral("住所録"), data, {}, {}});
  return wb;
}
