#!/usr/bin/env bash
# Installs what is needed, builds the program and takes its pictures: the real program on a virtual display
# of its own, driven through its menus, keys and mouse on the demo installation, the same scenes every time
# (the list heads tools/bildschirmfotos/Bildschirmfotos.cpp). The pictures go to build/bildschirmfotos, or
# to the folder named; with --readme the README's small copies in docs/ are renewed from them.
#   bash tools/screenshots.sh [--readme] [folder]
# TAVO_PRESET names the build to take them from (default release, the one tools/run.sh starts).
set -euo pipefail
cd "$(dirname "$0")/.."
readme=()
if [ "${1:-}" = "--readme" ]; then
    readme=(docs)
    shift
fi
preset=${TAVO_PRESET:-release}
bash tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tavo bildschirmfotos
"build/$preset/tools/bildschirmfotos/bildschirmfotos" "build/$preset/Tavo" "${1:-build/bildschirmfotos}" "${readme[@]}"
