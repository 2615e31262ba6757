#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once in the optimised build (warnings
# as errors), once under AddressSanitizer and UndefinedBehaviorSanitizer. Tests that need a display get
# the virtual X server this script starts; the rest ignore it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

# Formatting is checked before anything is built: a badly formatted file fails in seconds, not minutes.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

run_suite() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$preset"
}

run_suite ci
# LeakSanitizer reports the one-off allocations of Mesa and Qt's platform plugins; we look for our own
# memory faults, which ASan reports without it.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_suite asan

# Fuzzing every reader takes minutes, more than CI grants each run: only when asked, for example
# TAVO_FUZZ_SECONDS=30 tools/test.sh.
if [ -n "${TAVO_FUZZ_SECONDS:-}" ]; then
    bash tools/fuzz.sh
fi
