// Every character of a field prints as it stands: an "&" in a record or a fixed text is no
// prefix mark (which would drop it and underline the next character), across, down a column and
// shrunk by Fit alike. Read back from the PDF with pdftotext.
#include "label/PrintCommand.h"
#include "pdftext.h"
#include "settings/PostComonU.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PrintAmpersand : public PdfJobTest {};

TCardFld textItem(int left, int top, int width, bool vertical, bool fit) {
  TCardFld f;
  f.FontName = vertical ? QStringLiteral("@ＭＳ 明朝") : QStringLiteral("ＭＳ 明朝");
  f.FontSize = 10;
  f.Tate = vertical;
  f.Fit = fit;
  f.Left = left;
  f.Top = top;
  f.Width = width;
  f.Visible = true;
  f.RoleSet = true;
  f.Role = ItemRole::Text;
  f.RoleColumn = 1;
  return f;
}

} // namespace

TEST_F(PrintAmpersand, EveryAmpersandPrints) {
  // Japan Post's own test address, a doubled mark and a lone mark at the end.
  const QStringList fields = {QStringLiteral("郵便・A&bコーポB604号"), QStringLiteral("A&&b"),
                              QStringLiteral("末尾&")};
  LabelCol = 1;
  LabelRow = 3;
  CardFlds = {};
  CardFlds[1] = textItem(10, 10, 300, false, false); // across
  CardFlds[2] = textItem(10, 40, 80, false, true);   // across, shrunk by Fit
  CardFlds[3] = textItem(500, 10, 250, true, false); // down a column
  CardFlds[4] = textItem(10, 100, 300, false, false);
  CardFlds[4].Role = ItemRole::FixedText;
  CardFlds[4].RoleColumn = 0;
  CardFlds[4].Options.FixedText = QStringLiteral("固定&文字");
  ASSERT_TRUE(SaveLabelSettings());
  CsvName = root.filePath(QStringLiteral("records.csv"));
  ASSERT_TRUE(writeBytes(CsvName, (fields.join(QStringLiteral("\r\n")) + "\r\n").toUtf8()));
  CsvFld.fill(-1);
  for (int n = 1; n <= 3; ++n)
    CsvFld[n] = 1;
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());

  QString out, err;
  QTextStream o(&out), e(&err);
  const int status =
      runPrintCommand({QStringLiteral("zettora-print"), QStringLiteral("--data-folder"), DataFolder,
                       QStringLiteral("--pdf"), pdf()},
                      o, e);
  e.flush();
  ASSERT_EQ(status, 0) << err.toStdString();
  const PdfText text = readPdfText(pdf());
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  for (const QString &field : fields) {
    SCOPED_TRACE(field.toStdString());
    int found = 0;
    for (const PdfWord &w : text.words)
      found += w.text == field;
    EXPECT_EQ(found, 3) << "across, fitted and down a column";
  }
  int fixed = 0;
  for (const PdfWord &w : text.words)
    fixed += w.text == QStringLiteral("固定&文字");
  EXPECT_EQ(fixed, 3) << "the fixed text on every label";
}
