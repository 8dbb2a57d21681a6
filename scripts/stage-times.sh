# Sourced by the test script: runs its stages one by one and notes what each
# cost, wall time and the CPU time of all its processes, then prints the
# table when the script ends, whether it passed or not, so that the cost of a
# growing build shows in every run.
#   stage <name> <command> [<argument> ...]   returns the command's status

zol_stage_rows=()
zol_times_file=$(mktemp)

# Sets zol_cpu to the user and system time of this shell's finished children
# (the second line of `times`, as 1m2.345s; a decimal comma under some
# locales, like the clock's). Written by this shell itself: a
# subshell knows none of its parent's children.
zol_children_cpu() {
  times >"$zol_times_file"
  { read -r _; read -r zol_cpu; } <"$zol_times_file"
}

stage() {
  local name=$1
  shift
  local start before status=0
  start=${EPOCHREALTIME/,/.}
  zol_children_cpu
  before=$zol_cpu
  "$@" || status=$?
  zol_children_cpu
  zol_stage_rows+=("$name	$start	${EPOCHREALTIME/,/.}	$before	$zol_cpu	$status")
  return "$status"
}

zol_stage_report() {
  rm -f "$zol_times_file"
  [ ${#zol_stage_rows[@]} -eq 0 ] && return 0
  echo
  echo "What each stage cost (on $(nproc) cores):"
  printf '%s\n' "${zol_stage_rows[@]}" | LC_ALL=C awk -F '\t' '
    function sec(t, m) { sub(",", ".", t); m = index(t, "m"); return substr(t, 1, m - 1) * 60 + substr(t, m + 1, length(t) - m - 1) }
    function cpu(pair, parts) { split(pair, parts, " "); return sec(parts[1]) + sec(parts[2]) }
    function span(t) { return t < 100 ? sprintf("%5.1f s  ", t) : sprintf("%5.1f min", t / 60) }
    { wall = $3 - $2; used = cpu($5) - cpu($4); tw += wall; tc += used
      printf "  %-12s %s wall  %s CPU%s\n", $1, span(wall), span(used), $6 == 0 ? "" : "  (failed)" }
    END { printf "  %-12s %s wall  %s CPU\n", "all", span(tw), span(tc) }'
}
