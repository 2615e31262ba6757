#!/usr/bin/env bash
# Installs what is needed, builds the program folder with its demo installation, and starts the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tavo
exec build/release/Tavo/tavo "$@"
