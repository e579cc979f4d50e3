// The designer's printer: the choice it starts from on a first run, and the saving of the
// printer choice after the set-up dialog.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "preview/plPrev.h"
#include "printer/plSetPrinter.h"
#include "support/messagescript.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

class DesignerPrinter : public DesignerTest {
protected:
  void TearDown() override {
    TplSetPrinter::setSetupDialogRunner({});
    TPrinter::setPdfPathAsker({});
  }
  QString plvPath() const { return DataFolder + QStringLiteral("Zetrax.plv"); }

  // The only printer, and the default: Letter from tray 1 unless told otherwise.
  void useLetterPrinter() {
    FakePrinter letter;
    letter.name = QStringLiteral("Letter Office");
    letter.papers = {{1, QStringLiteral("Letter"), 2159, 2794},
                     {9, QStringLiteral("A4"), 2100, 2970},
                     {13, QStringLiteral("B5 (JIS)"), 1820, 2570}};
    letter.bins = {{1, QStringLiteral("トレイ 1")}, {7, QStringLiteral("自動選択")}};
    letter.defaultPaper = 1;
    letter.defaultBin = 1;
    Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{letter}));
  }
};

// The size of the first page of `pdf` in points, from pdftotext.
QSizeF firstPageSize(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                        QStringLiteral("1"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  static const QRegularExpression page(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  const auto m = page.match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

TEST_F(DesignerPrinter, AFailedSaveOfThePrinterChoiceIsSaid) {
  writeCsv(QStringLiteral("a\r\n"));
  // A folder where the file should be: it can be neither read nor replaced, for root too.
  ASSERT_TRUE(QDir().mkpath(plvPath()));
  MessageScript boxes;
  auto w = open();
  ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
  TplSetPrinter::setSetupDialogRunner([](TplSetPrinter *p) {
    p->setOrientation(poLandscape);
    return true;
  });
  QTest::mouseClick(w->ssbPrint, Qt::LeftButton);
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(boxes.shown()[0].text.split(QStringLiteral("\r\n")),
            QStringList({QStringLiteral("プリンタ設定の保存に失敗しました。"),
                         plvPath() + QStringLiteral(": Is a directory")}));
  // The choice still holds for this session.
  EXPECT_EQ(w->lblPaperW->text(), QStringLiteral("297.0"));

  // Saved where it can be: no word.
  ASSERT_TRUE(QDir(plvPath()).removeRecursively());
  QTest::mouseClick(w->ssbPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.shown().size(), 1);
  EXPECT_TRUE(QFileInfo(plvPath()).isFile());
}

TEST_F(DesignerPrinter, AFirstRunPrintsA4PortraitFromTheAutomaticTrayOnALetterPrinter) {
  useLetterPrinter();
  writeCsv(QStringLiteral("宛名\r\n"));
  CardFlds[1] = {QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 0, 0, 100, true};
  ASSERT_TRUE(SaveLabelSettings());
  ASSERT_FALSE(QFile::exists(plvPath()));
  MessageScript boxes;
  auto w = open();
  TplSetPrinter &p = *w->plSetLabel;
  EXPECT_EQ(p.PrinterName(), QStringLiteral("Letter Office"));
  EXPECT_EQ(p.PaperNumber(), 9);
  EXPECT_EQ(p.BinNumber(), 7);
  EXPECT_EQ(p.Orientation(), poPortrait);
  EXPECT_EQ(w->lblPaperName->text(), QStringLiteral("A4"));
  EXPECT_EQ(w->lblPaperW->text(), QStringLiteral("210.0"));
  EXPECT_EQ(w->lblPaperH->text(), QStringLiteral("297.0"));

  // And the printed page is A4: 595.3 x 841.9 points (Letter would be 612 x 792).
  const QString pdf = root.filePath(QStringLiteral("first.pdf"));
  TPrinter::setPdfPathAsker([&](const QString &) { return pdf; });
  ASSERT_TRUE(w->PrepareLabelJob());
  w->plPrev1->Print();
  EXPECT_TRUE(w->plPrev1->LastPrintSucceeded()) << boxes.texts().join(u'|').toStdString();
  const QSizeF size = firstPageSize(pdf);
  EXPECT_NEAR(size.width(), 595.3, 0.5);
  EXPECT_NEAR(size.height(), 841.9, 0.5);
}

TEST_F(DesignerPrinter, AStoredPrinterChoiceWinsOverTheDesignedOne) {
  useLetterPrinter();
  {
    TplSetPrinter stored;
    stored.setObjectName(QStringLiteral("plSetLabel"));
    stored.setPrinterName(QStringLiteral("Letter Office"));
    ASSERT_TRUE(stored.SetPaperNumber(13));
    ASSERT_TRUE(stored.SetOrientation(poLandscape));
    ASSERT_TRUE(stored.SaveToFile(plvPath()));
  }
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  EXPECT_EQ(w->plSetLabel->PaperNumber(), 13);
  EXPECT_EQ(w->plSetLabel->Orientation(), poLandscape);
  EXPECT_EQ(w->lblPaperName->text(), QStringLiteral("B5 (JIS)"));
  EXPECT_EQ(w->lblPaperW->text(), QStringLiteral("257.0"));
}

// A printer file cut short is told once a run, with a copy of it as found; the designer opens
// on the default printer as before.
TEST_F(DesignerPrinter, ADamagedPrinterFileIsToldOnceAndKept) {
  useLetterPrinter();
  QByteArray whole;
  {
    TplSetPrinter stored;
    stored.setObjectName(QStringLiteral("plSetLabel"));
    stored.setPrinterName(QStringLiteral("Letter Office"));
    ASSERT_TRUE(stored.SetPaperNumber(13));
    whole = stored.SaveToStream();
  }
  const QByteArray cut = whole.left(whole.size() / 2);
  ASSERT_TRUE(writeBytes(plvPath(), cut));
  writeCsv(QStringLiteral("a\r\n"));
  MessageScript boxes;
  auto w = open();
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
  EXPECT_EQ(boxes.shown()[0].text.split(QStringLiteral("\r\n")),
            (QStringList{
                QStringLiteral("プリンタ設定ファイルに壊れた箇所があったため、その設定を既定値に戻しました。"),
                plvPath(),
                QStringLiteral("ファイルの形を読めません（途中で切れているか、知らない値があります）"),
                QStringLiteral("元のファイルを ") + plvPath() + QStringLiteral(".bak に残しました。")}));
  EXPECT_EQ(readBytes(plvPath() + QStringLiteral(".bak")), cut);
  EXPECT_EQ(w->lblPrinterName->text(), QStringLiteral("Letter Office"));
  w.reset();
  // The designer opened again in the same run says nothing more.
  auto again = open();
  EXPECT_EQ(boxes.shown().size(), 1);
}

// A device block whose size disagrees with its declared one is dropped and named.
TEST_F(DesignerPrinter, ADeviceBlockOfTheWrongSizeIsNamed) {
  useLetterPrinter();
  TplSetPrinter stored;
  ASSERT_TRUE(stored.LoadFromStream(TplSetPrinter().SaveToStream()));
  EXPECT_TRUE(stored.LoadProblems.isEmpty()) << stored.LoadProblems.join(u'|').toStdString();
  stored.DevSize = int(stored.ASettings.size()) + 3;
  const QByteArray wrong = stored.SaveToStream();
  TplSetPrinter reader;
  ASSERT_TRUE(reader.LoadFromStream(wrong));
  ASSERT_EQ(reader.LoadProblems.size(), 1) << reader.LoadProblems.join(u'|').toStdString();
  EXPECT_TRUE(reader.LoadProblems[0].startsWith(QStringLiteral("ADevData: 大きさ ")))
      << reader.LoadProblems[0].toStdString();
}
