// The address list on 100,000 records: opening the list model over the record list, a screen of
// rows read at a random place (scrolling), a search over all columns, a sort by the address,
// one cell edited, and the bytes of the save composed. Run a release build:
//   bench_addresslist --benchmark_counters_tabular=true
#include "csv/CsvListModel.h"
#include "csv/CsvRecords.h"
#include "csv/CsvSaveBack.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Records = 100'000;

QString fileText() {
  QString text = QStringLiteral("氏名,郵便番号,住所,部数,喪中\r\n");
  for (int i = 0; i < Records; ++i)
    text += QStringLiteral("山田太郎%1,100-%2,東京都千代田区千代田一丁目%3番地,%4,\r\n")
                .arg(i, 6, 10, QLatin1Char('0'))
                .arg(i % 10000, 4, 10, QLatin1Char('0'))
                .arg((i * 7919) % 1000)
                .arg(i % 3 + 1);
  return text;
}

const TCsvRecordList &records() {
  static TCsvRecordList list = [] {
    TCsvLines lines;
    lines.setText(fileText());
    TCsvRecordList l;
    l.build(std::move(lines), true, 4);
    return l;
  }();
  return list;
}

void BM_Open(benchmark::State &state) {
  const TCsvRecordList &r = records();
  for (auto _ : state) {
    TCsvListModel m;
    m.setSource(r, true, 4);
    benchmark::DoNotOptimize(m.rowCount());
  }
  state.counters["rows"] = Records;
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// A screen of 40 rows by 6 columns at a random place, as a scroll shows it.
void BM_ScrollScreen(benchmark::State &state) {
  TCsvListModel m;
  m.setSource(records(), true, 4);
  std::mt19937 random(1);
  for (auto _ : state) {
    const int top = int(random() % (Records - 40));
    for (int r = top; r < top + 40; ++r)
      for (int c = 0; c < m.columnCount(); ++c)
        benchmark::DoNotOptimize(m.data(m.index(r, c)));
  }
}
BENCHMARK(BM_ScrollScreen)->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State &state) {
  TCsvListModel m;
  m.setSource(records(), true, 4);
  TCsvListFilter f;
  f.setSourceModel(&m);
  bool odd = false;
  for (auto _ : state) {
    f.setSearch(odd ? QStringLiteral("一丁目42番") : QStringLiteral("一丁目43番"));
    odd = !odd;
    benchmark::DoNotOptimize(f.rowCount());
  }
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

void BM_SortByAddress(benchmark::State &state) {
  TCsvListModel m;
  m.setSource(records(), true, 4);
  TCsvListFilter f;
  f.setSourceModel(&m);
  bool down = false;
  for (auto _ : state) {
    f.sort(3, down ? Qt::DescendingOrder : Qt::AscendingOrder);
    down = !down;
    benchmark::DoNotOptimize(f.rowCount());
  }
}
BENCHMARK(BM_SortByAddress)->Unit(benchmark::kMillisecond);

void BM_EditAndComposeSave(benchmark::State &state) {
  const QByteArray bytes = fileText().toUtf8();
  TCsvOriginal original;
  original.setBytes(QStringLiteral("bench.csv"), bytes);
  TCsvListModel m;
  m.setSource(records(), true, 4);
  int row = 0;
  for (auto _ : state) {
    m.setField(row, 2, QStringLiteral("064-0941"));
    row = (row + 4999) % Records;
    QByteArray out;
    QString error;
    if (!ComposeCsvBytes(original, m.lineEdits(), out, error))
      state.SkipWithError("compose failed");
    benchmark::DoNotOptimize(out.size());
  }
}
BENCHMARK(BM_EditAndComposeSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
