#!/usr/bin/env bash
# Fuzzes every reader of outside data and what the program builds from it: installs clang 14 and its
# libFuzzer runtime when missing, builds the fuzz preset (clang, AddressSanitizer, UndefinedBehaviorSanitizer),
# seeds each target from the tests' builders, the demo installation and the kept reproducers, and runs each
# for TAVO_FUZZ_SECONDS (30 by default). It ends with each target's executions and coverage, and fails
# when a target found something: the reproducer is then in build/fuzz/funde/<target>/, to be kept in
# tests/fuzz/regressions/<target>/ with its fix, where the normal test run replays it.
#
#   tools/fuzz.sh                  every target for 30 s
#   tools/fuzz.sh lok zug          those two
#   TAVO_FUZZ_SECONDS=600 tools/fuzz.sh fahrt
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for package in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

seconds=${TAVO_FUZZ_SECONDS:-30}
build=build/fuzz
demo=$build/Tavo
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(strecke landschaft lok waggon zug fahrplan bif rtf text fahrt fuehrerstand
    zugreihung einstellungen fahrtenschreiber betriebstag streckensuche bildfahrplan fuehrerstandsbild)

rm -rf "$build/saaten"
"$build/tests/fuzz/fuzz_saaten" "$build/saaten"

# The demo installation's files of each target's format. The formation, the settings, the driving record
# and the cab's train values have none: their kept inputs, made from the demo, are their seeds.
demo_seeds() {
    case $1 in
    strecke) echo "$demo/Strecken/Demo/Demo.str" ;;
    landschaft) echo "$demo"/Landschaft/Demo/*.ls "$demo"/Loks/Demo/*.ls "$demo"/Waggons/Demo/*.ls ;;
    lok | fahrt) echo "$demo"/Loks/Demo/*.lok ;;
    waggon) echo "$demo"/Waggons/Demo/*.wag ;;
    zug) echo "$demo"/Strecken/Demo/*.zug ;;
    fahrplan) echo "$demo/Strecken/Demo/Demo.fpl" ;;
    bif) echo "$demo"/Strecken/Demo/*.bif ;;
    rtf) echo "$demo"/Strecken/Demo/Formulare/*.rtf ;;
    text) echo "$demo"/Strecken/Demo/*.zug "$demo/Strecken/Demo/Demo.fpl" ;;
    fuehrerstand) echo "$demo"/Fuehrerstaende/Demo/*.fst ;;
    betriebstag | bildfahrplan) echo "$demo/Strecken/Demo/Demo.fpl" ;;
    streckensuche) echo "$demo"/Strecken/Demo/*.zug ;;
    esac
}

# UndefinedBehaviorSanitizer stops at its first report, so that no finding scrolls by unseen.
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# What system libraries leave behind at exit (the painting targets' fonts) is no finding.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/sanitizer/lsan-suppressions.txt}
export QT_QPA_PLATFORM=offscreen

failed=()
summary=()
for target in "${targets[@]}"; do
    corpus=$build/korpus/$target
    findings=$build/funde/$target
    mkdir -p "$corpus" "$findings" "$build/protokolle" "$build/saaten/$target"
    seeds=$(demo_seeds "$target")
    # shellcheck disable=SC2086
    if [ -n "$seeds" ]; then cp $seeds "$corpus/"; fi
    # Routes are read whole before anything is checked: the demo route's 160 KB would allow a few runs a
    # second, its first 32 KB (and the builders' small routes) many more. Its kept reproducer numbers its
    # elements near ten million, which costs seconds a run under the sanitizers: the test run replays it.
    limit=()
    kept=("tests/fuzz/regressions/$target")
    if [ "$target" = strecke ]; then
        limit=(-max_len=32768)
        kept=()
    fi
    log=$build/protokolle/$target.txt
    echo "== fuzz_$target, $seconds s"
    status=0
    "$build/tests/fuzz/fuzz_$target" "$corpus" "$build/saaten/$target" "${kept[@]}" \
        "${limit[@]}" -dict=tests/fuzz/tavo.dict -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
    coverage=$(grep -ao 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
    summary+=("fuzz_$target: ${runs:-?} executions, $coverage")
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        tail -40 "$log"
    fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (reproducers in $build/funde/)"
    exit 1
fi
