#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# Takes the README's picture: the viewer on an X display of its own (Xvfb,
# openbox as the window manager) opens the repository's sample file
# doc/screenshot/quorvels.dat (its models in vehicles.ide beside it) through its
# open dialog, a row is chosen and the vehicle window (F2) opens beside it;
# ImageMagick's `import` takes the part of the screen the two windows fill,
# frames included. Prints each window's place
# (`window NAME WIDTHxHEIGHT+X+Y`, frame included) and the picture's size.
#
#   scripts/screenshot.sh [OUTPUT.png [VIEWER]]
#
# OUTPUT: doc/quorvels.png; VIEWER: the program to show (default: built as
# scripts/start.sh builds it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/doc/quorvels.png}")
viewer=${2:-}

fail() {
    echo "screenshot: $*" >&2
    exit 1
}
for tool in Xvfb openbox xdotool xwininfo xprop import; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
if [ -z "$viewer" ]; then
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$root/build/run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVELS_BUILD_TESTS=OFF >/dev/null
    cmake --build "$root/build/run" >/dev/null
    viewer=$root/build/run/src/app/quorvels
fi
viewer=$(realpath "$viewer")

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own.
. "$root/scripts/xvfb.sh"
startXvfb "$work" 1280x800 || fail "no X display"
pids+=("$xvfbPid")
mkdir -p "$work/home" "$work/files"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The viewer starts once the window manager runs: a window mapped while it
# is still starting up may never be managed.
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || fail "openbox did not start: $(cat "$work/openbox.log")"

# The first window of the viewer whose title is $1, once it is mapped.
windowNamed() {
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --all --onlyvisible --pid "$viewerPid" --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return; }
        kill -0 "$viewerPid" 2>/dev/null || fail "the viewer ended: $(cat "$work/viewer.log")"
        sleep 0.1
    done
    fail "no window \"$1\" within 60 s; the viewer's windows: $(xdotool search --pid "$viewerPid" --name . 2>/dev/null \
        | while read -r id; do printf '\"%s\" (%s) ' "$(xdotool getwindowname "$id")" "$(xwininfo -id "$id" | sed -n 's/.*Map State: //p')"; done); its output: $(cat "$work/viewer.log"); threads: $(cat /proc/"$viewerPid"/task/*/wchan | tr '\0' ' ')"
}
# A window's place on the screen with its frame: WIDTHxHEIGHT+X+Y.
framed() {
    local x y width height left=0 right=0 top=0 bottom=0 extents
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { print "x=" $2 } /Absolute upper-left Y/ { print "y=" $2 }
        /Width/ { print "width=" $2 } /Height/ { print "height=" $2 }' | tr -d ' ')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
    echo "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))"
}

# Moves a window so that its frame's upper left corner is at X Y (window
# managers read a move as the frame's or the window's: it is corrected until it fits).
placeFrame() { # window X Y
    local x y wantX=$2 wantY=$3
    for _ in 1 2 3 4; do
        xdotool windowmove "$1" "$wantX" "$wantY"
        sleep 0.3
        read -r x y <<<"$(framed "$1" | sed 's/^[0-9]*x[0-9]*+//; s/+/ /')"
        [ "$x" -eq "$2" ] && [ "$y" -eq "$3" ] && return 0
        wantX=$((wantX + $2 - x))
        wantY=$((wantY + $3 - y))
    done
    fail "window $1 does not move to $2,$3: $(framed "$1")"
}

cp "$root/doc/screenshot/quorvels.dat" "$root/doc/screenshot/vehicles.ide" "$work/files/"
(cd "$work/files" && exec "$viewer") >"$work/viewer.log" 2>&1 &
viewerPid=$!
pids+=("$viewerPid")

dialog=$(windowNamed '^Öffnen')
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/files/quorvels.dat"
xdotool key Return
main=$(windowNamed '^Quorvels$')
xdotool windowactivate --sync "$main" 2>/dev/null || true
# The third colour chosen, so that the list shows a selection; then F2.
xdotool key --delay 100 Home Down Down F2
vehicles=$(windowNamed '^Fahrzeuge')
# Side by side, the vehicle window right of the main window's frame.
placeFrame "$main" 0 0
mainWidth=$(framed "$main" | sed 's/x.*//')
placeFrame "$vehicles" "$mainWidth" 0
xdotool windowactivate --sync "$vehicles" 2>/dev/null || true
sleep 1 # the last paint

mainPlace=$(framed "$main")
vehiclePlace=$(framed "$vehicles")
echo "window main $mainPlace"
echo "window vehicles $vehiclePlace"
# The smallest part of the screen that holds both.
read -r width height left top < <(printf '%s\n%s\n' "$mainPlace" "$vehiclePlace" | tr 'x+' '  ' | awk '
    NR == 1 || $3 < x0 { x0 = $3 } NR == 1 || $4 < y0 { y0 = $4 }
    NR == 1 || $3 + $1 > x1 { x1 = $3 + $1 } NR == 1 || $4 + $2 > y1 { y1 = $4 + $2 }
    END { print x1 - x0, y1 - y0, x0, y0 }')
mkdir -p "$(dirname "$output")"
# No time stamps, so the same picture gives the same file; written whole or not at all.
import -window root -crop "${width}x${height}+${left}+${top}" +repage -strip \
    -define png:exclude-chunks=date,time "png:$work/picture.png"
mv "$work/picture.png" "$output"
echo "picture ${width}x${height} $output"
