#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# run-with-accessibility.sh PROGRAM [ARGUMENT...]
# Runs PROGRAM on an X server of its own (Xvfb) with a session bus and the
# accessibility bus started on it, as a desktop with a screen reader has them,
# so Qt's AT-SPI bridge switches accessibility on. Exits with PROGRAM's status.
set -eu

folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$folder"' EXIT
tries=0
while [ ! -s "$folder/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "run-with-accessibility: Xvfb did not start" >&2
        cat "$folder/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(cat "$folder/display")
XDG_RUNTIME_DIR=$folder
QT_QPA_PLATFORM=xcb
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# The accessibility bus is started on demand; asking for its address first
# has it up before the program looks for it.
status=0
dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    exec "$@"' run-with-accessibility "$@" || status=$?
exit "$status"
