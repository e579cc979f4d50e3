// The sender in the designer: 「差出人」 keeps the texts typed in its dialog in the data folder;
// 「差出人面を印刷」 asks how many backs it prints and opens the preview of the envelope's
// 差出人面, one page for every envelope the print button prints; on a paper that is no envelope
// it says so, and without a sender it asks for one first.
#include "designerfixture.h"

#include "designer/FrmSenderU.h"
#include "label/SenderSide.h"
#include "preview/plPrev.h"
#include "previewform/PLPREVFRM.h"
#include "support/messagescript.h"
#include "support/modalscript.h"
#include "support/spy.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class SenderTest : public DesignerTest {
protected:
  MessageScript boxes;

  // Records R0, R1, R2 (the second of 2 copies) on 長形3号, item 1 reading column 1.
  std::unique_ptr<TFrmCsvLabelSet> openEnvelope(bool envelope = true) {
    FakePrinter office;
    office.name = QStringLiteral("Office");
    office.papers.append({73, QStringLiteral("長形 3 号"), 1200, 2350});
    Printer()->setSpooler(std::make_shared<FakeSpooler>(QList<FakePrinter>{office}));
    writeCsv(QStringLiteral("R0,1\r\nR1,2\r\nR2,1\r\n"));
    CsvFsu = 2;
    EXPECT_TRUE(SaveCsvSettings());
    if (envelope) {
      LabelCol = LabelRow = 1;
      LabelTopSp = LabelBotSp = LabelLefSp = LabelRigSp = LabelTateSp = LabelYokoSp = 0;
      LabelSheet = QStringLiteral("Envelope/長形3号");
      LabelPaper = QStringLiteral("chou3");
    }
    CardFlds[1] = {
        QStringLiteral("IPAGothic"), 10, false, false, false, false, 0, 40, 40, 100, true};
    EXPECT_TRUE(SaveLabelSettings());
    auto w = open();
    w->PageControl2->setCurrentIndex(2);
    return w;
  }
};

const senderside::Sender Typed = {QStringLiteral("530-0001"), QStringLiteral("大阪市北区梅田"),
                                  QStringLiteral("鈴木花子")};

// Fills the dialog as a user types and presses OK.
void typeSender(QWidget *shown) {
  auto *dialog = qobject_cast<TFrmSender *>(shown);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("差出人"));
  typeText(dialog->edtSenderCode, Typed.postalCode);
  typeText(dialog->edtSenderAddress, Typed.address);
  typeText(dialog->edtSenderName, Typed.name);
  QTest::mouseClick(dialog->bbtnOk, Qt::LeftButton);
}

} // namespace

TEST_F(SenderTest, TheSenderIsTypedOnceAndKept) {
  auto w = openEnvelope();
  {
    ModalScript modal({typeSender});
    QTest::mouseClick(w->bbtnSender, Qt::LeftButton);
    EXPECT_EQ(modal.handled(), 1);
  }
  senderside::Sender stored;
  ASSERT_TRUE(senderside::load(stored));
  EXPECT_EQ(stored, Typed);
  // Opened again it shows what is kept; キャンセル changes nothing.
  ModalScript again({[](QWidget *shown) {
    auto *dialog = qobject_cast<TFrmSender *>(shown);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->edtSenderAddress->text(), Typed.address);
    typeText(dialog->edtSenderName, QStringLiteral("別の名前"));
    QTest::mouseClick(dialog->bbtnCancel, Qt::LeftButton);
  }});
  QTest::mouseClick(w->bbtnSender, Qt::LeftButton);
  EXPECT_EQ(again.handled(), 1);
  ASSERT_TRUE(senderside::load(stored));
  EXPECT_EQ(stored, Typed);
}

TEST_F(SenderTest, TheBacksPrintOncePerEnvelope) {
  ASSERT_TRUE(senderside::save(Typed));
  auto w = openEnvelope();
  boxes.answer(msgbox::Result::Yes);
  int pages = 0;
  QStringList texts;
  {
    ModalScript modal({[&](QWidget *shown) {
      auto *form = qobject_cast<TplPrevForm *>(shown);
      ASSERT_NE(form, nullptr);
      pages = w->plPrev1->PageCount();
      for (int n = 1; n <= pages; ++n) {
        Picture *pic = w->plPrev1->GetMetaImage(n);
        ASSERT_NE(pic, nullptr);
        for (const SpyText &t :
             spyPicture(*pic, w->plPrev1->ViewWidth(), w->plPrev1->ViewHeight()).texts)
          texts << t.text;
      }
      form->close();
    }});
    QTest::mouseClick(w->bbtnSenderSide, Qt::LeftButton);
    EXPECT_EQ(modal.handled(), 1);
  }
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("差出人面を 4 枚印刷します。\r\n"
                                       "宛名面を印刷した封筒を裏返してセットして下さい。\r\n"
                                       "よろしいですか？")});
  // Four envelopes: R0, R1 twice, R2; each back carries the sender and no record.
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(texts.count(QStringLiteral("〒530-0001")), 4) << texts.join(u'|').toStdString();
  for (const QString &t : texts)
    EXPECT_FALSE(t.startsWith(u'R')) << t.toStdString();
  // The address print still prints the records afterwards.
  boxes.answer(msgbox::Result::Yes);
  ModalScript addresses({[&](QWidget *shown) {
    pages = w->plPrev1->PageCount();
    shown->close();
  }});
  QTest::mouseClick(w->bbtnPrint, Qt::LeftButton);
  EXPECT_EQ(pages, 4);
}

// Labels on A4: nothing to turn over, and it is said. On an envelope without a stored sender the
// dialog comes first; cancelled, nothing prints.
TEST_F(SenderTest, NoEnvelopeOrNoSenderPrintsNoBacks) {
  {
    auto w = openEnvelope(false);
    ModalScript modal;
    QTest::mouseClick(w->bbtnSenderSide, Qt::LeftButton);
    EXPECT_EQ(modal.handled(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("差出人面は封筒にだけ印刷できます。")});
  }
  auto w = openEnvelope();
  const qsizetype said = boxes.texts().size();
  ModalScript modal({[](QWidget *shown) {
    auto *dialog = qobject_cast<TFrmSender *>(shown);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->bbtnCancel, Qt::LeftButton);
  }});
  QTest::mouseClick(w->bbtnSenderSide, Qt::LeftButton);
  EXPECT_EQ(modal.handled(), 1);
  EXPECT_EQ(boxes.texts().size(), said);
  EXPECT_FALSE(QFileInfo::exists(senderside::path()));
}
