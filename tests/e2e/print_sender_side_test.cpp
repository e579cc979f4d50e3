// The sender side as a second job, end to end: `zettora-print --sender-side` prints the stored
// sender (SENDER.INI in the data folder) on the back of each envelope the address job prints,
// one page a back: the records' copies counted, only the records chosen with --only. Each page
// holds the sender's code, address and name in the lower half, left of the middle (the centre
// seam of a 長形 envelope), the address and name in vertical columns. Without a sender, or on a
// paper that is no envelope, nothing prints and the reason is said.
#include "label/EnvelopeLayout.h"
#include "label/PrintCommand.h"
#include "label/SenderSide.h"
#include "pdftext.h"
#include "printrun.h"
#include "settings/PostComonU.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const senderside::Sender Sender = {
    QStringLiteral("530-0001"), QStringLiteral("大阪府大阪市北区梅田"), QStringLiteral("鈴木花子")};

class PrintSenderSide : public PdfJobTest {
protected:
  // The envelope's ready address layout over three records whose fourth column holds their
  // copies (1, 2, 1): four envelopes.
  void writeJob(const char *key, const char *paper) {
    labelsheets::Paper p;
    ASSERT_TRUE(labelsheets::paperFromKeyword(QString::fromLatin1(paper), p));
    LabelCol = LabelRow = 1;
    LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
    LabelSheet = QString::fromUtf8(key);
    LabelPaper = QString::fromLatin1(paper);
    PaperLeft = PaperTop = 0;
    CardFlds = {};
    const std::vector<envelopelayout::Layout> layouts = envelopelayout::layouts(p);
    for (const postcardlayout::Item &item : layouts.front().items)
      CardFlds[item.number] = item.field;
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, QStringLiteral("100-0005,東京都千代田区,山田太郎,1\r\n"
                                                   "150-0001,東京都渋谷区,佐藤一郎,2\r\n"
                                                   "060-0001,北海道札幌市,高橋次郎,1\r\n")
                                        .toUtf8()));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvFld[2] = 2;
    CsvFld[6] = 3;
    CsvFsu = 4;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }
};

} // namespace

TEST_F(PrintSenderSide, EachEnvelopesBackCarriesTheStoredSender) {
  const struct {
    const char *key, *paper;
    int width, height;
  } cases[] = {{"Envelope/長形3号", "chou3", 1200, 2350},
               {"Envelope/長形4号", "chou4", 900, 2050},
               {"Envelope/角形2号", "kaku2", 2400, 3320}};
  ASSERT_TRUE(senderside::save(Sender));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.paper);
    writeJob(c.key, c.paper);
    const struct {
      QStringList only;
      int backs;
    } runs[] = {{{}, 4}, {{QStringLiteral("--only"), QStringLiteral("2-3")}, 3}};
    for (const auto &r : runs) {
      SCOPED_TRACE(r.backs);
      QString out, err;
      ASSERT_EQ(
          runPrint(QStringList{QStringLiteral("--data-folder"), DataFolder,
                               QStringLiteral("--sender-side"), QStringLiteral("--pdf"), pdf()} +
                       r.only,
                   &out, &err),
          0)
          << err.toStdString();
      EXPECT_TRUE(out.contains(QStringLiteral("%1 pages, %1 labels printed").arg(r.backs)))
          << out.toStdString();
      const PdfText text = readPdfText(pdf());
      ASSERT_TRUE(text.ok) << text.error.toStdString();
      ASSERT_EQ(text.pages.size(), r.backs);
      for (int page = 1; page <= r.backs; ++page) {
        SCOPED_TRACE(page);
        EXPECT_NEAR(text.pages[page - 1].width(), c.width, 2);
        EXPECT_NEAR(text.pages[page - 1].height(), c.height, 2);
        QStringList words;
        const PdfWord *address = nullptr, *name = nullptr, *code = nullptr;
        for (const PdfWord &w : text.words) {
          if (w.page != page)
            continue;
          words << w.text;
          // Every word in the lower half, left of the middle, inside the paper.
          EXPECT_GT(w.box.top(), c.height / 2.0) << w.text.toStdString();
          EXPECT_LT(w.box.right(), c.width / 2.0) << w.text.toStdString();
          EXPECT_GE(w.box.left(), 20) << w.text.toStdString();
          EXPECT_LE(w.box.bottom(), c.height - 20) << w.text.toStdString();
          if (w.text == Sender.address)
            address = &w;
          if (w.text == Sender.name)
            name = &w;
          if (w.text.startsWith(u'〒'))
            code = &w;
        }
        // The sender alone: no record's text on the back.
        words.sort();
        QStringList sender = {QStringLiteral("〒530-0001"), Sender.address, Sender.name};
        sender.sort();
        EXPECT_EQ(words, sender) << words.join(u' ').toStdString();
        ASSERT_NE(address, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_GT(address->box.height(), address->box.width() * 3); // columns
        EXPECT_GT(name->box.height(), name->box.width() * 3);
        EXPECT_GT(address->box.left(), name->box.right()); // read right to left
        // The code a line across, below the columns.
        ASSERT_NE(code, nullptr);
        EXPECT_GT(code->box.width(), code->box.height());
        EXPECT_GT(code->box.top(), std::max(address->box.bottom(), name->box.bottom()));
      }
    }
  }
}

// Nothing prints without a sender, on a paper that is no envelope, or with --check; each is
// said.
TEST_F(PrintSenderSide, WithoutASenderOrAnEnvelopeNothingPrints) {
  writeJob("Envelope/長形3号", "chou3");
  const QStringList args = {QStringLiteral("--data-folder"), DataFolder,
                            QStringLiteral("--sender-side"), QStringLiteral("--pdf"), pdf()};
  QString out, err;
  EXPECT_EQ(runPrint(args, &out, &err), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("差出人が登録されていません。\n") + senderside::path()))
      << err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf()));

  ASSERT_TRUE(senderside::save(Sender));
  LabelPaper.clear();
  LabelSheet.clear();
  LabelCol = 2;
  LabelRow = 6;
  LabelTopSp = LabelBotSp = 100;
  LabelLefSp = LabelRigSp = 80;
  ASSERT_TRUE(SaveLabelSettings());
  EXPECT_EQ(runPrint(args, &out, &err), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("差出人面は封筒にだけ印刷できます。\nA4")))
      << err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf()));

  EXPECT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--sender-side"),
                      QStringLiteral("--check")},
                     &out, &err),
            2);
}

// The sender is kept as typed and read back; a file that cannot be read is said.
TEST_F(PrintSenderSide, TheSenderIsKeptInTheDataFolder) {
  senderside::Sender read;
  ASSERT_TRUE(senderside::load(read));
  EXPECT_TRUE(read.empty());
  ASSERT_TRUE(senderside::save(Sender));
  EXPECT_EQ(senderside::path(), DataFolder + QStringLiteral("SENDER.INI"));
  ASSERT_TRUE(senderside::load(read));
  EXPECT_EQ(read, Sender);
  // In the settings format: a section of its own, Shift-JIS, CR LF.
  const QByteArray bytes = readBytes(senderside::path());
  EXPECT_TRUE(bytes.startsWith("[SENDER]\r\nPOSTALCODE=530-0001\r\n")) << bytes.toStdString();
  ASSERT_TRUE(QFile::remove(senderside::path()));
  ASSERT_TRUE(QDir().mkpath(senderside::path()));
  QString error;
  EXPECT_FALSE(senderside::load(read, &error));
  EXPECT_TRUE(error.startsWith(senderside::path())) << error.toStdString();
}
