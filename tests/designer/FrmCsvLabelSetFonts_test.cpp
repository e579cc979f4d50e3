// Fonts on the designer's card: the Windows face names of a layout made on Windows, vertical
// writing with their "@" forms, a face stored under another of its family's names, and bold.
#include "designerfixture.h"

#include "controls/ShineSpdBtn.h"
#include "support/ink.h"

#include <QComboBox>
#include <QTest>

namespace {

class CardFontTest : public DesignerTest {
protected:
  std::unique_ptr<TFrmCsvLabelSet> w;

  // Item 1 visible with the given face, the rest as the default settings file has them.
  void openWith(const QString &face, bool tate = false) {
    writeCsv(QString::fromUtf8("一一一,東京都\r\n"));
    CardFlds[1].Visible = true;
    CardFlds[1].FontName = face;
    CardFlds[1].Tate = tate;
    ASSERT_TRUE(SaveLabelSettings());
    w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  TPaintBoxEL *box() { return w->pbeFld[1]; }

  // The box as it shows on the white card.
  QImage shot() {
    QImage img(box()->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawPixmap(0, 0, box()->grab());
    return img;
  }
  // The box's inside, without its frame.
  QRect inside() const { return QRect(QPoint(2, 2), w->pbeFld[1]->size() - QSize(4, 4)); }
};

// How much black there is: the sum of every pixel's darkness (a thin stroke on a screen is grey,
// a bold one darker and wider).
int darkness(const QImage &img, const QRect &area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      n += 255 - qGray(img.pixel(x, y));
  return n;
}

} // namespace

TEST_F(CardFontTest, DefaultLayoutTurnsVerticalWithTheWindowsFace) {
  // The default settings file names the Windows face for every item.
  ASSERT_EQ(CardFlds[1].FontName, QString::fromUtf8("ＭＳ ゴシック"));
  openWith(CardFlds[1].FontName);
  EXPECT_EQ(w->cmbFldFont->currentText(), QString::fromUtf8("ＭＳ ゴシック"));
  ASSERT_EQ(box()->Moji, QString::fromUtf8("一一一"));

  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  EXPECT_TRUE(box()->Tate());
  EXPECT_EQ(w->cmbFldFont->currentText(), QString::fromUtf8("@ＭＳ ゴシック"));
  EXPECT_EQ(box()->Font.faceName, QString::fromUtf8("@ＭＳ ゴシック"));
  // The three strokes stand upright, one under the other: three flat marks, not one tall line.
  const QImage img = shot();
  const auto rows = inkRows(img, inside());
  ASSERT_EQ(rows.size(), 3u);
  for (const auto &r : rows) {
    EXPECT_LE(r.second - r.first + 1, 3);
    EXPECT_GE(inkBox(img, QRect(0, r.first, img.width(), r.second - r.first + 1)).width(), 9);
  }

  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  EXPECT_FALSE(box()->Tate());
  EXPECT_EQ(w->cmbFldFont->currentText(), QString::fromUtf8("ＭＳ ゴシック"));
  EXPECT_EQ(box()->Font.faceName, QString::fromUtf8("ＭＳ ゴシック"));
}

TEST_F(CardFontTest, EveryWindowsFaceOfALayoutIsSelected) {
  for (const char *face : {"ＭＳ 明朝", "@ＭＳ Ｐゴシック", "MS UI Gothic", "@メイリオ"}) {
    openWith(QString::fromUtf8(face), face[0] == '@');
    EXPECT_EQ(w->cmbFldFont->currentText(), QString::fromUtf8(face));
    w.reset();
  }
}

TEST_F(CardFontTest, FaceStoredUnderAnotherNameOfItsFamilyIsSelected) {
  // Saved where the list showed the Japanese name of the family.
  openWith(QString::fromUtf8("@IPA明朝"), true);
  EXPECT_EQ(w->cmbFldFont->currentText(), QStringLiteral("@IPAMincho"));
  QTest::mouseClick(w->ssbTate, Qt::LeftButton);
  EXPECT_EQ(w->cmbFldFont->currentText(), QStringLiteral("IPAMincho"));
  EXPECT_EQ(box()->Font.faceName, QStringLiteral("IPAMincho"));
}

TEST_F(CardFontTest, BoldShowsOnTheCard) {
  openWith(QString::fromUtf8("ＭＳ ゴシック"));
  const int regular = darkness(shot(), inside());
  ASSERT_GT(regular, 3000); // three strokes of some 12 x 1.5 pixels
  QTest::mouseClick(w->ssbBold, Qt::LeftButton);
  ASSERT_TRUE(box()->Bold());
  EXPECT_GT(darkness(shot(), inside()), regular * 13 / 10);
}
