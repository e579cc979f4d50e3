#include "platform/canvas.h"
#include "platform/picture.h"

#include "ink.h"

#include <gtest/gtest.h>

using namespace gdi;

namespace {

// A column drawn as the vertical box text draws it: the font turned by 270 degrees, the text's
// origin on the column's right edge X + H, everything clipped to (X, Y1)-(X + H, Y2). One
// logical unit is one pixel of the rendered image.
QImage column(const QString &faceName, int em, int X, int Y1, int Y2, const QString &text,
              QSize image = QSize(200, 900)) {
  Picture pic;
  pic.setSizeHundredthsMm(image * 10);
  {
    PictureRecorder rec(pic);
    Canvas c(rec.painter());
    Mapping m;
    m.windowExt = image;
    m.viewportExt = image * 10;
    c.setMapping(m);
    LogFont lf;
    lf.faceName = faceName;
    lf.height = -em;
    lf.escapement = lf.orientation = 2700;
    c.setFont(lf);
    const int H = c.textMetrics().height;
    c.saveClip();
    c.intersectClip(QRect(X, Y1, H, Y2 - Y1));
    c.setBkTransparent(true);
    c.textOut(X + H, Y1, text);
    c.restoreClip();
  }
  return renderPicture(pic, image.width(), image.height());
}

} // namespace

#include <QPainter>
TEST(Dump, Cases) {
  int k = 0;
  QImage all(1300, 900, QImage::Format_RGB32); all.fill(Qt::white);
  QPainter p(&all);
  for (const char *s : {"ノースゲートビルディング", "栄センタービル", "港区1-2-3ABCビル", "（株）サンプル～東", "「テスト」、ビル。", "一ー一"}) {
    p.drawImage(k * 100, 0, column("@IPAGothic", 60, 40, 20, 880, QString::fromUtf8(s)).copy(0,0,100,900));
    p.drawImage(600 + k * 100, 0, column("@ＭＳ Ｐゴシック", 60, 40, 20, 880, QString::fromUtf8(s)).copy(0,0,100,900));
    k++;
  }
  p.end();
  all.save("/tmp/i13exp/png/all.png");
  all.copy(0,0,600,760).scaled(900,1140).save("/tmp/i13exp/png/zoom.png");
}
