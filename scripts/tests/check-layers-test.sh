#!/usr/bin/env bash
# The layering check on a small tree of its own: it passes a tree whose
# libraries depend downward only, and fails, naming the place, on an upward
# include, an upward or circular link and a model-tier test program that
# links the platform layer.
set -u
check="$1/scripts/check-layers.py"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

mkdir -p "$tmp/cmake" "$tmp/modeling/platform" "$tmp/modeling/low/tests" "$tmp/modeling/high" "$tmp/build/layers"
cat > "$tmp/cmake/layers.txt" <<'LAYERS'
zol_platform  platform  bottom
zol_low       low       model
zol_high      high      shell
LAYERS
printf '#pragma once\n' > "$tmp/modeling/low/Low.h"
printf '#pragma once\n' > "$tmp/modeling/high/High.h"
printf '#include "low/Low.h"\n' > "$tmp/modeling/low/Low.cpp"
printf '#include "low/Low.h"\n#include "high/High.h"\n' > "$tmp/modeling/high/High.cpp"
# Tests may use what they test with.
printf '#include "high/High.h"\n' > "$tmp/modeling/low/tests/Low_test.cpp"
printf 'zol_low;' > "$tmp/build/layers/zol_high.deps"
printf '' > "$tmp/build/layers/zol_low.deps"
printf 'low;%s;zol_low;zol_high' "$tmp/build/missing" > "$tmp/build/layers/low_tests.test"

python3 "$check" "$tmp" "$tmp/build" >/dev/null || fail "a tree that depends downward only was refused"

printf '#include "low/Low.h"\n#include "high/High.h"\n' > "$tmp/modeling/low/Low.cpp"
out=$(python3 "$check" "$tmp") && fail "an upward include passed"
grep -q 'modeling/low/Low.cpp:2: zol_low includes high/High.h of zol_high' <<<"$out" || fail "no file and line: $out"
printf '#include "low/Low.h"\n' > "$tmp/modeling/low/Low.cpp"

printf 'zol_high;' > "$tmp/build/layers/zol_low.deps"
out=$(python3 "$check" "$tmp" "$tmp/build") && fail "an upward link passed"
grep -q 'library zol_low links zol_high, which lies above it' <<<"$out" || fail "upward link not named: $out"
grep -q 'cycle: zol_high -> zol_low -> zol_high\|cycle: zol_low -> zol_high -> zol_low' <<<"$out" || fail "cycle not named: $out"
printf '' > "$tmp/build/layers/zol_low.deps"

printf 'zol_platform;' > "$tmp/build/layers/zol_low.deps"
out=$(python3 "$check" "$tmp" "$tmp/build") && fail "a model-tier test program linking the platform layer passed"
grep -q 'test program low_tests of zol_low (model tier) links the platform layer' <<<"$out" || fail "test program not named: $out"
printf '' > "$tmp/build/layers/zol_low.deps"

# A function declared low and defined high: the low archive uses it.
printf 'int HighOnly();\nint LowCalls() { return HighOnly(); }\n' > "$tmp/low.cpp"
printf 'int HighOnly() { return 1; }\n' > "$tmp/high.cpp"
for lib in low high; do
  c++ -c "$tmp/$lib.cpp" -o "$tmp/$lib.o" && ar rcs "$tmp/lib$lib.a" "$tmp/$lib.o" || fail "cannot build the archives"
  printf '%s' "$tmp/lib$lib.a" > "$tmp/build/layers/zol_$lib.lib"
done
out=$(python3 "$check" "$tmp" "$tmp/build") && fail "a symbol defined only above passed"
grep -q 'library zol_low uses HighOnly(), which only zol_high above it defines' <<<"$out" || fail "symbol not named: $out"
echo "layering check: 5 cases passed"
