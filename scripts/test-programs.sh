#!/usr/bin/env bash
# Runs test programs, each with all its tests in one process, several at a
# time, and shows the output of every program that fails.
# Usage: test-programs.sh <file listing the programs> <jobs> <log folder>
set -uo pipefail
list=$1
jobs=$2
logs=$3
mkdir -p "$logs"
export logs

run_one() {
  local program=$1
  local log="$logs/$(basename "$program").log"
  if timeout 600 "$program" --gtest_brief=1 >"$log" 2>&1; then
    return 0
  fi
  echo "FAILED under ${LC_ALL:-the default locale}: $program"
  cat "$log"
  return 1
}
export -f run_one

xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} <"$list"
