// The designer's printer: the choice it starts from on a first run, and the saving of the
// printer choice after the set-up dialog.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "printer/plSetPrinter.h"
#include "support/messagescript.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

class DesignerPrinter : public DesignerTest {
protected:
  void TearDown() override { TplSetPrinter::setSetupDialogRunner({}); }
  QString plvPath() const { return DataFolder + QStringLiteral("Zetrax.plv"); }
};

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
            QStringList({QStringLiteral("プリンタ設定の保存に失敗しました。"), plvPath()}));
  // The choice still holds for this session.
  EXPECT_EQ(w->lblPaperW->text(), QStringLiteral("297.0"));

  // Saved where it can be: no word.
  ASSERT_TRUE(QDir(plvPath()).removeRecursively());
  QTest::mouseClick(w->ssbPrint, Qt::LeftButton);
  EXPECT_EQ(boxes.shown().size(), 1);
  EXPECT_TRUE(QFileInfo(plvPath()).isFile());
}
