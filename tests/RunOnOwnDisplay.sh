#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own (Xvfb):
#   RunOnOwnDisplay.sh [--window-manager] program [arguments...]
# Window tests take the keyboard focus and expect their windows on top. On a display shared with the tests
# running beside them, another test's window takes the focus and the keys whenever it appears; on a display
# of their own nothing interferes. With --window-manager the display gets one (openbox), for what only a
# window manager does: full screen, the frame around a window and the way back from full screen.
set -euo pipefail

fensterverwaltung=false
if [ "${1:-}" = "--window-manager" ]; then
    fensterverwaltung=true
    shift
fi

fifo=$(mktemp -u)
mkfifo "$fifo"
# The server writes its display number once it takes connections: no guessing a free number, which races
# with the servers of the tests running beside this one.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xserver=$!
read -r nummer <"$fifo"
rm -f "$fifo"
export DISPLAY=":$nummer"
kinder="$xserver"
trap 'kill $kinder 2>/dev/null || true' EXIT

if $fensterverwaltung; then
    # What the window manager says is kept for a failed test: a window that is never shown under it is
    # otherwise a mystery.
    wm_log=$(mktemp)
    openbox --sm-disable >"$wm_log" 2>&1 &
    wm=$!
    kinder="$wm $kinder"
    trap 'kill $kinder 2>/dev/null || true; rm -f "$wm_log"' EXIT
    # A window mapped before the window manager runs is never framed: wait until it announces itself.
    ende=$((SECONDS + 60))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if [ "$SECONDS" -ge "$ende" ]; then
            echo "the window manager did not start on $DISPLAY" >&2
            exit 1
        fi
        sleep 0.05
    done
fi

status=0
"$@" || status=$?
if $fensterverwaltung && [ "$status" -ne 0 ]; then
    if kill -0 "$wm" 2>/dev/null; then
        echo "the window manager (openbox) still ran on $DISPLAY; it said:" >&2
    else
        echo "the window manager (openbox) had ended on $DISPLAY; it said:" >&2
    fi
    cat "$wm_log" >&2
fi
exit "$status"
