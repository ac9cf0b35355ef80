#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# scripts/screenshot.sh still makes the README's picture with VIEWER: a PNG of
# exactly the part of the screen its two windows fill, side by side, each a
# real window, and the picture not blank. (No pixel comparison: fonts and
# themes differ between machines.)
#
#   ScreenshotTest.sh VIEWER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$here/../../scripts/screenshot.sh" "$work/picture.png" "$1" >"$work/out" || fail "screenshot.sh exited with $?"
cat "$work/out"
read -r mainWidth mainHeight mainX mainY < <(sed -n 's/^window main \([0-9]*\)x\([0-9]*\)+\(-*[0-9]*\)+\(-*[0-9]*\)$/\1 \2 \3 \4/p' "$work/out")
read -r width height x y < <(sed -n 's/^window vehicles \([0-9]*\)x\([0-9]*\)+\(-*[0-9]*\)+\(-*[0-9]*\)$/\1 \2 \3 \4/p' "$work/out")
[ -n "${mainWidth:-}" ] && [ -n "${width:-}" ] || fail "no place for the main or the vehicle window"
for size in "$mainWidth $mainHeight" "$width $height"; do
    read -r w h <<<"$size"
    [ "$w" -ge 300 ] && [ "$h" -ge 200 ] || fail "a window of only ${w}x${h}"
done
[ $((mainX + mainWidth)) -le "$x" ] || [ $((x + width)) -le "$mainX" ] || fail "the windows overlap"

# The picture is the smallest part of the screen that holds both.
left=$((mainX < x ? mainX : x))
top=$((mainY < y ? mainY : y))
right=$((mainX + mainWidth > x + width ? mainX + mainWidth : x + width))
bottom=$((mainY + mainHeight > y + height ? mainY + mainHeight : y + height))
read -r format pictureWidth pictureHeight colours < <(identify -format '%m %w %h %k\n' "$work/picture.png")
[ "$format" = PNG ] || fail "the picture is $format, not PNG"
[ "$pictureWidth" -eq $((right - left)) ] && [ "$pictureHeight" -eq $((bottom - top)) ] \
    || fail "the picture is ${pictureWidth}x${pictureHeight}, the windows fill $((right - left))x$((bottom - top))"
# The swatches alone bring dozens of colours; an empty screen has one.
[ "$colours" -ge 32 ] || fail "the picture has only $colours colours"
echo "screenshot: a ${pictureWidth}x${pictureHeight} PNG of both windows"
