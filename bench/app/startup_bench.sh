#!/usr/bin/env bash
# Start-up to the first painted window: the program's start and main window (bench_startup
# program) against a bare Qt window of the same size (bench_startup bare), offscreen, with
# settings in a fresh folder. Wall times are the median of RUNS interleaved runs (default 11);
# instructions under callgrind when valgrind is installed. Build a release tree first:
#   cmake --build build/bench --target bench_startup
#   bench/app/startup_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/bench}
runs=${RUNS:-11}
bin="$build/bench/app/bench_startup"
[[ -x "$bin" ]] || { echo "build $bin first (see the head of $0)"; exit 1; }
"$(dirname "$0")/../../scripts/bench-tools"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} XDG_CONFIG_HOME="$work/config" HOME="$work"
"$bin" program >/dev/null # the first start writes the settings files
ours=() bare=()
for ((r = 0; r < runs; r++)); do
  ours+=("$("$bin" program 2>/dev/null | tail -1)")
  bare+=("$("$bin" bare 2>/dev/null | tail -1)")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
o=$(median "${ours[@]}") b=$(median "${bare[@]}")
awk -v o="$o" -v b="$b" 'BEGIN { printf "first paint: program %.1f ms, bare window %.1f ms, ratio %.2f\n", o, b, o / b }'
if command -v valgrind >/dev/null; then
  count() {
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" "$bin" "$1" >/dev/null 2>&1
    awk '/^summary:/ { s += $2 } END { print s }' "$work"/cg.*
    rm -f "$work"/cg.*
  }
  oi=$(count program) bi=$(count bare)
  awk -v o="$oi" -v b="$bi" 'BEGIN { printf "instructions: program %.1f M, bare window %.1f M, ratio %.2f\n", o / 1e6, b / 1e6, o / b }'
fi
