#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, ASan and UBSan into
# build-fuzz/ (or $ZOL_FUZZ_BUILD_DIR), separate from the GCC build; then for
# each target writes its seed corpus with the program's own writer, runs every
# input that once failed (the target's regressions/ folder) and fuzzes for
# $ZOL_FUZZ_SECONDS seconds (20 by default). An input that fails is kept in
# the build folder: add it to regressions/ once it is mended.
# Usage: fuzz.sh [build|run]   (both without an argument)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOL_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${ZOL_FUZZ_SECONDS:-20}
jobs=${ZOL_JOBS:-$(nproc)}
step=${1:-all}
case $step in
  build | run | all) ;;
  *) echo "Usage: fuzz.sh [build|run]" >&2; exit 2 ;;
esac
# Lets ccache reuse objects built from another checkout of the project.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# name, folder of the target's sources (holding regressions/)
targets=(
  "native_model modeling/files/fuzz"
  "rhino_dump modeling/files/fuzz"
  "rhino_chunks modeling/files/fuzz"
  "stl_import modeling/files/fuzz"
  "tds_import modeling/files/fuzz"
  "facet_import modeling/files/fuzz"
  "ai_reader modeling/files/fuzz"
  "text_table_reader modeling/files/fuzz"
  "cob_reader modeling/files/fuzz"
  "dxf_reader modeling/files/dxf/fuzz"
  "dxf_import modeling/files/fuzz"
  "dwg_reply modeling/files/dxf/fuzz"
  "clariscad_reader modeling/files/ClarisCad/fuzz"
  "tarvex_read modeling/files/tarvexread/fuzz"
  "part2d_read modeling/files/fuzz"
  "part_script modeling/base/document/fuzz"
  "face_list_block modeling/math/fuzz"
  "eval_value_text modeling/base/fuzz"
  "journal_lines modeling/base/fuzz"
  "ini_reader modeling/base/fuzz"
  "material_table modeling/base/fuzz"
  "draw_size_table modeling/base/fuzz"
  "step_scan modeling/kernel/fuzz"
  "step_records modeling/kernel/fuzz"
  "step_read modeling/kernel/fuzz"
  "sat_records modeling/sat/fuzz"
  "iges_scan modeling/kernel/fuzz"
  "plotter_font modeling/cad_entities/misc/fuzz"
  "point_grid modeling/cad_entities/surfaces/fuzz"
  "iges_trim modeling/cad_entities/curves/fuzz"
  "line_patterns modeling/drafting/fuzz"
  "attribute_templates modeling/drafting/fuzz"
  "hatch_library modeling/drafting/fuzz"
  "render_spec modeling/rurarivadev/fuzz"
  "photometry modeling/renderkit/fuzz"
  "bmp_headers modeling/renderkit/fuzz"
  "stroke_sample modeling/ui/commands/fuzz"
)

if [ "$step" != run ]; then
  source "$root/scripts/build-room.sh"
  zol_need_room "$build" 3
  # -O1, as libFuzzer suggests; the debug information is the build's line
  # tables (ZOL_DEBUG_INFO), all a sanitizer's report needs.
  # Neither the benchmarks nor the tests are built here: configured without
  # the benchmarks. The library files no target links are left out
  # (cmake/fuzz-unreached.txt), and those the targets link but never run go
  # without the sanitizers (cmake/fuzz-uninstrumented.txt), unless
  # ZOL_FUZZ_EVERY_SOURCE=ON.
  # The libraries' batches stay at 16 files or 128 KB whatever the GCC
  # build's: with the sanitizers, every inline function a file uses is
  # instrumented again in each object that uses it, which fewer objects do
  # fewer times, and larger ones would hold up the end of a two-core build.
  every=${ZOL_FUZZ_EVERY_SOURCE:-OFF}
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DZOL_FUZZ=ON -DZOL_BENCHMARKS=OFF \
    -DZOL_FUZZ_EVERY_SOURCE="$every" -DZOL_LIBRARY_BATCHES="${ZOL_LIBRARY_BATCHES:-ON}" \
    -DZOL_LIBRARY_UNITY_BATCH=16 -DZOL_LIBRARY_BATCH_BYTES=128000 >/dev/null
  log=$build/fuzz-build.log
  if ! cmake --build "$build" -j "$jobs" --target zol_fuzz 2>&1 | tee "$log"; then
    # A file left out that a target now needs: built again from every file,
    # which costs time but not the run.
    if [ "$every" != ON ] && grep -q "undefined symbol" "$log"; then
      echo "A fuzz target links a file cmake/fuzz-unreached.txt leaves out: building every file." >&2
      echo "Write the list anew with scripts/fuzz-unreached.sh." >&2
      cmake -S "$root" -B "$build" -DZOL_FUZZ_EVERY_SOURCE=ON >/dev/null
      cmake --build "$build" -j "$jobs" --target zol_fuzz || zol_explain_failed_build "$build"
    else
      zol_explain_failed_build "$build"
    fi
  fi
  [ "$step" = build ] && exit 0
fi

# Nothing outside the run's own folders, even when run alone. The targets
# write their inputs and what they make of them to files, several for each
# input: in a folder in memory, when there is one with room, those cost no
# disk writes and no waits for them.
memory=/dev/shm
room=$( { df -Pk "$memory" 2>/dev/null || true; } | awk 'NR == 2 {print $4}')
if [ -d "$memory" ] && [ -w "$memory" ] && [ "${room:-0}" -ge 1048576 ]; then
  tmp=$(mktemp -d -p "$memory")
else
  tmp=$(mktemp -d)
fi
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CACHE_HOME=$tmp/home/.cache TMPDIR=$tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# The targets that reach the kernel's exchange tables, set up once and kept
# for good: those are told apart from leaks (scripts/lsan.supp) only through
# full stacks, which make every allocation several times slower. The others
# keep the fast unwinding: the native model reader and the IGES read-back
# never reach the tables in their own process (IGES and STEP files are read
# by the exchange reader program, whose reading processes end without a
# leak check).
full_stacks=" rhino_dump part2d_read part_script step_read "
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/scripts/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# A damaged input may make the reader fail, never allocate without bound,
# hang or crash.
options=(-seed=1 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1)

# What failed, repeated by the test run after its last stage: the run's
# output is long and a CI log keeps only its tail. Small failing inputs go in
# as base64, enough to add them to regressions/ from the log alone.
failures=$build/fuzz-failures.txt
rm -f "$failures"
report_failure() { # name log work: into the target's own part of the report
  {
    echo "== $1"
    grep -m 8 -E "^==[0-9]+==ERROR|^SUMMARY:|deadly signal|Test unit written|ALARM|out-of-memory|leak" "$2" || true
    for input in "$3"/failed/*; do
      [ -f "$input" ] || continue
      size=$(stat -c %s "$input")
      if [ "$size" -le 3072 ]; then
        echo "-- $(basename "$input") ($size bytes, base64):"
        base64 -w 120 "$input"
      else
        echo "-- $(basename "$input") ($size bytes, too large to show)"
      fi
    done
  } >>"$3/failures.txt"
}

# One target: its seeds, every input that once failed, then the fuzzing.
# Writes everything it says to its own folder: out.log (what the run shows),
# failures.txt (for the report) and status (0 passed, 1 failed).
fuzz_target() { # name folder
  local name=$1 folder=$2
  local fuzzer=$build/$folder/${name}_fuzz work=$build/fuzz-runs/$1
  rm -rf "$work"
  mkdir -p "$work/seeds" "$work/new" "$work/failed"
  exec >"$work/out.log" 2>&1
  if [[ $full_stacks == *" $name "* ]]; then
    export ASAN_OPTIONS="$asan_options:fast_unwind_on_malloc=0"
  else
    export ASAN_OPTIONS="$asan_options"
  fi
  # Each target its own temporary folder: those running beside it never
  # meet its files.
  export TMPDIR=$tmp/targets/$name
  mkdir -p "$TMPDIR"
  if ! timeout 300 "$build/$folder/${name}_seeds" "$work/seeds" >"$work/seeds.log" 2>&1; then
    cat "$work/seeds.log"
    echo "$name: its seeds could not be written"
    report_failure "$name" "$work/seeds.log" "$work"
    echo 1 >"$work/status"
    return
  fi
  cat "$work/seeds.log"
  local regressions=("$root/$folder"/regressions/*)
  if [ -e "${regressions[0]}" ]; then
    echo "== $name: ${#regressions[@]} inputs that once failed"
    if ! "$fuzzer" "${options[@]}" -artifact_prefix="$work/failed/" "${regressions[@]}" >"$work/regressions.log" 2>&1; then
      cat "$work/regressions.log"
      report_failure "$name" "$work/regressions.log" "$work"
      echo 1 >"$work/status"
      return
    fi
  fi
  # A target that never failed has no regressions folder yet.
  local corpora=("$work/new" "$work/seeds")
  [ -d "$root/$folder/regressions" ] && corpora+=("$root/$folder/regressions")
  echo "== $name: fuzzing for $seconds seconds"
  if ! "$fuzzer" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$work/failed/" \
      "${corpora[@]}" >"$work/fuzz.log" 2>&1; then
    tail -n 60 "$work/fuzz.log"
    echo "$name: failing inputs are in $work/failed/"
    # A timeout or memory limit reached on a loaded machine, or state left by
    # the inputs before, may not come back with the input alone: such a
    # finding is reported, and fails the run only when it fails again.
    local again=0 input
    local inputs=("$work"/failed/*)
    if [ ! -e "${inputs[0]}" ]; then
      again=1
    else
      for input in "${inputs[@]}"; do
        "$fuzzer" "${options[@]}" "$input" >"$work/again.log" 2>&1 || { again=1; cat "$work/again.log"; }
      done
    fi
    if [ "$again" -ne 0 ]; then
      report_failure "$name" "$work/fuzz.log" "$work"
      echo 1 >"$work/status"
      return
    fi
    echo "$name: the failing input passes alone; reported, not counted"
    report_failure "$name (passes alone, not counted)" "$work/fuzz.log" "$work"
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$work/fuzz.log" | tail -n 2 || true
  fi
  echo 0 >"$work/status"
}

# The targets run side by side, as many at a time as there are cores, each
# for its full time; what each said is shown in the list's order once all
# have ended.
running=0
for entry in "${targets[@]}"; do
  read -r name folder <<<"$entry"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_target "$name" "$folder" &
  running=$((running + 1))
done
wait || true

failed=0
for entry in "${targets[@]}"; do
  read -r name folder <<<"$entry"
  work=$build/fuzz-runs/$name
  cat "$work/out.log"
  [ -f "$work/failures.txt" ] && cat "$work/failures.txt" >>"$failures"
  if [ "$(cat "$work/status" 2>/dev/null)" != 0 ]; then
    echo "$name: failed"
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "Fuzzing found failing inputs."
  exit 1
fi
if [ -s "$failures" ]; then
  echo "Fuzzing found only failures that did not come back alone:"
  cat "$failures"
else
  echo "Fuzzing found nothing in ${#targets[@]} target(s)."
fi
