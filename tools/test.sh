#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once in the optimised build (warnings
# as errors), once under AddressSanitizer and UndefinedBehaviorSanitizer; in between the whole tree is
# compiled with clang as well. Window tests start a virtual X display of their own each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

# Formatting is checked before anything is built: a badly formatted file fails in seconds, not minutes.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# QtTest's checking macros return from a GoogleTest body without failing it, its waits give a result
# nobody has to look at, and its sleep waits for nothing: a wait that times out would pass silently. Window
# tests wait through tests/support/QtWarten.h, whose waits are test assertions; only its implementation
# calls QtTest's waits.
if grep -rnE --include='*.cpp' --include='*.h' --exclude=QtWarten.cpp \
    '\b(QTRY_[A-Z_]+|QCOMPARE|QVERIFY[A-Z0-9_]*|QFAIL|QSKIP|QEXPECT_FAIL|QTest::q(Wait|Sleep)[A-Za-z]*)\b' tests; then
    echo "tests/: use the waits of tests/support/QtWarten.h and GoogleTest's assertions instead" >&2
    exit 1
fi

# driving/'s folders stack one way: one that includes a folder above it fails here, before the build.
bash tools/rooms.sh

run_suite() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
}

run_suite ci
# A construct only one compiler accepts must not land: the tree is built with clang too (not run).
cmake --preset clang >/dev/null
cmake --build --preset clang
# LeakSanitizer is on: every executable of the sanitizer build reads tools/sanitizer/lsan-suppressions.txt,
# which names only what system libraries leave behind, so a leak of our own code fails its test.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_suite asan

# Fuzzing every reader takes minutes, more than CI grants each run: only when asked, for example
# TAVO_FUZZ_SECONDS=30 tools/test.sh.
if [ -n "${TAVO_FUZZ_SECONDS:-}" ]; then
    bash tools/fuzz.sh
fi
