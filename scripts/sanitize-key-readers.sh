#!/usr/bin/env bash
# ASan and UBSan over the shortcut-file, key-set, speech-phrase and stroke
# readers and the shortcut manager, without a whole sanitizer build: their
# sources and tests are compiled instrumented and linked over the libraries
# of the ordinary build (build/ must be built), then run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOL_BUILD_DIR:-$root/build}
out=$build/sanitize-key-readers
mkdir -p "$out"
# The tests' folders, as the build wrote them (test_paths.h).
defs=("-I$build/testing")
flags="-I$root/modeling -I$root/modeling/platform/include -O1 -g -fno-omit-frame-pointer
       -fsanitize=address,undefined -fno-sanitize-recover=undefined -Wall -Wextra -Werror
       -Wno-missing-field-initializers -Wno-maybe-uninitialized -DGTEST_HAS_PTHREAD=1 -std=c++20"
sources="ui/commands/SpeechPhrases.cpp ui/commands/ShortcutFile.cpp ui/commands/KeySet.cpp
  ui/commands/KeySetEdit.cpp ui/commands/KeySetPrint.cpp ui/commands/MenuKeyCommands.cpp
  ui/commands/MouseStroke.cpp ui/commands/zolShortCutMgrDlgC.cpp ui/commands/ShortcutManager.cpp
  base/IniFile.cpp ui/commands/tests/SpeechPhrases_test.cpp ui/commands/tests/ShortcutFile_test.cpp
  ui/commands/tests/KeySet_test.cpp ui/commands/tests/KeySetEdit_test.cpp
  ui/commands/tests/KeySetPrint_test.cpp ui/commands/tests/MouseStroke_test.cpp
  ui/commands/tests/ShortcutManagerDlg_test.cpp"
objects=""
for s in $sources; do
  o=$out/$(echo "$s" | tr / _).o
  if [ ! -f "$o" ] || [ "$root/modeling/$s" -nt "$o" ]; then
    # shellcheck disable=SC2086
    c++ "${defs[@]}" $flags -c "$root/modeling/$s" -o "$o"
  fi
  objects="$objects $o"
done
# The instrumented objects come first, so the archives' copies stay out.
libs=$(cd "$build" && ninja -t commands modeling/ui/commands/ui_commands_tests | tail -1 |
       sed 's/.*-o modeling\/ui\/commands\/ui_commands_tests//; s/&&.*//')
# shellcheck disable=SC2086
(cd "$build" && c++ -fsanitize=address,undefined $objects $libs -o "$out/key_readers_tests")
# Third-party libraries are not instrumented: their containers and globals
# would be reported wrongly.
export ASAN_OPTIONS="detect_container_overflow=0:detect_odr_violation=0:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$out/key_readers_tests" --gtest_brief=1
