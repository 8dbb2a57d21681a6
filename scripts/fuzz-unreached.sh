#!/usr/bin/env bash
# Writes cmake/fuzz-unreached.txt anew: builds the fuzz targets from every
# library file into the fuzz build folder (ZOL_FUZZ_BUILD_DIR, build-fuzz/ by
# default), lists the files none of them links, and sets the folder back to
# the build that leaves those out, with the files batched again. Run it when
# a fuzz target is added or comes to need other files (scripts/fuzz.sh says
# when).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOL_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${ZOL_JOBS:-$(nproc)}
# Each file compiled alone, so that the linker's trace names the files.
ZOL_FUZZ_EVERY_SOURCE=ON ZOL_LIBRARY_BATCHES=OFF bash "$root/scripts/fuzz.sh" build
python3 "$root/scripts/fuzz-unreached.py" "$build"
cmake -S "$root" -B "$build" -DZOL_FUZZ_EVERY_SOURCE=OFF -DZOL_LIBRARY_BATCHES=ON >/dev/null
echo "Next fuzz build: cmake --build $build -j $jobs --target zol_fuzz"
