#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to
# ctest (for example: -L base to run one subsystem's tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOL_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

# Tests never see the real home folder.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export XDG_CACHE_HOME=$tmp/home/.cache XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export LIBGL_ALWAYS_SOFTWARE=1
# Sanitizer builds report only the program's own leaks.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/scripts/lsan.supp"
# Undefined behaviour fails the test that shows it instead of passing unseen.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# The fuzz targets: a separate clang build, a short run of each (skipped with
# ZOL_SKIP_FUZZ=1). Its verdict counts after the tests, which report last.
fuzz=0
if [ "${ZOL_SKIP_FUZZ:-0}" != 1 ]; then
  bash "$root/scripts/fuzz.sh" || fuzz=$?
fi

jobs=${ZOL_JOBS:-$(nproc)}
cd "$build"
# GL tests need an X display: one Xvfb server for the whole run.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --timeout 300 -j "$jobs" "$@"
if [ "$fuzz" -ne 0 ]; then
  echo "The fuzz run failed (see above)." >&2
  exit "$fuzz"
fi
