// Shrink-to-fit on a label job: 2,000 labels (167 A4 pages of 2 x 6) each with one fitted item
// of 100 characters at 72 points in a 97 mm box, printed to the built-in PDF printer. Arg 0
// finds each size by stepping down a point at a time and measuring each step (the former way);
// Arg 1 computes it from one measurement and confirms it (labelgeo::fitFontSize). Both must
// print the same sizes; the bench stops with an error otherwise. Run a release build:
//   QT_QPA_PLATFORM=offscreen bench_fit
#include "label/LabelGeometry.h"
#include "gdi/fonts.h"
#include "spooler/printerobject.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "preview/plPrev.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *outDir = nullptr;
constexpr int Labels = 2000, Room = 971, Size = 72;

QString textOf(int label) {
  // Mixed full- and half-width text, a little different on every label.
  return (QStringLiteral("東京都千代田区丸の内一丁目%1番地 ").arg(label % 97) +
          QStringLiteral("サンプルビル%1階 Sample Building ").arg(label % 13))
      .repeated(4)
      .left(100);
}

int stepped(TCustomplPrev &prev, const QString &text) {
  int s = Size;
  prev.FontSize(s);
  while (prev.Canvas()->textExtent(text).width() > Room) {
    --s;
    prev.FontSize(s);
    if (s < 3)
      break;
  }
  return s;
}

int computed(TCustomplPrev &prev, const QString &text) {
  const int s = labelgeo::fitFontSize(Size, Room, [&](int size) {
    prev.FontSize(size);
    return prev.Canvas()->textExtent(text).width();
  });
  prev.FontSize(s);
  return s;
}

std::vector<int> sizes[2];

void drawPage(TCustomplPrev &prev, int way) {
  prev.FontName("ＭＳ ゴシック");
  prev.FontStyle(0);
  for (int i = 0; i < 12; ++i) {
    const int label = (prev.PageNumber() - 1) * 12 + i;
    if (label >= Labels)
      return;
    const QString text = textOf(label);
    const int s = way == 0 ? stepped(prev, text) : computed(prev, text);
    if (prev.Printing())
      sizes[way].push_back(s);
    const int x = 80 + (i % 2) * 970, y = 100 + (i / 2) * 462;
    prev.TextRectLT(x, x + Room, y, y + 100, text);
  }
}

void BM_FitLabels(benchmark::State &state) {
  const int way = int(state.range(0));
  TplPrev prev;
  prev.setPageCount((Labels + 11) / 12);
  prev.setProcName([&] { drawPage(prev, way); });
  for (auto _ : state) {
    sizes[way].clear();
    prev.Print();
  }
  if (way == 1 && sizes[0] != sizes[1])
    state.SkipWithError("the computed sizes differ from the stepped ones");
  state.counters["labels/s"] =
      benchmark::Counter(double(Labels) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["size"] = sizes[way].empty() ? 0 : sizes[way].front();
}
BENCHMARK(BM_FitLabels)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("computed")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  fonts::installFaceSubstitutions();
  QTemporaryDir dir;
  outDir = &dir;
  auto forms = std::make_shared<FormStore>(dir.filePath("forms.json"));
  Printer()->setSpooler(std::make_shared<PdfSpooler>(forms));
  TPrinter::setPdfPathAsker([](const QString &) { return outDir->filePath("fit.pdf"); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
