#!/usr/bin/env bash
# Benchmark of the label job: N records of 10 Japanese fields (8 horizontal items, 2 vertical
# columns) on a 2 x 6 sheet printed to PDF with zettora-print, against its floor: a plain
# QPdfWriter + QPainter::drawText program writing the same texts at the same places in the same
# run (bench_print_floor). Each figure is the median of RUNS runs (default 3); the ratio is ours
# over the floor. Then one label whose field is a single 50 MB line, and the preview's time per
# page (bench_preview). Build a release build first:
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/bench --target zettora-print bench_print_floor bench_preview
#   bench/print/label_print_bench.sh [BUILD_DIR] [RECORDS...]   (default: build/bench 10000 100000)
set -euo pipefail
build=${1:-build/bench}
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(10000 100000)
runs=${RUNS:-3}
tool="$build/src/app/zettora-print"
floor="$build/bench/print/bench_print_floor"
preview="$build/bench/preview/bench_preview"
for t in "$tool" "$floor"; do
  [[ -x "$t" ]] || { echo "build $t first (see the head of $0)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

write_settings() { # $1 data folder, $2 csv path
  python3 - "$1" "$2" <<'PY'
import sys
folder, csv = sys.argv[1], sys.argv[2]
lines = []
for n in range(1, 16):
    visible = 1 if n <= 10 else 0
    tate = 1 if n in (9, 10) else 0
    font = "@ＭＳ 明朝" if tate else "ＭＳ ゴシック"
    top, left = (8 + (n - 1) * 14, 10) if not tate else (10, 250 + (n - 9) * 22)
    lines += [f"[LABELFLD{n}]", f"FONTNAME={font}", "FONTSIZE=9", f"TATE={tate}", "BOLD=0",
              "ITALIC=0", f"FIT={1 if n == 1 else 0}", "ALIGNMENT=0", "POST=0", "POSTWAKU=0",
              f"TOP={top}", f"LEFT={left}", "WIDTH=150" if tate else "WIDTH=230",
              f"VISIBLE={visible}"]
lines += ["[PAPER]", "LEFT=0", "TOP=0", "[LABEL]", "LEFT=0", "TOP=0", "COL=2", "ROW=6",
          "TOPSP=100", "BOTSP=100", "LEFSP=80", "RIGSP=80", "TATESP=0", "YOKOSP=0",
          "[POSTCSV]", f"CSVNAME={csv}"] + [f"FLD{i}={i}" for i in range(1, 11)] + ["CSVHEAD=0"]
open(f"{folder}/POSTCSV.INI", "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY
}

# Runs a command `runs` times; prints the median wall time and the largest peak memory (KiB).
measure() {
  local walls=() peak=0 wall kib
  for ((r = 0; r < runs; r++)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
    read -r wall kib <"$work/time"
    walls+=("$wall")
    ((kib > peak)) && peak=$kib
  done
  printf '%s %s\n' "$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")" "$peak"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); median of $runs runs"
printf '%-8s %-6s %-8s %-9s %-8s %-9s %-7s %-9s %-9s\n' records pages wall_s peak_MiB pdf_MiB \
  floor_s floor_MiB floor_pdf ratio
for n in "${counts[@]}"; do
  data="$work/data$n"
  mkdir -p "$data"
  python3 - "$work/in$n.csv" "$n" <<'PY'
import sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "w", encoding="cp932", newline="") as f:
    for i in range(n):
        f.write(f"〒100-{i % 10000:04d},東京都千代田区丸の内{i % 9 + 1}丁目,{i}番地,山田太郎{i},"
                f"株式会社サンプル,営業部,主任,03-1234-{i % 10000:04d},様,御中\r\n")
PY
  write_settings "$data" "$work/in$n.csv"
  read -r wall kib < <(measure "$tool" --data-folder "$data" --pdf "$work/out$n.pdf")
  read -r fwall fkib < <(measure "$floor" "$n" "$work/floor$n.pdf")
  pages=$(( (n + 11) / 12 ))
  size=$(stat -c %s "$work/out$n.pdf")
  fsize=$(stat -c %s "$work/floor$n.pdf")
  awk -v n="$n" -v p="$pages" -v w="$wall" -v k="$kib" -v s="$size" -v fw="$fwall" \
    -v fk="$fkib" -v fs="$fsize" 'BEGIN { printf "%-8d %-6d %-8.2f %-9.1f %-8.1f %-9.2f %-7.1f %-9.1f %-9.2f\n",
      n, p, w, k / 1024, s / 1048576, fw, fk / 1024, fs / 1048576, (fw > 0 ? w / fw : 0) }'
done

# One label whose second field is a single line of 50 MB.
data="$work/long"
mkdir -p "$data"
python3 - "$work/long.csv" <<'PY'
import sys
unit = "東京都千代田区丸の内1丁目0123456789"
with open(sys.argv[1], "w", encoding="cp932", newline="") as f:
    f.write("〒100-0001," + unit * (50 * 1000 * 1000 // len(unit.encode("cp932"))) +
            ",1番地,山田太郎,株式会社サンプル,営業部,主任,03-1234-0000,様,御中\r\n")
PY
write_settings "$data" "$work/long.csv"
read -r wall kib < <(measure "$tool" --data-folder "$data" --pdf "$work/long.pdf")
awk -v w="$wall" -v k="$kib" -v b="$(stat -c %s "$work/long.csv")" \
  'BEGIN { printf "one label with a %.0f MB field: %.2f s, peak %.1f MiB\n", b / 1e6, w, k / 1024 }'

if [[ -x "$preview" ]]; then
  QT_QPA_PLATFORM=offscreen "$preview" --benchmark_filter='BM_PreviewLabelPage$' \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { printf "preview: one page of 12 labels x 10 items in %s %s (median)\n", $2, $3 }'
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
