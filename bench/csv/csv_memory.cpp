// Peak memory of opening a CSV file as the designer does (the lines and the record list), for
// bench/csv/csv_memory_bench.sh:  bench_csv_memory FILE [COPIES_COLUMN]
// Prints the lines, the labels, the bytes held and the process's peak resident memory.
#include "csv/CsvRecords.h"
#include "settings/PostComonU.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_csv_memory FILE [COPIES_COLUMN]\n");
    return 2;
  }
  CsvName = QString::fromLocal8Bit(argv[1]);
  CsvFsu = argc > 2 ? std::atoi(argv[2]) : -1;
  CsvHead = false;
  QElapsedTimer timer;
  timer.start();
  TCsvRecordList list;
  if (!LoadCsvRecords(list))
    return 1;
  const double seconds = timer.elapsed() / 1000.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const qint64 lines = list.lines().count();
  const qint64 index = list.lines().indexBytes() + list.memoryUsed();
  const double fileMb = QFileInfo(CsvName).size() / 1048576.0;
  std::printf("file %.0f MiB  lines %lld  labels %lld  text %.0f MiB  index %.0f MiB (%.2f bytes "
              "a line)  peak %.0f MiB  %.2f s\n",
              fileMb, static_cast<long long>(lines), static_cast<long long>(list.count()),
              (list.lines().memoryUsed() - list.lines().indexBytes()) / 1048576.0,
              index / 1048576.0, lines ? double(index) / double(lines) : 0.0,
              usage.ru_maxrss / 1024.0, seconds);
  return 0;
}
