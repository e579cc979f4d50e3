// Reading a large CSV file: a million lines, about 100 MB, in UTF-8 and in CP932, and the
// designer's record list built from it with a copies column. Run a release build:
//   bench_csv --benchmark_counters_tabular=true
#include "csv/CsvFile.h"
#include "csv/CsvRecords.h"
#include "platform/codec.h"
#include "settings/PostComonU.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <sys/resource.h>

namespace {

constexpr int Lines = 1'000'000;

// One record of about 100 bytes in UTF-8: name, postal code, address, copies, note.
QString record(int i) {
  return QStringLiteral(
             "山田太郎%1,100-%2,東京都千代田区千代田一丁目%3番地,\"%4\",note %5 \"\"q\"\" pad\r\n")
      .arg(i, 7, 10, QLatin1Char('0'))
      .arg(i % 10000, 4, 10, QLatin1Char('0'))
      .arg(i % 100)
      .arg(i % 3 + 1)
      .arg(QString(20, QLatin1Char('x')));
}

// Writes the file once per run and per encoding; the path stays valid for the process.
const QString &bigFile(bool cp932) {
  static QTemporaryDir dir;
  static QString paths[2];
  QString &path = paths[cp932 ? 1 : 0];
  if (!path.isEmpty())
    return path;
  path = dir.filePath(cp932 ? QStringLiteral("big-cp932.csv") : QStringLiteral("big-utf8.csv"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    std::abort();
  QString chunk;
  for (int i = 0; i < Lines; ++i) {
    chunk += record(i);
    if (chunk.size() > (1 << 20) || i == Lines - 1) {
      QByteArray bytes;
      if (cp932) {
        if (!codec::toCp932(chunk, bytes))
          std::abort();
      } else {
        bytes = chunk.toUtf8();
      }
      f.write(bytes);
      chunk.clear();
    }
  }
  return path;
}

void setMegabytes(benchmark::State &state, const QString &path) {
  state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadCsvLines(benchmark::State &state) {
  const QString &path = bigFile(state.range(0) != 0);
  for (auto _ : state) {
    TCsvLines lines;
    QString error;
    if (!ReadCsvLines(path, lines, error) || lines.count() != Lines)
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(lines.line(Lines - 1).size());
  }
  setMegabytes(state, path);
}
BENCHMARK(BM_ReadCsvLines)->Arg(0)->Arg(1)->ArgName("cp932")->Unit(benchmark::kMillisecond);

void BM_LoadCsvRecords(benchmark::State &state) {
  CsvName = bigFile(false);
  CsvHead = true;
  CsvFsu = 4;
  for (auto _ : state) {
    TCsvRecordList list;
    if (!LoadCsvRecords(list))
      state.SkipWithError("load failed");
    list.removeFirst();
    benchmark::DoNotOptimize(list.count());
  }
  setMegabytes(state, CsvName);
}
BENCHMARK(BM_LoadCsvRecords)->Unit(benchmark::kMillisecond);

void BM_RecordAt(benchmark::State &state) {
  CsvName = bigFile(false);
  CsvHead = false;
  CsvFsu = 4;
  TCsvRecordList list;
  LoadCsvRecords(list);
  std::mt19937_64 random(1);
  std::uniform_int_distribution<qint64> pick(0, list.count() - 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(list.at(pick(random)).size());
}
BENCHMARK(BM_RecordAt);

} // namespace

BENCHMARK_MAIN();
