// The PDF printer's save dialog starts in the folder of the last PDF, kept in the settings
// file under a key of its own, and in the documents folder the first time.
#include "spooler/printerobject.h"
#include "platform/profilefile.h"
#include "support/tempdir.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {
struct FolderFileReset {
  ~FolderFileReset() { TPrinter::setPdfFolderFile(QString()); }
};
} // namespace

TEST(PdfFolder, StartsInDocumentsThenWhereTheLastPdfWent) {
  FolderFileReset reset;
  QTemporaryDir dir;
  const QString ini = dir.filePath("POSTCSV.INI");
  ASSERT_TRUE(writeBytes(ini, "[POSTCSV]\r\nCsvName=list.csv\r\n"));
  TPrinter::setPdfFolderFile(ini);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(TPrinter::pdfStartPath("Zettora"), documents + "/Zettora.pdf");

  ASSERT_TRUE(QDir(dir.path()).mkdir("labels"));
  ASSERT_TRUE(TPrinter::rememberPdfFolder(dir.filePath("labels/March.pdf")));
  EXPECT_EQ(TPrinter::pdfStartPath("Zettora"), dir.filePath("labels/March.pdf"));
  ASSERT_TRUE(TPrinter::rememberPdfFolder(dir.filePath("labels/宛名09.pdf")));
  EXPECT_EQ(TPrinter::pdfStartPath("Zettora"), dir.filePath("labels/宛名10.pdf"));
  // The key sits in a section of its own; the rest of the file is kept.
  const QByteArray text = readBytes(ini);
  EXPECT_TRUE(text.startsWith("[POSTCSV]\r\nCsvName=list.csv\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("[PRINT]\r\nPdfFolder=" + dir.filePath("labels").toUtf8()))
      << text.toStdString();
  ProfileFile kept(ini);
  ASSERT_TRUE(kept.load());
  EXPECT_EQ(kept.readString("PRINT", "PdfFile", QString()), QStringLiteral("宛名09.pdf"));

  // A kept folder that is gone sends the dialog back to the documents folder.
  ASSERT_TRUE(QDir(dir.filePath("labels")).removeRecursively());
  EXPECT_EQ(TPrinter::pdfStartPath("Zettora"), documents + "/Zettora.pdf");
}

TEST(PdfFolder, TheNextNameCountsTheLastOneOn) {
  const struct {
    const char *last, *next;
  } cases[] = {
      {"labels1.pdf", "labels2.pdf"},     {"宛名09.pdf", "宛名10.pdf"},
      {"list-99.pdf", "list-100.pdf"},    {"2026-12.pdf", "2026-13.pdf"},
      {"年賀状.pdf", "年賀状.pdf"},       {"v2 final.pdf", "v2 final.pdf"},
      {"labels７.pdf", "labels７.pdf"}, // a full-width digit is no counter
      {"20261215083000.pdf", "20261215083000.pdf"}, // a time stamp is no counter
      {"007", "008"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TPrinter::nextPdfName(QString::fromUtf8(c.last)), QString::fromUtf8(c.next)) << c.last;
}

TEST(PdfFolder, NothingIsKeptWithoutTheSettingsFile) {
  FolderFileReset reset;
  QTemporaryDir dir;
  TPrinter::setPdfFolderFile(dir.filePath("POSTCSV.INI")); // not written yet
  EXPECT_FALSE(TPrinter::rememberPdfFolder(dir.filePath("a.pdf")));
  EXPECT_FALSE(QFile::exists(dir.filePath("POSTCSV.INI")));
  TPrinter::setPdfFolderFile(QString());
  EXPECT_FALSE(TPrinter::rememberPdfFolder(dir.filePath("a.pdf")));
}
