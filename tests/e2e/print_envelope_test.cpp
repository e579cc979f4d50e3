// Envelopes end to end: the 長形3号, 長形4号 and 角形2号 sheets chosen by the print command, the
// job printed to the built-in PDF printer on upright pages of the envelope's size, a CUPS queue
// that has the envelope receiving its media name, and a queue without it refusing the job.
#include "cupsjob.h"
#include "label/EnvelopeLayout.h"
#include "label/PrintCommand.h"
#include "label/SheetPaper.h"
#include "pdftext.h"
#include "printrun.h"
#include "privatecups.h"
#include "readyrecord.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_system.h"
#include "support/pageraster.h"
#include "support/pdfjob.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct Envelope {
  const char *sheet;     // the product number --sheet takes
  const char *name;      // the paper's name in messages
  const char *media;     // the CUPS media name
  int width, height;     // tenth-millimetres, upright
  int ptWidth, ptHeight; // the size in whole points, as a printer description gives it
};
constexpr Envelope Envelopes[] = {
    {"長形3号", "長形 3 号", "EnvChou3", 1200, 2350, 340, 666},
    {"長形4号", "長形 4 号", "EnvChou4", 900, 2050, 255, 581},
    {"角形2号", "角形 2 号", "EnvKaku2", 2400, 3320, 680, 941},
};

class PrintEnvelope : public PdfJobTest {
protected:
  // An A4 job with one line of text at card pixels (20, 20): 53 across and 53 down the envelope
  // once --sheet gives the job the envelope; two records.
  void writeJob() {
    CardFlds[1] = {
        QStringLiteral("ＭＳ ゴシック"), 10, false, false, false, false, 0, 20, 20, 300, true};
    PaperLeft = PaperTop = 0;
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, QStringLiteral("宛先一\r\n宛先二\r\n").toUtf8()));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
  }

  // writeJob()'s two records printed: two pages `width` x `height`, the second record's line on
  // the second page where its box is, 53 across and 53 down, a line across and not turned;
  // sizes and places within `tolerance` tenth-millimetres.
  static void expectJobPages(const PdfText &text, int width, int height, double tolerance) {
    ASSERT_EQ(text.pages.size(), 2);
    for (const QSizeF &page : text.pages) {
      EXPECT_NEAR(page.width(), width, tolerance);
      EXPECT_NEAR(page.height(), height, tolerance);
    }
    const PdfWord *second = text.find(QStringLiteral("宛先二"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->page, 2);
    EXPECT_NEAR(second->box.left(), 53, tolerance);
    EXPECT_NEAR(second->box.top(), 53, tolerance);
    EXPECT_GT(second->box.width(), second->box.height());
  }
};

// The centres of the seven boxes, tenth-millimetres left of the envelope's right edge, and their
// centre's depth, worked by hand from Japan Post's figures: the standard boxes (5.7 x 8.0 mm,
// 12.0 mm down, ending 8.0 mm from the edge, gaps 1.1, 1.1, 1.1, 1.9, 1.3, 1.3 mm leftward) and
// the large ones of 定形外 mail (10.5 x 13.8 mm, 18.0 mm down, ending 18.0 mm from the edge, gaps
// 1.5, 1.5, 1.5, 2.5, 1.5, 1.5 mm leftward).
struct BoxCentres {
  double fromRight[7];
  double y;
};
constexpr BoxCentres StandardCentres = {{528.5, 458.5, 388.5, 312.5, 244.5, 176.5, 108.5}, 160};
constexpr BoxCentres LargeCentres = {{962.5, 842.5, 722.5, 592.5, 472.5, 352.5, 232.5}, 249};

// A plain queue's description with these papers among its own.
template <typename Papers> QByteArray papersPpd(const QString &model, const Papers &papers) {
  QByteArray ppd = PrivateCups::plainPpd(model);
  for (const Envelope &e : papers) {
    const QByteArray size = QByteArray::number(e.ptWidth) + ' ' + QByteArray::number(e.ptHeight);
    const QByteArray m(e.media);
    for (const char *keyword : {"PageSize", "PageRegion"})
      ppd.replace(QByteArray("*") + keyword + " Letter/",
                  QByteArray("*") + keyword + ' ' + m + '/' + m + ": \"<</PageSize[" + size +
                      "]>>setpagedevice\"\n*" + keyword + " Letter/");
    ppd.replace("*ImageableArea Letter/",
                "*ImageableArea " + m + '/' + m + ": \"0 0 " + size + "\"\n*ImageableArea Letter/");
    ppd.replace("*PaperDimension Letter/",
                "*PaperDimension " + m + '/' + m + ": \"" + size + "\"\n*PaperDimension Letter/");
  }
  return ppd;
}

// A plain queue's description with the three envelopes among its papers.
QByteArray envelopePpd(const QString &model) {
  return papersPpd(model, Envelopes);
}

} // namespace

// One envelope a page, standing: the page is the envelope's size with the flap side up, and the
// item lands where its box is on the envelope.
TEST_F(PrintEnvelope, EachEnvelopePrintsOnUprightPagesOfItsSize) {
  for (const Envelope &e : Envelopes) {
    SCOPED_TRACE(e.sheet);
    writeJob();
    QString out, err;
    ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                        QStringLiteral("--sheet"), QString::fromUtf8(e.sheet)},
                       &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("paper %1 (%2 x %3 mm)")
                                 .arg(QString::fromUtf8(e.name))
                                 .arg(e.width / 10)
                                 .arg(e.height / 10)))
        << out.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_NO_FATAL_FAILURE(expectJobPages(text, e.width, e.height, 2));
  }
}

// The postal code's digits in the boxes printed on each envelope, each centred in its box within
// 0.2 mm: 長形 envelopes (定形) in the standard boxes, 角形2号 (定形外) in the large ones.
TEST_F(PrintEnvelope, PostalDigitsLandInTheEnvelopesBoxes) {
  const struct {
    const char *sheet;
    int width;
    int points; // the digits' size, fit for the boxes
    const BoxCentres &centres;
  } cases[] = {{"長形3号", 1200, 12, StandardCentres},
               {"長形4号", 900, 12, StandardCentres},
               {"角形2号", 2400, 24, LargeCentres}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sheet);
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    CardFlds[1] = {gothic, c.points, false, false, false, false, 0, 10, 20, 100, true};
    CardFlds[1].RoleSet = true;
    CardFlds[1].Role = ItemRole::PostalCode;
    CardFlds[1].RoleColumn = 1;
    CardFlds[1].Options.PostBoxes = true;
    PaperLeft = PaperTop = 0;
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, QByteArray("123-4567\r\n")));
    CsvFld.fill(-1);
    CsvFld[1] = 1;
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
    QString err;
    ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                        QStringLiteral("--sheet"), QString::fromUtf8(c.sheet)},
                       nullptr, &err),
              0)
        << err.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    const QString digits = QStringLiteral("1234567");
    for (int k = 0; k < 7; ++k) {
      const double cx = c.width - c.centres.fromRight[k];
      const PdfWord *w = nullptr;
      for (const PdfWord &word : text.words)
        if (word.text == digits.mid(k, 1) && std::abs(word.box.center().x() - cx) < 50)
          w = &word;
      ASSERT_NE(w, nullptr) << "digit " << k;
      EXPECT_NEAR(w->box.center().x(), cx, 2) << "digit " << k;
      EXPECT_NEAR(w->box.center().y(), c.centres.y, 2) << "digit " << k;
    }
  }
}

// A queue that has the envelope is given its media name and prints on pages of its size; a queue
// without it refuses the job with the message postcards get, the printer and the size, and
// prints nothing.
TEST_F(PrintEnvelope, AQueueGetsTheEnvelopesMediaOrRefusesIt) {
  PrivateCups cups;
  ASSERT_TRUE(cups.start(
      {{QStringLiteral("Envelopes"), envelopePpd(QStringLiteral("Envelopes")), false, true, {}},
       {QStringLiteral("Plain"), {}, false, false, {}}}))
      << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath(QStringLiteral("forms.json"))));
  for (const Envelope &e : Envelopes) {
    SCOPED_TRACE(e.sheet);
    writeJob();
    cups.clearOutput(QStringLiteral("Envelopes"));
    // The server may drop a finished job's options from what it reports, so they are read while
    // the job waits on the stopped queue.
    ASSERT_TRUE(cups.holdJobs(QStringLiteral("Envelopes"), true)) << cups.error().toStdString();
    QString err;
    ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--printer"),
                        QStringLiteral("Envelopes"), QStringLiteral("--sheet"),
                        QString::fromUtf8(e.sheet)},
                       nullptr, &err),
              0)
        << err.toStdString();
    const QString media =
        cups.lastJobAttribute(QStringLiteral("Envelopes"), QStringLiteral("PageSize"));
    ASSERT_TRUE(cups.holdJobs(QStringLiteral("Envelopes"), false)) << cups.error().toStdString();
    EXPECT_EQ(media, QString::fromLatin1(e.media));
    PdfText text;
    ASSERT_NO_FATAL_FAILURE(readCupsJob(cups, QStringLiteral("Envelopes"),
                                        root.filePath(QStringLiteral("envelope.pdf")), text));
    ASSERT_EQ(text.pages.size(), 2);
    for (const QSizeF &page : text.pages) {
      // The queue's size is in whole points: within half a point (0.18 mm) and the rounding.
      EXPECT_NEAR(page.width(), e.width, 5);
      EXPECT_NEAR(page.height(), e.height, 5);
    }

    writeJob();
    ASSERT_EQ(
        runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--printer"),
                  QStringLiteral("Plain"), QStringLiteral("--sheet"), QString::fromUtf8(e.sheet)},
                 nullptr, &err),
        1);
    EXPECT_TRUE(err.contains(QStringLiteral("プリンタに用紙「%1」を設定できませんでした。")
                                 .arg(QString::fromUtf8(e.name))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Plain: この用紙（%1 × %2 ㎜、縦）を使えません。")
                                 .arg(e.width / 10)
                                 .arg(e.height / 10)))
        << err.toStdString();
    EXPECT_TRUE(cups.waitForJob(QStringLiteral("Plain"), 3000).isEmpty());
  }
}

// Each ready layout of each envelope printed from a CSV record: every word inside the envelope,
// 2 mm clear of its edges; the digits in the envelope's boxes; the address starting below the
// boxes; the name with 様, larger than the address, down the middle on a vertical layout.
TEST_F(PrintEnvelope, TheReadyLayoutsPrintARecordOnTheEnvelope) {
  const struct {
    const char *key, *paper;
    int width, height;
    const BoxCentres &centres;
    int boxesBottom; // tenth-millimetres down
    int layouts;     // how many ready layouts the envelope has
  } cases[] = {{"Envelope/長形3号", "chou3", 1200, 2350, StandardCentres, 200, 1},
               {"Envelope/長形4号", "chou4", 900, 2050, StandardCentres, 200, 1},
               {"Envelope/角形2号", "kaku2", 2400, 3320, LargeCentres, 318, 2}};
  const QStringList record = {QStringLiteral("100-0005"),    QStringLiteral("東京都千代田区"),
                              QStringLiteral("丸の内1-2-3"), QStringLiteral("見本商事"),
                              QStringLiteral("総務部"),      QStringLiteral("山田太郎")};
  QStringList names;
  for (const auto &c : cases) {
    labelsheets::Paper paper;
    ASSERT_TRUE(labelsheets::paperFromKeyword(QString::fromLatin1(c.paper), paper));
    const std::vector<envelopelayout::Layout> layouts = envelopelayout::layouts(paper);
    ASSERT_EQ(int(layouts.size()), c.layouts);
    for (const envelopelayout::Layout &layout : layouts) {
      SCOPED_TRACE(layout.name.toStdString());
      names << layout.name;
      LabelCol = LabelRow = 1;
      LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
      LabelSheet = QString::fromUtf8(c.key);
      LabelPaper = QString::fromLatin1(c.paper);
      PaperLeft = PaperTop = 0;
      CardFlds = {};
      for (const postcardlayout::Item &item : layout.items) {
        CardFlds[item.number] = item.field;
        CardFlds[item.number].RoleColumn = item.number;
      }
      const bool vertical = CardFlds[6].Tate;
      ASSERT_TRUE(SaveLabelSettings());
      ASSERT_NO_FATAL_FAILURE(
          writeReadyRecord(root.filePath(QStringLiteral("records.csv")), record));
      QString err;
      ASSERT_EQ(
          runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                   nullptr, &err),
          0)
          << err.toStdString();
      // The check before printing finds nothing in the ready layout.
      QString found;
      EXPECT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")},
                         &found, &err),
                0)
          << found.toStdString() << err.toStdString();
      const PdfText text = readPdfText(pdf());
      ASSERT_TRUE(text.ok) << text.error.toStdString();
      ASSERT_EQ(text.pages.size(), 1);
      EXPECT_NEAR(text.pages[0].width(), c.width, 2);
      EXPECT_NEAR(text.pages[0].height(), c.height, 2);
      ASSERT_FALSE(text.words.isEmpty());
      for (const PdfWord &w : text.words) {
        EXPECT_GE(w.box.left(), 20) << w.text.toStdString();
        EXPECT_GE(w.box.top(), 20) << w.text.toStdString();
        EXPECT_LE(w.box.right(), c.width - 20) << w.text.toStdString();
        EXPECT_LE(w.box.bottom(), c.height - 20) << w.text.toStdString();
      }
      for (int k = 0; k < 7; ++k) {
        const double cx = c.width - c.centres.fromRight[k];
        const PdfWord *found = nullptr;
        for (const PdfWord &w : text.words)
          if (w.text == QStringLiteral("1000005").mid(k, 1) &&
              std::abs(w.box.center().x() - cx) < 50 && w.box.top() < c.boxesBottom)
            found = &w;
        ASSERT_NE(found, nullptr) << "digit " << k;
        EXPECT_NEAR(found->box.center().x(), cx, 2) << "digit " << k;
        EXPECT_NEAR(found->box.center().y(), c.centres.y, 2) << "digit " << k;
      }
      const PdfWord *address = text.find(record[1]);
      const PdfWord *company = text.find(record[3]);
      const PdfWord *department = text.find(record[4]);
      const PdfWord *name = text.find(record[5]);
      const PdfWord *sama = text.find(QStringLiteral("様"));
      ASSERT_NE(address, nullptr);
      ASSERT_NE(company, nullptr);
      ASSERT_NE(department, nullptr);
      ASSERT_NE(name, nullptr);
      ASSERT_NE(sama, nullptr);
      EXPECT_GT(address->box.top(), c.boxesBottom);
      if (vertical) {
        // Columns read right to left: address, company, department, then the name, centred.
        EXPECT_GT(address->box.height(), address->box.width());
        EXPECT_GT(address->box.left(), company->box.right());
        EXPECT_GT(company->box.left(), department->box.right());
        EXPECT_GT(department->box.left(), name->box.right());
        EXPECT_NEAR(name->box.center().x(), c.width / 2.0, 10);
        EXPECT_GT(name->box.width(), address->box.width() * 1.5);
        EXPECT_GT(sama->box.top(), name->box.bottom() - 1);
      } else {
        // Lines down from the top left: address, company, department, then the name.
        EXPECT_GT(address->box.width(), address->box.height());
        EXPECT_LT(address->box.left(), c.width / 4.0);
        EXPECT_LT(address->box.bottom(), company->box.top());
        EXPECT_LT(company->box.bottom(), department->box.top());
        EXPECT_LT(department->box.bottom(), name->box.top());
        EXPECT_GT(name->box.height(), address->box.height() * 1.5);
        EXPECT_GT(sama->box.left(), name->box.right() - 1);
      }
    }
  }
  EXPECT_EQ(names, (QStringList{
                       QStringLiteral("長形3号（縦書き）"), QStringLiteral("長形4号（縦書き）"),
                       QStringLiteral("角形2号（縦書き）"), QStringLiteral("角形2号（横書き）")}));
}

// The back of each envelope, its sender layout printed with a job of three records: three
// pages, each the envelope's size with the sender's code, address and name in the lower half,
// left of the middle (the centre seam of a 長形 envelope), inside the paper.
TEST_F(PrintEnvelope, TheSenderSidePrintsOneBackARecord) {
  const struct {
    const char *key, *paper, *name;
    int width, height;
  } cases[] = {{"Envelope/長形3号", "chou3", "長形3号（差出人面）", 1200, 2350},
               {"Envelope/長形4号", "chou4", "長形4号（差出人面）", 900, 2050},
               {"Envelope/角形2号", "kaku2", "角形2号（差出人面）", 2400, 3320}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    labelsheets::Paper paper;
    ASSERT_TRUE(labelsheets::paperFromKeyword(QString::fromLatin1(c.paper), paper));
    const std::vector<envelopelayout::Layout> backs = envelopelayout::senderSide(paper);
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0].name, QString::fromUtf8(c.name));
    LabelCol = LabelRow = 1;
    LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
    LabelSheet = QString::fromUtf8(c.key);
    LabelPaper = QString::fromLatin1(c.paper);
    PaperLeft = PaperTop = 0;
    CardFlds = {};
    for (const postcardlayout::Item &item : backs[0].items)
      CardFlds[item.number] = item.field;
    CardFlds[2].Options.FixedText = QStringLiteral("大阪市北区梅田");
    CardFlds[3].Options.FixedText = QStringLiteral("鈴木花子");
    ASSERT_TRUE(SaveLabelSettings());
    CsvName = root.filePath(QStringLiteral("records.csv"));
    ASSERT_TRUE(writeBytes(CsvName, QStringLiteral("宛先一\r\n宛先二\r\n宛先三\r\n").toUtf8()));
    CsvFld.fill(-1);
    CsvHead = false;
    ASSERT_TRUE(SaveCsvSettings());
    QString err;
    ASSERT_EQ(
        runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf()},
                 nullptr, &err),
        0)
        << err.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 3);
    for (int page = 1; page <= 3; ++page) {
      SCOPED_TRACE(page);
      EXPECT_NEAR(text.pages[page - 1].width(), c.width, 2);
      EXPECT_NEAR(text.pages[page - 1].height(), c.height, 2);
      int found = 0;
      for (const PdfWord &w : text.words) {
        if (w.page != page)
          continue;
        ++found;
        EXPECT_GT(w.box.top(), c.height / 2.0) << w.text.toStdString();
        EXPECT_LT(w.box.right(), c.width / 2.0) << w.text.toStdString();
        EXPECT_GE(w.box.left(), 20) << w.text.toStdString();
        EXPECT_LE(w.box.bottom(), c.height - 20) << w.text.toStdString();
      }
      EXPECT_EQ(found, 3);
    }
    for (const char *word : {"〒000-0000", "大阪市北区梅田", "鈴木花子"}) {
      const PdfWord *w = text.find(QString::fromUtf8(word));
      ASSERT_NE(w, nullptr) << word;
    }
    const PdfWord *address = text.find(QStringLiteral("大阪市北区梅田"));
    const PdfWord *name = text.find(QStringLiteral("鈴木花子"));
    EXPECT_GT(address->box.height(), address->box.width()); // vertical columns
    EXPECT_GT(name->box.height(), name->box.width());
    EXPECT_GT(address->box.left(), name->box.right()); // the address right of the name
  }
}

// The unfolded 往復はがき on its side (paper 69) goes to a queue as CUPS's DoublePostcard, as the
// envelopes go by their media names: the queue that has it receives the job on pages of
// 200 x 148 mm, one a record; a queue without it refuses the job and prints nothing.
TEST_F(PrintEnvelope, AQueueGetsTheReplyCardsMediaOrRefusesIt) {
  // 200 x 148 mm in whole points, the queue's own paper beside the upright one (paper 82).
  constexpr Envelope ReplyCards[] = {
      {"往復はがき（宛名面）", "往復はがき（横）", "DoublePostcard", 2000, 1480, 567, 420},
      {"往復はがき", "往復はがき", "DoublePostcardRotated", 1480, 2000, 420, 567}};
  PrivateCups cups;
  ASSERT_TRUE(cups.start({{QStringLiteral("Cards"), papersPpd(QStringLiteral("Cards"), ReplyCards),
                           false, true, {}},
                          {QStringLiteral("Plain"), {}, false, false, {}}}))
      << cups.error().toStdString();
  QTemporaryDir forms;
  Printer()->setSpooler(makeSystemSpooler(forms.filePath(QStringLiteral("forms.json"))));
  const Envelope &card = ReplyCards[0];
  writeJob();
  ASSERT_TRUE(cups.holdJobs(QStringLiteral("Cards"), true)) << cups.error().toStdString();
  QString out, err;
  ASSERT_EQ(
      runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--printer"),
                QStringLiteral("Cards"), QStringLiteral("--sheet"), QString::fromUtf8(card.sheet)},
               &out, &err),
      0)
      << err.toStdString();
  const QString media = cups.lastJobAttribute(QStringLiteral("Cards"), QStringLiteral("PageSize"));
  ASSERT_TRUE(cups.holdJobs(QStringLiteral("Cards"), false)) << cups.error().toStdString();
  EXPECT_EQ(media, QStringLiteral("DoublePostcard"));
  EXPECT_TRUE(out.contains(QStringLiteral("2 pages, 2 labels printed"))) << out.toStdString();
  PdfText text;
  ASSERT_NO_FATAL_FAILURE(
      readCupsJob(cups, QStringLiteral("Cards"), root.filePath(QStringLiteral("card.pdf")), text));
  // The item lies where its box is on the card.
  ASSERT_NO_FATAL_FAILURE(expectJobPages(text, card.width, card.height, 5));

  writeJob();
  ASSERT_EQ(
      runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--printer"),
                QStringLiteral("Plain"), QStringLiteral("--sheet"), QString::fromUtf8(card.sheet)},
               nullptr, &err),
      1);
  EXPECT_TRUE(err.contains(QStringLiteral("プリンタに用紙「往復はがき（横）」を設定できませんでした。")))
      << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("Plain: この用紙（200 × 148 ㎜、縦）を使えません。")))
      << err.toStdString();
  EXPECT_TRUE(cups.waitForJob(QStringLiteral("Plain"), 3000).isEmpty());
}

// The envelopes' and the 往復はがき's ready layouts by name: `--csv` and `--layout` print them on
// their own paper from a file with a header and no settings at all, the columns placed by the
// header's names (the file's order is not the layout's).
TEST_F(PrintEnvelope, ReadyLayoutsPrintByNameWithNoSettingsFile) {
  QTemporaryDir empty;
  const QString csv = root.filePath(QStringLiteral("住所録.csv"));
  ASSERT_TRUE(writeBytes(csv, QStringLiteral("氏名,郵便番号,住所1,住所2,会社名\r\n"
                                             "山田太郎,100-0005,東京都千代田区,丸の内1-2-3,見本商事\r\n")
                                  .toUtf8()));
  const struct {
    const char *layout;
    int width, height;
  } cases[] = {{"長形3号（縦書き）", 1200, 2350},
               {"長形4号（縦書き）", 900, 2050},
               {"角形2号（縦書き）", 2400, 3320},
               {"角形2号（横書き）", 2400, 3320},
               {"往復はがき（宛名面）", 2000, 1480}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.layout);
    QString err;
    ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), empty.path(), QStringLiteral("--csv"), csv,
                        QStringLiteral("--layout"), QString::fromUtf8(c.layout),
                        QStringLiteral("--pdf"), pdf()},
                       nullptr, &err),
              0)
        << err.toStdString();
    const PdfText text = readPdfText(pdf());
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), c.width, 2);
    EXPECT_NEAR(text.pages[0].height(), c.height, 2);
    // The name with its honorific, the company and the address, each from its own column.
    QString all;
    for (const PdfWord &w : text.words)
      all += w.text;
    for (const char *part : {"山田", "太郎", "様", "見本商事", "千代田区"})
      EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part << " in " << all.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(empty.path()).filePath(QStringLiteral("POSTCSV.INI"))));
}

// The outline page of an envelope, to hold against one: the envelope's edges on a page of its
// size, and its printed postal-code boxes where the layout expects them (the standard boxes on
// 長形, the larger ones 18.0 mm down on 角形2号), moved by the offsets as the print is.
TEST_F(PrintEnvelope, TheOutlinePageShowsTheEnvelopesEdgesAndBoxes) {
  const struct {
    const char *sheet;
    int width, height;
    const BoxCentres &centres;
    int boxWidth, boxHeight;
  } cases[] = {{"長形3号", 1200, 2350, StandardCentres, 57, 80},
               {"長形4号", 900, 2050, StandardCentres, 57, 80},
               {"角形2号", 2400, 3320, LargeCentres, 105, 138}};
  writeJob();
  PaperLeft = 1.5; // millimetres right and down
  PaperTop = 2.0;
  ASSERT_TRUE(SaveLabelSettings());
  const int offX = 15, offY = 20;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sheet);
    QString err;
    ASSERT_EQ(runPrint({QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf(),
                        QStringLiteral("--outline"), QStringLiteral("--sheet"),
                        QString::fromUtf8(c.sheet)},
                       nullptr, &err),
              0)
        << err.toStdString();
    const QImage page = rasterTenthMm(pdf(), root.filePath(QStringLiteral("page")));
    ASSERT_NEAR(page.width(), c.width, 2);
    ASSERT_NEAR(page.height(), c.height, 2);
    // The envelope's left and top edges, halfway along.
    EXPECT_NEAR(inkedRunAt(page, true, c.height / 2 + offY, offX, 8, 160), offX, 2);
    EXPECT_NEAR(inkedRunAt(page, false, c.width / 2 + offX, offY, 8, 160), offY, 2);
    // Each box's left and right edges across its middle.
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      const double centre = c.width - c.centres.fromRight[k] + offX;
      const int middle = int(c.centres.y) + offY;
      const int left = int(std::lround(centre - c.boxWidth / 2.0));
      EXPECT_NEAR(inkedRunAt(page, true, middle, left, 4, 160), left, 2);
      EXPECT_NEAR(inkedRunAt(page, true, middle, left + c.boxWidth, 4, 160), left + c.boxWidth, 2);
      EXPECT_EQ(inkedRunAt(page, true, middle, int(centre), c.boxWidth / 2 - 8, 160), -1000)
          << "nothing inside";
    }
  }
}
