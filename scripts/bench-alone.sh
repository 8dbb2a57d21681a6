#!/usr/bin/env bash
# Runs every benchmark of the built bench programs on its own
# (--benchmark_filter on its one name, a short minimum time), so that a
# benchmark that depends on an earlier one of its file shows: it aborts,
# fails, or measures nothing. Prints one line per benchmark that did not
# measure and ends non-zero if there was any.
#   scripts/bench-alone.sh [<build folder>] [<program name pattern>]
# Needs an X display for the GL and window benchmarks (DISPLAY as set).
#
# Each measure against its baseline is printed by one command of its
# program, the baseline in the same run (scripts/bench-rounds.py runs such a
# command in alternating rounds and prints the median ratio and its range):
#   build/bench/dxf_import_bench --benchmark_filter='Designer|WrittenLines'
#       DXF import (a designer's drawing; lines as a writer puts them)
#       against the plain reading of the same group-code pairs
#   build/bench/dxf_export_bench --benchmark_filter=Designer
#       DXF export of a designer's drawing against fprintf of the same bytes
#   build/bench/dxf_import_sizes_bench
#       big DXF drawings through the filter against the filter's own read
#   build/bench/dxf_reader_bench
#       the DXF database against the plain reading of the same pairs
#   build/bench/rhino_import_bench
#       3DM import of a designer's model against the library's read in Node.js
#   build/bench/exchange_bench --benchmark_filter='Sample(ImportFilter|ReadLibraryHealed)/1'
#       IGES import of the "hammer" sample against the raw read and ShapeFix
#   build/bench/startup_bench
#       start-up to the main window (and resident memory) against a bare Qt
#       window with a GL context
#   build/bench/renderkit_bench
#       the render kit's picture against plain Embree casting the same rays
#   build/bench/gl_redraw_bench --benchmark_filter='Designer|InMode/0|BareGLOneVertexBuffer'
#       redraw of 100,000 entities against a bare one-buffer draw
#   build/bench/kernel_unite_bench --benchmark_filter=Unite
#       unite of pins into a plate against a plain program fusing the same
#       shapes (and against the library fusing the kernel layer's shapes)
set -u
build=${1:-build}
pattern=${2:-.}
min_time=${ZOL_BENCH_MIN_TIME:-0.01}
log=${ZOL_BENCH_ALONE_LOG:-$(mktemp)}
failed=0
for program in "$build"/bench/*_bench; do
  [[ -x $program ]] || continue
  name=$(basename "$program")
  [[ $name =~ $pattern ]] || continue
  mapfile -t cases < <("$program" --benchmark_list_tests 2>/dev/null)
  for case in "${cases[@]}"; do
    # The listed name holds regex characters (/ and :); quote them.
    filter="^$(printf '%s' "$case" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
    out=$(timeout 600 "$program" --benchmark_filter="$filter" \
            --benchmark_min_time="$min_time" --benchmark_format=csv 2>&1)
    status=$?
    {
      echo "== $name $case (status $status)"
      echo "$out"
    } >>"$log"
    # A measured row starts with the quoted name; an error row carries
    # error_occurred true in the csv.
    row=$(printf '%s\n' "$out" | grep -F "\"$case\"" | head -1)
    if [[ $status -ne 0 ]]; then
      echo "FAIL $name $case: exit status $status"
      failed=1
    elif [[ -z $row ]]; then
      echo "FAIL $name $case: measured nothing"
      failed=1
    elif [[ $row == *,true,* ]]; then
      echo "FAIL $name $case: $(printf '%s' "$row" | sed 's/.*,true,//')"
      failed=1
    fi
  done
done
echo "log: $log"
exit "$failed"
