#!/usr/bin/env bash
# Drives the real program with random input (the monkey, tests/affe) in the sanitizer build, one run for each
# seed, and ends with each run's inputs, findings and memory over time:
#   tools/monkey.sh [--nein] [SECONDS [SEED...]]  default: 60 seconds, seed 1
#   tools/monkey.sh 600 1 2 3                     ten minutes for each of three seeds
#   tools/monkey.sh --nein 1200 5                 the program's questions answered with no only: one life of
#                                                 twenty minutes, whose memory is judged
# A run's input logs, the program's output of a life with a finding, its memory samples (speicher.csv) and
# its summary go to build/asan/affe/<seed>/. A finding's log replays and shrinks to its shortest input with
#   build/asan/tests/tavo_affe --wiederholen LOG    and    build/asan/tests/tavo_affe --reduzieren LOG
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

nein=()
if [ "${1:-}" = --nein ]; then
    nein=(--nein)
    shift
fi
sekunden=${1:-60}
shift || true
saaten=("$@")
[ ${#saaten[@]} -eq 0 ] && saaten=(1)

cmake --preset asan >/dev/null
cmake --build --preset asan --target tavo_affe_tool

# LeakSanitizer looks at every exit of the program; the sanitizer build names the system libraries' own
# leftovers to it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

status=0
for saat in "${saaten[@]}"; do
    ausgabe=build/asan/affe/$saat
    rm -rf "$ausgabe"
    build/asan/tests/tavo_affe --saat "$saat" --dauer "$sekunden" --ausgabe "$ausgabe" "${nein[@]}" || status=1
done
exit $status
