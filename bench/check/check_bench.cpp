// The check before printing over 100,000 records of 10 items (8 across, 2 down columns, 3 of
// them fitted) plus a copies column, every record different, a few with problems. Reports the
// time of one whole check. Run a release build:
//   QT_QPA_PLATFORM=offscreen bench_check --benchmark_counters_tabular=true
#include "csv/CsvFile.h"
#include "label/LabelCheck.h"
#include "gdi/fonts.h"
#include "postal/PostalCode.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QString records(int count) {
  static const char16_t *const names[] = {u"山田", u"佐藤", u"鈴木", u"高橋", u"田中", u"渡辺"};
  static const char16_t *const given[] = {u"太郎", u"花子", u"一郎", u"美咲", u"健", u"由美子"};
  static const char16_t *const towns[] = {u"東京都千代田区", u"大阪府大阪市北区",
                                          u"愛知県名古屋市中区", u"北海道札幌市中央区"};
  QString text;
  text.reserve(qsizetype(count) * 90);
  text += QStringLiteral("姓,名,住所,番地,建物,会社,部署,電話,郵便,備考,部数\r\n");
  for (int i = 0; i < count; ++i) {
    const QString n = QString::number(i);
    text += QString::fromUtf16(names[i % 6]) + u',' + QString::fromUtf16(given[i / 6 % 6]) + n +
            u',' + QString::fromUtf16(towns[i % 4]) + u',' + n + QStringLiteral("-1-2") + u',' +
            QStringLiteral("ハイツ") + n + u',' + QStringLiteral("株式会社サンプル") + u',' +
            QStringLiteral("営業部") + u',' + QStringLiteral("03-1234-") + n + u',' +
            QStringLiteral("100-0001") + u',' + (i % 97 == 0 ? QString() : QStringLiteral("様")) +
            u',' + (i % 101 == 0 ? QStringLiteral("x") : QStringLiteral("1")) +
            QStringLiteral("\r\n");
  }
  return text;
}

std::vector<labelcheck::Item> items() {
  std::vector<labelcheck::Item> list;
  for (int n = 1; n <= 10; ++n) {
    labelcheck::Item it;
    it.number = n;
    it.caption = QStringLiteral("項目%1").arg(n);
    it.column = n;
    it.face = n % 2 ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("ＭＳ ゴシック");
    it.points = 10;
    it.vertical = n >= 9;
    it.fit = n % 3 == 0;
    it.width = it.vertical ? 40 : 400;
    it.height = it.vertical ? 400 : 40;
    list.push_back(it);
  }
  return list;
}

// The check of state.range(0) records with `list` as the card, timed whole.
void runCheck(benchmark::State &state, const std::vector<labelcheck::Item> &list,
              const postal::Table *table) {
  TCsvLines lines;
  lines.setText(records(int(state.range(0))));
  size_t findings = 0;
  for (auto _ : state) {
    labelcheck::Checker checker(list, labelcheck::Options{11, true, 6, table});
    std::vector<labelcheck::Finding> out;
    checker.run(lines, out);
    findings = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["findings"] = double(findings);
  state.counters["records"] = double(state.range(0));
}

void BM_CheckRecords(benchmark::State &state) {
  runCheck(state, items(), nullptr);
}
BENCHMARK(BM_CheckRecords)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same check with the postal column as a 郵便番号 item and the address column as a 住所
// item, against the shared table (loaded before the timing, as a first check loads it once):
// the difference to BM_CheckRecords is what checking the codes adds.
void BM_CheckRecordsWithPostalCodes(benchmark::State &state) {
  std::vector<labelcheck::Item> list = items();
  list[8].role = ItemRole::PostalCode; // column 9, 郵便
  list[2].role = ItemRole::Address;    // column 3, 住所
  QString error;
  const postal::Table *table = postal::Table::shared(&error);
  if (!table) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  runCheck(state, list, table);
}
BENCHMARK(BM_CheckRecordsWithPostalCodes)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  fonts::installFaceSubstitutions();
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  return 0;
}
