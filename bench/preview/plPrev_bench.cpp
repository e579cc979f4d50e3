// Label pages produced and printed through the preview component: 12 labels of 10 texts each
// (8 horizontal, 2 vertical), drawn by a page procedure and printed to the built-in PDF
// printer. Reports pages per second and the process's peak memory, which must not grow with
// the page count (one page picture at a time). Run a release build:
//   QT_QPA_PLATFORM=offscreen bench_preview --benchmark_counters_tabular=true
#include "gdi/fonts.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "preview/plPrev.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <vector>

namespace {

QTemporaryDir *outDir = nullptr;

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// One A4 sheet of 3 x 4 labels, 60 x 70 mm, each with ten texts.
void drawLabels(TCustomplPrev &prev) {
  const int page = prev.PageNumber();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const int x = 100 + c * 650, y = 100 + r * 720;
      if (!prev.Printing())
        prev.RectLine(x, x + 600, y, y + 700);
      prev.FontName("ＭＳ Ｐゴシック");
      prev.FontStyle(0);
      for (int i = 0; i < 8; ++i) {
        prev.FontSize(9 + i % 3);
        const QString text =
            QStringLiteral("東京都千代田区千代田%1-%2 ラベル%3").arg(page).arg(r * 3 + c).arg(i);
        if (i % 3 == 0)
          prev.TextRectLT(x + 20, x + 420, y + 20 + i * 60, y + 80 + i * 60, text);
        else if (i % 3 == 1)
          prev.TextRectCT(x + 20, x + 420, y + 20 + i * 60, y + 80 + i * 60, text);
        else
          prev.TextRectRT(x + 20, x + 420, y + 20 + i * 60, y + 80 + i * 60, text);
      }
      prev.FontName("@ＭＳ 明朝");
      prev.FontSize(12);
      prev.TextRectTateC(x + 450, y + 20, y + 680, QStringLiteral("山田太郎様"));
      prev.TextRectTateL(x + 520, y + 20, y + 680, QStringLiteral("〒100-0001"));
    }
}

void setUpPrinter() {
  static bool done = false;
  if (done)
    return;
  done = true;
  auto forms = std::make_shared<FormStore>(outDir->filePath("forms.json"));
  Printer()->setSpooler(std::make_shared<PdfSpooler>(forms));
  TPrinter::setPdfPathAsker([](const QString &) { return outDir->filePath("bench.pdf"); });
}

void BM_PrintLabelPages(benchmark::State &state) {
  setUpPrinter();
  const int pages = int(state.range(0));
  TplPrev prev;
  prev.setPageCount(pages);
  prev.setProcName([&] { drawLabels(prev); });
  for (auto _ : state)
    prev.Print();
  state.counters["pages/s"] =
      benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["peak MB"] = double(peakKb()) / 1024.0;
}
BENCHMARK(BM_PrintLabelPages)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PreviewLabelPage(benchmark::State &state) {
  setUpPrinter();
  TplPrev prev;
  prev.setPageCount(1000);
  prev.setProcName([&] { drawLabels(prev); });
  int page = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(prev.GetMetaImage(page++ % 1000 + 1));
  state.counters["pages/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak MB"] = double(peakKb()) / 1024.0;
  // What a kept page costs (the preview keeps every page when pages are stored): the heap taken
  // by 20 page pictures held at once.
  std::vector<Picture> kept;
  const size_t before = mallinfo2().uordblks;
  for (int i = 1; i <= 20; ++i)
    kept.push_back(*prev.GetMetaImage(i));
  state.counters["KB/page"] = double(mallinfo2().uordblks - before) / 20 / 1024;
}
BENCHMARK(BM_PreviewLabelPage)->Unit(benchmark::kMillisecond);

// A produced page shown: its picture played onto a screen image of the whole page at 96 dots
// per inch (A4: 794 x 1123 pixels), as the preview window paints it.
void BM_PreviewLabelPageShown(benchmark::State &state) {
  setUpPrinter();
  TplPrev prev;
  prev.setPageCount(1);
  prev.setProcName([&] { drawLabels(prev); });
  const Picture page = *prev.GetMetaImage(1);
  QImage screen(794, 1123, QImage::Format_RGB32);
  for (auto _ : state) {
    screen.fill(Qt::white);
    QPainter p(&screen);
    page.play(p, QRectF(0, 0, screen.width(), screen.height()));
  }
  benchmark::DoNotOptimize(screen.constBits());
  state.counters["pages/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreviewLabelPageShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  fonts::installFaceSubstitutions();
  QTemporaryDir dir;
  outDir = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
