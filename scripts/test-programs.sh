#!/usr/bin/env bash
# Runs test commands several at a time and shows the output of every one that
# fails. Each line of the list is one command, its words separated by tabs.
# Usage: test-programs.sh <list file> <jobs> <log folder>
set -uo pipefail
list=$1
jobs=$2
logs=$3
mkdir -p "$logs"
export logs

run_one() {
  local words
  IFS=$'\t' read -ra words <<<"$1"
  local log
  log="$logs/$(basename "${words[0]}").log"
  timeout 600 "${words[@]}" >"$log" 2>&1
  local status=$?
  if [ "$status" -eq 0 ]; then
    return 0
  fi
  echo "FAILED under ${LC_ALL:-the default locale}: ${words[*]}"
  if [ "$status" -eq 124 ]; then
    echo "(stopped after 600 seconds)"
  fi
  cat "$log"
  return 1
}
export -f run_one

# One line at a time, whole, to the function.
tr '\n' '\0' <"$list" | xargs -0 -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
