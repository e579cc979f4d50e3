#!/usr/bin/env bash
# The four label jobs beside their floor: 12-up A4 (2 x 6 labels of 97 x 46.2 mm), four items a
# label, N records (default 10,000) printed to PDF by zettora-print, and bench_print_floor
# writing the same texts (and bars) at the same places with nothing but QPdfWriter + QPainter:
#   horizontal      postal code, address, company, name across (ＭＳ ゴシック 9 pt)
#   vertical        the same four fields down columns (@ＭＳ 明朝 9 pt)
#   mail            postal code, address, name with 様 across, and the customer barcode
#   mail-vertical   postal code across, the address in 漢数字 and the name with 様 down
#                   columns, the customer barcode at 8 points
# For each job: instructions under callgrind (valgrind, which scripts/bench-tools installs when
# missing; no test needs it), peak memory (/usr/bin/time), the PDF's size, and the
# ratios ours / floor. JOBS="..." runs only those jobs; CALLGRIND=0 leaves callgrind out;
# MEMORY_RECORDS="100000" adds a peak-memory run at those counts.
# Build a release tree first:
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/bench --target zettora-print bench_print_floor
#   bench/print/label_jobs_bench.sh [BUILD_DIR] [RECORDS]
set -euo pipefail
build=${1:-build/bench}
records=${2:-10000}
jobs=(${JOBS:-horizontal vertical mail mail-vertical})
tool="$build/src/app/zettora-print"
floor="$build/bench/print/bench_print_floor"
for t in "$tool" "$floor"; do
  [[ -x "$t" ]] || { echo "build $t first (see the head of $0)"; exit 1; }
done
"$(dirname "$0")/../../scripts/bench-tools"
callgrind=0
command -v valgrind >/dev/null && callgrind=1
[[ ${CALLGRIND:-1} == 0 ]] && callgrind=0
# BENCH_WORK=DIR keeps the records, settings and PDFs there (to profile a job by hand).
if [[ -n ${BENCH_WORK:-} ]]; then
  work=$BENCH_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

write_csv() { # $1 path, $2 records
  python3 - "$1" "$2" <<'PY'
import sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "w", encoding="cp932", newline="") as f:
    for i in range(n):
        f.write(f"100-0001,千代田区千代田{i % 9 + 1}-{i % 20 + 1},株式会社サンプル,山田太郎{i}\r\n")
PY
}

write_settings() { # $1 data folder, $2 csv path, $3 job
  python3 - "$1" "$2" "$3" <<'PY'
import sys
folder, csv, job = sys.argv[1:4]
gothic, mincho = "ＭＳ ゴシック", "@ＭＳ 明朝"
# item: (font, tate, top, left, width, role, column, extra keys)
across = lambda top, role, col, *extra: (gothic, 0, top, 10, 300, role, col, extra)
down = lambda left, top, width, role, col, *extra: (mincho, 1, top, left, width, role, col, extra)
items = {
    "horizontal": [across(8, 1, 1), across(22, 2, 2), across(36, 0, 3), across(50, 3, 4)],
    "vertical": [down(330, 10, 160, 1, 1), down(308, 10, 160, 2, 2), down(286, 10, 160, 0, 3),
                 down(264, 10, 160, 3, 4)],
    "mail": [across(8, 1, 1), across(22, 2, 2), across(36, 3, 4, "HONORIFIC=1"),
             across(60, 4, -1)],
    "mail-vertical": [across(8, 1, 1), down(330, 10, 160, 2, 2, "NUMBERSTYLE=1"),
                      down(300, 10, 160, 3, 4, "HONORIFIC=1"),
                      across(120, 4, -1, "BARCODESIZE=8")],
}[job]
lines, fld = [], []
for n in range(1, 16):
    font, tate, top, left, width, role, col, extra = (
        items[n - 1] if n <= len(items) else (gothic, 0, 10, 10, 80, 0, -1, ()))
    lines += [f"[LABELFLD{n}]", f"FONTNAME={font}", "FONTSIZE=9", f"TATE={tate}", "BOLD=0",
              "ITALIC=0", "FIT=0", "ALIGNMENT=0", "POST=0", "POSTWAKU=0", f"TOP={top}",
              f"LEFT={left}", f"WIDTH={width}", f"VISIBLE={1 if n <= len(items) else 0}",
              f"ROLE={role}", "REQUIRED=0", f"ROLECOLUMN={max(col, 0)}", *extra]
    fld.append(f"FLD{n}={col}")
lines += ["[PAPER]", "LEFT=0", "TOP=0", "[LABEL]", "LEFT=0", "TOP=0", "COL=2", "ROW=6",
          "TOPSP=100", "BOTSP=100", "LEFSP=80", "RIGSP=80", "TATESP=0", "YOKOSP=0",
          "[POSTCSV]", f"CSVNAME={csv}"] + fld[:10] + ["CSVHEAD=0"]
open(f"{folder}/POSTCSV.INI", "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY
}

peak_kib() { # the command's peak resident memory, KiB
  /usr/bin/time -f '%M' -o "$work/time" "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  cat "$work/time"
}

instructions() { # the command's instructions under callgrind (all threads)
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" "$@" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; exit 1; }
  awk '/^summary:/ { s += $2 } END { print s }' "$work"/cg.*
  rm -f "$work"/cg.*
}

mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $records records"
printf '%-14s %9s %9s %6s %8s %8s %6s %7s %7s\n' job ours_Ginst floor_Gi ratio ours_MiB \
  floor_MiB diff pdf_MiB floor_pdf
for job in "${jobs[@]}"; do
  data="$work/$job"
  mkdir -p "$data"
  csv="$work/$job.csv"
  write_csv "$csv" "$records"
  write_settings "$data" "$csv" "$job"
  ours=("$tool" --data-folder "$data" --pdf "$work/$job.pdf")
  base=("$floor" "$records" "$work/$job-floor.pdf" "$job")
  kib=$(peak_kib "${ours[@]}")
  fkib=$(peak_kib "${base[@]}")
  inst=0 finst=0
  if ((callgrind)); then
    inst=$(instructions "${ours[@]}")
    finst=$(instructions "${base[@]}")
  fi
  awk -v j="$job" -v i="$inst" -v fi="$finst" -v k="$kib" -v fk="$fkib" \
    -v s="$(stat -c %s "$work/$job.pdf")" -v fs="$(stat -c %s "$work/$job-floor.pdf")" \
    'BEGIN { printf "%-14s %9.2f %9.2f %6.2f %8.0f %8.0f %+6.0f %7.1f %7.1f\n", j, i / 1e9,
      fi / 1e9, (fi > 0 ? i / fi : 0), k / 1024, fk / 1024, (k - fk) / 1024, s / 1048576,
      fs / 1048576 }'
  for n in ${MEMORY_RECORDS:-}; do
    write_csv "$csv" "$n"
    kib=$(peak_kib "${ours[@]}")
    fkib=$(peak_kib "$floor" "$n" "$work/$job-floor.pdf" "$job")
    echo "  $job at $n records: peak $(mib "$kib") MiB, floor $(mib "$fkib") MiB"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
