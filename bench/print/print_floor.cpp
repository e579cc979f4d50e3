// The floor of the label print benchmark (label_print_bench.sh): the records the benchmark
// prints, written with nothing but QPdfWriter and QPainter::drawText at the places the label
// job puts them (2 x 6 labels of 970 x 462 tenth-millimetres from (80, 100), eight horizontal
// items of 9 points and two turned columns). What the label job takes beyond this is its own.
//   bench_print_floor RECORDS OUT.pdf
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// The fields of record i, as the benchmark script writes them.
QStringList fields(int i) {
  const QString n = QString::number(i),
                code = QStringLiteral("%1").arg(i % 10000, 4, 10, QChar(u'0'));
  return {QStringLiteral("〒100-") + code,
          QStringLiteral("東京都千代田区丸の内%1丁目").arg(i % 9 + 1),
          n + QStringLiteral("番地"),
          QStringLiteral("山田太郎") + n,
          QStringLiteral("株式会社サンプル"),
          QStringLiteral("営業部"),
          QStringLiteral("主任"),
          QStringLiteral("03-1234-") + code,
          QStringLiteral("様"),
          QStringLiteral("御中")};
}

int tenthMm(int cardPixels) {
  return int(cardPixels / 0.37795 + 0.5);
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_print_floor RECORDS OUT.pdf\n");
    return 2;
  }
  const int records = QByteArray(argv[1]).toInt();
  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setResolution(600);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter p(&writer);
  p.scale(600 / 254.0, 600 / 254.0); // tenth-millimetres
  QFont gothic(QStringLiteral("IPAGothic")), mincho(QStringLiteral("IPAMincho"));
  gothic.setPixelSize(32); // 9 points
  mincho.setPixelSize(32);
  const int pages = (records + 11) / 12;
  for (int page = 0; page < pages; ++page) {
    if (page > 0)
      writer.newPage();
    for (int label = 0; label < 12; ++label) {
      const int i = page * 12 + label;
      if (i >= records)
        break;
      const int x0 = 80 + (label % 2) * 970, y0 = 100 + (label / 2) * 462;
      const QStringList f = fields(i);
      p.setFont(gothic);
      for (int n = 1; n <= 8; ++n) {
        const QRect box(x0 + tenthMm(10), y0 + tenthMm(8 + (n - 1) * 14), tenthMm(230) + 1,
                        tenthMm(14) + 1);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, f[n - 1]);
      }
      p.setFont(mincho);
      for (int n = 9; n <= 10; ++n) {
        p.save();
        p.translate(x0 + tenthMm(250 + (n - 9) * 22) + 36, y0 + tenthMm(10));
        p.rotate(90);
        p.drawText(QPointF(0, 28), f[n - 1]);
        p.restore();
      }
    }
  }
  return p.end() ? 0 : 1;
}
