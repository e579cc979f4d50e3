#!/usr/bin/env bash
# Benchmark of the label job: N records of 10 Japanese fields on a 2 x 6 sheet printed to PDF with
# zettora-print. Reports wall time, peak memory, pages per second and the PDF's size.
#   bench/print/label_print_bench.sh [BUILD_DIR] [RECORDS...]   (default: build/release 10000 100000)
set -euo pipefail
build=${1:-build/release}
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(10000 100000)
tool="$build/src/app/zettora-print"
[[ -x "$tool" ]] || { echo "build $tool first (cmake --build $build --target zettora-print)"; exit 1; }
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

printf '%-8s %-8s %-10s %-12s %-12s %-10s\n' records pages wall_s peak_MiB pages_per_s pdf_MiB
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
  /usr/bin/time -f '%e %M' -o "$work/time" "$tool" --data-folder "$data" --pdf "$work/out$n.pdf" >"$work/log" 2>&1
  read -r wall kib <"$work/time"
  pages=$(( (n + 11) / 12 ))
  size=$(stat -c %s "$work/out$n.pdf")
  awk -v n="$n" -v p="$pages" -v w="$wall" -v k="$kib" -v s="$size" \
    'BEGIN { printf "%-8d %-8d %-10.2f %-12.1f %-12.1f %-10.1f\n", n, p, w, k / 1024, p / w, s / 1048576 }'
done
