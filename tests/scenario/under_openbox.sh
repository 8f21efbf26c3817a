#!/usr/bin/env bash
# Runs a test program on a private Xvfb display under openbox, where windows get real frames,
# placement and activation from a window manager:
#   under_openbox.sh [--screen WIDTHxHEIGHT] PROGRAM [ARGUMENTS...]
# The screen is 1280x1024 unless --screen gives another size.
set -euo pipefail

screen=1280x1024
if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
fi

for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install-deps installs it)" >&2; exit 1; }
done

runtime=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$runtime"
}
trap cleanup EXIT
chmod 700 "$runtime"

# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp 5>"$runtime/display" 2>"$runtime/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do [ -s "$runtime/display" ] && break; sleep 0.05; done
[ -s "$runtime/display" ] || { echo "Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$runtime/display")"

openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$@"
