#!/usr/bin/env bash
# Checks that the folders of driving/ include each other one way only: each may include the folders listed
# before it and none after, so that the parts stack up and a change low down never needs one higher up.
#   tools/rooms.sh      exit 1 with each include that goes the wrong way
set -euo pipefail
cd "$(dirname "$0")/.."

# Bottom first. The shared vocabulary (the ride's state, the frame's ports, the settings' values) sits in
# common/, under everything that speaks it; the main window, which wires the parts together, on top.
order=(keys common view tutorial cab frame settings ride mainwindow)

rank() {
    local i
    for i in "${!order[@]}"; do
        [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo "driving/$1 is not in tools/rooms.sh's order" >&2
    exit 2
}

status=0
for folder in driving/*/; do
    from=$(basename "$folder")
    from_rank=$(rank "$from")
    while IFS=: read -r file include; do
        to=$(echo "$include" | sed -E 's#.*"driving/([^/]+)/.*#\1#')
        [ "$to" = "$from" ] && continue
        if [ "$(rank "$to")" -gt "$from_rank" ]; then
            echo "$file includes driving/$to/, which lies above driving/$from/" >&2
            status=1
        fi
    done < <(grep -HoE '^\s*#\s*include\s+"driving/[^/"]+/' -r "$folder" || true)
done
exit $status
