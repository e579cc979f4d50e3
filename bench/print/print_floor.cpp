// The floor of the label print benchmarks (label_print_bench.sh, label_jobs_bench.sh): the
// records a benchmark prints, written with nothing but QPdfWriter and QPainter at the places the
// label job puts them, on 2 x 6 labels of 970 x 462 tenth-millimetres from (80, 100). What the
// label job takes beyond this is its own.
//   bench_print_floor RECORDS OUT.pdf [JOB]
// JOB (default fields): fields (ten fields: eight across, two turned columns), horizontal (four
// items across), vertical (four columns, one drawText per character down the column), mail
// (postal code, address, name with 様 across and 67 bars of fillRect), mail-vertical (postal
// code across, address in kanji numerals and name with 様 down columns, 67 bars).
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// The fields of record i, as label_print_bench.sh writes them.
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

// The fields of record i, as label_jobs_bench.sh writes them: postal code, address, company,
// name.
QStringList jobFields(int i) {
  return {QStringLiteral("100-0001"),
          QStringLiteral("千代田区千代田%1-%2").arg(i % 9 + 1).arg(i % 20 + 1),
          QStringLiteral("株式会社サンプル"), QStringLiteral("山田太郎") + QString::number(i)};
}

QString kanjiNumerals(QString s) {
  static const QString kanji = QStringLiteral("〇一二三四五六七八九");
  for (QChar &c : s)
    if (c >= u'0' && c <= u'9')
      c = kanji[c.unicode() - u'0'];
    else if (c == u'-')
      c = QChar(u'\u2015');
  return s;
}

int tenthMm(int cardPixels) {
  return int(cardPixels / 0.37795 + 0.5);
}

enum class Job { Fields, Horizontal, Vertical, Mail, MailVertical };

struct Floor {
  QPainter &p;
  QFont gothic, mincho;

  void across(int x0, int y0, int left, int top, const QString &text) {
    p.setFont(gothic);
    const QRect box(x0 + tenthMm(left), y0 + tenthMm(top), tenthMm(300) + 1, tenthMm(14) + 1);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
  }
  // One drawText per character down the column, each upright.
  void down(int x0, int y0, int left, int top, const QString &text) {
    p.setFont(mincho);
    const int x = x0 + tenthMm(left), y = y0 + tenthMm(top);
    for (qsizetype k = 0; k < text.size(); ++k)
      p.drawText(QPointF(x, y + 28 + k * 32), text.mid(k, 1));
  }
  // 67 bars of a customer barcode at 10 points (pitch 1.2 mm, bars 0.6 mm, long bars 3.6 mm).
  void bars(int x0, int y0, int left, int top, double points) {
    const double scale = points / 10, pitch = 12 * scale, width = 6 * scale, tall = 36 * scale;
    for (int b = 0; b < 67; ++b) {
      const int kind = (b * 7 + 3) % 4; // long, ascender, descender, timing
      const double t = kind == 0 || kind == 1 ? 0 : tall / 3;
      const double h = kind == 0 ? tall : kind == 3 ? tall / 3 : 2 * tall / 3;
      p.fillRect(QRectF(x0 + tenthMm(left) + b * pitch, y0 + tenthMm(top) + t, width, h),
                 Qt::black);
    }
  }
};

void label(Floor &f, Job job, int i, int x0, int y0) {
  if (job == Job::Fields) {
    const QStringList v = fields(i);
    for (int n = 1; n <= 8; ++n)
      f.across(x0, y0, 10, 8 + (n - 1) * 14, v[n - 1]);
    // Two turned columns, as the first benchmark always measured them.
    f.p.setFont(f.mincho);
    for (int n = 9; n <= 10; ++n) {
      f.p.save();
      f.p.translate(x0 + tenthMm(250 + (n - 9) * 22) + 36, y0 + tenthMm(10));
      f.p.rotate(90);
      f.p.drawText(QPointF(0, 28), v[n - 1]);
      f.p.restore();
    }
    return;
  }
  const QStringList v = jobFields(i);
  const QString name = v[3] + QStringLiteral("　様");
  switch (job) {
  case Job::Horizontal:
    for (int n = 0; n < 4; ++n)
      f.across(x0, y0, 10, 8 + n * 14, v[n]);
    break;
  case Job::Vertical:
    for (int n = 0; n < 4; ++n)
      f.down(x0, y0, 330 - n * 22, 10, v[n]);
    break;
  case Job::Mail:
    f.across(x0, y0, 10, 8, v[0]);
    f.across(x0, y0, 10, 22, v[1]);
    f.across(x0, y0, 10, 36, name);
    f.bars(x0, y0, 10, 60, 10);
    break;
  default:
    f.across(x0, y0, 10, 8, v[0]);
    f.down(x0, y0, 330, 10, kanjiNumerals(v[1]));
    f.down(x0, y0, 300, 10, name);
    f.bars(x0, y0, 10, 120, 8);
    break;
  }
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QGuiApplication app(argc, argv);
  const QByteArray name = argc > 3 ? QByteArray(argv[3]) : QByteArray("fields");
  const Job job = name == "horizontal"      ? Job::Horizontal
                  : name == "vertical"      ? Job::Vertical
                  : name == "mail"          ? Job::Mail
                  : name == "mail-vertical" ? Job::MailVertical
                                            : Job::Fields;
  if (argc < 3 || argc > 4 || (job == Job::Fields && name != "fields")) {
    std::fprintf(stderr, "usage: bench_print_floor RECORDS OUT.pdf "
                         "[fields|horizontal|vertical|mail|mail-vertical]\n");
    return 2;
  }
  const int records = QByteArray(argv[1]).toInt();
  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setResolution(600);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter p(&writer);
  p.scale(600 / 254.0, 600 / 254.0); // tenth-millimetres
  Floor f{p, QFont(QStringLiteral("IPAGothic")), QFont(QStringLiteral("IPAMincho"))};
  f.gothic.setPixelSize(32); // 9 points
  f.mincho.setPixelSize(32);
  const int pages = (records + 11) / 12;
  for (int page = 0; page < pages; ++page) {
    if (page > 0)
      writer.newPage();
    for (int slot = 0; slot < 12; ++slot) {
      const int i = page * 12 + slot;
      if (i >= records)
        break;
      label(f, job, i, 80 + (slot % 2) * 970, 100 + (slot / 2) * 462);
    }
  }
  return p.end() ? 0 : 1;
}
