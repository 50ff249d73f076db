#!/usr/bin/env bash
# Fuzzes the program's readers and loaders: builds the fuzz preset and runs every fuzz target
# (or the named ones) for a number of seconds each, several at a time, each on one core.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [-o FOLDER] [-n] [TARGET[:SECONDS]...]
#     -t SECONDS  how long each target runs (default 600)
#     -j JOBS     how many targets run at once (default: the machine's cores)
#     -o FOLDER   where the runs are kept (default: build/fuzzruns/<date-time>)
#     -n          no build: use the targets built last
#     TARGET      a target's name (the file name under fuzz/targets/, such as stn_reader),
#                 optionally with its own time; default: every target
#
# Each target's folder under FOLDER holds its log, the corpus it grew (corpus/) and what it
# found (findings/: crash-*, leak-*, timeout-*, oom-*). The targets run from a copy of their
# executables, so a rebuild during a run changes nothing. Every finding belongs, once mended,
# in fuzz/regressions/<target>/ (see fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=$(nproc)
out=""
build=1
while getopts "t:j:o:n" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) out=$OPTARG ;;
    n) build=0 ;;
    *) sed -n '2,15p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

all=()
for f in fuzz/targets/*.cpp; do
  all+=("$(basename "$f" .cpp)")
done
requested=("$@")
[ ${#requested[@]} -gt 0 ] || requested=("${all[@]}")
for r in "${requested[@]}"; do
  [ -f "fuzz/targets/${r%%:*}.cpp" ] || { echo "fuzz.sh: no target ${r%%:*}" >&2; exit 2; }
done

if [ "$build" = 1 ]; then
  cmake --preset fuzz >/dev/null
  targets=()
  for r in "${requested[@]}"; do targets+=("fuzz_${r%%:*}"); done
  cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"
fi

out=${out:-build/fuzzruns/$(date -u +%Y%m%d-%H%M%S)}
mkdir -p "$out/bin"
out=$(cd "$out" && pwd)
# The shipped definitions and groups files lie beside the executables, as in the build tree.
cp -r build/asan/fuzz/qirndefs build/asan/fuzz/*.gdf "$out/bin/"

run_one() {
  local name=${1%%:*} time=$seconds
  [ "$1" = "$name" ] || time=${1#*:}
  local dir=$out/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  cp build/asan/fuzz/fuzz_$name "$out/bin/"
  local seeds=()
  for s in fuzz/corpus/$name fuzz/regressions/$name; do
    [ -d "$s" ] && seeds+=("$PWD/$s")
  done
  echo "fuzz.sh: $name for ${time}s"
  # One worker per target (-fork=1) that goes on after a finding, so each run takes its
  # whole time and keeps every distinct fault it meets.
  ( cd "$dir" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$out/bin/fuzz_$name" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/" "$dir/corpus" "${seeds[@]}" > "$dir/log" 2>&1 ) || true
  echo "fuzz.sh: $name done"
}

running=0
for r in "${requested[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$r" &
  running=$((running + 1))
done
wait

# One line per target from the last statistics line of its log (executions per second: the
# average over the run) and what it found.
printf '%-18s %8s %8s %8s %8s %8s\n' target seconds exec/s cov ft findings
for r in "${requested[@]}"; do
  name=${r%%:*}
  log=$out/$name/log
  line=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -1 || true)
  execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$line")
  time=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$line")
  cov=$(sed -nE 's/.* cov: ([0-9]+) .*/\1/p' <<<"$line")
  ft=$(sed -nE 's/.* ft: ([0-9]+) .*/\1/p' <<<"$line")
  rate=""
  [ -n "$execs" ] && [ -n "$time" ] && [ "$time" -gt 0 ] && rate=$((execs / time))
  found=$(find "$out/$name/findings" -type f | wc -l)
  printf '%-18s %8s %8s %8s %8s %8s\n' "$name" "${time:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$found"
done
echo "runs kept in $out"
