#!/usr/bin/env bash
# Fails when a Qt header is included outside the platform layer, or an
# Open CASCADE header outside the kernel layer.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/modeling" || exit 2
status=0
qt=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*)[>"]' --include='*.h' --include='*.hpp' --include='*.cpp' . \
     | grep -v '^\./platform/' || true)
if [ -n "$qt" ]; then
  echo "Qt headers outside modeling/platform:"; echo "$qt"; status=1
fi
occt=$(grep -rnE '^\s*#\s*include\s*[<"][A-Za-z0-9]+_[A-Za-z0-9_]+\.hxx[>"]' --include='*.h' --include='*.hpp' --include='*.cpp' . \
     | grep -v '^\./kernel/' || true)
if [ -n "$occt" ]; then
  echo "Open CASCADE headers outside modeling/kernel:"; echo "$occt"; status=1
fi
[ $status -eq 0 ] && echo "layering: 1 passed, 0 failed"
exit $status
