// The postal-code check over 100,000 records (code field + address), as the check before
// printing makes it: mostly right addresses in the forms people write (the town compared, a
// business's address number, a floor), with wrong ones that get proposals: another place's
// code, another prefecture's address, a code no one has.
// Reports the time of the 100,000 checks with the table loaded, and the table's first load
// (what the first check of a run adds). Run a release build:
//   bench_postal --benchmark_counters_tabular=true
#include "postal/PostalCode.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Record {
  QString code;
  QString address;
};

// The sample's codes and places, each written in one of the ways a mailing list holds them.
std::vector<Record> records(int count) {
  std::vector<Record> places;
  QFile file(QStringLiteral(ZETTORA_POSTAL_SAMPLE));
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList f = line.split(u'\t');
      if (f.size() == 6 || f.size() == 7) // the 7th: the 丁目 the code covers
        places.push_back({f[0], f[1] + u'\t' + f[2] + u'\t' + f[3] + u'\t' + f[4]});
    }
  }
  std::vector<Record> list;
  if (places.empty())
    return list;
  list.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const Record &p = places[size_t(i * 7919) % places.size()];
    const QStringList part = p.address.split(u'\t');
    const QString code = p.code.first(3) + u'-' + p.code.mid(3);
    // A business's address is its own number.
    const QString number =
        part[3].isEmpty() ? QString::number(i % 30 + 1) + QStringLiteral("-2-3") : part[3];
    Record r;
    switch (i % 10) {
    case 0: // prefecture left out, full-width code with the postal mark
      r = {QStringLiteral("〒") + code, part[1] + part[2] + number};
      break;
    case 1: // blanks between the parts
      r = {p.code, part[0] + u' ' + part[1] + u' ' + part[2] + number};
      break;
    case 2: // another prefecture's city
      r = {code, QStringLiteral("大阪府大阪市北区梅田") + number};
      break;
    case 3: // the town alone
      r = {code, part[2] + number};
      break;
    case 4: { // another place's code, or a code no one has: a proposal
      const Record &next = places[size_t(i * 7919 + 1) % places.size()];
      r = {i % 20 == 4 ? next.code : code.first(4) + QStringLiteral("999"),
           part[0] + part[1] + part[2] + number};
      break;
    }
    default:
      r = {code, part[0] + part[1] + part[2] + number + QStringLiteral(" サンプルハイツ101")};
    }
    if (i % 97 == 0)
      r.code = code.left(7); // 6 digits
    list.push_back(r);
  }
  return list;
}

void BM_CheckPostalCodes(benchmark::State &state) {
  const std::vector<Record> list = records(int(state.range(0)));
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  if (!table || list.empty()) {
    state.SkipWithError(error.isEmpty() ? "no sample" : qPrintable(error));
    return;
  }
  int findings = 0, proposed = 0;
  for (auto _ : state) {
    findings = proposed = 0;
    for (const Record &r : list) {
      const postal::Result result = postal::check(*table, r.code, r.address);
      findings += result.verdict != postal::Verdict::Ok;
      proposed += !result.proposals.empty();
    }
  }
  state.counters["findings"] = findings;
  state.counters["proposed"] = proposed;
  state.counters["records"] = double(list.size());
}
BENCHMARK(BM_CheckPostalCodes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reading the file and making the place names, as the first check of a run does.
void BM_LoadTable(benchmark::State &state) {
  const QString path = QStringLiteral(ZETTORA_POSTAL_TABLE);
  for (auto _ : state) {
    QString error;
    const auto table = postal::Table::open(path, &error);
    if (!table)
      state.SkipWithError(qPrintable(error));
    benchmark::DoNotOptimize(table.get());
  }
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
