#!/usr/bin/env bash
# Peak memory of opening large CSV files as the designer does: 1 GiB of ASCII records, 1 GiB of
# Japanese UTF-8 records (each also with a copies column), 1 GiB of Japanese CP932 records, and
# 64 MiB of empty lines. Target: at most 1.6 GB for a 1 GB file, at most 8 bytes a line of index.
#   bench/csv/csv_memory_bench.sh [BUILD_DIR]   (default build/release; needs bench_csv_memory)
set -euo pipefail
build=${1:-build/release}
tool="$build/bench/csv/bench_csv_memory"
[[ -x "$tool" ]] || { echo "build $tool first (cmake --build $build --target bench_csv_memory)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
GiB = 1 << 30
def fill(name, make, encoding):
    with open(f"{work}/{name}", "wb") as f:
        size, i, chunk = 0, 0, []
        while size < GiB:
            line = make(i).encode(encoding)
            chunk.append(line)
            size += len(line)
            i += 1
            if len(chunk) == 10000:
                f.write(b"".join(chunk))
                chunk = []
        f.write(b"".join(chunk))
fill("ascii.csv", lambda i: f"{i % 3 + 1},100-{i % 10000:04d},Tokyo Chiyoda {i % 9 + 1}-{i % 97},Yamada Taro {i}\r\n", "ascii")
fill("japanese.csv", lambda i: f"{i % 3 + 1},〒100-{i % 10000:04d},東京都千代田区丸の内{i % 9 + 1}丁目,山田太郎{i}様\r\n", "utf-8")
fill("cp932.csv", lambda i: f"{i % 3 + 1},〒100-{i % 10000:04d},東京都千代田区丸の内{i % 9 + 1}丁目,山田太郎{i}様\r\n", "cp932")
with open(f"{work}/empty.csv", "wb") as f:
    f.write(b"\n" * (64 << 20))
PY

for run in "ascii.csv" "ascii.csv 1" "japanese.csv" "japanese.csv 1" "cp932.csv" "empty.csv"; do
  set -- $run
  printf '%-16s ' "$run"
  "$tool" "$work/$1" "${2:--1}"
done
