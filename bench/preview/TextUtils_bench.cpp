// Line fitting and the spread/cell text operations on texts of growing length. Each call
// measures its text once, so the time per call grows with the text, not with the text times
// its characters' measurings. Run a release build:
//   QT_QPA_PLATFORM=offscreen bench_textlayout
#include "gdi/fonts.h"
#include "preview/TextUtils.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QString sample(int n) {
  const QString words = QStringLiteral("東京都千代田区 label text ラベル印刷 ");
  QString s;
  while (s.size() < n)
    s += words;
  return s.left(n);
}

gdi::LogFont gothic() {
  gdi::LogFont lf;
  lf.faceName = QStringLiteral("ＭＳ ゴシック");
  lf.height = -37;
  return lf;
}

// One line of a paragraph fitted to 80 mm: the rest of the paragraph is laid out once.
void BM_MakeDXArrayLine(benchmark::State &state) {
  const QString text = sample(int(state.range(0)));
  for (auto _ : state) {
    QString rest;
    TDXArray dx;
    int count = 0, offset = 0;
    MakeDXArray(text, gothic(), 600, rest, dx, count, offset, fo(foJustify) | fo(foKerning), 800,
                37);
    benchmark::DoNotOptimize(count);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MakeDXArrayLine)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

// Every character's advance read from one layout.
void BM_TextRunAdvances(benchmark::State &state) {
  const QString text = sample(int(state.range(0)));
  const gdi::RealizedFont rf(gothic());
  for (auto _ : state) {
    const TTextRun run(rf, text);
    benchmark::DoNotOptimize(run.width());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextRunAdvances)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

// For comparison: every character measured on its own, one shaping each.
void BM_AdvancesOneByOne(benchmark::State &state) {
  const QString text = sample(int(state.range(0)));
  const gdi::RealizedFont rf(gothic());
  for (auto _ : state) {
    double sum = 0;
    for (QChar c : text)
      sum += rf.advance(QStringView(&c, 1));
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AdvancesOneByOne)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  fonts::installFaceSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
